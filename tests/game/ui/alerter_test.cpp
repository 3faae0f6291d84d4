// Toasts: one per id, replaced by a second toast of the same id, standing beside toasts of
// other ids, fading out through the toast clip and gone 1.5 seconds after they were shown.
#include "game/ui/alerter.h"

#include "engine/animation/animator.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

namespace {

using Strings = std::vector<std::string>;

// The alerter gets plain pointers to the template and to the parent node, so the template must
// live as long as the scene does. Show is static and takes no alerter; it reaches the one built
// here through Instance().
struct AlerterTest : ::testing::Test {
    testing_support::TestEngine t;
    // The Animator receives the "Hide" trigger and the Text shows the message. The Text sits on a
    // child, so it has to be looked up among the children, as OnScreen does.
    engine::Template toast{"Toast", [](engine::Node& node) {
                               node.add_component<engine::Animator>(nullptr);
                               node.create_child("Label").add_component<engine::ui::Text>();
                           }};
    engine::Node* parent = nullptr;
    Alerter* alerter = nullptr;

    AlerterTest() {
        // Ten frames a second make a frame 0.1 seconds long, so the times below can be read as
        // frame counts.
        t.engine.set_device_settings({.target_frame_rate = 10});
        engine::Node& root = t.scene().create_node("Alerts");
        parent = &root.create_child("Toasts");
        alerter = &root.add_component<Alerter>();
        alerter->alertTemplate = &toast;
        alerter->alertsParent = parent;
    }
    // The scenes go first, while the template and the engine that the alerter uses are still
    // alive.
    ~AlerterTest() override { t.engine.scenes().unload_everything(); }

    // The texts of the toasts on screen, in the order they were built.
    Strings OnScreen() const {
        Strings texts;
        for (const auto& child : parent->children()) {
            // A destroyed node can stay in the child list until the frame is over. Without this
            // check a toast just replaced would be listed beside its successor.
            if (child->active_in_hierarchy() && !child->is_destroy_pending()) {
                texts.push_back(child->get_component_in_children<engine::ui::Text>()->text());
            }
        }
        return texts;
    }
};

TEST_F(AlerterTest, AToastShowsItsTextAndGoesAfterOneAndAHalfSeconds) {
    Alerter::Show("Not enough gold!", "GoldNeeded");
    EXPECT_EQ(OnScreen(), Strings{"Not enough gold!"});
    EXPECT_EQ(alerter->ToastFor("GoldNeeded")->name(), "Toast(Clone)");
    // The two runs stop at 1.4 and 1.6 seconds, one frame before and one after the limit of 1.5.
    t.clock.run_for(1.4);
    EXPECT_EQ(OnScreen(), Strings{"Not enough gold!"});
    t.clock.run_for(0.2);
    EXPECT_EQ(OnScreen(), Strings{});
    EXPECT_EQ(alerter->ToastFor("GoldNeeded"), nullptr);
    EXPECT_TRUE(parent->children().empty());
}

TEST_F(AlerterTest, ItsHideClipStartsAQuarterSecondBeforeTheToastGoes) {
    Alerter::Show("Hello", "Greeting");
    const auto* animator = alerter->ToastFor("Greeting")->get_component<engine::Animator>();
    // The trigger is due at 1.5 - 0.25 = 1.25 seconds. The checks fall at 1.1 and 1.4, the later
    // one still before the toast goes, so the animator pointer remains valid.
    t.clock.run_for(1.1);
    EXPECT_FALSE(animator->trigger_set("Hide"));
    t.clock.run_for(0.3);
    EXPECT_TRUE(animator->trigger_set("Hide")); // no controller here takes it
}

TEST_F(AlerterTest, ASecondToastOfAnIdReplacesTheFirstAndRestartsTheTime) {
    Alerter::Show("first", "Space");
    Alerter::Show("other", "GoldNeeded");
    // "second" is shown at 1.0 and is due to go at 2.5, while "other" is due at 1.5. The checks at
    // 1.7 and 2.7 fall after each of these times.
    t.clock.run_for(1.0);
    Alerter::Show("second", "Space");
    // The replacement is built anew and so stands last, instead of taking the place of "first".
    EXPECT_EQ(OnScreen(), (Strings{"other", "second"}));
    EXPECT_EQ(alerter->ToastCount(), 2u);

    t.clock.run_for(0.7); // the first pair's time is up: only "other" goes
    EXPECT_EQ(OnScreen(), Strings{"second"});
    t.clock.run_for(1.0);
    EXPECT_EQ(OnScreen(), Strings{});
}

TEST_F(AlerterTest, AnEmptyTextShowsNothingAndKeepsTheToastOfItsId) {
    Alerter::Show("shown", "AlertUsername");
    Alerter::Show("", "AlertUsername");
    EXPECT_EQ(OnScreen(), Strings{"shown"});
}

TEST_F(AlerterTest, AToastThatGoesWithItsParentIsForgotten) {
    Alerter::Show("shown", "Space");
    // The toast is destroyed from outside the alerter, which must then answer null and not a
    // pointer to a dead node. The later run goes past the 1.5 seconds at which its timer would
    // have fired.
    parent->destroy();
    t.clock.run_frames(1);
    EXPECT_EQ(alerter->ToastFor("Space"), nullptr);
    t.clock.run_for(2.0); // its timer is stopped with it
}

TEST_F(AlerterTest, ASecondAlerterRemovesItsOwnObjectAndWithoutOneNothingShows) {
    engine::Node& second = t.scene().create_node("Second");
    // The alerter that came first keeps its place and the newcomer's whole node goes, which takes
    // a frame to happen.
    second.add_component<Alerter>();
    t.clock.run_frames(1);
    EXPECT_EQ(t.engine.scenes().find("Second"), nullptr);
    EXPECT_EQ(Alerter::Instance(), alerter);

    // This takes the fixture's alerter and toast parent along, so both pointers dangle from here
    // on and only the static functions may be used.
    t.engine.scenes().find("Alerts")->destroy();
    t.clock.run_frames(1);
    EXPECT_EQ(Alerter::Instance(), nullptr);
    Alerter::Show("nobody hears", "Space");
}

TEST_F(AlerterTest, WithoutATemplateTheToastIsLoggedInstead) {
    // The message still reaches the log with its text, but no entry is kept for the id, hence the
    // count of 0.
    alerter->alertTemplate = nullptr;
    Alerter::Show("Not enough gold!", "GoldNeeded");
    EXPECT_EQ(alerter->ToastCount(), 0u);
    EXPECT_EQ(t.log.texts(engine::LogLevel::Error),
              Strings{R"(Alerter: no toast template to show "Not enough gold!")"});
}

} // namespace
