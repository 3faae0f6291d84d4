// A stand-alone gold counter: the wallet's shown gold, redrawn on its gold events. By default
// the long form with the currency icon; `showSprite` false writes the short form alone.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace engine::ui {
class Text;
}

class GoldUI : public engine::Component {
public:
    engine::ui::Text* gold = nullptr;
    bool showSprite = true;

protected:
    void on_started() override;
    void on_destroyed() override;

private:
    void Refresh();

    engine::Connections events_;
};
