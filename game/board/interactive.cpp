// The drop targets' common base.
#include "game/board/interactive.h"

#include "engine/scene/node.h"

bool Interactive::isUnlocked() const {
    return node().active_in_hierarchy();
}

bool Interactive::ItemEnter(Item* /*item*/) {
    return false;
}

void Interactive::SetItem(Item* /*item*/) {}
