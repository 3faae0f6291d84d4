// The tutorial manager with small authored tutorials: starting and refusing, the phases' button
// unlocks and actions, the end, and the save record that resumes a half-done tutorial.
#include "game/tutorial/tutorial_manager.h"

#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A tutorial of `count` phases whose begin and end actions are written down in `trace`.
struct TracedTutorial : Tutorial {
    // Each lambda holds the vector by reference, so the trace must outlive the tutorial, but
    // copies i, so phase 2 still writes "begin 2" after the loop has ended.
    TracedTutorial(int count, std::vector<std::string>& trace) {
        for (int i = 0; i < count; ++i) {
            Phase phase;
            phase.activeAction = [&trace, i] { trace.push_back("begin " + std::to_string(i)); };
            phase.deactiveAction = [&trace, i] { trace.push_back("end " + std::to_string(i)); };
            phases.push_back(std::move(phase));
        }
    }
    std::string_view name() const override { return "Traced"; }
};

// Members are built in the order they stand: the engine and the trace come before the manager,
// whose initializer already calls Make and hands out references to the trace. Destruction runs the
// other way, so the connection goes before the manager and the manager before the trace. Moving a
// member can break either.
struct Manager {
    testing_support::TestEngine t;
    std::vector<std::string> trace;
    std::vector<MainButtons> announced;
    TutorialManager manager;
    engine::Connection listening;

    // The listener is connected after onAwake, so announced holds only what is sent from then on.
    // Make gives the tutorials no ids; the first test finds them equal to the positions in the
    // list.
    explicit Manager(int tutorials = 2, int phases = 5)
        : manager(t.engine, Make(tutorials, phases)) {
        manager.onAwake();
        listening = manager.onActiveButtonsChanged.connect(
            [this](MainButtons buttons) { announced.push_back(buttons); });
    }
    std::vector<std::unique_ptr<Tutorial>> Make(int tutorials, int phases) {
        std::vector<std::unique_ptr<Tutorial>> list;
        for (int i = 0; i < tutorials; ++i) {
            list.push_back(std::make_unique<TracedTutorial>(phases, trace));
        }
        return list;
    }
    // The index is not checked, so id must lie from 0 to one below the number of tutorials built.
    Tutorial& At(int id) { return *manager.tutorials()[static_cast<std::size_t>(id)]; }
};

TEST(TutorialManager, StartsOneTutorialAtATimeAndNeverADoneOne) {
    Manager m;
    EXPECT_EQ(m.At(0).id, 0);
    EXPECT_EQ(m.At(1).id, 1);
    EXPECT_TRUE(m.manager.StartTutorial(m.At(0), 0));
    EXPECT_TRUE(m.manager.inTutorial);
    EXPECT_FALSE(m.manager.StartTutorial(m.At(1), 0)); // another runs
    EXPECT_EQ(m.manager.currentTutorial(), &m.At(0));
    m.manager.EndTutorial();
    EXPECT_FALSE(m.manager.inTutorial);
    EXPECT_TRUE(m.At(0).isDone);
    // An ended tutorial no longer has its five phases, so a test that needs them must read them
    // before the end.
    EXPECT_EQ(m.At(0).maxPhases(), 0);
    EXPECT_FALSE(m.manager.StartTutorial(m.At(0), 0)); // done for good
    // With two tutorials the valid ids are 0 and 1, so these two lie just outside on either side;
    // both must answer false instead of reading past the list.
    for (const int id : {-1, 2}) {
        EXPECT_FALSE(m.manager.isTutorialDone(id)) << id;
    }
    EXPECT_TRUE(m.manager.isTutorialDone(0));
}

TEST(TutorialManager, TheLastPhaseRunsItsEndActionThenTheTutorialIsDoneInTheNextSave) {
    Manager m(2, 2);
    int ended = 0;
    const engine::Connection c = m.manager.onTutorialEnded.connect([&] { ++ended; });
    m.manager.StartTutorial(m.At(1), 0);
    // With two phases, the first call ends phase 0 and begins phase 1. The second ends phase 1,
    // finds no phase 2 and ends the tutorial, which raises the signal once.
    m.manager.NextPhase();
    m.manager.NextPhase();
    EXPECT_EQ(m.trace, (std::vector<std::string>{"begin 0", "end 0", "begin 1", "end 1"}));
    EXPECT_EQ(ended, 1);
    const TutorialManager::UserData saved = m.manager.MakeRecord();
    // A record with no running tutorial holds -1, since 0 is a valid id. The completed list holds
    // ids, not a count, hence {1} for the second tutorial.
    EXPECT_EQ(saved.currentTutorial, -1);
    EXPECT_EQ(saved.tutorialsCompleted, std::vector<int>{1});
}

