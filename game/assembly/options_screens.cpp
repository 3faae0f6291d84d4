// Laying out the options panel, the rating panel and the exit prompt.
#include "game/assembly/options_screens.h"

#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/assembly/panel_look.h"
#include "game/options/exit_menu_ui.h"
#include "game/options/options_menu_ui.h"
#include "game/options/rate_menu_ui.h"
#include "game/social/server_manager.h"
#include "game/ui/language_manager.h"
#include "game/ui/options_manager.h"
#include "game/ui/update_text_language.h"

#include <string>

namespace options_screens {
namespace {

using panel_look::Anchored;
using panel_look::Stretched;

// Fills three ready-made screen nodes: the options panel, the rating panel and the exit prompt.
// Each builder first adds the screen's menu component, then creates the widgets under the screen
// and wires their buttons to that menu by reference, so the menu has to live as long as its
// buttons. The options and rating builders also store pointers to widgets in the menu's fields,
// through which it reaches them later. Language and privacy buttons bypass the menu and look up
// their manager when clicked.
const std::string kSelectedTab = "button_green";
const std::string kUnselectedTab = "button_grey";

// Keeps a slider's bar filled to its value, however the value was set.
class SliderFill : public engine::Component {
public:
    // Holds plain references, so the slider and the image must both outlive this component.
    // VolumeSlider puts it on the slider's own node, with the image on a child.
    SliderFill(engine::ui::Slider& slider, engine::ui::Image& fill)
        : slider_(slider), fill_(fill) {}

protected:
    // Polled each frame instead of on a change event. The normalized value keeps the bar
    // independent of the slider's own range.
    void on_frame(double /*dt*/) override { fill_.set_fill_amount(slider_.normalized_value()); }

private:
    engine::ui::Slider& slider_;
    engine::ui::Image& fill_;
};

// Places a wooden-coloured text around the centre of its parent. With a text id the label follows
// the language; with an empty one it starts blank and is left for code to write, as the
// statistics' values are.
engine::ui::Text& Label(engine::Node& parent, const std::string& name, engine::ui::Vec2 size,
                        engine::ui::Vec2 position, const std::string& textId = {},
                        engine::ui::TextAlignment alignment = engine::ui::TextAlignment::Center) {
    engine::Node& node = parent.create_child(name);
    Anchored(node, {0.5f, 0.5f}, size, position);
    // The id itself is the first content, shown until UpdateTextLanguage replaces it.
    auto& text = node.add_component<engine::ui::Text>(textId, panel_look::kWood);
    text.set_alignment(alignment);
    if (!textId.empty()) {
        node.add_component<UpdateTextLanguage>().textId = textId;
    }
    return text;
}

// AddButton gives the button no rectangle of its own, so it is placed here, centred on `position`
// in the parent. The label lookup relies on AddButton naming its child "Label".
engine::Node& Button(engine::Node& parent, std::string_view name, const std::string& picture,
                     engine::ui::Vec2 size, engine::ui::Vec2 position, const std::string& textId,
                     std::function<void()> action) {
    engine::Node& button =
        panel_look::AddButton(parent, std::string(name), picture, textId, std::move(action));
    Anchored(button, {0.5f, 0.5f}, size, position);
    // Kept off the rounded ends, so that a long word stays on the button's face.
    if (auto* label = button.find_child("Label")->get_component<engine::ui::RectTransform>()) {
        // The label stretches over the button, so these are insets: 34 on each side, 24 below and
        // 20 above. A 420 x 130 tab leaves its text 352 x 86.
        label->set_offset_min({34.0f, 24.0f});
        label->set_offset_max({-34.0f, -20.0f});
    }
    return button;
}

// A label on the left and its value on the right, one row of the statistics.
engine::ui::Text& StatRow(engine::Node& parent, const std::string& name, const std::string& textId,
                          float y) {
    // Both boxes are centred on their x: the label spans -440 to 40 and the value 60 to 440, which
    // leaves a gap of 20. Widening either one means moving the other.
    Label(parent, name + "Label", {480.0f, 90.0f}, {-200.0f, y}, textId,
          engine::ui::TextAlignment::Left);
    // Only the value is returned, because the label needs no further writing. The empty id keeps
    // the language component off it, so nothing there competes with the number the menu writes.
    return Label(parent, name + "Value", {380.0f, 90.0f}, {250.0f, y}, {},
                 engine::ui::TextAlignment::Center);
}

// The bar carries the slider and its background, and a child covering the whole bar carries the
// filled picture. SliderFill is added last because it needs both.
engine::ui::Slider& VolumeSlider(engine::Node& parent, std::string_view name, float y) {
    engine::Node& bar = parent.create_child(std::string(name));
    Anchored(bar, {0.5f, 0.5f}, {760.0f, 70.0f}, {0.0f, y});
    bar.add_component<engine::ui::Image>("progress_back");
    auto& slider = bar.add_component<engine::ui::Slider>();
    engine::Node& fill = bar.create_child("Fill");
    Stretched(fill);
    auto& fillImage = fill.add_component<engine::ui::Image>("progress_fill");
    // The child's rectangle never changes size; the fill amount decides how much of the picture
    // shows, so at 0.5 half of its width is drawn.
    fillImage.set_fill(engine::ui::ImageFill::Horizontal);
    // The fill lies over the bar, so it must let the pointer through to the slider beneath.
    fillImage.set_raycast_target(false);
    bar.add_component<SliderFill>(slider, fillImage);
    return slider;
}

// Creates a tab button in its unselected picture and returns the pointers the menu needs to switch
// it. At x of -220 and 220 the two 420-wide tabs leave a gap of 20 between them.
OptionsTab Tab(engine::Node& screen, std::string_view name, float x, const std::string& textId,
               std::function<void()> action) {
    engine::Node& button = Button(screen, name, kUnselectedTab, {420.0f, 130.0f}, {x, 560.0f},
                                  textId, std::move(action));
    // `content` is not set here: the page does not exist yet, and BuildOptionsScreen fills it in
    // once the page is created.
    OptionsTab tab;
    tab.button = button.get_component<engine::ui::Button>();
    tab.image = button.get_component<engine::ui::Image>();
    return tab;
}

// Lays out the statistics page from top to bottom and hands the menu each text it has to write.
// The labels with an id look after themselves.
void BuildStats(engine::Node& stats, OptionsMenuUI& menu) {
    Label(stats, "NicknameLabel", {700.0f, 80.0f}, {0.0f, 420.0f}, "Options_Nickname");
    engine::Node& field = stats.create_child(std::string(kNicknameField));
    Anchored(field, {0.5f, 0.5f}, {760.0f, 120.0f}, {0.0f, 310.0f});
    field.add_component<engine::ui::Image>("card_background");
    menu.nicknameField = &field.add_component<engine::ui::InputField>();
    engine::Node& shown = field.create_child("Text");
    Anchored(shown, {0.5f, 0.5f}, {700.0f, 90.0f});
    menu.nicknameText = &shown.add_component<engine::ui::Text>("", panel_look::kWood);
    Button(stats, kRenameButton, "button_orange", {520.0f, 130.0f}, {0.0f, 160.0f},
           "Options_Rename", [&menu] { menu.ChangeName(); });

    menu.levelText = &Label(stats, "OptionsLevel", {860.0f, 90.0f}, {0.0f, 10.0f});
    menu.goldPerSecondText = &StatRow(stats, "GoldPerSecond", "Options_GoldPerSecond", -100.0f);
    menu.goldEarnedText = &StatRow(stats, "GoldEarned", "Options_TotalGold", -210.0f);
    menu.rankText = &StatRow(stats, "Rank", "Options_Rank", -320.0f);
    menu.rankText->node().set_name(std::string(kRankValue));
    // A placeholder for the rank until a real one is written; the other values start blank.
    menu.rankText->set_text("-");
    menu.playerIdText = &Label(stats, "OptionsPlayerId", {860.0f, 70.0f}, {0.0f, -520.0f});
    menu.versionText = &Label(stats, "OptionsVersion", {400.0f, 60.0f}, {0.0f, -610.0f});
}

// Lays out the sound sliders, the language buttons in two columns and the privacy button at the
// bottom.
void BuildSettings(engine::Node& settings, OptionsMenuUI& menu) {
    Label(settings, "MusicLabel", {700.0f, 80.0f}, {0.0f, 420.0f}, "Options_Music");
    menu.musicSlider = &VolumeSlider(settings, kMusicSlider, 330.0f);
    Label(settings, "EffectsLabel", {700.0f, 80.0f}, {0.0f, 210.0f}, "Options_Effects");
    menu.fxSlider = &VolumeSlider(settings, kEffectsSlider, 120.0f);

    Label(settings, "LanguageLabel", {700.0f, 80.0f}, {0.0f, -20.0f}, "Options_Language");
    // The selector's entries are the documents' names in ascending order, as OptionsManager
    // reads them back.
    const LanguageManager* languages = LanguageManager::Instance();
    // Without a language manager the list is empty, so the page is still built, just with no
    // language buttons.
    const std::vector<std::string> names =
        languages != nullptr ? languages->GetLanguages() : std::vector<std::string>{};
    for (std::size_t i = 0; i < names.size(); ++i) {
        const float column = (i % 2 == 0) ? -220.0f : 220.0f;
        // A last button with no partner in its row is centred. With five names, index 4 is even
        // and last, so it gets x 0 instead of -220.
        const bool alone = i + 1 == names.size() && i % 2 == 0;
        const float x = alone ? 0.0f : column;
        // Integer division puts two buttons in each row: indices 0 and 1 at -140, 2 and 3 at -280,
        // 4 and 5 at -420. That third row ends at -477.5, above the privacy button's top edge at
        // -542.5; a fourth row at -560 would run into it.
        const float y = -140.0f - 140.0f * static_cast<float>(i / 2);
        // For "Spanish" the node is "LanguageSpanish" and the text id "Language_Spanish". The
        // index is captured by value, as the loop variable is gone by the time of a click.
        engine::Node& button =
            Button(settings, std::string(kLanguageButton) + names[i], "button_blue",
                   {400.0f, 115.0f}, {x, y}, "Language_" + names[i],
                   [&engine = settings.engine(), index = static_cast<int>(i)] {
                       if (OptionsManager* options = OptionsManager::Required(engine)) {
                           options->ChangeLanguage(index);
                       }
                   });
        // Pushed in the order of the names, so a button's place in this list equals the index it
        // passes to ChangeLanguage.
        menu.languageButtons.push_back(button.get_component<engine::ui::Button>());
    }
    Button(settings, kPrivacyButton, "button_grey", {520.0f, 115.0f}, {0.0f, -600.0f},
           "Options_Privacy", [&engine = settings.engine()] {
               if (ServerManager* profile = ServerManager::Required(engine)) {
                   profile->ShowPrivacyPolicy();
               }
           });
}

} // namespace

// Both pages are built at once and share the same area; switching tabs is left to the menu.
void BuildOptionsScreen(engine::Node& screen) {
    auto& menu = screen.add_component<OptionsMenuUI>();
    menu.selectedIcon = kSelectedTab;
    menu.unselectedIcon = kUnselectedTab;
    // The same picture the language buttons are created with.
    menu.languageIcon = "button_blue";
    menu.statsTab =
        Tab(screen, kStatsTabButton, -220.0f, "Options_Statistics", [&menu] { menu.ShowStats(); });
    menu.settingsTab = Tab(screen, kSettingsTabButton, 220.0f, "Options_Settings",
                           [&menu] { menu.ShowSettings(); });
    engine::Node& stats = screen.create_child(std::string(kStats));
    Stretched(stats);
    menu.statsTab.content = &stats;
    BuildStats(stats, menu);
    engine::Node& settings = screen.create_child(std::string(kSettings));
    Stretched(settings);
    menu.settingsTab.content = &settings;
    BuildSettings(settings, menu);
    // Hidden only after it is filled, so that the panel starts with the statistics page alone
    // showing.
    settings.set_active(false);
}

// The icon's image is handed to the menu, with plant_01 as its starting picture. The two buttons
// call Rate and NotNow on it.
void BuildRateScreen(engine::Node& screen) {
    auto& rate = screen.add_component<RateMenuUI>();
    engine::Node& icon = screen.create_child(std::string(kRateIcon));
    Anchored(icon, {0.5f, 0.5f}, {420.0f, 420.0f}, {0.0f, 240.0f});
    rate.icon = &icon.add_component<engine::ui::Image>("plant_01");
    rate.icon->set_raycast_target(false);
    Label(screen, "RateInfo", {860.0f, 200.0f}, {0.0f, -90.0f}, "Rate_Info");
    Button(screen, kRateButton, "button_green", {560.0f, 150.0f}, {0.0f, -340.0f}, "Rate_Yes",
           [&rate] { rate.Rate(); });
    Button(screen, kRateLaterButton, "button_grey", {560.0f, 150.0f}, {0.0f, -530.0f}, "Rate_No",
           [&rate] { rate.NotNow(); });
}

// Nothing is stored in this menu; it is reached only through the two button callbacks.
void BuildExitScreen(engine::Node& screen) {
    auto& exit = screen.add_component<ExitMenuUI>();
    // The gold the garden keeps earning while the player is away.
    engine::Node& picture = screen.create_child("ExitIcon");
    Anchored(picture, {0.5f, 0.5f}, {300.0f, 300.0f}, {0.0f, 420.0f});
    picture.add_component<engine::ui::Image>("icon_gold").set_raycast_target(false);
    Label(screen, "ExitInfo", {860.0f, 220.0f}, {0.0f, 150.0f}, "Exit_Info");
    Button(screen, kQuitButton, "button_red", {560.0f, 150.0f}, {0.0f, -170.0f}, "Exit_Quit",
           [&exit] { exit.QuitFlorimbo(); });
    Button(screen, kStayButton, "button_green", {560.0f, 150.0f}, {0.0f, -360.0f}, "Exit_Stay",
           [&exit] { exit.CloseExitMenu(); });
}

} // namespace options_screens
