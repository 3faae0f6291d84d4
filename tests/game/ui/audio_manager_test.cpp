// The audio manager: set-up on the main camera, play and stop by name with their log lines,
// overlapping and replacing plays, group volumes in decibels, the music when "Game" loads,
// players rebuilt after a scene change, and the volume fades with their rounding.
#include "game/ui/audio_manager.h"

#include "engine/audio/headless_audio.h"
#include "engine/scene/node.h"
#include "game/core/routine_host.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using engine::LogLevel;
using testing_support::LogLine;

// The default length suits tests that only ask which clip was started.
std::shared_ptr<const engine::AudioClip> Clip(std::string name, double seconds = 1.0) {
    return std::make_shared<const engine::AudioClip>(engine::AudioClip{std::move(name), seconds});
}

// The source is left unset because the manager makes the players. Gain is the volume a new player
// starts with; loop, pitch and overlap keep their defaults unless the caller changes them.
Sound MakeSound(std::string name, Sound::SoundGroup group,
                std::vector<std::shared_ptr<const engine::AudioClip>> clips, float gain = 1.0f) {
    Sound sound;
    sound.clipName = std::move(name);
    sound.group = group;
    sound.clips = std::move(clips);
    sound.gain = gain;
    return sound;
}

std::vector<Sound> Table() {
    using G = Sound::SoundGroup;
    // The flags are set through back(), so each must be written before the next sound is pushed.
    std::vector<Sound> table;
    table.push_back(MakeSound("Music", G::Music, {Clip("theme", 30.0)}, 0.8f));
    table.back().loop = true;
    // Three clips with different names let a test tell which one a scripted draw picked.
    table.push_back(MakeSound("Gold", G::Effects, {Clip("coin1"), Clip("coin2"), Clip("coin3")}));
    table.back().canThisSoundOverlap = true;
    table.push_back(
        MakeSound("Colibri", G::Effects, {Clip("chirp1"), Clip("chirp2"), Clip("chirp3")}, 0.5f));
    table.back().pitch = 1.5f;
    table.push_back(MakeSound("Silent", G::Others, {}));
    // A list holding only a null clip is another case than the empty list above, yet both must be
    // reported as having no clips.
    table.push_back(MakeSound("Broken", G::Others, {nullptr}));
    table.push_back(MakeSound("Gold", G::Others, {Clip("second gold")})); // never found
    return table;
}

// The order of the members matters: the engine takes the platform and the random source, and the
// clock, the log, the output and the manager all take the engine. The constructor ends in "Boot",
// which has no main camera, so a test starts without players until it loads "Game".
struct Audio : ::testing::Test {
    // A headless engine whose random draws the test scripts.
    headless::HeadlessPlatform platform;
    // Tests put the coming draws in its ints, which makes the choice among several clips
    // predictable.
    testing_support::ScriptedRandom random;
    engine::Engine engine{platform, random};
    headless::VirtualClock clock{engine};
    testing_support::LogCapture log{engine.log()};
    engine::HeadlessAudio& output = dynamic_cast<engine::HeadlessAudio&>(engine.audio());
    AudioManager audio{engine};
    // Counts the runs of the "Game" builder, so a test can tell a real reload from a load that did
    // nothing.
    int games_built = 0;

    Audio() {
        engine.set_device_settings({.target_frame_rate = 10});
        engine.scenes().register_scene("Boot", [](engine::Scene& scene) {
            // The host is kept across scenes, so routines running on it are not cut off when
            // another scene loads.
            engine::Node& host = scene.create_node("RoutineHost");
            host.add_component<RoutineHost>();
            scene.tree().keep_across_scenes(host);
        });
        engine.scenes().register_scene("Game", [this](engine::Scene& scene) {
            ++games_built;
            // The camera is a child of another node, so the manager's search for it has to reach
            // below the roots.
            scene.create_node("Board").create_child("Main Camera");
        });
        // The manager has its table and has been started before the first scene loads, so it is
        // ready to react to that load.
        audio.SetSounds(Table());
        audio.onAwake();
        audio.onStart();
        Load("Boot");
    }
    // The manager outlives the scenes, as in the game.
    ~Audio() override { engine.scenes().unload_everything(); }

