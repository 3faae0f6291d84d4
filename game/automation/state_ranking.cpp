// The `state` section of the ranking: the cool-down flags, the panel's status text and the rows
// it shows (headings left out), with the player's own row.
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "game/automation/state_writers.h"
#include "game/ranking/leaderboard_manager.h"
#include "game/ranking/rank_item_ui.h"
#include "game/ranking/rank_menu_ui.h"

namespace {

// Searches the active scene only, root by root, and returns the first panel found. Null means
// either no active scene or no panel under its roots, and the caller handles both the same way.
const RankMenuUI* FindRankingPanel(engine::Engine& engine) {
    const engine::Scene* scene = engine.scenes().active_scene();
    if (scene == nullptr) {
        return nullptr;
    }
    for (const auto& root : scene->roots()) {
        if (const RankMenuUI* panel = root->get_component_in_children<RankMenuUI>()) {
            return panel;
        }
    }
    return nullptr;
}

std::string TextOf(const engine::ui::Text* text) {
    return text != nullptr ? text->text() : std::string();
}

// Reads the rows back from the container's children, in child order, and hands the player's row
// out through own. The caller passes own as null; it stays null when no row is the player's.
nlohmann::ordered_json RowsOf(const RankMenuUI& panel, nlohmann::ordered_json& own) {
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    if (panel.rankHighestContainer == nullptr) {
        return rows;
    }
    std::string list = "top";
    int headings = 0;
    for (const auto& child : panel.rankHighestContainer->children()) {
        // Children already marked for destruction are still in the container, and would otherwise
        // show up beside the rows that replace them.
        if (child->is_destroy_pending()) {
            continue;
        }
        const RankItemUI* item = child->get_component<RankItemUI>();
        // A child without a row component counts as a heading. The first keeps the list at "top",
        // the second and later ones switch it to "around"; rows before any heading also count as
        // "top".
        if (item == nullptr) {
            list = ++headings > 1 ? "around" : "top";
            continue;
        }
        nlohmann::ordered_json row = {{"list", list},
                                      {"position", TextOf(item->position)},
                                      {"name", TextOf(item->rankName)},
                                      {"value", TextOf(item->value)},
                                      {"own", item->IsCurrentUser()}};
        // The player can appear in both lists; the first row wins. The copy must be taken before
        // the row is moved away below.
        if (item->IsCurrentUser() && own.is_null()) {
            own = row;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace

void WriteRankingState(const StateContext& context, nlohmann::ordered_json& document) {
    const LeaderboardManager* ranking = LeaderboardManager::Instance();
    if (ranking == nullptr) {
        return;
    }
    nlohmann::ordered_json section = {{"canRefreshRanking", ranking->canRefreshRanking()},
                                      {"canRefreshOptions", ranking->canRefreshOptions()}};
    nlohmann::ordered_json own;
    const RankMenuUI* panel = FindRankingPanel(context.engine);
    const engine::ui::Text* status = panel != nullptr ? panel->loadingText : nullptr;
    // Tests the text's own active flag, not its parents', and writes the status id rather than the
    // displayed string.
    section["status"] = status != nullptr && status->node().active_self()
                            ? nlohmann::ordered_json(panel->statusId)
                            : nlohmann::ordered_json();
    section["building"] = panel != nullptr && panel->creatingLeadeboard;
    // RowsOf fills own as a side effect, so this must run before "ownRow" is written.
    section["rows"] = panel != nullptr ? RowsOf(*panel, own) : nlohmann::ordered_json::array();
    section["ownRow"] = own;
    document["ranking"] = std::move(section);
}
