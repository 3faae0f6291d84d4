// Every picture draws something, at its size, without being cut off at its edges; the plants are
// all different from one another and every drawn parameter shows in the picture; the images
// hand out straight (not premultiplied) alpha.
#include "platform/art/picture_table.h"
#include "platform/art/render.h"
#include "tests/art/art_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

namespace {

using art_testing::shipped_plants;

// The share of pixels that are not fully transparent.
double coverage(const art::RgbaImage& image) {
    std::size_t opaque = 0;
    // Pixels are four bytes, red, green, blue, alpha, so the alphas sit at 3, 7, 11 and so on.
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) {
        opaque += image.pixels[i] > 0 ? 1 : 0;
    }
    // An image without pixels gives 0/0, a NaN that fails every "greater than" check.
    return static_cast<double>(opaque) / (image.pixels.size() / 4);
}

// The strongest alpha on the outermost ring of pixels.
int edge_alpha(const art::RgbaImage& image) {
    int strongest = 0;
    for (int x = 0; x < image.width; ++x) {
        strongest =
            std::max({strongest, int(image.alpha(x, 0)), int(image.alpha(x, image.height - 1))});
    }
    for (int y = 0; y < image.height; ++y) {
        strongest =
            std::max({strongest, int(image.alpha(0, y)), int(image.alpha(image.width - 1, y))});
    }
    return strongest;
}

// A 32 × 32 summary of an image (premultiplied averages), to compare pictures quickly.
std::vector<int> thumbnail(const art::RgbaImage& image) {
    constexpr int kSide = 32;
    std::vector<int> out(kSide * kSide * 4, 0);
    // Whole pixels per cell: a side of 256 gives blocks of 8. Both sides must be at least 32, or a
    // block size of 0 leads to a division by zero below. Columns and rows left over after the last
    // full block are ignored.
    const int bx = image.width / kSide, by = image.height / kSide;
    for (int y = 0; y < kSide * by; ++y) {
        for (int x = 0; x < kSide * bx; ++x) {
            const std::uint8_t* p =
                &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4];
            // With blocks of 8, pixel x = 20, y = 9 falls in column 2 of row 1, whose values start
            // at (1 * 32 + 2) * 4 = 136.
            int* cell = &out[((y / by) * kSide + x / bx) * 4];
            for (int c = 0; c < 3; ++c) {
                // Weighting by alpha keeps colours stored under transparent pixels from counting
                // as a difference: a channel of 200 at alpha 51 adds 40.
                cell[c] += p[c] * p[3] / 255;
            }
            cell[3] += p[3];
        }
    }
    for (int& value : out) {
        value /= bx * by;
    }
    return out;
}

// The mean difference of two thumbnails per channel, 0 to 255.
double difference(const std::vector<int>& a, const std::vector<int>& b) {
    long total = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        total += std::abs(a[i] - b[i]);
    }
    // Both inputs must have the same length; thumbnails always hold 32 * 32 * 4 = 4096 values.
    return static_cast<double>(total) / a.size();
}

TEST(Pictures, EveryPictureDrawsAtItsSizeAndStaysInsideItsEdges) {
    const auto pictures = art::all_pictures(shipped_plants());
    ASSERT_EQ(pictures.size(), art::fixed_pictures().size() + 50);
    std::set<std::string> names;
    for (const art::Picture& picture : pictures) {
        SCOPED_TRACE(picture.name);
        EXPECT_TRUE(names.insert(picture.name).second) << "a name used twice";
        const art::RgbaImage image = art::render(picture);
        // An invalid image ends the whole test here, because the checks below read its pixels.
        ASSERT_TRUE(image.valid());
        EXPECT_EQ(image.width, picture.width);
        EXPECT_EQ(image.height, picture.height);
        // For a 256 × 256 picture this asks for more than 2621 pixels with some alpha.
        EXPECT_GT(coverage(image), 0.04) << "almost nothing drawn";
        // A faint anti-aliased fringe is fine; a solid edge means the drawing was cut off.
        EXPECT_LT(edge_alpha(image), 40);
    }
    for (int level = 1; level <= 50; ++level) {
        EXPECT_TRUE(names.count(art::plant_picture_name(level))) << level;
    }
    EXPECT_EQ(art::plant_picture_name(7), "plant_07");
    EXPECT_EQ(art::plant_picture_name(50), "plant_50");
}

TEST(Pictures, TheFiftyPlantsDifferFromOneAnother) {
    std::vector<std::vector<int>> thumbs;
    for (const art::Picture& picture : art::all_pictures(shipped_plants())) {
        // The prefix also matches plant_glow, which is not a plant level. Pictures with empty
        // parameters are passed over, and the count below confirms that just the fifty plants
        // remain.
        if (picture.name.rfind("plant_", 0) == 0 && !picture.parameters.empty()) {
            thumbs.push_back(thumbnail(art::render(picture)));
        }
    }
    ASSERT_EQ(thumbs.size(), 50u);
    double closest = 255.0;
    std::pair<int, int> pair;
    for (std::size_t i = 0; i < thumbs.size(); ++i) {
        // Starting at i + 1 compares each pair once, 1225 in all, and never a plant with itself.
        for (std::size_t j = i + 1; j < thumbs.size(); ++j) {
            const double d = difference(thumbs[i], thumbs[j]);
            if (d < closest) {
                closest = d;
                // Indexes become levels by adding 1, which relies on the plants being listed in
                // level order.
                pair = {static_cast<int>(i) + 1, static_cast<int>(j) + 1};
            }
        }
    }
    // A mean of 3 over 4096 values is a summed difference of 12288.
    EXPECT_GT(closest, 3.0) << "levels " << pair.first << " and " << pair.second
                            << " look almost the same";
}

