// The checks the authored time-travel cards must pass.
#include "game/rewards/time_travel_table.h"

#include "engine/content/field_reader.h"
#include "engine/content/unique_entries.h"

// Turns a JSON list of cards into a vector, or into nothing with the reason in `error`. Loading
// only opens the file and hands it on, so content from disk and content already in memory pass the
// same checks. The list's length is tested first, then its cards one by one, and the first bad
// card discards those read before it.
std::optional<std::vector<TimeTravelCard>> LoadTimeTravelCards(const std::filesystem::path& path,
                                                               std::string& error) {
    const auto file = engine::JsonFile::read(path, error);
    if (!file) {
        return std::nullopt;
    }
    return ParseTimeTravelCards(*file, error);
}

std::optional<std::vector<TimeTravelCard>> ParseTimeTravelCards(const engine::JsonFile& file,
                                                                std::string& error) {
    engine::FieldReader root(file, error);
    root.only({"cards"});
    const nlohmann::json* entries = root.array("cards", "cards");
    if (entries == nullptr) {
        return std::nullopt;
    }
    if (entries->size() > kMostTimeTravelCards) {
        root.expected("cards", "at most " + std::to_string(kMostTimeTravelCards) + " cards",
                      entries->size());
        return std::nullopt;
    }
    std::vector<TimeTravelCard> cards;
    engine::UniqueEntries hours("cards", "hours");
    for (std::size_t i = 0; i < entries->size(); ++i) {
        engine::FieldReader entry = root.object((*entries)[i], engine::json_entry("cards", i));
        entry.only({"hours", "gems"});
        TimeTravelCard card;
        // A week of earnings at most, and a price a wallet can hold.
        card.hours = entry.integer("hours", 1, 168, "a whole number of hours from 1 to 168");
        card.gems = entry.integer("gems", 1, 100000, "a whole number of gems from 1 to 100000");
        // `ok` is asked first, so only hours that passed their range enter the duplicate check.
        // With cards of 2, 8 and 2 hours, the entry at index 2 fails here.
        if (!entry.ok() || !hours.add(root, std::to_string(card.hours), i)) {
            return std::nullopt;
        }
        cards.push_back(card);
    }
    return cards;
}
