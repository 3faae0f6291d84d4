// The ranking against the real service on loopback: three players each earn gold and leave (the
// pause posts the total), and the third, back in the game, opens the ranking panel: the top
// three in order of gold earned, then the players around it, its own row marked and named with
// its nickname.
#include "engine/net/curl_http_client.h"
#include "engine/scene/node.h"
#include "engine/ui/text.h"
#include "game/economy/gold_manager.h"
#include "game/ranking/rank_item_ui.h"
#include "game/ranking/rank_menu_ui.h"
#include "game/social/server_manager.h"
#include "game/ui/menu_buttons_controller.h"
#include "tests/integration/booted_game.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using testing_support::Device;
using testing_support::Service;

struct Row {
    std::string position;
    std::string name;
    std::string value;
    bool own = false;
    bool operator==(const Row&) const = default;
};

RankMenuUI* RankingPanel(Device& device) {
    for (const auto& root : device.t.engine.scenes().active_scene()->roots()) {
        if (RankMenuUI* panel = root->get_component_in_children<RankMenuUI>()) {
            return panel;
        }
    }
    return nullptr;
}

// The rows the panel shows, headings as "#".
std::vector<Row> Rows(const RankMenuUI& panel) {
    std::vector<Row> rows;
    for (const auto& child : panel.rankHighestContainer->children()) {
        if (const RankItemUI* item = child->get_component<RankItemUI>()) {
            rows.push_back({item->position->text(), item->rankName->text(), item->value->text(),
                            item->IsCurrentUser()});
        } else {
            rows.push_back({"#", "", "", false});
        }
    }
    return rows;
}

std::string Describe(const std::vector<Row>& rows) {
    std::string text;
    for (const Row& row : rows) {
        text += row.position + " " + row.name + " " + row.value + (row.own ? " (own)" : "") + "; ";
    }
    return text;
}

// A player's run: boots, earns `gold` and leaves; returns its nickname.
std::string Play(const Service& service, const std::string& name, std::uint32_t seed, double gold) {
    Device device(name, std::make_unique<engine::CurlHttpClient>(), service.base_url());
    device.t.random.reseed(seed); // each its own generated nickname
    EXPECT_TRUE(device.BootToTheBoard());
    GoldManager::Instance()->AddCoins(Coin(gold), CoinType::Gold, false);
    // The nickname is given right after the first login.
    EXPECT_TRUE(device.RunUntil([] { return !ServerManager::nickName().empty(); }));
    const std::string nickname = ServerManager::nickName();
    EXPECT_TRUE(device.Quit());
    EXPECT_TRUE(device.t.log.contains("Player statistic(Gold Earned) updated"));
    return nickname;
}

TEST(Ranking, ThreePlayersSeeTheTopThreeAndTheirOwnRowMarked) {
    Service service;
    const std::string ana = Play(service, "ana", 1, 5.0e9);
    const std::string bo = Play(service, "bo", 2, 2.0e6);
    const std::string cy = Play(service, "cy", 3, 3.0e7);

    Device device("bo", std::make_unique<engine::CurlHttpClient>(), service.base_url());
    ASSERT_TRUE(device.BootToTheBoard());
    MenuButtonsController::Instance()->ShowPanel(RankMenuUI::kPanel);
    RankMenuUI* panel = RankingPanel(device);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(device.RunUntil([&] { return Rows(*panel).size() == 8; }))
        << Rows(*panel).size() << " rows: " << Describe(Rows(*panel));

    const Magnitudes& magnitudes = *Magnitudes::Instance();
    const std::string anaGold = Coin(5.0e9).ToStringShort(magnitudes);
    const std::string boGold = Coin(2.0e6).ToStringShort(magnitudes);
    const std::string cyGold = Coin(3.0e7).ToStringShort(magnitudes);
    const std::vector<Row> expected{{"#", "", "", false},     {"1", ana, anaGold, false},
                                    {"2", cy, cyGold, false}, {"3", bo, boGold, true},
                                    {"#", "", "", false},     {"1", ana, anaGold, false},
                                    {"2", cy, cyGold, false}, {"3", bo, boGold, true}};
    EXPECT_EQ(Rows(*panel), expected);
    EXPECT_FALSE(panel->loadingText->node().active_self());
    EXPECT_EQ(ServerManager::nickName(), bo);
    EXPECT_TRUE(device.Quit());
}

} // namespace
