// The animator: event timing, transitions, parameters and what it exposes to the front end.
#include "engine/animation/animator.h"

#include "engine/animation/animation_operations.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

using testing_support::TestEngine;
using Calls = std::vector<std::string>;

// Offers the operations A to D and the ones a test adds, and records every call.
struct Receiver : Component, AnimationOperations {
    Calls calls;
    Receiver() {
        for (const char* name : {"A", "B", "C", "D"}) {
            // The lambda copies the pointer, not the text. That works because the names are string
            // literals, which live as long as the program. It also holds this, so the receiver has
            // to stay at its address.
            animation_operation(name, [this, name] { calls.emplace_back(name); });
        }
    }
    // Offering a name that is already there replaces its operation. The test that offers B again
    // sees a single B in the calls, which its own operation records.
    void offer(std::string name, std::function<void()> operation) {
        animation_operation(std::move(name), std::move(operation));
    }
    // Hands over the calls and leaves the list empty, so each check sees only what happened since
    // the one before.
    Calls take() { return std::exchange(calls, {}); }
};

// Leaves next, start_parameter and tracks at their defaults; tests that need them set them on the
// result.
AnimationClip clip(std::string name, double length, bool loop,
                   std::vector<AnimationEvent> events = {}) {
    AnimationClip made;
    made.name = std::move(name);
    made.length = length;
    made.loop = loop;
    made.events = std::move(events);
    return made;
}

// Without a source clip the transition applies whichever clip is playing. The flag stays at its
// default, so only the trigger can set it off.
AnimatorTransition on_trigger(std::string trigger, std::string to,
                              std::optional<std::string> from = {}) {
    AnimatorTransition made;
    made.trigger = std::move(trigger);
    made.to = std::move(to);
    made.from = std::move(from);
    return made;
}

// The value is the state the flag must have for the transition to be taken, so a pair with true
// and false can lead into a clip and back out.
AnimatorTransition on_flag(std::string flag, bool value, std::string to,
                           std::optional<std::string> from = {}) {
    AnimatorTransition made;
    made.flag = std::move(flag);
    made.flag_value = value;
    made.to = std::move(to);
    made.from = std::move(from);
    return made;
}

// One clip of a second with events A, B, C, D at 0, 0.25, 0.5 and 1.
AnimationClip pulse(bool loop) {
    return clip("Pulse", 1.0, loop, {{0.0, "A"}, {0.25, "B"}, {0.5, "C"}, {1.0, "D"}});
}

std::shared_ptr<AnimatorController>
controller_of(std::vector<AnimationClip> clips, std::vector<AnimatorTransition> transitions = {}) {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "Test";
    // The first clip is the entry, so the list must not be empty. Its name has to be read before
    // the list is moved away on the next line.
    controller->entry = clips.front().name;
    controller->clips = std::move(clips);
    controller->transitions = std::move(transitions);
    return controller;
}

// The members are built in order: the engine, a node in its scene, then the receiver on that node.
// The animator comes last, in the constructor, and is a pointer because the controller is only
// known there.
struct Fixture {
    TestEngine t;
    Node& node = t.scene().create_node("Thing");
    Receiver& receiver = node.add_component<Receiver>();
    Animator* animator = nullptr;

    explicit Fixture(std::shared_ptr<const AnimatorController> controller) {
        animator = &node.add_component<Animator>(std::move(controller));
    }
};

struct TimingCase {
    const char* name;
    bool loop;
    double speed;
    std::vector<double> steps;
    // Holds one list for each step, with an empty list where no event is due.
    std::vector<Calls> calls_per_step;
};

