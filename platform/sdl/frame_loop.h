// The window's real-time frame loop: the engine ticks at its target frame rate, each frame
// covering the real time since the last one (frame_pacer.h), sleeping between frames rather
// than spinning. While the window is minimised the engine is paused and no frame runs; the loop
// waits for events. The loop ends when the game asks to quit (the close box, the game's own exit
// button); the game is then paused and told it quits, as a phone app would be.
#pragma once

#include "platform/sdl/frame_pacer.h"

namespace engine {
class Engine;
}

namespace sdl {

class SdlPlatform;

class FrameLoop {
public:
    FrameLoop(engine::Engine& engine, SdlPlatform& platform);

    // Runs one frame when it is due, after sleeping until it is (or, while minimised, waits a
    // moment for events). False once the game has quit.
    bool run_frame();
    // Runs frames until the game quits.
    void run();
    // Pauses and quits the game, once.
    void finish();

private:
    engine::Engine& engine_;
    SdlPlatform& platform_;
    FramePacer pacer_;
    bool was_minimised_ = false;
    bool finished_ = false;
};

// The app's entry to the window: runs the frame loop until the game quits; the exit status.
int run_windowed(engine::Engine& engine, SdlPlatform& platform);

} // namespace sdl