TEST(Pictures, EveryDrawnParameterChangesThePicture) {
    // A blossoming fruit tree draws from every field.
    art::PlantPicture base;
    base.family = "tree";
    base.stem = 0.8f;
    base.leaves = 12;
    base.leafShape = "pointed";
    base.petals = 8;
    base.petalShape = "round";
    base.fruits = 6;
    base.pot = "classic";
    base.stemColor = "#6B4226";
    base.leafColor = "#5E9B4F";
    base.petalColor = "#FFCAD4";
    base.centerColor = "#FF99AC";
    base.fruitColor = "#FFAD73";
    base.potColor = "#9A8C98";
    base.glow = 0.5f;
    const auto draw = [](const art::PlantPicture& p) {
        // The plants follow the fixed pictures in the list, so with a single plant given, back()
        // is that plant.
        return thumbnail(art::render(art::all_pictures({p}).back()));
    };
    const std::vector<int> plain = draw(base);
    struct Change {
        const char* field;
        void (*apply)(art::PlantPicture&);
    };
    const Change changes[] = {
        {"family", [](art::PlantPicture& p) { p.family = "bush"; }},
        {"stem", [](art::PlantPicture& p) { p.stem = 0.4f; }},
        {"leaves", [](art::PlantPicture& p) { p.leaves = 4; }},
        {"leafShape", [](art::PlantPicture& p) { p.leafShape = "heart"; }},
        {"petals", [](art::PlantPicture& p) { p.petals = 0; }},
        {"petalShape", [](art::PlantPicture& p) { p.petalShape = "star"; }},
        {"fruits", [](art::PlantPicture& p) { p.fruits = 1; }},
        {"pot", [](art::PlantPicture& p) { p.pot = "urn"; }},
        {"stemColor", [](art::PlantPicture& p) { p.stemColor = "#E0E0E0"; }},
        {"leafColor", [](art::PlantPicture& p) { p.leafColor = "#2040C0"; }},
        {"petalColor", [](art::PlantPicture& p) { p.petalColor = "#202020"; }},
        {"centerColor", [](art::PlantPicture& p) { p.centerColor = "#00FF00"; }},
        {"fruitColor", [](art::PlantPicture& p) { p.fruitColor = "#0000FF"; }},
        {"potColor", [](art::PlantPicture& p) { p.potColor = "#00A0FF"; }},
        {"glow", [](art::PlantPicture& p) { p.glow = 1.0f; }},
    };
    for (const Change& change : changes) {
        // Copying base each time keeps the changes from adding up, so a failure points at one
        // field.
        art::PlantPicture changed = base;
        change.apply(changed);
        // The limit is low because a small detail touches few cells: the differences must sum to
        // at least 205 over the 4096 values.
        EXPECT_GT(difference(plain, draw(changed)), 0.05) << change.field << " is not drawn";
    }
}

TEST(Pictures, OutOfRangeAndMalformedParametersStillDraw) {
    // Unknown words, numbers out of range and a colour that is not in "#RRGGBB" form all go into
    // one plant, which must still meet the limits set for the shipped pictures.
    art::PlantPicture odd;
    odd.family = "no such family";
    odd.stem = 9.0f;
    odd.leaves = -3;
    odd.petals = 400;
    odd.fruits = 99;
    odd.leafShape = "?";
    odd.petalShape = "";
    odd.pot = "teacup";
    odd.leafColor = "green";
    odd.glow = -1.0f;
    const art::RgbaImage image = art::render(art::all_pictures({odd}).back());
    ASSERT_TRUE(image.valid());
    EXPECT_GT(coverage(image), 0.04);
    EXPECT_LT(edge_alpha(image), 40);
}

TEST(Pictures, ImagesCarryStraightAlpha) {
    // The plant glow is one light colour fading out: half-transparent pixels must keep that
    // colour rather than be darkened by their alpha.
    const auto pictures = art::all_pictures({});
    const auto glow = std::find_if(pictures.begin(), pictures.end(),
                                   [](const art::Picture& p) { return p.name == "plant_glow"; });
    // Dereferencing the end iterator would be undefined, so a missing picture stops the test here.
    ASSERT_NE(glow, pictures.end());
    const art::RgbaImage image = art::render(*glow);
    int checked = 0;
    for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
        const int alpha = image.pixels[i + 3];
        if (alpha >= 40 && alpha <= 160) {
            // A premultiplied channel can't exceed its alpha, so in this band it would be 160 at
            // most and could not pass 235.
            EXPECT_GT(image.pixels[i], 235) << "red of a pixel of alpha " << alpha;
            ++checked;
        }
    }
    // Without this the test would also pass if no pixel fell inside the alpha band.
    EXPECT_GT(checked, 100);
    const std::vector<std::uint32_t> argb = art::to_argb32(image);
    ASSERT_EQ(argb.size(), image.pixels.size() / 4);
    const std::size_t middle = (image.height / 2 * image.width + image.width / 2);
    const std::uint8_t* p = &image.pixels[middle * 4];
    // Alpha moves from the last byte to the top of the word: bytes 255, 240, 200, 128 become
    // 0x80FFF0C8.
    EXPECT_EQ(argb[middle], (std::uint32_t(p[3]) << 24) | (std::uint32_t(p[0]) << 16) |
                                (std::uint32_t(p[1]) << 8) | p[2]);
}

} // namespace