TEST(Animator, EventsFireOncePerPassAtTheirTime) {
    const TimingCase cases[] = {
        {"steps smaller than the gaps",
         false,
         1.0,
         {0.125, 0.125, 0.125, 0.125, 0.125, 0.125, 0.125, 0.125, 0.125},
         {{"A"}, {}, {"B"}, {}, {"C"}, {}, {}, {"D"}, {}}},
        {"steps over several events",
         false,
         1.0,
         {0.3, 0.3, 0.3, 0.3},
         {{"A", "B"}, {"C"}, {}, {"D"}}},
        {"one step past the end", false, 1.0, {2.0, 1.0}, {{"A", "B", "C", "D"}, {}}},
        {"a loop across its end",
         true,
         1.0,
         {0.75, 0.75, 0.5},
         {{"A", "B", "C"}, {"D", "A", "B"}, {"C", "D"}}},
        {"a loop stepped over whole passes",
         true,
         1.0,
         {2.5},
         {{"A", "B", "C", "D", "A", "B", "C", "D", "A", "B"}}},
        {"speed 2", false, 2.0, {0.125, 0.25, 0.25}, {{"A"}, {"B", "C"}, {"D"}}},
        {"speed 0 pauses", false, 0.0, {0.5, 3.0}, {{}, {}}},
    };
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f(controller_of({pulse(c.loop)}));
        // Speed multiplies each step: at 2, a step of 0.25 covers half a second, from 0.25 to
        // 0.75, and fires B and C. At 0 the clip never leaves its start and even A stays silent.
        f.animator->set_speed(c.speed);
        // The loop indexes both lists with the same number, so their sizes must agree.
        ASSERT_EQ(c.steps.size(), c.calls_per_step.size());
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            // Called directly, without running frames, so the clip moves by exactly the listed
            // steps.
            f.animator->advance(c.steps[i]);
            EXPECT_EQ(f.receiver.take(), c.calls_per_step[i]) << "step " << i;
        }
    }
}

TEST(Animator, FrameStepsDriveItAndAFinishedClipHoldsItsEnd) {
    Fixture f(controller_of({pulse(false)}));
    // Here the engine's frames move the animator. 1.5 seconds run past the one-second clip, and
    // with no next clip its time stops at the end.
    f.t.clock.run_for(1.5);
    EXPECT_EQ(f.receiver.take(), (Calls{"A", "B", "C", "D"}));
    EXPECT_TRUE(f.animator->finished());
    EXPECT_EQ(f.animator->current_clip_name(), "Pulse");
    EXPECT_DOUBLE_EQ(f.animator->normalized_time(), 1.0);
}

TEST(Animator, ATriggerStartsItsClipAtTheNextStepAndIsConsumed) {
    AnimationClip idle = clip("Idle", 1.0, true);
    AnimationClip jump = pulse(false);
    jump.name = "Jump";
    jump.next = "Idle";
    Fixture f(controller_of({idle, jump}, {on_trigger("Jump", "Jump")}));
    f.animator->advance(0.5);
    f.animator->set_trigger("Jump");
    // Setting a trigger only records it; the clip changes in the next advance().
    EXPECT_EQ(f.animator->current_clip_name(), "Idle");
    f.animator->advance(0.25);
    EXPECT_EQ(f.animator->current_clip_name(), "Jump");
    EXPECT_FALSE(f.animator->trigger_set("Jump"));
    // The new clip gets the whole step, from 0 to 0.25. That fires A, while B at exactly 0.25 is
    // left for the following step.
    EXPECT_EQ(f.receiver.take(), (Calls{"A"}));
    // Past the end, the clip hands over to its next clip with the time left.
    f.animator->advance(1.0);
    EXPECT_EQ(f.receiver.take(), (Calls{"B", "C", "D"}));
    EXPECT_EQ(f.animator->current_clip_name(), "Idle");
    // Jump stood at 0.25 and was moved on by 1.0, which is 0.25 past its end. That rest is played
    // in Idle.
    EXPECT_DOUBLE_EQ(f.animator->clip_time(), 0.25);

    // A trigger set again while its clip plays restarts it; a reset one does nothing.
    f.animator->set_trigger("Jump");
    f.animator->advance(0.125);
    f.animator->set_trigger("Jump");
    f.animator->advance(0.125);
    // Two calls of A, one for each start of Jump. Without the restart the second step would fire
    // nothing.
    EXPECT_EQ(f.receiver.take(), (Calls{"A", "A"}));
    f.animator->set_trigger("Jump");
    f.animator->reset_trigger("Jump");
    f.animator->advance(0.125);
    // Two steps of 0.125 since the last restart. A trigger that survived the reset would have
    // restarted the clip and left it at 0.125.
    EXPECT_DOUBLE_EQ(f.animator->clip_time(), 0.25);
}

