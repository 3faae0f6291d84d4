// The backend's records as the facade hands them to the game, read from the service's answers.
#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// One entry of a player's data.
struct UserDataRecord {
    std::string Value;
    std::chrono::system_clock::time_point LastUpdated; // UTC, set by the service
    std::optional<std::string> Permission;
};

struct StatisticValue {
    std::string StatisticName;
    std::int32_t Value = 0;
    std::uint32_t Version = 0;
};

struct PlayerLeaderboardEntry {
    std::string DisplayName;
    std::string PlayFabId;
    int Position = 0; // 0 is the first place
    std::int32_t StatValue = 0;
};

// The virtual economy's records. Prices and balances are 32-bit, as the service keeps them.
using CurrencyPrices = std::map<std::string, std::uint32_t>; // currency code: price

struct CatalogItemConsumableInfo {
    std::optional<std::uint32_t> UsageCount;  // none: the item is not consumed by uses
    std::optional<std::uint32_t> UsagePeriod; // seconds
    std::string UsagePeriodGroup;
};

// One item of a catalogue version, as the operator described it.
struct CatalogItem {
    std::string ItemId;
    std::string ItemClass;
    std::string CatalogVersion;
    std::string DisplayName;
    std::string Description;
    CurrencyPrices VirtualCurrencyPrices;
    CurrencyPrices RealCurrencyPrices;
    std::vector<std::string> Tags;
    // The operator's own text (often a JSON object), unread by the facade; empty when none.
    std::string CustomData;
    std::optional<CatalogItemConsumableInfo> Consumable;
    bool IsStackable = false;
    bool IsTradable = false;
    bool IsLimitedEdition = false;
    std::string ItemImageUrl;
};

// One item of a store: a catalogue item at the store's own prices.
struct StoreItem {
    std::string ItemId;
    CurrencyPrices VirtualCurrencyPrices;
    CurrencyPrices RealCurrencyPrices;
    nlohmann::json CustomData; // null when none
    std::optional<std::uint32_t> DisplayPosition;
};

// One item the player holds.
struct ItemInstance {
    std::string ItemId;
    std::string ItemInstanceId;
    std::string ItemClass;
    std::string CatalogVersion;
    std::string DisplayName;
    std::string Annotation;
    std::string BundleParent;
    std::vector<std::string> BundleContents;
    std::optional<std::chrono::system_clock::time_point> PurchaseDate;
    std::optional<std::chrono::system_clock::time_point> Expiration;
    std::optional<std::int32_t> RemainingUses; // none: the item is not consumable
    std::optional<std::int32_t> UsesIncrementedBy;
    std::string UnitCurrency;
    std::uint32_t UnitPrice = 0;
    std::map<std::string, std::string> CustomData;
};

// One line of an order of several items.
struct ItemPurchaseRequest {
    std::string ItemId;
    std::uint32_t Quantity = 1;
    std::string Annotation;
    std::vector<std::string> UpgradeFromItems;
};

struct TitleNewsItem {
    std::chrono::system_clock::time_point Timestamp; // UTC
    std::string NewsId;
    std::string Title;
    std::string Body;
};

using UserDataMap = std::map<std::string, UserDataRecord>;
using TextMap = std::map<std::string, std::string>;

// A text member of an answer's object; empty when it is absent or not text (members of the wrong
// type count as absent: an odd answer must not throw).
std::string text_or_empty(const nlohmann::json& object, const char* member);
// The texts of an array member, other entries skipped; empty when it is absent or no array.
std::vector<std::string> texts_of(const nlohmann::json& object, const char* member);

// "2026-12-30T01:06:39.123Z" (fractions and the zone suffix optional); none when malformed.
std::optional<std::chrono::system_clock::time_point> parse_utc_time(const std::string& text);
// A time member of an answer's object; none when it is absent, not text or malformed.
std::optional<std::chrono::system_clock::time_point> time_of(const nlohmann::json& object,
                                                             const char* member);

// The objects of an array member, each read by `read`; other entries skipped; nothing when the
// member is absent or not an array.
template <typename Read> auto list_of(const nlohmann::json& data, const char* member, Read read) {
    std::vector<decltype(read(data))> list;
    const auto found = data.find(member);
    if (found != data.end() && found->is_array()) {
        for (const auto& item : *found) {
            if (item.is_object()) {
                list.push_back(read(item));
            }
        }
    }
    return list;
}

// The members of a result as the game's types. Entries that are not of the expected shape are
// skipped; a member that is absent gives none (the result "carries no map"). A text map takes
// the `Value` of entries that are player records (publisher data of one player).
std::optional<UserDataMap> user_data_of(const nlohmann::json& data, const char* member);
std::optional<TextMap> text_map_of(const nlohmann::json& data, const char* member);
std::vector<StatisticValue> statistics_of(const nlohmann::json& data);
std::vector<PlayerLeaderboardEntry> leaderboard_of(const nlohmann::json& data);

// The economy's lists of a result's member (`Store`, `Catalog`, `Inventory`, `News`), with the
// same tolerance: entries that are not objects are skipped, odd members read as empty.
std::vector<StoreItem> store_items_of(const nlohmann::json& data);
std::vector<CatalogItem> catalog_items_of(const nlohmann::json& data);
std::vector<ItemInstance> item_instances_of(const nlohmann::json& data, const char* member);
std::vector<TitleNewsItem> news_of(const nlohmann::json& data);
// An order line as the service reads it.
nlohmann::json to_json(const ItemPurchaseRequest& item);
