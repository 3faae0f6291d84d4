// The animation library asset.
#include "engine/animation/animation_library.h"

namespace engine {

// Gives each controller its own shared allocation, so that an animator handed one by controller()
// can keep it after the library is gone.
AnimationLibrary::AnimationLibrary(std::vector<AnimatorController> controllers) {
    controllers_.reserve(controllers.size());
    for (AnimatorController& controller : controllers) {
        // Const from here on: animators sharing a controller cannot change it for one another.
        controllers_.push_back(std::make_shared<const AnimatorController>(std::move(controller)));
    }
}

AnimationLibrary::~AnimationLibrary() {
    AssetInstance<AnimationLibrary>::forget(this);
}

AnimationLibrary* AnimationLibrary::current() {
    return AssetInstance<AnimationLibrary>::get();
}

std::shared_ptr<const AnimatorController>
AnimationLibrary::controller(std::string_view name) const {
    for (const auto& candidate : controllers_) {
        if (candidate->name == name) {
            return candidate;
        }
    }
    return nullptr;
}

} // namespace engine
