// The synthesiser's buffer, tones and noise.
#include "platform/sdl/synth_buffer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace sdl::synth {
namespace {

// Mixes tones and noise into one float buffer by addition, so overlapping sounds sum and nothing
// is clipped on the way; normalise sets the level afterwards and fade_edges the ends. A tone is
// rendered partial by partial: those of fixed pitch go to add_steady, those that glide or carry
// vibrato step a phase through the sine table. Noise runs a seeded random source through two
// one-pole filters and an envelope. Echo repeats only what is already in the buffer, so it belongs
// after the sounds and before normalise.
constexpr int kTableSize = 4096;

// Built once, on the first call. The extra entry at the end repeats the start of the cycle, so
// that interpolation in the last cell still has a right-hand neighbour.
const std::array<float, kTableSize + 1>& sine_table() {
    static const auto table = [] {
        std::array<float, kTableSize + 1> values{};
        for (int i = 0; i <= kTableSize; ++i) {
            values[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * i / kTableSize));
        }
        return values;
    }();
    return table;
}

// The level of an envelope `t` seconds into a sound held for `length` seconds.
struct Envelope {
    double attack;
    double decay;
    double length;
    double release;

    // The attack rises linearly, the decay counts from the attack's end, and the release
    // multiplies whatever level is left. With length 0.2 and release 0.03, t = 0.215 is halfway
    // through the release and halves the level; with no release the sound stops dead after its
    // length.
    double at(double t) const {
        double level = attack > 0.0 && t < attack ? t / attack : 1.0;
        if (decay > 0.0 && t > attack) {
            level *= std::exp(-(t - attack) / decay);
        }
        if (t > length) {
            level *= release > 0.0 ? std::max(0.0, 1.0 - (t - length) / release) : 0.0;
        }
        return level;
    }
};

// A small, fast random source of our own, so every clip is the same on every run.
class NoiseSource {
public:
    // Xorshift maps a zero state to zero for good, which would give a constant instead of noise,
    // so seed 0 is replaced by 1.
    explicit NoiseSource(std::uint32_t seed) : state_(seed != 0 ? seed : 1) {}
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }

private:
    std::uint32_t state_;
};

// The share of the distance to its input that a one-pole low-pass covers in one sample: 1000 Hz at
// a rate of 48000 gives about 0.123. The floor of 1 Hz keeps the share above zero, so the filter
// never freezes.
double one_pole(double cutoff, int rate) {
    return 1.0 - std::exp(-2.0 * std::numbers::pi * std::max(cutoff, 1.0) / rate);
}

} // namespace

