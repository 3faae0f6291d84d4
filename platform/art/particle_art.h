// The particles' pictures: small, soft shapes that the particle systems tint and fade. The
// sparkle is near white so that a system's tint gives it its colour; the leaf, the raindrop and
// the firefly carry their own. Each draws on a `width` × `height` surface.
#pragma once

#include <cairo.h>

namespace art {

// The side of the square particle pictures, and the raindrop's width and height, in pixels.
inline constexpr int kParticleSize = 64;
inline constexpr int kRaindropWidth = 16;
inline constexpr int kRaindropHeight = 64;

// A four-pointed twinkle in a soft halo, white at its heart.
void draw_particle_sparkle(cairo_t* cr, int width, int height);
// A fresh green leaf with its midrib, lying corner to corner.
void draw_particle_leaf(cairo_t* cr, int width, int height);
// A falling drop: a blue streak that thickens into a rounded head at its bottom, rimmed darker.
void draw_particle_raindrop(cairo_t* cr, int width, int height);
// A firefly's light: a bright core in a wide lime-yellow glow that fades to nothing.
void draw_particle_firefly(cairo_t* cr, int width, int height);

} // namespace art
