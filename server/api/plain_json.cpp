// The plain-JSON reader: one pass of recursive descent over the text, giving up at the first
// thing it does not read itself.
#include "server/api/plain_json.h"

#include <cstdint>
#include <limits>
#include <string>

namespace backend_service {

namespace {

class PlainReader {
public:
    PlainReader(std::string_view text, int max_depth) : text_(text), depth_left_(max_depth) {}

    // The whole text as one value with nothing but whitespace around it.
    std::optional<nlohmann::json> read() {
        nlohmann::json value;
        skip_whitespace();
        if (!read_value(value)) {
            return std::nullopt;
        }
        skip_whitespace();
        if (at_ != text_.size()) {
            return std::nullopt;
        }
        return value;
    }

private:
    bool at_end() const { return at_ == text_.size(); }
    char next() const { return text_[at_]; }

    void skip_whitespace() {
        while (!at_end() && (next() == ' ' || next() == '\t' || next() == '\n' || next() == '\r')) {
            ++at_;
        }
    }

    // Consumes `c` after any whitespace; false when something else comes.
    bool expect(char c) {
        skip_whitespace();
        if (at_end() || next() != c) {
            return false;
        }
        ++at_;
        return true;
    }

    bool read_value(nlohmann::json& out) {
        if (at_end()) {
            return false;
        }
        switch (next()) {
        case '{':
            return read_object(out);
        case '[':
            return read_array(out);
        case '"': {
            std::string text;
            if (!read_string(text)) {
                return false;
            }
            out = std::move(text);
            return true;
        }
        case 't':
            return read_word("true", true, out);
        case 'f':
            return read_word("false", false, out);
        case 'n':
            return read_word("null", nullptr, out);
        default:
            return read_number(out);
        }
    }

    template <typename Value>
    bool read_word(std::string_view word, Value value, nlohmann::json& out) {
        if (text_.substr(at_, word.size()) != word) {
            return false;
        }
        at_ += word.size();
        out = value;
        return true;
    }

    bool read_object(nlohmann::json& out) {
        if (--depth_left_ < 0) {
            return false;
        }
        ++at_; // '{'
        out = nlohmann::json::object();
        auto& members = out.get_ref<nlohmann::json::object_t&>();
        skip_whitespace();
        if (!at_end() && next() == '}') {
            ++at_;
            ++depth_left_;
            return true;
        }
        do {
            skip_whitespace();
            std::string key;
            nlohmann::json value;
            if (at_end() || next() != '"' || !read_string(key) || !expect(':')) {
                return false;
            }
            skip_whitespace();
            if (!read_value(value)) {
                return false;
            }
            // The last of repeated keys stands, as in nlohmann::json::parse.
            members.insert_or_assign(std::move(key), std::move(value));
        } while (expect(','));
        if (!expect('}')) {
            return false;
        }
        ++depth_left_;
        return true;
    }

    bool read_array(nlohmann::json& out) {
        if (--depth_left_ < 0) {
            return false;
        }
        ++at_; // '['
        out = nlohmann::json::array();
        auto& items = out.get_ref<nlohmann::json::array_t&>();
        skip_whitespace();
        if (!at_end() && next() == ']') {
            ++at_;
            ++depth_left_;
            return true;
        }
        do {
            skip_whitespace();
            nlohmann::json item;
            if (!read_value(item)) {
                return false;
            }
            items.push_back(std::move(item));
        } while (expect(','));
        if (!expect(']')) {
            return false;
        }
        ++depth_left_;
        return true;
    }

    // Printable ASCII and the escapes that stand for one ASCII character.
    bool read_string(std::string& out) {
        ++at_; // '"'
        for (;;) {
            const std::size_t run = at_;
            while (!at_end() && is_plain_character(next())) {
                ++at_;
            }
            out.append(text_.substr(run, at_ - run));
            if (at_end()) {
                return false;
            }
            const char c = next();
            ++at_;
            if (c == '"') {
                return true;
            }
            if (c != '\\' || at_end()) {
                return false; // a control character or a byte outside ASCII
            }
            const char escaped = unescaped(next());
            if (escaped == '\0') {
                return false; // \u, or not an escape at all
            }
            out.push_back(escaped);
            ++at_;
        }
    }

    static bool is_plain_character(char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x20 && byte < 0x80 && c != '"' && c != '\\';
    }

    static char unescaped(char c) {
        switch (c) {
        case '"':
        case '\\':
        case '/':
            return c;
        case 'b':
            return '\b';
        case 'f':
            return '\f';
        case 'n':
            return '\n';
        case 'r':
            return '\r';
        case 't':
            return '\t';
        default:
            return '\0';
        }
    }

    // A whole number: unsigned when it has no sign, signed when it has one, as the full parser
    // types them.
    bool read_number(nlohmann::json& out) {
        const bool negative = next() == '-';
        if (negative) {
            ++at_;
        }
        const std::size_t first = at_;
        std::uint64_t magnitude = 0;
        while (!at_end() && next() >= '0' && next() <= '9') {
            const auto digit = static_cast<std::uint64_t>(next() - '0');
            if (magnitude > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) {
                return false;
            }
            magnitude = magnitude * 10 + digit;
            ++at_;
        }
        const std::size_t digits = at_ - first;
        if (digits == 0 || (digits > 1 && text_[first] == '0')) {
            return false;
        }
        if (!at_end() && (next() == '.' || next() == 'e' || next() == 'E')) {
            return false;
        }
        if (!negative) {
            out = magnitude;
            return true;
        }
        constexpr auto most_negative =
            static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + 1;
        if (magnitude > most_negative) {
            return false;
        }
        out = magnitude == most_negative ? std::numeric_limits<std::int64_t>::min()
                                         : -static_cast<std::int64_t>(magnitude);
        return true;
    }

    std::string_view text_;
    std::size_t at_ = 0;
    int depth_left_;
};

} // namespace

std::optional<nlohmann::json> read_plain_json(std::string_view text, int max_depth) {
    return PlainReader(text, max_depth).read();
}

} // namespace backend_service
