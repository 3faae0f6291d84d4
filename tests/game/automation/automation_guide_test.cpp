// The protocol's guide (docs/automation.md) documents every command of the runner's table and no
// other, so that the two cannot drift apart. A command is documented where the "Commands"
// section names it in code: in a `###` heading, or at the start of a bullet.
#include "game/automation/script_runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <span>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string ReadGuide() {
    std::ifstream in(std::filesystem::path(FLORIMBO_ASSETS_DIR).parent_path() / "docs" /
                     "automation.md");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::istringstream in{std::string(text)};
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

// The code spans that document commands: every span of a heading, the first of a bullet.
std::vector<std::string> DocumentedSpans(const std::string& guide) {
    std::vector<std::string> spans;
    std::istringstream in(guide);
    bool inCommands = false;
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("## ")) {
            inCommands = line == "## Commands";
            continue;
        }
        const bool heading = line.starts_with("### ");
        if (!inCommands || (!heading && !line.starts_with("- `"))) {
            continue;
        }
        for (std::size_t open = line.find('`'); open != std::string::npos;
             open = heading ? line.find('`', open) : std::string::npos) {
            const std::size_t close = line.find('`', open + 1);
            if (close == std::string::npos) {
                break;
            }
            spans.push_back(line.substr(open + 1, close - open - 1));
            open = close + 1;
        }
    }
    return spans;
}

// Whether the span starts with the command's name, word for word.
bool Documents(const std::string& span, const ScriptCommand& command) {
    const std::vector<std::string> name = Words(command.name);
    const std::vector<std::string> words = Words(span);
    return words.size() >= name.size() && std::equal(name.begin(), name.end(), words.begin());
}

struct GuideCheck {
    std::vector<std::string> undocumented; // commands of the table the guide does not name
    std::vector<std::string> unknown;      // spans that name no command of the table
};

GuideCheck CheckGuide(const std::string& guide, std::span<const ScriptCommand> commands) {
    const std::vector<std::string> spans = DocumentedSpans(guide);
    GuideCheck check;
    for (const ScriptCommand& command : commands) {
        if (std::none_of(spans.begin(), spans.end(),
                         [&](const std::string& span) { return Documents(span, command); })) {
            check.undocumented.emplace_back(command.name);
        }
    }
    for (const std::string& span : spans) {
        if (std::none_of(commands.begin(), commands.end(),
                         [&](const ScriptCommand& command) { return Documents(span, command); })) {
            check.unknown.push_back(span);
        }
    }
    return check;
}

std::string Listed(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        text += (text.empty() ? "" : ", ") + name;
    }
    return text;
}

TEST(AutomationGuide, DocumentsEveryCommandOfTheTableAndNoOther) {
    const std::string guide = ReadGuide();
    ASSERT_FALSE(guide.empty()) << "docs/automation.md cannot be read";
    const GuideCheck check = CheckGuide(guide, ScriptRunner::Commands());
    EXPECT_TRUE(check.undocumented.empty())
        << "commands docs/automation.md does not document: " << Listed(check.undocumented);
    EXPECT_TRUE(check.unknown.empty())
        << "documented in docs/automation.md but not commands: " << Listed(check.unknown);
}

TEST(AutomationGuide, TheCheckNamesWhatIsMissingOnEitherSide) {
    const ScriptCommand commands[] = {
        {"wait", "", "", nullptr},
        {"quit", "", "", nullptr},
        {"dev scene", "", "", nullptr},
        {"dev box", "", "", nullptr},
    };
    const std::string guide = "## Commands\n"
                              "### `wait S`, `fly TO`\n"
                              "Runs frames; `quit` in a sentence documents nothing.\n"
                              "- `dev scene Game`: opens the game, not `dev box`\n"
                              "- `dev` alone is no command\n"
                              "## The `state` document\n"
                              "### `quit`\n";
    const GuideCheck check = CheckGuide(guide, commands);
    EXPECT_EQ(check.undocumented, (std::vector<std::string>{"quit", "dev box"}));
    EXPECT_EQ(check.unknown, (std::vector<std::string>{"fly TO", "dev"}));
}

} // namespace
