// The cells' layout.
#include "game/board/grid_in_game.h"

#include "engine/scene/node.h"

#include <algorithm>
#include <cstddef>

std::vector<int> GridInGame::RowSizes(int cells) {
    // Written back to the members. A minColumn of 0 would give rows of size 0, and the loop below
    // would never reach its end.
    minColumn = std::max(minColumn, 1);
    maxRow = std::max(maxRow, 1);
    // With 2 columns and 5 rows, 12 cells leave 2 extra and give rows 3, 3, 2, 2, 2. Sixteen cells
    // fill five rows of 3 and put the last one in a sixth row.
    int extra = std::max(0, cells - minColumn * maxRow);
    std::vector<int> rows;
    for (int placed = 0; placed < cells;) {
        const int size = std::min(extra > 0 ? minColumn + 1 : minColumn, cells - placed);
        rows.push_back(size);
        placed += size;
        extra = std::max(0, extra - 1);
    }
    return rows;
}

void GridInGame::UpdateGrid() {
    ++layouts_;
    std::vector<engine::Node*> cells;
    for (const auto& child : node().children()) {
        if (child->active_self()) {
            cells.push_back(child.get());
        }
    }
    const std::vector<int> rows = RowSizes(static_cast<int>(cells.size()));
    const auto rowCount = static_cast<float>(rows.size());
    std::size_t next = 0;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const int k = rows[r];
        for (int c = 0; c < k; ++c) {
            engine::Transform& at = cells[next++]->transform();
            // Three cells at spacing 2 stand at x -2, 0 and 2.
            at.x = spacingX * static_cast<float>(c) - spacingX * static_cast<float>(k - 1) * 0.5f;
            // Five rows at spacing 2 run from y 4 down to -4.
            at.y = spacingY * (rowCount - 1.0f) * 0.5f - spacingY * static_cast<float>(r);
            at.depth = 0.0f;
        }
    }
}
