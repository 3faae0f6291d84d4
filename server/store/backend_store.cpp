// The transactions and savepoints every engine shares: RAII over the engine's hooks.
#include "server/store/backend_store.h"

namespace backend_service::store {

// Scope guards call the store's virtual hooks so that leaving a scope early undoes its writes, and
// a default player data update is built from the store's single-entry calls. The guards hold a
// reference, so the store must outlive them. The update opens no transaction itself: its caller's
// makes the changes whole.
BackendStore::Transaction::Transaction(BackendStore& store) : store_(store) {
    store_.begin_transaction();
}

BackendStore::Transaction::~Transaction() {
    if (open_) {
        store_.rollback_transaction();
    }
}

void BackendStore::Transaction::commit() {
    store_.commit_transaction();
    // Not reached when the commit throws, so the destructor still rolls back.
    open_ = false;
}

BackendStore::Savepoint::Savepoint(BackendStore& store) : store_(store) {
    store_.open_savepoint();
}

BackendStore::Savepoint::~Savepoint() {
    // An error that ended the transaction took the savepoint with it, leaving nothing to roll back
    // to.
    if (open_ && store_.in_transaction()) {
        store_.rollback_savepoint();
    }
}

void BackendStore::Savepoint::release() {
    store_.release_savepoint();
    open_ = false;
}

PlayerDataUpdate BackendStore::update_player_data(PlayerDataStore store, std::int64_t player,
                                                  const std::vector<PlayerDataChange>& changes,
                                                  Permission permission,
                                                  std::string_view last_updated) {
    PlayerDataUpdate update;
    update.before = player_data_usage(store, player);
    for (const PlayerDataChange& change : changes) {
        if (change.value) {
            put_player_data(store, player, change.key, *change.value, permission, last_updated);
        } else {
            remove_player_data(store, player, change.key);
        }
    }
    update.after = player_data_usage(store, player);
    update.version = bump_player_data_version(store, player);
    return update;
}

} // namespace backend_service::store
