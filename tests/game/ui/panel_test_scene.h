// A scene assembled the way the game scene is for its panels: a main camera carrying the audio
// players, a root of panel objects, and the panel controller with those panels registered under
// their own names. What the panels play is read from the headless audio. Header-only: only the
// game's tests include it.
#pragma once

#include "engine/audio/headless_audio.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/ui/audio_manager.h"
#include "game/ui/menu_buttons_controller.h"
#include "tests/support/test_engine.h"

#include <memory>
#include <string>
#include <vector>

namespace testing_support {

struct PanelTestScene {
    TestEngine& t;
    AudioManager audio{t.engine};
    engine::HeadlessAudio& output = dynamic_cast<engine::HeadlessAudio&>(t.engine.audio());
    engine::Node* panelsRoot = nullptr;
    MenuButtonsController* controller = nullptr;
    bool backKeyDown = false;

    // Builds the scene with a panel object for each name (not started yet: run a frame).
    PanelTestScene(TestEngine& engine, const std::vector<std::string>& names) : t(engine) {
        std::vector<Sound> sounds;
        for (const char* name : {"OpenPanel", "ClosePanel", "Reward"}) {
            Sound sound;
            sound.clipName = name;
            sound.clips = {std::make_shared<const engine::AudioClip>(engine::AudioClip{name, 0.5})};
            sound.canThisSoundOverlap = true;
            sounds.push_back(std::move(sound));
        }
        audio.SetSounds(std::move(sounds));
        engine::Scene& scene = t.scene();
        engine::SceneTree::BuildScope build(scene.tree());
        scene.create_node("Main Camera");
        panelsRoot = &scene.create_node("Panels");
        controller = &scene.create_node("Controller").add_component<MenuButtonsController>();
        for (const std::string& name : names) {
            controller->panels.push_back({name, &panelsRoot->create_child(name + "Screen")});
        }
        controller->backKeyPressed = [this] { return backKeyDown; };
    }
    ~PanelTestScene() { t.engine.scenes().unload_everything(); }

    engine::Node& Object(const std::string& name) const {
        return *panelsRoot->find_child(name + "Screen");
    }
    bool Shown(const std::string& name) const { return Object(name).active_self(); }
    // The sounds started so far, by name.
    std::vector<std::string> Sounds() const { return output.clips_started(); }
    // One frame in which the back key goes down.
    void PressBack() {
        backKeyDown = true;
        t.clock.run_frames(1);
        backKeyDown = false;
    }
};

} // namespace testing_support
