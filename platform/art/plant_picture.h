// The parameters a plant's picture is drawn from, as authored per level in
// assets/content/items.json ("picture"; docs/content.md explains each field). The caller fills
// them, from its own catalogue or with read_plant_pictures; the drawing code clamps every number
// to its range and falls back to a neutral colour for a text that is not "#RRGGBB".
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace art {

struct PlantPicture {
    std::string family =
        "sprout";      // sprout, herb, flower, cactus, succulent, bush, tree, palm, mythic
    float stem = 0.5f; // 0.05 .. 1
    int leaves = 0;    // 0 .. 16
    std::string leafShape = "round";  // round, oval, pointed, heart, needle, frond
    int petals = 0;                   // 0 .. 24
    std::string petalShape = "round"; // round, pointed, heart, tube, star
    int fruits = 0;                   // 0 .. 12
    std::string pot = "classic";      // classic, bowl, urn
    std::string stemColor = "#6DAA3C";
    std::string leafColor = "#8CD150";
    std::string petalColor = "#FFFFFF";
    std::string centerColor = "#F4D35E";
    std::string fruitColor = "#E4572E";
    std::string potColor = "#C8693A";
    float glow = 0.0f; // 0 .. 1

    friend bool operator==(const PlantPicture&, const PlantPicture&) = default;
};

// Every field in one line of text, the same for equal pictures: what the cache's hash covers.
std::string describe(const PlantPicture& picture);

// The "picture" objects of an items file's "items", in level order. The game validates the file;
// this reader only insists on the fields it draws from, and reports the first one missing or of
// the wrong type as "<file>: items[<i>].picture.<field>: <reason>".
std::optional<std::vector<PlantPicture>> read_plant_pictures(const std::filesystem::path& file,
                                                             std::string& error);

} // namespace art
