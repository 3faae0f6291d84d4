// The panels' scrolling pattern repeats without a seam: what crosses one edge of the picture
// comes back at the other, so a texture offset that wraps it shows no cut; and it stays faint.
#include "platform/art/picture_table.h"
#include "platform/art/render.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

art::RgbaImage pattern() {
    for (const art::Picture& picture : art::all_pictures({})) {
        if (picture.name == "panel_pattern") {
            return art::render(picture);
        }
    }
    ADD_FAILURE() << "no picture panel_pattern";
    return {};
}

// How much the alpha changes from column x to the next, the last column's next being the first
// (or from row y to the next, with `rows`).
int step(const art::RgbaImage& image, int at, bool rows) {
    int total = 0;
    const int along = rows ? image.width : image.height;
    for (int i = 0; i < along; ++i) {
        if (rows) {
            total += std::abs(image.alpha(i, at) - image.alpha(i, (at + 1) % image.height));
        } else {
            total += std::abs(image.alpha(at, i) - image.alpha((at + 1) % image.width, i));
        }
    }
    return total;
}

TEST(PanelPattern, TilesWithoutASeamBothWaysAndStaysFaint) {
    const art::RgbaImage image = pattern();
    ASSERT_TRUE(image.valid());
    for (const bool rows : {false, true}) {
        SCOPED_TRACE(rows ? "top to bottom" : "left to right");
        const int count = rows ? image.height : image.width;
        int inside = 0;
        for (int at = 0; at + 1 < count; ++at) {
            inside = std::max(inside, step(image, at, rows));
        }
        // The motifs cross the edges (else there is nothing to join), and they join there no
        // worse than anywhere inside the picture.
        int edge_ink = 0;
        for (int i = 0; i < (rows ? image.width : image.height); ++i) {
            edge_ink += rows ? image.alpha(i, 0) : image.alpha(0, i);
        }
        EXPECT_GT(edge_ink, 0);
        EXPECT_LE(step(image, count - 1, rows), inside);
    }
    int strongest = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            strongest = std::max(strongest, int(image.alpha(x, y)));
        }
    }
    EXPECT_GT(strongest, 20) << "it shows";
    EXPECT_LT(strongest, 60) << "it stays in the background";
}

} // namespace
