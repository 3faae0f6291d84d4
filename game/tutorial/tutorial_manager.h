// The tutorials' manager: runs at most one tutorial at a time and walks it phase by phase,
// remembers which tutorials are done, which one was running and at which phase, and which
// main-screen buttons are unlocked (its save record). The overlay (TutorialUI) draws the current
// phase; the main-screen buttons follow the unlocked set. While a tutorial runs, other parts of
// the game hold back (`AnyRunning`).
#pragma once

#include "engine/core/event.h"
#include "engine/storage/record.h"
#include "game/core/singleton_asset.h"
#include "game/tutorial/main_buttons.h"
#include "game/tutorial/tutorial.h"

#include <memory>
#include <string_view>
#include <tuple>
#include <vector>

class TutorialManager : public SingletonAsset<TutorialManager> {
public:
    // No tutorial at all: nothing ever runs.
    explicit TutorialManager(engine::Engine& engine) : SingletonAsset(engine) {}
    // The tutorials in id order (the beginning tutorial first).
    TutorialManager(engine::Engine& engine, std::vector<std::unique_ptr<Tutorial>> scripts);

    struct UserData {
        int currentTutorial = -1; // the running tutorial's id, -1 when none
        int currentPhase = 0;
        int activeButtons = 0; // MainButtons
        std::vector<int> tutorialsCompleted;
        static constexpr std::string_view record_key() { return "TutorialManager+UserData"; }
        static constexpr auto record_fields() {
            return std::tuple{engine::field("currentTutorial", &UserData::currentTutorial),
                              engine::field("currentPhase", &UserData::currentPhase),
                              engine::field("activeButtons", &UserData::activeButtons),
                              engine::field("tutorialsCompleted", &UserData::tutorialsCompleted)};
        }
    };

    // Whether a tutorial runs now (set directly only by tests of the parts that hold back).
    bool inTutorial = false;
    // Whether a tutorial runs now; none does without a tutorial manager.
    static bool AnyRunning() {
        const TutorialManager* tutorials = Instance();
        return tutorials != nullptr && tutorials->inTutorial;
    }

    engine::Event<const Tutorial::Phase&> onPhaseUpdated;
    engine::Event<> onTutorialEnded;
    engine::Event<MainButtons> onActiveButtonsChanged;

    const std::vector<std::unique_ptr<Tutorial>>& tutorials() const { return tutorials_; }
    Tutorial* currentTutorial() const { return currentTutorial_; }
    int phase() const { return phase_; }
    MainButtons activeButtons() const { return activeButtons_; }
    // The running tutorial's current phase, or none.
    const Tutorial::Phase* CurrentPhase() const;
    // The tutorial of that name, or none.
    Tutorial* Find(std::string_view name) const;

    // Every tutorial builds its phases and subscribes its trigger (a done one does nothing).
    void ActivateTutorials();
    // Resumes the tutorial that was running when the game was saved, at its saved phase.
    void CheckInTutorial();
    // Starts `tutorial` at `phase`; false while another runs or when it is done.
    bool StartTutorial(Tutorial& tutorial, int phase);
    // Leaves the current phase and begins the next; the last one ends the tutorial.
    void NextPhase();
    void EndTutorial();
    // Unlocks a main-screen button outside a phase; an unlocked one announces nothing.
    void AddActiveButton(MainButtons button);
    // Ends the running tutorial, counts every other one done and unlocks every main-screen
    // button (tests and automation).
    void FinishAll();
    // False for an id outside the list.
    bool isTutorialDone(int id) const;

    void onAwake() override;
    void onStart() override;

    // Applies a saved record (the store's load event does this), and makes the record to save.
    void ApplyRecord(const UserData& data);
    UserData MakeRecord() const;

private:
    void UpdatePhase(const Tutorial::Phase& phase);
    // Step 1 of applying a phase: the union is announced unless `buttons` overlaps the set.
    void MergeButtons(MainButtons buttons);

    std::vector<std::unique_ptr<Tutorial>> tutorials_;
    Tutorial* currentTutorial_ = nullptr;
    int phase_ = 0;
    MainButtons activeButtons_ = MainButtons::None;
    Tutorial* startTutorial_ = nullptr;
    int startPhase_ = 0;
    engine::Connections storeEvents_;
};
