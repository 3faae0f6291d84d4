// The save-data store.
#include "game/core/data_manager.h"

#include "engine/text/culture_date.h"
#include "game/backend/velmora_server.h"

#include <memory>
#include <optional>

namespace {

// Tells a backend answer that comes after the records were handed in meanwhile (by the test
// shortcut), which is then dropped: `handedIn` reads whether that kind of record was.
auto LateAnswer(const DataManager& store, bool (DataManager::*handedIn)() const) {
    const bool handedInBefore = (store.*handedIn)();
    return [handedInBefore, handedIn](const DataManager& loaded) {
        return !handedInBefore && (loaded.*handedIn)();
    };
}

} // namespace

void DataManager::onAwake() {
    canSave = false;
}

void DataManager::onStart() {
    const engine::LocalStore* local = engine().local_store();
    if (local == nullptr || !local->set_aside()) {
        return;
    }
    const engine::LocalStore::SetAside& aside = *local->set_aside();
    engine().log().error("The local store was corrupt (" + aside.cause + "); it was moved to " +
                         aside.file.string() +
                         " and the progress comes back from the backend once it logs in");
    Tell(SaveNotice::StoreSetAside);
}

void DataManager::onFrame() {
    if (!canSave) {
        return;
    }
    sincePlaySave_ += engine().time().delta;
    if (saveSoon_ || sincePlaySave_ >= kPlaySaveSeconds) {
        SaveInPlay();
    }
}

void DataManager::onPause(bool paused) {
    if (paused && canSave) {
        SaveAllUserData();
    }
}

void DataManager::onQuit() {
    SaveAllUserData();
}

bool DataManager::IsLogged() const {
    return VelmoraServer::Login::isLogged();
}

void DataManager::SaveLocalData(const std::string& key, const std::string& json) {
    engine().log().info("Guardado " + key);
    if (engine::LocalStore* local = engine().local_store();
        local != nullptr && !local->set_string(key, json)) {
        engine().log().error("The record " + key + " could not be saved: " + local->last_error());
    }
}

void DataManager::Collect(const std::string& key, const std::string& json) {
    bool replaced = false;
    for (auto& [collected_key, collected_json] : userDatasToSave) {
        if (collected_key == key) {
            collected_json = json;
            replaced = true;
        }
    }
    if (!replaced) {
        userDatasToSave.emplace_back(key, json);
    }
    if (!collecting_) {
        lastWritten_.erase(key); // written outside a save: the next save writes it again
        SaveLocalData(key, json);
    }
}

void DataManager::SaveAllUserData() {
    DataManager* store = Instance();
    if (store == nullptr || !store->canSave || store->onSaveUserData.empty()) {
        return;
    }
    store->CollectRecords();
    store->WriteCollected(false);
    if (store->IsLogged()) {
        store->Upload(); // the collected records, also when the local save failed
    }
}

void DataManager::SaveSoon() {
    if (DataManager* store = Instance()) {
        store->saveSoon_ = true;
    }
}

void DataManager::SaveInPlay() {
    if (onSaveUserData.empty()) {
        return;
    }
    CollectRecords();
    if (savingWorks_ && !AnyRecordChanged()) {
        saveSoon_ = false;
        sincePlaySave_ = 0.0;
        return; // nothing changed since the last save written
    }
    // A save asked for at once (a purchase, a new level, a reward) waits for the disk. The
    // periodic one survives the game crashing or being killed but not the machine losing power,
    // and reaches the disk with the next synced save (the next of those, a pause, the quit) or
    // the journal's checkpoint: at ten thousand times real time, waiting for the disk every
    // 15 s of play would take a fifth of a headless hour.
    WriteCollected(true, saveSoon_ ? engine::LocalStore::Durability::Synced
                                   : engine::LocalStore::Durability::Unsynced);
}

void DataManager::CollectRecords() {
    userDatasToSave.clear();
    collecting_ = true;
    onSaveUserData.publish();
    collecting_ = false;
}

