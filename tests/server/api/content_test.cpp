// News, content downloads, push registrations and the server-side functions.
#include "tests/server/api/economy_fixture.h"

#include <fstream>

namespace {

using namespace api_testing;

class Content : public EconomyFixture {
protected:
    Content() {
        settings.content_dir = content_.path();
        std::filesystem::create_directories(content_ / "levels");
        std::ofstream(content_ / "levels" / "one.json") << "{\"level\":1}";
        std::filesystem::create_directories(outside_.path());
        std::ofstream(outside_ / "secret.txt") << "secret";
        std::filesystem::create_symlink(outside_ / "secret.txt", content_ / "link.txt");
    }

    // GET of a download address, as the listener hands it over.
    backend_service::ApiResponse download(const std::string& url) {
        const std::string prefix = "http://service.test/";
        EXPECT_EQ(url.substr(0, prefix.size()), prefix) << url;
        const std::string rest = url.substr(prefix.size());
        const auto query = rest.find('?');
        return api().handle({rest.substr(0, query),
                             query == std::string::npos ? "" : rest.substr(query + 1), "", ""});
    }

    testing_support::TempDir content_{"content"};
    testing_support::TempDir outside_{"outside"};
};

TEST_F(Content, NewsComeNewestFirstAndCountLimitsThem) {
    const Player alice = login("alice");
    for (const auto& [title, when] :
         std::vector<std::pair<std::string, std::string>>{{"old", "2024-01-01T00:00:00Z"},
                                                          {"new", "2024-03-01T00:00:00.500Z"},
                                                          {"mid", "2024-02-01T00:00:00Z"}}) {
        ASSERT_EQ(
            admin("Admin/AddNews", {{"Title", title}, {"Body", "b"}, {"Timestamp", when}}).status,
            200);
    }
    const json news = call("Client/GetTitleNews", json::object(), alice.ticket).data()["News"];
    ASSERT_EQ(news.size(), 3U);
    EXPECT_EQ(news[0]["Title"], "new");
    EXPECT_EQ(news[0]["Timestamp"], "2024-03-01T00:00:00.500Z");
    EXPECT_EQ(news[2]["Title"], "old");
    EXPECT_TRUE(news[0].contains("NewsId"));
    EXPECT_EQ(call("Client/GetTitleNews", {{"Count", 1}}, alice.ticket).data()["News"].size(), 1U);
    EXPECT_TRUE(call("Client/GetTitleNews", {{"Count", 0}}, alice.ticket).data()["News"].empty());
    expect_error(call("Client/GetTitleNews", {{"Count", -1}}, alice.ticket), "InvalidParams");
    expect_error(
        admin("Admin/AddNews", {{"Title", "t"}, {"Body", "b"}, {"Timestamp", "yesterday"}}),
        "InvalidParams");
}

TEST_F(Content, ADownloadAddressServesTheFileAndNothingElse) {
    const Player alice = login("alice");
    const Answer url = call("Client/GetContentDownloadUrl",
                            {{"Key", "levels/one.json"}, {"ThruCDN", true}}, alice.ticket);
    ASSERT_EQ(url.status, 200) << url.body.dump();
    const backend_service::ApiResponse file = download(url.data()["URL"]);
    EXPECT_EQ(file.status, 200);
    EXPECT_EQ(file.body, "{\"level\":1}");
    EXPECT_EQ(file.content_type, "application/octet-stream");

    // Keys that leave the folder, name no file, or lead out through a link.
    for (const std::string key :
         {"../outside/secret.txt", "levels/../../x", "/etc/passwd", "levels", "levels/two.json",
          "link.txt", "levels//one.json", "levels/one.json\\..", ""}) {
        SCOPED_TRACE(key);
        const Answer refused = call("Client/GetContentDownloadUrl", {{"Key", key}}, alice.ticket);
        expect_error(refused, key.empty() ? "InvalidParams" : "FileNotFound");
    }

    // An address the service did not give, or one that has expired, serves nothing.
    std::string forged = url.data()["URL"];
    forged.replace(forged.find("levels/one.json"), 15, "levels/two.json");
    EXPECT_EQ(json::parse(download(forged).body)["error"], "NotAuthorized");
    now += std::chrono::hours(2);
    EXPECT_EQ(json::parse(download(url.data()["URL"]).body)["error"], "NotAuthorized");
}

TEST_F(Content, WithoutAContentFolderNoKeyHasAFile) {
    settings.content_dir.clear();
    reopen();
    const Player alice = login("alice");
    expect_error(call("Client/GetContentDownloadUrl", {{"Key", "levels/one.json"}}, alice.ticket),
                 "FileNotFound");
}

TEST_F(Content, PushRegistrationsNeedADeviceToken) {
    const Player alice = login("alice");
    for (const std::string route : {"Client/RegisterForIOSPushNotification",
                                    "Client/AndroidDevicePushNotificationRegistration"}) {
        SCOPED_TRACE(route);
        expect_error(call(route, json::object(), alice.ticket), "InvalidParams");
        EXPECT_EQ(call(route,
                       {{"DeviceToken", "abc"},
                        {"SendPushNotificationConfirmation", true},
                        {"ConfirmationMessage", "hi"}},
                       alice.ticket)
                      .data(),
                  json::object());
    }
}

TEST_F(Content, OnlyTheFunctionsTheOperatorEnabledRun) {
    const Player alice = login("alice");
    const json echo = {{"FunctionName", "echo"}, {"FunctionParameter", "hello"}};
    const Answer off = call("Client/ExecuteCloudScript", echo, alice.ticket);
    ASSERT_EQ(off.status, 200);
    EXPECT_EQ(off.data()["Error"]["Error"], "CloudScriptNotFound");
    EXPECT_FALSE(off.data().contains("FunctionResult"));

    api().apply_seed({{"cloudScriptFunctions", {"echo", "inventoryCount"}}});
    EXPECT_EQ(call("Client/ExecuteCloudScript", echo, alice.ticket).data()["FunctionResult"],
              "hello");
    EXPECT_EQ(call("Client/ExecuteCloudScript", {{"FunctionName", "inventoryCount"}}, alice.ticket)
                  .data()["FunctionResult"],
              0);
    EXPECT_EQ(call("Client/ExecuteCloudScript", {{"FunctionName", "serverTime"}}, alice.ticket)
                  .data()["Error"]["Error"],
              "CloudScriptNotFound");
    expect_error(call("Client/ExecuteCloudScript", json::object(), alice.ticket), "InvalidParams");
}

} // namespace
