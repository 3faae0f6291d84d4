// The cells' layout: the rows for 12 and for 10 cells with the default sizes, every row centred
// and the first on top, inactive cells left out.
#include "game/board/grid_in_game.h"

#include "engine/scene/node.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Grid, TheDefaultGridSpreadsTheCellsBeyondTenOverTheFirstRows) {
    struct Case {
        int cells;
        std::vector<int> rows;
    };
    for (const Case& c : {Case{12, {3, 3, 2, 2, 2}}, Case{10, {2, 2, 2, 2, 2}},
                          Case{13, {3, 3, 3, 2, 2}}, Case{5, {2, 2, 1}}, Case{0, {}}}) {
        GridInGame grid;
        EXPECT_EQ(grid.RowSizes(c.cells), c.rows) << c.cells << " cells";
    }
}

TEST(Grid, ActiveCellsAreCentredRowByRowWithTheFirstRowOnTop) {
    testing_support::TestEngine t;
    engine::Node& node = t.scene().create_node("Grid");
    node.add_component<GridInGame>();
    std::vector<engine::Node*> cells;
    for (int i = 0; i < 13; ++i) {
        cells.push_back(&node.create_child("Holder" + std::to_string(i)));
    }
    cells[12]->set_active(false);
    t.clock.run_frames(1); // the grid lays itself out when it starts

    const auto at = [&](int i) {
        const engine::Transform& place = cells[static_cast<std::size_t>(i)]->transform();
        return std::vector<float>{place.x, place.y};
    };
    // Rows 3, 3, 2, 2, 2 with spacing 2: the top row at y = 4, the bottom one at y = -4.
    EXPECT_EQ(at(0), (std::vector<float>{-2.0f, 4.0f}));
    EXPECT_EQ(at(2), (std::vector<float>{2.0f, 4.0f}));
    EXPECT_EQ(at(3), (std::vector<float>{-2.0f, 2.0f}));
    EXPECT_EQ(at(6), (std::vector<float>{-1.0f, 0.0f}));
    EXPECT_EQ(at(11), (std::vector<float>{1.0f, -4.0f}));
}

TEST(Grid, SizesBelowOneCountAsOne) {
    GridInGame grid;
    grid.minColumn = 0;
    grid.maxRow = -3;
    EXPECT_EQ(grid.RowSizes(3), (std::vector<int>{2, 1})) << "one row of 1 + the 2 beyond it";
    EXPECT_EQ(grid.minColumn, 1);
    EXPECT_EQ(grid.maxRow, 1);
}

} // namespace
