// The orthographic camera and the lookup of the main one.
#include "engine/scene/camera.h"

#include "engine/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_tree.h"

#include <cmath>

namespace engine {

void Camera::set_orthographic_size(float size) {
    if (size > 0.0f && std::isfinite(size)) {
        orthographic_size_ = size;
    }
}

double Camera::aspect() const {
    return engine().device().screen().aspect();
}

float Camera::view_width() const {
    return view_height() * static_cast<float>(aspect());
}

Camera* Camera::main(const SceneTree& tree) {
    return tree.main_camera();
}

} // namespace engine