TEST(Animator, TransitionsRespectTheirSourceClipAndFlags) {
    AnimationClip idle = clip("Idle", 1.0, true);
    AnimationClip drag = clip("Drag", 0.5, true);
    AnimationClip open = clip("Open", 0.5, false);
    Fixture f(controller_of({idle, drag, open}, {on_flag("Dragging", true, "Drag"),
                                                 on_flag("Dragging", false, "Idle", "Drag"),
                                                 on_trigger("Open", "Open", "Idle")}));
    f.animator->set_flag("Dragging", true);
    f.animator->advance(0.25);
    EXPECT_EQ(f.animator->current_clip_name(), "Drag");
    f.animator->advance(0.125); // a flag that still holds does not restart its clip
    // 0.25 from the step that entered Drag plus 0.125. A restart would show 0.125.
    EXPECT_DOUBLE_EQ(f.animator->clip_time(), 0.375);

    f.animator->set_trigger("Open"); // only from Idle: it waits
    f.animator->advance(0.125);
    EXPECT_EQ(f.animator->current_clip_name(), "Drag");
    // A trigger that no transition can use yet stays set until the right clip is playing.
    EXPECT_TRUE(f.animator->trigger_set("Open"));

    f.animator->set_flag("Dragging", false);
    // The flag leads back to Idle in this step, and the waiting trigger opens the clip in the next
    // one, even though both conditions already held.
    f.animator->advance(0.125);
    EXPECT_EQ(f.animator->current_clip_name(), "Idle"); // one transition per step
    f.animator->advance(0.125);
    EXPECT_EQ(f.animator->current_clip_name(), "Open");
    EXPECT_FALSE(f.animator->trigger_set("Open"));
}

// An operation may change the clip while advance() is still handing out events. The old clip's
// remaining events, C and D, are dropped, and so is the rest of the 2.0 seconds, which leaves the
// new clip at time 0.
TEST(Animator, AnEventThatStartsAnotherClipEndsThePassOfTheOldOne) {
    AnimationClip other = clip("Other", 1.0, true);
    Fixture f(controller_of({pulse(false), other}));
    f.receiver.offer("B", [&] {
        f.receiver.calls.emplace_back("B");
        f.animator->play("Other");
    });
    f.animator->advance(2.0);
    EXPECT_EQ(f.receiver.take(), (Calls{"A", "B"}));
    EXPECT_EQ(f.animator->current_clip_name(), "Other");
    EXPECT_DOUBLE_EQ(f.animator->clip_time(), 0.0);
    // An unknown name returns false and leaves the playing clip alone.
    EXPECT_FALSE(f.animator->play("Missing"));
    EXPECT_EQ(f.animator->current_clip_name(), "Other");
}

TEST(Animator, EventsReachEveryComponentThatOffersThemAndWarnWhenNoneDoes) {
    // Both events share one time, so the one that nobody offers must not stop the other from being
    // delivered.
    Fixture f(controller_of({clip("Clip", 1.0, false, {{0.5, "Shared"}, {0.5, "Nobody"}})}));
    int calls = 0;
    f.receiver.offer("Shared", [&] { ++calls; });
    auto& second = f.node.add_component<Receiver>();
    second.offer("Shared", [&] { ++calls; });
    second.set_enabled(false); // disabled components still take their events
    f.animator->advance(1.0);
    EXPECT_EQ(calls, 2);
    // The warning names the event, the clip and the node, which the fixture calls Thing.
    EXPECT_TRUE(f.t.log.contains(
        "Animation event \"Nobody\" of clip \"Clip\" on \"Thing\" has no operation to call"));
}

TEST(Animator, RestartsAtTheEntryClipWhenShownAgainKeepingFlagsAndFloats) {
    AnimationClip appear = pulse(false);
    appear.name = "Appear";
    AnimationClip idle = clip("Idle", 1.0, true);
    Fixture f(controller_of({appear, idle}));
    // Moves away from the entry clip first, so that the return to Appear can be seen.
    f.animator->play("Idle");
    f.animator->set_flag("Dragging", true);
    f.animator->set_float("IdleOffset", 0.5f);
    f.animator->set_trigger("Jump");
    // Hiding and showing the node restarts the animator. A pending trigger is dropped, while flags
    // and floats keep their values.
    f.node.set_active(false);
    f.node.set_active(true);
    EXPECT_EQ(f.animator->current_clip_name(), "Appear");
    EXPECT_DOUBLE_EQ(f.animator->clip_time(), 0.0);
    EXPECT_FALSE(f.animator->trigger_set("Jump"));
    EXPECT_TRUE(f.animator->flag("Dragging"));
    EXPECT_FLOAT_EQ(f.animator->get_float("IdleOffset"), 0.5f);
}

