// The rules every data key follows, shared by player data, title and publisher data and the
// seed: keys are trimmed of surrounding whitespace, may not be empty, may not begin with '!',
// and are at most limits::key_bytes long.
#pragma once

#include <string>
#include <string_view>

namespace backend_service {

std::string trimmed(std::string_view text);
// What is wrong with a trimmed key other than its length; empty when nothing is.
std::string key_problem(std::string_view key);

} // namespace backend_service
