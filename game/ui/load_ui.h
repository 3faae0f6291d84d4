// The loading screen's progress bar, message and version: the bar follows the boot's progress
// at `speed` (a fraction of the bar per second) and never moves backwards; while a first login
// is being retried the message says so, and when a retry starts it says it is connecting again.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

#include <string>
#include <string_view>

class LoadUI : public engine::Component {
public:
    // Set when the screen is built: the bar's fill (filled horizontally), the version label and
    // the line under the bar; the application's version.
    engine::ui::Image* loadSlider = nullptr;
    engine::ui::Text* versionText = nullptr;
    engine::ui::Text* messageText = nullptr;
    std::string version;

    float speed = 1.0f;
    float currentValue = 0.0f;
    float valueToAchieve = 0.0f;

    static constexpr std::string_view kOfflineText = "Load_Offline";
    static constexpr std::string_view kReconnectText = "Load_Reconnect";

protected:
    void on_started() override;
    void on_frame(double dt) override;

private:
    void ShowMessage(std::string_view textId);

    engine::Connection valueChanged_;
    engine::Connection loginError_;
    engine::Connection reconnect_;
};