    // A frame is run after the request, so the scene is built and the manager has reacted by the
    // time this returns.
    void Load(const char* scene) {
        engine.scenes().load_scene(scene);
        clock.run_frames(1);
    }
    engine::Node* Camera() { return engine.scenes().find("Main Camera"); }
    // Gives the first sound of that name, so "Gold" is the overlapping one from Effects. The name
    // must be in the table, as the end of the list is not checked. The reference lasts only until
    // the sounds vector is changed.
    Sound& Named(std::string_view name) {
        return *std::find_if(audio.sounds.begin(), audio.sounds.end(),
                             [&](const Sound& sound) { return sound.clipName == name; });
    }
    // Works on a copy of the log and keeps the order of the lines, so a test can compare the
    // sequence of errors.
    std::vector<LogLine> Errors() const {
        std::vector<LogLine> lines = log.lines();
        std::erase_if(lines, [](const LogLine& line) { return line.level != LogLevel::Error; });
        return lines;
    }
};

TEST_F(Audio, GroupVolumesAreTwentyTimesTheLogarithmAndSilenceAtZero) {
    struct Case {
        float volume;
        float decibels;
    };
    // For 0.5, 20 * log10(0.5) is -6.0206. The logarithm of 0 has no finite value, so silence
    // needs the fixed floor of -80.
    for (const Case c : {Case{1.0f, 0.0f}, Case{0.5f, -6.0206f}, Case{0.0f, -80.0f}}) {
        audio.SetVolumeMusic(c.volume);
        audio.SetVolumeEffects(c.volume);
        EXPECT_NEAR(*audio.mixer.get_float("Music"), c.decibels, 1e-3f) << c.volume;
        EXPECT_NEAR(*audio.mixer.get_float("Effects"), c.decibels, 1e-3f) << c.volume;
    }
    // This group has no volume parameter, so neither of the two setters changes its level.
    EXPECT_EQ(audio.mixer.find_group("Others")->volume_parameter(), "");
}

TEST_F(Audio, WithoutAMainCameraNothingPlaysAndNothingIsLogged) {
    audio.Play("Gold");
    audio.Stop("Gold");
    // Even an unknown name logs nothing here: without a camera the call gives up before it would
    // report the name.
    audio.Play("Nope");
    EXPECT_TRUE(output.voices().empty());
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(audio.audioSourcesContainer, nullptr);
}

TEST_F(Audio, TheGameSceneStartsTheMusicAtTheOptionsVolumes) {
    // The volumes are read when "Game" loads: 0.5 for music gives -6.0206 decibels and 0 for
    // effects gives the floor of -80.
    audio.readVolumes = [] { return AudioManager::Volumes{0.5f, 0.0f}; };
    Load("Game");
    EXPECT_NEAR(*audio.mixer.get_float("Music"), -6.0206f, 1e-3f);
    EXPECT_EQ(*audio.mixer.get_float("Effects"), -80.0f);
    ASSERT_EQ(output.voices().size(), 1u);
    EXPECT_EQ(output.voices()[0].clip, "theme");
    EXPECT_EQ(output.voices()[0].group, "Music");
    EXPECT_TRUE(output.voices()[0].loop);
    EXPECT_FLOAT_EQ(output.voices()[0].volume, 0.8f);
    EXPECT_EQ(audio.audioSourcesContainer, Camera());

    // The set-up reported the sounds it cannot play, once, in table order.
    EXPECT_EQ(Errors(), (std::vector<LogLine>{
                            {LogLevel::Error, "El sonido \"Silent\" no tiene clips de audio."},
                            {LogLevel::Error, "El sonido \"Broken\" no tiene clips de audio."},
                        }));
    Load("Boot"); // another scene: no music of its own
    // The output keeps stopped voices in its list, so the count stays at 1 and the flag tells that
    // the music has ended.
    EXPECT_EQ(output.voices().size(), 1u);
    EXPECT_TRUE(output.voices()[0].stopped); // its player went with "Game"
}

