// The synthesiser's building blocks: a mono buffer of float samples and the sounds added into
// it, tones (partials over a base frequency that may glide, with an attack, an exponential decay
// and a release) and filtered noise. A buffer made to wrap adds whatever rings past its end at
// its beginning, so that a music loop joins without a seam.
#pragma once

#include <cstdint>
#include <vector>

namespace sdl::synth {

struct Partial {
    float ratio = 1.0f;     // of the tone's frequency
    float amplitude = 1.0f; // relative
    float decay = 1.0f;     // multiplies the tone's decay time: higher partials fade sooner
};

struct Tone {
    double start = 0.0;  // seconds
    double length = 0.5; // seconds held before the release
    double frequency = 440.0;
    double end_frequency = 0.0; // glides (exponentially) to this over the length; 0: no glide
    double attack = 0.005;      // seconds
    double decay = 0.0;         // time constant in seconds; 0: held at full level
    double release = 0.03;      // seconds of fade after the length
    float gain = 0.5f;
    std::vector<Partial> partials; // none: the fundamental alone
    double vibrato_rate = 0.0;     // Hz
    double vibrato_depth = 0.0;    // fraction of the frequency
};

struct Noise {
    double start = 0.0;
    double length = 0.2;
    double attack = 0.005;
    double decay = 0.0; // time constant; 0: held
    double release = 0.03;
    float gain = 0.3f;
    // A band between two one-pole filters, each gliding from its first to its second value (Hz).
    double low_cut_from = 0.0, low_cut_to = 0.0;         // high-pass; 0: none
    double high_cut_from = 8000.0, high_cut_to = 8000.0; // low-pass
    std::uint32_t seed = 1;
};

class SoundBuffer {
public:
    SoundBuffer(double seconds, int sample_rate, bool wrap = false);

    int sample_rate() const { return rate_; }
    double seconds() const { return static_cast<double>(samples_.size()) / rate_; }
    std::vector<float>& samples() { return samples_; }

    void add(const Tone& tone);
    void add(const Noise& noise);
    // Echoes of the whole buffer: each tap adds the sound `delay` seconds later at `gain`.
    void echo(std::initializer_list<std::pair<double, float>> taps);
    // Scales the buffer so that its loudest sample is at `peak`.
    void normalise(float peak);
    // A short fade at the end (and at the start), so that a clip never ends on a click.
    void fade_edges(double seconds);

private:
    // One partial of a tone whose pitch stays put, by a turning phasor (the fast way).
    void add_steady(std::int64_t first, std::int64_t count, double frequency, float gain,
                    double decay_step, const Tone& tone, std::size_t index);
    float& at(std::int64_t index);
    std::size_t wrapped(std::int64_t index) const;
    bool inside(std::int64_t index) const;

    int rate_;
    bool wrap_;
    std::vector<float> samples_;
};

// The frequency of a MIDI note number (69 is A4, 440 Hz).
double note(int midi);
// A fast sine of a phase in turns (1.0 is a whole cycle), from a table.
float sine(double turns);

} // namespace sdl::synth
