// A stand-alone gold counter: the wallet's shown gold. Its gold events mark the counter due and
// the late step writes it once, however many payments the frame made. By default the long form
// with the currency icon; `showSprite` false writes the short form alone.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"

#include <cstdint>

namespace engine::ui {
class Text;
}

class GoldUI : public engine::Component {
public:
    engine::ui::Text* gold = nullptr;
    bool showSprite = true;

    // How many times the text was made from the wallet: at most once a frame, and none in a
    // frame without a gold event.
    std::uint64_t textsMade() const { return textsMade_; }

protected:
    void on_started() override;
    void on_destroyed() override;
    void on_late_step(double dt) override;

private:
    void Refresh();

    bool due_ = false;
    std::uint64_t textsMade_ = 0;
    engine::Connections events_;
};
