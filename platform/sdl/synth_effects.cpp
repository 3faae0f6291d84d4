// The effect recipes: short, soft sounds of a casual garden game.
#include "platform/sdl/synth_recipes.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sdl::synth {
namespace {

// A little random source for the recipes that scatter things (rain drops).
class Scatter {
public:
    // Any seed will do, 0 included, because the added constant in next() moves the state on.
    explicit Scatter(std::uint32_t seed) : state_(seed) {}
    double next() { // 0..1
        // The product wraps at 32 bits by design. Only the upper 24 bits are used, since the low
        // bits of such a generator repeat quickly; dividing by 2 to the 24th keeps the result
        // below 1.
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<double>(state_ >> 8) / 16777216.0;
    }
    double between(double low, double high) { return low + (high - low) * next(); }

private:
    std::uint32_t state_;
};

// Twelve semitones double the frequency, and negative values lower it. Applied to note(88) with 1,
// it gives the same pitch as note(89).
double transpose(double frequency, double semitones) {
    return frequency * std::pow(2.0, semitones / 12.0);
}

} // namespace

// The upper partials lie off the whole-number ratios, which gives the metallic colour, and they
// die sooner. With a decay of 0.16 the fundamental may sound for 1.12 seconds, while the highest
// partial decays with 0.035 and is cut after about a quarter of a second.
Tone bell(double start, double frequency, double decay, float gain) {
    Tone tone;
    tone.start = start;
    tone.frequency = frequency;
    tone.attack = 0.003;
    tone.decay = decay;
    // Seven time constants take the level below the point where SoundBuffer stops a partial, so a
    // bell normally dies away by itself and not by its release.
    tone.length = decay * 7.0;
    tone.release = 0.05;
    tone.gain = gain;
    tone.partials = {{1.0f, 1.0f, 1.0f},
                     {2.0f, 0.45f, 0.55f},
                     {3.01f, 0.2f, 0.4f},
                     {4.17f, 0.12f, 0.3f},
                     {5.43f, 0.06f, 0.22f}};
    return tone;
}

// Whole-number ratios make this a string-like sound, unlike bell. The caller gets a plain Tone and
// may replace its partials before adding it, as garden_music does for its mallet.
Tone plucked(double start, double frequency, double decay, float gain) {
    Tone tone;
    tone.start = start;
    tone.frequency = frequency;
    tone.attack = 0.004;
    tone.decay = decay;
    tone.length = decay * 7.0;
    tone.release = 0.05;
    tone.gain = gain;
    tone.partials = {
        {1.0f, 1.0f, 1.0f}, {2.0f, 0.5f, 0.5f}, {3.0f, 0.25f, 0.35f}, {4.0f, 0.12f, 0.25f}};
    return tone;
}

// Length and release add up to the whole clip for both layers, so the sound fills any duration.
// The direction turns the filter band and the tone's octave glide together; the variant changes
// only the noise seed.
void swish(SoundBuffer& sound, int variant, bool rising) {
    const double length = sound.seconds();
    Noise air;
    air.length = length * 0.85;
    air.attack = length * 0.45;
    air.release = length * 0.15;
    air.gain = 0.9f;
    air.seed = 11u + static_cast<std::uint32_t>(variant);
    air.low_cut_from = rising ? 300.0 : 1500.0;
    air.low_cut_to = rising ? 1500.0 : 300.0;
    air.high_cut_from = rising ? 1200.0 : 6000.0;
    air.high_cut_to = rising ? 6000.0 : 1200.0;
    sound.add(air);
    Tone breath;
    breath.frequency = rising ? 220.0 : 440.0;
    breath.end_frequency = rising ? 440.0 : 220.0;
    breath.attack = length * 0.4;
    breath.length = length * 0.8;
    breath.release = length * 0.2;
    breath.gain = 0.1f;
    sound.add(breath);
}

