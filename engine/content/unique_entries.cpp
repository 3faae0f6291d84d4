// Keys of array entries, each kept with the entry that first had it.
#include "engine/content/unique_entries.h"

#include <utility>

namespace engine {

// Maps each key to the index of the entry that first had it, so a repeat can be reported through
// the FieldReader with both positions.
UniqueEntries::UniqueEntries(std::string array, std::string member)
    : array_(std::move(array)), member_(std::move(member)) {}

bool UniqueEntries::add(FieldReader& reader, const std::string& key, std::size_t index) {
    // emplace leaves an existing key untouched, so a third repeat is still reported against the
    // first entry.
    const auto [first, added] = first_.emplace(key, index);
    if (added) {
        return true;
    }
    const std::string entry = json_entry(array_, index);
    return reader.duplicate(member_.empty() ? entry : entry + "." + member_,
                            json_entry(array_, first->second), key);
}

std::optional<std::size_t> UniqueEntries::find(std::string_view key) const {
    const auto found = first_.find(key);
    return found != first_.end() ? std::optional<std::size_t>(found->second) : std::nullopt;
}

} // namespace engine
