// The transactions and savepoints every engine shares: RAII over the engine's hooks.
#include "server/store/backend_store.h"

namespace backend_service::store {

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
    open_ = false;
}

BackendStore::Savepoint::Savepoint(BackendStore& store) : store_(store) {
    store_.open_savepoint();
}

BackendStore::Savepoint::~Savepoint() {
    if (open_ && store_.in_transaction()) {
        store_.rollback_savepoint();
    }
}

void BackendStore::Savepoint::release() {
    store_.release_savepoint();
    open_ = false;
}

} // namespace backend_service::store
