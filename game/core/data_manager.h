// The save-data store: every manager keeps its progress through it. Player records (`UserData`)
// are written to the local key-value store and, while logged in, uploaded as the backend's player
// data; title records (`TitleData`) come from the backend's title data with a local copy for play
// without a login. At boot the backend copies or the local copies of the player records are
// chosen once for all: the backend's win unless the last local save is more than five seconds
// newer than the newest backend record.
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
#include <string>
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

    bool canSave = false;
    bool hasServerPriority = true;
    std::map<std::string, std::string> userDatasLoaded;  // filled while onLoadUserData is raised
    std::map<std::string, std::string> titleDatasLoaded; // filled while onLoadTitleData is raised
    std::vector<std::pair<std::string, std::string>> userDatasToSave; // in collection order

    engine::Event<> onSaveUserData;
    engine::Event<> onLoadUserData;
    engine::Event<> onLoadTitleData;

    // From an onSaveUserData handler: collects the record and writes it to the local store.
    template <engine::Record T> static void SaveUserData(const T& record) {
        if (DataManager* store = Instance()) {
            store->Collect(engine::record_key<T>(), engine::write_record(record));
        }
    }
    // One complete save; nothing before the load sequence allows saving.
    static void SaveAllUserData();
    void saveAllUserData() { SaveAllUserData(); }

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
            callback(store->LoadLocalData<T>());
            return;
        }
        const auto entry = store->userDatasLoaded.find(key);
        callback(entry != store->userDatasLoaded.end() ? store->Parse<T>(key, entry->second) : T{});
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
    // Writes the records one complete save collected, and its stamp, in one transaction.
    void WriteCompleteSave();
    // The ticks of the newest backend record plus the margin, against the local stamp.
    bool BackendCopiesWin(std::int64_t newest_backend_ticks) const;
    void BackUpUnreadable(const std::string& key, const std::string& text,
                          const std::string& error);

    // The stored record of type T, or its defaults when the store lacks it or cannot read it.
    template <engine::Record T> T LoadLocalData() {
        const std::string key = engine::record_key<T>();
        engine::LocalStore* local = engine().local_store();
        const auto text = local != nullptr ? local->get_string(key) : std::nullopt;
        return text ? Parse<T>(key, *text) : T{};
    }

    template <engine::Record T> T Parse(const std::string& key, const std::string& text) {
        std::string error;
        if (auto record = engine::read_record<T>(text, error)) {
            return std::move(*record);
        }
        BackUpUnreadable(key, text, error);
        return T{};
    }

    // During a complete save: the save has nothing to commit once a local write failed, so
    // the records after it are not written either.
    bool inCompleteSave_ = false;
    bool completeSaveFailed_ = false;
};