void chirp(SoundBuffer& sound, int variant) {
    // The timings are laid out for a clip of 0.32 seconds and stretched to the actual one; attack
    // and release stay fixed.
    const double scale = sound.seconds() / 0.32;
    const double base = 2400.0 + 180.0 * variant;
    const int chirps = variant == 2 ? 2 : 3;
    for (int i = 0; i < chirps; ++i) {
        Tone tweet;
        tweet.start = i * 0.09 * scale;
        // Rising and falling chirps alternate, and an odd variant begins with a falling one.
        // Variant 0 runs from 2400 to 3840 Hz, then from 3840 down to 2640, then up again.
        const bool up = (i + variant) % 2 == 0;
        tweet.frequency = up ? base : base * 1.6;
        tweet.end_frequency = up ? base * 1.6 : base * 1.1;
        tweet.attack = 0.006;
        tweet.length = 0.055 * scale;
        tweet.release = 0.02;
        tweet.gain = 0.32f;
        tweet.vibrato_rate = 32.0;
        tweet.vibrato_depth = 0.025;
        tweet.partials = {{1.0f, 1.0f, 1.0f}, {2.0f, 0.15f, 1.0f}};
        sound.add(tweet);
    }
}

// Two bells a fifth apart, the second 0.09 seconds later, over a quiet pluck an octave below the
// first. The variant raises all three by whole semitones, so the intervals hold. Start times do
// not follow the clip's length; what rings past its end is cut off by the buffer.
void chime(SoundBuffer& sound, int variant) {
    const double shift = variant;
    sound.add(bell(0.0, transpose(note(88), shift), 0.16, 0.5f));
    sound.add(bell(0.09, transpose(note(95), shift), 0.2, 0.45f));
    sound.add(plucked(0.0, transpose(note(76), shift), 0.12, 0.15f));
}

void sparkle(SoundBuffer& sound, int variant) {
    constexpr std::array<int, 5> kNotes{84, 88, 91, 96, 100};
    // The steps scale with the clip, so the fifth and last note starts at 30 percent of it and has
    // the rest to ring.
    const double step = sound.seconds() * 0.075;
    for (std::size_t i = 0; i < kNotes.size(); ++i) {
        sound.add(bell(static_cast<double>(i) * step, transpose(note(kNotes[i]), variant), 0.12,
                       0.4f - 0.04f * static_cast<float>(i)));
    }
    Noise shimmer;
    shimmer.length = sound.seconds() * 0.5;
    shimmer.attack = 0.05;
    shimmer.decay = 0.25;
    shimmer.release = 0.1;
    shimmer.gain = 0.12f;
    // Equal values at both ends keep the band still; setting only the first would make the filter
    // glide towards the default.
    shimmer.low_cut_from = shimmer.low_cut_to = 5000.0;
    shimmer.high_cut_from = shimmer.high_cut_to = 9000.0;
    sound.add(shimmer);
}

void clink(SoundBuffer& sound, int variant) {
    // Each variant adds 6 percent of 1900 Hz, so variant 1 starts at 2014.
    const double base = 1900.0 * (1.0 + 0.06 * variant);
    for (int hit = 0; hit < 2; ++hit) {
        Tone metal;
        metal.start = hit * 0.06;
        // The second hit is about three semitones higher and quieter. In variant 2 its top partial
        // lies near 22600 Hz, which a rate of 44100 cannot carry, so SoundBuffer leaves that
        // partial out.
        metal.frequency = hit == 0 ? base : base * 1.19;
        metal.attack = 0.001;
        metal.decay = 0.05;
        metal.length = 0.2;
        metal.release = 0.02;
        metal.gain = hit == 0 ? 0.35f : 0.22f;
        metal.partials = {
            {1.0f, 1.0f, 1.0f}, {2.76f, 0.6f, 0.6f}, {5.4f, 0.4f, 0.4f}, {8.93f, 0.25f, 0.3f}};
        sound.add(metal);
    }
    Noise tick;
    tick.length = 0.002;
    tick.release = 0.004;
    tick.gain = 0.3f;
    tick.low_cut_from = tick.low_cut_to = 3000.0;
    tick.high_cut_from = tick.high_cut_to = 9000.0;
    sound.add(tick);
}

