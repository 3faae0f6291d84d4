// Building the ranking panel's contents.
#include "game/assembly/ranking_panel.h"

#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "game/assembly/panel_look.h"
#include "game/ranking/rank_item_ui.h"
#include "game/ranking/rank_menu_ui.h"
#include "game/ui/update_text_language.h"

#include <string>

namespace ranking_panel {

namespace {

using panel_look::Anchored;
using panel_look::Stretched;

// Builds the ranking list and prepares the node recipes its contents are made from. Each template
// pairs a name with a function that fills a node; the one for a player's row also wires a
// RankItemUI to the texts it creates. Build lays out the board, the scroll view, the rows'
// container and the status text, then gives RankMenuUI pointers to them and to the templates. It
// creates no rows itself, so the container starts empty.
constexpr float kListWidth = 880.0f;
constexpr float kListHeight = 1400.0f;
// Used on all four sides: it narrows each row and shortens the visible part of the list, so both
// follow when it changes.
constexpr float kListInset = 20.0f;
// The board under the rows, and a player's row on it.
constexpr engine::Color kBoard{0.86f, 0.74f, 0.52f, 1.0f};
constexpr engine::Color kRowColor{0.99f, 0.94f, 0.8f, 1.0f};

// A row across the list's width, `height` tall, laid out by RankMenuUI from the top.
engine::ui::RectTransform& ListRow(engine::Node& row, float height) {
    auto& rect = row.add_component<engine::ui::RectTransform>();
    rect.anchor_min = {0.0f, 1.0f};
    rect.anchor_max = {1.0f, 1.0f};
    rect.pivot = {0.5f, 1.0f};
    // With the anchors at both sides, the width here is relative to the parent's: in the 880 wide
    // list a row is 880 - 2 * 20 = 840 wide.
    rect.size_delta = {-2.0f * kListInset, height};
    return rect;
}

engine::ui::Text& RowText(engine::Node& row, const std::string& name, engine::ui::Vec2 anchor,
                          float width, float x, engine::ui::TextAlignment alignment) {
    engine::Node& child = row.create_child(name);
    Anchored(child, anchor, {width, RankMenuUI::kRowHeight - 40.0f}, {x, 0.0f});
    auto& text = child.add_component<engine::ui::Text>("", panel_look::kWood);
    text.set_alignment(alignment);
    return text;
}

// The lambda keeps the bare pointer and reads it when the function runs, so the text id must live
// as long as the template. The string literals passed below do.
engine::Template Heading(const char* name, const char* textId) {
    return {name, [textId](engine::Node& heading) {
                ListRow(heading, RankMenuUI::kHeadingHeight);
                engine::Node& label = heading.create_child("Label");
                Anchored(label, {0.5f, 0.5f}, {700.0f, RankMenuUI::kHeadingHeight - 30.0f});
                label.add_component<engine::ui::Text>(textId, panel_look::kWood);
                label.add_component<UpdateTextLanguage>().textId = textId;
            }};
}

} // namespace

Templates::Templates()
    : row{std::string(kRow),
          [](engine::Node& row) {
              // Across the 840 wide row, the position takes 20 to 130, the name 150 to 590 and the
              // value 600 to 820. Only 10 units separate the last two, so widening either makes
              // them overlap.
              ListRow(row, RankMenuUI::kRowHeight - 12.0f);
              auto& item = row.add_component<RankItemUI>();
              item.background = &row.add_component<engine::ui::Image>("", kRowColor);
              // Anchored at a side, the box's x places that side of it.
              item.position = &RowText(row, "Position", {0.0f, 0.5f}, 110.0f, 20.0f,
                                       engine::ui::TextAlignment::Center);
              item.rankName = &RowText(row, "Name", {0.0f, 0.5f}, 440.0f, 150.0f,
                                       engine::ui::TextAlignment::Left);
              item.value = &RowText(row, "Value", {1.0f, 0.5f}, 220.0f, -20.0f,
                                    engine::ui::TextAlignment::Center);
          }},
      topHeading(Heading("TopText", "Ranking_Top")),
      aroundHeading(Heading("RankingText", "Ranking_Around")) {}

void Build(engine::Node& screen, const Templates& templates) {
    auto& menu = screen.add_component<RankMenuUI>();

    engine::Node& list = screen.create_child(std::string(kList));
    Anchored(list, {0.5f, 0.5f}, {kListWidth, kListHeight}, {0.0f, -150.0f});
    list.add_component<engine::ui::Image>("", kBoard);
    auto& view = list.add_component<engine::ui::ScrollView>();
    // 1400 - 2 * 20 = 1360, the same height the offsets below leave to the rows. The two must
    // change together, or the scroll range no longer fits what is visible.
    view.set_viewport_height(kListHeight - 2.0f * kListInset);

    engine::Node& rows = list.create_child(std::string(kRows));
    auto& rowsRect = Stretched(rows);
    rowsRect.set_offset_min({0.0f, kListInset});
    rowsRect.set_offset_max({0.0f, -kListInset});

    engine::Node& status = screen.create_child(std::string(kStatus));
    // It has the list's centre but is a child of the screen, so it can show while the list is
    // hidden or empty.
    Anchored(status, {0.5f, 0.5f}, {800.0f, 140.0f}, {0.0f, -150.0f});
    menu.loadingText = &status.add_component<engine::ui::Text>("", panel_look::kWood);
    status.set_active(false);

    // These are the addresses of the caller's templates, not copies: a temporary Templates passed
    // here would leave the menu with dangling pointers.
    menu.rankTemplate = &templates.row;
    menu.topTextTemplate = &templates.topHeading;
    menu.rankingTextTemplate = &templates.aroundHeading;
    menu.rankHighestContainer = &rows;
    menu.view = &view;
}

} // namespace ranking_panel
