// Filled shapes: rounded rectangles and circles (rounded squares), pictures composed of them (the
// coin of rich text), thick lines, the pie of a radial fill and the arc of a ring.
//
// An opaque rounded rectangle is plain fills and four corners cut from a smooth disc of its
// radius and colour; a see-through one, and a composed picture, is a texture made once at its
// size. Both textures are kept while
// they are used. On the software renderer a plain fill, or a texture copied at its own size
// without a colour to multiply, takes SDL's fast path, many times cheaper than its triangles or
// a tinted copy; only a composed picture's opacity below 1 (a fade) multiplies. The other shapes
// are SDL geometry whose edges fade out over one pixel.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace sdl {

// One rounded rectangle of a composed picture, in pixels from the picture's top-left corner.
struct ShapeLayer {
    SDL_FRect rect;
    float radius = 0.0f;
    SDL_Color color;
};

class Shapes {
public:
    explicit Shapes(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~Shapes();
    Shapes(const Shapes&) = delete;
    Shapes& operator=(const Shapes&) = delete;

    // `radius` is cut to half the shorter side; `color`'s alpha is part of the shape, `opacity`
    // fades it.
    void rounded_rect(const SDL_FRect& rect, float radius, SDL_Color color, float opacity = 1.0f);
    void circle(float center_x, float center_y, float radius, SDL_Color color,
                float opacity = 1.0f);
    // A picture of layers painted in order over each other, made once per name and size.
    void composed(const std::string& name, const SDL_FRect& rect,
                  const std::vector<ShapeLayer>& layers, float opacity = 1.0f);
    void line(SDL_FPoint from, SDL_FPoint to, float thickness, SDL_Color color);
    // The part `fraction` (0..1) of the rectangle, clockwise from the top, as a radial fill
    // draws it; with a texture, that part of the texture tinted by `color`.
    void pie(const SDL_FRect& rect, float fraction, SDL_Color color, SDL_Texture* texture);
    // The part `fraction` of a ring between two radii, clockwise from the top.
    void ring(float center_x, float center_y, float inner, float outer, float fraction,
              SDL_Color color);

    // Ends a frame: shapes not drawn for a while give their textures back.
    void end_frame();
    std::size_t cached_shapes() const { return textures_.size(); }

private:
    using Key = std::tuple<std::string, int, int, std::uint32_t>;
    struct Cached {
        SDL_Texture* texture = nullptr;
        std::uint64_t last_drawn = 0;
    };

    // The cached texture under `key`, made from `layers` when it is not there yet.
    SDL_Texture* texture_for(const Key& key, int width, int height,
                             const std::vector<ShapeLayer>& layers);
    // A plain fill, blended only when the colour is not opaque.
    void fill(const SDL_Rect& rect, SDL_Color color);
    // Copies a texture of the rectangle's rounded size at its rounded position.
    void copy(SDL_Texture* texture, const SDL_FRect& rect, int width, int height, float opacity);
    // Fills the convex polygon `outline_` (in either winding) with a one-pixel soft edge.
    void fill_outline(SDL_Color color);

    SDL_Renderer* renderer_;
    std::vector<SDL_FPoint> outline_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<ShapeLayer> scratch_;
    std::map<Key, Cached> textures_;
    std::uint64_t frame_ = 0;
};

} // namespace sdl
