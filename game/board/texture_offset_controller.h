// A scrolling background: every frame the texture of an interface image slides sideways by
// `scrollSpeed` texture widths per second of game time since the start.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/world_transform.h"

namespace engine::ui {
class Image;
}

class TextureOffsetController : public engine::Component {
public:
    float scrollSpeed = 0.5f;
    engine::ui::Image* rend = nullptr;

    // The offset of the texture, in texture widths: (time × scrollSpeed, 0), kept in [0, 1)
    // because the texture repeats (so it keeps its precision over a long run).
    engine::Vector2 Offset() const { return offset_; }

protected:
    void on_frame(double dt) override;

private:
    engine::Vector2 offset_;
};