bool DataManager::Changed(const std::string& key, const std::string& json) const {
    const auto written = lastWritten_.find(key);
    return written == lastWritten_.end() || written->second != json;
}

bool DataManager::AnyRecordChanged() const {
    if (engine().local_store() != lastWrittenTo_) {
        return true;
    }
    for (const auto& [key, json] : userDatasToSave) {
        if (Changed(key, json)) {
            return true;
        }
    }
    return false;
}

void DataManager::WriteCollected(bool quiet, engine::LocalStore::Durability durability) {
    saveSoon_ = false;
    sincePlaySave_ = 0.0;
    engine::LocalStore* local = engine().local_store();
    if (local == nullptr) {
        return;
    }
    if (local != lastWrittenTo_) {
        lastWritten_.clear(); // what was written went to another store
        lastWrittenTo_ = local;
    }
    // One commit for the whole save, or none: a crash or a failed write part-way leaves the
    // previous save whole, and the stamp never stands for records that were not written.
    engine::LocalStore::Transaction transaction(*local, durability);
    bool written = transaction.holding();
    const std::string stamp =
        engine::write_record(UserData{engine::to_ticks(engine().wall_clock().now_utc())});
    const auto write = [&](const std::string& key, const std::string& json) {
        if (!written) {
            return; // the save has nothing to commit once a write failed
        }
        if (!quiet) {
            engine().log().info("Guardado " + key);
        }
        written = local->set_string(key, json);
    };
    // A record whose text is the one the store holds from the last save written is left as it
    // is: most records of a save in play (the options, the language, the tutorial) stay the same
    // for hours.
    for (const auto& [key, json] : userDatasToSave) {
        if (Changed(key, json)) {
            write(key, json);
        }
    }
    write(engine::record_key<UserData>(), stamp);
    written = written && transaction.commit();
    if (written) {
        for (const auto& [key, json] : userDatasToSave) {
            lastWritten_[key] = json;
        }
    } else {
        lastWritten_.clear(); // the next save writes every record again
    }
    SaveAttempted(written, written ? std::string() : local->last_error(), quiet);
    // An uncommitted transaction rolls back here.
}

void DataManager::SaveAttempted(bool written, const std::string& cause, bool quiet) {
    if (written) {
        lastFailure_.clear();
        if (!savingWorks_) {
            savingWorks_ = true;
            engine().log().info("The progress is saved again");
            Tell(SaveNotice::SavingAgain);
        }
        return;
    }
    // A save in play that fails for the cause already logged says nothing more.
    if (!quiet || cause != lastFailure_) {
        lastFailure_ = cause;
        engine().log().error("The save could not be completed, the last complete save is kept "
                             "and the next save tries again: " +
                             cause);
    }
    if (savingWorks_) {
        savingWorks_ = false;
        Tell(SaveNotice::NotSaving);
    }
}

void DataManager::Tell(SaveNotice notice) {
    untoldNotices_.push_back(notice);
    onSaveNotice.publish(notice);
}

void DataManager::Upload() const {
    for (std::size_t first = 0; first < userDatasToSave.size(); first += kUploadBatch) {
        std::map<std::string, std::string> batch;
        const std::size_t end = std::min(first + kUploadBatch, userDatasToSave.size());
        for (std::size_t i = first; i < end; ++i) {
            batch.emplace(userDatasToSave[i].first, userDatasToSave[i].second);
        }
        VelmoraServer::Data::Client::SetUserData(batch);
    }
}

void DataManager::HandInTitleData() {
    titleDataHandedIn_ = true;
    onLoadTitleData.publish();
}

void DataManager::HandInUserData() {
    userDataHandedIn_ = true;
    onLoadUserData.publish();
}

void DataManager::HandInLocalRecords() {
    if (!titleDataHandedIn_) {
        titleDatasLoaded.clear();
        HandInTitleData();
    }
    if (!userDataHandedIn_) {
        hasServerPriority = false;
        HandInUserData();
    }
}

