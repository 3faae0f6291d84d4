// The authored bonus delays: the shipped file, and the faults a file is refused for.
#include "game/rewards/bonus_delays.h"

#include "game/assembly/game_assembly.h"

#include <gtest/gtest.h>

namespace {

using nlohmann::json;

json Delays(double start, double min, double max, double fallback) {
    return {{"startDuration", start},
            {"minDuration", min},
            {"maxDuration", max},
            {"defaultDuration", fallback}};
}

TEST(BonusDelays, TheShippedDelaysLoad) {
    std::string error;
    const auto delays = BonusDelays::Load(GameAssembly::default_assets_dir() / kBonusFile, error);
    ASSERT_TRUE(delays) << error;
    EXPECT_LE(delays->minDuration, delays->maxDuration);
}

TEST(BonusDelays, EachFaultIsRefusedNamingFileFieldAndValue) {
    struct Case {
        json root;
        std::string error;
    };
    json missing = Delays(30, 60, 90, 45);
    missing.erase("defaultDuration");
    json extra = Delays(30, 60, 90, 45);
    extra["shownDuration"] = 10;
    const Case cases[] = {
        {Delays(30, 60, 60, 45), ""},
        {missing, "bonus.json: defaultDuration: missing field"},
        {extra, "bonus.json: shownDuration: unknown field"},
        {Delays(0, 60, 90, 45),
         "bonus.json: startDuration: expected a number of seconds from 1 to 86400, got 0.0"},
        {Delays(30, 60, 90, 86401),
         "bonus.json: defaultDuration: expected a number of seconds from 1 to 86400, got 86401.0"},
        {Delays(30, 90, 60, 45),
         "bonus.json: maxDuration: expected a number of seconds not below minDuration, got 60.0"},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto delays = BonusDelays::Parse(engine::JsonFile("bonus.json", c.root), error);
        EXPECT_EQ(delays.has_value(), c.error.empty()) << c.root.dump();
        EXPECT_EQ(error, c.error) << c.root.dump();
    }
}

} // namespace
