// Automation script lines: the words of a line, and each word as the commands read it (number,
// whole number, board target, clock time). What is read writes back as text that reads the same.
#include "fuzz/fuzz_support.h"
#include "game/automation/script_words.h"

#include <cmath>
#include <string>

namespace {

// Splits the input into lines and the lines into words, then offers each word to all four readers,
// as one word may suit several. A reader that declines a word is no failure. What is read must
// hold up: numbers are finite, and whole numbers and clock times survive being written and read
// again.
void check_word(const std::string& word) {
    if (const auto number = ParseScriptNumber(word)) {
        fuzz::check(std::isfinite(*number), "a number word reads as no finite number", word);
    }
    if (const auto whole = ParseScriptInt(word)) {
        fuzz::check(ParseScriptInt(std::to_string(*whole)) == whole,
                    "a whole number does not read back", word);
    }
    if (const auto target = ParseScriptTarget(word)) {
        fuzz::check(target->kind != ScriptTarget::Kind::Cell || target->cell >= 0,
                    "a cell target below 0", word);
    }
    if (const auto time = ParseScriptClockTime(word)) {
        std::string text = FormatScriptLocalTime(time->local);
        // Written only when the word had an offset, so the comparison below also catches one that
        // appears or vanishes.
        if (time->utcOffset) {
            text += FormatScriptUtcOffset(*time->utcOffset);
        }
        const auto again = ParseScriptClockTime(text);
        fuzz::check(again.has_value(), "a clock time does not read back", word + " as " + text);
        fuzz::check(FormatScriptLocalTime(again->local) == FormatScriptLocalTime(time->local) &&
                        again->utcOffset == time->utcOffset,
                    "a clock time reads back different", word + " as " + text);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::as_text(data, size);
    std::size_t start = 0;
    // With <=, empty input still gives one empty line. For "ab\n" the starts are 0 and 3, then 4
    // ends the loop before substr could get a start past the end.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        if (const auto words = SplitScriptWords(text.substr(start, end - start))) {
            for (const std::string& word : *words) {
                check_word(word);
            }
        }
        start = end + 1;
    }
    return 0;
}