TEST(TutorialManager, APhaseUnlocksItsButtonsOnlyWhenNoneOfThemIsUnlockedYet) {
    Manager m;
    m.At(0).phases[0].activeButtons = MainButtons::Shop;
    // One flag already unlocked holds back the whole phase: Speed stays locked and nothing is
    // announced. The three entries below therefore come from phases 0, 2 and 3.
    m.At(0).phases[1].activeButtons = MainButtons::Shop | MainButtons::Speed; // Shop is there
    m.At(0).phases[3].activeButtons = MainButtons::Ranking;
    m.manager.StartTutorial(m.At(0), 0);
    m.manager.NextPhase();
    m.manager.NextPhase(); // no flags: the unchanged set is announced again
    m.manager.NextPhase();
    EXPECT_EQ(m.announced, (std::vector<MainButtons>{MainButtons::Shop, MainButtons::Shop,
                                                     MainButtons::Shop | MainButtons::Ranking}));
    m.manager.AddActiveButton(MainButtons::Ranking); // unlocked: nothing announced
    m.manager.AddActiveButton(MainButtons::Gems);
    // Only Gems adds to the three earlier entries. Speed is still missing from the final set, as
    // phase 1 never unlocked it.
    EXPECT_EQ(m.announced.size(), 4u);
    EXPECT_EQ(m.manager.activeButtons(),
              MainButtons::Shop | MainButtons::Ranking | MainButtons::Gems);
}

TEST(TutorialManager, AHalfDoneTutorialResumesAtItsSavedPhaseWithItsButtons) {
    TutorialManager::UserData saved;
    {
        // This manager is destroyed at the end of the block, so the record is all that reaches the
        // second one.
        Manager first;
        first.manager.StartTutorial(first.At(0), 0);
        first.manager.EndTutorial();
        // The button belongs to phase 1, which is over by the time of the save at phase 3. The
        // second manager's phases carry no flags, so Speed can reach it only through the record.
        first.At(1).phases[1].activeButtons = MainButtons::Speed;
        first.manager.StartTutorial(first.At(1), 0);
        // Three steps from phase 0 lead to phase 3 of 0 to 4, so the tutorial is still running
        // when the record is made.
        for (int i = 0; i < 3; ++i) {
            first.manager.NextPhase();
        }
        saved = first.manager.MakeRecord();
    }
    EXPECT_EQ(saved.currentTutorial, 1);
    EXPECT_EQ(saved.currentPhase, 3);
    EXPECT_EQ(saved.activeButtons, static_cast<int>(MainButtons::Speed));

    Manager next;
    // Done marks and buttons take effect here, and the buttons are announced at once. The place to
    // resume is only kept until CheckInTutorial starts it.
    next.manager.ApplyRecord(saved);
    EXPECT_TRUE(next.At(0).isDone);
    EXPECT_FALSE(next.manager.inTutorial); // not before the game has started
    EXPECT_EQ(next.announced, std::vector<MainButtons>{MainButtons::Speed});
    next.manager.CheckInTutorial();
    EXPECT_EQ(next.manager.currentTutorial(), &next.At(1));
    EXPECT_EQ(next.manager.phase(), 3);
    EXPECT_EQ(next.trace, std::vector<std::string>{"begin 3"}); // earlier phases not replayed
    next.manager.CheckInTutorial();                             // only once
    EXPECT_EQ(next.trace.size(), 1u);
}

TEST(TutorialManager, ASavedTutorialOrPhaseThatIsNoLongerThereResumesNothing) {
    // The one tutorial has id 0 and phases 0 to 2, so both the tutorial 7 and the phase 9 used
    // below are out of range.
    Manager m(1, 3);
    TutorialManager::UserData unknown;
    unknown.currentTutorial = 7;
    m.manager.ApplyRecord(unknown);
    m.manager.CheckInTutorial();
    EXPECT_FALSE(m.manager.inTutorial);

    TutorialManager::UserData pastTheEnd;
    // Here the tutorial exists and only its phase is missing, which has another result than an
    // unknown id: the tutorial counts as done and a line is logged.
    pastTheEnd.currentTutorial = 0;
    pastTheEnd.currentPhase = 9;
    m.manager.ApplyRecord(pastTheEnd);
    m.manager.CheckInTutorial();
    EXPECT_FALSE(m.manager.inTutorial);
    EXPECT_TRUE(m.At(0).isDone); // seen: it never locks the board again
    EXPECT_TRUE(m.t.log.contains("The tutorial Traced has no phase 9; it ends"));
}

} // namespace
