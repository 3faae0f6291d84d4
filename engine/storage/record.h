// Plain records saved as JSON objects. A record type declares its key and its fields once, and
// that one declaration drives writing and reading:
//
//   struct Coins {
//       int gems = 0;
//       int gold = 0;
//       static constexpr std::string_view record_key() { return "Coins"; }
//       static constexpr auto record_fields() {
//           return std::tuple{engine::field("gems", &Coins::gems), engine::field("gold",
//           &Coins::gold)};
//       }
//   };
//
// Written: members in declaration order, compact, floats in the shortest form that reads back to
// the same float, enums as integers. Read: members that are missing keep the constructor's
// defaults; a member of the wrong type (or an integer out of range) is an error naming it.
#pragma once

#include "engine/content/json_file.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

namespace engine {

template <typename Owner, typename Value> struct RecordField {
    std::string_view name;
    Value Owner::*member;
};

template <typename Owner, typename Value>
constexpr RecordField<Owner, Value> field(std::string_view name, Value Owner::*member) {
    return {name, member};
}

template <typename T>
concept Record = requires {
    { T::record_key() } -> std::convertible_to<std::string_view>;
    T::record_fields();
};

// A nested record has fields but needs no key of its own.
template <typename T>
concept RecordLike = requires {
    T::record_fields();
};

template <Record T> std::string record_key() {
    return std::string(T::record_key());
}

namespace record_detail {

template <typename T> struct is_vector : std::false_type {};
template <typename T> struct is_vector<std::vector<T>> : std::true_type {};

template <typename Value> nlohmann::ordered_json to_json(const Value& value);

template <RecordLike T> nlohmann::ordered_json fields_to_json(const T& record) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    std::apply(
        [&](const auto&... fields) {
            // Room for every member first: the members' pairs cannot move (their names are
            // const), so each growth would copy every member written so far, arrays and all.
            object.get_ref<nlohmann::ordered_json::object_t&>().reserve(sizeof...(fields));
            ((object[std::string(fields.name)] = to_json(record.*(fields.member))), ...);
        },
        T::record_fields());
    return object;
}

template <typename Value> nlohmann::ordered_json to_json(const Value& value) {
    if constexpr (std::is_same_v<Value, bool> || std::is_same_v<Value, std::string>) {
        return value;
    } else if constexpr (std::is_enum_v<Value>) {
        return static_cast<std::underlying_type_t<Value>>(value);
    } else if constexpr (std::is_integral_v<Value> || std::is_same_v<Value, double>) {
        return value;
    } else if constexpr (std::is_same_v<Value, float>) {
        // The shortest text that reads back to this float, kept as the double it spells, so
        // that 0.1f is written "0.1" and not "0.10000000149011612".
        char text[32];
        const auto end = std::to_chars(text, text + sizeof text, value).ptr;
        double spelled = 0.0;
        std::from_chars(text, end, spelled);
        return spelled;
    } else if constexpr (is_vector<Value>::value) {
        nlohmann::ordered_json array = nlohmann::ordered_json::array();
        array.get_ref<nlohmann::ordered_json::array_t&>().reserve(value.size());
        for (const auto& element : value) {
            array.push_back(to_json(element));
        }
        return array;
    } else {
        static_assert(RecordLike<Value>, "a record field must be a number, bool, string, enum, "
                                         "vector or nested record");
        return fields_to_json(value);
    }
}

template <typename Value>
bool from_json(const nlohmann::json& json, Value& out, const std::string& path, std::string& error);

template <RecordLike T>
bool fields_from_json(const nlohmann::json& json, T& record, const std::string& path,
                      std::string& error) {
    if (!json.is_object()) {
        error = (path.empty() ? std::string("record") : path) + ": expected an object, got " +
                describe_json(json);
        return false;
    }
    bool ok = true;
    std::apply(
        [&](const auto&... fields) {
            ((ok = ok &&
                   [&] {
                       const auto it = json.find(std::string(fields.name));
                       if (it == json.end()) {
                           return true;
                       }
                       const std::string name = path.empty()
                                                    ? std::string(fields.name)
                                                    : path + "." + std::string(fields.name);
                       return from_json(*it, record.*(fields.member), name, error);
                   }()),
             ...);
        },
        T::record_fields());
    return ok;
}

inline bool wrong_type(const nlohmann::json& json, std::string_view expected,
                       const std::string& path, std::string& error) {
    error = path + ": expected " + std::string(expected) + ", got " + describe_json(json);
    return false;
}

template <typename Integer>
bool integer_from_json(const nlohmann::json& json, Integer& out, const std::string& path,
                       std::string& error) {
    if (json.is_number_unsigned()) {
        const auto value = json.get<std::uint64_t>();
        if (value <= static_cast<std::uint64_t>(std::numeric_limits<Integer>::max())) {
            out = static_cast<Integer>(value);
            return true;
        }
    } else if (json.is_number_integer()) {
        const auto value = json.get<std::int64_t>();
        if (std::in_range<Integer>(value)) {
            out = static_cast<Integer>(value);
            return true;
        }
    }
    return wrong_type(json, "an integer in range", path, error);
}

template <typename Value>
bool from_json(const nlohmann::json& json, Value& out, const std::string& path,
               std::string& error) {
    if constexpr (std::is_same_v<Value, bool>) {
        if (!json.is_boolean()) {
            return wrong_type(json, "true or false", path, error);
        }
        out = json.get<bool>();
        return true;
    } else if constexpr (std::is_same_v<Value, std::string>) {
        if (!json.is_string()) {
            return wrong_type(json, "a string", path, error);
        }
        out = json.get<std::string>();
        return true;
    } else if constexpr (std::is_enum_v<Value>) {
        std::underlying_type_t<Value> raw{};
        if (!integer_from_json(json, raw, path, error)) {
            return false;
        }
        out = static_cast<Value>(raw);
        return true;
    } else if constexpr (std::is_integral_v<Value>) {
        return integer_from_json(json, out, path, error);
    } else if constexpr (std::is_floating_point_v<Value>) {
        if (!json.is_number()) {
            return wrong_type(json, "a number", path, error);
        }
        // A number past the type's range becomes infinity, which JSON cannot write: the record
        // would be saved as null and not read back.
        const Value value = static_cast<Value>(json.get<double>());
        if (std::isinf(value)) {
            return wrong_type(json, "a number in range", path, error);
        }
        out = value;
        return true;
    } else if constexpr (is_vector<Value>::value) {
        if (!json.is_array()) {
            return wrong_type(json, "an array", path, error);
        }
        Value elements;
        elements.resize(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            if (!from_json(json[i], elements[i], path + "[" + std::to_string(i) + "]", error)) {
                return false;
            }
        }
        out = std::move(elements);
        return true;
    } else {
        return fields_from_json(json, out, path, error);
    }
}

} // namespace record_detail

