// What the automation runner asks of the board: the cells as a script sees them, where a touch
// on a cell, on its plant or on the bin lands, and the developer commands that put plants and
// boxes on it. The board controller (GameManager), the scene's one board, implements it, and the
// runner finds it among the scene's components; with no board in the scene the runner's board
// commands answer "no board in this scene" and the `state` document has no "board" section.
#pragma once

#include <optional>
#include <vector>

// The kinds of box, with the board's own values (a free box, a bought plant, a reward box).
enum class AutomationBoxType { Normal = 0, Bought = 1, Special = 2 };

// A point in world units, where the board's nodes stand.
struct AutomationPoint {
    float x = 0.0f;
    float y = 0.0f;
};

// One board cell as a script sees it.
struct AutomationCell {
    int id = 0;
    bool unlocked = false; // active: within the player's level
    int plantLevel = 0;    // the merge level of the plant on it; 0: no plant
    int boxLevel = 0;      // the level of the closed or opening box on it; 0: no box
    AutomationBoxType boxType = AutomationBoxType::Normal; // meaningful when boxLevel > 0
};

class AutomationBoard {
public:
    virtual ~AutomationBoard() = default;

    // Every cell in id order (cell i has id i), locked ones included.
    virtual std::vector<AutomationCell> Cells() const = 0;
    // Where a tap on cell `id` lands: the cell's own world position; none when there is no
    // such cell.
    virtual std::optional<AutomationPoint> CellPosition(int id) const = 0;
    // Where the plant on cell `id` stands (a drag starts there); none when it holds no plant.
    virtual std::optional<AutomationPoint> PlantPosition(int id) const = 0;
    // Where the bin stands (a drag to "bin" ends there).
    virtual AutomationPoint BinPosition() const = 0;

    // CreateItem on cell `id` with a plant of `level`. The runner has checked that the cell
    // exists, is unlocked and holds neither plant nor box, and that the level is one of the
    // catalogue's.
    virtual void SpawnPlant(int id, int level) = 0;
    // GenerateBox(level, type): the id of the cell the box was placed on, or none when no cell
    // was free (a special box then waits for one, other boxes are dropped).
    virtual std::optional<int> GenerateBox(int level, AutomationBoxType type) = 0;
    // The special boxes waiting for a free cell (the controller's goldBoxes).
    virtual int WaitingSpecialBoxes() const = 0;
};
