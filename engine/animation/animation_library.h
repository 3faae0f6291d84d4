// The animation library: the loaded asset holding every authored animator controller, shared by
// the animators that play them. The game loads it once from assets/content/animations.json.
#pragma once

#include "engine/animation/animator_controller.h"
#include "engine/assets/asset.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class AnimationLibrary : public Asset {
public:
    explicit AnimationLibrary(std::vector<AnimatorController> controllers);
    ~AnimationLibrary() override;

    // The loaded library, or none.
    static AnimationLibrary* current();

    // The first controller with this name, or none: hand it to an Animator.
    std::shared_ptr<const AnimatorController> controller(std::string_view name) const;
    const std::vector<std::shared_ptr<const AnimatorController>>& controllers() const {
        return controllers_;
    }

private:
    std::vector<std::shared_ptr<const AnimatorController>> controllers_;
};

} // namespace engine
