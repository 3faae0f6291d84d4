// Every include of a project folder is one that docs/architecture.md's "Allowed includes" table
// lets the including folder name, so the layers the document draws are the layers the code has.
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The top folders whose files are checked, and which an include may name.
const std::vector<std::string> kCheckedRoots = {"engine", "platform", "game", "server", "apps"};
// Folders of the project that no checked file may include at all.
const std::vector<std::string> kOtherProjectRoots = {"tests", "bench"};

// Folder -> the other folders it may include.
using AllowedIncludes = std::map<std::string, std::set<std::string>>;

// Strips spaces, tabs and backticks from both ends, so a table cell written as `engine` in
// backticks equals a plain engine. Characters inside the text stay, and text made only of stripped
// characters gives an empty string.
std::string trim(const std::string& text) {
    const auto begin = text.find_first_not_of(" \t`");
    if (begin == std::string::npos) {
        return {};
    }
    const auto end = text.find_last_not_of(" \t`");
    return text.substr(begin, end - begin + 1);
}

// A separator at the very end adds no empty part, so a row's closing bar makes no extra cell: "
// engine | — |" gives "engine" and "—". Empty text gives no parts at all.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, separator)) {
        parts.push_back(trim(part));
    }
    return parts;
}

// Reads the table under the "### Allowed includes" heading: `| folder | a, b, ... |` rows, `—`
// for none. Every folder named as allowed must have a row of its own.
std::optional<AllowedIncludes> read_allowed_includes(const std::string& markdown,
                                                     std::string& error) {
    // The newlines on both sides make this match a whole line only, not a longer heading that
    // starts with the same words. A heading on the very first line would not be found.
    const std::size_t heading = markdown.find("\n### Allowed includes\n");
    if (heading == std::string::npos) {
        error = "no \"### Allowed includes\" heading";
        return std::nullopt;
    }
    // Skips the newline that the search matched, so the first line read is the heading itself.
    std::stringstream in(markdown.substr(heading + 1));
    std::string line;
    std::getline(in, line); // the heading
    AllowedIncludes table;
    bool in_table = false;
    while (std::getline(in, line)) {
        // Prose between the heading and the table is passed over. Once the table has begun, the
        // first line without a leading bar ends it, so a later table in the document is never
        // read.
        if (line.rfind('|', 0) != 0) {
            if (in_table) {
                break;
            }
            continue;
        }
        // The table's first row is taken as its header whatever it says. The rule below it is
        // recognised by its opening "|---", without a space after the bar.
        const bool header = !in_table;
        in_table = true;
        if (header || line.rfind("|---", 0) == 0) {
            continue;
        }
        const std::vector<std::string> cells = split(line.substr(1), '|');
        if (cells.size() < 2 || cells[0].empty()) {
            error = "a row is not `| folder | folders |`: " + line;
            return std::nullopt;
        }
        // Creates the row even when nothing is allowed, since a folder with "—" must still count
        // as known. Two rows for one folder add up to one set.
        std::set<std::string>& allowed = table[cells[0]];
        if (cells[1] != "—") {
            for (const std::string& folder : split(cells[1], ',')) {
                allowed.insert(folder);
            }
        }
    }
    if (table.empty()) {
        error = "the table under \"### Allowed includes\" has no rows";
        return std::nullopt;
    }
    // Catches a misspelt folder in the second column, which would otherwise be a permission that
    // matches nothing. This waits until all rows are read, because a row may name a folder listed
    // further down.
    for (const auto& [folder, allowed] : table) {
        for (const std::string& other : allowed) {
            if (!table.contains(other)) {
                error = folder + " may include " + other + ", which has no row";
                return std::nullopt;
            }
        }
    }
    return table;
}

// The table's folder that holds `path` (the longest one that is `path` or a folder above it).
std::optional<std::string> owning_folder(const AllowedIncludes& table, const std::string& path) {
    std::optional<std::string> best;
    for (const auto& [folder, allowed] : table) {
        // The slash test keeps a folder from claiming a neighbour whose name only begins alike:
        // game/core holds "game/core/coin.h" but not "game/core2/coin.h".
        const bool inside = path.size() > folder.size() &&
                            path.compare(0, folder.size(), folder) == 0 &&
                            path[folder.size()] == '/';
        // Among nested rows the deepest wins: with rows for game and game/core, "game/core/coin.h"
        // belongs to game/core, and the row for game has no say.
        if (inside && (!best || folder.size() > best->size())) {
            best = folder;
        }
    }
    return best;
}