void fanfare(SoundBuffer& sound, int variant) {
    // The vibrato keeps these tones on the sample-by-sample path of SoundBuffer. The release of
    // 0.3 seconds outlasts the spacing of the rising notes, so they run into one another.
    const auto brass = [](double start, double frequency, double length, float gain) {
        Tone tone;
        tone.start = start;
        tone.frequency = frequency;
        tone.attack = 0.012;
        tone.decay = 1.2;
        tone.length = length;
        tone.release = 0.3;
        tone.gain = gain;
        tone.vibrato_rate = 5.0;
        tone.vibrato_depth = 0.004;
        tone.partials = {{1.0f, 1.0f, 1.0f},
                         {2.0f, 0.5f, 0.8f},
                         {3.0f, 0.33f, 0.6f},
                         {4.0f, 0.2f, 0.5f},
                         {5.0f, 0.1f, 0.4f}};
        return tone;
    };
    const double shift = variant;
    constexpr std::array<int, 3> kRise{72, 76, 79};
    for (std::size_t i = 0; i < kRise.size(); ++i) {
        sound.add(
            brass(0.12 * static_cast<double>(i), transpose(note(kRise[i]), shift), 0.1, 0.28f));
    }
    // The chord starts at 0.4 and releases for 0.3 seconds, which leaves 0.05 to spare: a clip of
    // 1.5 seconds holds it for 0.75. The clip has to be longer than 0.75 seconds for any hold to
    // remain.
    const double held = sound.seconds() - 0.4 - 0.35;
    for (const int chord : {72, 76, 79, 84}) {
        sound.add(brass(0.4, transpose(note(chord), shift), held, 0.2f));
    }
    sound.add(bell(0.4, transpose(note(96), shift), 0.3, 0.2f));
    sound.add(bell(0.52, transpose(note(100), shift), 0.3, 0.15f));
}

// A plain pop glides upwards, from 280 to 812 Hz in variant 0, with a faint bell at one and a half
// times the end pitch. With bloom the blip falls from 900 to 300 Hz whatever the variant, which
// then moves only the two bells, a fifth apart.
void pop(SoundBuffer& sound, int variant, bool bloom) {
    Tone blip;
    blip.frequency = bloom ? 900.0 : 280.0 * std::pow(1.12, variant);
    blip.end_frequency = bloom ? 300.0 : blip.frequency * 2.9;
    blip.attack = 0.002;
    blip.length = bloom ? 0.06 : 0.05;
    blip.decay = 0.05;
    blip.release = 0.04;
    blip.gain = 0.6f;
    blip.partials = {{1.0f, 1.0f, 1.0f}, {2.0f, 0.2f, 0.6f}};
    sound.add(blip);
    if (bloom) {
        sound.add(bell(0.05, note(79 + variant), 0.14, 0.3f));
        sound.add(bell(0.05, note(86 + variant), 0.14, 0.22f));
    } else {
        sound.add(bell(0.045, blip.end_frequency * 1.5, 0.05, 0.12f));
    }
}

// The times are fixed: the melody's last note starts at 0.65 seconds and the closing chord at
// 0.85, so a clip must run well past that for the ending to be heard.
void jingle(SoundBuffer& sound, int variant) {
    constexpr std::array<int, 6> kMelody{79, 81, 84, 86, 88, 91};
    for (std::size_t i = 0; i < kMelody.size(); ++i) {
        sound.add(plucked(0.13 * static_cast<double>(i), note(kMelody[i] + variant), 0.25, 0.3f));
    }
    for (const int chord : {84, 88, 91}) {
        sound.add(bell(0.85, note(chord + variant), 0.4, 0.22f));
    }
    sound.add(plucked(0.85, note(72 + variant), 0.6, 0.25f));
}

