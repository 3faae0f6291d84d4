// What a plant level looks like: its display name, the sprite name its picture is registered
// under, and the parameters the desktop front end draws that picture from at start-up. The
// parameters are authored per level in assets/content/items.json (docs/content.md explains each).
#pragma once

#include <string>

// The drawing of one plant in its pot. Colours are "#RRGGBB" texts; sizes are fractions of the
// picture so that it scales to any card or cell.
struct PlantPicture {
    // The family sets the overall drawing: how stem, leaves, bloom and fruit are arranged.
    std::string family;     // sprout, herb, flower, cactus, succulent, bush, tree, palm, mythic
    float stem = 0.5f;      // stem (or trunk, or body) height above the pot, 0.05 .. 1
    int leaves = 0;         // 0 .. 16
    std::string leafShape;  // round, oval, pointed, heart, needle, frond
    int petals = 0;         // 0 .. 24; 0 draws no bloom
    std::string petalShape; // round, pointed, heart, tube, star
    int fruits = 0;         // 0 .. 12
    std::string pot;        // classic, bowl, urn
    std::string stemColor;
    std::string leafColor;
    std::string petalColor;
    std::string centerColor; // the bloom's heart, or a cactus's spines
    std::string fruitColor;
    std::string potColor;
    float glow = 0.0f; // sparkle and halo, 0 .. 1, rising with the level

    friend bool operator==(const PlantPicture&, const PlantPicture&) = default;
};

struct ItemGraphic {
    std::string name;   // the plant's display name
    std::string sprite; // the picture's sprite name, "plant_01" for level 1
    PlantPicture picture;

    friend bool operator==(const ItemGraphic&, const ItemGraphic&) = default;
};
