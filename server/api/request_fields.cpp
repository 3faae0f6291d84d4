// Field reads and the InvalidParams refusal.
#include "server/api/request_fields.h"

#include "server/api/api_error.h"

namespace backend_service {

namespace {

std::string field_message(std::string_view name, std::string_view rest) {
    return "The " + std::string(name) + " field " + std::string(rest);
}

} // namespace

std::optional<std::int64_t> whole_number(const nlohmann::json& value, std::int64_t min,
                                         std::int64_t max, std::string& problem) {
    const std::string range =
        "must be a whole number from " + std::to_string(min) + " to " + std::to_string(max);
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        if (n <= static_cast<std::uint64_t>(max) && static_cast<std::int64_t>(n) >= min) {
            return static_cast<std::int64_t>(n);
        }
    } else if (value.is_number_integer()) {
        const auto n = value.get<std::int64_t>();
        if (n >= min && n <= max) {
            return n;
        }
    }
    problem = range;
    return std::nullopt;
}

const nlohmann::json* RequestFields::find(std::string_view name) const {
    const auto found = body_.find(name);
    if (found == body_.end() || found->is_null()) {
        return nullptr;
    }
    return &*found;
}

void RequestFields::note(const std::string& field, const std::string& problem) {
    details_[field].push_back(problem);
}

std::optional<std::string> RequestFields::text(std::string_view name) {
    const nlohmann::json* value = find(name);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (!value->is_string()) {
        note(std::string(name), field_message(name, "must be a string."));
        return std::nullopt;
    }
    return value->get<std::string>();
}

std::optional<std::string> RequestFields::nonempty_text(std::string_view name) {
    auto value = text(name);
    return value && value->empty() ? std::nullopt : value;
}

std::string RequestFields::required_text(std::string_view name) {
    const nlohmann::json* value = find(name);
    if (value == nullptr || (value->is_string() && value->get_ref<const std::string&>().empty())) {
        note(std::string(name), field_message(name, "is required."));
        return {};
    }
    return text(name).value_or("");
}

std::optional<bool> RequestFields::flag(std::string_view name) {
    const nlohmann::json* value = find(name);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (!value->is_boolean()) {
        note(std::string(name), field_message(name, "must be true or false."));
        return std::nullopt;
    }
    return value->get<bool>();
}

std::optional<std::int64_t> RequestFields::integer(std::string_view name, std::int64_t min,
                                                   std::int64_t max) {
    const nlohmann::json* value = find(name);
    if (value == nullptr) {
        return std::nullopt;
    }
    std::string problem;
    auto n = whole_number(*value, min, max, problem);
    if (!n) {
        note(std::string(name), field_message(name, problem + "."));
    }
    return n;
}

std::optional<std::vector<std::string>> RequestFields::texts(std::string_view name,
                                                             std::size_t max_items) {
    const nlohmann::json* value = find(name);
    if (value == nullptr) {
        return std::nullopt;
    }
    const std::string mistyped = field_message(name, "must be a list of strings.");
    if (!value->is_array()) {
        note(std::string(name), mistyped);
        return std::nullopt;
    }
    if (value->size() > max_items) {
        note(std::string(name),
             field_message(name, "may hold at most " + std::to_string(max_items) + " items."));
        return std::nullopt;
    }
    std::vector<std::string> items;
    for (const nlohmann::json& item : *value) {
        if (!item.is_string()) {
            note(std::string(name), mistyped);
            return std::nullopt;
        }
        items.push_back(item.get<std::string>());
    }
    return items;
}

std::vector<std::string> RequestFields::required_texts(std::string_view name,
                                                       std::size_t max_items) {
    if (find(name) == nullptr) {
        note(std::string(name), field_message(name, "is required."));
        return {};
    }
    return texts(name, max_items).value_or(std::vector<std::string>{});
}

const nlohmann::json* RequestFields::object(std::string_view name) {
    const nlohmann::json* value = find(name);
    if (value != nullptr && !value->is_object()) {
        note(std::string(name), field_message(name, "must be an object."));
        return nullptr;
    }
    return value;
}

const nlohmann::json* RequestFields::array(std::string_view name, bool required) {
    const nlohmann::json* value = find(name);
    if (value == nullptr) {
        if (required) {
            note(std::string(name), field_message(name, "is required."));
        }
        return nullptr;
    }
    if (!value->is_array()) {
        note(std::string(name), field_message(name, "must be a list."));
        return nullptr;
    }
    return value;
}

void RequestFields::check() const {
    if (!details_.empty()) {
        throw ApiError(ApiErrorName::InvalidParams, "Invalid input parameters", details_);
    }
}

} // namespace backend_service
