// The cover over the screen while a rewarded video loads, on the headless ad network: hidden
// from the start, shown as a load starts, and hidden again whether the video came or not.
#include "game/store/loading_panel_ui.h"

#include "engine/ads/headless_ad_network.h"
#include "engine/scene/node.h"
#include "game/core/routine_host.h"
#include "game/store/ads_manager.h"
#include "game/store/google_ads_manager.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

TEST(LoadingPanelUI, CoversTheScreenFromTheStartOfALoadToItsEndEitherWay) {
    struct Case {
        std::string outcome; // what the network does with the load
        bool loads;          // whether the video came
    };
    for (const Case& c : {Case{"complete", true}, Case{"fail", false}}) {
        SCOPED_TRACE(c.outcome);
        testing_support::TestEngine t;
        auto& network = dynamic_cast<engine::HeadlessAdNetwork&>(t.engine.ads());
        auto google = std::make_unique<GoogleAdsManager>(t.engine);
        AdsManager ads{t.engine};
        t.scene().create_node("RoutineHost").add_component<RoutineHost>();
        google->onAwake();
        ads.onAwake();
        google->onStart();
        ads.onStart();

        engine::Node& cover = t.scene().create_node("LoadingCover");
        auto& ui = cover.add_component<LoadingPanelUI>();
        engine::Node& panel = cover.create_child("LoadPanel");
        engine::Node& loading = panel.create_child("Loading");
        ui.loadPanel = &panel;
        ui.loading = &loading;
        t.clock.run_frames(1);
        EXPECT_FALSE(panel.active_self()); // built shown, hidden as it starts
        EXPECT_FALSE(loading.active_self());

        bool loaded = false;
        bool failed = false;
        engine::Connections ends;
        ends += google->onVideoLoaded.connect([&] { loaded = true; });
        ends += google->onVideoFailedLoaded.connect([&] { failed = true; });

        network.script(c.outcome);
        ads.RewardVideo([] {}, "BonusVideo");
        EXPECT_TRUE(panel.active_self());
        EXPECT_TRUE(loading.active_self());
        EXPECT_TRUE(loading.active_in_hierarchy());

        // Until the load ends, and any load after a watched video with it.
        t.clock.run_frames(5);
        EXPECT_EQ(loaded, c.loads);
        EXPECT_EQ(failed, !c.loads);
        EXPECT_FALSE(panel.active_self());
        EXPECT_FALSE(loading.active_self());
        t.engine.scenes().unload_everything();
    }
}

} // namespace
