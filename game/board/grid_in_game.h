// The layout of the board's cells (the children of its node): rows of `minColumn` cells, up to
// `maxRow` rows, with the cells beyond that spread one each over the first rows; every row
// centred, the block of rows centred, the first row on top. Only active cells take a place.
#pragma once

#include "engine/scene/component.h"

#include <cstdint>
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
    // How many times the cells were laid out: what is placed beside them needs placing again
    // only after this moved.
    std::uint64_t layouts() const { return layouts_; }

protected:
    void on_started() override { UpdateGrid(); }

private:
    std::uint64_t layouts_ = 0;
};
