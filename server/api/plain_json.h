// A quick reader for the plain JSON that nearly every request body is: ASCII text, the simple
// escapes, whole numbers. nlohmann::json::parse spends most of a request's reading time on
// bookkeeping it needs for its error messages; this reader keeps none.
//
// It gives up, returning nothing, on anything else: characters outside ASCII, \u escapes,
// fractions and exponents, numbers past 64 bits, nesting past `max_depth`, and every mistake. The
// caller then hands the same text to nlohmann::json::parse, which decides. What it does read, it
// reads into the value that parser would give: the same types, the last of repeated keys kept.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

namespace backend_service {

std::optional<nlohmann::json> read_plain_json(std::string_view text, int max_depth);

} // namespace backend_service
