// The options panel: tabs, statistics, volumes, language and the rename.
#include "game/options/options_menu_ui.h"

#include "engine/engine.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/backend/velmora_server.h"
#include "game/board/game_manager.h"
#include "game/economy/gold_manager.h"
#include "game/ranking/leaderboard_manager.h"
#include "game/social/server_manager.h"
#include "game/ui/alerter.h"
#include "game/ui/language_manager.h"
#include "game/ui/options_manager.h"
#include "game/ui/system_language.h"

#include <algorithm>

namespace {

// Code points, not bytes: "Jürgen" is six characters.
std::size_t NameCodePoints(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        // UTF-8 continuation bytes have the form 10xxxxxx, so counting the bytes that are not of
        // that form counts code points. The "ü" in "Jürgen" takes two bytes, and only its first
        // one is counted.
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// Without a language manager the id itself comes back, so a label is never left empty for want of
// a translation.
std::string OptionsText(engine::Engine& engine, std::string_view id) {
    LanguageManager* languages = LanguageManager::Required(engine);
    return languages != nullptr ? languages->GetText(id) : std::string(id);
}

} // namespace

// Each part is checked on its own, so a tab may lack its content, image or button and the rest
// still switches. Nothing is remembered between calls: the caller decides by argument order which
// tab wins, and calling again with the same order changes nothing.
void ShowOptionsTab(const OptionsTab& shown, const OptionsTab& hidden,
                    const std::string& selectedIcon, const std::string& unselectedIcon) {
    if (hidden.content != nullptr) {
        hidden.content->set_active(false);
    }
    if (shown.content != nullptr) {
        shown.content->set_active(true);
    }
    if (shown.image != nullptr) {
        shown.image->set_sprite(selectedIcon);
    }
    if (hidden.image != nullptr) {
        hidden.image->set_sprite(unselectedIcon);
    }
    if (shown.button != nullptr) {
        shown.button->set_interactable(false);
    }
    if (hidden.button != nullptr) {
        hidden.button->set_interactable(true);
    }
}

void OptionsMenuUI::on_started() {
    if (nicknameField != nullptr) {
        nicknameField->set_character_limit(kMaxNameLength);
        // Ending the edit submits the name, so every path through ChangeName must cope with text
        // the player merely left in the field.
        connections_ +=
            nicknameField->on_end_edit.connect([this](const std::string&) { ChangeName(); });
        connections_ += nicknameField->on_value_changed.connect([this](const std::string& text) {
            if (nicknameText != nullptr) {
                nicknameText->set_text(text);
            }
        });
    }
    // Instance is used here because the options manager may be absent; the sliders then start at
    // full volume, 1.0.
    const OptionsManager* options = OptionsManager::Instance();
    if (musicSlider != nullptr) {
        // Set without notifying and before the listener is connected, so that showing the stored
        // volume is not taken for a change by the player.
        musicSlider->set_value_without_notify(options != nullptr ? options->musicValue : 1.0f);
        connections_ += musicSlider->on_value_changed.connect([this](float value) {
            // The manager is looked up at each change instead of being captured, so the listener
            // holds no pointer that could go stale.
            if (OptionsManager* manager = OptionsManager::Required(engine())) {
                manager->ChangeMusic(value);
            }
        });
    }
    if (fxSlider != nullptr) {
        fxSlider->set_value_without_notify(options != nullptr ? options->fxValue : 1.0f);
        connections_ += fxSlider->on_value_changed.connect([this](float value) {
            if (OptionsManager* manager = OptionsManager::Required(engine())) {
                manager->ChangeFX(value);
            }
        });
    }
    // The event covers later language changes only, hence the direct call below for the first
    // fill.
    connections_ += LanguageManager::onLanguageChanged.connect([this] { RefreshTexts(); });
    RefreshTexts();
}

void OptionsMenuUI::on_enabled() {
    // Looked at in the late step: a panel built shown is hidden by the panel controller's start
    // in its first frame, and that is no showing.
    showing_ = true;
}

void OptionsMenuUI::on_disabled() {
    // A panel shown and hidden again before the late step does not count as shown, so Shown is
    // skipped for it.
    showing_ = false;
}

void OptionsMenuUI::on_late_step(double /*dt*/) {
    if (showing_) {
        // Lowered before the call, so Shown runs once for each showing and not on every frame.
        showing_ = false;
        Shown();
    }
}

// Pending backend callbacks hold a weak pointer to this flag. Expiry covers the time after the
// component is freed; the false value covers the time between this call and the freeing.
void OptionsMenuUI::on_destroyed() {
    *alive_ = false;
}

void OptionsMenuUI::Shown() {
    ShowStats();
    RefreshStats();
    RestoreField();
    // The volumes are read again on each showing because they may have changed since on_started;
    // once more without notifying, so nothing is written back.
    const OptionsManager* options = OptionsManager::Instance();
    if (options != nullptr) {
        if (musicSlider != nullptr) {
            musicSlider->set_value_without_notify(options->musicValue);
        }
        if (fxSlider != nullptr) {
            fxSlider->set_value_without_notify(options->fxValue);
        }
    }
}

void OptionsMenuUI::ShowStats() {
    ShowOptionsTab(statsTab, settingsTab, selectedIcon, unselectedIcon);
}

void OptionsMenuUI::ShowSettings() {
    ShowOptionsTab(settingsTab, statsTab, selectedIcon, unselectedIcon);
    // The marking of the language in use is brought up to date whenever the tab that holds the
    // selector opens.
    RefreshLanguageButtons();
}

void OptionsMenuUI::RefreshTexts() {
    if (playerIdText != nullptr) {
        playerIdText->set_text(OptionsText(engine(), "Options_PlayerId") + " " +
                               VelmoraServer::Login::playFabID());
    }
    if (versionText != nullptr) {
        versionText->set_text("v" + engine().device().application_version());
    }
    // The figures carry translated labels, so a language change has to rebuild them too. The rank
    // is a bare number or dash and is left alone.
    RefreshFigures();
    RefreshLanguageButtons();
}

void OptionsMenuUI::RefreshStats() {
    RefreshFigures();
    RefreshRank();
}

// Missing managers give neutral figures instead of stale ones: level 1 and zero gold. Only the
// level and the gold per second carry a translated label.
void OptionsMenuUI::RefreshFigures() {
    const GoldManager* wallet = GoldManager::Instance();
    if (levelText != nullptr) {
        levelText->set_text(OptionsText(engine(), "Options_Level") + " " +
                            std::to_string(wallet != nullptr ? wallet->GetLevel() : 1));
    }
    if (goldPerSecondText != nullptr) {
        const GameManager* board = GameManager::Instance();
        const Coin perSecond = board != nullptr ? board->GetGoldPerSecond() : Coin(0);
        goldPerSecondText->set_text(
            "<sprite=0>" + perSecond.ToStringShortWith(OptionsText(engine(), "Options_PerSecond")));
    }
    if (goldEarnedText != nullptr) {
        goldEarnedText->set_text(
            (wallet != nullptr ? wallet->GetGoldEarned() : Coin(0)).ToString());
    }
}

void OptionsMenuUI::RefreshRank() {
    LeaderboardManager* ranking = LeaderboardManager::Instance();
    // During the cool-down the rank text keeps what it last showed.
    if (ranking == nullptr || !ranking->canRefreshOptions()) {
        return;
    }
    // Checked before asking, because GetLeaderboardPlayer returns without calling either callback
    // when there is no login, and the text would then stay as it was.
    if (!VelmoraServer::Login::isLogged()) {
        ShowRank("-");
        return;
    }
    // The lambdas capture this, so each one tests the flag before touching a member. The answer
    // can also come at once, during the call, when the ranking has the row cached.
    std::weak_ptr<bool> alive = alive_;
    ranking->GetLeaderboardPlayer(
        std::string(kLeaderboard),
        [this, alive](const LeaderboardManager::Rows& rows) {
            if (alive.expired() || !*alive.lock()) {
                return;
            }
            // The position counts from zero, so position 0 is shown as "1". An answer without rows
            // shows the dash.
            ShowRank(rows.empty() ? "-" : std::to_string(rows.front().position + 1));
        },
        [this, alive] {
            if (!alive.expired() && *alive.lock()) {
                ShowRank("-");
            }
        });
    // Has to follow the read: the read lowers canRefreshOptions_ when it goes past the cache, and
    // the cool-down ends without waiting if both flags are still up.
    ranking->RefreshRanking();
}

void OptionsMenuUI::ShowRank(const std::string& rank) {
    if (rankText != nullptr) {
        rankText->set_text(rank);
    }
}

void OptionsMenuUI::RefreshLanguageButtons() {
    const LanguageManager* languages = LanguageManager::Instance();
    if (languages == nullptr) {
        return;
    }
    const std::vector<std::string> names = languages->GetLanguages();
    const std::string_view selected = LanguageName(languages->selectedLanguage());
    // Buttons and names are matched by index, so their order must agree. The loop stops at the
    // shorter list, and the buttons in the list must not be null.
    for (std::size_t i = 0; i < languageButtons.size() && i < names.size(); ++i) {
        // The language in use is the one that cannot be picked again, and is marked.
        const bool inUse = names[i] == selected;
        languageButtons[i]->set_interactable(!inUse);
        if (auto* image = languageButtons[i]->node().get_component<engine::ui::Image>()) {
            image->set_sprite(inUse ? selectedIcon : languageIcon);
        }
    }
}

// The field and the text beside it are set separately, so the text is right even when the panel
// has no input field.
void OptionsMenuUI::RestoreField() {
    const std::string nickname = ServerManager::nickName();
    if (nicknameField != nullptr) {
        nicknameField->set_text(nickname);
    }
    if (nicknameText != nullptr) {
        nicknameText->set_text(nickname);
    }
}

// Whatever the player typed is replaced by the nickname the profile holds at this moment, after a
// refusal as after a success. The stored result is the alert's id, not its translation, so it does
// not depend on the language.
void OptionsMenuUI::Answer(std::string_view alertId) {
    RestoreField();
    if (OptionsManager* options = OptionsManager::Instance()) {
        options->lastRenameResult = std::string(alertId);
    }
    Alerter::Show(OptionsText(engine(), alertId), kAlertId);
}

void OptionsMenuUI::ChangeName() {
    if (nicknameField == nullptr) {
        return;
    }
    // Copied before any check, because Answer puts the old nickname back into the field.
    const std::string name = nicknameField->text();
    ServerManager* profile = ServerManager::Required(engine());
    // The checks run from here to the login and the first that fails gives the only answer.
    // "Jürge" is six bytes but five code points, so it is refused here, while "Jürgen" passes.
    if (NameCodePoints(name) < kMinNameLength) {
        Answer("Alert_Characters");
        return;
    }
    // A missing profile gets the same answer as the daily limit, and the lines below can then use
    // the pointer without testing it.
    if (profile == nullptr || !profile->CanChangeName()) {
        Answer("Alert_Day");
        return;
    }
    // Tested after the daily limit, so a player who already renamed today and submits the
    // unchanged field is told about the day, not about the name.
    if (name == profile->NickName()) {
        Answer("Alert_NameUse");
        return;
    }
    if (!VelmoraServer::Login::isLogged()) {
        // The profile would drop the request without an answer: say so at once.
        Answer("Alert_NoConnection");
        return;
    }
    if (OptionsManager* options = OptionsManager::Instance()) {
        // Stands until Answer overwrites it with the id of the backend's result.
        options->lastRenameResult = "Pending";
    }
    std::weak_ptr<bool> alive = alive_;
    // Both outcomes go through this one guard, so neither touches the panel after it is destroyed.
    // It is copied into each callback and so outlives this method.
    const auto answered = [this, alive](std::string_view alertId) {
        if (alive.expired() || !*alive.lock()) {
            return;
        }
        Answer(alertId);
    };
    profile->NameChanged(
        name, [answered] { answered("Alert_Name"); }, [answered] { answered("Alert_NameUse"); });
}
