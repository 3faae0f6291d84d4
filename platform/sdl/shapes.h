// Filled shapes drawn with SDL's geometry: rounded rectangles, circles, thick lines and the pie
// of a radial fill. Their edges fade out over one pixel, so that they look smooth without
// multisampling.
#pragma once

#include <SDL.h>

#include <vector>

namespace sdl {

class Shapes {
public:
    explicit Shapes(SDL_Renderer* renderer) : renderer_(renderer) {}

    // `radius` is cut to half the shorter side.
    void rounded_rect(const SDL_FRect& rect, float radius, SDL_Color color);
    void circle(float center_x, float center_y, float radius, SDL_Color color);
    void line(SDL_FPoint from, SDL_FPoint to, float thickness, SDL_Color color);
    // The part `fraction` (0..1) of the rectangle, clockwise from the top, as a radial fill
    // draws it; with a texture, that part of the texture tinted by `color`.
    void pie(const SDL_FRect& rect, float fraction, SDL_Color color, SDL_Texture* texture);
    // The part `fraction` of a ring between two radii, clockwise from the top.
    void ring(float center_x, float center_y, float inner, float outer, float fraction,
              SDL_Color color);

private:
    // Fills the convex polygon `outline_` (in either winding) with a one-pixel soft edge.
    void fill_outline(SDL_Color color);
    void add_arc(float center_x, float center_y, float radius, float from, float to, int steps);

    SDL_Renderer* renderer_;
    std::vector<SDL_FPoint> outline_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

} // namespace sdl
