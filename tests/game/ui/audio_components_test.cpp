// The two scene components around the audio manager: AudioDummy plays by name for controls and
// animations; AudioElement plays a one-off clip and removes its node once it has finished.
#include "game/ui/audio_dummy.h"
#include "game/ui/audio_element.h"
#include "game/ui/audio_manager.h"

#include "engine/audio/headless_audio.h"
#include "engine/scene/node.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

namespace {

using testing_support::TestEngine;

// The length matters here as much as the name: it decides when an AudioElement has finished and
// removes its node.
std::shared_ptr<const engine::AudioClip> Clip(std::string name, double seconds) {
    return std::make_shared<const engine::AudioClip>(engine::AudioClip{std::move(name), seconds});
}

// The output refers to the engine's own audio, so the engine must be declared before it. The cast
// throws if that audio is not the headless one, which stops a test before it can check the wrong
// object.
struct Components : ::testing::Test {
    TestEngine t;
    engine::HeadlessAudio& output = dynamic_cast<engine::HeadlessAudio&>(t.engine.audio());

    Components() {
        t.engine.set_device_settings({.target_frame_rate = 10});
        // The audio manager puts its players on the node of this name; without it a play by name
        // would start nothing.
        t.scene().create_node("Main Camera");
    }
    ~Components() override { t.engine.scenes().unload_everything(); }
};

TEST_F(Components, AudioDummyPlaysThroughTheManagerWhenThereIsOneAndAName) {
    AudioDummy& dummy = t.scene().create_node("Button").add_component<AudioDummy>();
    dummy.PlayAudio("Colibri"); // no manager: nothing, and no error
    {
        // The dummy was made before the manager and is never handed it, so it has to look the
        // manager up at each call. Neither onAwake nor onStart is called: the players are set up
        // by the time the first sound plays.
        AudioManager audio(t.engine);
        Sound colibri;
        colibri.clipName = "Colibri";
        colibri.clips = {Clip("chirp", 0.3)};
        audio.SetSounds({colibri});
        dummy.PlayAudio("");
        EXPECT_TRUE(output.voices().empty());
        dummy.PlayAudio("Colibri");
        EXPECT_EQ(output.clips_started(), (std::vector<std::string>{"chirp"}));
        dummy.PlayAudio("Nope");
        EXPECT_TRUE(t.log.contains("No se encuentra el sonido \"Nope\" en el AudioManager."));
        t.engine.scenes().unload_everything(); // the manager outlives the scenes
    }
}

TEST_F(Components, AudioElementPlaysAsConfiguredAndGoesOnceItHasFinished) {
    engine::AudioMixer mixer;
    mixer.add_group("Effects", "Effects");
    engine::Node& node = t.scene().create_node("One-off");
    AudioElement& element = node.add_component<AudioElement>();
    element.SetAudioElementAndPlay(Clip("sparkle", 0.35), 0.6f, 1.0f, false,
                                   mixer.find_group("Effects"));
    ASSERT_EQ(output.voices().size(), 1u);
    EXPECT_EQ(output.voices()[0].clip, "sparkle");
    EXPECT_EQ(output.voices()[0].group, "Effects");
    EXPECT_FLOAT_EQ(output.voices()[0].volume, 0.6f);
    // The node had no player of its own, so the element added one, and it is the one found on the
    // node.
    EXPECT_EQ(&element.Player(), node.get_component<engine::AudioPlayer>());

    t.clock.run_frames(4); // 0.3 s played
    EXPECT_NE(t.engine.scenes().find("One-off"), nullptr);
    // The fifth frame brings the played time to 0.4 seconds, past the clip's 0.35, so the element
    // removes its node.
    t.clock.run_frames(1);
    EXPECT_EQ(t.engine.scenes().find("One-off"), nullptr);
}

TEST_F(Components, AudioElementUsesTheNodesOwnPlayerAndALoopStays) {
    engine::Node& node = t.scene().create_node("Loop");
    // The player is added before the element, which then takes it over instead of adding a second
    // one.
    auto& own = node.add_component<engine::AudioPlayer>();
    AudioElement& element = node.add_component<AudioElement>();
    EXPECT_EQ(&element.Player(), &own);
    element.SetAudioElementAndPlay(Clip("hum", 0.2), 1.0f, 2.0f, true, nullptr);
    // Thirty frames are 3 seconds, far beyond the clip's 0.2, so a node that went by clip length
    // alone would be gone by now.
    t.clock.run_frames(30);
    EXPECT_NE(t.engine.scenes().find("Loop"), nullptr);
    // A stopped loop counts as finished, and the next frame removes the node.
    own.stop();
    t.clock.run_frames(1);
    EXPECT_EQ(t.engine.scenes().find("Loop"), nullptr);
}

} // namespace
