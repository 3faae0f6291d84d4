// The black bands that frame the board on tall screens: its object stays shown on a tall screen
// (tall_screen.h) and is hidden on any other, once, when the component is created.
#pragma once

#include "engine/scene/component.h"

class BlackBandSetter : public engine::Component {
protected:
    void on_created() override;
};
