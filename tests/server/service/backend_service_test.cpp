// The whole service on loopback with a temporary database: its option checks, the seed file,
// serving the real routes over HTTP and HTTPS, and stopping with connections still open.
#include "../http/test_http_client.h"

#include "server/service/backend_service.h"
#include "server/tls/self_signed_certificate.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace {

namespace fs = std::filesystem;
using backend_service::BackendService;
using backend_service::InvalidOptions;
using backend_service::ServiceOptions;
using server_test::PlainClient;

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class BackendServiceTest : public testing::Test {
protected:
    ServiceOptions options() {
        ServiceOptions options;
        options.port = 0;
        options.database = folder_ / "data" / "backend.db";
        options.api.password_limits = backend_service::auth::PasswordLimits::cheapest();
        options.log = [this](const std::string& line) {
            const std::lock_guard lock(log_mutex_);
            log_.push_back(line);
        };
        return options;
    }

    fs::path write_file(const std::string& name, const std::string& text) {
        const fs::path path = folder_ / name;
        std::ofstream(path) << text;
        return path;
    }

    std::vector<std::string> log() {
        const std::lock_guard lock(log_mutex_);
        return log_;
    }

    static std::string login_body(const std::string& custom_id) {
        return R"({"TitleId":"F10B0","CustomId":")" + custom_id + R"(","CreateAccount":true})";
    }

    testing_support::TempDir folder_{"service"};
    std::mutex log_mutex_;
    std::vector<std::string> log_;
};

TEST_F(BackendServiceTest, ContradictoryOptionsAreRefusedNamingTheFlag) {
    struct Case {
        std::function<void(ServiceOptions&)> change;
        std::string named;
    };
    const std::vector<Case> cases = {
        {[](ServiceOptions& o) { o.cert_file = "c.pem"; }, "--key"},
        {[](ServiceOptions& o) { o.key_file = "k.pem"; }, "--cert"},
        {[](ServiceOptions& o) { o.host = "0.0.0.0"; }, "--insecure"},
        {[](ServiceOptions& o) { o.host = "192.168.1.10"; }, "--insecure"},
        {[](ServiceOptions& o) { o.host = "backend.example"; }, "--listen"},
        {[](ServiceOptions& o) { o.threads = 0; }, "--threads"},
        {[](ServiceOptions& o) { o.database.clear(); }, "--db"},
        {[](ServiceOptions& o) { o.api.title_id.clear(); }, "--title-id"},
        {[](ServiceOptions& o) { o.api.redis = "http://127.0.0.1:6379"; }, "--redis"},
        // A shared database needs shared leaderboards; the message says how to go without.
        {[](ServiceOptions& o) { o.database = "postgresql://user:pw@db.example/florimbo"; },
         "--single-instance"},
        {[](ServiceOptions& o) { o.database = "postgres://db.example/florimbo"; }, "--redis"},
    };
    for (const auto& c : cases) {
        ServiceOptions changed = options();
        c.change(changed);
        try {
            BackendService service(changed);
            ADD_FAILURE() << "accepted options that name " << c.named;
        } catch (const InvalidOptions& error) {
            EXPECT_TRUE(contains(error.what(), c.named)) << error.what();
        }
    }
    EXPECT_FALSE(fs::exists(folder_ / "data")) << "refused options never open the database";
}

TEST_F(BackendServiceTest, PlainHttpOffLoopbackIsAllowedWhenInsecure) {
    ServiceOptions insecure = options();
    insecure.host = "0.0.0.0";
    insecure.insecure = true;
    BackendService service(insecure);
    service.start();
    EXPECT_EQ(service.base_url(), "http://127.0.0.1:" + std::to_string(service.port()));
}

TEST_F(BackendServiceTest, SeedFileErrorsNameTheFile) {
    const std::vector<std::pair<fs::path, std::string>> cases = {
        {folder_ / "missing.json", "cannot open"},
        {write_file("broken.json", "{\"titleData\": "), "not valid JSON"},
        {write_file("wrong.json",
                    R"({"titleSettings":{"allowClientToPostPlayerStatistics":"yes"}})"),
         "allowClientToPostPlayerStatistics"},
    };
    for (const auto& [seed, reason] : cases) {
        ServiceOptions seeded = options();
        seeded.seed_file = seed;
        try {
            BackendService service(seeded);
            ADD_FAILURE() << "accepted " << seed;
        } catch (const std::runtime_error& error) {
            EXPECT_TRUE(contains(error.what(), seed.string())) << error.what();
            EXPECT_TRUE(contains(error.what(), reason)) << error.what();
        }
    }
}

TEST_F(BackendServiceTest, ServesTheRoutesOnAPickedPortWithTheSeedAppliedAndLogsEachRequest) {
    ServiceOptions seeded = options();
    seeded.seed_file = write_file("seed.json", R"({"titleData":{"motd":"hello"}})");
    BackendService service(seeded);
    service.start();
    ASSERT_NE(service.port(), 0);
    EXPECT_EQ(service.base_url(), "http://127.0.0.1:" + std::to_string(service.port()));
    EXPECT_TRUE(fs::exists(seeded.database)) << "the database and its folder are created";

    PlainClient client(service.port());
    const auto login = client.post("/Client/LoginWithCustomID", login_body("player-1"));
    ASSERT_TRUE(login);
    ASSERT_EQ(login->status, 200) << login->body;
    const std::string ticket = login->json()["data"]["SessionTicket"];
    const auto title =
        client.post("/Client/GetTitleData", R"({"Keys":["motd"]})", {{"X-Authorization", ticket}});
    ASSERT_TRUE(title);
    EXPECT_EQ(title->status, 200) << title->body;
    EXPECT_EQ(title->json()["data"]["Data"]["motd"], "hello") << title->body;

    service.stop(); // joins the threads: every request line is written by now
    const auto lines = log();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(contains(lines[0], "POST /Client/LoginWithCustomID 200 ")) << lines[0];
    EXPECT_TRUE(contains(lines[1], "POST /Client/GetTitleData 200 ")) << lines[1];
    for (const auto& line : lines) {
        EXPECT_FALSE(contains(line, ticket)) << line;
    }
}

