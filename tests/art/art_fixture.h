// Shared by the art tests: the shipped plant pictures and a scratch folder for the cache.
#pragma once

#include "platform/art/plant_picture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace art_testing {

inline std::filesystem::path assets_folder() {
    const char* assets = std::getenv("FLORIMBO_ASSETS_DIR");
    return assets != nullptr && *assets != '\0' ? std::filesystem::path(assets)
                                                : std::filesystem::path("assets");
}

// The 50 pictures of assets/content/items.json, read once.
inline const std::vector<art::PlantPicture>& shipped_plants() {
    static const std::vector<art::PlantPicture> plants = [] {
        std::string error;
        auto read = art::read_plant_pictures(assets_folder() / "content" / "items.json", error);
        EXPECT_TRUE(read.has_value()) << error << " (is FLORIMBO_ASSETS_DIR set?)";
        return read.value_or(std::vector<art::PlantPicture>{});
    }();
    return plants;
}

// A fresh folder under the system's temporary folder, removed with its contents at the end.
class ScratchFolder {
public:
    ScratchFolder() {
        static std::atomic<int> counter{0};
        path_ =
            std::filesystem::temp_directory_path() /
            ("florimbo-art-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path_);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace art_testing
