// Choosing and finishing the recipe of a clip.
#include "platform/sdl/synth.h"

#include "platform/sdl/synth_recipes.h"

#include <array>
#include <cctype>
#include <string>

namespace sdl::synth {
namespace {

// The recipes by the word a clip's name holds, tried in order.
constexpr std::array<std::string_view, 16> kRecipes{
    "music", "theme",  "swish",  "chirp", "chime", "sparkle", "clink", "fanfare",
    "pop",   "jingle", "rustle", "slide", "thud",  "bounce",  "rain",  "twinkle"};

// The trailing number of "coin_clink_2" less one (0 for "coin_clink_1" or "coin_clink").
int variant_of(std::string_view name) {
    std::size_t digits = name.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(name[digits - 1])) != 0) {
        --digits;
    }
    if (digits == name.size() || name.size() - digits > 3) {
        return 0;
    }
    return std::max(0, std::stoi(std::string(name.substr(digits))) - 1);
}

} // namespace

std::string_view recipe_for(std::string_view name) {
    for (const std::string_view recipe : kRecipes) {
        if (name.find(recipe) != std::string_view::npos) {
            return recipe == "theme" ? "music" : recipe;
        }
    }
    return "pluck";
}

std::vector<float> synthesize(std::string_view name, double seconds, int sample_rate) {
    const std::string_view recipe = recipe_for(name);
    const bool music = recipe == "music";
    SoundBuffer sound(seconds, sample_rate, music);
    const int variant = variant_of(name);
    if (music) {
        garden_music(sound);
    } else if (recipe == "swish") {
        swish(sound, variant, name.find("close") == std::string_view::npos);
    } else if (recipe == "chirp") {
        chirp(sound, variant);
    } else if (recipe == "chime") {
        chime(sound, variant);
    } else if (recipe == "sparkle") {
        sparkle(sound, variant);
    } else if (recipe == "clink") {
        clink(sound, variant);
    } else if (recipe == "fanfare") {
        fanfare(sound, variant);
    } else if (recipe == "pop") {
        pop(sound, variant, name.find("bloom") != std::string_view::npos);
    } else if (recipe == "jingle") {
        jingle(sound, variant);
    } else if (recipe == "rustle") {
        rustle(sound, variant);
    } else if (recipe == "slide") {
        slide(sound, variant);
    } else if (recipe == "thud") {
        thud(sound, variant);
    } else if (recipe == "bounce") {
        bounce(sound, variant);
    } else if (recipe == "rain") {
        rain(sound, variant);
    } else if (recipe == "twinkle") {
        twinkle(sound, variant);
    } else {
        pluck(sound, variant);
    }
    // Effects sit a little below full scale and never click at their ends; the loop keeps its
    // edges, which join.
    sound.normalise(music ? 0.8f : 0.85f);
    if (!music) {
        sound.fade_edges(0.006);
    }
    return std::move(sound.samples());
}

} // namespace sdl::synth
