// The game's authored animator controllers (content/animations.json of an assets folder), for
// tests whose components play the real clips.
#pragma once

#include "engine/animation/animation_library.h"

#include <filesystem>

namespace testing_support {

// A file that cannot be read or checked fails the running test and gives an empty library.
engine::AnimationLibrary load_authored_animations(const std::filesystem::path& assets_dir);

} // namespace testing_support
