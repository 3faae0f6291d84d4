// The recipes of the synthesiser (synth.h): each fills a buffer that is already as long as its
// clip. `variant` (0 for a name without a trailing number) shifts pitches and timings a little.
#pragma once

#include "platform/sdl/synth_buffer.h"

namespace sdl::synth {

void swish(SoundBuffer& sound, int variant, bool rising);
void chirp(SoundBuffer& sound, int variant);
void chime(SoundBuffer& sound, int variant);
void sparkle(SoundBuffer& sound, int variant);
void clink(SoundBuffer& sound, int variant);
void fanfare(SoundBuffer& sound, int variant);
void pop(SoundBuffer& sound, int variant, bool bloom);
void jingle(SoundBuffer& sound, int variant);
void rustle(SoundBuffer& sound, int variant);
void slide(SoundBuffer& sound, int variant);
void thud(SoundBuffer& sound, int variant);
void bounce(SoundBuffer& sound, int variant);
void rain(SoundBuffer& sound, int variant);
void twinkle(SoundBuffer& sound, int variant);
void pluck(SoundBuffer& sound, int variant);
// The music loop: a calm garden tune over chords, as long as the buffer, which wraps.
void garden_music(SoundBuffer& sound);

// Instruments shared by the recipes.
Tone bell(double start, double frequency, double decay, float gain);
Tone plucked(double start, double frequency, double decay, float gain);

} // namespace sdl::synth
