// The `state` document and the table of its writers.
#include "game/automation/state_document.h"

#include "game/automation/state_writers.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

const std::vector<StateWriter>& StateWriters() {
    // One writer per line, in the order of the document's sections.
    static const std::vector<StateWriter> writers = {
        WriteRunState,          // scene, frame, time, paused
        WriteLoadState,         // load
        WriteLoginState,        // login
        WriteProfileState,      // profile
        WriteOptionsState,      // options
        WritePanelState,        // panels
        WriteWalletState,       // wallet
        WriteCatalogueState,    // catalogue
        WriteUpgradeState,      // boosts, multipliers, upgrades
        WriteShopState,         // shop
        WriteBoardState,        // board
        WriteGoalsState,        // achievements, quests
        WriteBonusState,        // bonus, dailyVideos
        WriteOfflineState,      // offline
        WriteRouletteState,     // roulette
        WriteMainScreenState,   // mainScreen
        WriteItemScreensState,  // shopItems, levelUp
        WriteHintState,         // hint
        WriteTutorialState,     // tutorial
        WriteRankingState,      // ranking
        WriteNotificationState, // notifications
        WriteConsoleState,      // console
    };
    return writers;
}

nlohmann::ordered_json BuildStateDocument(const StateContext& context) {
    nlohmann::ordered_json document = nlohmann::ordered_json::object();
    for (const StateWriter writer : StateWriters()) {
        writer(context, document);
    }
    return document;
}

nlohmann::ordered_json StateNumber(double value) {
    // Below 2^53 every whole double is exactly an integer.
    constexpr double kExactLimit = 9007199254740992.0;
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < kExactLimit) {
        return static_cast<std::int64_t>(value);
    }
    return value;
}

nlohmann::ordered_json StateFloat(float value) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text - 1, value);
    *written.ptr = '\0';
    return StateNumber(std::strtod(text, nullptr));
}
