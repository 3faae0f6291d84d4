// The operator's seed: applied whole, or refused whole with the field and value that are wrong.
#include "tests/server/api/api_fixture.h"

namespace {

using namespace api_testing;

// Applies seeds through apply_seed and checks the outcome through the client routes, as a player
// would see it. The first test covers values, removal by null and a restart; the second feeds
// malformed seeds, expects an exception that names the faulty part, and at the end reads the title
// data once to see that none of the seeds left a key behind.
class Seed : public ApiFixture {};

TEST_F(Seed, AppliesTitleDataPublisherDataAndSettings) {
    // Gone is null and was never set: removing an absent key is accepted and leaves no entry.
    api().apply_seed({{"titleData", {{"Balance", "{\"speed\":2}"}, {"Gone", nullptr}}},
                      {"publisherData", {{"Studio", "Florimbo"}}},
                      {"titleSettings", {{"allowClientToPostPlayerStatistics", true}}}});
    const Player alice = login("alice");
    // The parentheses around json keep the commas inside its braces from splitting the macro's
    // arguments.
    EXPECT_EQ(call("Client/GetTitleData", json::object(), alice.ticket).data()["Data"],
              (json{{"Balance", "{\"speed\":2}"}}));
    EXPECT_EQ(call("Client/GetPublisherData", {{"Keys", {"Studio"}}}, alice.ticket).data()["Data"],
              (json{{"Studio", "Florimbo"}}));
    EXPECT_EQ(call("Client/UpdatePlayerStatistics",
                   {{"Statistics", {{{"StatisticName", "S"}, {"Value", 1}}}}}, alice.ticket)
                  .status,
              200);
    // A later seed removes with null and survives a restart.
    api().apply_seed({{"titleData", {{"Balance", nullptr}}}});
    // Reopening makes the read below depend on what was stored, not on what the earlier service
    // held in memory.
    reopen();
    EXPECT_TRUE(
        call("Client/GetTitleData", json::object(), login("alice").ticket).data()["Data"].empty());
}

TEST_F(Seed, ErrorsNameTheFieldAndValueAndApplyNothing) {
    struct Case {
        json seed;
        std::string mentions;
    };
    // Four of the cases put a good titleData key, Ok, beside the faulty part. Applying a seed
    // piece by piece could leave Ok behind, which the read after the loop would show.
    const std::vector<Case> cases = {
        {json::array(), "(document)"},
        {{{"titleData", "text"}}, "titleData"},
        {{{"titleData", {{"Ok", "v"}, {"Count", 3}}}}, "titleData.Count"},
        {{{"titleData", {{"Ok", "v"}, {"!Bad", "v"}}}}, "titleData.!Bad"},
        {{{"titleData", {{"Ok", "v"}}}, {"publisherData", {{"Big", std::string(1'000'001, 'x')}}}},
         "publisherData.Big"},
        {{{"titleData", {{"Ok", "v"}}},
          {"titleSettings", {{"allowClientToPostPlayerStatistics", "yes"}}}},
         "\"yes\""},
        {{{"titleSettings", {{"allowEverything", true}}}}, "titleSettings.allowEverything"},
        {{{"catalog", json::array()}}, "catalog"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mentions);
        try {
            api().apply_seed(c.seed);
            // Reached only if apply_seed did not throw. The failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << "the seed was accepted";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.mentions), std::string::npos)
                << error.what();
        }
    }
    EXPECT_TRUE(
        call("Client/GetTitleData", json::object(), login("alice").ticket).data()["Data"].empty());
}

} // namespace
