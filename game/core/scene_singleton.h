// The base of a scene component that exists once: the first T created becomes the live one that
// `Instance` answers until it is destroyed, and any further T destroys its own node when it is
// created. The live T's own setup and teardown go in `on_registered` and `on_unregistered`;
// its other hooks check `IsInstance()`, since a second T still runs them until its node goes at
// the end of the frame. `Required` is the look-up for the places where the T must be there
// (required_lookup.h).
#pragma once

#include "engine/engine.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "game/core/required_lookup.h"

template <typename T> class SceneSingleton : public engine::Component {
public:
    ~SceneSingleton() override { Unregister(); }

    // The live T, or none.
    static T* Instance() { return static_cast<T*>(instance_); }
    // The same, logging "<T> is missing" once when there is none.
    static T* Required(engine::Engine& engine) {
        return required_lookup::Checked(Instance(), engine.log());
    }

protected:
    SceneSingleton() = default;

    bool IsInstance() const { return instance_ == this; }

    // This T has just become the live one, in its on_created.
    virtual void on_registered() {}
    // The live T is being destroyed; it is still the one `Instance` answers.
    virtual void on_unregistered() {}

    void on_created() final {
        if (instance_ != nullptr && instance_ != this) {
            node().destroy();
            return;
        }
        instance_ = this;
        on_registered();
    }
    void on_destroyed() final {
        if (IsInstance()) {
            on_unregistered();
        }
        Unregister();
    }

private:
    void Unregister() {
        if (instance_ == this) {
            instance_ = nullptr;
        }
    }

    // Kept as the base, so that the base's destructor can compare it safely.
    static inline SceneSingleton* instance_ = nullptr;
};
