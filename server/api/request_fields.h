// Typed reads of a request body's fields. Each problem (missing, wrong type, out of range) is
// noted against its field; `check` then refuses the request with InvalidParams and every note
// in errorDetails, before the route changes anything. A null field counts as absent.
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace backend_service {

class RequestFields {
public:
    static constexpr std::size_t unbounded = std::numeric_limits<std::size_t>::max();

    // `body` must be a JSON object and outlive this reader.
    explicit RequestFields(const nlohmann::json& body) : body_(body) {}

    std::optional<std::string> text(std::string_view name);
    // A text where empty counts as absent (an identifier a client may leave blank).
    std::optional<std::string> nonempty_text(std::string_view name);
    // A text that must be present and not empty; "" after noting the problem.
    std::string required_text(std::string_view name);
    std::optional<bool> flag(std::string_view name);
    std::optional<std::int64_t> integer(std::string_view name, std::int64_t min, std::int64_t max);
    // A list of strings of at most `max_items` (a longer one is noted before it is copied).
    std::optional<std::vector<std::string>> texts(std::string_view name,
                                                  std::size_t max_items = unbounded);
    std::vector<std::string> required_texts(std::string_view name,
                                            std::size_t max_items = unbounded);
    // The field when it is a JSON object or array; nullptr when absent or (noted) mistyped.
    const nlohmann::json* object(std::string_view name);
    const nlohmann::json* array(std::string_view name, bool required);

    void note(const std::string& field, const std::string& problem);
    bool has_problems() const { return !details_.empty(); }
    // Throws ApiError(InvalidParams) when any problem was noted.
    void check() const;

private:
    const nlohmann::json* find(std::string_view name) const;

    const nlohmann::json& body_;
    nlohmann::json details_ = nlohmann::json::object();
};

// Reads a number that must be a whole number in [min, max]; nothing (and `problem` set) when
// it is not. For fields nested inside arrays, where RequestFields cannot reach.
std::optional<std::int64_t> whole_number(const nlohmann::json& value, std::int64_t min,
                                         std::int64_t max, std::string& problem);

} // namespace backend_service
