// Table-driven command-line parsing.
#include "engine/cli/command_line.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iomanip>
#include <sstream>

namespace engine {

// Checks arguments against a table of options and keeps the text given for each, which the
// look-ups then read. `parse` has to run first; it drops the results of an earlier call and stops
// at the first bad argument, leaving those before it recorded. The numeric readers treat a missing
// option as success and leave `out` alone, so a caller can preset its default there.
CommandLine::CommandLine(std::string program, std::string summary, std::vector<OptionSpec> options)
    : program_(std::move(program)), summary_(std::move(summary)), options_(std::move(options)) {}

const OptionSpec* CommandLine::find(std::string_view name) const {
    auto it = std::find_if(options_.begin(), options_.end(),
                           [name](const OptionSpec& option) { return option.name == name; });
    return it == options_.end() ? nullptr : &*it;
}

bool CommandLine::names_option(std::string_view argument) const {
    // Cuts at the equals sign so that `--name=value` is recognised too; without one the whole
    // argument is compared.
    return find(argument.substr(0, argument.find('='))) != nullptr;
}

bool CommandLine::parse(const std::vector<std::string>& arguments, std::string& error) {
    given_.clear();
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string name = arguments[i];
        std::optional<std::string> inline_value;
        // Splits at the first equals sign only, so `--out=a=b` gives the value "a=b", and `--out=`
        // gives an empty value that still counts as given.
        if (const auto equals = name.find('='); name.rfind("--", 0) == 0 && equals != name.npos) {
            inline_value = name.substr(equals + 1);
            name = name.substr(0, equals);
        }
        const OptionSpec* option = find(name);
        if (option == nullptr) {
            error = name.empty()              ? "unexpected empty argument \"\""
                    : name.rfind("-", 0) == 0 ? "unknown option " + name
                                              : "unexpected argument " + name;
            return false;
        }
        if (option->value_name.empty()) {
            if (inline_value) {
                error = name + " takes no value";
                return false;
            }
            // The empty text marks the flag as present for `has`. A repeated option overwrites its
            // entry, so the last one wins.
            given_[name] = "";
            continue;
        }
        if (inline_value) {
            given_[name] = *inline_value;
        } else if (i + 1 < arguments.size() && !names_option(arguments[i + 1])) {
            // Advancing `i` consumes the value so that the loop does not read it as an option. A
            // value such as -5 is accepted unless the table has an option of that name.
            given_[name] = arguments[++i];
        } else {
            // `--script --headless` left the value out: "--headless" is not a file name.
            error = name + " needs a value " + option->value_name +
                    (i + 1 < arguments.size() ? " (got the option " + arguments[i + 1] + ")" : "");
            return false;
        }
    }
    return true;
}

bool CommandLine::has(std::string_view name) const {
    return given_.find(name) != given_.end();
}

std::optional<std::string> CommandLine::value(std::string_view name) const {
    auto it = given_.find(name);
    if (it == given_.end()) {
        return std::nullopt;
    }
    return it->second;
}

bool CommandLine::number(std::string_view name, double& out, std::string& error) const {
    const auto text = value(name);
    if (!text) {
        return true;
    }
    double parsed = 0.0;
    const char* end = text->data() + text->size();
    const auto result = std::from_chars(text->data(), end, parsed);
    // Parsing stops at the first character that does not fit, so "12px" fails the end check; "inf"
    // and "nan" do parse and are caught by the finite check.
    if (text->empty() || result.ec != std::errc{} || result.ptr != end || !std::isfinite(parsed)) {
        error = std::string(name) + ": \"" + *text + "\" is not a number";
        return false;
    }
    out = parsed;
    return true;
}

bool CommandLine::number_in(std::string_view name, double low, double high, bool whole, double& out,
                            std::string& error) const {
    // Needed because `number` also succeeds for a missing option, and the 0 in `parsed` would then
    // be range-checked and written to `out`.
    if (!has(name)) {
        return true;
    }
    double parsed = 0.0;
    if (!number(name, parsed, error)) {
        return false;
    }
    // Both bounds are allowed values; when `whole` is set, 2.5 fails because its floor is 2.
    if ((whole && parsed != std::floor(parsed)) || parsed < low || parsed > high) {
        std::ostringstream range;
        // The default precision of six digits would print a bound of 1000000 as 1e+06.
        range << name << " takes " << (whole ? "a whole number" : "a number") << " from "
              << std::setprecision(15) << low << " to " << high;
        error = range.str();
        return false;
    }
    out = parsed;
    return true;
}

std::string CommandLine::help() const {
    std::string text = "Usage: " + program_ + " [options]\n" + summary_ + "\n\nOptions:\n";
    std::size_t width = 0;
    for (const auto& option : options_) {
        // Counts the separating space even for options without a value, so `width` is never less
        // than the text built below and the unsigned subtraction there cannot wrap.
        width = std::max(width, option.name.size() + 1 + option.value_name.size());
    }
    for (const auto& option : options_) {
        std::string left = option.name;
        if (!option.value_name.empty()) {
            left += " " + option.value_name;
        }
        // With a `width` of 13, a 6-character option gets 9 spaces, so descriptions start in one
        // column.
        text += "  " + left + std::string(width - left.size() + 2, ' ') + option.description + "\n";
    }
    return text;
}

} // namespace engine
