// Filled shapes as triangle fans with a feathered rim.
#include "platform/sdl/shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sdl {
namespace {

// Draws in two ways. rounded_rect, circle and composed rasterise their shape on the CPU in paint,
// keep the result in textures_ through texture_for, and copy it to whole pixels. line, pie and
// ring build triangles in vertices_ and indices_, which each call clears and refills, and send
// them straight to SDL. A cached texture stays alive by being looked up again, and end_frame,
// called once per frame, advances the clock that ages the rest out. Drawing goes to the renderer's
// current target, so the target must be set before these calls.
constexpr float kPi = std::numbers::pi_v<float>;
// How far the soft rim reaches outside the shape, in pixels.
constexpr float kFeather = 1.0f;

SDL_Vertex vertex(SDL_FPoint at, SDL_Color color, SDL_FPoint uv = {0.0f, 0.0f}) {
    return SDL_Vertex{at, color, uv};
}

} // namespace

// SDL frees a renderer's textures along with the renderer, so this object must be destroyed before
// the renderer it was given.
Shapes::~Shapes() {
    for (auto& [key, cached] : textures_) {
        SDL_DestroyTexture(cached.texture);
    }
}

namespace {

// The byte order matches SDL_PIXELFORMAT_ARGB8888, the format texture_for creates. The same value
// serves as the colour part of the cache key. Widening before the shift keeps the alpha byte out
// of a signed int's sign bit.
std::uint32_t pack(SDL_Color color) {
    return (std::uint32_t{color.a} << 24) | (std::uint32_t{color.r} << 16) |
           (std::uint32_t{color.g} << 8) | color.b;
}

// Paints a rounded rectangle over `pixels` (straight-alpha ARGB), its edge smoothed by the
// distance to its outline.
void paint(std::vector<std::uint32_t>& pixels, int width, int height, const ShapeLayer& layer) {
    const float half_w = layer.rect.w / 2.0f;
    const float half_h = layer.rect.h / 2.0f;
    const float r = std::clamp(layer.radius, 0.0f, std::min(half_w, half_h));
    const float cx = layer.rect.x + half_w;
    const float cy = layer.rect.y + half_h;
    // The pixel range is clipped to the picture, so a layer may hang over its edges without
    // writing outside `pixels`.
    const int x0 = std::max(0, static_cast<int>(std::floor(layer.rect.x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(layer.rect.y)));
    const int x1 = std::min(width, static_cast<int>(std::ceil(layer.rect.x + layer.rect.w)));
    const int y1 = std::min(height, static_cast<int>(std::ceil(layer.rect.y + layer.rect.h)));
    const float source_alpha = layer.color.a / 255.0f;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            // Signed distance to the outline, measured from the pixel's centre and negative
            // inside. For an 8x8 rectangle at the origin with radius 2, pixel (0,0) has qx = qy =
            // 3.5 - 2 = 1.5, so the distance is 2.12 - 2 = 0.12 and the coverage 0.38. Pixel (0,4)
            // has qx 1.5 and qy -1.5, giving distance -0.5 and full coverage.
            const float qx = std::abs(static_cast<float>(x) + 0.5f - cx) - (half_w - r);
            const float qy = std::abs(static_cast<float>(y) + 0.5f - cy) - (half_h - r);
            const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
            const float distance = outside + std::min(std::max(qx, qy), 0.0f) - r;
            const float coverage = std::clamp(0.5f - distance, 0.0f, 1.0f);
            if (coverage <= 0.0f) {
                continue;
            }
            std::uint32_t& at = pixels[static_cast<std::size_t>(y) * width + x];
            const float a = source_alpha * coverage;
            const float under = static_cast<float>(at >> 24) / 255.0f;
            // Source-over blending for straight alpha: the colours are weighted by their alphas,
            // then divided by the resulting alpha. With a = 0.5 over a pixel of alpha 0.5, out is
            // 0.75, and a channel of 255 over 0 becomes 127.5 / 0.75 = 170.
            const float out = a + under * (1.0f - a);
            const auto channel = [&](int shift, Uint8 value) {
                const float below = static_cast<float>((at >> shift) & 0xFFu);
                const float mixed = (value * a + below * under * (1.0f - a)) / out;
                return static_cast<std::uint32_t>(std::lround(std::clamp(mixed, 0.0f, 255.0f)));
            };
            // `channel` reads the old pixel through `at`, so the new value is put together whole
            // before it is stored.
            at = (static_cast<std::uint32_t>(std::lround(out * 255.0f)) << 24) |
                 (channel(16, layer.color.r) << 16) | (channel(8, layer.color.g) << 8) |
                 channel(0, layer.color.b);
        }
    }
}

} // namespace

