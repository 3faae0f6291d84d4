// The authored animator controllers: the shipped file, and the errors a broken one reports.
#include "engine/animation/animation_content.h"

#include "engine/animation/animation_library.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace engine {
namespace {

// The variable FLORIMBO_ASSETS_DIR names the assets folder; without it the path is relative to the
// working directory. getenv returns null for an unset variable, and a path must not be built from
// null, hence the check.
std::filesystem::path shipped_file() {
    const char* assets = std::getenv("FLORIMBO_ASSETS_DIR");
    return std::filesystem::path(assets != nullptr ? assets : "assets") / kAnimationsFile;
}

// Keeps the order of the events and drops their times, so a comparison checks which operations run
// and in what sequence. A clip without events gives an empty list.
std::vector<std::string> operations(const AnimationClip& clip) {
    std::vector<std::string> names;
    for (const AnimationEvent& event : clip.events) {
        names.push_back(event.operation);
    }
    return names;
}

TEST(AnimationContent, TheShippedFileHasEveryClipTheGamePlays) {
    std::string error;
    auto controllers = load_animator_controllers(shipped_file(), error);
    ASSERT_TRUE(controllers.has_value()) << error;
    // The controllers are moved into the library, so the local optional must not be read after
    // this line. Creating the library also makes it the one that current() returns.
    const AnimationLibrary library(std::move(*controllers));
    EXPECT_EQ(AnimationLibrary::current(), &library);

    struct Expected {
        const char* controller;
        const char* clip;
        std::vector<std::string> operations;
    };
    // Each list must match exactly. An empty list therefore demands a clip without events, and an
    // operation added to the shipped file has to be added here too.
    const Expected expected[] = {
        {"Plant", "Appear", {"SpawnSound", "Interactable"}},
        {"Plant", "Jump", {"GoldParticle", "GoldText"}},
        {"Cell", "Merge", {"PlayMergeSound", "MergeDone"}},
        {"Cell", "Enter", {}},
        {"Box", "Open", {"OpenBox"}},
        {"Bin", "Use", {}},
        {"Toast", "Show", {}},
        {"Toast", "Hide", {}},
        {"RewardPopup", "Show", {"PlaySound", "PlayParticles"}},
        {"Panel", "Open", {}},
        {"Panel", "Close", {}},
    };
    for (const Expected& e : expected) {
        // Adds the controller and clip, such as Plant.Appear, to each failure message inside the
        // loop.
        SCOPED_TRACE(std::string(e.controller) + "." + e.clip);
        const auto controller = library.controller(e.controller);
        // Ends the test on a missing controller, because the next lines follow the pointer. The
        // clip below is guarded in the same way.
        ASSERT_NE(controller, nullptr);
        const AnimationClip* clip = controller->find_clip(e.clip);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(operations(*clip), e.operations);
    }
    // Operations that end a clip are at its very end, so they run once it has fully played.
    for (const auto& [controller, clip, operation] :
         {std::tuple{"Cell", "Merge", "MergeDone"}, std::tuple{"Box", "Open", "OpenBox"},
          std::tuple{"Plant", "Appear", "Interactable"}}) {
        // The controller is used without a check because the loop above has already ended the test
        // if one of these names was missing.
        const AnimationClip* found = library.controller(controller)->find_clip(clip);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->events.back().operation, operation);
        // The parser sorts events by time, so back() is the latest one. Its time has to equal the
        // clip's length: if the clip were made longer and the event left where it was, the
        // operation would run before the end.
        EXPECT_DOUBLE_EQ(found->events.back().time, found->length) << clip;
    }
}

