// Command-line options declared in one table that drives both parsing and `--help`.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct OptionSpec {
    std::string name;        // "--data-dir"
    std::string value_name;  // "DIR"; empty for a flag without a value
    std::string description; // one line for --help
};

class CommandLine {
public:
    CommandLine(std::string program, std::string summary, std::vector<OptionSpec> options);

    // Parses the arguments after the program name. On failure returns false and `error` names
    // the offending argument ("unknown option --bogus", "--seconds needs a value S"). An option
    // followed by another option's name is missing its value.
    bool parse(const std::vector<std::string>& arguments, std::string& error);

    bool has(std::string_view name) const;
    std::optional<std::string> value(std::string_view name) const;
    // The option's value as a number; nothing when absent; false with `error` when malformed.
    bool number(std::string_view name, double& out, std::string& error) const;
    // The same, within [low, high] and whole when `whole`; `out` is left as it is when the
    // option is absent, and `error` says the range when the value is outside it.
    bool number_in(std::string_view name, double low, double high, bool whole, double& out,
                   std::string& error) const;

    // The usage text: summary, then one aligned line per option.
    std::string help() const;

private:
    const OptionSpec* find(std::string_view name) const;
    // Whether `argument` is one of the options ("--headless", "--seed=3").
    bool names_option(std::string_view argument) const;

    std::string program_;
    std::string summary_;
    std::vector<OptionSpec> options_;
    std::map<std::string, std::string, std::less<>> given_;
};

} // namespace engine
