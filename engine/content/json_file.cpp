// Reading content files without exceptions escaping, and the shared error wording.
#include "engine/content/json_file.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

namespace engine {
namespace {

constexpr std::size_t kLongestShownValue = 40;

// nlohmann prefixes messages with "[json.exception.parse_error.101] "; the player-facing part
// ("parse error at line 2, column 5: ...") follows it.
std::string without_exception_tag(std::string_view message) {
    if (message.starts_with('[')) {
        const auto end = message.find("] ");
        if (end != std::string_view::npos) {
            message.remove_prefix(end + 2);
        }
    }
    return std::string(message);
}

// "line 2, column 5" of the byte at `offset`, counted as the parser's messages count.
std::string line_and_column(std::string_view text, std::size_t offset) {
    const std::string_view before = text.substr(0, offset);
    const std::size_t line_start = before.rfind('\n') + 1; // 0 on the first line
    return "line " + std::to_string(std::count(before.begin(), before.end(), '\n') + 1) +
           ", column " + std::to_string(offset - line_start + 1);
}

} // namespace

std::optional<nlohmann::json> parse_json(std::string_view text, std::string& error) {
    // The parser takes a NUL byte for the end of the text and ignores whatever follows it.
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        error = "parse error at " + line_and_column(text, nul) +
                ": a NUL byte, which JSON text never holds";
        return std::nullopt;
    }
    bool too_deep = false;
    // The callback sees each array and object start with the depth around it (0 at the top);
    // one past the limit is dropped whole, so the parsed document stays shallow whatever the
    // text holds.
    const auto within_limit = [&too_deep](int depth, nlohmann::json::parse_event_t event,
                                          nlohmann::json&) {
        const bool opens = event == nlohmann::json::parse_event_t::array_start ||
                           event == nlohmann::json::parse_event_t::object_start;
        if (opens && depth >= kJsonDepthLimit) {
            too_deep = true;
            return false;
        }
        return true;
    };
    try {
        nlohmann::json value = nlohmann::json::parse(text, within_limit);
        if (too_deep) {
            error = "nested deeper than " + std::to_string(kJsonDepthLimit) + " levels";
            return std::nullopt;
        }
        return value;
    } catch (const nlohmann::json::exception& e) {
        error = without_exception_tag(e.what());
        return std::nullopt;
    }
}

std::optional<JsonFile> JsonFile::parse(std::string name, std::string_view text,
                                        std::string& error) {
    auto root = parse_json(text, error);
    if (!root) {
        error = name + ": " + error;
        return std::nullopt;
    }
    return JsonFile(std::move(name), std::move(*root));
}

std::optional<JsonFile> JsonFile::read(const std::filesystem::path& path, std::string& error) {
    const std::string name = path.generic_string();
    std::error_code code;
    if (!std::filesystem::is_regular_file(path, code)) {
        error = name + ": cannot read file (missing or not a regular file)";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.is_open() || in.bad()) {
        error = name + ": cannot read file";
        return std::nullopt;
    }
    return parse(name, text, error);
}

JsonFile::JsonFile(std::string name, nlohmann::json root)
    : name_(std::move(name)), root_(std::move(root)) {}

std::string JsonFile::error(std::string_view message) const {
    return name_ + ": " + std::string(message);
}

std::string JsonFile::error(std::string_view field, std::string_view message) const {
    return name_ + ": " + std::string(field) + ": " + std::string(message);
}

std::string JsonFile::expected(std::string_view field, std::string_view what,
                               const nlohmann::json& got) const {
    return error(field, "expected " + std::string(what) + ", got " + describe_json(got));
}

std::string json_entry(std::string_view field, std::size_t index) {
    return std::string(field) + "[" + std::to_string(index) + "]";
}

std::string describe_json(const nlohmann::json& value) {
    // Replacement keeps a message printable even for invalid UTF-8 in a string.
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() > kLongestShownValue) {
        std::size_t cut = kLongestShownValue;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
            --cut; // never split a UTF-8 sequence
        }
        text.resize(cut);
        text += "...";
    }
    return text;
}

} // namespace engine
