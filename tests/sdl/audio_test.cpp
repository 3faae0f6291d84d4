// The audio output: a group's decibels as the gain voices play at, voices on SDL_mixer's channels
// (with SDL's dummy audio driver, which plays into nothing), and a silent run without a device.
#include "engine/audio/audio_mixer.h"
#include "platform/sdl/sdl_audio.h"

#include <SDL_mixer.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>

namespace {

// Checks the path from a voice's volume and its mixer group's decibels to a gain, and from there
// to a channel volume in SDL_mixer's range. The fixture plays real voices on the dummy driver and
// reads their channel volumes back by id. Clips are made in the background, so tests wait for them
// before they rely on a voice sounding. A run without a device still hands out ids.
TEST(VoiceGain, IsTheVolumeTimesTheGroupsDecibelsAsAFactorWithinFullScale) {
    engine::AudioMixer mixer;
    mixer.add_group("Effects", "Effects");
    const auto group = mixer.find_group("Effects");
    struct Case {
        float volume;
        float decibels;
        float gain;
    };
    // The factor is 10^(dB / 20): -6.0206 dB halves, and 0.5 at -20 dB gives 0.5 * 0.1 = 0.05. At
    // +20 dB 0.5 would become 5 and is held at 1, while a volume that is not a number gives
    // silence.
    for (const Case& c :
         {Case{1.0f, 0.0f, 1.0f}, Case{0.5f, 0.0f, 0.5f}, Case{1.0f, -6.0206f, 0.5f},
          Case{0.5f, -20.0f, 0.05f}, Case{1.0f, -80.0f, 0.0f}, Case{0.5f, 20.0f, 1.0f},
          Case{std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f}}) {
        // The group was looked up once before the loop, and its handle sees each new level.
        mixer.set_float("Effects", c.decibels);
        EXPECT_NEAR(sdl::voice_gain(c.volume, group.get()), c.gain, 1e-4)
            << c.volume << " at " << c.decibels << " dB";
    }
    EXPECT_FLOAT_EQ(sdl::voice_gain(0.8f, nullptr), 0.8f) << "no group: straight to the output";
    EXPECT_EQ(sdl::mix_volume(1.0f), MIX_MAX_VOLUME);
    EXPECT_EQ(sdl::mix_volume(0.5f), MIX_MAX_VOLUME / 2);
    EXPECT_EQ(sdl::mix_volume(0.0f), 0);
}

class AudioOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The driver's name is needed only while the output opens its device, so it is removed
        // again right after construction.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        audio = std::make_unique<sdl::SdlAudioOutput>(
            std::vector<engine::AudioClip>{{"merge_bloom_pop", 0.45}, {"garden_theme_loop", 4.0}},
            true);
        unsetenv("SDL_AUDIODRIVER");
        if (audio->silent()) {
            GTEST_SKIP() << audio->status();
        }
        mixer.add_group("Music", "Music");
    }

    // Closes the output while the mixer, whose group the voices use, still exists.
    void TearDown() override { audio.reset(); }

    engine::Voice voice(const char* clip, bool loop = false) {
        engine::Voice made;
        made.clip = std::make_shared<engine::AudioClip>(engine::AudioClip{clip, 1.0});
        made.group = mixer.find_group("Music");
        // Half volume at 0 dB leaves room to see the volume both rise and fall.
        made.volume = 0.5f;
        made.loop = loop;
        return made;
    }

    engine::AudioMixer mixer;
    std::unique_ptr<sdl::SdlAudioOutput> audio;
};

TEST_F(AudioOutputTest, VoicesFollowTheirGroupsVolumeAndStop) {
    // Started at once, most likely before its clip is made: it sounds once the clip is there.
    const engine::VoiceId music = audio->start(voice("garden_theme_loop", true));
    audio->wait_for_clips();
    EXPECT_TRUE(audio->has_clip("garden_theme_loop"));
    const engine::VoiceId pop = audio->start(voice("merge_bloom_pop"));
    EXPECT_NE(music, pop);
    EXPECT_EQ(audio->volume_of(music), MIX_MAX_VOLUME / 2);

    mixer.set_float("Music", -6.0206f); // a fade, or the options' slider
    // Carries the group's new level to voices that already play: 0.5 * 0.5 = 0.25 of full volume.
    audio->refresh();
    EXPECT_EQ(audio->volume_of(music), MIX_MAX_VOLUME / 4);
    audio->change(music, 1.0f, 1.0f);
    EXPECT_EQ(audio->volume_of(music), MIX_MAX_VOLUME / 2);

    audio->stop(music);
    // A volume of -1 means that no channel plays this voice.
    EXPECT_EQ(audio->volume_of(music), -1);
    audio->stop(music); // again: ignored
}

TEST_F(AudioOutputTest, AVoiceAtAnotherPitchOrOfAnUnknownClipStillGetsAnId) {
    audio->wait_for_clips();
    engine::Voice higher = voice("merge_bloom_pop");
    higher.pitch = 1.5f;
    const engine::VoiceId pitched = audio->start(higher);
    EXPECT_GE(audio->volume_of(pitched), 0) << "a resampled copy plays";
    const engine::VoiceId unknown = audio->start(voice("no_such_clip"));
    // Ids go on rising even for a voice that cannot sound.
    EXPECT_GT(unknown, pitched);
    EXPECT_EQ(audio->volume_of(unknown), -1);
}

TEST(AudioOutput, WithoutADeviceRunsSilentAndSaysSo) {
    sdl::SdlAudioOutput audio({{"merge_bloom_pop", 0.45}}, false);
    EXPECT_TRUE(audio.silent());
    EXPECT_NE(audio.status().find("silent"), std::string::npos) << audio.status();
    engine::Voice voice;
    voice.clip = std::make_shared<engine::AudioClip>(engine::AudioClip{"merge_bloom_pop", 0.45});
    const engine::VoiceId first = audio.start(voice);
    EXPECT_LT(first, audio.start(voice));
    // These calls have nothing to play on; the test only needs them to return normally.
    audio.change(first, 0.5f, 1.0f);
    audio.stop(first);
    audio.refresh();
}

} // namespace
