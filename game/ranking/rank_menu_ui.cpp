// Building and scrolling the ranking panel's rows.
#include "game/ranking/rank_menu_ui.h"

#include "engine/scene/node.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "game/backend/velmora_server.h"
#include "game/ui/language_manager.h"

#include <string>
#include <vector>

namespace {

// Rebuilds the ranking list from two chained leaderboard reads and lays its rows out by hand in
// each late step. Enabling the panel only raises a flag; the next late step turns it into a build
// if the manager has title data and its cool-down allows it. A build marks the old rows for
// destruction, asks for the top list, then for the list around the player, and adds both together.
// `creatingLeadeboard` is held from the start of a build to its end, so that builds do not
// overlap.
constexpr std::string_view kNoConnection = "Server Connection Error";
constexpr std::string_view kLoading = "Loading";

// Headings are the rows that carry no RankItemUI.
float RowHeight(const engine::Node& row) {
    return row.get_component<RankItemUI>() != nullptr ? RankMenuUI::kRowHeight
                                                      : RankMenuUI::kHeadingHeight;
}

} // namespace

void RankMenuUI::on_enabled() {
    // Looked at in the late step: a panel built shown is hidden by the panel controller's start
    // in its first frame, and that is no showing.
    showing_ = true;
}

// A panel enabled and disabled again before the late step asks for nothing.
void RankMenuUI::on_disabled() {
    showing_ = false;
}

void RankMenuUI::Shown() {
    const LeaderboardManager* ranking = LeaderboardManager::Instance();
    if (ranking != nullptr && ranking->getTitle() && ranking->canRefreshRanking()) {
        ShowLeaderboard();
    }
}

// The callbacks test the value as well as the pointer, because the object that owns `alive_` may
// outlast this call.
void RankMenuUI::on_destroyed() {
    *alive_ = false;
}

void RankMenuUI::ShowLeaderboard() {
    if (!VelmoraServer::Login::isLogged()) {
        SetStatus(kNoConnection);
        return;
    }
    if (creatingLeadeboard) {
        return;
    }
    SetStatus(kLoading);
    BuildRows();
    // The cool-down is counted from the request, not from the answer, so it runs even when the
    // build fails.
    if (LeaderboardManager* ranking = LeaderboardManager::Required(engine())) {
        ranking->RefreshRanking();
    }
}

void RankMenuUI::SetStatus(std::string_view textId) {
    statusId = std::string(textId);
    if (loadingText != nullptr) {
        LanguageManager* languages = LanguageManager::Instance();
        // Without a language manager the id itself is shown. `statusId` keeps the untranslated id
        // in both cases.
        loadingText->set_text(languages != nullptr ? languages->GetText(textId)
                                                   : std::string(textId));
        loadingText->node().set_active(true);
    }
}

void RankMenuUI::HideStatus() {
    if (loadingText != nullptr) {
        loadingText->node().set_active(false);
    }
}

void RankMenuUI::BuildRows() {
    creatingLeadeboard = true;
    SetStatus(kLoading);
    if (rankHighestContainer != nullptr) {
        const auto& rows = rankHighestContainer->children();
        // Destroyed rows can still be among the children afterwards, which is why the late step
        // skips those pending destruction.
        for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
            (*row)->destroy();
        }
    }
    LeaderboardManager* ranking = LeaderboardManager::Required(engine());
    if (ranking == nullptr) {
        BuildFailed();
        return;
    }
    const std::string name(kLeaderboard);
    std::weak_ptr<bool> alive = alive_;
    // Shared by both reads. Rows are added only once both have answered, so a failure of either
    // one leaves the list empty.
    auto failed = [this, alive] {
        if (const auto live = alive.lock(); live && *live) {
            BuildFailed();
        }
    };
    ranking->GetLeaderboardInfo(
        name, kTopAmount,
        [this, alive, ranking, name, failed](LeaderboardManager::Rows top) {
            if (const auto live = alive.lock(); !live || !*live) {
                return;
            }
            // Asked from inside the first answer, so the reads run one after the other; `top` is
            // captured by value to last until the second answer.
            ranking->GetLeaderboardAroundPlayerInfo(
                name, kAroundAmount,
                [this, alive, top](LeaderboardManager::Rows around) {
                    if (const auto live = alive.lock(); live && *live) {
                        AddRows(top, around);
                    }
                },
                failed);
        },
        failed);
}

// The lists are not merged: a player among the best three can appear under both headings. A
// missing heading template drops only that heading, while a missing row template leaves the
// headings alone.
void RankMenuUI::AddRows(const LeaderboardManager::Rows& top,
                         const LeaderboardManager::Rows& around) {
    if (rankHighestContainer != nullptr) {
        auto addList = [this](const engine::Template* heading,
                              const LeaderboardManager::Rows& rows) {
            if (heading != nullptr) {
                engine::instantiate(*heading, *rankHighestContainer);
            }
            if (rankTemplate == nullptr) {
                return;
            }
            for (const LeaderboardManager::UserInfo& info : rows) {
                engine::Node& row = engine::instantiate(*rankTemplate, *rankHighestContainer);
                if (auto* item = row.get_component<RankItemUI>()) {
                    item->SetRank(info);
                }
            }
        };
        addList(topTextTemplate, top);
        addList(rankingTextTemplate, around);
    }
    if (view != nullptr) {
        view->set_position(1.0f); // from the top
    }
    creatingLeadeboard = false;
    HideStatus();
}

void RankMenuUI::BuildFailed() {
    creatingLeadeboard = false;
    HideStatus();
}

void RankMenuUI::on_late_step(double /*dt*/) {
    if (showing_) {
        showing_ = false;
        Shown();
    }
    if (rankHighestContainer == nullptr || view == nullptr) {
        return;
    }
    std::vector<engine::Node*> rows;
    float height = 0.0f;
    for (const auto& child : rankHighestContainer->children()) {
        if (!child->is_destroy_pending()) {
            rows.push_back(child.get());
            // A full list of 3 and 100 rows with two headings comes to 103 * 120 + 2 * 110 = 12580
            // units.
            height += RowHeight(*child);
        }
    }
    view->set_content_height(height);
    const float offset = view->content_offset();
    const float viewport = view->viewport_height();
    // `top` is the distance from the viewport's upper edge down to the row's. At an offset of 300
    // the heading starts at -300 and the next rows at -190, -70 and 50, so the third player's row
    // is the first that can be drawn.
    float top = -offset;
    for (engine::Node* row : rows) {
        const float rowHeight = RowHeight(*row);
        if (auto* rect = row->get_component<engine::ui::RectTransform>()) {
            rect->anchored_position = {0.0f, -top};
        }
        // Only rows wholly inside the viewport are drawn: nothing spills over its edges.
        const bool shown = top >= -0.5f && top + rowHeight <= viewport + 0.5f;
        // Hidden rows were still placed above, so they are in position when scrolling brings them
        // in. The state is written only when it changes.
        if (row->active_self() != shown) {
            row->set_active(shown);
        }
        top += rowHeight;
    }
}