// Decides by the first path component, so `vector` and "local.h", which have no slash, are left
// alone. The tests and bench folders count as the project's too, so that including them is looked
// up and reported rather than ignored.
bool names_project_folder(const std::string& include) {
    const std::string top = include.substr(0, include.find('/'));
    return include.find('/') != std::string::npos &&
           (std::ranges::find(kCheckedRoots, top) != kCheckedRoots.end() ||
            std::ranges::find(kOtherProjectRoots, top) != kOtherProjectRoots.end());
}

struct Include {
    bool angle = false;
    std::string path;
};

// The include a line makes (`#include "path"` or `#include <path>`, spaces allowed), or none.
std::optional<Include> include_of(const std::string& line) {
    std::size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line[at] != '#') {
        return std::nullopt;
    }
    at = line.find_first_not_of(" \t", at + 1);
    // A longer directive name such as include_next passes here but is dropped below, where a quote
    // or an angle bracket must come next.
    if (at == std::string::npos || line.compare(at, 7, "include") != 0) {
        return std::nullopt;
    }
    at = line.find_first_not_of(" \t", at + 7);
    if (at == std::string::npos || (line[at] != '"' && line[at] != '<')) {
        return std::nullopt;
    }
    // The closing mark must match the opening one. What follows it is ignored, so
    // `"game/board/item.h" // upwards` gives game/board/item.h.
    const bool angle = line[at] == '<';
    const std::size_t end = line.find(angle ? '>' : '"', at + 1);
    if (end == std::string::npos) {
        return std::nullopt;
    }
    return Include{angle, line.substr(at + 1, end - at - 1)};
}

// One line per include the table does not allow: "file:line: #include ... (why)", files in
// path order.
std::vector<std::string> check_includes(const fs::path& source_dir, const AllowedIncludes& table) {
    std::vector<fs::path> files;
    for (const std::string& root : kCheckedRoots) {
        // A tree need not have every root; the small trees of the tests below lack some.
        if (!fs::is_directory(source_dir / root)) {
            continue;
        }
        for (const auto& entry : fs::recursive_directory_iterator(source_dir / root)) {
            const std::string extension = entry.path().extension().string();
            if (entry.is_regular_file() && (extension == ".h" || extension == ".cpp")) {
                files.push_back(entry.path());
            }
        }
    }
    // Directory iteration has no set order; sorting makes the list of faults the same on each run,
    // which lets a test compare it whole.
    std::ranges::sort(files);
    std::vector<std::string> faults;
    for (const fs::path& file : files) {
        // Forward slashes on every platform, as in the table's folder names.
        const std::string relative = fs::relative(file, source_dir).generic_string();
        const std::optional<std::string> folder = owning_folder(table, relative);
        // One fault stands for the whole file: without a row there is nothing to hold its includes
        // against.
        if (!folder) {
            faults.push_back(relative + ": its folder has no row in the table");
            continue;
        }
        std::ifstream in(file);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            const std::optional<Include> include = include_of(line);
            if (!include || !names_project_folder(include->path)) {
                continue;
            }
            const std::string where = relative + ":" + std::to_string(number) + ": " + trim(line);
            // Comes before the table lookup, so angle brackets are refused even for a folder that
            // the row allows, and the line gets one fault only.
            if (include->angle) {
                faults.push_back(where + " (a project folder in angle brackets)");
                continue;
            }
            // Looks at the path as written; the included file need not exist. A folder may include
            // itself without listing itself. Permission does not pass along: if a allows b and b
            // allows c, a must still list c. The lookup with at() cannot throw, as the folder came
            // from this table's keys.
            const std::optional<std::string> included = owning_folder(table, include->path);
            if (!included) {
                faults.push_back(where + " (a folder with no row in the table)");
            } else if (*included != *folder && !table.at(*folder).contains(*included)) {
                faults.push_back(where + " (" + *folder + " may not include " + *included + ")");
            }
        }
    }
    return faults;
}

