// Dots that cycle on a waiting text.
#include "game/ui/cycling_dots.h"

#include "engine/scene/node.h"
#include "engine/ui/text.h"

#include <string>

// Adds up frame time and, once a period has passed, rewrites the text's trailing dots with the
// next count.
void CyclingDots::on_enabled() {
    dots_ = 0;
    elapsed_ = 0.0;
    Write();
}

void CyclingDots::on_frame(double dt) {
    elapsed_ += dt;
    if (elapsed_ < period) {
        return;
    }
    elapsed_ = 0.0;
    dots_ = (dots_ + 1) % (kMaxDots + 1);
    Write();
}

void CyclingDots::Write() {
    auto* text = node().get_component<engine::ui::Text>();
    if (text == nullptr) {
        return;
    }
    std::string words = text->text();
    // Every trailing dot goes, whoever wrote it: "Wait.." becomes "Wait" before the new count is
    // appended.
    while (!words.empty() && words.back() == '.') {
        words.pop_back();
    }
    text->set_text(words + std::string(static_cast<std::size_t>(dots_), '.'));
}
