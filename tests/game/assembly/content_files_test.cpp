// The content guide (docs/content.md) and the table the game reads its content files from name
// the same files, so a file added to one and not the other is caught.
#include "game/assembly/game_assembly.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Guide {
    std::set<std::string> listed;   // the files of the guide's table: "assets/content/x.json"
    std::set<std::string> sections; // the files with a "## x.json" section of their own
};

Guide read_guide(const fs::path& path) {
    std::ifstream in(path);
    Guide guide;
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("| `assets/", 0) == 0) {
            const std::size_t end = line.find('`', 3);
            std::string file = line.substr(3, end - 3);
            if (file.ends_with('/')) {
                file.pop_back();
            }
            guide.listed.insert(file);
        } else if (line.rfind("## ", 0) == 0 && line.ends_with(".json")) {
            guide.sections.insert("assets/content/" + line.substr(3));
        }
    }
    return guide;
}

std::set<std::string> table_files() {
    std::set<std::string> files;
    for (const GameAssembly::ContentFile& file : GameAssembly::content_files()) {
        files.insert("assets/" + std::string(file.path));
    }
    return files;
}

TEST(ContentFiles, TheGuideDocumentsEveryFileTheGameReadsAndNoOther) {
    const fs::path assets = GameAssembly::default_assets_dir();
    const Guide guide = read_guide(assets.parent_path() / "docs" / "content.md");
    const std::set<std::string> read = table_files();
    ASSERT_FALSE(guide.listed.empty()) << "docs/content.md lists no content file";

    EXPECT_EQ(guide.listed, read) << "docs/content.md's table and GameAssembly::content_files()";
    for (const std::string& file : read) {
        EXPECT_TRUE(fs::exists(assets.parent_path() / file)) << file;
        if (file.ends_with(".json")) {
            EXPECT_TRUE(guide.sections.contains(file)) << file << " has no section of its own";
        }
    }
    for (const std::string& file : guide.sections) {
        EXPECT_TRUE(read.contains(file)) << file << " is documented but the game does not read it";
    }
}

} // namespace