engine::Routine DataManager::LoadAllTitleData() {
    DataManager* store = Instance();
    if (store == nullptr) {
        co_return;
    }
    if (!store->IsLogged()) {
        store->HandInTitleData();
        co_return;
    }
    // Shared with the callbacks, which may outlive this routine.
    auto done = std::make_shared<bool>(false);
    const auto late = LateAnswer(*store, &DataManager::titleDataHandedIn);
    VelmoraServer::Data::Client::GetTitlesData(
        [done, late](const std::map<std::string, std::string>& entries) {
            if (DataManager* loaded = Instance();
                loaded != nullptr && !late(*loaded) && !loaded->onLoadTitleData.empty()) {
                loaded->titleDatasLoaded = entries;
                loaded->HandInTitleData();
                loaded->titleDatasLoaded.clear();
            }
            *done = true;
        },
        [done, late] {
            if (DataManager* failed = Instance(); failed != nullptr && !late(*failed)) {
                failed->titleDatasLoaded.clear();
                failed->HandInTitleData();
            }
            *done = true;
        });
    auto answered = engine::wait_until([done] { return *done; });
    co_await answered;
}

bool DataManager::BackendCopiesWin(std::int64_t newest_backend_ticks) const {
    engine::LocalStore* local = engine().local_store();
    const auto stamp_text =
        local != nullptr ? local->get_string(engine::record_key<UserData>()) : std::nullopt;
    if (!stamp_text) {
        return true; // never saved here: the backend decides
    }
    std::string error;
    const auto stamp = engine::read_record<UserData>(*stamp_text, error);
    const std::int64_t local_ticks = stamp ? stamp->ticks : 0;
    const std::int64_t margin =
        std::chrono::duration_cast<std::chrono::nanoseconds>(kLocalMargin).count() / 100;
    return newest_backend_ticks + margin >= local_ticks;
}

engine::Routine DataManager::LoadAllUserData() {
    DataManager* store = Instance();
    if (store == nullptr) {
        co_return;
    }
    if (!store->IsLogged()) {
        if (!store->onLoadUserData.empty()) {
            store->hasServerPriority = false;
            store->HandInUserData();
        }
        co_return;
    }
    auto done = std::make_shared<bool>(false);
    const auto late = LateAnswer(*store, &DataManager::userDataHandedIn);
    VelmoraServer::Data::Client::GetUserData(
        [done, late](const UserDataMap& entries) {
            DataManager* loaded = Instance();
            if (loaded != nullptr && !late(*loaded) && !loaded->onLoadUserData.empty()) {
                loaded->userDatasLoaded.clear();
                std::int64_t newest = 0; // the minimum date
                for (const auto& [key, record] : entries) {
                    loaded->userDatasLoaded[key] = record.Value;
                    newest = std::max(newest, engine::to_ticks(record.LastUpdated));
                }
                loaded->hasServerPriority = loaded->BackendCopiesWin(newest);
                loaded->HandInUserData();
                loaded->userDatasLoaded.clear();
            }
            *done = true;
        },
        [done, late] {
            DataManager* failed = Instance();
            if (failed != nullptr && !late(*failed) && !failed->onLoadUserData.empty()) {
                failed->hasServerPriority = false;
                failed->HandInUserData();
            }
            *done = true;
        });
    auto answered = engine::wait_until([done] { return *done; });
    co_await answered;
}

void DataManager::BackUpUnreadable(const std::string& key, const std::string& text,
                                   const std::string& error, std::string_view usedCopy) {
    const std::string used = usedCopy.empty()
                                 ? std::string("its defaults are used")
                                 : std::string(usedCopy) + " copy is used in its place";
    engine().log().error("The record " + key + " cannot be read (" + error + "); " + used +
                         " and its text is kept under " + BackupKey(key));
    if (engine::LocalStore* local = engine().local_store()) {
        local->set_string(BackupKey(key), text);
    }
}
