// Moves a text that would sit under the notch on a tall screen (tall_screen.h): once, when it
// is created, its position moves by (`xOffset`, `yOffset`) and its depth becomes 0. An
// interface text moves its rectangle (canvas units), any other node its own transform (world
// units). On other screens it does nothing.
// "Adjustement" is kept on purpose, as in CameraAdjustement.
#pragma once

#include "engine/scene/component.h"

class TextAdjustement : public engine::Component {
public:
    // Set when the screen is assembled.
    float xOffset = 0.0f;
    float yOffset = 0.0f;

protected:
    void on_created() override;
};
