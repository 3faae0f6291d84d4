// What the nine tutorial scripts share: their start trigger's subscription, the waits of their
// phases (a subscription made when a phase begins and dropped when it is left), the look-up of
// their texts and the common shapes of a phase (a text to tap through, a control to point at).
#pragma once

#include "engine/core/event.h"
#include "engine/engine.h"
#include "game/tutorial/tutorial.h"
#include "game/tutorial/tutorial_manager.h"

#include <functional>
#include <string>
#include <string_view>

class ScriptedTutorial : public Tutorial {
public:
    explicit ScriptedTutorial(engine::Engine& engine) : engine_(engine) {}

    // Drops the trigger and the running wait, then ends as every tutorial does.
    void End() override;

    // The names of the scene objects the scripts point at.
    static constexpr std::string_view kCenterTarget = "TutoCenter";
    static constexpr std::string_view kBoxTarget = "Box(Clone)";

protected:
    engine::Engine& engine() const { return engine_; }

    // Starts this tutorial at phase 0; on success the trigger is let go.
    void TryStart();
    // The trigger, held until the tutorial starts or ends.
    engine::Connections trigger;
    // The running phase's wait.
    engine::Connections waiting;

    // The text of `id` in the player's language (the id itself without a language manager).
    std::string Text(std::string_view id) const;
    // A phase that only shows a text and advances on the player's tap.
    Phase TextPhase(std::string_view id) const;
    // A phase pointing at `target`, waiting for panel `panel` to open.
    Phase PanelPhase(std::string_view target, std::string_view panel);
    // A phase whose begin action is `action` and which then advances at once.
    static Phase ActionPhase(std::function<void()> action);
    // The end action of every waiting phase: the wait is dropped.
    std::function<void()> StopWaiting() {
        return [this] { waiting.clear(); };
    }
    // Advances the running tutorial if it is this one.
    void Advance() const;

    static TutorialManager* Manager() { return TutorialManager::Instance(); }
    // Whether no panel is shown or queued (and a panel controller is there).
    static bool BoardClear();
    // The highest plant level reached, and the player level.
    static int MergeLevel();
    static int PlayerLevel();

private:
    engine::Engine& engine_;
};

// Each of the nine scripts, created for the manager's list in the order that gives their ids.
class BeginTutorial : public ScriptedTutorial {
public:
    using ScriptedTutorial::ScriptedTutorial;
    std::string_view name() const override { return "BeginTutorial"; }
    void Activate() override;
};

class GoldTutorial : public ScriptedTutorial {
public:
    using ScriptedTutorial::ScriptedTutorial;
    static constexpr double kGoldGift = 600000.0;
    std::string_view name() const override { return "GoldTutorial"; }
    void Activate() override;
};

class BonusTutorial : public ScriptedTutorial {
public:
    using ScriptedTutorial::ScriptedTutorial;
    std::string_view name() const override { return "BonusTutorial"; }
    void Activate() override;
};

class SpeedTutorial : public ScriptedTutorial {
public:
    using ScriptedTutorial::ScriptedTutorial;
    static constexpr double kGemsBack = 3.0;
    std::string_view name() const override { return "SpeedTutorial"; }
    void Activate() override;
};

// One button, its panel and its texts: the ranking, roulette and time warp tutorials.
class ButtonTutorial : public ScriptedTutorial {
public:
    struct Shape {
        std::string_view name;
        MainButtons button;
        std::string_view target;
        std::string_view panel;
        int minMergeLevel; // starts from this merge level on, with the board clear
        std::vector<std::string_view> texts;
    };
    ButtonTutorial(engine::Engine& engine, Shape shape)
        : ScriptedTutorial(engine), shape_(std::move(shape)) {}
    std::string_view name() const override { return shape_.name; }
    void Activate() override;

    static Shape Ranking();
    static Shape Roullete();
    static Shape Warp();

private:
    Shape shape_;
};

class AchievementsTutorial : public ScriptedTutorial {
public:
    using ScriptedTutorial::ScriptedTutorial;
    static constexpr std::string_view kRatePanel = "RatePanel";
    std::string_view name() const override { return "AchievementsTutorial"; }
    void Activate() override;
};

// Builds no phases and never starts; it still takes its id in the list.
class UpgradesTutorial : public ScriptedTutorial {
public:
    using ScriptedTutorial::ScriptedTutorial;
    std::string_view name() const override { return "UpgradesTutorial"; }
};

// The nine scripts in id order, the beginning tutorial first.
std::vector<std::unique_ptr<Tutorial>> MakeTutorialScripts(engine::Engine& engine);