TEST_F(BackendServiceTest, ServesContentDownloadsAtTheAddressItGivesWithoutLoggingTheSignature) {
    ServiceOptions serving = options();
    serving.api.content_dir = folder_ / "content";
    fs::create_directories(serving.api.content_dir);
    std::ofstream(serving.api.content_dir / "notes.txt") << "plain bytes";
    BackendService service(serving);
    service.start();
    PlainClient client(service.port());
    const auto login = client.post("/Client/LoginWithCustomID", login_body("player-1"));
    ASSERT_TRUE(login);
    const std::string ticket = login->json()["data"]["SessionTicket"];
    const auto url = client.post("/Client/GetContentDownloadUrl", R"({"Key":"notes.txt"})",
                                 {{"X-Authorization", ticket}});
    ASSERT_TRUE(url);
    ASSERT_EQ(url->status, 200) << url->body;
    const std::string address = url->json()["data"]["URL"];
    const std::string base = service.base_url();
    ASSERT_EQ(address.substr(0, base.size()), base);
    const std::string target = address.substr(base.size());

    ASSERT_TRUE(client.send(boost::beast::http::verb::get, target, ""));
    const auto file = client.receive();
    ASSERT_TRUE(file);
    EXPECT_EQ(file->status, 200);
    EXPECT_EQ(file->body, "plain bytes");
    EXPECT_EQ(file->content_type, "application/octet-stream");
    // A GET of any other path is still no route.
    ASSERT_TRUE(client.send(boost::beast::http::verb::get, "/Client/GetTitleData", ""));
    EXPECT_EQ(client.receive()->status, 405);

    service.stop();
    const std::string signature = target.substr(target.find("signature=") + 10);
    for (const auto& line : log()) {
        EXPECT_FALSE(contains(line, signature)) << line;
    }
}

TEST_F(BackendServiceTest, AContentFolderThatIsNotAFolderIsNamed) {
    ServiceOptions serving = options();
    serving.api.content_dir = write_file("not-a-folder", "x");
    try {
        BackendService service(serving);
        ADD_FAILURE() << "the service started";
    } catch (const std::runtime_error& error) {
        EXPECT_TRUE(contains(error.what(), "--content-dir")) << error.what();
    }
}

TEST_F(BackendServiceTest, ServesHttpsWithAGeneratedCertificate) {
    const auto files = backend_service::generate_self_signed_certificate(folder_ / "certs");
    ServiceOptions https = options();
    https.cert_file = files.certificate;
    https.key_file = files.private_key;
    BackendService service(https);
    service.start();
    EXPECT_EQ(service.base_url(), "https://127.0.0.1:" + std::to_string(service.port()));

    boost::asio::ssl::context trust(boost::asio::ssl::context::tls_client);
    trust.load_verify_file(files.certificate.string());
    trust.set_verify_mode(boost::asio::ssl::verify_peer);
    server_test::TlsClient client(service.port(), trust);
    ASSERT_FALSE(client.handshake("127.0.0.1"));
    const auto login = client.post("/Client/LoginWithCustomID", login_body("player-tls"));
    ASSERT_TRUE(login);
    EXPECT_EQ(login->status, 200) << login->body;
}

TEST_F(BackendServiceTest, StopEndsOpenConnectionsAndIsSafeTwiceAndTheDataRemains) {
    std::string player;
    {
        BackendService service(options());
        service.start();
        PlainClient kept_open(service.port());
        const auto login = kept_open.post("/Client/LoginWithCustomID", login_body("player-2"));
        ASSERT_TRUE(login);
        player = login->json()["data"]["PlayFabId"];
        service.stop();
        EXPECT_TRUE(kept_open.closed_by_service());
        service.stop();
    }
    BackendService reopened(options()); // the destructor stopped nothing twice and freed the file
    reopened.start();
    PlainClient client(reopened.port());
    const auto login = client.post("/Client/LoginWithCustomID", login_body("player-2"));
    ASSERT_TRUE(login);
    EXPECT_EQ(login->json()["data"]["PlayFabId"], player);
    EXPECT_EQ(login->json()["data"]["NewlyCreated"], false);
}

TEST_F(BackendServiceTest, ABusyPortIsNamed) {
    BackendService first(options());
    first.start();
    ServiceOptions same_port = options();
    same_port.database = folder_ / "other.db";
    same_port.port = first.port();
    BackendService second(same_port);
    try {
        second.start();
        FAIL() << "two services bound one port";
    } catch (const std::runtime_error& error) {
        EXPECT_TRUE(contains(error.what(), std::to_string(first.port()))) << error.what();
    }
}

} // namespace
