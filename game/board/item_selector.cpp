// The marker's one out-of-line member, which anchors its type information here.
#include "game/board/item_selector.h"

ItemSelector::~ItemSelector() = default;
