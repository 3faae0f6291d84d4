// The debug console's shop screens: virtual currency, store and inventory, and news.
#include "game/backend/velmora_server_gui.h"

void VelmoraServerGUI::DrawItems(engine::DebugGui& gui) {
    DrawHeader(gui, "Purchase/Items");
}

void VelmoraServerGUI::DrawContent(engine::DebugGui& gui) {
    DrawHeader(gui, "Content");
}
