// The table of pictures.
#include "platform/art/picture_table.h"

#include "platform/art/board_art.h"
#include "platform/art/draw_plant.h"
#include "platform/art/icon_art.h"
#include "platform/art/interface_art.h"
#include "platform/art/particle_art.h"
#include "platform/art/wheel_art.h"

#include <cstdio>

namespace art {

// Gathers the library's pictures into one list that a caller can walk without knowing which
// function draws which. A constant table pairs each fixed name and size with a plain drawing
// function. all_pictures wraps those rows, and then one sprite per plant, in closures that need
// only a cairo context. The order of both the table and the plants carries through to the result,
// and a plant's position decides its name.
const std::vector<FixedPicture>& fixed_pictures() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The names are views of string literals, which live as long. The sizes in a row are
    // the ones all_pictures passes to its drawing function, so a row is the one place to resize a
    // picture.
    static const std::vector<FixedPicture> table = {
        // The board.
        {"cell", 192, 192, draw_cell},
        {"cell_locked", 192, 192, draw_cell_locked},
        {"cell_merge_info", 192, 192, draw_merge_highlight},
        {"bin", 192, 192, draw_bin},
        {"box_normal", kPlantSize, kPlantSize, draw_box_normal},
        {"box_bought", kPlantSize, kPlantSize, draw_box_bought},
        {"box_special", kPlantSize, kPlantSize, draw_box_special},
        {"plant_glow", kPlantSize, kPlantSize, draw_plant_glow},
        {"tutorial_circle", 256, 256, draw_tutorial_circle},
        {"hint_hand", kIconSize, kIconSize, draw_hint_hand},
        // Particles.
        {"particle_sparkle", kParticleSize, kParticleSize, draw_particle_sparkle},
        {"particle_leaf", kParticleSize, kParticleSize, draw_particle_leaf},
        {"particle_raindrop", kRaindropWidth, kRaindropHeight, draw_particle_raindrop},
        {"particle_firefly", kParticleSize, kParticleSize, draw_particle_firefly},
        // Icons.
        {"icon_gold", kIconSize, kIconSize, draw_gold_icon},
        {"icon_gem", kIconSize, kIconSize, draw_gem_icon},
        {"xp_symbol", kIconSize, kIconSize, draw_xp_icon},
        {"icon_tick", kIconSize, kIconSize, draw_tick_icon},
        {"icon_options", kIconSize, kIconSize, draw_options_icon},
        {"icon_ranking", kIconSize, kIconSize, draw_ranking_icon},
        {"reward_gems", kIconSize, kIconSize, draw_reward_gems},
        {"reward_speed", kIconSize, kIconSize, draw_reward_speed},
        {"reward_earnings", kIconSize, kIconSize, draw_reward_earnings},
        {"reward_boxes", kIconSize, kIconSize, draw_reward_boxes},
        {"reward_time_travel", kIconSize, kIconSize, draw_reward_time_travel},
        {"reward_bundle", kIconSize, kIconSize, draw_reward_bundle},
        {"gems_pack_small", 192, 192, draw_gems_pack_small},
        {"gems_pack_medium", 192, 192, draw_gems_pack_medium},
        {"gems_pack_large", 192, 192, draw_gems_pack_large},
        {"upgrade_earnings", kIconSize, kIconSize, draw_upgrade_earnings},
        {"upgrade_speed", kIconSize, kIconSize, draw_upgrade_speed},
        {"upgrade_offline", kIconSize, kIconSize, draw_upgrade_offline},
        {"upgrade_discount", kIconSize, kIconSize, draw_upgrade_discount},
        {"bonus_pickup", kIconSize, kIconSize, draw_bonus_pickup},
        {"reward_particles", kIconSize * 2, kIconSize * 2, draw_reward_particles},
        // The interface.
        {"button_green", 256, 96, draw_button_green},
        {"button_blue", 256, 96, draw_button_blue},
        {"button_orange", 256, 96, draw_button_orange},
        {"button_red", 256, 96, draw_button_red},
        {"button_grey", 256, 96, draw_button_grey},
        {"button_close", 96, 96, draw_button_close},
        {"button_share", 96, 96, draw_button_share},
        {"panel_background", 384, 512, draw_panel},
        {"panel_pattern", 360, 640, draw_panel_pattern},
        {"toast_background", 384, 96, draw_toast},
        {"card_background", 860, 210, draw_card},
        {"progress_back", 256, 40, draw_progress_back},
        {"progress_fill", 256, 40, draw_progress_fill},
        {"logo", 700, 300, draw_logo},
        // The roulette.
        {"roullete_wheel", 640, 640, draw_roullete_wheel},
        {"roullete_pointer", 96, 128, draw_roullete_pointer},
    };
    return table;
}

// Pads the level to two digits, so 7 gives plant_07 and names sort by level up to 99; 100 gives
// plant_100 with nothing cut off.
std::string plant_picture_name(int level) {
    // Room for any int: six characters of prefix, at most eleven for the number with its sign, and
    // the closing zero make 18.
    char name[24];
    std::snprintf(name, sizeof name, "plant_%02d", level);
    return name;
}

// Draws nothing itself; the work happens when a caller runs a picture's draw. With no plants the
// result holds just the fixed pictures.
std::vector<Picture> all_pictures(const std::vector<PlantPicture>& plants) {
    std::vector<Picture> out;
    for (const FixedPicture& fixed : fixed_pictures()) {
        // Plain copies let the closure capture the function pointer and sizes by value instead of
        // a reference to the loop variable.
        const auto draw = fixed.draw;
        const int w = fixed.width, h = fixed.height;
        out.push_back(
            {std::string(fixed.name), w, h, "", [draw, w, h](cairo_t* cr) { draw(cr, w, h); }});
    }
    for (std::size_t i = 0; i < plants.size(); ++i) {
        // The copy goes into the closure, so the pictures can be used after the caller's vector
        // has changed or gone.
        const PlantPicture plant = plants[i];
        // Levels count from 1 and the vector from 0, so entry 0 becomes plant_01. Reordering the
        // plants therefore renames their sprites. The parameters text comes from the same plant
        // the closure draws, so the two agree.
        out.push_back({plant_picture_name(static_cast<int>(i) + 1), kPlantSize, kPlantSize,
                       describe(plant),
                       [plant](cairo_t* cr) { draw_plant(cr, plant, kPlantSize, kPlantSize); }});
    }
    return out;
}

} // namespace art
