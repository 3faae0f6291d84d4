// The game's sounds, synthesised by our own code at start-up: no recording is downloaded or
// bundled. A clip's name picks its recipe by the words in it ("theme" or "music": the calm music
// loop; "swish", "chirp", "chime", "sparkle", "clink", "fanfare", "pop", "jingle", "rustle",
// "slide", "thud", "bounce", "rain", "twinkle"); a trailing number ("coin_clink_2") varies the
// recipe a little, so that repeated sounds do not all sound the same; any other name gets a soft
// pluck. Every clip is exactly as long as the sound table says, and the same on every run.
#pragma once

#include <string_view>
#include <vector>

namespace sdl::synth {

// Mono samples in -1..1.
std::vector<float> synthesize(std::string_view name, double seconds, int sample_rate);

// The recipe a name gets, e.g. "clink" for "coin_clink_2", "music" for "garden_theme_loop",
// "pluck" when no word matches.
std::string_view recipe_for(std::string_view name);

} // namespace sdl::synth
