// The authored sound table: the shipped file holds every name the game plays, and each fault of
// a file is refused with a message naming file, field and value.
#include "game/ui/sound_table.h"

#include "game/assembly/game_assembly.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using nlohmann::json;

TEST(SoundTable, TheShippedTableHoldsEverySoundTheGamePlays) {
    std::string error;
    // This reads the real file from the assets folder, so a mistake in the shipped data fails
    // here, with the loader's message shown.
    const auto table = SoundTable::Load(GameAssembly::default_assets_dir() / kSoundsFile, error);
    ASSERT_TRUE(table) << error;
    std::set<std::string> names;
    for (const Sound& sound : table->sounds) {
        names.insert(sound.clipName);
        EXPECT_FALSE(sound.clips.empty()) << sound.clipName;
    }
    // The names are compared exactly, including case. Sounds in the file beyond the required ones
    // are allowed.
    for (std::string_view required : SoundTable::RequiredNames()) {
        EXPECT_TRUE(names.contains(std::string(required))) << required;
    }
    // Pins the length of the required list, so a name added to it or taken away needs a change
    // here too. The fault cases below also count on 17 entries.
    EXPECT_EQ(SoundTable::RequiredNames().size(), 17u);
    const Sound& music = table->sounds.front();
    EXPECT_EQ(music.clipName, "Music");
    EXPECT_EQ(music.group, Sound::SoundGroup::Music);
    EXPECT_TRUE(music.loop);
}

// A valid table with every required sound on one clip; cases break one part of it.
json ValidTable() {
    json sounds = json::array();
    // The sounds follow the order of the required names, so sounds[0] is "Music" and sounds[16] is
    // "Reward". The cases below address them by these positions.
    for (std::string_view name : SoundTable::RequiredNames()) {
        sounds.push_back({{"clipName", name}, {"group", "Effects"}, {"clips", {"tick"}}});
    }
    // The JSON library reads a braced list of pairs that start with a string as an object and
    // other lists as an array. The extra braces around the clip therefore make an array holding
    // one object.
    return {{"clips", {{{"name", "tick"}, {"seconds", 0.2}}}}, {"sounds", sounds}};
}

TEST(SoundTable, ReadsEveryFieldAndKeepsTheDefaultsOfTheOthers) {
    json root = ValidTable();
    root["clips"].push_back({{"name", "tock"}, {"seconds", 0.5}});
    // The entry is replaced as a whole but keeps the name "Music", so the check for required names
    // still passes. Its clips are listed in the reverse of the file's order, to show that the
    // sound's own order counts.
    root["sounds"][0] = {
        {"clipName", "Music"}, {"group", "Music"}, {"clips", {"tock", "tick"}},  {"gain", 0.25},
        {"pitch", 1.5},        {"loop", true},     {"canThisSoundOverlap", true}};
    std::string error;
    const auto table = SoundTable::Parse(engine::JsonFile("sounds.json", root), error);
    ASSERT_TRUE(table) << error;
    const Sound& music = table->sounds[0];
    EXPECT_EQ(music.group, Sound::SoundGroup::Music);
    ASSERT_EQ(music.clips.size(), 2u);
    EXPECT_EQ(music.clips[0]->name, "tock");
    EXPECT_EQ(music.clips[0]->length_seconds, 0.5);
    EXPECT_EQ(music.clips[1], table->clips[0]); // one clip object per name
    // 0.25 and 1.5 are exact in binary, so they can be compared without a tolerance even after the
    // change to float.
    EXPECT_EQ(music.gain, 0.25f);
    EXPECT_EQ(music.pitch, 1.5f);
    EXPECT_TRUE(music.loop);
    EXPECT_TRUE(music.canThisSoundOverlap);
    // This entry gives only its name, group and clips, so the other fields must come from the
    // defaults. No player is set by loading.
    const Sound& plain = table->sounds[1];
    EXPECT_EQ(plain.gain, 1.0f);
    EXPECT_EQ(plain.pitch, 1.0f);
    EXPECT_FALSE(plain.loop);
    EXPECT_FALSE(plain.canThisSoundOverlap);
    EXPECT_EQ(plain.source, nullptr);
}

