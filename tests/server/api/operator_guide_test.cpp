// The operator guide (docs/backend.md) lists every route and every error as the code declares
// them, so that the two cannot drift apart.
#include "server/api/api_error.h"
#include "server/api/route_table.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Gives empty text both when the variable is unset and when the file cannot be opened, since a
// failed stream adds nothing to the text; the test skips in either case.
std::string operator_guide() {
    const char* assets = std::getenv("FLORIMBO_ASSETS_DIR");
    if (assets == nullptr) {
        return {};
    }
    // The docs folder is looked up beside the assets folder: /x/assets leads to
    // /x/docs/backend.md.
    std::ifstream in(std::filesystem::path(assets).parent_path() / "docs" / "backend.md");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(OperatorGuide, ListsEveryRouteAndEveryErrorWithItsCodeAndStatus) {
    const std::string guide = operator_guide();
    if (guide.empty()) {
        GTEST_SKIP() << "FLORIMBO_ASSETS_DIR does not lead to the docs folder";
    }
    for (const backend_service::Route& route : backend_service::route_table()) {
        EXPECT_NE(guide.find("| " + std::string(route.path) + " |"), std::string::npos)
            << route.path;
    }
    for (const backend_service::ApiErrorInfo& error : backend_service::api_errors()) {
        // The row is matched as one piece of text, so the order of the columns and the single
        // spaces around the bars count too.
        const std::string row =
            "| " + std::string(error.text) + " | " + std::to_string(error.code) + " | " +
            std::to_string(error.http_status) + " | " + std::string(error.when) + " |";
        EXPECT_NE(guide.find(row), std::string::npos) << row;
    }
}

} // namespace
