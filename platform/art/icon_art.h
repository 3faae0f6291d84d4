// The icons: gold (a sun coin: the gold counter is a sun), the faceted gem, the experience star,
// and the reward pop-up's and upgrades' icons. Each draws on a `width` × `height` surface.
#pragma once

#include <cairo.h>

namespace art {

void draw_gold_icon(cairo_t* cr, int width, int height);
void draw_gem_icon(cairo_t* cr, int width, int height);
void draw_xp_icon(cairo_t* cr, int width, int height);
// The done mark of a claimed goal: a white tick on a green badge.
void draw_tick_icon(cairo_t* cr, int width, int height);
void draw_options_icon(cairo_t* cr, int width, int height);
void draw_ranking_icon(cairo_t* cr, int width, int height);
void draw_reward_gems(cairo_t* cr, int width, int height);
void draw_reward_speed(cairo_t* cr, int width, int height);
void draw_reward_earnings(cairo_t* cr, int width, int height);
void draw_reward_boxes(cairo_t* cr, int width, int height);
void draw_reward_time_travel(cairo_t* cr, int width, int height);
void draw_reward_bundle(cairo_t* cr, int width, int height);
// The flying bonus: a gift on a pair of leafy wings, in a halo of light.
void draw_bonus_pickup(cairo_t* cr, int width, int height);
void draw_gems_pack_small(cairo_t* cr, int width, int height);
void draw_gems_pack_medium(cairo_t* cr, int width, int height);
void draw_gems_pack_large(cairo_t* cr, int width, int height);
void draw_upgrade_earnings(cairo_t* cr, int width, int height);
void draw_upgrade_speed(cairo_t* cr, int width, int height);
void draw_upgrade_offline(cairo_t* cr, int width, int height);
void draw_upgrade_discount(cairo_t* cr, int width, int height);
void draw_reward_particles(cairo_t* cr, int width, int height);

} // namespace art
