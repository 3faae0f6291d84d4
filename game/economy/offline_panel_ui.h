// The offline panel: when the game comes back after three minutes or more away, it offers the
// gold the board would have earned meanwhile at a reduced rate (capped at 24 hours), drops free
// boxes on the board for the time away, and lets the player take the gold once, twice over after
// a rewarded video ("Oflline") or three times over for 5 gems.
//
// The close time is kept in the local store under "RUA278ANKAY" in the device culture's general
// date and time format, written on every pause and on quit. A close time that is absent or cannot
// be read counts as now; one that is not earlier than now (the clock was set back) offers nothing.
//
// The board, the merge hint and the bonus timer read `opened` and treat the panel like any open
// panel. One offline panel is live per scene (a second destroys its own object).
#pragma once

#include "engine/core/event.h"
#include "engine/text/culture_date.h"
#include "game/core/coin.h"
#include "game/core/owned_state.h"
#include "game/core/scene_singleton.h"
#include "game/economy/offline_board.h"

#include <chrono>
#include <functional>
#include <string_view>

namespace engine {
class Node;
namespace ui {
class Text;
}
} // namespace engine

class OfflinePanelUI : public SceneSingleton<OfflinePanelUI> {
    bool shown_ = false;
    engine::Event<> panelOpened_;
    engine::Event<> offlineVideo_;
    engine::Event<> offlineGems_;

public:
    static constexpr std::string_view kCloseTimeKey = "RUA278ANKAY";
    static constexpr std::string_view kVideoPlacement = "Oflline";
    static constexpr std::string_view kGemsSound = "Canjeo";
    static constexpr std::string_view kCloseSound = "ClosePanel";
    // The shortest absence that earns, the longest that counts, and where the rate drops.
    static constexpr std::chrono::seconds kThreshold{180};
    static constexpr double kCapSeconds = 86400.0;
    static constexpr double kFirstHoursSeconds = 28800.0;
    static constexpr int kGemsPrice = 5;
    static constexpr int kOpeningTutorial = 0;

    // Whether the live panel is shown, and its events: shown, the doubled reward taken, the
    // tripled reward taken.
    static constexpr OwnedFlag<OfflinePanelUI, &OfflinePanelUI::shown_> opened{};
    static constexpr OwnedEvent<OfflinePanelUI, &OfflinePanelUI::panelOpened_> onPanelOpened{};
    static constexpr OwnedEvent<OfflinePanelUI, &OfflinePanelUI::offlineVideo_> onOfflineVideo{};
    static constexpr OwnedEvent<OfflinePanelUI, &OfflinePanelUI::offlineGems_> onOfflineGems{};

    // Set when the scene is assembled: the panel object (hidden at start), the offered gold's
    // text, the time away's text (optional), and whether the back key went down this frame.
    engine::Node* panel = nullptr;
    engine::ui::Text* goldText = nullptr;
    engine::ui::Text* timeText = nullptr;
    std::function<bool()> backKeyPressed;

    // The last close time, the time away at the last return and the gold offered.
    engine::LocalDateTime closeTime;
    std::chrono::seconds time{0};
    Coin goldGained = 0;

    // The gold offered for `seconds` away at `goldPerSecond` with the offline upgrade's factor
    // `multiplier`: 0.55 s of earnings a second up to 8 hours; past 8 hours the first 8 count as
    // 17280 s and each further second (up to 24 hours) as 0.25 s.
    static Coin OfflineGold(Coin goldPerSecond, double seconds, float multiplier);
    // "8h 05m", "3m 00s": the time away as the panel shows it.
    static std::string AwayText(std::chrono::seconds away);

    // The board hands itself over once it holds the saved cells (a check due at the scene's
    // start runs then), and takes itself back when it goes.
    void SetBoard(OfflineBoard* board);
    void LeaveBoard(const OfflineBoard* board);

    // Computes the offer for the time since closeTime and shows the panel when there is one.
    void CheckReward();
    // Takes the offer once (also the back key while shown).
    void ClaimReward();
    // A rewarded video "Oflline"; when it pays, the offer twice over.
    void WatchVideo();
    // 5 gems; when paid, the offer three times over.
    void UseGems();

    bool IsShown() const { return shown_; }

protected:
    void on_started() override;
    void on_paused(bool paused) override;
    void on_quitting() override;
    void on_late_step(double dt) override;
    void on_unregistered() override;

private:
    engine::LocalDateTime LocalNow() const;
    engine::Culture DeviceCulture() const;
    void ReadCloseTime();
    void StoreCloseTime();
    // Credits `times` the offer, then closes the panel.
    void Take(double times);
    void Close();
    void Show();

    OfflineBoard* board_ = nullptr;
    bool startCheckDue_ = false;
};