// The Idle clip carries the loop, start parameter and track, and the Go clip carries next and its
// events, so a field left out of one clip is seen in the other.
TEST(AnimationContent, ReadsOptionalFieldsAndSortsEvents) {
    // The JSON is parsed from memory; a.json is just the name that errors would begin with.
    const JsonFile file("a.json", nlohmann::json::parse(R"({"controllers": [{
        "name": "C", "entry": "Idle",
        "clips": [
          {"name": "Idle", "length": 1, "loop": true, "start_parameter": "Offset",
           "tracks": {"alpha": [[0, 0], [1, 1]]}},
          {"name": "Go", "length": 0.5, "next": "Idle",
           "events": [{"time": 0.5, "call": "Late"}, {"time": 0.1, "call": "Early"}]}
        ],
        "transitions": [{"from": "Idle", "flag": "On", "value": false, "to": "Go"}]}]})"));
    std::string error;
    const auto controllers = parse_animator_controllers(file, error);
    ASSERT_TRUE(controllers.has_value()) << error;
    const AnimatorController& c = controllers->front();
    EXPECT_EQ(c.entry, "Idle");
    EXPECT_EQ(c.clips[0].start_parameter, "Offset");
    EXPECT_TRUE(c.clips[0].loop);
    // Alpha runs in a straight line from 0 at time 0 to 1 at time 1, so a quarter of a second
    // gives 0.25.
    EXPECT_FLOAT_EQ(c.clips[0].pose_at(0.25).alpha, 0.25f);
    EXPECT_EQ(c.clips[1].next, "Idle");
    // The file lists Late at 0.5 before Early at 0.1, and reading puts them in order of time. Late
    // sits exactly at the clip's length, which is still allowed.
    EXPECT_EQ(operations(c.clips[1]), (std::vector<std::string>{"Early", "Late"}));
    // The lines below index the list, so a wrong count has to end the test here.
    ASSERT_EQ(c.transitions.size(), 1u);
    // The source clip is optional, and an empty one would not equal the text, so this also checks
    // that it was set.
    EXPECT_EQ(c.transitions[0].from, "Idle");
    EXPECT_EQ(c.transitions[0].flag, "On");
    EXPECT_FALSE(c.transitions[0].flag_value);
}

