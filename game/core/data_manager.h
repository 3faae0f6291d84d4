// The save-data store: every manager keeps its progress through it. Player records (`UserData`)
// are written to the local key-value store and, while logged in, uploaded as the backend's player
// data; title records (`TitleData`) come from the backend's title data with a local copy for play
// without a login. At boot the backend copies or the local copies of the player records are
// chosen once for all: the backend's win unless the last local save is more than five seconds
// newer than the newest backend record.
//
// Saves: a complete save (every record collected, then the stamp, in one transaction) when the
// game is paused or quits, which also uploads the records while logged in; and, in play, a local
// save every 15 s of game time when a record changed since the last one written, and at the next
// frame after `SaveSoon` (a purchase, a new highest level, a reward), so that a crash loses
// seconds. Each save writes only the records whose text changed since the last save written, and
// the stamp (a complete save logs "Guardado <key>" for each of those); after a failed save the
// next one writes every record again. A save that cannot be written names its cause in one log
// line and is tried again by the next save; the player is told once that the progress is not
// being saved, and once that it is again (`onSaveNotice`).
//
// The store knows no record type: managers subscribe to its three events in `onStart` and call
// `SaveUserData`, `LoadUserData<T>` and `LoadTitleData<T>` from their handlers. What the store
// shares across the game (the priority flag, the maps, the events) lives on the one DataManager
// of the run and is reached through `Instance`.
#pragma once

#include "engine/core/event.h"
#include "engine/routine/routine.h"
#include "engine/storage/local_store.h"
#include "engine/storage/record.h"
#include "game/core/singleton_asset.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class DataManager : public SingletonAsset<DataManager> {
public:
    explicit DataManager(engine::Engine& engine) : SingletonAsset(engine) {}

    // The time of the last complete save, local store only.
    struct UserData {
        std::int64_t ticks = 0; // UTC, 100 ns since 0001-01-01
        static constexpr std::string_view record_key() { return "DataManager+UserData"; }
        static constexpr auto record_fields() {
            return std::tuple{engine::field("ticks", &UserData::ticks)};
        }
    };

    // The most records one upload carries.
    static constexpr std::size_t kUploadBatch = 10;
    // How much newer than the newest backend record a local save must be to win.
    static constexpr std::chrono::seconds kLocalMargin{5};
    // Where the raw text of a stored record that cannot be read is kept.
    static std::string BackupKey(const std::string& key) { return key + ".unreadable"; }
    // How much game time in play goes between two local saves of changed records.
    static constexpr double kPlaySaveSeconds = 15.0;

    // What the player is told about the saves; the Game scene shows each as a toast.
    enum class SaveNotice {
        StoreSetAside, // the local store was corrupt and was moved aside
        NotSaving,     // a save failed: the progress is not being saved
        SavingAgain,   // a save worked again after failing
    };

    bool canSave = false;
    bool hasServerPriority = true;
    std::map<std::string, std::string> userDatasLoaded;  // filled while onLoadUserData is raised
    std::map<std::string, std::string> titleDatasLoaded; // filled while onLoadTitleData is raised
    std::vector<std::pair<std::string, std::string>> userDatasToSave; // in collection order

    engine::Event<> onSaveUserData;
    engine::Event<> onLoadUserData;
    engine::Event<> onLoadTitleData;
    engine::Event<SaveNotice> onSaveNotice; // raised as a notice is added to the untold ones

    // The notices nobody has shown yet, oldest first; taking them empties the list.
    std::vector<SaveNotice> TakeNotices() { return std::exchange(untoldNotices_, {}); }
    // Whether the last save attempt was written.
    bool savingWorks() const { return savingWorks_; }

    // From an onSaveUserData handler: collects the record and writes it to the local store.
    template <engine::Record T> static void SaveUserData(const T& record) {
        if (DataManager* store = Instance()) {
            store->Collect(engine::record_key<T>(), engine::write_record(record));
        }
    }
    // One complete save; nothing before the load sequence allows saving.
    static void SaveAllUserData();
    void saveAllUserData() { SaveAllUserData(); }
    // A local save at the next frame, once saving is allowed.
    static void SaveSoon();

    // The boot steps; each ends once its backend answer was handled. An answer that comes after
    // the records were handed in meanwhile (the boot cut short by the test shortcut) is dropped,
    // so no manager applies its record twice.
    static engine::Routine LoadAllTitleData();
    static engine::Routine LoadAllUserData();
    // The test shortcut's load: the title and player records from the local store, each kind
    // only when it was not handed in yet this run.
    void HandInLocalRecords();
    bool titleDataHandedIn() const { return titleDataHandedIn_; }
    bool userDataHandedIn() const { return userDataHandedIn_; }

    // From an onLoadUserData handler: the caller's player record, at once.
    template <engine::Record T> static void LoadUserData(const std::function<void(T)>& callback) {
        DataManager* store = Instance();
        if (store == nullptr) {
            return;
        }
        const std::string key = engine::record_key<T>();
        if (!store->hasServerPriority) {
            const auto text = store->LocalCopy(key);
            callback(text ? store->Parse<T>(key, *text, store->BackendCopy(key), "the backend's")
                          : T{});
            return;
        }
        const auto backend = store->BackendCopy(key);
        callback(backend ? store->Parse<T>(key, *backend, store->LocalCopy(key), "the local")
                         : T{});
    }

    // From an onLoadTitleData handler: the caller's title record, at once.
    template <engine::Record T> static void LoadTitleData(const std::function<void(T)>& callback) {
        DataManager* store = Instance();
        if (store == nullptr) {
            return;
        }
        const std::string key = engine::record_key<T>();
        if (!store->IsLogged()) {
            callback(store->LoadLocalData<T>());
            return;
        }
        const auto entry = store->titleDatasLoaded.find(key);
        if (entry == store->titleDatasLoaded.end()) {
            callback(T{});
            return;
        }
        T record = store->Parse<T>(key, entry->second);
        store->SaveLocalData(key, engine::write_record(record)); // the next offline start has it
        callback(std::move(record));
    }

    void onAwake() override;
    void onStart() override;
    void onFrame() override;
    void onPause(bool paused) override;
    void onQuit() override;

