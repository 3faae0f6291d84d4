// The headless device.
#include "engine/device/device_services_headless.h"

namespace engine {

// Notes the current screen size before returning a flat image of that size, and prefers a cache
// folder that was set over the default one.
RgbImage HeadlessDeviceServices::capture_screen() {
    captures_.push_back(screen_);
    return RgbImage::filled(screen_.width, screen_.height, kCaptureRed, kCaptureGreen,
                            kCaptureBlue);
}

std::filesystem::path HeadlessDeviceServices::cache_folder() const {
    return cache_folder_ ? *cache_folder_ : default_cache_folder("florimbo");
}

} // namespace engine