// The whole message is compared: the file name, the path to the field with indexes counted from 0,
// what was expected, and the offending value written as JSON, so that a text keeps its quotes.
TEST(AnimationContent, ErrorsNameTheFieldAndTheValue) {
    // Each case puts `clip` into one controller with an "Idle" clip, or replaces the whole file.
    struct Case {
        // Has to be well-formed JSON, because the parse call in the loop throws on a syntax error
        // before the controllers are looked at. The faults are therefore in fields and values.
        const char* content;
        const char* error;
    };
    // Some rows hold two faults and so fix the order of the checks. With an empty controllers list
    // and a field named extra, the unknown field is reported. With an empty name and no clips, the
    // name is. With no clips and an entry that cannot be found, the clips are. Changing the order
    // in the parser changes these messages.
    const Case cases[] = {
        {R"([])", "a.json: expected an object, got []"},
        {R"({"controllers": [], "extra": 1})", "a.json: extra: unknown field"},
        {R"({})", "a.json: controllers: missing field"},
        {R"({"controllers": []})",
         "a.json: controllers: expected a non-empty array of objects, got []"},
        {R"({"controllers": [{"name": "", "entry": "Idle", "clips": []}]})",
         "a.json: controllers[0].name: expected a non-empty string, got \"\""},
        {R"({"controllers": [{"name": "C", "entry": "Idle", "clips": []}]})",
         "a.json: controllers[0].clips: expected a non-empty array of objects, got []"},
        {R"({"controllers": [{"name": "C", "entry": "Walk", "clips": [{"name": "Idle", "length": 1}]}]})",
         "a.json: controllers[0].entry: expected the name of a clip of this controller, got "
         "\"Walk\""},
        {R"({"controllers": [{"name": "C", "clips": [{"name": "Idle", "length": 1}]}]})",
         "a.json: controllers[0].entry: missing field"},
        {R"({"controllers": [{"name": "C", "entry": "Idle", "clips": [{"name": "Idle", "length": 1}]},
                             {"name": "C", "entry": "Idle", "clips": [{"name": "Idle", "length": 1}]}]})",
         "a.json: controllers[1].name: duplicate of controllers[0], \"C\""},
        {R"({"controllers": [{"name": "C", "entry": "Idle", "clips": [{"name": "Idle", "length": 0}]}]})",
         "a.json: controllers[0].clips[0].length: expected a number of seconds above 0, got 0"},
        {R"({"controllers": [{"name": "C", "entry": "Idle", "clips": [{"name": "Idle", "length": "1"}]}]})",
         "a.json: controllers[0].clips[0].length: expected a number of seconds above 0, got \"1\""},
        {R"({"controllers": [{"name": "C", "entry": "Idle", "clips": [{"name": "Idle", "length": 1, "speed": 2}]}]})",
         "a.json: controllers[0].clips[0].speed: unknown field"},
        {R"({"controllers": [{"name": "C", "entry": "Idle", "clips": [{"name": "Idle", "length": 1},
                                                                     {"name": "Idle", "length": 2}]}]})",
         "a.json: controllers[0].clips[1].name: duplicate of controllers[0].clips[0], \"Idle\""},
        {R"({"controllers": [{"name": "C", "entry": "Idle", "clips": [{"name": "Idle", "length": 1, "loop": 1}]}]})",
         "a.json: controllers[0].clips[0].loop: expected true or false, got 1"},
        {R"({"controllers": [{"name": "C", "entry": "Idle", "clips": [{"name": "Idle", "length": 1, "next": "Gone"}]}]})",
         "a.json: controllers[0].clips[0].next: expected the name of a clip of this controller, "
         "got \"Gone\""},
        {R"({"controllers": [{"name": "C", "entry": "Idle", "clips": [{"name": "Idle", "length": 1, "loop": true, "next": "Idle"}]}]})",
         "a.json: controllers[0].clips[0].next: a looping clip never ends, so it has no next clip, "
         "got \"Idle\""},
        {R"({"controllers": [{"name": "C", "entry": "Idle", "clips": [{"name": "Idle", "length": 1,
              "events": [{"time": 1.5, "call": "Late"}]}]}]})",
         "a.json: controllers[0].clips[0].events[0].time: expected a time from 0 to the clip's "
         "length, got 1.5"},
        {R"({"controllers": [{"name": "C", "entry": "Idle", "clips": [{"name": "Idle", "length": 1,
              "events": [{"time": 0.5}]}]}]})",
         "a.json: controllers[0].clips[0].events[0].call: missing field"},
        {R"({"controllers": [{"name": "C", "entry": "Idle", "clips": [{"name": "Idle", "length": 1,
              "tracks": {"rotation": [[0, 1]]}}]}]})",
         "a.json: controllers[0].clips[0].tracks.rotation: unknown field"},
        {R"({"controllers": [{"name": "C", "entry": "Idle", "clips": [{"name": "Idle", "length": 1,
              "tracks": {"scale": [[0, 1], [0.5]]}}]}]})",
         "a.json: controllers[0].clips[0].tracks.scale[1]: expected a [time, value] pair of "
         "numbers, got [0.5]"},
        {R"({"controllers": [{"name": "C", "entry": "Idle", "clips": [{"name": "Idle", "length": 1,
              "tracks": {"scale": [[0.5, 1], [0.5, 2]]}}]}]})",
         "a.json: controllers[0].clips[0].tracks.scale[1][0]: expected a time after the previous "
         "key's, got 0.5"},
        {R"({"controllers": [{"name": "C", "entry": "Idle", "clips": [{"name": "Idle", "length": 1}],
              "transitions": [{"to": "Idle"}]}]})",
         "a.json: controllers[0].transitions[0]: expected exactly one of \"trigger\" and \"flag\", "
         "got {\"to\":\"Idle\"}"},
        {R"({"controllers": [{"name": "C", "entry": "Idle", "clips": [{"name": "Idle", "length": 1}],
              "transitions": [{"trigger": "Go", "to": "Run"}]}]})",
         "a.json: controllers[0].transitions[0].to: expected the name of a clip of this "
         "controller, got \"Run\""},
        {R"({"controllers": [{"name": "C", "entry": "Idle", "clips": [{"name": "Idle", "length": 1}],
              "transitions": [{"trigger": "Go", "to": "Idle", "value": true}]}]})",
         "a.json: controllers[0].transitions[0].value: only a flag transition has a value, got "
         "true"},
    };
    // The rows also fix the limits. A length must be above 0, an event may lie from 0 up to the
    // length, and keys in a track need strictly rising times, so 0.5 after 0.5 is refused. A
    // looping clip may not name a next clip, even one that exists. A transition needs either a
    // trigger or a flag, not both or neither, and takes a value only with a flag.
    for (const Case& c : cases) {
        // The JSON itself labels a failure, since the rows have no names.
        SCOPED_TRACE(c.content);
        // A new text for each row, so a message left from the row before cannot pass for this
        // one's.
        std::string error;
        const JsonFile file("a.json", nlohmann::json::parse(c.content));
        // A single fault refuses the whole file: no controllers come back, not even the valid ones
        // before it, as in the row with a duplicate controller name.
        EXPECT_FALSE(parse_animator_controllers(file, error).has_value());
        EXPECT_EQ(error, c.error);
    }
}

} // namespace
} // namespace engine