TEST_F(Audio, EverySoundGetsItsOwnPlayerOnTheCameraAsAssembled) {
    Load("Game");
    ASSERT_NE(Camera(), nullptr);
    const Sound& colibri = Named("Colibri");
    ASSERT_NE(colibri.source, nullptr);
    EXPECT_EQ(&colibri.source->node(), Camera());
    // A new player is given the first clip of its sound, before anything has been drawn.
    EXPECT_EQ(colibri.source->clip()->name, "chirp1");
    EXPECT_FLOAT_EQ(colibri.source->volume(), 0.5f);
    EXPECT_FLOAT_EQ(colibri.source->pitch(), 1.5f);
    EXPECT_EQ(colibri.source->output_group()->name(), "Effects");
    EXPECT_TRUE(Named("Music").source->loop());
    // A sound without clips still gets a player in its group; only the clip is left null.
    EXPECT_EQ(Named("Silent").source->output_group()->name(), "Others");
    EXPECT_EQ(Named("Silent").source->clip(), nullptr);
}

TEST_F(Audio, MissingNamesAndEmptyClipsAreLoggedAndPlayNothing) {
    Load("Game");
    // Loading "Game" has already logged two errors and started the music. Both are cleared so that
    // the checks see only what the calls below cause.
    log.clear();
    output.clear();
    audio.Play("Nope");
    audio.Play("music"); // names are case-sensitive
    audio.Stop("Nope");
    audio.Play("Silent");
    audio.Play("Broken");
    EXPECT_EQ(log.texts(LogLevel::Error),
              (std::vector<std::string>{
                  "No se encuentra el sonido \"Nope\" en el AudioManager.",
                  "No se encuentra el sonido \"music\" en el AudioManager.",
                  "No se encuentra el sonido \"Nope\" en el AudioManager.",
                  "El sonido \"Silent\" tiene un clip vacío.",
                  "El sonido \"Broken\" tiene un clip vacío.",
              }));
    EXPECT_TRUE(output.voices().empty());
}

TEST_F(Audio, APlayThatCannotOverlapCutsTheLastAndMayPickAnotherClip) {
    Load("Game");
    output.clear();
    // The draws index the clips from 0, so 0 picks "chirp1" and 2 picks "chirp3". Both plays use
    // the same player, which is why the second stops the first.
    random.ints = {0, 2};
    audio.Play("Colibri");
    audio.Play("Colibri");
    ASSERT_EQ(output.voices().size(), 2u);
    EXPECT_EQ(output.voices()[0].clip, "chirp1");
    EXPECT_TRUE(output.voices()[0].stopped);
    EXPECT_EQ(output.voices()[1].clip, "chirp3");
    EXPECT_FALSE(output.voices()[1].stopped);
    EXPECT_EQ(Named("Colibri").source->clip()->name, "chirp3");
    audio.Stop("Colibri");
    EXPECT_TRUE(output.voices()[1].stopped);
    EXPECT_FALSE(Named("Colibri").source->is_playing());
}

TEST_F(Audio, OverlappingPlaysAreOneShotsOverWhatPlays) {
    Load("Game");
    output.clear();
    // The draws give "coin2", "coin2" and "coin1". The same clip may come twice in a row, and both
    // plays are heard together.
    random.ints = {1, 1, 0};
    audio.Play("Gold");
    audio.Play("Gold");
    audio.Play("Gold");
    ASSERT_EQ(output.voices().size(), 3u);
    for (const auto& voice : output.voices()) {
        EXPECT_TRUE(voice.one_shot);
        EXPECT_FALSE(voice.stopped);
    }
    EXPECT_EQ(output.clips_started(), (std::vector<std::string>{"coin2", "coin2", "coin1"}));
    EXPECT_EQ(Named("Gold").source->clip()->name, "coin1"); // one-shots leave the clip be
}

TEST_F(Audio, AfterTheGameSceneIsReloadedPlayersAreBuiltOnTheNewCamera) {
    Load("Game");
    Load("Game");
    EXPECT_EQ(games_built, 2);
    EXPECT_NE(Camera(), nullptr);
    // The music started again on the new scene's camera: the players were rebuilt there.
    EXPECT_EQ(audio.audioSourcesContainer, Camera());
    EXPECT_EQ(&Named("Gold").source->node(), Camera());
    // Each load of "Game" started the theme once: the first voice stopped with its camera and the
    // second still plays. The play of "Gold" below makes the third.
    ASSERT_EQ(output.voices().size(), 2u);
    EXPECT_TRUE(output.voices()[0].stopped);
    EXPECT_FALSE(output.voices()[1].stopped);
    audio.Play("Gold");
    EXPECT_EQ(output.voices().size(), 3u);
}

