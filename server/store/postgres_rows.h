// How the store reads a player's and an account's row: shared by the files of PostgresStore.
#pragma once

#include "server/store/postgres_store.h"

namespace backend_service::store {

// Reads the columns id, playfab_id, title_player_id, display_name, created, last_login.
inline PlayerRecord pg_read_player(const PgResult& q) {
    return PlayerRecord{q.integer(0),       q.text(1), q.text(2),
                        q.optional_text(3), q.text(4), q.optional_text(5)};
}

// Reads the columns player_id, username, email, password_hash.
inline AccountRecord pg_read_account(const PgResult& q) {
    return AccountRecord{q.integer(0), q.optional_text(1), q.optional_text(2), q.text(3)};
}

} // namespace backend_service::store