private:
    bool titleDataHandedIn_ = false;
    bool userDataHandedIn_ = false;
    void HandInTitleData();
    void HandInUserData();

    bool IsLogged() const;
    void Collect(const std::string& key, const std::string& json);
    void SaveLocalData(const std::string& key, const std::string& json);
    void Upload() const;
    // Every manager's record into userDatasToSave, nothing written.
    void CollectRecords();
    // Writes the collected records that changed since the last save written, and the stamp, in
    // one transaction (or nothing); `quiet` leaves out the line per record written, which saves
    // in play would repeat every few seconds.
    // `durability`: whether the commit waits for the disk (see LocalStore::Durability).
    void WriteCollected(bool quiet, engine::LocalStore::Durability durability =
                                        engine::LocalStore::Durability::Synced);
    // The local save in play: written only when a record changed, or the last save failed.
    void SaveInPlay();
    // Whether the record's text differs from the one the last written save left in the store.
    bool Changed(const std::string& key, const std::string& json) const;
    bool AnyRecordChanged() const;
    void SaveAttempted(bool written, const std::string& cause, bool quiet);
    void Tell(SaveNotice notice);
    // The ticks of the newest backend record plus the margin, against the local stamp.
    bool BackendCopiesWin(std::int64_t newest_backend_ticks) const;
    void BackUpUnreadable(const std::string& key, const std::string& text, const std::string& error,
                          std::string_view usedCopy);

    // The stored record of type T, or its defaults when the store lacks it or cannot read it.
    template <engine::Record T> T LoadLocalData() {
        const std::string key = engine::record_key<T>();
        const auto text = LocalCopy(key);
        return text ? Parse<T>(key, *text) : T{};
    }

    // The record read from `text`; when it cannot be read, from `other` (the other copy: the
    // backend's of a local record, or the local one of the backend's) if that one can, else its
    // defaults.
    template <engine::Record T>
    T Parse(const std::string& key, const std::string& text,
            std::optional<std::string> other = std::nullopt, std::string_view otherName = {}) {
        std::string error;
        if (auto record = engine::read_record<T>(text, error)) {
            return std::move(*record);
        }
        std::string otherError;
        auto fallback = other ? engine::read_record<T>(*other, otherError) : std::nullopt;
        BackUpUnreadable(key, text, error, fallback ? otherName : std::string_view{});
        return fallback ? std::move(*fallback) : T{};
    }
    // The backend's copy of a player record, while the backend's records are handed in.
    std::optional<std::string> BackendCopy(const std::string& key) const {
        const auto entry = userDatasLoaded.find(key);
        return entry != userDatasLoaded.end() ? std::optional(entry->second) : std::nullopt;
    }
    std::optional<std::string> LocalCopy(const std::string& key) const {
        const engine::LocalStore* local = engine().local_store();
        return local != nullptr ? local->get_string(key) : std::nullopt;
    }

    // While the records of a save are collected, nothing is written.
    bool collecting_ = false;
    bool saveSoon_ = false;
    double sincePlaySave_ = 0.0;
    bool savingWorks_ = true;
    std::string lastFailure_; // the cause last logged, so that a retry that fails alike is quiet
    // The text of each record as the last written save left it in `lastWrittenTo_`; emptied
    // when a save fails, so that the next writes every record.
    std::map<std::string, std::string, std::less<>> lastWritten_;
    const engine::LocalStore* lastWrittenTo_ = nullptr;
    std::vector<SaveNotice> untoldNotices_;
};
