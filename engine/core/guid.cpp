// Random GUIDs.
#include "engine/core/guid.h"

namespace engine {

// Fills 32 digits one draw at a time, then overwrites two of them, so each GUID takes 33 draws.
std::string new_guid_hex(RandomSource& random) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string guid(32, '0');
    for (char& digit : guid) {
        digit = kDigits[random.range(0, 16)];
    }
    guid[12] = '4';                             // version 4: random
    // Gives 8, 9, a or b.
    guid[16] = kDigits[8 + random.range(0, 4)]; // variant 10xx
    return guid;
}

} // namespace engine
