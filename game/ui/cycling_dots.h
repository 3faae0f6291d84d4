// A "waiting" text whose trailing dots count up from none to three and start again, so that a
// still screen shows it is not stuck. It rewrites the text component of its own object and keeps
// whatever the text says before its dots, so a change of language carries on cycling.
#pragma once

#include "engine/scene/component.h"

class CyclingDots : public engine::Component {
public:
    // Seconds each count of dots is shown.
    double period = 0.4;

    static constexpr int kMaxDots = 3;

protected:
    // Each showing starts again from no dots.
    void on_enabled() override;
    void on_frame(double dt) override;

private:
    void Write();

    int dots_ = 0;
    double elapsed_ = 0.0;
};
