// A headless board as the Game scene holds it: the camera, the routine host, a panel controller
// with two panels, and the board subtree, over the wallet, the upgrades and a small catalogue of
// plain levels (5 gold a second at level 1, doubling per level, a 2-second gold cycle). The
// authored clips drive merges, jumps and box openings. Touches go through the engine's pointer,
// as a finger's would. Header-only: only the board's tests include it.
#pragma once

#include "engine/animation/animation_library.h"
#include "engine/animation/animator.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene/world_transform.h"
#include "game/board/board_scene.h"
#include "game/board/catalogue.h"
#include "game/board/game_manager.h"
#include "game/board/holder.h"
#include "game/board/item.h"
#include "game/board/items_manager.h"
#include "game/core/data_manager.h"
#include "game/core/routine_host.h"
#include "game/economy/bono_manager.h"
#include "game/economy/gold_manager.h"
#include "game/social/server_manager.h"
#include "game/tutorial/tutorial_manager.h"
#include "game/ui/menu_buttons_controller.h"
#include "tests/game/board/plain_catalogue.h"
#include "tests/support/authored_animations.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace board_testing {

// The opening tutorial, already finished: the board plays as it does after it.
struct FinishedTutorial : Tutorial {
    FinishedTutorial() { isDone = true; }
    std::string_view name() const override { return "FinishedTutorial"; }
};
inline std::vector<std::unique_ptr<Tutorial>> FinishedOpeningTutorial() {
    std::vector<std::unique_ptr<Tutorial>> list;
    list.push_back(std::make_unique<FinishedTutorial>());
    return list;
}

struct BoardWorld {
    static constexpr float kAppear = 0.6f; // past the appear clip: the plant can be picked up

    testing_support::TestEngine t;
    engine::AnimationLibrary animations =
        testing_support::load_authored_animations(std::filesystem::path(FLORIMBO_ASSETS_DIR));
    DataManager store{t.engine};
    GoldManager gold{t.engine};
    BonoManager bono{t.engine};
    ItemsManager items{t.engine};
    TutorialManager tutorials{t.engine, FinishedOpeningTutorial()};
    ServerManager profile{t.engine};
    MenuButtonsController* panels = nullptr;
    GameManager* board = nullptr;

    explicit BoardWorld(int levels = 5) {
        t.engine.set_device_settings({.target_frame_rate = 30});
        store.onAwake();
        gold.onAwake();
        items.SetCatalogue(PlainCatalogue(levels));
        gold.onStart();
        bono.onStart();
        items.onStart();
    }
    ~BoardWorld() { t.engine.scenes().unload_everything(); }
    BoardWorld(const BoardWorld&) = delete;
    BoardWorld& operator=(const BoardWorld&) = delete;

    void SetLevel(int level) {
        GoldManager::UserData record;
        record.level = level;
        gold.onAwake();
        gold.ApplyRecord(record);
    }

    // Builds the scene and runs its first frame (the board controller's start). Free boxes stay
    // away unless a test asks for them.
    void Start(bool freeBoxes = false) {
        Build(freeBoxes);
        t.clock.run_frames(1);
    }

    // Builds the scene without running a frame: the board controller has not started.
    void Build(bool freeBoxes = false) {
        {
            engine::Scene& scene = t.scene();
            engine::SceneTree::BuildScope build(scene.tree());
            scene.create_node(std::string(engine::Camera::kMainCameraName))
                .add_component<engine::Camera>(9.6f);
            scene.create_node("RoutineHost").add_component<RoutineHost>();
            engine::Node& screens = scene.create_node("Panels");
            panels = &scene.create_node("Controller").add_component<MenuButtonsController>();
            for (const char* name : {"Shop", "Unlock", "Rate"}) {
                engine::Node& screen = screens.create_child(std::string(name) + "Screen");
                screen.set_active(false);
                panels->panels.push_back({name, &screen});
            }
            board_scene::Build(scene);
        }
        board = GameManager::Instance();
        if (!freeBoxes) {
            board->_itemMinGenerationDelay = 1.0e6f;
            board->_itemMaxGenerationDelay = 1.0e6f;
        }
    }

    Holder& Cell(int id) const { return *board->holders.at(static_cast<std::size_t>(id)); }
    int PlantLevel(int id) const { return Cell(id).itemLevel(); }
    engine::Vector2 At(const engine::Node& node) const { return engine::world_position(node).xy(); }
    engine::Vector2 CellAt(int id) const { return At(Cell(id).node()); }

    // Plants of `levels` on cells 0, 1, ..., ready to be picked up.
    void Plant(const std::vector<int>& levels) {
        for (std::size_t id = 0; id < levels.size(); ++id) {
            board->CreateItem(&Cell(static_cast<int>(id)), levels[id]);
        }
        t.clock.run_for(kAppear);
    }

    // A finger presses the plant on cell `from`, moves over each point in turn and lets go;
    // one frame each.
    void Drag(int from, const std::vector<engine::Vector2>& path) {
        t.platform.press(At(Cell(from).item->node()));
        t.clock.run_frames(1);
        for (const engine::Vector2 point : path) {
            t.platform.move(point);
            t.clock.run_frames(1);
        }
        t.platform.release();
        t.clock.run_frames(1);
    }
    void Drag(int from, engine::Vector2 to) { Drag(from, std::vector<engine::Vector2>{to}); }

    // Runs until no plant is on its way back to its cell.
    bool Settle() {
        return t.clock.run_until(
            [this] {
                for (const Holder* cell : board->holders) {
                    if (cell->item != nullptr && cell->item->state != Item::State::None) {
                        return false;
                    }
                }
                return true;
            },
            5.0);
    }
};

} // namespace board_testing
