// Loaded assets: long-lived data objects that exist once for the whole run (manager assets,
// data tables). An asset is "loaded in memory" from construction to destruction; a typed lookup
// finds the first loaded asset of a type, in load order, and caches it per type.
#pragma once

#include <vector>

namespace engine {

// Base of every asset. Construction registers the asset in the loaded list, destruction removes it.
class Asset {
public:
    Asset();
    virtual ~Asset();
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;

    // Every asset loaded now, in load order.
    static const std::vector<Asset*>& loaded();
};

// The first loaded asset of type T, or none.
template <typename T> T* find_loaded_asset() {
    for (Asset* asset : Asset::loaded()) {
        if (auto* typed = dynamic_cast<T*>(asset)) {
            return typed;
        }
    }
    return nullptr;
}

// A per-type cached reference to the one loaded T. `get` returns the cache when it still refers
// to a loaded object; otherwise it searches the loaded assets again (and caches what it finds).
// It never creates an asset. `forget` is called by a T when it is destroyed.
template <typename T> class AssetInstance {
public:
    static T* get() {
        if (cached_ == nullptr) {
            cached_ = find_loaded_asset<T>();
            cached_base_ = cached_;
        }
        return cached_;
    }
    // Compared as the base, so that a T's base destructor can call it safely.
    static void forget(const Asset* asset) {
        if (cached_base_ == asset) {
            cached_ = nullptr;
            cached_base_ = nullptr;
        }
    }

private:
    static inline T* cached_ = nullptr;
    static inline const Asset* cached_base_ = nullptr;
};

} // namespace engine
