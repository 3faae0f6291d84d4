// Shares a screenshot of the game through the device's share sheet: for one frame the objects
// of `objectsHide` are hidden and `gameLogo` shown, the screen is captured at the end of that
// frame and written as "shared img.png" in the application's cache folder, the screen is put
// back, and the share sheet opens with the file and the subject "Florimbo".
#pragma once

#include "engine/routine/routine.h"
#include "engine/scene/component.h"

#include <string_view>
#include <vector>

class ShareNative : public engine::Component {
public:
    static constexpr std::string_view kFileName = "shared img.png";
    static constexpr std::string_view kSubject = "Florimbo";

    // Set when the screen is assembled; the logo may be left out.
    std::vector<engine::Node*> objectsHide;
    engine::Node* gameLogo = nullptr;

    // Bound to the share button. A press while a share is being captured is ignored.
    void ClickShare();
    bool IsSharing() const { return sharing_; }

private:
    engine::Routine TakeScreenshotAndShare();

    bool sharing_ = false;
};
