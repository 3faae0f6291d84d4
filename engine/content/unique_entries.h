// The entries of an authored array that must each have their own key (a name, a kind): a repeat
// is refused naming both entries ("panels[16].name: duplicate of panels[9], \"Shop\""), and the
// keys the game relies on can be required ("panels: missing the panel \"Exit\", ...").
#pragma once

#include "engine/content/field_reader.h"

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class UniqueEntries {
public:
    // `array` names the array in messages, `member` the key's member of an entry ("" when the
    // entries are the keys themselves).
    UniqueEntries(std::string array, std::string member);

    // Records the key of entry `index`; false, after a fault, when an earlier entry has it.
    bool add(FieldReader& reader, const std::string& key, std::size_t index);
    // The entry that has `key`.
    std::optional<std::size_t> find(std::string_view key) const;

    // False, after "<array>: missing the <what> \"<key>\", <why>" for the first of `keys` that
    // no entry has.
    template <typename Keys>
    bool require(FieldReader& reader, const Keys& keys, std::string_view what,
                 std::string_view why) {
        for (const auto& key : keys) {
            if (!find(key)) {
                return reader.error(array_, "missing the " + std::string(what) + " \"" +
                                                std::string(key) + "\", " + std::string(why));
            }
        }
        return true;
    }

private:
    std::string array_;
    std::string member_;
    std::map<std::string, std::size_t, std::less<>> first_;
};

} // namespace engine