// A file that cannot be opened gives empty text, which the table reader then reports as a missing
// heading.
std::string read_text(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

TEST(IncludeLayers, EveryIncludeIsOneTheArchitectureAllows) {
    const fs::path source_dir = FLORIMBO_SOURCE_DIR;
    std::string error;
    const auto table =
        read_allowed_includes(read_text(source_dir / "docs" / "architecture.md"), error);
    // Must stop the test here, since the table is dereferenced below.
    ASSERT_TRUE(table) << "docs/architecture.md: " << error;
    const std::vector<std::string> faults = check_includes(source_dir, *table);
    EXPECT_TRUE(faults.empty()) << joined(faults);
}

// Gives each test an empty source tree in a temporary folder, to fill with small files and pass to
// the checker.
class IncludeCheckOnATree : public ::testing::Test {
protected:
    void write(const std::string& path, const std::string& text) {
        fs::create_directories((root_ / path).parent_path());
        std::ofstream(root_ / path) << text;
    }

    testing_support::TempDir folder_{"include-layers"};
    // Refers into folder_, so it must be declared after it: members are initialised in the order
    // of declaration.
    const fs::path& root_ = folder_.path();
};

// Mixes plain and backticked names and ends with prose, to exercise the trimming and the end of
// the table. It has no row for apps or game/ui, which the test below relies on.
const char* const kFixtureTable = R"(# Layers

### Allowed includes

| Folder | May include |
|---|---|
| engine | — |
| game/core | `engine` |
| game/board | engine, game/core |

More text.
)";

// The tree holds accepted includes as well (own folder, allowed folder, standard header,
// "local.h"), and the exact comparison fails if one of them is reported. The text file shows that
// other extensions are skipped, and main.cpp that a file without includes still needs a row for
// its folder.
TEST_F(IncludeCheckOnATree, NamesTheFileLineAndIncludeOfEveryRefusedOne) {
    write("engine/scene/node.h",
          "#pragma once\n#include \"engine/core/event.h\"\n#include <vector>\n");
    write("engine/core/event.h", "#pragma once\n#include \"game/core/coin.h\"\n");
    write("game/core/coin.h", "// A coin.\n#include \"engine/scene/node.h\"\n"
                              "#include \"game/core/magnitudes.h\"\n"
                              "  #  include \"game/board/item.h\" // upwards\n");
    write("game/board/item.cpp", "#include \"game/core/coin.h\"\n#include <game/core/coin.h>\n"
                                 "#include \"tests/support/log_capture.h\"\n"
                                 "#include \"game/ui/alerter.h\"\n#include \"local.h\"\n");
    write("game/board/notes.txt", "#include \"game/ui/alerter.h\"\n");
    write("apps/tool/main.cpp", "int main() {}\n");

    std::string error;
    const auto table = read_allowed_includes(kFixtureTable, error);
    ASSERT_TRUE(table) << error;
    EXPECT_EQ(check_includes(root_, *table),
              (std::vector<std::string>{
                  "apps/tool/main.cpp: its folder has no row in the table",
                  "engine/core/event.h:2: #include \"game/core/coin.h\" (engine may not include "
                  "game/core)",
                  "game/board/item.cpp:2: #include <game/core/coin.h> (a project folder in angle "
                  "brackets)",
                  "game/board/item.cpp:3: #include \"tests/support/log_capture.h\" (a folder with "
                  "no row in the table)",
                  "game/board/item.cpp:4: #include \"game/ui/alerter.h\" (a folder with no row in "
                  "the table)",
                  "game/core/coin.h:4: #  include \"game/board/item.h\" // upwards (game/core may "
                  "not include game/board)",
              }));
}

TEST(AllowedIncludesTable, RefusesATableItCannotUse) {
    const struct {
        const char* markdown;
        const char* error;
    } cases[] = {
        {"# Layers\n\n| engine | — |\n", "no \"### Allowed includes\" heading"},
        {"\n### Allowed includes\n\nNo table.\n",
         "the table under \"### Allowed includes\" has no rows"},
        {"\n### Allowed includes\n\n| Folder | May include |\n|---|---|\n| game/board | engine |\n",
         "game/board may include engine, which has no row"},
        {"\n### Allowed includes\n\n| Folder | May include |\n|---|---|\n| engine |\n",
         "a row is not `| folder | folders |`: | engine |"},
    };
    // A fresh error string each time, so a message left by one case cannot satisfy the next.
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(read_allowed_includes(c.markdown, error)) << c.markdown;
        EXPECT_EQ(error, c.error) << c.markdown;
    }
}

} // namespace
