// Program arguments as the command-line table reads them, one argument a line of the input. What
// is read writes out as `--name=value` arguments that read back the same; a refusal names the
// argument it stopped at; a number option's value is a number or refused naming the option.
#include "engine/cli/command_line.h"
#include "fuzz/fuzz_support.h"

#include <string>
#include <vector>

namespace {

// Flags, options with a value, and one whose value is read as a number, as the programs have.
engine::CommandLine make_command_line() {
    return engine::CommandLine("fuzzed", "Arguments under test.",
                               {{"--help", "", "show this help and exit"},
                                {"--headless", "", "no window"},
                                {"--seconds", "S", "how long"},
                                {"--script", "FILE", "the script"},
                                {"--backend", "URL", "the backend"}});
}

const std::vector<std::string> kNames = {"--help", "--headless", "--seconds", "--script",
                                         "--backend"};

std::vector<std::string> split_lines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> arguments = split_lines(fuzz::as_text(data, size));
    engine::CommandLine command_line = make_command_line();
    std::string error;
    if (!command_line.parse(arguments, error)) {
        bool names_one = false;
        for (const std::string& argument : arguments) {
            // An option is named without its "=value", an empty argument as "".
            const std::string name = argument.empty() ? "\"\""
                                     : argument.starts_with("--")
                                         ? argument.substr(0, argument.find('='))
                                         : argument;
            names_one = names_one || error.find(name) != std::string::npos;
        }
        fuzz::check(names_one, "a refusal names no argument", error);
        return 0;
    }
    std::vector<std::string> written;
    for (const std::string& name : kNames) {
        if (const auto value = command_line.value(name)) {
            written.push_back(value->empty() && (name == "--help" || name == "--headless")
                                  ? name
                                  : name + "=" + *value);
        }
    }
    engine::CommandLine again = make_command_line();
    std::string again_error;
    fuzz::check(again.parse(written, again_error), "written arguments are refused", again_error);
    for (const std::string& name : kNames) {
        fuzz::check(again.value(name) == command_line.value(name),
                    "written arguments read back different", name);
    }
    double seconds = 0.0;
    std::string number_error;
    if (!command_line.number("--seconds", seconds, number_error)) {
        fuzz::check(number_error.starts_with("--seconds: "),
                    "a bad number does not name the option", number_error);
    }
    command_line.help();
    return 0;
}
