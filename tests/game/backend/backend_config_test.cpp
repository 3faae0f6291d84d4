// The backend settings file and flags.
#include "game/backend/backend_config.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

namespace {

struct SettingsFile {
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("florimbo-backend-" + std::to_string(::getpid()) + ".json");
    explicit SettingsFile(const std::string& text) { std::ofstream(path) << text; }
    ~SettingsFile() { std::filesystem::remove(path); }
};

TEST(BackendConfig, DefaultsToTheEmbeddedServiceAndReadsTheFileOverThem) {
    std::string error;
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
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"{", "syntax error"},
        {"[]", "(top level): expected an object, got []"},
        {R"({"backend": "ftp://x"})", "backend: expected \"embedded\", \"none\" or an http"},
        {R"({"titleId": "a b"})", "titleId: expected letters, digits"},
        {R"({"titleId": 5})", "titleId: expected a string, got 5"},
        {R"({"backned": "none"})", "backned: unknown field"},
    };
    for (const auto& c : cases) {
        const SettingsFile file(c.text);
        std::string error;
        EXPECT_FALSE(BackendConfig::load(file.path, error)) << c.text;
        EXPECT_NE(error.find(file.path.string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

} // namespace
