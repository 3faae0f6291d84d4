// How both engines read a record from a result row: any row type with `integer`, `text`,
// `optional_text` and `is_null` by column (SQLite's Query, PostgreSQL's PgResult), so that a
// record's columns are read the same way whichever engine holds it.
#pragma once

#include "server/store/backend_store.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace backend_service::store {

// Reads the columns id, playfab_id, title_player_id, display_name, created, last_login.
template <typename Row> PlayerRecord read_player(const Row& q) {
    return PlayerRecord{q.integer(0),       q.text(1), q.text(2),
                        q.optional_text(3), q.text(4), q.optional_text(5)};
}

// Reads the columns player_id, username, email, password_hash.
template <typename Row> AccountRecord read_account(const Row& q) {
    return AccountRecord{q.integer(0), q.optional_text(1), q.optional_text(2), q.text(3)};
}

// Reads the columns (key), value, last_updated, permission of a player data entry.
template <typename Row> DataEntry read_data_entry(const Row& q) {
    return DataEntry{q.text(1), q.text(2),
                     q.integer(3) == 1 ? Permission::Public : Permission::Private};
}

// Reads the columns id, instance_id, player_id, catalog, item_id, item_class, display_name,
// remaining_uses, purchase_date, unit_currency, unit_price, annotation.
template <typename Row> ItemInstanceRecord read_item_instance(const Row& q) {
    ItemInstanceRecord record;
    record.row = q.integer(0);
    record.instance_id = q.text(1);
    record.player = q.integer(2);
    record.catalog = q.text(3);
    record.item_id = q.text(4);
    record.item_class = q.optional_text(5);
    record.display_name = q.optional_text(6);
    if (!q.is_null(7)) {
        record.remaining_uses = q.integer(7);
    }
    record.purchase_date = q.text(8);
    record.unit_currency = q.optional_text(9);
    record.unit_price = q.integer(10);
    record.annotation = q.optional_text(11);
    return record;
}

// A friend's tags as stored: a JSON array of texts; anything else holds no tags.
inline std::vector<std::string> read_friend_tags(const std::string& text) {
    const nlohmann::json tags = nlohmann::json::parse(text, nullptr, false);
    std::vector<std::string> list;
    if (tags.is_array()) {
        for (const auto& tag : tags) {
            if (tag.is_string()) {
                list.push_back(tag.get<std::string>());
            }
        }
    }
    return list;
}

} // namespace backend_service::store
