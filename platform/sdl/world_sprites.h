// The world pass: the scene's sprites (engine/scene/sprite.h: the board, its plants, coins,
// particles), drawn under the interface in the engine's drawing order, through the main camera
// (engine/scene/camera_view.h). A sprite's picture comes from the texture cache; a picture the
// cache does not hold yet is drawn as a rounded shape of its size. A text in the world (a
// plant's gold amount) is drawn by the text renderer centred on its place, its font sized from
// its line height on screen, with a dark outline; its texture is made at the size without the
// animators' scale and copied scaled, so a label that grows and shrinks is rendered once.
#pragma once

#include "engine/scene/sprite.h"

#include <SDL.h>

#include <vector>

namespace engine {
class SceneTree;
}

namespace sdl {

class Shapes;
class TextRenderer;
class TextureCache;

// Draws the sprites and texts, in order, as the main camera of `tree` shows them on its screen.
void draw_world_sprites(SDL_Renderer* renderer, TextureCache& textures, Shapes& shapes,
                        TextRenderer& text, const engine::SceneTree& tree,
                        const std::vector<engine::SpriteDrawItem>& sprites);

} // namespace sdl