// The cache owns the returned texture: callers must not destroy it, nor keep it past end_frame,
// which may. On a hit `layers` is not looked at, so the key has to capture whatever changes the
// picture.
SDL_Texture* Shapes::texture_for(const Key& key, int width, int height,
                                 const std::vector<ShapeLayer>& layers) {
    if (auto found = textures_.find(key); found != textures_.end()) {
        // Marks the entry as used in this frame, which is what holds off its removal in end_frame.
        found->second.last_drawn = frame_;
        return found->second.texture;
    }
    // Transparent pixels carry the first layer's colour, so that scaled copies do not darken.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height,
                                      layers.empty() ? 0u : pack(layers[0].color) & 0x00FFFFFFu);
    for (const ShapeLayer& layer : layers) {
        paint(pixels, width, height, layer);
    }
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, width, height);
    // Nothing is cached on failure, so the next draw of the shape tries again.
    if (texture == nullptr) {
        return nullptr;
    }
    SDL_UpdateTexture(texture, nullptr, pixels.data(), width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    textures_[key] = {texture, frame_};
    return texture;
}

void Shapes::copy(SDL_Texture* texture, const SDL_FRect& rect, int width, int height,
                  float opacity) {
    // The alpha modulation stays with the cached texture between draws, so it is set on each copy;
    // otherwise one faded draw would carry over to the next.
    const auto alpha = static_cast<Uint8>(std::lround(std::clamp(opacity, 0.0f, 1.0f) * 255.0f));
    SDL_SetTextureAlphaMod(texture, alpha);
    // Only the position is taken from `rect`. The size comes from the texture's own width and
    // height, which keeps the copy unscaled.
    const SDL_Rect at{static_cast<int>(std::lround(rect.x)), static_cast<int>(std::lround(rect.y)),
                      width, height};
    SDL_RenderCopy(renderer_, texture, nullptr, &at);
}

