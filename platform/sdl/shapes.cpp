// Filled shapes as triangle fans with a feathered rim.
#include "platform/sdl/shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sdl {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// How far the soft rim reaches outside the shape, in pixels.
constexpr float kFeather = 1.0f;

SDL_Vertex vertex(SDL_FPoint at, SDL_Color color, SDL_FPoint uv = {0.0f, 0.0f}) {
    return SDL_Vertex{at, color, uv};
}

int arc_steps(float radius) {
    return std::clamp(static_cast<int>(radius / 2.0f), 2, 16);
}

} // namespace

void Shapes::add_arc(float center_x, float center_y, float radius, float from, float to,
                     int steps) {
    for (int i = 0; i <= steps; ++i) {
        const float angle = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
        outline_.push_back(
            {center_x + radius * std::cos(angle), center_y + radius * std::sin(angle)});
    }
}

void Shapes::rounded_rect(const SDL_FRect& rect, float radius, SDL_Color color) {
    if (rect.w <= 0.0f || rect.h <= 0.0f || color.a == 0) {
        return;
    }
    radius = std::clamp(radius, 0.0f, std::min(rect.w, rect.h) / 2.0f);
    outline_.clear();
    if (radius < 0.5f) {
        outline_ = {{rect.x, rect.y},
                    {rect.x + rect.w, rect.y},
                    {rect.x + rect.w, rect.y + rect.h},
                    {rect.x, rect.y + rect.h}};
    } else {
        const int steps = arc_steps(radius);
        const float left = rect.x + radius;
        const float right = rect.x + rect.w - radius;
        const float top = rect.y + radius;
        const float bottom = rect.y + rect.h - radius;
        add_arc(right, top, radius, -kPi / 2.0f, 0.0f, steps);
        add_arc(right, bottom, radius, 0.0f, kPi / 2.0f, steps);
        add_arc(left, bottom, radius, kPi / 2.0f, kPi, steps);
        add_arc(left, top, radius, kPi, kPi * 1.5f, steps);
    }
    fill_outline(color);
}

void Shapes::circle(float center_x, float center_y, float radius, SDL_Color color) {
    if (radius <= 0.0f || color.a == 0) {
        return;
    }
    outline_.clear();
    const int steps = std::clamp(static_cast<int>(radius * 1.5f), 12, 96);
    add_arc(center_x, center_y, radius, 0.0f, 2.0f * kPi * (1.0f - 1.0f / steps), steps - 1);
    fill_outline(color);
}

void Shapes::line(SDL_FPoint from, SDL_FPoint to, float thickness, SDL_Color color) {
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    const float length = std::hypot(dx, dy);
    if (length <= 0.0f || thickness <= 0.0f || color.a == 0) {
        return;
    }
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
    const float outward = area > 0.0f ? 1.0f : -1.0f;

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
        const float reach = std::min(std::abs(dx) > 1e-6f ? half_w / std::abs(dx) : 1e9f,
                                     std::abs(dy) > 1e-6f ? half_h / std::abs(dy) : 1e9f);
        return SDL_FPoint{center.x + dx * reach, center.y + dy * reach};
    };
    // Points on one side of the rectangle are in a line: the fan needs only the start, the
    // corners passed and the end.
    const float end = 2.0f * kPi * fraction;
    const float corner = std::atan2(half_w, half_h);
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
            const int at = 2 * i;
            indices_.insert(indices_.end(), {at - 2, at - 1, at + 1, at - 2, at + 1, at});
        }
    }
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
}

} // namespace sdl