// The volumes a sound's player goes through while a fade runs, one entry per change.
std::vector<float> Steps(Audio& test, const Sound& sound) {
    // A fade takes its first step inside the call that starts it, so the first entry here is
    // already one step away from the old volume.
    std::vector<float> seen{sound.source->volume()};
    test.clock.run_until(
        [&] {
            // The condition runs as time advances and notes the volume on the way. The comparison
            // is exact on purpose, so that even the tiny change made by the final rounding gets an
            // entry.
            if (sound.source->volume() != seen.back()) {
                seen.push_back(sound.source->volume());
            }
            return !test.audio.isFading;
        },
        10.0);
    // Catches a change made after the condition last looked.
    if (sound.source->volume() != seen.back()) {
        seen.push_back(sound.source->volume());
    }
    return seen;
}

TEST_F(Audio, AFadeOutOfHalfOverASecondTakesAVingtiethEachTenthAndEndsAtHalf) {
    // The sound starts at gain 1, so half of its gain is 0.5 and the steps can be read off
    // directly.
    audio.sounds.push_back(MakeSound("Fader", Sound::SoundGroup::Effects, {Clip("tone")}));
    // The extended table is handed over again, so the manager holds it when "Game" loads and
    // builds the players. References from Named are taken only after this point.
    audio.SetSounds(std::move(audio.sounds));
    Load("Game");
    const Sound& fader = Named("Fader");
    const double start = engine.time().time;
    // Fifty percent of gain 1 over one second is a drop of 0.5 in ten steps of a tenth of a
    // second, or 0.05 a step.
    audio.FadeOutVolume("Fader", 1.0f, 50.0f);
    EXPECT_TRUE(audio.isFading);
    EXPECT_FLOAT_EQ(fader.source->volume(), 0.95f); // the first step is taken at once
    std::vector<float> seen = Steps(*this, fader);
    // Puts back the volume from before the first step, which Steps came too late to see. Without
    // it only nine drops would be counted.
    seen.insert(seen.begin(), 1.0f);
    int steps = 0;
    for (std::size_t i = 1; i < seen.size(); ++i) {
        const float drop = seen[i - 1] - seen[i];
        // Ten subtractions in float can miss 0.5 by a trace, and the rounding at the end corrects
        // it. That correction shows up as an entry but is not a step.
        if (std::abs(drop) > 1e-5f) { // not the final rounding
            EXPECT_NEAR(drop, 0.05f, 1e-5f) << i;
            ++steps;
        }
    }
    EXPECT_EQ(steps, 10);
    EXPECT_EQ(fader.source->volume(), 0.5f);
    // The tolerance leaves room for a single extra frame of 0.1 seconds.
    EXPECT_NEAR(engine.time().time - start, 1.0, 0.15);
    EXPECT_TRUE(log.texts(LogLevel::Warning).empty());
}

TEST_F(Audio, AFadeEndsOnTheNearestTenth) {
    Load("Game");
    Sound& gold = Named("Gold");
    audio.FadeOutVolume("Gold", 1.0f, 33.0f); // ten steps of 0.033 from 1
    Steps(*this, gold);
    // Ten steps of 0.033 lead to 0.67, which is rounded to 0.7. The next fade starts from that
    // rounded value and adds 5 * 0.02 = 0.1.
    EXPECT_FLOAT_EQ(gold.source->volume(), 0.7f);
    audio.FadeInVolume("Gold", 0.5f, 10.0f); // five steps of 0.02 from 0.7
    Steps(*this, gold);
    EXPECT_FLOAT_EQ(gold.source->volume(), 0.8f);
}