void Shapes::fill(const SDL_Rect& rect, SDL_Color color) {
    // rounded_rect relies on this check: when the width is exactly 2r, its strips between the
    // corners are zero wide.
    if (rect.w <= 0 || rect.h <= 0) {
        return;
    }
    // Opaque fills need no blending: SDL's plain fill is many times faster.
    SDL_SetRenderDrawBlendMode(renderer_,
                               color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRect(renderer_, &rect);
    // Leaves the renderer blending, the mode SdlWindow::open sets, since the draw mode outlives
    // this call.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void Shapes::rounded_rect(const SDL_FRect& rect, float radius, SDL_Color color, float opacity) {
    if (rect.w <= 0.0f || rect.h <= 0.0f || color.a == 0 || opacity <= 0.0f) {
        return;
    }
    // The fade is folded into the colour, so the texture can be copied at full alpha: alpha 200 at
    // opacity 0.5 becomes 100. As the colour is part of the cache key, each alpha step of a fading
    // shape gets a texture of its own.
    color.a = static_cast<Uint8>(std::lround(color.a * std::min(opacity, 1.0f)));
    const int x0 = static_cast<int>(std::lround(rect.x));
    const int y0 = static_cast<int>(std::lround(rect.y));
    // Both edges are rounded and then subtracted, so rectangles that share an edge still meet.
    // With x = 10.4 and w = 5.3 the edges round to 10 and 16, giving width 6, and a neighbour
    // starting at 15.7 begins at 16. The minimum of 1 keeps very thin shapes visible.
    const int width = std::max(1, static_cast<int>(std::lround(rect.x + rect.w)) - x0);
    const int height = std::max(1, static_cast<int>(std::lround(rect.y + rect.h)) - y0);
    const int r = std::clamp(static_cast<int>(std::lround(radius)), 0, std::min(width, height) / 2);
    if (r == 0) {
        fill({x0, y0, width, height}, color);
        return;
    }
    if (color.a < 255) {
        // SDL blends a texture faster than it blends a fill: a see-through shape is one texture.
        scratch_.assign(
            1, ShapeLayer{{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)},
                          static_cast<float>(r),
                          color});
        if (SDL_Texture* whole =
                texture_for({"rounded" + std::to_string(r), width, height, pack(color)}, width,
                            height, scratch_)) {
            copy(whole, {static_cast<float>(x0), static_cast<float>(y0), 0.0f, 0.0f}, width, height,
                 1.0f);
        }
        return;
    }
    // The corners are the quarters of one smooth disc; the rest is plain fills.
    scratch_.assign(1, ShapeLayer{{0.0f, 0.0f, 2.0f * r, 2.0f * r}, static_cast<float>(r), color});
    SDL_Texture* disc = texture_for({"disc", r, r, pack(color)}, 2 * r, 2 * r, scratch_);
    if (disc == nullptr) {
        return;
    }
    SDL_SetTextureAlphaMod(disc, 255);
    // The quarters and three fills tile the rectangle without overlap. For 20x10 with r = 4, the
    // corners cover 64 pixels, the top and bottom strips 48 each and the middle band 40, together
    // 200.
    const int right = x0 + width - r;
    const int bottom = y0 + height - r;
    const SDL_Rect corners[4][2] = {
        {{0, 0, r, r}, {x0, y0, r, r}},
        {{r, 0, r, r}, {right, y0, r, r}},
        {{0, r, r, r}, {x0, bottom, r, r}},
        {{r, r, r, r}, {right, bottom, r, r}},
    };
    for (const auto& [part, target] : corners) {
        SDL_RenderCopy(renderer_, disc, &part, &target);
    }
    fill({x0 + r, y0, width - 2 * r, r}, color);
    fill({x0, y0 + r, width, height - 2 * r}, color);
    fill({x0 + r, bottom, width - 2 * r, r}, color);
}

// The square is rounded to whole pixels like any other rectangle. A radius of 3.5 around x = 10
// spans 7 to 14, so the width is 7 and the corner radius is cut to 3, leaving a one-pixel straight
// stretch on each side.
void Shapes::circle(float center_x, float center_y, float radius, SDL_Color color, float opacity) {
    rounded_rect({center_x - radius, center_y - radius, 2.0f * radius, 2.0f * radius}, radius,
                 color, opacity);
}

// `layers` counts only when the texture is first made, so a name must stand for the same layers at
// a given size; a picture that varies needs a different name for each variant.
void Shapes::composed(const std::string& name, const SDL_FRect& rect,
                      const std::vector<ShapeLayer>& layers, float opacity) {
    if (rect.w < 1.0f || rect.h < 1.0f || opacity <= 0.0f) {
        return;
    }
    const int width = static_cast<int>(std::lround(rect.w));
    const int height = static_cast<int>(std::lround(rect.h));
    if (SDL_Texture* texture = texture_for({name, width, height, 0u}, width, height, layers)) {
        copy(texture, rect, width, height, opacity);
    }
}

void Shapes::end_frame() {
    constexpr std::uint64_t kFramesKept = 120;
    ++frame_;
    for (auto at = textures_.begin(); at != textures_.end();) {
        // An entry survives 120 frames without a draw: one last used at frame 0 goes in the 121st
        // call. erase returns the next iterator, so the loop advances by hand only when it keeps
        // an entry.
        if (frame_ - at->second.last_drawn > kFramesKept) {
            SDL_DestroyTexture(at->second.texture);
            at = textures_.erase(at);
        } else {
            ++at;
        }
    }
}