double note(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Only the fraction of a turn counts: 2.25 turns becomes 0.25, table position 1024, and the result
// 1. Positions between two entries are interpolated linearly.
float sine(double turns) {
    const double wrapped = turns - std::floor(turns);
    const double position = wrapped * kTableSize;
    const auto index = static_cast<int>(position);
    const auto fraction = static_cast<float>(position - index);
    const auto& table = sine_table();
    return table[index] + (table[index + 1] - table[index]) * fraction;
}

// Even a clip of zero seconds gets one sample, which keeps the modulus in wrapped() from being
// zero.
SoundBuffer::SoundBuffer(double seconds, int sample_rate, bool wrap)
    : rate_(sample_rate), wrap_(wrap),
      samples_(static_cast<std::size_t>(std::max(1.0, std::round(seconds * sample_rate))), 0.0f) {}

bool SoundBuffer::inside(std::int64_t index) const {
    return wrap_ || (index >= 0 && index < static_cast<std::int64_t>(samples_.size()));
}

// Without wrapping there is no bounds check here, so inside() has to be asked first.
float& SoundBuffer::at(std::int64_t index) {
    return samples_[wrap_ ? wrapped(index) : static_cast<std::size_t>(index)];
}

// In C++ the remainder takes the sign of the index, hence the second step: with 100 samples, index
// -3 gives -3, then 97, while 205 gives 5.
std::size_t SoundBuffer::wrapped(std::int64_t index) const {
    const auto size = static_cast<std::int64_t>(samples_.size());
    return static_cast<std::size_t>(((index % size) + size) % size);
}

void SoundBuffer::add(const Tone& tone) {
    const auto first = static_cast<std::int64_t>(std::round(tone.start * rate_));
    const auto count = static_cast<std::int64_t>(std::ceil((tone.length + tone.release) * rate_));
    const auto size = static_cast<std::int64_t>(samples_.size());
    const double dt = 1.0 / rate_;
    const double per_attack = tone.attack > 0.0 ? 1.0 / tone.attack : 0.0;
    const double per_release = tone.release > 0.0 ? 1.0 / tone.release : 0.0;
    // Per-sample steps rather than exp() on every sample: the music's thousands of partials are
    // synthesised at start-up.
    const double glide_step =
        tone.end_frequency > 0.0 && tone.length > 0.0
            ? std::exp(std::log(tone.end_frequency / tone.frequency) / tone.length * dt)
            : 1.0;
    // One default partial lets a tone without partials go through the same loop as the others.
    static const std::vector<Partial> kFundamental(1, Partial{});
    for (const Partial& partial : tone.partials.empty() ? kFundamental : tone.partials) {
        // A tone decay of 0 gives a step of 1 for every partial, so the level holds until the
        // release.
        const double decay = tone.decay * partial.decay;
        const double decay_step = decay > 0.0 ? std::exp(-dt / decay) : 1.0;
        double decay_level = 1.0;
        double frequency = tone.frequency * partial.ratio;
        double phase = 0.0;
        const float gain = tone.gain * partial.amplitude;
        // Where the next sample goes: walked forward (and round, for a buffer that wraps)
        // instead of a division per sample.
        std::size_t index = wrap_ ? wrapped(first) : 0;
        // A step of exactly 1 means no glide; without vibrato either, the pitch is constant and
        // the phasor can do the work.
        if (glide_step == 1.0 && tone.vibrato_rate <= 0.0) {
            add_steady(first, count, frequency, gain, decay_step, tone, index);
            continue;
        }
        for (std::int64_t i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) * dt;
            double level = decay_level;
            if (t < tone.attack) {
                level *= t * per_attack;
            } else {
                decay_level *= decay_step;
                // The decay starts only when the attack is over and falls below this limit after
                // about 6.9 time constants, which ends the partial even if its length runs on.
                if (decay_level < 1e-3) {
                    break; // 60 dB down: inaudible under everything else from here on
                }
            }
            // The glide stops with the length, so the release fades at the pitch reached.
            if (t > tone.length) {
                level *= std::max(0.0, 1.0 - (t - tone.length) * per_release);
            } else {
                frequency *= glide_step;
            }
            double pitch = frequency;
            if (tone.vibrato_rate > 0.0) {
                pitch *= 1.0 + tone.vibrato_depth * sine(tone.vibrato_rate * t);
            }
            // The phase is accumulated in turns rather than computed from t, so a changing pitch
            // bends the wave without a jump. At 440 Hz and a rate of 44000 each sample adds 0.01
            // turn.
            phase += pitch * dt;
            // Stays null for samples before the buffer's start: they are not written, but
            // envelope, pitch and phase still advance, so a sound with a negative start enters
            // midway.
            float* at = nullptr;
            if (wrap_) {
                at = &samples_[index];
                if (++index == samples_.size()) {
                    index = 0;
                }
            } else if (first + i >= 0 && first + i < size) {
                at = &samples_[static_cast<std::size_t>(first + i)];
            } else if (first + i >= size) {
                break;
            }
            // Too high a pitch only mutes the sample; the loop goes on, as a falling glide may
            // come back into range.
            if (at != nullptr && pitch < rate_ / 2.0) { // what the rate can carry
                *at += static_cast<float>(level) * gain * sine(phase);
            }
        }
    }
}

void SoundBuffer::add_steady(std::int64_t first, std::int64_t count, double frequency, float gain,
                             double decay_step, const Tone& tone, std::size_t index) {
    if (frequency >= rate_ / 2.0) {
        return; // above what the rate can carry
    }
    // A partial that keeps its pitch turns a phasor by a fixed angle each sample: no sine to look
    // up. It is set back to unit length now and then, against rounding drift.
    const double angle = 2.0 * std::numbers::pi * frequency / rate_;
    const double turn_cos = std::cos(angle);
    const double turn_sin = std::sin(angle);
    double re = 1.0;
    double im = 0.0;
    const auto size = static_cast<std::int64_t>(samples_.size());
    // Attack and release are counted in whole samples here; an attack shorter than one sample
    // counts as none, and the decay then begins at once.
    const std::int64_t attack_end = static_cast<std::int64_t>(tone.attack * rate_);
    const std::int64_t release_start = static_cast<std::int64_t>(tone.length * rate_);
    const double per_attack = attack_end > 0 ? 1.0 / static_cast<double>(attack_end) : 0.0;
    const double per_release = tone.release > 0.0 ? 1.0 / (tone.release * rate_) : 0.0;
    double decay_level = 1.0;
    for (std::int64_t i = 0; i < count; ++i) {
        double level = decay_level;
        if (i < attack_end) {
            level *= static_cast<double>(i) * per_attack;
        } else {
            decay_level *= decay_step;
            if (decay_level < 1e-3) {
                break;
            }
        }
        if (i > release_start) {
            level *= std::max(0.0, 1.0 - static_cast<double>(i - release_start) * per_release);
        }
        float* at = nullptr;
        if (wrap_) {
            at = &samples_[index];
            if (++index == samples_.size()) {
                index = 0;
            }
        } else if (first + i >= 0 && first + i < size) {
            at = &samples_[static_cast<std::size_t>(first + i)];
        } else if (first + i >= size) {
            break;
        }
        if (at != nullptr) {
            *at += static_cast<float>(level * im) * gain;
        }
        // Kept aside because the next line still needs the old re; overwriting it first would
        // distort the rotation.
        const double next_re = re * turn_cos - im * turn_sin;
        im = im * turn_cos + re * turn_sin;
        re = next_re;
        // True once in 4096 samples, which keeps the square root and divisions cheap.
        if ((i & 4095) == 4095) {
            const double length = std::sqrt(re * re + im * im);
            re /= length;
            im /= length;
        }
    }
}