TEST_F(Audio, RoundingToATenthSendsHalvesToTheEvenTenth) {
    struct Case {
        float volume;
        float rounded;
    };
    // 0.25 is 2.5 tenths and goes down to 2, while 0.35 is 3.5 tenths and goes up to 4. In the
    // same way 0.05 falls to 0 and 0.75 rises to 0.8. Values that are not halves, such as 0.94 and
    // 0.96, go to the nearer tenth.
    const Case cases[] = {{0.25f, 0.2f}, {0.35f, 0.4f},       {0.45f, 0.4f}, {0.75f, 0.8f},
                          {0.05f, 0.0f}, {0.50000006f, 0.5f}, {0.94f, 0.9f}, {0.96f, 1.0f},
                          {0.0f, 0.0f},  {1.0f, 1.0f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(AudioManager::RoundToTenth(c.volume), c.rounded) << c.volume;
    }
}

TEST_F(Audio, OnlyOneFadeRunsAndARefusedFadeSaysNothing) {
    Load("Game");
    log.clear();
    Sound& gold = Named("Gold");
    Sound& colibri = Named("Colibri");
    audio.FadeOutVolume("Gold", 1.0f, 50.0f);
    audio.FadeOutVolume("Colibri", 1.0f, 50.0f); // dropped: a fade runs
    audio.FadeOutVolume("Gold", 1.0f, 50.0f);    // dropped too
    Steps(*this, gold);
    // The refused fade is dropped and not queued: a second one on this sound would have taken it
    // below 0.5.
    EXPECT_EQ(gold.source->volume(), 0.5f);
    EXPECT_FLOAT_EQ(colibri.source->volume(), 0.5f); // its gain, untouched
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(Audio, FadesThatCannotMoveTheVolumeDoNothing) {
    Load("Game");
    log.clear();
    Sound& gold = Named("Gold");
    // The gain is the upper limit of a fade-in. Unlike the fade-out at zero below, this refusal
    // logs nothing, so the log holds just one warning.
    audio.FadeInVolume("Gold", 1.0f, 50.0f); // already at its gain
    EXPECT_FALSE(audio.isFading);
    // Sets the player straight to the lowest volume, without a fade that would have to run first.
    gold.source->set_volume(0.0f);
    audio.FadeOutVolume("Gold", 1.0f, 50.0f);
    EXPECT_FALSE(audio.isFading);
    EXPECT_EQ(log.lines(),
              (std::vector<LogLine>{
                  {LogLevel::Warning,
                   "Se está llamando un FadeOutVolumen con el volumen del clip ya al mínimo!"}}));
    log.clear();
    audio.FadeOutVolume("Nope", 1.0f, 50.0f); // names not in the table: silence
    audio.FadeInVolume("Nope", 1.0f, 50.0f);
    EXPECT_FALSE(audio.isFading);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(Audio, TheDipLowersTheSoundForItsDurationAndBringsItBack) {
    Load("Game");
    const Sound& music = Named("Music");
    const double start = engine.time().time;
    // The fade-out is over by 1.5 seconds, the volume is climbing again at 2.5, and the sound is
    // back at its gain near 3. The 2 seconds given do not include the whole way back up.
    audio.FadeOutFadeIn("Music", 2.0f, 50.0f);
    clock.run_until([&] { return engine.time().time - start >= 1.5; }, 5.0);
    // The percentage is a share of the gain: 0.8 - 0.4 = 0.4. A flat drop of 0.5 would have left
    // 0.3.
    EXPECT_FLOAT_EQ(music.source->volume(), 0.4f); // half its gain of 0.8
    // The flag is free while the sound stays low, as neither fade is running then.
    EXPECT_FALSE(audio.isFading);
    clock.run_until([&] { return engine.time().time - start >= 2.5; }, 5.0);
    // Coming back up: the fade-in holds the flag until it ends.
    EXPECT_TRUE(audio.isFading);
    EXPECT_GT(music.source->volume(), 0.4f);
    clock.run_until([&] { return !audio.isFading; }, 5.0);
    EXPECT_FLOAT_EQ(music.source->volume(), 0.8f);
    EXPECT_NEAR(engine.time().time - start, 3.0, 0.25);
}

TEST_F(Audio, AFadeWhosePlayerGoesWithItsSceneEndsAndFreesTheNextFade) {
    Load("Game");
    audio.FadeOutVolume("Gold", 1.0f, 50.0f);
    // The player is destroyed with its camera in the middle of the fade. The fade has to notice
    // this and clear the flag, or later fades would be refused for good.
    Load("Boot");
    clock.run_until([&] { return !audio.isFading; }, 1.0);
    EXPECT_FALSE(audio.isFading);
    Load("Game");
    audio.FadeOutVolume("Gold", 1.0f, 50.0f);
    EXPECT_TRUE(audio.isFading);
    EXPECT_FLOAT_EQ(Named("Gold").source->volume(), 0.95f); // the new player, from its gain
}

} // namespace