TEST(SoundTable, EachFaultIsRefusedNamingFileFieldAndValue) {
    // The function changes a valid table in one place, and error is the whole message expected,
    // compared word for word.
    struct Case {
        std::function<void(json&)> corrupt;
        std::string error;
    };
    // The limits show in the values: 0 is refused for seconds and pitch, while a gain may be 0 but
    // not 1.5. The valid sounds fill positions 0 to 16, so the appended copy is reported as
    // sounds[17]. Renaming "Reward" to "reward" leaves a valid entry, so that message names the
    // list and the missing sound instead of a position.
    const Case cases[] = {
        {[](json& root) { root = json::array(); }, "sounds.json: expected an object, got []"},
        {[](json& root) { root["volume"] = 1; }, "sounds.json: volume: unknown field"},
        {[](json& root) { root.erase("clips"); }, "sounds.json: clips: missing field"},
        {[](json& root) { root["sounds"] = json::array(); },
         "sounds.json: sounds: expected a non-empty array of sounds, got []"},
        {[](json& root) { root["clips"][0]["seconds"] = 0; },
         "sounds.json: clips[0].seconds: expected a number of seconds above 0, got 0"},
        {[](json& root) { root["clips"][0]["name"] = ""; },
         "sounds.json: clips[0].name: expected a non-empty string, got \"\""},
        {[](json& root) {
             // The length is valid, so the repeated name is the only thing wrong. The message
             // points at the later entry and names the earlier one.
             root["clips"].push_back({{"name", "tick"}, {"seconds", 1}});
         },
         "sounds.json: clips[1].name: duplicate of clips[0], \"tick\""},
        {[](json& root) { root["clips"][0]["file"] = "tick.wav"; },
         "sounds.json: clips[0].file: unknown field"},
        {[](json& root) { root["sounds"][2]["group"] = "Voices"; },
         "sounds.json: sounds[2].group: expected \"Others\", \"Music\" or \"Effects\", got "
         "\"Voices\""},
        {[](json& root) {
             // "tick" exists and passes, so the message must point at index 1, where the unknown
             // name stands.
             root["sounds"][3]["clips"] = {"tick", "tack"};
         },
         "sounds.json: sounds[3].clips[1]: expected the name of a clip in \"clips\", got "
         "\"tack\""},
        {[](json& root) { root["sounds"][3]["clips"] = json::array(); },
         "sounds.json: sounds[3].clips: expected a non-empty array of clip names, got []"},
        {[](json& root) { root["sounds"][4]["gain"] = 1.5; },
         "sounds.json: sounds[4].gain: expected a number from 0 to 1, got 1.5"},
        {[](json& root) { root["sounds"][4]["pitch"] = 0; },
         "sounds.json: sounds[4].pitch: expected a number above 0, at most 3, got 0"},
        {[](json& root) { root["sounds"][4]["loop"] = "yes"; },
         "sounds.json: sounds[4].loop: expected true or false, got \"yes\""},
        {[](json& root) { root["sounds"][5].erase("group"); },
         "sounds.json: sounds[5].group: missing field"},
        {[](json& root) { root["sounds"].push_back(root["sounds"][0]); },
         "sounds.json: sounds[17].clipName: duplicate of sounds[0], \"Music\""},
        {[](json& root) { root["sounds"][16]["clipName"] = "reward"; },
         "sounds.json: sounds: missing the sound \"Reward\", which the game plays"},
    };
    for (const Case& c : cases) {
        // The table is built anew for each case, so one fault cannot carry over and hide the next.
        json root = ValidTable();
        c.corrupt(root);
        std::string error;
        EXPECT_FALSE(SoundTable::Parse(engine::JsonFile("sounds.json", root), error));
        EXPECT_EQ(error, c.error);
    }
}

} // namespace