void Shapes::line(SDL_FPoint from, SDL_FPoint to, float thickness, SDL_Color color) {
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    const float length = std::hypot(dx, dy);
    if (length <= 0.0f || thickness <= 0.0f || color.a == 0) {
        return;
    }
    // Half the thickness along the line's perpendicular. From (0,0) to (10,0) with thickness 2
    // this is (0,1), giving the corners (0,1), (10,1), (10,-1), (0,-1), in order around the
    // outline as fill_outline needs.
    const float nx = -dy / length * thickness / 2.0f;
    const float ny = dx / length * thickness / 2.0f;
    outline_ = {{from.x + nx, from.y + ny},
                {to.x + nx, to.y + ny},
                {to.x - nx, to.y - ny},
                {from.x - nx, from.y - ny}};
    fill_outline(color);
}

void Shapes::fill_outline(SDL_Color color) {
    const int count = static_cast<int>(outline_.size());
    if (count < 3) {
        return;
    }
    SDL_FPoint center{0.0f, 0.0f};
    float area = 0.0f;
    for (int i = 0; i < count; ++i) {
        const SDL_FPoint a = outline_[i];
        const SDL_FPoint b = outline_[(i + 1) % count];
        center.x += a.x;
        center.y += a.y;
        area += a.x * b.y - b.x * a.y;
    }
    center.x /= static_cast<float>(count);
    center.y /= static_cast<float>(count);
    // The sign of the shoelace sum tells the winding, and flips the normals so that they point
    // away from the shape. The line example above sums to -40, so outward is -1 and the edge from
    // (0,1) to (10,1) gets the normal (0,1), away from the centre.
    const float outward = area > 0.0f ? 1.0f : -1.0f;

    // The rim keeps the colour and drops only the alpha, so interpolation fades the edge without
    // shifting its hue.
    SDL_Color clear = color;
    clear.a = 0;
    vertices_.clear();
    indices_.clear();
    vertices_.push_back(vertex(center, color));
    for (int i = 0; i < count; ++i) {
        // The rim vertex sits along the mean of the two neighbouring edges' outward normals.
        const SDL_FPoint before = outline_[(i + count - 1) % count];
        const SDL_FPoint at = outline_[i];
        const SDL_FPoint after = outline_[(i + 1) % count];
        const auto normal = [outward](SDL_FPoint a, SDL_FPoint b) {
            // The lower bound avoids dividing by zero when two neighbouring points coincide.
            const float length = std::max(std::hypot(b.x - a.x, b.y - a.y), 1e-6f);
            return SDL_FPoint{outward * (b.y - a.y) / length, -outward * (b.x - a.x) / length};
        };
        const SDL_FPoint n1 = normal(before, at);
        const SDL_FPoint n2 = normal(at, after);
        SDL_FPoint n{n1.x + n2.x, n1.y + n2.y};
        const float length = std::max(std::hypot(n.x, n.y), 1e-6f);
        n = {n.x / length, n.y / length};
        vertices_.push_back(vertex(at, color));
        vertices_.push_back(vertex({at.x + n.x * kFeather, at.y + n.y * kFeather}, clear));
    }
    for (int i = 0; i < count; ++i) {
        // Vertex 0 is the centre, and point i owns 1 + 2i (inner) and 2 + 2i (outer). The modulo
        // closes the loop: with four points, i = 3 joins 7 and 8 back to 1 and 2. Each side gets
        // one fan triangle and two for its rim.
        const int inner = 1 + 2 * i;
        const int outer = inner + 1;
        const int next_inner = 1 + 2 * ((i + 1) % count);
        const int next_outer = next_inner + 1;
        indices_.insert(indices_.end(), {0, inner, next_inner});
        indices_.insert(indices_.end(), {inner, outer, next_outer});
        indices_.insert(indices_.end(), {inner, next_outer, next_inner});
    }
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
}

