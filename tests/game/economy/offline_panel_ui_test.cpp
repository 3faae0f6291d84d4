// The offline panel: the offer for the time away (the three-minute threshold, the reduced rate,
// the 24-hour cap, the offline upgrade), the free boxes for the time away, the three ways to
// take the offer with completed, skipped and failed videos and too few gems, the close time kept
// in the local store on pause and quit, and the clock that moves backwards or cannot be read.
#include "game/economy/offline_panel_ui.h"

#include "engine/ads/headless_ad_network.h"
#include "engine/audio/headless_audio.h"
#include "engine/scene/node.h"
#include "engine/storage/local_store.h"
#include "engine/ui/text.h"
#include "game/core/routine_host.h"
#include "game/economy/gold_manager.h"
#include "game/store/ads_manager.h"
#include "game/store/google_ads_manager.h"
#include "game/ui/audio_manager.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using std::chrono::sys_days;
using std::chrono::year;

const auto kNow = sys_days{year(2026) / 3 / 14} + 15h;
constexpr auto kOffset = std::chrono::minutes(60);
// The player's starting gems in every test: enough for one tripled offer.
constexpr double kGems = 5;

// A board of `freeCells` free cells earning `goldPerSecond`, counting the boxes it is asked for.
struct FakeOfflineBoard final : OfflineBoard {
    Coin goldPerSecond = 10;
    int freeCells = 13;
    int boxes = 0;
    float delay = 30.0f;
    Coin GetGoldPerSecond() const override { return goldPerSecond; }
    bool SpaceAvailable() const override { return freeCells > 0; }
    void GenerateFreeBox() override {
        ++boxes;
        --freeCells;
    }
    float itemGenerationOfflineDelay() const override { return delay; }
};

struct OfflineWorld {
    testing_support::TempDir folder{"offline"};
    testing_support::TestEngine t;
    engine::SetWallClock clock{kNow, kOffset};
    std::unique_ptr<engine::LocalStore> local;
    engine::HeadlessAdNetwork& network = dynamic_cast<engine::HeadlessAdNetwork&>(t.engine.ads());
    engine::HeadlessAudio& output = dynamic_cast<engine::HeadlessAudio&>(t.engine.audio());
    GoldManager wallet{t.engine};
    AudioManager audio{t.engine};
    GoogleAdsManager google{t.engine};
    AdsManager ads{t.engine};
    FakeOfflineBoard board;
    OfflinePanelUI* offline = nullptr;
    bool backKeyDown = false;
    std::vector<std::string> events;
    std::vector<std::string> adTags; // the placements of the videos that were watched through
    engine::Connections listening;

    OfflineWorld() {
        std::string error;
        local = engine::LocalStore::open(folder / "store.db", error);
        EXPECT_NE(local, nullptr) << error;
        t.engine.set_local_store(local.get());
        t.engine.set_wall_clock(&clock);
        std::vector<Sound> sounds;
        for (const char* name : {"ClosePanel", "Canjeo"}) {
            Sound sound;
            sound.clipName = name;
            sound.clips = {std::make_shared<const engine::AudioClip>(engine::AudioClip{name, 0.5})};
            sound.canThisSoundOverlap = true;
            sounds.push_back(std::move(sound));
        }
        audio.SetSounds(std::move(sounds));
        wallet.onAwake();
        wallet.onStart();
        wallet.AddCoins(kGems, CoinType::Gems, false);
        google.onAwake();
        ads.onAwake();
        google.onStart();
        ads.onStart();
        listening +=
            google.onAdCompleted.connect([this](const std::string& tag) { adTags.push_back(tag); });
    }
    ~OfflineWorld() { t.engine.scenes().unload_everything(); }
    OfflineWorld(const OfflineWorld&) = delete;
    OfflineWorld& operator=(const OfflineWorld&) = delete;

    engine::LocalDateTime LocalAt(std::chrono::system_clock::time_point utc) const {
        return engine::to_local_date_time(utc, kOffset);
    }
    // The close time a previous run stored, `before` now.
    void ClosedAgo(std::chrono::seconds before) {
        StoreCloseText(
            engine::format_general_date_time(LocalAt(kNow - before), engine::Culture::invariant()));
    }
    void StoreCloseText(const std::string& text) {
        ASSERT_TRUE(local->set_string(OfflinePanelUI::kCloseTimeKey, text));
    }

