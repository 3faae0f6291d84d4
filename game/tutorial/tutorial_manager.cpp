// The tutorial manager: starting, advancing and ending tutorials, the unlocked buttons, and the
// save record.
#include "game/tutorial/tutorial_manager.h"

#include "game/core/data_manager.h"

#include <algorithm>

// Walks one script at a time through its phases and keeps the done flags, the unlocked buttons and
// the resume point that make up the save record. A loaded record marks scripts done and fills
// startTutorial_; ActivateTutorials must build the phases before CheckInTutorial resumes, because
// StartTutorial ends a tutorial whose phase it cannot find. From then on NextPhase and UpdatePhase
// move through the list until no phase is left and EndTutorial runs. Phase actions may call back
// into the manager, so currentTutorial_ and phase_ are compared again after an action.
TutorialManager::TutorialManager(engine::Engine& engine,
                                 std::vector<std::unique_ptr<Tutorial>> scripts)
    : SingletonAsset(engine), tutorials_(std::move(scripts)) {}

void TutorialManager::onAwake() {
    currentTutorial_ = nullptr;
    inTutorial = false;
    phase_ = 0;
    activeButtons_ = MainButtons::None;
    startTutorial_ = nullptr;
    startPhase_ = 0;
    for (std::size_t i = 0; i < tutorials_.size(); ++i) {
        // The id is the position in the list and is what the save record stores, so ApplyRecord
        // needs this loop to have run.
        tutorials_[i]->id = static_cast<int>(i);
        tutorials_[i]->isDone = false;
    }
    // Blocks the save handler until ApplyRecord has run; otherwise an early save would write this
    // empty state.
    isLoaded = false;
}

void TutorialManager::onStart() {
    // Without this a repeated start would subscribe twice and apply each load twice.
    storeEvents_.clear();
    if (DataManager* store = DataManager::Required(engine())) {
        storeEvents_ += store->onLoadUserData.connect([this] {
            DataManager::LoadUserData<UserData>(
                [this](const UserData& data) { ApplyRecord(data); });
        });
        storeEvents_ += store->onSaveUserData.connect([this] {
            if (isLoaded) {
                DataManager::SaveUserData(MakeRecord());
            }
        });
    }
}

const Tutorial::Phase* TutorialManager::CurrentPhase() const {
    return currentTutorial_ != nullptr ? currentTutorial_->GetPhase(phase_) : nullptr;
}

Tutorial* TutorialManager::Find(std::string_view name) const {
    for (const auto& tutorial : tutorials_) {
        if (tutorial->name() == name) {
            return tutorial.get();
        }
    }
    return nullptr;
}

void TutorialManager::ActivateTutorials() {
    for (const auto& tutorial : tutorials_) {
        tutorial->Activate();
    }
}

void TutorialManager::CheckInTutorial() {
    if (startTutorial_ == nullptr) {
        return;
    }
    Tutorial* resumed = startTutorial_;
    // Cleared before the start, so a second call does nothing and MakeRecord no longer reports a
    // resume point that has been used.
    startTutorial_ = nullptr;
    StartTutorial(*resumed, startPhase_);
}

bool TutorialManager::StartTutorial(Tutorial& tutorial, int phase) {
    if (inTutorial || tutorial.isDone) {
        return false;
    }
    // Looked up before any state changes, so a missing phase leaves nothing running. A script that
    // has built no phases ends here even at phase 0.
    const Tutorial::Phase* begun = tutorial.GetPhase(phase);
    if (begun == nullptr) {
        // A saved phase the script no longer has: the tutorial counts as seen.
        engine().log().warning("The tutorial " + std::string(tutorial.name()) + " has no phase " +
                               std::to_string(phase) + "; it ends");
        tutorial.End();
        onTutorialEnded.publish();
        return false;
    }
    // Set before UpdatePhase, whose begin action may call NextPhase at once; without a current
    // tutorial that call would return early.
    currentTutorial_ = &tutorial;
    inTutorial = true;
    phase_ = phase;
    engine().log().info("Tutorial " + std::string(tutorial.name()) + " starts at phase " +
                        std::to_string(phase));
    UpdatePhase(*begun);
    DataManager::SaveSoon();
    return true;
}

void TutorialManager::NextPhase() {
    if (currentTutorial_ == nullptr) {
        return;
    }
    Tutorial* running = currentTutorial_;
    if (const Tutorial::Phase* left = running->GetPhase(phase_); left && left->deactiveAction) {
        // A copy: the action may end the tutorial and drop the phase it belongs to.
        const std::function<void()> action = left->deactiveAction;
        action();
    }
    if (currentTutorial_ != running) {
        return; // the action ended or replaced the tutorial
    }
    // In a tutorial of three phases, leaving index 2 makes this 3, the lookup gives null and the
    // tutorial ends.
    ++phase_;
    if (const Tutorial::Phase* next = running->GetPhase(phase_)) {
        UpdatePhase(*next);
    } else {
        EndTutorial();
    }
    DataManager::SaveSoon();
}

