// Shared by the art tests: the shipped plant pictures.
#pragma once

#include "platform/art/plant_picture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace art_testing {

inline std::filesystem::path assets_folder() {
    const char* assets = std::getenv("FLORIMBO_ASSETS_DIR");
    // An empty variable counts as unset; the fallback is relative to the working directory.
    return assets != nullptr && *assets != '\0' ? std::filesystem::path(assets)
                                                : std::filesystem::path("assets");
}

// The 50 pictures of assets/content/items.json, read once.
inline const std::vector<art::PlantPicture>& shipped_plants() {
    static const std::vector<art::PlantPicture> plants = [] {
        std::string error;
        auto read = art::read_plant_pictures(assets_folder() / "content" / "items.json", error);
        EXPECT_TRUE(read.has_value()) << error << " (is FLORIMBO_ASSETS_DIR set?)";
        // A failed read is recorded in the test that asks first. The empty list is then kept, so
        // later callers get it without another read or another message.
        return read.value_or(std::vector<art::PlantPicture>{});
    }();
    return plants;
}

} // namespace art_testing
