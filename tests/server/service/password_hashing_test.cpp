// The whole service with real password hashing on one serving thread: a wrong-password guesser's
// hashes run on the password threads, so other clients are answered while they run.
#include "../http/test_http_client.h"

#include "server/service/backend_service.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using backend_service::BackendService;
using server_test::PlainClient;

TEST(PasswordHashing, OtherRequestsAreAnsweredWhileAGuessersHashesRun) {
    testing_support::TempDir folder{"hashing"};
    backend_service::ServiceOptions options;
    options.port = 0;
    options.database = folder / "backend.db";
    options.threads = 1;
    options.api.password_threads = 1; // the interactive cost: tens of milliseconds per hash
    options.api.throttle.failed_logins_per_address = 0;
    options.api.throttle.failed_logins_per_account = 0;
    options.log = [](const std::string&) {};
    BackendService service(options);
    service.start();

    PlainClient honest(service.port());
    ASSERT_EQ(honest
                  .post("/Client/RegisterPlayFabUser",
                        R"({"Username":"alice","Email":"a@example.org","Password":"secret1"})")
                  ->status,
              200);
    const auto login =
        honest.post("/Client/LoginWithCustomID", R"({"CustomId":"honest","CreateAccount":true})");
    ASSERT_TRUE(login && login->status == 200);
    const std::string ticket = login->json()["data"]["SessionTicket"];

    constexpr int guesses = 4;
    std::atomic<bool> guessing{true};
    int wrong = 0;
    std::thread guesser([&] {
        PlainClient client(service.port(), "127.0.0.2");
        for (int i = 0; i < guesses; ++i) {
            const auto answer = client.post("/Client/LoginWithPlayFab",
                                            R"({"Username":"alice","Password":"guess-)" +
                                                std::to_string(i) + R"("})");
            wrong += answer && answer->json()["error"] == "InvalidUsernameOrPassword";
        }
        guessing = false;
    });
    int answered_meanwhile = 0;
    while (guessing) {
        const auto answer =
            honest.post("/Client/GetTitleData", "{}", {{"X-Authorization", ticket}});
        answered_meanwhile += answer && answer->status == 200;
    }
    guesser.join();
    EXPECT_EQ(wrong, guesses);
    // Hashing on the one serving thread would let through about one request per guess.
    EXPECT_GE(answered_meanwhile, 5 * guesses);
}

} // namespace
