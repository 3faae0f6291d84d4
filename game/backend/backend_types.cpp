// Reading the backend's records out of its answers.
#include "game/backend/backend_types.h"

#include <cstdio>
#include <utility>

// Turns the JSON of an answer into the game's records, and an order line back into JSON. Small
// readers each fetch one member and check its type before they convert it, since a conversion of
// the wrong type would throw; the record readers are built from them and run once per object of a
// list. Two kinds of fallback are kept apart: plain members fall back to an empty or zero value,
// while optional ones stay unset, so that absent and zero can be told apart.
std::string text_or_empty(const nlohmann::json& object, const char* member) {
    const auto it = object.find(member);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::optional<std::chrono::system_clock::time_point> time_of(const nlohmann::json& object,
                                                             const char* member) {
    const std::string text = text_or_empty(object, member);
    // Absent and non-text members both arrive here as empty text and give none without a parse.
    return text.empty() ? std::nullopt : parse_utc_time(text);
}

std::vector<std::string> texts_of(const nlohmann::json& object, const char* member) {
    std::vector<std::string> texts;
    const auto found = object.find(member);
    if (found != object.end() && found->is_array()) {
        for (const auto& item : *found) {
            if (item.is_string()) {
                texts.push_back(item.get<std::string>());
            }
        }
    }
    return texts;
}

namespace {

// Gives 0 for a value outside the target's range instead of a wrapped one: 3000000000 read as a
// 32-bit signed integer becomes 0. A number written with a fraction, such as 5.0, is no integer
// and gives 0 too.
template <typename Integer>
Integer integer_or_zero(const nlohmann::json& object, const char* member) {
    const auto it = object.find(member);
    if (it == object.end() || !it->is_number_integer()) {
        return 0;
    }
    const auto value = it->get<std::int64_t>();
    return std::in_range<Integer>(value) ? static_cast<Integer>(value) : 0;
}

} // namespace

// Parses the fixed part up to the seconds, then an optional fraction, then an optional "Z".
// "2026-12-30T01:06:39.123Z" is consumed up to index 19, where the fraction starts.
std::optional<std::chrono::system_clock::time_point> parse_utc_time(const std::string& text) {
    int year = 0;
    unsigned month = 0;
    unsigned day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int consumed = 0;
    // `%n` stores how many characters were read but is not counted in the result, so six fields
    // mean success.
    if (std::sscanf(text.c_str(), "%4d-%2u-%2uT%2d:%2d:%2d%n", &year, &month, &day, &hour, &minute,
                    &second, &consumed) != 6) {
        return std::nullopt;
    }
    const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{month},
                                           std::chrono::day{day}};
    // `date.ok()` refuses days the month lacks, such as 30 February. Second 60 is let through for
    // a leap second and lands on the first second of the next minute.
    if (!date.ok() || hour > 23 || minute > 59 || second > 60) {
        return std::nullopt;
    }
    std::chrono::system_clock::duration fraction{};
    std::size_t at = static_cast<std::size_t>(consumed);
    if (at < text.size() && text[at] == '.') {
        std::int64_t digits = 0;
        std::int64_t scale = 1;
        // Digits past the seventh are stepped over without being added, so that the suffix test
        // still finds what follows them.
        for (++at; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
            if (scale < 10'000'000) { // 100 ns is as fine as the service writes
                digits = digits * 10 + (text[at] - '0');
                scale *= 10;
            }
        }
        // `scale` is ten to the number of digits kept: ".123" gives 123 and 1000, so 123 * 1000000
        // ns, or 123 ms. The cast is needed because the clock's tick may be coarser than a
        // nanosecond.
        fraction = std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::nanoseconds(digits * (1'000'000'000 / scale)));
    }
    // Only "Z" or nothing may follow. An offset such as "+01:00" is refused, because the result is
    // built as UTC without any shift.
    if (at < text.size() && text.substr(at) != "Z") {
        return std::nullopt;
    }
    return std::chrono::sys_days{date} + std::chrono::hours(hour) + std::chrono::minutes(minute) +
           std::chrono::seconds(second) + fraction;
}

// None means the member is missing or no object; an empty object gives an empty map, so callers
// can tell the two apart.
std::optional<UserDataMap> user_data_of(const nlohmann::json& data, const char* member) {
    const auto found = data.find(member);
    if (found == data.end() || !found->is_object()) {
        return std::nullopt;
    }
    UserDataMap entries;
    for (const auto& [key, entry] : found->items()) {
        // An entry without a text `Value` is dropped alone and the rest are still read. `contains`
        // must come before the index, since indexing a constant object by a missing key is
        // undefined.
        if (!entry.is_object() || !entry.contains("Value") || !entry["Value"].is_string()) {
            continue;
        }
        UserDataRecord record;
        record.Value = entry["Value"].get<std::string>();
        if (const auto stamp = entry.find("LastUpdated");
            stamp != entry.end() && stamp->is_string()) {
            // An unreadable stamp keeps the record's default time, the clock's epoch, and the
            // entry itself survives.
            record.LastUpdated =
                parse_utc_time(stamp->get<std::string>()).value_or(record.LastUpdated);
        }
        if (const auto permission = entry.find("Permission");
            permission != entry.end() && permission->is_string()) {
            record.Permission = permission->get<std::string>();
        }
        entries.emplace(key, std::move(record));
    }
    return entries;
}

// Accepts both shapes in one map: {"a": "x", "b": {"Value": "y"}} gives a: x and b: y. Entries of
// another shape are skipped.
std::optional<TextMap> text_map_of(const nlohmann::json& data, const char* member) {
    const auto found = data.find(member);
    if (found == data.end() || !found->is_object()) {
        return std::nullopt;
    }
    TextMap entries;
    for (const auto& [key, value] : found->items()) {
        if (value.is_string()) {
            entries.emplace(key, value.get<std::string>());
        } else if (value.is_object() && value.contains("Value") && value["Value"].is_string()) {
            entries.emplace(key, value["Value"].get<std::string>()); // a player's record
        }
    }
    return entries;
}

std::vector<StatisticValue> statistics_of(const nlohmann::json& data) {
    std::vector<StatisticValue> values;
    const auto found = data.find("Statistics");
    if (found == data.end() || !found->is_array()) {
        return values;
    }
    for (const auto& item : *found) {
        if (!item.is_object()) {
            continue;
        }
        // An object with missing members is still listed, with an empty name or zeros in their
        // place.
        StatisticValue value;
        value.StatisticName = text_or_empty(item, "StatisticName");
        value.Value = integer_or_zero<std::int32_t>(item, "Value");
        value.Version = integer_or_zero<std::uint32_t>(item, "Version");
        values.push_back(std::move(value));
    }
    return values;
}

// Keeps the order of the answer and takes each place from `Position`, not from the index in the
// list. An entry without a usable `Position` therefore reads as 0.
std::vector<PlayerLeaderboardEntry> leaderboard_of(const nlohmann::json& data) {
    std::vector<PlayerLeaderboardEntry> entries;
    const auto found = data.find("Leaderboard");
    if (found == data.end() || !found->is_array()) {
        return entries;
    }
    for (const auto& item : *found) {
        if (!item.is_object()) {
            continue;
        }
        PlayerLeaderboardEntry entry;
        entry.DisplayName = text_or_empty(item, "DisplayName");
        entry.PlayFabId = text_or_empty(item, "PlayFabId");
        entry.Position = integer_or_zero<int>(item, "Position");
        entry.StatValue = integer_or_zero<std::int32_t>(item, "StatValue");
        entries.push_back(std::move(entry));
    }
    return entries;
}

namespace {

// An integer member that fits T; none when it is absent, not an integer or out of T's range.
template <typename T>
std::optional<T> economy_integer_of(const nlohmann::json& object, const char* member) {
    const auto it = object.find(member);
    if (it == object.end() || !it->is_number_integer()) {
        return std::nullopt;
    }
    // The range is tested on the 64-bit value before it is narrowed, so -1 for an unsigned target
    // gives none and not a huge number.
    const auto value = it->get<std::int64_t>();
    return std::in_range<T>(value) ? std::optional(static_cast<T>(value)) : std::nullopt;
}

// Only a JSON true counts; the number 1 or the text "true" reads as false.
bool economy_flag_of(const nlohmann::json& object, const char* member) {
    const auto it = object.find(member);
    return it != object.end() && it->is_boolean() && it->get<bool>();
}

// A price that is negative, fractional or too large drops its currency instead of reading as 0,
// which would look free: {"AA": 100, "BB": -1} gives only AA at 100.
CurrencyPrices economy_prices_of(const nlohmann::json& object, const char* member) {
    CurrencyPrices prices;
    const auto found = object.find(member);
    if (found != object.end() && found->is_object()) {
        for (const auto& [code, price] : found->items()) {
            if (price.is_number_integer() &&
                std::in_range<std::uint32_t>(price.get<std::int64_t>())) {
                prices.emplace(code, static_cast<std::uint32_t>(price.get<std::int64_t>()));
            }
        }
    }
    return prices;
}

} // namespace

std::vector<StoreItem> store_items_of(const nlohmann::json& data) {
    return list_of(data, "Store", [](const nlohmann::json& item) {
        StoreItem read;
        read.ItemId = text_or_empty(item, "ItemId");
        read.VirtualCurrencyPrices = economy_prices_of(item, "VirtualCurrencyPrices");
        read.RealCurrencyPrices = economy_prices_of(item, "RealCurrencyPrices");
        // Copied whole whatever its JSON type, unlike the catalogue's `CustomData`, which is kept
        // only when it is text. An absent member leaves the default null.
        if (const auto custom = item.find("CustomData"); custom != item.end()) {
            read.CustomData = *custom;
        }
        // Stays unset when absent, so a missing position is not confused with position 0.
        read.DisplayPosition = economy_integer_of<std::uint32_t>(item, "DisplayPosition");
        return read;
    });
}

std::vector<CatalogItem> catalog_items_of(const nlohmann::json& data) {
    return list_of(data, "Catalog", [](const nlohmann::json& item) {
        CatalogItem read;
        read.ItemId = text_or_empty(item, "ItemId");
        read.ItemClass = text_or_empty(item, "ItemClass");
        read.CatalogVersion = text_or_empty(item, "CatalogVersion");
        read.DisplayName = text_or_empty(item, "DisplayName");
        read.Description = text_or_empty(item, "Description");
        read.VirtualCurrencyPrices = economy_prices_of(item, "VirtualCurrencyPrices");
        read.RealCurrencyPrices = economy_prices_of(item, "RealCurrencyPrices");
        read.Tags = texts_of(item, "Tags");
        read.CustomData = text_or_empty(item, "CustomData");
        // Set only when the item carries the object. Its members are optional on their own, so an
        // empty object gives a present `Consumable` with no counts.
        if (const auto consumable = item.find("Consumable");
            consumable != item.end() && consumable->is_object()) {
            read.Consumable = CatalogItemConsumableInfo{
                economy_integer_of<std::uint32_t>(*consumable, "UsageCount"),
                economy_integer_of<std::uint32_t>(*consumable, "UsagePeriod"),
                text_or_empty(*consumable, "UsagePeriodGroup")};
        }
        read.IsStackable = economy_flag_of(item, "IsStackable");
        read.IsTradable = economy_flag_of(item, "IsTradable");
        read.IsLimitedEdition = economy_flag_of(item, "IsLimitedEdition");
        read.ItemImageUrl = text_or_empty(item, "ItemImageUrl");
        return read;
    });
}

// The member's name is the caller's, since the same item records can arrive under different names.
std::vector<ItemInstance> item_instances_of(const nlohmann::json& data, const char* member) {
    return list_of(data, member, [](const nlohmann::json& item) {
        ItemInstance read;
        read.ItemId = text_or_empty(item, "ItemId");
        read.ItemInstanceId = text_or_empty(item, "ItemInstanceId");
        read.ItemClass = text_or_empty(item, "ItemClass");
        read.CatalogVersion = text_or_empty(item, "CatalogVersion");
        read.DisplayName = text_or_empty(item, "DisplayName");
        read.Annotation = text_or_empty(item, "Annotation");
        read.BundleParent = text_or_empty(item, "BundleParent");
        read.BundleContents = texts_of(item, "BundleContents");
        // Both dates become none when absent or malformed, and the item is kept all the same.
        read.PurchaseDate = time_of(item, "PurchaseDate");
        read.Expiration = time_of(item, "Expiration");
        // None and 0 mean different things here: an item without the member is not one that has
        // been used up.
        read.RemainingUses = economy_integer_of<std::int32_t>(item, "RemainingUses");
        read.UsesIncrementedBy = economy_integer_of<std::int32_t>(item, "UsesIncrementedBy");
        read.UnitCurrency = text_or_empty(item, "UnitCurrency");
        // The price is a plain number in the record, so a missing or out-of-range one cannot be
        // told from 0.
        read.UnitPrice = economy_integer_of<std::uint32_t>(item, "UnitPrice").value_or(0);
        if (const auto custom = item.find("CustomData");
            custom != item.end() && custom->is_object()) {
            for (const auto& [key, value] : custom->items()) {
                // The record holds text only, so values of other types are left out one by one.
                if (value.is_string()) {
                    read.CustomData.emplace(key, value.get<std::string>());
                }
            }
        }
        return read;
    });
}

std::vector<TitleNewsItem> news_of(const nlohmann::json& data) {
    return list_of(data, "News", [](const nlohmann::json& item) {
        TitleNewsItem read;
        // A missing or malformed time keeps the default, the clock's epoch, and the news item
        // stays in the list.
        read.Timestamp = time_of(item, "Timestamp").value_or(read.Timestamp);
        read.NewsId = text_or_empty(item, "NewsId");
        read.Title = text_or_empty(item, "Title");
        read.Body = text_or_empty(item, "Body");
        return read;
    });
}

nlohmann::json to_json(const ItemPurchaseRequest& item) {
    // Each inner pair starts with text, which makes the library build an object and not an array
    // of arrays. The quantity is written even when it is the default 1.
    nlohmann::json line = {{"ItemId", item.ItemId}, {"Quantity", item.Quantity}};
    // Optional members are left out when empty, so the order line does not carry empty text or an
    // empty list.
    if (!item.Annotation.empty()) {
        line["Annotation"] = item.Annotation;
    }
    if (!item.UpgradeFromItems.empty()) {
        line["UpgradeFromItems"] = item.UpgradeFromItems;
    }
    return line;
}