// The record as a JSON object, members in declaration order.
template <RecordLike T> nlohmann::ordered_json record_to_json(const T& record) {
    return record_detail::fields_to_json(record);
}

// The record's compact JSON text. A string that is not UTF-8 is written with U+FFFD in place of
// its bad bytes rather than failing the save.
template <RecordLike T> std::string write_record(const T& record) {
    return record_to_json(record).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Applies the members `json` holds onto `record` (missing ones keep their values). On a member
// of the wrong type returns false, leaves `record` as it was and names the member in `error`.
template <RecordLike T>
bool record_from_json(const nlohmann::json& json, T& record, std::string& error) {
    T read = record;
    if (!record_detail::fields_from_json(json, read, "", error)) {
        return false;
    }
    record = std::move(read);
    return true;
}

// Reads a record from its text onto the constructor's defaults; none, with `error`, when the
// text is not JSON ("not valid JSON: <why>") or a member has the wrong type.
template <RecordLike T> std::optional<T> read_record(std::string_view text, std::string& error) {
    std::string why;
    const std::optional<nlohmann::json> json = parse_json(text, why);
    if (!json) {
        error = "not valid JSON: " + why;
        return std::nullopt;
    }
    T record{};
    if (!record_from_json(*json, record, error)) {
        return std::nullopt;
    }
    return record;
}

} // namespace engine
