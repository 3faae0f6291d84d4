// The ranking panel: without a login it says "Server Connection Error" and asks nothing; a build
// says "Loading", then shows the top heading, the top three, the second heading and the rows
// around the player, the player's own row marked in its colour with black texts; a backend error
// leaves it empty with the status hidden; a second showing within the cool-down keeps the rows.
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/assembly/ranking_panel.h"
#include "game/ranking/rank_item_ui.h"
#include "game/ranking/rank_menu_ui.h"
#include "tests/game/ranking/ranking_fixture.h"

#include <string>
#include <vector>

namespace {

using ranking_fixture::Ranking;

struct RankingPanel : Ranking {
    ranking_panel::Templates templates;
    engine::Node* screen = nullptr;
    RankMenuUI* menu = nullptr;

    RankingPanel() {
        engine::Scene& scene = t.scene();
        engine::SceneTree::BuildScope build(scene.tree());
        screen = &scene.create_node("RankingScreen");
        ranking_panel::Build(*screen, templates);
        menu = screen->get_component<RankMenuUI>();
        screen->set_active(false);
    }
    void Show() {
        screen->set_active(true);
        Frames();
    }
    void Hide() {
        screen->set_active(false);
        Frames(1);
    }
    bool StatusShown() const { return menu->loadingText->node().active_self(); }
    std::string Status() const { return menu->loadingText->text(); }
    // Each row as "position name value", headings as "#".
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (const auto& child : menu->rankHighestContainer->children()) {
            if (child->is_destroy_pending()) {
                continue;
            }
            const RankItemUI* item = child->get_component<RankItemUI>();
            rows.push_back(item == nullptr ? "#"
                                           : item->position->text() + " " + item->rankName->text() +
                                                 " " + item->value->text());
        }
        return rows;
    }
    const RankItemUI* Row(std::size_t index) const {
        return menu->rankHighestContainer->children()[index]->get_component<RankItemUI>();
    }
};

TEST_F(RankingPanel, WithoutALoginItSaysServerConnectionErrorAndAsksNothing) {
    Show();
    EXPECT_TRUE(StatusShown());
    EXPECT_EQ(Status(), "Server Connection Error");
    EXPECT_TRUE(Rows().empty());
    EXPECT_TRUE(http.requests().empty());
}

TEST_F(RankingPanel, ItShowsTheTopThreeThenThePlayersAroundWithTheOwnRowMarked) {
    LogIn();
    AnswerTop();
    AnswerAround();
    screen->set_active(true);
    Frames(1);
    EXPECT_TRUE(StatusShown());
    EXPECT_EQ(Status(), "Loading");
    EXPECT_TRUE(menu->creatingLeadeboard);
    Frames(5);
    const std::string bo = "2 Bo " + Coin(250000000.0).ToStringShort(magnitudes);
    const std::vector<std::string> expected{
        "#",          "1 Ana " + Coin(1.0e9).ToStringShort(magnitudes), bo, "3 Cy 123456", "#", bo,
        "3 Cy 123456"};
    EXPECT_EQ(Rows(), expected);
    EXPECT_FALSE(StatusShown());
    EXPECT_FALSE(menu->creatingLeadeboard);
    const RankItemUI* own = Row(2);
    EXPECT_TRUE(own->IsCurrentUser());
    EXPECT_EQ(own->background->color(), own->userColor);
    EXPECT_EQ(own->rankName->color(), (engine::Color{0.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_NE(Row(1)->rankName->color(), (engine::Color{0.0f, 0.0f, 0.0f, 1.0f}));
}

TEST_F(RankingPanel, ABackendErrorLeavesThePanelEmptyAndTheNextShowingAfterTheCoolDownRetries) {
    LogIn();
    AnswerTop();
    http.answer_data("GetAccountInfo", {{"AccountInfo", {{"PlayFabId", "P2"}}}});
    http.answer_error("GetLeaderboardAroundPlayer", 400, "InvalidParams", 1000, "bad");
    Show();
    Frames(3);
    EXPECT_TRUE(Rows().empty());
    EXPECT_FALSE(StatusShown());
    EXPECT_FALSE(menu->creatingLeadeboard);

    Hide();
    Show(); // within the cool-down: nothing is asked again
    EXPECT_EQ(Requests("GetLeaderboard"), 1);

    Hide();
    t.clock.run_for(121.0);
    clock.advance(std::chrono::seconds(121));
    AnswerTop();
    AnswerAround();
    Show();
    Frames(6);
    EXPECT_EQ(Rows().size(), 7u);
}

TEST_F(RankingPanel, ASecondShowingWithinTheCoolDownKeepsTheRowsOfTheFirst) {
    LogIn();
    AnswerTop();
    AnswerAround();
    Show();
    Frames(6);
    const auto first = Rows();
    ASSERT_EQ(first.size(), 7u);
    Hide();
    t.clock.run_for(30.0);
    Show();
    EXPECT_EQ(Rows(), first);
    EXPECT_EQ(Requests("GetLeaderboard"), 1);
    EXPECT_EQ(Requests("GetLeaderboardAroundPlayer"), 1);
}

TEST_F(RankingPanel, APanelBuiltShownAndHiddenInItsFirstFrameAsksNothing) {
    LogIn();
    screen->set_active(true);
    screen->set_active(false); // as the panel controller's start hides every panel
    Frames();
    EXPECT_EQ(Requests("GetAccountInfo"), 0);
    EXPECT_TRUE(ranking.canRefreshRanking());
}

} // namespace
