// The device of a run without a window: a screen of a size that tests and scripts set (1080 ×
// 1920, safe everywhere, by default), captures of one flat colour at that size, and a share
// sheet and an address handler that only record what they were asked to open, and the build's
// version unless a test sets another. The engine uses it
// unless the back end sets another device.
#pragma once

#include "engine/device/device_services.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class HeadlessDeviceServices final : public DeviceServices {
public:
    // The colour of every headless capture.
    static constexpr std::uint8_t kCaptureRed = 46;
    static constexpr std::uint8_t kCaptureGreen = 125;
    static constexpr std::uint8_t kCaptureBlue = 50;

    ScreenMetrics screen() const override { return screen_; }
    RgbImage capture_screen() override;
    std::filesystem::path cache_folder() const override;
    void share(const ShareRequest& request) override { shares_.push_back(request); }
    bool open_url(std::string_view url) override {
        opened_urls_.emplace_back(url);
        return true;
    }
    std::string application_version() const override { return version_; }

    void set_screen(const ScreenMetrics& screen) { screen_ = screen; }
    void set_application_version(std::string version) { version_ = std::move(version); }
    // The cache folder to use instead of the user's (tests point it at a temporary folder).
    void set_cache_folder(std::filesystem::path folder) { cache_folder_ = std::move(folder); }

    // The size of each capture taken, in order.
    const std::vector<ScreenMetrics>& captures() const { return captures_; }
    // Every share asked for, in order.
    const std::vector<ShareRequest>& shares() const { return shares_; }
    // Every address asked to be opened, in order.
    const std::vector<std::string>& opened_urls() const { return opened_urls_; }

private:
    ScreenMetrics screen_;
    std::string version_{build_version()};
    std::optional<std::filesystem::path> cache_folder_;
    std::vector<ScreenMetrics> captures_;
    std::vector<ShareRequest> shares_;
    std::vector<std::string> opened_urls_;
};

} // namespace engine
