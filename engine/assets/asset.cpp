// The list of loaded assets behind the typed `Instance` look-ups.
#include "engine/assets/asset.h"

#include <algorithm>

namespace engine {
namespace {

std::vector<Asset*>& loaded_list() {
    static std::vector<Asset*> list;
    return list;
}

} // namespace

Asset::Asset() {
    loaded_list().push_back(this);
}

Asset::~Asset() {
    auto& list = loaded_list();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

const std::vector<Asset*>& Asset::loaded() {
    return loaded_list();
}

} // namespace engine
