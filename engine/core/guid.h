// Random GUIDs (version 4) drawn from the injected random source, so a seeded run names things
// the same way every time.
#pragma once

#include "engine/core/random.h"

#include <string>

namespace engine {

// A new GUID as 32 lower-case hexadecimal digits without separators.
std::string new_guid_hex(RandomSource& random);

} // namespace engine