void TutorialManager::EndTutorial() {
    if (currentTutorial_ == nullptr) {
        return;
    }
    Tutorial* ended = currentTutorial_;
    // Cleared before End and the event, so a listener may start another tutorial without being
    // refused. The current phase's end action does not run here; only NextPhase runs it.
    currentTutorial_ = nullptr;
    inTutorial = false;
    phase_ = 0;
    engine().log().info("Tutorial " + std::string(ended->name()) + " done");
    ended->End();
    onTutorialEnded.publish();
    DataManager::SaveSoon();
}

void TutorialManager::AddActiveButton(MainButtons button) {
    if (!SharesButton(button, activeButtons_)) {
        MergeButtons(button);
    }
}

void TutorialManager::FinishAll() {
    EndTutorial();
    startTutorial_ = nullptr;
    for (const auto& tutorial : tutorials_) {
        tutorial->End();
    }
    // What the tutorials would have unlocked: every main-screen button.
    for (const MainButtonName& each : kMainButtonNames) {
        // Merged directly and published once after the loop, where MergeButtons would publish for
        // each new flag. The nine flags add up to 511.
        activeButtons_ = activeButtons_ | each.button;
    }
    onActiveButtonsChanged.publish(activeButtons_);
    DataManager::SaveSoon();
}

bool TutorialManager::isTutorialDone(int id) const {
    if (id < 0 || id >= static_cast<int>(tutorials_.size())) {
        return false;
    }
    return tutorials_[static_cast<std::size_t>(id)]->isDone;
}

void TutorialManager::UpdatePhase(const Tutorial::Phase& phase) {
    // Remembered to notice a begin action that moves on. If the action at index 3 advances, the
    // nested call publishes phase 4, and this one finds 4 instead of 3 and stays silent.
    Tutorial* running = currentTutorial_;
    const int index = phase_;
    MergeButtons(phase.activeButtons);
    if (phase.activeAction) {
        // A copy, because the action may end the tutorial and so destroy the phase that holds it.
        const std::function<void()> action = phase.activeAction;
        action();
    }
    // A begin action may advance or end the tutorial; the phase is then no longer current.
    if (currentTutorial_ == running && phase_ == index) {
        onPhaseUpdated.publish(phase);
    }
}

void TutorialManager::MergeButtons(MainButtons buttons) {
    if (SharesButton(buttons, activeButtons_)) {
        return;
    }
    // Shop and Speed (3) joined by Ranking (4) give 7. None overlaps no set, so a phase that
    // unlocks nothing still publishes the unchanged set.
    activeButtons_ = activeButtons_ | buttons;
    onActiveButtonsChanged.publish(activeButtons_);
}

void TutorialManager::ApplyRecord(const UserData& data) {
    for (const auto& tutorial : tutorials_) {
        if (std::find(data.tutorialsCompleted.begin(), data.tutorialsCompleted.end(),
                      tutorial->id) != data.tutorialsCompleted.end()) {
            tutorial->End();
        }
    }
    startTutorial_ = nullptr;
    startPhase_ = 0;
    // The default -1 and an id past the list both mean that nothing is resumed. The phase is not
    // checked here; StartTutorial does that.
    if (data.currentTutorial >= 0 && data.currentTutorial < static_cast<int>(tutorials_.size())) {
        startTutorial_ = tutorials_[static_cast<std::size_t>(data.currentTutorial)].get();
        startPhase_ = data.currentPhase;
    }
    MergeButtons(static_cast<MainButtons>(data.activeButtons));
    isLoaded = true;
}

TutorialManager::UserData TutorialManager::MakeRecord() const {
    UserData data;
    for (const auto& tutorial : tutorials_) {
        if (tutorial->isDone) {
            data.tutorialsCompleted.push_back(tutorial->id);
        }
    }
    if (currentTutorial_ != nullptr) {
        data.currentTutorial = currentTutorial_->id;
        data.currentPhase = phase_;
    } else if (startTutorial_ != nullptr) {
        // Saved before the game started: the tutorial to resume stays remembered.
        data.currentTutorial = startTutorial_->id;
        data.currentPhase = startPhase_;
    }
    data.activeButtons = static_cast<int>(activeButtons_);
    return data;
}
