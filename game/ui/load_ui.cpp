// The loading screen's bar and texts.
#include "game/ui/load_ui.h"

#include "game/core/manager.h"
#include "game/ui/language_manager.h"

#include <algorithm>

void LoadUI::on_started() {
    valueChanged_ =
        Manager::onLoadValueChanged.connect([this](float value) { valueToAchieve = value; });
    loginError_ = Manager::onLoginError.connect(
        [this](bool failed) { ShowMessage(failed ? kOfflineText : std::string_view()); });
    reconnect_ =
        Manager::onLoginErrorReconnect.connect([this](bool) { ShowMessage(kReconnectText); });
    if (versionText != nullptr) {
        versionText->set_text("v" + version);
    }
    // The bar starts empty and catches up with wherever the boot already stands.
    currentValue = 0.0f;
    valueToAchieve = Manager::loadValue();
    if (loadSlider != nullptr) {
        loadSlider->set_fill_amount(0.0f);
    }
    ShowMessage(Manager::loginError() ? kOfflineText : std::string_view());
}

void LoadUI::on_frame(double dt) {
    if (currentValue < valueToAchieve) {
        currentValue = std::min(valueToAchieve, currentValue + static_cast<float>(dt) * speed);
    }
    if (loadSlider != nullptr) {
        loadSlider->set_fill_amount(currentValue);
    }
}

void LoadUI::ShowMessage(std::string_view textId) {
    if (messageText == nullptr) {
        return;
    }
    LanguageManager* language = LanguageManager::Instance();
    messageText->set_text(textId.empty() || language == nullptr ? std::string()
                                                                : language->GetText(textId));
}
