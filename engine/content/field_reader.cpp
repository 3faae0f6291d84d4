// Typed field reads over one JSON object, keeping the first fault.
#include "engine/content/field_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace engine {

// Each typed read finds a member through required() or optional(), checks its type and limits, and
// returns the value or a default. A mismatch goes through expected() and error() to fail(), which
// keeps the message. A root reader binds failed_ to its own flag, while readers made by object()
// share that flag and the error string, so a fault in one stops reads in the others. The root
// reader and the JsonFile must therefore outlive nested readers. Defaults can look like real
// values, so check ok() before using results.
FieldReader::FieldReader(const JsonFile& file, std::string& error)
    : file_(file), object_(&file.root()), error_(error), failed_(own_failed_) {
    if (!object_->is_object()) {
        expected("", "an object", *object_);
        object_ = nullptr;
    }
}

// A null `value` adds no fault here, because required() has already recorded one. If the parent
// has failed, the object is dropped as well, so its type is not checked.
FieldReader::FieldReader(FieldReader& parent, const nlohmann::json* value, std::string path)
    : file_(parent.file_), object_(parent.failed_ ? nullptr : value), path_(std::move(path)),
      error_(parent.error_), failed_(parent.failed_) {
    if (object_ != nullptr && !object_->is_object()) {
        expected(path_, "an object", *object_);
        object_ = nullptr;
    }
}

std::string FieldReader::field(std::string_view key) const {
    return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
}

bool FieldReader::fail(std::string message) {
    // error_ is written only here and never cleared, so text already in the caller's string stays
    // there when nothing fails.
    if (!failed_) {
        error_ = std::move(message);
        failed_ = true;
    }
    return false;
}

bool FieldReader::error(std::string_view field, std::string_view message) {
    return fail(field.empty() ? file_.error(message) : file_.error(field, message));
}

bool FieldReader::expected(std::string_view field, std::string_view what,
                           const nlohmann::json& got) {
    return error(field, "expected " + std::string(what) + ", got " + describe_json(got));
}

bool FieldReader::duplicate(std::string_view field, std::string_view first,
                            const nlohmann::json& value) {
    return error(field, "duplicate of " + std::string(first) + ", " + describe_json(value));
}

void FieldReader::only(std::initializer_list<std::string_view> known) {
    if (failed_ || object_ == nullptr) {
        return;
    }
    // nlohmann::json keeps object members sorted by key, so the unknown field reported is the
    // first by name, not by position in the file.
    for (const auto& [key, value] : object_->items()) {
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            error(field(key), "unknown field");
            return;
        }
    }
}

const nlohmann::json* FieldReader::required(std::string_view key) {
    if (failed_ || object_ == nullptr) {
        return nullptr;
    }
    const nlohmann::json* value = optional(key);
    if (value == nullptr) {
        error(field(key), "missing field");
    }
    return value;
}

const nlohmann::json* FieldReader::optional(std::string_view key) {
    if (failed_ || object_ == nullptr) {
        return nullptr;
    }
    // A member holding JSON null is present: it yields a valid pointer, so the typed reads report
    // a wrong type rather than a missing field.
    const auto found = object_->find(key);
    return found != object_->end() ? &*found : nullptr;
}

std::string FieldReader::text(std::string_view key) {
    return required(key) != nullptr ? optional_text(key).value_or(std::string()) : std::string();
}

std::optional<std::string> FieldReader::optional_text(std::string_view key) {
    const nlohmann::json* value = optional(key);
    if (value == nullptr) {
        return std::nullopt;
    }
    // The type test must come first, since get_ref throws on a value that is not a string.
    if (!value->is_string() || value->get_ref<const std::string&>().empty()) {
        expected(field(key), "a non-empty string", *value);
        return std::nullopt;
    }
    return value->get<std::string>();
}

double FieldReader::number(std::string_view key, const NumberRange& range) {
    const nlohmann::json* value = required(key);
    return value != nullptr ? number(*value, field(key), range) : 0.0;
}

double FieldReader::number(const nlohmann::json& value, std::string_view field,
                           const NumberRange& range) {
    // Array entries arrive here directly, without the failure check in required().
    if (failed_) {
        return 0.0;
    }
    // The high end is always inclusive; only the low end can be excluded. With low 0, high 1 and
    // above_low set, 0 is refused while 0.5 and 1 pass.
    const bool fits =
        value.is_number() && std::isfinite(value.get<double>()) &&
        (range.above_low ? value.get<double>() > range.low : value.get<double>() >= range.low) &&
        value.get<double>() <= range.high;
    if (!fits) {
        expected(field, range.what, value);
        return 0.0;
    }
    return value.get<double>();
}

// `absent` is returned without a range check, so it may lie outside `range` to mark a missing
// member.
double FieldReader::optional_number(std::string_view key, const NumberRange& range, double absent) {
    const nlohmann::json* value = optional(key);
    return value != nullptr ? number(*value, field(key), range) : absent;
}

int FieldReader::integer(std::string_view key, int low, int high, std::string_view what) {
    const nlohmann::json* value = required(key);
    return value != nullptr ? integer(*value, field(key), low, high, what) : 0;
}

int FieldReader::integer(const nlohmann::json& value, std::string_view field, int low, int high,
                         std::string_view what) {
    if (failed_) {
        return 0;
    }
    // A number written 3.0 is stored as floating point and refused. The limits are compared before
    // narrowing to int, or 4294967297 would turn into 1 and pass a range of 0 to 10.
    if (!value.is_number_integer() || value.get<std::int64_t>() < low ||
        value.get<std::int64_t>() > high) {
        expected(field, what, value);
        return 0;
    }
    return value.get<int>();
}

bool FieldReader::optional_flag(std::string_view key, bool absent) {
    const nlohmann::json* value = optional(key);
    if (value == nullptr) {
        return absent;
    }
    if (!value->is_boolean()) {
        expected(field(key), "true or false", *value);
        return absent;
    }
    return value->get<bool>();
}

const nlohmann::json* FieldReader::array(std::string_view key, std::string_view what) {
    const nlohmann::json* value = required(key);
    if (value != nullptr && (!value->is_array() || value->empty())) {
        expected(field(key), "a non-empty array of " + std::string(what), *value);
        return nullptr;
    }
    // Null here means the reader has failed, whereas optional_array() also returns null for an
    // absent member.
    return value;
}

const nlohmann::json* FieldReader::optional_array(std::string_view key, std::string_view what) {
    const nlohmann::json* value = optional(key);
    if (value != nullptr && !value->is_array()) {
        expected(field(key), "an array of " + std::string(what), *value);
        return nullptr;
    }
    return value;
}

FieldReader FieldReader::object(std::string_view key) {
    const nlohmann::json* value = required(key);
    // The reader is built directly in the caller's storage, which is why a type that can't be
    // copied or moved can be returned.
    return FieldReader(*this, value, field(key));
}

// `field` becomes the whole path and is not joined to path_, so the caller passes the full name,
// such as "panels[2]".
FieldReader FieldReader::object(const nlohmann::json& value, std::string field) {
    return FieldReader(*this, &value, std::move(field));
}

} // namespace engine
