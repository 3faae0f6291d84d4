// Posting the gold total to the ranking.
#include "game/ranking/rank_updater.h"

#include "engine/engine.h"
#include "game/backend/velmora_server.h"
#include "game/core/data_manager.h"
#include "game/core/magnitudes.h"
#include "game/economy/gold_manager.h"
#include "game/ranking/gold_statistic.h"

#include <variant>

// Posts the player's gold total against a deadline kept in wall-clock time, and again on each
// pause and on quitting. The start sets the first deadline one period ahead and launches a routine
// that sleeps until `nextPost_`, posts, saves and moves the deadline on. When the device clock is
// moved, the routine is restarted to measure the wait afresh.
void RankUpdater::on_started() {
    nextPost_ = WallNow() + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                std::chrono::duration<double>(updateFrecuency));
    clockMoved_ = engine().on_wall_clock_moved.connect([this] {
        // Posts that ended at a logout are not revived by a clock move.
        if (Posting()) {
            StartPosting(); // the same moment, measured again on the moved clock
        }
    });
    StartPosting();
}

void RankUpdater::on_paused(bool paused) {
    if (paused) {
        UpdateRanking();
    }
}

void RankUpdater::on_quitting() {
    UpdateRanking();
}

void RankUpdater::on_destroyed() {
    clockMoved_.disconnect();
}

bool RankUpdater::Posting() const {
    return engine().routines().is_running(posting_);
}

std::chrono::system_clock::time_point RankUpdater::WallNow() const {
    return engine().wall_clock().now_utc();
}

void RankUpdater::StartPosting() {
    // Stopped first so that two routines never post side by side; `nextPost_` is left as it was.
    engine().routines().stop(posting_);
    posting_ = engine().routines().start(*this, PeriodicPost());
}

engine::Routine RankUpdater::PeriodicPost() {
    const auto period = std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::duration<double>(updateFrecuency));
    while (VelmoraServer::Login::isLogged()) {
        // If 50 seconds are left and the clock jumps 20 ahead, the restarted routine waits 30.
        const std::chrono::duration<double> left = nextPost_ - WallNow();
        if (left.count() > 0.0) {
            co_await engine::wait_seconds(left.count());
            continue; // looks at the login and the clock again
        }
        UpdateRanking();
        DataManager::SaveAllUserData();
        // Counted from now, not from the old deadline: a clock moved ten periods ahead brings one
        // post, not ten.
        nextPost_ = WallNow() + period;
    }
}

void RankUpdater::UpdateRanking() {
    if (!VelmoraServer::Login::isLogged()) {
        return;
    }
    const GoldManager* wallet = GoldManager::Required(engine());
    const Magnitudes* magnitudes = Magnitudes::Instance();
    if (wallet == nullptr || magnitudes == nullptr) {
        return;
    }
    const auto encoded = gold_statistic::Encode(wallet->GetGoldEarned(), *magnitudes);
    if (const auto* unreadable = std::get_if<gold_statistic::Unreadable>(&encoded)) {
        engine().log().error("Parse Error: " + unreadable->value + " " + unreadable->index);
        return;
    }
    // A result that is neither unreadable nor a number is passed over without a post or a log
    // line.
    if (const auto* number = std::get_if<std::int32_t>(&encoded)) {
        VelmoraServer::Statistics::Client::UpdateStatistic(std::string(kStatistic), 0, *number);
    }
}
