// The world pass: pictures placed in the world (the board, its plants, coins, particles), drawn
// under the interface through the scene's main camera. This is the seam for the engine's sprite
// component: whatever collects the visible sprites in draw order turns each into a WorldSprite,
// and the platform is given that collector (SdlPlatform::set_world_sprites).
#pragma once

#include "engine/core/color.h"

#include <SDL.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
class SceneTree;
} // namespace engine

namespace sdl {

class Shapes;
class TextureCache;

// Pictures are authored at this many pixels per world unit.
inline constexpr float kPixelsPerUnit = 100.0f;

struct WorldSprite {
    std::string picture; // a name in the texture cache
    float x = 0.0f;      // the centre, in world units
    float y = 0.0f;
    // The picture's size in world units at scale 1; 0: the texture's at kPixelsPerUnit (and one
    // unit square for a picture the cache does not hold).
    float width = 0.0f;
    float height = 0.0f;
    float scale_x = 1.0f;
    float scale_y = 1.0f;
    float rotation = 0.0f; // degrees, counter-clockwise
    engine::Color tint;    // alpha included
    bool flip_x = false;
    bool flip_y = false;
};

// What the camera sees: the world point at the middle of the screen and the world units seen
// from the bottom of the screen to its top.
struct WorldView {
    float center_x = 0.0f;
    float center_y = 0.0f;
    float height = 10.0f;
};

// The scene's main camera's view, or none without a main camera.
std::optional<WorldView> main_camera_view(const engine::SceneTree& tree);

// Draws the sprites, in order, as the view shows them on a screen of that many pixels.
void draw_world_sprites(SDL_Renderer* renderer, TextureCache& textures, Shapes& shapes,
                        const WorldView& view, int width, int height,
                        const std::vector<WorldSprite>& sprites);

// The collector of the sprites to draw this frame, in draw order.
using WorldSpriteSource = std::function<std::vector<WorldSprite>(engine::Engine&)>;

} // namespace sdl
