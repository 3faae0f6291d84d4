// The audio player: what it starts on the audio output, how long its voices last in game time,
// overlapping one-shots, stop, live volume and pitch changes, and silence when disabled.
#include "engine/audio/audio_player.h"

#include "engine/audio/headless_audio.h"
#include "engine/scene/node.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

namespace {

using testing_support::TestEngine;

std::shared_ptr<const engine::AudioClip> Clip(std::string name, double seconds) {
    return std::make_shared<const engine::AudioClip>(engine::AudioClip{std::move(name), seconds});
}

struct Player : ::testing::Test {
    TestEngine t;
    engine::HeadlessAudio& audio = dynamic_cast<engine::HeadlessAudio&>(t.engine.audio());
    engine::AudioMixer mixer;
    engine::Node& node = t.scene().create_node("Speaker");
    engine::AudioPlayer& player = node.add_component<engine::AudioPlayer>();

    Player() {
        mixer.add_group("Effects", "Effects");
        t.engine.set_device_settings({.target_frame_rate = 10}); // frames of 0.1 s
        t.clock.run_frames(1);
    }
};

TEST_F(Player, PlayStartsItsClipThroughItsGroupUntilTheClipEnds) {
    player.set_clip(Clip("chime", 0.5));
    player.set_volume(0.8f);
    player.set_output_group(mixer.find_group("Effects"));
    player.play();
    ASSERT_EQ(audio.voices().size(), 1u);
    const auto& voice = audio.voices()[0];
    EXPECT_EQ(voice.clip, "chime");
    EXPECT_EQ(voice.group, "Effects");
    EXPECT_FLOAT_EQ(voice.volume, 0.8f);
    EXPECT_FALSE(voice.one_shot);
    EXPECT_TRUE(player.is_playing());
    t.clock.run_frames(4);
    EXPECT_TRUE(player.is_playing());
    t.clock.run_frames(2);
    EXPECT_FALSE(player.is_playing());
}

TEST_F(Player, PlayAgainRestartsAndReplacesWhileOneShotsOverlap) {
    player.set_clip(Clip("first", 1.0));
    player.play();
    player.set_clip(Clip("second", 1.0));
    player.play();
    player.play_one_shot(Clip("shot", 1.0));
    player.play_one_shot(Clip("shot", 1.0), 0.5f);
    ASSERT_EQ(audio.voices().size(), 4u);
    EXPECT_TRUE(audio.voices()[0].stopped); // cut by the second play
    EXPECT_FALSE(audio.voices()[1].stopped);
    EXPECT_FALSE(audio.voices()[2].stopped); // one-shots leave everything playing
    EXPECT_TRUE(audio.voices()[3].one_shot);
    EXPECT_FLOAT_EQ(audio.voices()[3].volume, 0.5f);

    player.stop();
    for (const auto& voice : audio.voices()) {
        EXPECT_TRUE(voice.stopped) << voice.id;
    }
    EXPECT_FALSE(player.is_playing());
}

TEST_F(Player, VolumeIsClampedAndReachesEverythingPlaying) {
    player.set_clip(Clip("loop", 1.0));
    player.set_loop(true);
    player.play();
    player.play_one_shot(Clip("shot", 1.0), 0.5f);
    player.set_volume(1.5f);
    EXPECT_EQ(player.volume(), 1.0f);
    player.set_volume(0.4f);
    EXPECT_FLOAT_EQ(audio.voices()[0].volume, 0.4f);
    EXPECT_FLOAT_EQ(audio.voices()[1].volume, 0.2f);
    player.set_volume(-1.0f);
    EXPECT_EQ(player.volume(), 0.0f);
    t.clock.run_frames(100);
    EXPECT_TRUE(player.is_playing()); // a loop plays until stopped
    EXPECT_TRUE(audio.voices()[0].loop);
}

TEST_F(Player, PitchSetsHowFastTheClipPlaysFromWhereItIs) {
    player.set_clip(Clip("tune", 1.0));
    player.set_pitch(2.0f);
    player.play();
    t.clock.run_frames(4); // 0.8 s of clip
    EXPECT_TRUE(player.is_playing());
    player.set_pitch(0.5f); // 0.2 s of clip left, now over 0.4 s
    t.clock.run_frames(3);
    EXPECT_TRUE(player.is_playing());
    t.clock.run_frames(2);
    EXPECT_FALSE(player.is_playing());
    EXPECT_FLOAT_EQ(audio.voices()[0].pitch, 0.5f);

    player.set_pitch(0.0f); // holds the sound where it is
    player.play();
    t.clock.run_frames(50);
    EXPECT_TRUE(player.is_playing());
}

TEST_F(Player, NothingPlaysWithoutAClipOrWhileDisabledAndDisablingSilences) {
    player.play();
    player.play_one_shot(nullptr);
    EXPECT_TRUE(audio.voices().empty());

    player.set_clip(Clip("chime", 5.0));
    player.play();
    node.set_active(false);
    EXPECT_TRUE(audio.voices()[0].stopped);
    EXPECT_FALSE(player.is_playing());
    player.play();
    EXPECT_EQ(audio.voices().size(), 1u);

    node.set_active(true);
    player.play();
    node.destroy();
    t.clock.run_frames(1);
    EXPECT_TRUE(audio.voices()[1].stopped);
}

TEST_F(Player, TheHeadlessRecordForgetsEndedVoicesButKeepsTheMusic) {
    auto music = Clip("theme", 30.0);
    player.set_clip(music);
    player.set_loop(true);
    player.play();
    engine::AudioPlayer& effects = node.add_component<engine::AudioPlayer>();
    auto chirp = Clip("chirp", 0.05);
    for (int shot = 0; shot < 10000; ++shot) {
        effects.play_one_shot(chirp);
        t.clock.run_frames(1);
    }
    EXPECT_LT(audio.voices().size(), 2 * engine::HeadlessAudio::kRecentVoices);
    ASSERT_EQ(audio.voices().front().clip, "theme");
    EXPECT_EQ(audio.voices().back().clip, "chirp");
    player.set_volume(0.25f); // the music is still found by its id
    EXPECT_FLOAT_EQ(audio.voices().front().volume, 0.25f);
    player.stop();
    EXPECT_TRUE(audio.voices().front().stopped);
}

// A sound played at every payment looks through its voices only once one of them may have ended,
// and then forgets just the ended ones: a replay of its own clip stops it only while it sounds.
TEST_F(Player, VoicesAreLookedThroughOnlyOnceTheEarliestMayHaveEnded) {
    auto shot = Clip("shot", 0.35);
    for (int frame = 0; frame < 4; ++frame) { // at 0, 0.1, 0.2 and 0.3 s: none has ended yet
        player.play_one_shot(shot);
        player.play_one_shot(shot);
        t.clock.run_frames(1);
    }
    EXPECT_EQ(player.ended_scans(), 0u);
    player.play_one_shot(shot); // at 0.4 s: the first two ended at 0.35 s
    EXPECT_EQ(player.ended_scans(), 1u);
    player.play_one_shot(shot);
    EXPECT_EQ(player.ended_scans(), 1u); // the next ends at 0.45 s
    t.clock.run_frames(10);
    EXPECT_FALSE(player.is_playing());

    // A new pitch moves the ends both ways; `stopped` shows whether the replayed clip still
    // sounded.
    struct Case {
        float pitch;
        int frames;
        bool cut;
    };
    for (const Case& c : {Case{4.0f, 3, false}, Case{0.5f, 15, true}, Case{0.5f, 21, false},
                          Case{0.0f, 40, true}}) {
        player.stop();
        audio.clear();
        player.set_pitch(1.0f);
        player.set_clip(Clip("tune", 1.0));
        player.play();
        player.set_pitch(c.pitch);
        t.clock.run_frames(c.frames);
        player.play();
        ASSERT_EQ(audio.voices().size(), 2u);
        EXPECT_EQ(audio.voices()[0].stopped, c.cut) << c.pitch << " after " << c.frames;
    }
}

} // namespace