    // The game scene starts: the panel reads the close time and checks the offer.
    void Start() {
        {
            engine::Scene& scene = t.scene();
            engine::SceneTree::BuildScope build(scene.tree());
            scene.create_node("Main Camera");
            scene.create_node("RoutineHost").add_component<RoutineHost>();
            engine::Node& holder = scene.create_node("OfflinePanel");
            offline = &holder.add_component<OfflinePanelUI>();
            offline->panel = &holder.create_child("OfflineScreen");
            offline->goldText =
                &offline->panel->create_child("Gold").add_component<engine::ui::Text>();
            offline->backKeyPressed = [this] { return backKeyDown; };
            offline->SetBoard(&board);
        }
        listening += OfflinePanelUI::onPanelOpened.connect([this] { events.push_back("opened"); });
        listening += OfflinePanelUI::onOfflineVideo.connect([this] { events.push_back("video"); });
        listening += OfflinePanelUI::onOfflineGems.connect([this] { events.push_back("gems"); });
        t.clock.run_frames(1);
    }
    void StartAfter(std::chrono::seconds away) {
        ClosedAgo(away);
        Start();
    }
    bool Shown() const { return OfflinePanelUI::opened && offline->panel->active_self(); }
    double Gold() const { return wallet.realCoinAmount(CoinType::Gold); }
    double Gems() const { return wallet.realCoinAmount(CoinType::Gems); }
    std::vector<std::string> Sounds() const { return output.clips_started(); }
    void Settle() { t.clock.run_frames(5); }
};

TEST(OfflineOffer, TheThresholdTheReducedRatesAndTheCapAsTheGameComputesThem) {
    struct Case {
        std::chrono::seconds away;
        double goldPerSecond;
        double offered; // 0: no panel
    };
    const std::vector<Case> cases{
        {179s, 10, 0},   {180s, 10, 990}, {8h, 1, 15840}, {8h + 1s, 1, 17280.25},
        {24h, 1, 31680}, {30h, 1, 31680}, {2h, 0, 0}, // a board without plants
    };
    for (const Case& c : cases) {
        OfflineWorld w;
        w.board.goldPerSecond = c.goldPerSecond;
        w.board.delay = 1.0e6f;
        w.StartAfter(c.away);
        const std::string name = std::to_string(c.away.count()) + " s";
        EXPECT_EQ(w.Shown(), c.offered > 0) << name;
        if (c.offered > 0) {
            EXPECT_DOUBLE_EQ(w.offline->goldGained, c.offered) << name;
            EXPECT_EQ(w.offline->time, c.away) << name;
            EXPECT_EQ(w.events, std::vector<std::string>{"opened"}) << name;
        } else {
            EXPECT_TRUE(w.events.empty()) << name;
        }
    }
}

TEST(OfflineOffer, TheOfflineUpgradeScalesEveryOffer) {
    for (const double seconds : {180.0, 28800.0, 50000.0, 90000.0}) {
        EXPECT_DOUBLE_EQ(OfflinePanelUI::OfflineGold(4, seconds, 1.5f),
                         OfflinePanelUI::OfflineGold(4, seconds, 1.0f) * 1.5)
            << seconds;
    }
}

TEST(OfflineOffer, TheGoldTextShowsTheOfferAndTheBoardGetsItsFreeBoxesUntilItIsFull) {
    {
        OfflineWorld w; // 10 minutes at one box per 30 s: 20 boxes, room for 50
        w.board.freeCells = 50;
        w.StartAfter(10min);
        EXPECT_EQ(w.board.boxes, 20);
        EXPECT_EQ(w.offline->goldText->text(), "+3300 ");
    }
    {
        OfflineWorld w; // an hour's 120 boxes stop when the 13 free cells are taken
        w.StartAfter(1h);
        EXPECT_EQ(w.board.boxes, 13);
        EXPECT_TRUE(w.Shown());
    }
    {
        OfflineWorld w; // a full board: no box, the gold is still offered
        w.board.freeCells = 0;
        w.StartAfter(1h);
        EXPECT_EQ(w.board.boxes, 0);
        EXPECT_TRUE(w.Shown());
    }
}

