// The generic base that gives each manager class T its `Instance` accessor and the `isLoaded`
// flag. `Instance` returns the cached T, searching the loaded assets again when the cache is
// empty; it never creates a manager: managers exist because the boot order lists them.
// `Required` is the look-up for the places where the manager must be there (required_lookup.h).
#pragma once

#include "game/core/required_lookup.h"
#include "game/core/velmora_singleton.h"

template <typename T> class SingletonAsset : public VelmoraSingleton {
public:
    // The one loaded T, or none when no T is loaded.
    static T* Instance() { return engine::AssetInstance<T>::get(); }
    // The same, logging "<T> is missing" once when there is none.
    static T* Required(engine::Engine& engine) {
        return required_lookup::Checked(Instance(), engine.log());
    }

protected:
    using VelmoraSingleton::VelmoraSingleton;
    ~SingletonAsset() override { engine::AssetInstance<T>::forget(this); }

    // Set by the manager once its saved record has been applied: before that it neither saves
    // nor reacts to resume events.
    bool isLoaded = false;
};
