// The options manager: volumes and their record, the language switch, web addresses.
#include "game/ui/options_manager.h"

#include "engine/engine.h"
#include "game/core/data_manager.h"
#include "game/ui/audio_manager.h"
#include "game/ui/language_manager.h"
#include "game/ui/system_language.h"

#include <algorithm>
#include <cmath>

namespace {

// Forces any input into 0..1: 1.7 gives 1, -0.2 gives 0. NaN is tested first because its
// comparisons are all false, so std::clamp would hand it back unchanged.
float ClampedVolume(float value) {
    return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

} // namespace

void OptionsManager::onAwake() {
    musicValue = 1.0f;
    fxValue = 1.0f;
    // Keeps SaveData from writing until ApplyRecord has run.
    isLoaded = false;
}

void OptionsManager::onStart() {
    // Emptied first so that a repeated start does not stack a second pair of handlers on the
    // first.
    storeEvents_.clear();
    if (DataManager* store = DataManager::Required(engine())) {
        storeEvents_ += store->onLoadUserData.connect([this] { LoadData(); });
        storeEvents_ += store->onSaveUserData.connect([this] { SaveData(); });
    }
    if (AudioManager* audio = AudioManager::Required(engine())) {
        // The callback reads the fields when it is called, so it reports the volumes of that
        // moment, not those at start.
        audio->readVolumes = [this] { return AudioManager::Volumes{musicValue, fxValue}; };
    }
}

void OptionsManager::ChangeMusic(float value) {
    // Stored before the audio manager is looked up, so the choice can still be saved when there is
    // none.
    musicValue = ClampedVolume(value);
    if (AudioManager* audio = AudioManager::Required(engine())) {
        audio->SetVolumeMusic(musicValue);
    }
}

void OptionsManager::ChangeFX(float value) {
    fxValue = ClampedVolume(value);
    if (AudioManager* audio = AudioManager::Required(engine())) {
        audio->SetVolumeEffects(fxValue);
    }
}

void OptionsManager::ChangeLanguage(int index) {
    LanguageManager* languages = LanguageManager::Required(engine());
    if (languages == nullptr) {
        return;
    }
    const std::vector<std::string> names = languages->GetLanguages();
    // With three names, 0 to 2 pass and 3 is refused. The sign is tested before the cast, which
    // would turn -1 into a huge number.
    if (index < 0 || static_cast<std::size_t>(index) >= names.size()) {
        engine().log().error("The language selector has no entry " + std::to_string(index) +
                             " (it has " + std::to_string(names.size()) + ")");
        return;
    }
    const auto language = ParseSystemLanguage(names[static_cast<std::size_t>(index)]);
    if (!language) {
        engine().log().error("The language document " + names[static_cast<std::size_t>(index)] +
                             " is not named after a language");
        return;
    }
    languages->ChangeLanguage(*language);
}

void OptionsManager::OpenURL(const std::string& url) {
    if (!engine().device().open_url(url)) {
        engine().log().warning("No handler opened the address " + url);
    }
}

// Under the default rounding mode 0.125 becomes 12.5, then 12, then 0.12, while 0.375 becomes
// 37.5, then 38, then 0.38.
float OptionsManager::RoundToHundredth(float value) {
    // The product is formed in double precision so that 0.125f stays exactly 12.5.
    return static_cast<float>(std::nearbyint(static_cast<double>(value) * 100.0) / 100.0);
}

void OptionsManager::LoadData() {
    DataManager::LoadUserData<UserData>([this](const UserData& data) { ApplyRecord(data); });
}

void OptionsManager::ApplyRecord(const UserData& data) {
    // The mixer hears of them when the game scene opens or a slider moves.
    musicValue = ClampedVolume(data.musicValue);
    fxValue = ClampedVolume(data.fxValue);
    // From here on SaveData may write.
    isLoaded = true;
}

void OptionsManager::SaveData() const {
    // Before a record has been applied the fields may hold only the defaults, and writing them
    // could replace the player's stored volumes with 1.0.
    if (!isLoaded) {
        return;
    }
    DataManager::SaveUserData(UserData{RoundToHundredth(musicValue), RoundToHundredth(fxValue)});
}
