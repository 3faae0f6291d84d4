// Checking that outside text (script lines, documents, stored values) is UTF-8 before it is
// kept, shown or written into JSON, which refuses anything else.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Where the first byte that is not part of valid UTF-8 sits (overlong forms, surrogates and code
// points past U+10FFFF are invalid); none when the whole text is valid.
std::optional<std::size_t> find_invalid_utf8(std::string_view text);

// "byte 0xFF at offset 12", how messages name the invalid byte at `offset` (within `text`).
std::string describe_invalid_utf8(std::string_view text, std::size_t offset);

} // namespace engine
