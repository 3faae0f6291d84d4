// Keeps a full-screen interface rectangle clear of the notch on tall screens: when it is
// created on a tall screen (tall_screen.h), its top edge is pulled down by the unsafe band at
// the top of the screen (screen height − safe area height − safe area bottom). The edge moves
// through the top anchor, by the band's share of the screen's height, so the rectangle is meant
// to be laid out on the whole canvas. On other screens it does nothing. It acts once; the node
// needs a RectTransform.
#pragma once

#include "engine/scene/component.h"

class SafeArea : public engine::Component {
protected:
    void on_created() override;
};
