// A contact sheet: every picture on one PNG, each in a labelled cell on a garden-green ground,
// for looking the art over.
#pragma once

#include "platform/art/rgba_image.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace art {

// Writes the sheet of `pictures` (name and image) to `file`, each in a box `cell` pixels wide
// (larger pictures are shrunk to fit); false with `error` set on failure.
bool write_contact_sheet(const std::vector<std::pair<std::string, RgbaImage>>& pictures,
                         const std::filesystem::path& file, std::string& error, int cell = 200);

} // namespace art
