// Typed reading of the fields of an authored JSON object, with every fault worded the one way
// JsonFile words them ("file: field: expected X, got Y", "missing field", "unknown field").
//
// The first fault is kept in `error` and every later read of the same reader, and of the readers
// made from it, fails quietly and returns a default: a loader reads as a list of fields and
// checks ok() once at the end.
#pragma once

#include "engine/content/json_file.h"

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// The numbers a field accepts, and how messages describe them ("a number from 0 to 1").
struct NumberRange {
    double low = -std::numeric_limits<double>::max();
    double high = std::numeric_limits<double>::max();
    bool above_low = false; // `low` itself is refused
    std::string_view what = "a number";
};

class FieldReader {
public:
    // The root of `file`, which must be an object.
    FieldReader(const JsonFile& file, std::string& error);

    // Readers point at the state of the one they came from, so none is copied or moved.
    FieldReader(const FieldReader&) = delete;
    FieldReader& operator=(const FieldReader&) = delete;

    bool ok() const { return !failed_; }
    // "<path>.<key>", or the key alone at the root: how messages name a member.
    std::string field(std::string_view key) const;

    // Keeps `message` as the fault unless one is already kept; always false.
    bool fail(std::string message);
    // "<field>: <message>"; at the root when `field` is empty.
    bool error(std::string_view field, std::string_view message);
    // "<field>: expected <what>, got <value>"; at the root when `field` is empty.
    bool expected(std::string_view field, std::string_view what, const nlohmann::json& got);
    // "<field>: duplicate of <first>, <value>", for an entry that repeats an earlier one.
    bool duplicate(std::string_view field, std::string_view first, const nlohmann::json& value);

    // Every member must be one of `known`.
    void only(std::initializer_list<std::string_view> known);
    // The member, or none after a "missing field" fault.
    const nlohmann::json* required(std::string_view key);
    // The member, or none when it is absent (or the reader has failed).
    const nlohmann::json* optional(std::string_view key);

    // A non-empty string.
    std::string text(std::string_view key);
    std::optional<std::string> optional_text(std::string_view key);
    // A finite number in `range`.
    double number(std::string_view key, const NumberRange& range);
    double number(const nlohmann::json& value, std::string_view field, const NumberRange& range);
    double optional_number(std::string_view key, const NumberRange& range, double absent);
    // A whole number from `low` to `high`.
    int integer(std::string_view key, int low, int high, std::string_view what);
    int integer(const nlohmann::json& value, std::string_view field, int low, int high,
                std::string_view what);
    // true or false.
    bool optional_flag(std::string_view key, bool absent);
    // A string that `parse` accepts (it returns an optional), turned into its value.
    template <typename Parse>
    auto parsed(std::string_view key, Parse parse, std::string_view what)
        -> std::remove_cvref_t<decltype(*parse(std::string()))>;

    // A non-empty array; `what` names its entries ("a non-empty array of <what>").
    const nlohmann::json* array(std::string_view key, std::string_view what);
    // An array, possibly empty, or none when the member is absent.
    const nlohmann::json* optional_array(std::string_view key, std::string_view what);
    // The reader of a member that must be an object.
    FieldReader object(std::string_view key);
    // The reader of `value`, named `field` in messages, which must be an object: an array's
    // entry, say.
    FieldReader object(const nlohmann::json& value, std::string field);

private:
    FieldReader(FieldReader& parent, const nlohmann::json* value, std::string path);

    const JsonFile& file_;
    const nlohmann::json* object_; // none once a fault has been kept
    std::string path_;
    std::string& error_;
    bool own_failed_ = false;
    bool& failed_; // shared with the reader this one came from
};

template <typename Parse>
auto FieldReader::parsed(std::string_view key, Parse parse, std::string_view what)
    -> std::remove_cvref_t<decltype(*parse(std::string()))> {
    using Value = std::remove_cvref_t<decltype(*parse(std::string()))>;
    const nlohmann::json* value = required(key);
    if (value == nullptr) {
        return Value{};
    }
    if (value->is_string()) {
        if (auto result = parse(value->get<std::string>())) {
            return *result;
        }
    }
    expected(field(key), what, *value);
    return Value{};
}

} // namespace engine
