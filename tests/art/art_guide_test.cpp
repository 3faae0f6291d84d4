// The content guide's "Art" section names every picture of the table with its size, so that
// the list the lead and the artists read cannot drift from the code.
#include "platform/art/picture_table.h"
#include "tests/art/art_fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

std::string art_section() {
    std::ifstream in(art_testing::assets_folder().parent_path() / "docs" / "content.md");
    std::stringstream text;
    text << in.rdbuf();
    const std::string guide = text.str();
    const std::size_t start = guide.find("\n## Art\n");
    if (start == std::string::npos) {
        return {};
    }
    const std::size_t end = guide.find("\n## ", start + 1);
    return guide.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

TEST(ArtGuide, ListsEveryPictureWithItsSize) {
    const std::string section = art_section();
    ASSERT_FALSE(section.empty()) << "docs/content.md has no \"## Art\" section";
    for (const art::FixedPicture& picture : art::fixed_pictures()) {
        const std::string name = "`" + std::string(picture.name) + "`";
        const std::size_t row = section.find(name);
        ASSERT_NE(row, std::string::npos) << picture.name;
        const std::string size =
            std::to_string(picture.width) + " × " + std::to_string(picture.height);
        const std::size_t line_end = section.find('\n', row);
        EXPECT_NE(section.substr(row, line_end - row).find(size), std::string::npos)
            << picture.name << " is not listed as " << size;
    }
    EXPECT_NE(section.find("| `plant_01` … `plant_50` | 256 × 256 |"), std::string::npos);
}

} // namespace
