// Texts that follow the language: filled when they start, refreshed on every change of language
// (also while hidden, also to the same language), silent once destroyed.
#include "game/ui/update_text_language.h"

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/ui/language_manager.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

namespace {

// The manager is built on the engine, so it is declared after it and destroyed before it.
struct UpdateTextLanguageTest : ::testing::Test {
    testing_support::TestEngine t;
    LanguageManager languages{t.engine};

    UpdateTextLanguageTest() {
        // Both languages define the one id "Title" with different values, so the text shown tells
        // which language is loaded.
        languages.languagesXML = {
            {"English", R"(<Language><Texts><Text Id="Title" Value="Shop"/></Texts></Language>)"},
            {"Spanish", R"(<Language><Texts><Text Id="Title" Value="Tienda"/></Texts></Language>)"},
        };
        languages.defaultXML = languages.languagesXML.front();
        languages.systemLanguage = [] { return SystemLanguage::English; };
        // Called by hand, after the documents and the language source are set, because the
        // starting language is chosen from them; with English reported, the texts begin as "Shop".
        languages.onAwake();
    }

    // A node with a text and the component `T` showing "Title" between brackets.
    template <typename T> engine::ui::Text& label(const std::string& name) {
        // The text is added before the component that looks for it. The id and the brackets can be
        // set after add_component because the component first writes when it starts, in the next
        // frame.
        engine::Node& node = t.scene().create_node(name);
        auto& text = node.add_component<engine::ui::Text>("assembled");
        auto& updater = node.add_component<T>();
        updater.textId = "Title";
        updater.preText = "[";
        updater.postText = "]";
        return text;
    }
};

TEST_F(UpdateTextLanguageTest, BothComponentsFillTheirTextWhenTheyStartAndOnEveryChange) {
    engine::ui::Text& first = label<UpdateTextLanguage>("First");
    engine::ui::Text& second = label<UpdateTextAlwaysLanguage>("Second");
    EXPECT_EQ(first.text(), "assembled"); // not before the component starts
    t.clock.run_frames(1);
    EXPECT_EQ(first.text(), "[Shop]");
    EXPECT_EQ(second.text(), "[Shop]");

    // No frame is run between the change and the checks: the texts are refreshed within the call
    // itself.
    languages.ChangeLanguage(SystemLanguage::Spanish);
    EXPECT_EQ(first.text(), "[Tienda]");
    EXPECT_EQ(second.text(), "[Tienda]");

    // Overwriting the text makes the second refresh visible; otherwise "[Tienda]" would be there
    // whether or not the repeated change was announced.
    first.set_text("changed elsewhere");
    languages.ChangeLanguage(SystemLanguage::Spanish); // the same language refreshes too
    EXPECT_EQ(first.text(), "[Tienda]");
}

// Hiding the node must not end its subscription, or the panel would come back in the old language.
// The text is read while the node is still hidden.
TEST_F(UpdateTextLanguageTest, AHiddenTextIsAlreadyCurrentWhenShown) {
    engine::ui::Text& text = label<UpdateTextLanguage>("Panel");
    t.clock.run_frames(1);
    t.engine.scenes().find("Panel")->set_active(false);
    languages.ChangeLanguage(SystemLanguage::Spanish);
    EXPECT_EQ(text.text(), "[Tienda]");
}

TEST_F(UpdateTextLanguageTest, AMissingIdShowsNullBetweenTheFixedParts) {
    engine::ui::Text& text = label<UpdateTextLanguage>("Label");
    // Replaces the id that label() set, before the frame in which the component starts and looks
    // it up.
    t.engine.scenes().find("Label")->get_component<UpdateTextLanguage>()->textId = "Nothing";
    t.clock.run_frames(1);
    EXPECT_EQ(text.text(), "[Null]");
}

TEST_F(UpdateTextLanguageTest, ADestroyedTextNoLongerListens) {
    label<UpdateTextLanguage>("Gone");
    t.clock.run_frames(1);
    // The signal is static and may have other listeners, so the test compares with the count
    // before the destruction and not with zero.
    const std::size_t listening = LanguageManager::onLanguageChanged.subscriber_count();
    t.engine.scenes().find("Gone")->destroy();
    // Gives the engine a frame to carry out the destruction before the listeners are counted.
    t.clock.run_frames(1);
    EXPECT_EQ(LanguageManager::onLanguageChanged.subscriber_count(), listening - 1);
    languages.ChangeLanguage(SystemLanguage::Spanish); // must not reach the destroyed text
}

// The component runs through its start and a language change with no text to write to; both must
// get past the null pointer, which is still null at the end.
TEST_F(UpdateTextLanguageTest, WithoutATextComponentNothingIsWritten) {
    engine::Node& node = t.scene().create_node("Bare");
    node.add_component<UpdateTextLanguage>().textId = "Title";
    t.clock.run_frames(1);
    languages.ChangeLanguage(SystemLanguage::Spanish);
    EXPECT_EQ(node.get_component<UpdateTextLanguage>()->text, nullptr);
}

} // namespace