TEST(Animator, AStartParameterPutsALoopOutOfStep) {
    AnimationClip idle = pulse(true);
    idle.start_parameter = "IdleOffset";
    Fixture f(controller_of({idle}));
    // Only the part after the whole number counts, wrapped into the clip: 1.0 gives 0, 1.5 gives
    // 0.5, and -0.25 gives 0.75. The clip lasts one second, so the offset and the time are the
    // same number.
    const std::pair<float, double> cases[] = {
        {0.375f, 0.375}, {1.0f, 0.0}, {1.5f, 0.5}, {-0.25f, 0.75}};
    for (const auto& [offset, time] : cases) {
        f.animator->set_float("IdleOffset", offset);
        f.animator->restart();
        EXPECT_DOUBLE_EQ(f.animator->clip_time(), time) << offset;
    }
    f.animator->set_float("IdleOffset", 0.375f);
    f.animator->restart();
    f.animator->advance(0.25); // events before the start are not part of this pass
    // The pass starts at 0.375 and the step ends at 0.625, so only C at 0.5 lies in between; A and
    // B are not made up for.
    EXPECT_EQ(f.receiver.take(), (Calls{"C"}));
}

TEST(Animator, PoseInterpolatesKeyframesAndHoldsTheEnds) {
    AnimationClip show = clip("Show", 1.0, false);
    show.tracks = {{AnimatedProperty::Alpha, {{0.25, 0.0f}, {0.75, 1.0f}}},
                   {AnimatedProperty::OffsetY, {{0.0, -40.0f}, {0.5, 0.0f}}}};
    Fixture f(controller_of({show}));
    // The second value is OffsetY and the fourth is Alpha. The other two have no track and stay at
    // 0 and 1. Before its first key at 0.25, Alpha holds that key's value.
    EXPECT_EQ(f.animator->pose(), (AnimatedPose{0.0f, -40.0f, 1.0f, 0.0f}));
    f.animator->advance(0.5);
    // Alpha is halfway between its keys: 0.25 of the 0.5 seconds from 0.25 to 0.75 have passed, so
    // it is 0.5. OffsetY has just reached its last key.
    EXPECT_EQ(f.animator->pose(), (AnimatedPose{0.0f, 0.0f, 1.0f, 0.5f}));
    f.animator->advance(1.0);
    EXPECT_EQ(f.animator->pose(), (AnimatedPose{0.0f, 0.0f, 1.0f, 1.0f}));
}

// A loop of no length could repeat forever within one step, so the loop setting has no effect here
// and the clip counts as finished. Its normalized time is 1, where dividing 0 by 0 would give no
// number.
TEST(Animator, AClipOfNoLengthPlaysItsEventsOnce) {
    Fixture f(controller_of({clip("Blink", 0.0, true, {{0.0, "A"}})}));
    f.animator->advance(0.125);
    f.animator->advance(0.125);
    EXPECT_EQ(f.receiver.take(), (Calls{"A"}));
    EXPECT_TRUE(f.animator->finished());
    EXPECT_DOUBLE_EQ(f.animator->normalized_time(), 1.0);
}

TEST(Animator, WithoutAControllerItPlaysNothing) {
    // A null controller is allowed: triggers and steps are accepted, no clip is current, and the
    // pose keeps its default values.
    Fixture f(nullptr);
    f.animator->set_trigger("Jump");
    f.animator->advance(1.0);
    EXPECT_EQ(f.animator->current_clip(), nullptr);
    EXPECT_EQ(f.animator->current_clip_name(), "");
    EXPECT_EQ(f.animator->pose(), AnimatedPose{});
}

} // namespace
} // namespace engine
