// The options manager: volumes saved rounded to two decimals (halves to even) and read back, no
// save before the record was applied, the volumes handed to the mixer, the language picked by
// its place among the documents' names, and web addresses handed to the device.
#include "game/ui/options_manager.h"

#include "game/core/data_manager.h"
#include "game/ui/audio_manager.h"
#include "game/ui/language_manager.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace {

// The document's name is also the value of its text "Name", so `GetText("Name")` tells which
// document is in use.
LanguageDocument Document(const std::string& name) {
    return {name, "<Language><Texts><Text Id=\"Name\" Value=\"" + name + "\"/></Texts></Language>"};
}

// `t` stands first because the managers are built on its engine, and members are constructed in
// the order they are declared.
struct OptionsManagerTest : ::testing::Test {
    testing_support::TestEngine t;
    DataManager data{t.engine};
    AudioManager audio{t.engine};
    LanguageManager languages{t.engine};
    OptionsManager options{t.engine};

    // Plays the engine's part by hand: `onAwake` for the managers that need it, then `onStart` in
    // the same order, data first and options last.
    OptionsManagerTest() {
        // Listed out of order: the selector follows the sorted names.
        languages.languagesXML = {Document("Spanish"), Document("English"), Document("German")};
        languages.defaultXML = Document("English");
        // Pinned so that the starting language does not depend on the machine running the tests.
        languages.systemLanguage = [] { return SystemLanguage::English; };
        data.onAwake();
        languages.onAwake();
        options.onAwake();
        data.onStart();
        languages.onStart();
        options.onStart();
    }

    // The store hands over the player records: `stored` is the options record's text.
    void Load(const std::optional<std::string>& stored) {
        // Cleared first so that `Load(std::nullopt)` really means a player without an options
        // record. The signal is published in that case too, since it is what opens the way for
        // saving.
        data.userDatasLoaded.clear();
        if (stored) {
            data.userDatasLoaded[engine::record_key<OptionsManager::UserData>()] = *stored;
        }
        data.onLoadUserData.publish();
    }
    // Runs a full save and picks the options record out of what was collected. `std::nullopt`
    // means the options manager contributed nothing.
    std::optional<std::string> Save() {
        data.canSave = true;
        DataManager::SaveAllUserData();
        for (const auto& [key, json] : data.userDatasToSave) {
            if (key == engine::record_key<OptionsManager::UserData>()) {
                return json;
            }
        }
        return std::nullopt;
    }
};

// 0.125 is the row that tells the rounding rules apart: 12.5 hundredths go to the even 12, where
// rounding halves up would give 13. 13.5 and 67.5 go to 14 and 68 under either rule.
TEST_F(OptionsManagerTest, VolumesAreSavedRoundedToTwoDecimalsAndReadBack) {
    struct Case {
        float music, fx;
        const char* saved;
    };
    const Case cases[] = {
        {0.333f, 0.125f, R"({"musicValue":0.33,"fxValue":0.12})"}, // halves go to even
        {0.135f, 0.675f, R"({"musicValue":0.14,"fxValue":0.68})"},
        {1.0f, 0.0f, R"({"musicValue":1.0,"fxValue":0.0})"},
        {0.004f, 0.996f, R"({"musicValue":0.0,"fxValue":1.0})"},
    };
    // Needed before the loop, because the manager saves nothing until a load has been announced,
    // even one without a record.
    Load(std::nullopt);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        options.ChangeMusic(c.music);
        options.ChangeFX(c.fx);
        const auto saved = Save();
        ASSERT_TRUE(saved.has_value());
        EXPECT_EQ(*saved, c.saved);
        std::string error;
        const auto read = engine::read_record<OptionsManager::UserData>(*saved, error);
        ASSERT_TRUE(read.has_value()) << error;
        // Compared with the rounded input, since the record keeps two decimals and cannot give
        // back 0.333.
        EXPECT_FLOAT_EQ(read->musicValue, OptionsManager::RoundToHundredth(c.music));
        EXPECT_FLOAT_EQ(read->fxValue, OptionsManager::RoundToHundredth(c.fx));
    }
}

// The first `Save` comes before any load and must yield no record; otherwise default volumes could
// overwrite the ones the player had stored.
TEST_F(OptionsManagerTest, ARecordIsAppliedAndNothingIsSavedBeforeIt) {
    EXPECT_FALSE(Save().has_value());
    Load(R"({"musicValue":0.25,"fxValue":0.5})");
    EXPECT_FLOAT_EQ(options.musicValue, 0.25f);
    EXPECT_FLOAT_EQ(options.fxValue, 0.5f);
    EXPECT_EQ(Save(), R"({"musicValue":0.25,"fxValue":0.5})");
    // The game scene's opening reads them for the mixer.
    ASSERT_TRUE(audio.readVolumes);
    EXPECT_FLOAT_EQ(audio.readVolumes().music, 0.25f);
    EXPECT_FLOAT_EQ(audio.readVolumes().effects, 0.5f);
}

// The mixer takes decibels: 20 * log10(0.5) is about -6.02. Zero has no finite logarithm and is
// set to the floor of -80. Volumes are held between 0 and 1, so 1.5 becomes 1, and a NaN, which
// would pass through plain comparisons, becomes 0.
TEST_F(OptionsManagerTest, TheSlidersSetTheMixerAndStayWithinRange) {
    options.ChangeMusic(0.5f);
    // The fallback of 99 lies far from any expected level, so a parameter missing from the mixer
    // fails the check.
    EXPECT_NEAR(audio.mixer.get_float("Music").value_or(99.0f), -6.0206f, 1e-3);
    options.ChangeFX(0.0f);
    EXPECT_FLOAT_EQ(audio.mixer.get_float("Effects").value_or(99.0f), -80.0f);
    options.ChangeMusic(1.5f);
    EXPECT_FLOAT_EQ(options.musicValue, 1.0f);
    options.ChangeFX(std::nanf(""));
    EXPECT_FLOAT_EQ(options.fxValue, 0.0f);
}

// The index counts in the sorted names: 2 is "Spanish", though the fixture lists it first.
TEST_F(OptionsManagerTest, TheLanguageIsPickedByItsPlaceAmongTheSortedNames) {
    ASSERT_EQ(languages.GetLanguages(), (std::vector<std::string>{"English", "German", "Spanish"}));
    options.ChangeLanguage(2);
    EXPECT_EQ(languages.selectedLanguage(), SystemLanguage::Spanish);
    EXPECT_EQ(languages.GetText("Name"), "Spanish");
    options.ChangeLanguage(1);
    EXPECT_EQ(languages.selectedLanguage(), SystemLanguage::German);

    // Valid places are 0 to 2, so 3 is the first one past the end and -1 covers the other side.
    // German, chosen just before, has to survive both.
    options.ChangeLanguage(3); // past the end: logged, nothing changes
    options.ChangeLanguage(-1);
    EXPECT_EQ(languages.selectedLanguage(), SystemLanguage::German);
    EXPECT_TRUE(t.log.contains("The language selector has no entry 3 (it has 3)"));
}

// The headless device records the addresses it is given, so no browser is needed.
TEST_F(OptionsManagerTest, AWebAddressIsHandedToTheDevice) {
    options.OpenURL("https://florimbo.example.com/help");
    EXPECT_EQ(t.engine.headless_device().opened_urls(),
              (std::vector<std::string>{"https://florimbo.example.com/help"}));
}

} // namespace