void Shapes::pie(const SDL_FRect& rect, float fraction, SDL_Color color, SDL_Texture* texture) {
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    if (fraction <= 0.0f || rect.w <= 0.0f || rect.h <= 0.0f || color.a == 0) {
        return;
    }
    const float half_w = rect.w / 2.0f;
    const float half_h = rect.h / 2.0f;
    const SDL_FPoint center{rect.x + half_w, rect.y + half_h};
    const auto uv = [&](SDL_FPoint at) {
        return SDL_FPoint{(at.x - rect.x) / rect.w, (at.y - rect.y) / rect.h};
    };
    // Where a ray from the centre, `angle` clockwise from straight up, leaves the rectangle.
    const auto edge = [&](float angle) {
        const float dx = std::sin(angle);
        const float dy = -std::cos(angle);
        // The nearer of the two sides ends the ray. A direction almost parallel to a side never
        // meets it, so that side gets a huge reach instead of a division by nearly zero.
        const float reach = std::min(std::abs(dx) > 1e-6f ? half_w / std::abs(dx) : 1e9f,
                                     std::abs(dy) > 1e-6f ? half_h / std::abs(dy) : 1e9f);
        return SDL_FPoint{center.x + dx * reach, center.y + dy * reach};
    };
    // Points on one side of the rectangle are in a line: the fan needs only the start, the
    // corners passed and the end.
    const float end = 2.0f * kPi * fraction;
    // The angle from straight up to the top-right corner, 45 degrees for a square. The other three
    // follow by symmetry and are listed in ascending order, which keeps the fan's points in
    // sequence.
    const float corner = std::atan2(half_w, half_h);
    // Room for the start, up to four corners and the end. Half of a square gives 0, 45, 135 and
    // 180 degrees: four points and three triangles.
    float angles[6];
    int count = 0;
    angles[count++] = 0.0f;
    for (const float at : {corner, kPi - corner, kPi + corner, 2.0f * kPi - corner}) {
        if (at < end) {
            angles[count++] = at;
        }
    }
    angles[count++] = end;
    vertices_.clear();
    indices_.clear();
    vertices_.push_back(vertex(center, color, uv(center)));
    for (int i = 0; i < count; ++i) {
        const SDL_FPoint at = edge(angles[i]);
        vertices_.push_back(vertex(at, color, uv(at)));
        if (i > 0) {
            // The centre is vertex 0, so rim point i is vertex i + 1 and this triangle joins the
            // previous point to the current one.
            indices_.insert(indices_.end(), {0, i, i + 1});
        }
    }
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
}

void Shapes::ring(float center_x, float center_y, float inner, float outer, float fraction,
                  SDL_Color color) {
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    if (fraction <= 0.0f || outer <= inner || color.a == 0) {
        return;
    }
    // A full ring has 96 segments of 3.75 degrees, and shorter arcs keep about that angle: a
    // quarter takes 24. At least two are used for tiny fractions.
    const int steps = std::max(2, static_cast<int>(std::ceil(96.0f * fraction)));
    const float end = 2.0f * kPi * fraction;
    vertices_.clear();
    indices_.clear();
    for (int i = 0; i <= steps; ++i) {
        const float angle = end * static_cast<float>(i) / static_cast<float>(steps);
        const float dx = std::sin(angle);
        const float dy = -std::cos(angle);
        vertices_.push_back(vertex({center_x + dx * inner, center_y + dy * inner}, color));
        vertices_.push_back(vertex({center_x + dx * outer, center_y + dy * outer}, color));
        if (i > 0) {
            // Each step adds an inner vertex 2i and an outer one 2i + 1. At i = 1 the quad becomes
            // triangles 0, 1, 3 and 0, 3, 2. A full ring repeats its first pair at the end instead
            // of wrapping the indices.
            const int at = 2 * i;
            indices_.insert(indices_.end(), {at - 2, at - 1, at + 1, at - 2, at + 1, at});
        }
    }
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
}

} // namespace sdl
