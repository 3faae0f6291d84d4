// The music loop: a calm tune in F major over eight bars of chords (F, Dm, B-flat, C, F, Am,
// B-flat, C), with a soft pad, a plucked bass, a marimba-like arpeggio and a bell melody, and a
// gentle echo. The buffer wraps, so the last bar's tails ring into the first and the loop has
// no seam.
#include "platform/sdl/synth_recipes.h"

#include <array>

namespace sdl::synth {
namespace {

struct Chord {
    int root; // MIDI note of the root, in the bass's octave
    std::array<int, 3> tones;
};

// The chord tones in the pad's octave.
constexpr std::array<Chord, 8> kChords{{
    {41, {65, 69, 72}}, // F
    {38, {62, 65, 69}}, // Dm
    {46, {58, 62, 65}}, // B-flat
    {36, {60, 64, 67}}, // C
    {41, {65, 69, 72}}, // F
    {45, {57, 60, 64}}, // Am
    {46, {58, 62, 65}}, // B-flat
    {36, {55, 60, 64}}, // C
}};

struct MelodyNote {
    int bar;
    double beat;  // 0..4 within the bar
    double beats; // how long it sounds
    int midi;
};

constexpr std::array<MelodyNote, 26> kMelody{{
    {0, 0, 2, 81},       {0, 2, 1, 84},     {0, 3, 1, 81},                      // F
    {1, 0, 2, 86},       {1, 2, 1, 84},     {1, 3, 1, 81},                      // Dm
    {2, 0, 1, 77},       {2, 1, 1, 79},     {2, 2, 2, 81},                      // B-flat
    {3, 0, 3, 79},       {3, 3, 1, 76},                                         // C
    {4, 0, 1, 81},       {4, 1, 1, 84},     {4, 2, 2, 89},                      // F
    {5, 0, 2, 88},       {5, 2, 1, 84},     {5, 3, 1, 81},                      // Am
    {6, 0, 1.5, 86},     {6, 1.5, 0.5, 84}, {6, 2, 1, 81},   {6, 3, 1, 79},     // B-flat
    {7, 0, 2, 79},       {7, 2, 1, 76},     {7, 3, 0.5, 77}, {7, 3.5, 0.5, 79}, // C, leading home
    {7, 3.75, 0.25, 80},
}};

// The arpeggio's path through the chord: root, third, fifth, octave and back.
constexpr std::array<int, 8> kArpeggio{0, 1, 2, 3, 2, 1, 2, 1};

} // namespace

void garden_music(SoundBuffer& sound) {
    const double bar = sound.seconds() / static_cast<double>(kChords.size());
    const double beat = bar / 4.0;
    for (std::size_t index = 0; index < kChords.size(); ++index) {
        const Chord& chord = kChords[index];
        const double start = bar * static_cast<double>(index);

        for (const int tone : chord.tones) {
            Tone pad;
            pad.start = start;
            pad.frequency = note(tone);
            pad.attack = beat * 1.2;
            pad.length = bar * 0.9;
            pad.release = beat * 1.6;
            pad.gain = 0.045f;
            pad.partials = {{1.0f, 1.0f, 1.0f}, {2.0f, 0.25f, 1.0f}, {3.0f, 0.08f, 1.0f}};
            sound.add(pad);
        }
        for (const double at : {0.0, 2.0}) {
            sound.add(plucked(start + at * beat, note(chord.root), beat * 0.9, 0.2f));
        }
        for (std::size_t step = 0; step < kArpeggio.size(); ++step) {
            const int which = kArpeggio[step];
            const int midi =
                which < 3 ? chord.tones[static_cast<std::size_t>(which)] + 12 : chord.tones[0] + 24;
            Tone mallet = plucked(start + static_cast<double>(step) * beat / 2.0, note(midi),
                                  beat * 0.4, step % 2 == 0 ? 0.075f : 0.055f);
            mallet.partials = {{1.0f, 1.0f, 1.0f}, {3.93f, 0.1f, 0.2f}};
            sound.add(mallet);
        }
    }
    for (const MelodyNote& melody : kMelody) {
        const double start = bar * melody.bar + beat * melody.beat;
        sound.add(bell(start, note(melody.midi), beat * (0.5 + 0.35 * melody.beats), 0.12f));
    }
    sound.echo({{beat * 0.75, 0.22f}, {beat * 1.5, 0.1f}});
}

} // namespace sdl::synth
