// The mixer's decibel conversions, exposed parameters and groups.
#include "engine/audio/audio_mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Checks the two conversions with fixed values, then drives a mixer whose four groups the fixture
// adds before a test body runs. Volumes are written by parameter name and read back both from the
// parameter and from the group, so the two views must agree. Two groups share a name but expose
// different parameters, which lets a lookup by group name be told from one by parameter.
TEST(Decibels, LinearVolumesBecomeTwentyTimesTheirLogarithm) {
    struct Case {
        float volume;
        float decibels;
    };
    // 0.5 gives 20 * log10(0.5) = -6.0206. Zero, negative and NaN volumes have no usable logarithm
    // and give -80, yet 1e-5 gives -100: the conversion itself has no floor at -80.
    const Case cases[] = {
        {1.0f, 0.0f},    {0.5f, -6.0206f},
        {0.1f, -20.0f},  {0.0f, -80.0f},
        {-0.5f, -80.0f}, {1e-5f, -100.0f},
        {2.0f, 6.0206f}, {std::numeric_limits<float>::quiet_NaN(), -80.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(engine::linear_to_decibels(c.volume), c.decibels, 1e-3f) << c.volume;
    }
}

TEST(Decibels, GainIsZeroAtOrBelowSilenceAndTheInverseAbove) {
    EXPECT_EQ(engine::decibels_to_gain(-80.0f), 0.0f);
    EXPECT_EQ(engine::decibels_to_gain(-120.0f), 0.0f);
    EXPECT_FLOAT_EQ(engine::decibels_to_gain(0.0f), 1.0f);
    EXPECT_NEAR(engine::decibels_to_gain(engine::linear_to_decibels(0.25f)), 0.25f, 1e-6f);
}

struct Mixer : ::testing::Test {
    engine::AudioMixer mixer;
    Mixer() {
        mixer.add_group("Others");
        mixer.add_group("Music", "Music");
        mixer.add_group("Effects", "Effects");
        mixer.add_group("Music", "SecondMusic"); // a later group of the same name
    }
};

TEST_F(Mixer, ExposedParametersSetTheirGroupWithinTheMixersRange) {
    EXPECT_TRUE(mixer.set_float("Music", -6.0f));
    EXPECT_EQ(mixer.get_float("Music"), -6.0f);
    EXPECT_EQ(mixer.find_group("Music")->volume_decibels(), -6.0f);
    // 10^(-6 / 20) is about 0.501.
    EXPECT_NEAR(mixer.find_group("Music")->gain(), 0.501f, 1e-3f);

    // The stored value is pulled up to the silence bound, where the gain is exactly 0 and not
    // merely small.
    EXPECT_TRUE(mixer.set_float("Effects", -100.0f));
    EXPECT_EQ(mixer.get_float("Effects"), engine::kSilenceDecibels);
    EXPECT_EQ(mixer.find_group("Effects")->gain(), 0.0f);
    EXPECT_TRUE(mixer.set_float("Effects", 50.0f));
    EXPECT_EQ(mixer.get_float("Effects"), engine::kLoudestDecibels);

    EXPECT_EQ(mixer.find_group("Others")->volume_decibels(), 0.0f); // groups start at 0 dB
}

TEST_F(Mixer, UnknownOrUnexposedParametersChangeNothing) {
    EXPECT_FALSE(mixer.set_float("Others", -10.0f)); // a group name, not a parameter
    EXPECT_FALSE(mixer.set_float("", -10.0f));
    EXPECT_FALSE(mixer.set_float("music", -10.0f)); // names are case-sensitive
    EXPECT_EQ(mixer.get_float("Others"), std::nullopt);
    EXPECT_EQ(mixer.find_group("Others")->volume_decibels(), 0.0f);
}

TEST_F(Mixer, FindGroupTakesTheFirstExactMatch) {
    // The later Music group exposes SecondMusic, so the parameter name shows which of the two was
    // returned.
    EXPECT_EQ(mixer.find_group("Music")->volume_parameter(), "Music");
    EXPECT_EQ(mixer.find_group("music"), nullptr);
    EXPECT_EQ(mixer.find_group("Master"), nullptr);
}

} // namespace
