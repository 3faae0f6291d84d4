// The layout of the board's cells (the children of its node): rows of `minColumn` cells, up to
// `maxRow` rows, with the cells beyond that spread one each over the first rows; every row
// centred, the block of rows centred, the first row on top. Only active cells take a place.
#pragma once

#include "engine/scene/component.h"

#include <vector>

class GridInGame : public engine::Component {
public:
    float spacingX = 2.0f;
    float spacingY = 2.0f;
    int minColumn = 2;
    int maxRow = 5;

    // Lays out the active cells now: once when the grid starts, and whenever cells are unlocked.
    void UpdateGrid();
    // The number of cells in each row for `cells` cells, first row first.
    std::vector<int> RowSizes(int cells);

protected:
    void on_started() override { UpdateGrid(); }
};
