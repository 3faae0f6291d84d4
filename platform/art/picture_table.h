// Every picture the art library draws, by name: the one table of the fixed pictures (board
// pieces, icons, interface pieces) and the plant sprites made from the catalogue's parameters.
// docs/content.md ("Art") lists the same names.
#pragma once

#include "platform/art/plant_picture.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

typedef struct _cairo cairo_t;

namespace art {

// The side of a plant sprite, in pixels.
inline constexpr int kPlantSize = 256;
// The side of an icon, in pixels.
inline constexpr int kIconSize = 128;

// A picture whose drawing depends on nothing but its name.
struct FixedPicture {
    std::string_view name;
    int width = 0;
    int height = 0;
    void (*draw)(cairo_t* cr, int width, int height) = nullptr;
};
// The table, in the order of the content guide.
const std::vector<FixedPicture>& fixed_pictures();

// One picture to draw: its name, size, the parameters it is drawn from (empty for a fixed
// picture) and how to draw it.
struct Picture {
    std::string name;
    int width = 0;
    int height = 0;
    std::string parameters;
    std::function<void(cairo_t*)> draw;
};

// "plant_01" for level 1.
std::string plant_picture_name(int level);

// The fixed pictures, then one plant sprite per entry of `plants` (entry i is level i + 1).
std::vector<Picture> all_pictures(const std::vector<PlantPicture>& plants);

} // namespace art
