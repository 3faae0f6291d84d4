// The boot order table. Managers join it as they are built: wallet, catalogue, upgrades,
// achievements, shop, audio, language, profile, save-data store, ...
#include "game/core/boot_order.h"

#include <array>

namespace {

constexpr std::array<ManagerEntry, 0> entries{};

} // namespace

std::span<const ManagerEntry> boot_order() {
    return entries;
}
