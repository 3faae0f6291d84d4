// OptionsManager: the player's settings. It keeps the music and effects volumes (saved with the
// other records, each rounded to two decimals), hands them to the audio manager when the game
// scene opens or a slider moves, switches the language by its place in the language selector,
// and opens the web addresses that the options screens' buttons carry.
#pragma once

#include "engine/core/event.h"
#include "engine/storage/record.h"
#include "game/core/singleton_asset.h"

#include <string>
#include <string_view>
#include <tuple>

class OptionsManager : public SingletonAsset<OptionsManager> {
public:
    explicit OptionsManager(engine::Engine& engine) : SingletonAsset(engine) {}

    struct UserData {
        float musicValue = 1.0f;
        float fxValue = 1.0f;
        static constexpr std::string_view record_key() { return "OptionsManager+UserData"; }
        static constexpr auto record_fields() {
            return std::tuple{engine::field("musicValue", &UserData::musicValue),
                              engine::field("fxValue", &UserData::fxValue)};
        }
    };

    // Volumes in 0..1.
    float musicValue = 1.0f;
    float fxValue = 1.0f;
    // The toast the options panel's last rename showed ("Alert_Day", ...), "Pending" while the
    // backend is asked, empty before any; kept for the run only.
    std::string lastRenameResult;

    // The sliders: keep the value (clamped to 0..1) and pass it on to the mixer.
    void ChangeMusic(float value);
    void ChangeFX(float value);
    // The language selector: entry `index` of LanguageManager::GetLanguages(). An index outside
    // the list or a name that is no language is logged and changes nothing.
    void ChangeLanguage(int index);
    // Opens a web address in the device's browser; one that no handler takes is logged.
    void OpenURL(const std::string& url);

    // `value` × 100 rounded to the nearest whole number (halves to even), divided by 100.
    static float RoundToHundredth(float value);
    bool IsLoaded() const { return isLoaded; }

    void onAwake() override;
    void onStart() override;

    // Applies a saved record; the store's load event does this.
    void ApplyRecord(const UserData& data);

private:
    void LoadData();
    void SaveData() const;

    engine::Connections storeEvents_;
};
