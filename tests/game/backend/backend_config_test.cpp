// The backend settings file and flags.
#include "game/backend/backend_config.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

namespace {

// Checks how backend settings are read from a JSON file and how a backend URL is accepted or
// refused. Texts go to BackendConfig::load through a SettingsFile, which writes them on
// construction and removes the file when its scope ends; URLs go straight to set_backend. Refusals
// are matched by fragments of the error text. The path varies by the process id alone, so two
// SettingsFile objects alive at once in one process would write the same file.
struct SettingsFile {
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("florimbo-backend-" + std::to_string(::getpid()) + ".json");
    // The stream is a temporary, so it closes at the end of this statement and the text is written
    // out before load opens the path.
    explicit SettingsFile(const std::string& text) { std::ofstream(path) << text; }
    ~SettingsFile() { std::filesystem::remove(path); }
};

TEST(BackendConfig, DefaultsToTheEmbeddedServiceAndReadsTheFileOverThem) {
    std::string error;
    // A path that does not exist is no error: load still returns a config, filled with the
    // built-in values checked below.
    const auto defaults = BackendConfig::load("/nonexistent/backend.json", error);
    ASSERT_TRUE(defaults) << error;
    EXPECT_EQ(defaults->mode, BackendConfig::Mode::Embedded);
    EXPECT_EQ(defaults->title_id, "F10B0");
    EXPECT_EQ(defaults->shared_account_id, "GuestProbe Sandboxes");

    const SettingsFile file(R"({"backend": "https://game.example.com", "titleId": "AB12",
                               "caFile": "/etc/ca.pem", "sharedAccountId": "Guests"})");
    const auto read = BackendConfig::load(file.path, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->mode, BackendConfig::Mode::Remote);
    EXPECT_EQ(read->url, "https://game.example.com");
    EXPECT_EQ(read->title_id, "AB12");
    EXPECT_EQ(read->ca_file, "/etc/ca.pem");
    EXPECT_EQ(read->shared_account_id, "Guests");
}

TEST(BackendConfig, ABadFileNamesTheFieldAndValue) {
    // The last text is balanced JSON, 10000 arrays deep, so it is the depth limit of 128 that
    // refuses it. The empty text shows that an existing but empty file fails, unlike a missing
    // one.
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"{", "syntax error"},
        {"[]", "(top level): expected an object, got []"},
        {R"({"backend": "ftp://x"})", "backend: expected \"embedded\", \"none\" or an http"},
        {R"({"titleId": "a b"})", "titleId: expected letters, digits"},
        {R"({"titleId": 5})", "titleId: expected a string, got 5"},
        {R"({"backned": "none"})", "backned: unknown field"},
        {"", "parse error at line 1, column 1"},
        {"{\"backend\": \"\xFF\"}", "parse error"},
        {R"({"backend": ["none"]})", "backend: expected a string, got [\"none\"]"},
        {R"({"backend": 1e999})", "number overflow"},
        {std::string(10000, '[') + std::string(10000, ']'), "nested deeper than 128 levels"},
    };
    for (const auto& c : cases) {
        const SettingsFile file(c.text);
        std::string error;
        EXPECT_FALSE(BackendConfig::load(file.path, error)) << c.text.substr(0, 40);
        EXPECT_NE(error.find(file.path.string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(BackendConfig, AUrlMustNameAHostAndAPortThatCanBeReached) {
    const struct {
        std::string url;
        std::string error; // empty: accepted
    } cases[] = {
        {"http://127.0.0.1:8480", ""},
        {"https://game.example.com/api/", ""},
        {"http://[::1]:8480", ""},
        {"http://localhost", ""},
        {"http://", R"("http://" has no host (expected http://HOST[:PORT][/PATH]))"},
        {"https:///Client",
         R"("https:///Client" has no host (expected https://HOST[:PORT][/PATH]))"},
        {"http://:8480", "has no host"},
        {"http://host:", R"(has no port after ":")"},
        {"http://host:0", R"(has a bad port "0" (expected 1 to 65535))"},
        {"http://host:65536", R"(has a bad port "65536")"},
        {"http://host:99999999999999999999", "has a bad port"},
        {"http://host:8x", R"(has a bad port "8x")"},
        {"http://a b", R"(has a bad host "a b")"},
        {"http://user@host", R"(has a bad host "user@host")"},
        {"http://[::1", "has a bad host"},
        {"http://[]:80", "has a bad host"},
    };
    for (const auto& c : cases) {
        // A new config for each URL starts in Embedded mode, so finding Embedded after a refusal
        // shows that set_backend left the mode alone.
        BackendConfig config;
        std::string error;
        EXPECT_EQ(config.set_backend(c.url, error), c.error.empty()) << c.url << ": " << error;
        if (!c.error.empty()) {
            EXPECT_NE(error.find(c.error), std::string::npos) << c.url << ": " << error;
            EXPECT_EQ(config.mode, BackendConfig::Mode::Embedded) << c.url;
        }
    }
}

} // namespace
