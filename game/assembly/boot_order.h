// The manager assets of the game in boot order: the one table that fixes the order in which
// managers receive lifecycle events, and so the order in which they hand save records in and out.
#pragma once

#include "game/core/velmora_singleton.h"

#include <memory>
#include <span>
#include <string_view>

struct ManagerEntry {
    std::string_view name;
    std::unique_ptr<VelmoraSingleton> (*create)(engine::Engine& engine);
};

// Every manager asset, first to last.
std::span<const ManagerEntry> boot_order();