TEST(OfflineOffer, EachWayToTakeItPaysItsShareOnceOrNothing) {
    struct Case {
        std::string name;
        std::function<void(OfflineWorld&)> act;
        double times; // of the 990 offered; 0: nothing taken, the panel stays
        double gemsLeft;
        std::vector<std::string> events;
        std::vector<std::string> sounds;
    };
    const std::vector<Case> cases{
        {"claim", [](OfflineWorld& w) { w.offline->ClaimReward(); }, 1, kGems, {}, {"ClosePanel"}},
        {"back key",
         [](OfflineWorld& w) {
             w.backKeyDown = true;
             w.t.clock.run_frames(1);
             w.backKeyDown = false;
         },
         1,
         kGems,
         {},
         {"ClosePanel"}},
        {"completed video",
         [](OfflineWorld& w) {
             w.network.script(engine::AdOutcome::Complete);
             w.offline->WatchVideo();
             w.Settle();
         },
         2,
         kGems,
         {"video"},
         {"ClosePanel"}},
        {"skipped video",
         [](OfflineWorld& w) {
             w.network.script(engine::AdOutcome::Skip);
             w.offline->WatchVideo();
             w.Settle();
         },
         0,
         kGems,
         {},
         {}},
        {"failed video",
         [](OfflineWorld& w) {
             w.network.script(engine::AdOutcome::Fail);
             w.offline->WatchVideo();
             w.Settle();
         },
         0,
         kGems,
         {},
         {}},
        {"gems",
         [](OfflineWorld& w) { w.offline->UseGems(); },
         3,
         0,
         {"gems"},
         {"ClosePanel", "Canjeo"}},
        {"too few gems",
         [](OfflineWorld& w) {
             ASSERT_TRUE(w.wallet.SpendCoins(1, CoinType::Gems));
             w.offline->UseGems();
         },
         0,
         kGems - 1,
         {},
         {}},
    };
    for (const Case& c : cases) {
        OfflineWorld w;
        w.board.delay = 1.0e6f;
        w.StartAfter(180s);
        ASSERT_TRUE(w.Shown()) << c.name;
        const double before = w.Gold();
        w.events.clear();
        c.act(w);
        EXPECT_DOUBLE_EQ(w.Gold() - before, 990 * c.times) << c.name;
        EXPECT_DOUBLE_EQ(w.Gems(), c.gemsLeft) << c.name;
        EXPECT_EQ(w.Shown(), c.times == 0) << c.name;
        EXPECT_EQ(w.events, c.events) << c.name;
        EXPECT_EQ(w.Sounds(), c.sounds) << c.name;
        if (c.name == "completed video") {
            EXPECT_EQ(w.adTags, std::vector<std::string>{"Oflline"});
        }
        // Taken once: a second claim pays nothing more.
        const double after = w.Gold();
        w.offline->ClaimReward();
        EXPECT_DOUBLE_EQ(w.Gold() - after, c.times == 0 ? 990 : 0) << c.name;
    }
}

TEST(OfflineCloseTime, PauseAndQuitStoreItAndAReturnAfterAPauseOffersTheTimeAway) {
    OfflineWorld w;
    w.Start(); // the first start ever: nothing stored, nothing offered
    EXPECT_FALSE(w.Shown());
    w.t.engine.set_paused(true);
    EXPECT_EQ(w.local->get_string(OfflinePanelUI::kCloseTimeKey),
              "03/14/2026 16:00:00"); // local time, an hour ahead of UTC
    w.clock.advance(2h);
    w.t.engine.set_paused(false);
    EXPECT_TRUE(w.Shown());
    EXPECT_EQ(w.offline->time, 2h);
    // A second return replaces the offer that was not taken.
    w.t.engine.set_paused(true);
    w.clock.advance(5min);
    w.t.engine.set_paused(false);
    EXPECT_EQ(w.offline->time, 5min);
    EXPECT_DOUBLE_EQ(w.offline->goldGained, 300 * 0.55 * 10);
    w.clock.advance(1min);
    w.t.engine.quit();
    EXPECT_EQ(w.local->get_string(OfflinePanelUI::kCloseTimeKey), "03/14/2026 18:06:00");
}

TEST(OfflineCloseTime, AClockSetBackOrAStoredTimeInTheFutureOffersNothing) {
    {
        OfflineWorld w; // the close time lies a day ahead
        w.StoreCloseText("03/15/2026 16:00:00");
        w.Start();
        EXPECT_FALSE(w.Shown());
        EXPECT_EQ(w.offline->time, 0s);
        EXPECT_EQ(w.board.boxes, 0);
    }
    {
        OfflineWorld w; // paused, then the device clock set back by an hour
        w.Start();
        w.t.engine.set_paused(true);
        w.clock.set(kNow - 1h);
        w.t.engine.set_paused(false);
        EXPECT_FALSE(w.Shown());
        EXPECT_EQ(w.offline->time, 0s);
        EXPECT_DOUBLE_EQ(w.Gold(), 0);
    }
}

TEST(OfflineCloseTime, AStoredTimeThatCannotBeReadCountsAsNow) {
    OfflineWorld w;
    w.StoreCloseText("14.03.2026 um 15 Uhr");
    w.Start();
    EXPECT_FALSE(w.Shown());
    EXPECT_EQ(w.t.log.texts(engine::LogLevel::Warning),
              std::vector<std::string>{
                  "The stored close time \"14.03.2026 um 15 Uhr\" cannot be read: counted as now"});
    // From then on the game keeps a readable one again.
    w.t.engine.set_paused(true);
    w.clock.advance(10min);
    w.t.engine.set_paused(false);
    EXPECT_TRUE(w.Shown());
}

} // namespace
