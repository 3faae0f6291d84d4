// Reading the authored animator controllers (assets/content/animations.json) and the checks they
// must pass: every error names the file, the field and the offending value.
#pragma once

#include "engine/animation/animator_controller.h"
#include "engine/content/json_file.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Where the authored controllers live, under the assets folder.
inline constexpr std::string_view kAnimationsFile = "content/animations.json";

// Reads and validates a controllers file; on failure returns nothing and sets `error`.
std::optional<std::vector<AnimatorController>>
load_animator_controllers(const std::filesystem::path& path, std::string& error);
// The same validation on content already read.
std::optional<std::vector<AnimatorController>> parse_animator_controllers(const JsonFile& file,
                                                                          std::string& error);

} // namespace engine
