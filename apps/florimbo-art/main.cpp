// florimbo-art: draws every picture of the game's art and writes them on one contact sheet.
#include "platform/art/art_library.h"
#include "platform/art/contact_sheet.h"
#include "platform/art/plant_picture.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Reads the plants from the items file, builds an ArtLibrary over them and the cache folder,
// gathers the pictures whose names pass the filter and writes them as one PNG. The exit status is
// 2 for a command line that cannot be used, and 1 when the plants cannot be read or the sheet
// cannot be written. Problems the library reports are printed to standard error and leave the
// status as it is.
constexpr std::string_view kUsage =
    "Usage: florimbo-art --out FILE [--items FILE] [--cache FOLDER] [--only TEXT] [--cell PIXELS]\n"
    "Draws every picture of the game's art (the plants from the items file) and writes them on\n"
    "one PNG contact sheet.\n"
    "  --out FILE    the PNG file to write\n"
    "  --items FILE  the plant catalogue (default: $FLORIMBO_ASSETS_DIR/content/items.json,\n"
    "                else assets/content/items.json)\n"
    "  --cache FOLDER read the pictures from this art cache and keep newly drawn ones there\n"
    "                (the game's is $XDG_CACHE_HOME/florimbo/art); without it all are drawn\n"
    "  --only TEXT   only the pictures whose names contain TEXT (or one of several texts\n"
    "                separated by commas)\n"
    "  --cell PIXELS the size of each picture's box on the sheet (default 200)\n"
    "  --help        this text\n";

// An empty FLORIMBO_ASSETS_DIR counts as unset. The fallback is a relative path, so it depends on
// the directory the program is started in.
std::filesystem::path default_items_file() {
    const char* assets = std::getenv("FLORIMBO_ASSETS_DIR");
    const std::filesystem::path folder = assets != nullptr && *assets != '\0' ? assets : "assets";
    return folder / "content" / "items.json";
}

// Tries the texts between the commas in turn and stops at the first one found in `name`. An empty
// text is found in every name, so an empty `only` lets every picture through, and so does "rose,",
// which ends with an empty text.
bool matches(std::string_view name, std::string_view only) {
    for (std::size_t start = 0;;) {
        const std::size_t comma = only.find(',', start);
        const std::string_view text = only.substr(start, comma - start);
        if (name.find(text) != std::string_view::npos) {
            return true;
        }
        if (comma == std::string_view::npos) {
            return false;
        }
        start = comma + 1;
    }
}

} // namespace

int main(int argc, char** argv) {
    std::filesystem::path out;
    std::filesystem::path items = default_items_file();
    std::filesystem::path cache;
    std::string only;
    int cell = 200;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help") {
            std::cout << kUsage;
            return 0;
        }
        // A flag that comes last, without its value, fails the `i + 1 < argc` test here and in the
        // branches below, and so ends at the unexpected argument message.
        if ((arg == "--out" || arg == "--items") && i + 1 < argc) {
            (arg == "--out" ? out : items) = argv[++i];
            continue;
        }
        if (arg == "--cache" && i + 1 < argc) {
            cache = argv[++i];
            continue;
        }
        if (arg == "--only" && i + 1 < argc) {
            only = argv[++i];
            continue;
        }
        if (arg == "--cell" && i + 1 < argc) {
            cell = std::atoi(argv[++i]);
            continue;
        }
        std::cerr << "florimbo-art: unexpected argument \"" << arg << "\"\n" << kUsage;
        return 2;
    }
    if (out.empty()) {
        std::cerr << "florimbo-art: --out FILE is required\n" << kUsage;
        return 2;
    }
    std::string error;
    const auto plants = art::read_plant_pictures(items, error);
    if (!plants) {
        std::cerr << "florimbo-art: " << error << "\n";
        return 1;
    }
    art::ArtLibrary library(*plants, cache);
    std::vector<std::pair<std::string, art::RgbaImage>> sheet;
    for (const std::string& name : library.names()) {
        if (matches(name, only)) {
            // A picture the library cannot give still takes its place on the sheet, as an empty
            // image under its name.
            sheet.emplace_back(name, library.image(name).value_or(art::RgbaImage{}));
        }
    }
    for (const std::string& problem : library.report().problems) {
        std::cerr << "florimbo-art: " << problem << "\n";
    }
    if (!art::write_contact_sheet(sheet, out, error, cell)) {
        std::cerr << "florimbo-art: " << error << "\n";
        return 1;
    }
    std::cout << "florimbo-art: " << sheet.size() << " pictures on " << out.generic_string() << " ("
              << library.report().drawn << " drawn, " << library.report().loaded
              << " from the cache)\n";
    return 0;
}
