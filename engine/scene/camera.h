// The camera that draws the board: an orthographic view whose height in world units is twice its
// orthographic size and whose width follows the device screen's aspect ratio. The scene's main
// camera is the camera on the first active node named "Main Camera"; the audio players and the
// interface canvases drawn in camera mode are attached to it.
#pragma once

#include "engine/scene/component.h"

#include <string_view>

namespace engine {

class SceneTree;

class Camera : public Component {
public:
    // The name that makes a camera the scene's main camera.
    static constexpr std::string_view kMainCameraName = "Main Camera";

    explicit Camera(float orthographic_size = 5.0f) {
        camera_ = true;
        set_orthographic_size(orthographic_size);
    }

    // Half the view's height in world units; values not above 0 are ignored.
    float orthographic_size() const { return orthographic_size_; }
    void set_orthographic_size(float size);

    // Width over height of the device screen; 0 while the screen has no height.
    double aspect() const;
    // The world units seen: 2 × the orthographic size high, that times the aspect wide.
    float view_height() const { return 2.0f * orthographic_size_; }
    float view_width() const;

    // The camera on the first active node named "Main Camera" (kept scene first), or none.
    static Camera* main(const SceneTree& tree);

private:
    float orthographic_size_ = 5.0f;
};

} // namespace engine
