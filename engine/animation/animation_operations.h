// The operations a component lets its node's clips call. A component that offers some derives
// from AnimationOperations beside Component and names each one once, usually in its constructor:
//
//   class Holder : public engine::Component, public engine::AnimationOperations {
//   public:
//       Holder() {
//           animation_operation("PlayMergeSound", [this] { PlayMergeSound(); });
//           animation_operation("MergeDone", [this] { MergeDone(); });
//       }
//   };
//
// The animator calls, for each event of its clip, the operation of that name on every component
// of its node that offers it. The operations live in the component, so they die with it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class AnimationOperations {
public:
    virtual ~AnimationOperations() = default;

    // Calls the operation named `name`; false when this component offers none of that name.
    bool call_animation_operation(std::string_view name) const {
        for (const auto& [offered, operation] : operations_) {
            if (offered == name) {
                operation();
                return true;
            }
        }
        return false;
    }

protected:
    // Offers `operation` under `name`; a second offer of the same name replaces the first.
    void animation_operation(std::string name, std::function<void()> operation) {
        for (auto& [offered, existing] : operations_) {
            if (offered == name) {
                existing = std::move(operation);
                return;
            }
        }
        operations_.emplace_back(std::move(name), std::move(operation));
    }

private:
    std::vector<std::pair<std::string, std::function<void()>>> operations_;
};

} // namespace engine