void rustle(SoundBuffer& sound, int variant) {
    for (int i = 0; i < 3; ++i) {
        Noise leaves;
        // The bursts start at 0, 0.05 and 0.1 seconds in a clip of 0.18 and spread out with longer
        // clips, while each burst keeps its own short length.
        leaves.start = 0.05 * i * sound.seconds() / 0.18;
        leaves.length = 0.03;
        leaves.attack = 0.003;
        leaves.decay = 0.02;
        leaves.release = 0.02;
        leaves.gain = 0.55f - 0.1f * static_cast<float>(i);
        leaves.low_cut_from = leaves.low_cut_to = 1800.0;
        leaves.high_cut_from = leaves.high_cut_to = 6000.0;
        // The stride of 7 is wider than the three bursts, so no two variants share a seed: variant
        // 0 uses 101 to 103, variant 1 uses 108 to 110.
        leaves.seed = 101u + static_cast<std::uint32_t>(i + 7 * variant);
        sound.add(leaves);
    }
}

// Tone and noise band rise together. The tone climbs an octave during 72 percent of the clip, then
// fades at the upper pitch and is gone at 92 percent.
void slide(SoundBuffer& sound, int variant) {
    const double length = sound.seconds();
    Tone glide;
    glide.frequency = transpose(330.0, variant);
    glide.end_frequency = glide.frequency * 2.0;
    glide.attack = 0.02;
    glide.length = length * 0.72;
    glide.release = length * 0.2;
    glide.gain = 0.35f;
    glide.partials = {{1.0f, 1.0f, 1.0f}, {2.0f, 0.2f, 1.0f}};
    sound.add(glide);
    Noise brush;
    brush.length = length * 0.65;
    brush.attack = 0.03;
    brush.release = 0.08;
    brush.gain = 0.12f;
    brush.low_cut_from = 800.0;
    brush.low_cut_to = 1600.0;
    brush.high_cut_from = 3000.0;
    brush.high_cut_to = 5000.0;
    sound.add(brush);
}

void thud(SoundBuffer& sound, int variant) {
    Tone body;
    body.frequency = 130.0 * (1.0 + 0.05 * variant);
    // The end pitch is the same for every variant, so a higher variant only falls from further up:
    // 136.5 Hz instead of 130 for variant 1.
    body.end_frequency = 48.0;
    body.attack = 0.002;
    body.length = 0.25;
    body.decay = 0.12;
    body.release = 0.1;
    body.gain = 0.9f;
    body.partials = {{1.0f, 1.0f, 1.0f}, {1.5f, 0.3f, 0.6f}};
    sound.add(body);
    Noise earth;
    earth.length = 0.08;
    earth.attack = 0.002;
    earth.decay = 0.04;
    earth.release = 0.05;
    earth.gain = 0.7f;
    // No low cut is set, so everything below 400 Hz stays in and gives the hit its weight.
    earth.high_cut_from = earth.high_cut_to = 400.0;
    sound.add(earth);
    Noise leaves;
    leaves.start = 0.02;
    leaves.length = 0.1;
    leaves.attack = 0.005;
    leaves.decay = 0.06;
    leaves.gain = 0.1f;
    leaves.low_cut_from = leaves.low_cut_to = 2000.0;
    leaves.high_cut_from = leaves.high_cut_to = 5000.0;
    // A seed other than the default keeps this layer from repeating the random sequence of the
    // earth noise.
    leaves.seed = 7u;
    sound.add(leaves);
}

void bounce(SoundBuffer& sound, int variant) {
    // The gaps shrink from 0.2 to 0.14 to 0.1 seconds while the level drops, as with an object
    // coming to rest. The last knock's wood tone ends at 0.44 + 0.05 + 0.06 = 0.55, the length
    // that scale refers to.
    constexpr std::array<std::pair<double, float>, 4> kKnocks{
        {{0.0, 1.0f}, {0.2, 0.6f}, {0.34, 0.38f}, {0.44, 0.22f}}};
    const double scale = sound.seconds() / 0.55;
    for (const auto& [at, level] : kKnocks) {
        Tone wood;
        wood.start = at * scale;
        wood.frequency = 210.0 * (1.0 + 0.05 * variant);
        wood.end_frequency = 150.0;
        wood.attack = 0.001;
        wood.length = 0.05;
        wood.decay = 0.05;
        wood.release = 0.06;
        wood.gain = 0.6f * level;
        wood.partials = {{1.0f, 1.0f, 1.0f}, {2.3f, 0.4f, 0.5f}};
        sound.add(wood);
        Noise click;
        click.start = wood.start;
        click.length = 0.01;
        click.decay = 0.015;
        click.release = 0.02;
        click.gain = 0.3f * level;
        click.high_cut_from = click.high_cut_to = 1500.0;
        // Taken from the unscaled time, so each knock has its own noise (3 for the first, 203 for
        // the second) that does not change with the clip's length.
        click.seed = static_cast<std::uint32_t>(at * 1000.0) + 3u;
        sound.add(click);
    }
}

