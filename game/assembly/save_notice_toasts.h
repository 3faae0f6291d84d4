// Tells the player about the saves in toasts: that the local store was corrupt and set aside, that
// the progress is not being saved, and that it is saved again. It sits on the Game scene's toast
// node and shows the notices the save-data store raised while no board was on screen too (the
// store's set-aside is noticed at boot).
#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "game/core/data_manager.h"

#include <string_view>

class SaveNoticeToasts : public engine::Component {
public:
    // The text ids of the notices and the toast ids they show under; "not saved" and "saved
    // again" share one, so that the later replaces the earlier.
    static constexpr std::string_view kSetAsideText = "Alert_SaveSetAside";
    static constexpr std::string_view kNotSavingText = "Alert_SaveFailed";
    static constexpr std::string_view kSavingAgainText = "Alert_SaveAgain";
    static constexpr std::string_view kSetAsideId = "StoreSetAside";
    static constexpr std::string_view kSavingId = "Saving";

protected:
    void on_started() override;

private:
    void ShowUntold();
    engine::Connection notices_;
};
