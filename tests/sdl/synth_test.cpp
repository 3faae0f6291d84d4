// The synthesiser makes every sound of the shipped sound table: each clip exactly as long as the
// table says, audible, within full scale, the same on every run, from a recipe of its own.
#include "platform/sdl/sound_clips.h"
#include "platform/sdl/synth.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

namespace {

// Clip names and lengths come from the shipped JSON table through read_sound_clips, and each clip
// is synthesised at one sample rate and measured sample by sample. The same table is then parsed
// directly, so that the clips its sounds refer to can be looked up among the names made. The
// remaining tests use fixed names and lengths, or write faulty tables to a temporary file and
// check the reader's error.
constexpr int kRate = 44100;

// Without the environment variable the path is relative, so the tests must then run from the
// directory that holds assets.
std::filesystem::path sounds_file() {
    const char* assets = std::getenv("FLORIMBO_ASSETS_DIR");
    return std::filesystem::path(assets != nullptr ? assets : "assets") / "content/sounds.json";
}

TEST(Synthesiser, MakesAnAudibleClipOfTheTablesLengthForEverySoundName) {
    std::string error;
    const auto clips = sdl::read_sound_clips(sounds_file(), error);
    ASSERT_TRUE(clips) << error;
    std::set<std::string> made;
    for (const engine::AudioClip& clip : *clips) {
        const std::vector<float> samples =
            sdl::synth::synthesize(clip.name, clip.length_seconds, kRate);
        // Rounded to the nearest sample: 0.22 s at 44100 Hz is 9702 samples.
        EXPECT_EQ(samples.size(),
                  static_cast<std::size_t>(std::lround(clip.length_seconds * kRate)))
            << clip.name;
        double energy = 0.0;
        float peak = 0.0f;
        for (const float sample : samples) {
            // Checked before the peak is updated, because std::max(peak, NaN) keeps the old peak
            // and would hide the bad sample.
            ASSERT_TRUE(std::isfinite(sample)) << clip.name;
            energy += static_cast<double>(sample) * sample;
            peak = std::max(peak, std::abs(sample));
        }
        // Root mean square over the whole clip. An empty clip gives 0/0, a NaN, which fails the
        // comparison below too.
        const double loudness = std::sqrt(energy / static_cast<double>(samples.size()));
        EXPECT_GT(loudness, 0.01) << clip.name << " is (nearly) silent";
        EXPECT_LE(peak, 1.0f) << clip.name;
        EXPECT_NE(sdl::synth::recipe_for(clip.name), "pluck")
            << clip.name << " falls back to the default sound";
        made.insert(clip.name);
    }
    // Every sound the game plays by name is built on clips that were made.
    std::ifstream file(sounds_file());
    const nlohmann::json table = nlohmann::json::parse(file);
    ASSERT_FALSE(table.at("sounds").empty());
    for (const auto& sound : table.at("sounds")) {
        for (const auto& clip : sound.at("clips")) {
            EXPECT_TRUE(made.count(clip.get<std::string>()))
                << sound.at("clipName") << " plays " << clip << ", which was not made";
        }
    }
}

TEST(Synthesiser, IsTheSameOnEveryRunAndVariesNumberedClips) {
    EXPECT_EQ(sdl::synth::synthesize("coin_clink_1", 0.22, kRate),
              sdl::synth::synthesize("coin_clink_1", 0.22, kRate));
    // Both clips have the same length, so the difference has to be in the samples themselves.
    EXPECT_NE(sdl::synth::synthesize("coin_clink_1", 0.22, kRate),
              sdl::synth::synthesize("coin_clink_2", 0.22, kRate));
    EXPECT_EQ(sdl::synth::recipe_for("garden_theme_loop"), "music");
    EXPECT_EQ(sdl::synth::recipe_for("something_new"), "pluck");
    EXPECT_FALSE(sdl::synth::synthesize("something_new", 0.3, kRate).empty());
}

TEST(Synthesiser, TheMusicLoopJoinsWithoutAJump) {
    const std::vector<float> loop = sdl::synth::synthesize("garden_theme_loop", 32.0, kRate);
    // The largest step between neighbouring samples is the yardstick for the seam, so no fixed
    // threshold is needed.
    float steepest = 0.0f;
    for (std::size_t i = 1; i < loop.size(); ++i) {
        steepest = std::max(steepest, std::abs(loop[i] - loop[i - 1]));
    }
    // From the last sample back to the first is no bigger a step than any inside the loop.
    EXPECT_LE(std::abs(loop.front() - loop.back()), steepest);
}

TEST(SoundClips, AFaultyTableNamesTheFieldAndValue) {
    const auto file = std::filesystem::temp_directory_path() / "florimbo_sdl_sounds_test.json";
    struct Case {
        const char* content;
        const char* named;
    };
    for (const Case& c :
         {Case{R"({"clips": 3})", "clips"},
          Case{R"({"clips": [{"name": "a"}]})", "clips[0].seconds"},
          Case{R"({"clips": [{"name": "", "seconds": 1}]})", "clips[0].name"},
          Case{R"({"clips": [{"name": "a", "seconds": -1}]})", "clips[0].seconds"}}) {
        // The temporary stream truncates the previous case's content and closes at the end of this
        // statement, so the text is on disk before the reader opens the file.
        std::ofstream(file) << c.content;
        std::string error;
        EXPECT_FALSE(sdl::read_sound_clips(file, error)) << c.content;
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
    }
    std::filesystem::remove(file);
}

} // namespace