void SoundBuffer::add(const Noise& noise) {
    const auto first = static_cast<std::int64_t>(std::round(noise.start * rate_));
    const auto count = static_cast<std::int64_t>(std::ceil((noise.length + noise.release) * rate_));
    const Envelope envelope{noise.attack, noise.decay, noise.length, noise.release};
    NoiseSource random(noise.seed);
    // Both filters start from silence and carry their state from sample to sample, so they also
    // run for samples that fall outside the buffer.
    double low = 0.0;  // the low-pass filter's state
    double slow = 0.0; // a second, lower low-pass whose output the high-pass takes away
    for (std::int64_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate_;
        // Clamped at 1, so the release keeps the final cutoffs. A high-pass from 300 to 1500 Hz
        // stands at 900 halfway through the length.
        const double along = noise.length > 0.0 ? std::min(1.0, t / noise.length) : 1.0;
        const double high_cut =
            noise.high_cut_from + (noise.high_cut_to - noise.high_cut_from) * along;
        const double low_cut = noise.low_cut_from + (noise.low_cut_to - noise.low_cut_from) * along;
        low += one_pole(high_cut, rate_) * (random.next() - low);
        double value = low;
        if (low_cut > 0.0) {
            slow += one_pole(low_cut, rate_) * (low - slow);
            value = low - slow;
        }
        if (inside(first + i)) {
            at(first + i) += static_cast<float>(value * envelope.at(t) * noise.gain);
        }
    }
}

void SoundBuffer::echo(std::initializer_list<std::pair<double, float>> taps) {
    // The taps read this copy, so each one repeats the original sound and not the echoes of the
    // taps before it.
    const std::vector<float> dry = samples_;
    const std::size_t size = dry.size();
    for (const auto& [delay, gain] : taps) {
        const auto offset = static_cast<std::size_t>(std::max(0.0, std::round(delay * rate_)));
        // With 1000 samples and an offset of 300, sample 900 lands on 200 in a wrapping buffer;
        // otherwise everything pushed past the end is dropped.
        if (wrap_) {
            std::size_t to = offset % size;
            for (std::size_t from = 0; from < size; ++from) {
                samples_[to] += dry[from] * gain;
                if (++to == size) {
                    to = 0;
                }
            }
        } else {
            for (std::size_t from = 0; from + offset < size; ++from) {
                samples_[from + offset] += dry[from] * gain;
            }
        }
    }
}

void SoundBuffer::normalise(float peak) {
    float loudest = 0.0f;
    for (const float sample : samples_) {
        loudest = std::max(loudest, std::abs(sample));
    }
    // A silent buffer is left alone, as there is no peak to divide by. Quiet buffers are raised as
    // well as loud ones lowered: a loudest sample of 1.7 and a peak of 0.85 give a scale of 0.5.
    if (loudest > 0.0f) {
        const float scale = peak / loudest;
        for (float& sample : samples_) {
            sample *= scale;
        }
    }
}

void SoundBuffer::fade_edges(double seconds) {
    // At most half the buffer, so the two fades never overlap, and a single sample stays as it is.
    // Otherwise the count is at least 1, which brings the first and last samples to exactly 0.
    const auto count =
        std::min(samples_.size() / 2, static_cast<std::size_t>(std::max(1.0, seconds * rate_)));
    for (std::size_t i = 0; i < count; ++i) {
        const float level = static_cast<float>(i) / static_cast<float>(count);
        samples_[i] *= level;
        samples_[samples_.size() - 1 - i] *= level;
    }
}

} // namespace sdl::synth