void rain(SoundBuffer& sound, int variant) {
    const double length = sound.seconds();
    // The quarter limit keeps the two fades within half of a short clip: 2 seconds give 0.5 for
    // each, 8 seconds give the full 0.6 and 0.8.
    const double fade_in = std::min(0.6, length / 4.0);
    const double fade_out = std::min(0.8, length / 4.0);
    Noise shower;
    shower.length = length - fade_out;
    shower.attack = fade_in;
    shower.release = fade_out;
    shower.gain = 0.35f;
    shower.low_cut_from = shower.low_cut_to = 400.0;
    shower.high_cut_from = shower.high_cut_to = 2500.0;
    shower.seed = 29u + static_cast<std::uint32_t>(variant);
    sound.add(shower);
    // Drops, as many as the shower is loud at their moment.
    Scatter scatter(77u + static_cast<std::uint32_t>(variant));
    // Forty drops per second, so 80 for a clip of 2 seconds; a clip under 0.025 seconds gets none.
    const int drops = static_cast<int>(40.0 * length);
    for (int i = 0; i < drops; ++i) {
        // Each drop draws three numbers in a fixed order: time, pitch, gain. An added or moved
        // draw changes every drop after it. The margin of 0.05 leaves room for a drop's 0.03
        // seconds.
        const double at = scatter.between(0.0, length - 0.05);
        // Follows the shower's fades: in a clip of 2 seconds a drop at 0.25 gets level 0.5. The
        // lower limit on the divisors guards against a fade of zero.
        const double level =
            std::min({1.0, at / std::max(fade_in, 1e-3), (length - at) / std::max(fade_out, 1e-3)});
        Tone drop;
        drop.start = at;
        drop.frequency = scatter.between(1400.0, 3200.0);
        drop.end_frequency = drop.frequency * 1.3;
        drop.attack = 0.001;
        drop.length = 0.02;
        drop.decay = 0.012;
        drop.release = 0.01;
        // A clip shorter than the margin can give a time before 0 and a negative level; clamping
        // makes such a drop silent instead of inverted.
        drop.gain = static_cast<float>(scatter.between(0.04, 0.12) * std::max(level, 0.0));
        sound.add(drop);
    }
}

void twinkle(SoundBuffer& sound, int variant) {
    constexpr std::array<int, 8> kNotes{96, 100, 103, 108, 98, 91, 103, 100};
    // The eighth note starts at 56 percent of the clip. Each bell may ring for over 1.5 seconds,
    // so the notes overlap into a shimmer while their gains fall from 0.32 to 0.145.
    const double step = sound.seconds() * 0.08;
    for (std::size_t i = 0; i < kNotes.size(); ++i) {
        sound.add(bell(static_cast<double>(i) * step, note(kNotes[i] + variant), 0.22,
                       0.32f - 0.025f * static_cast<float>(i)));
    }
}

void pluck(SoundBuffer& sound, int variant) {
    // A fifth of the clip as time constant lets the note sink below one percent by its end: 0.5
    // seconds give a decay of 0.1. From 1.5 seconds on it stays at 0.3.
    sound.add(plucked(0.0, note(81 + variant), std::min(0.3, sound.seconds() / 5.0), 0.5f));
}

} // namespace sdl::synth
