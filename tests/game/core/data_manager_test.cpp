// The save-data store: complete saves (local, upload batches, the stamp), the boot loads with
// the choice between backend and local copies, title records and their local copy, unreadable
// records, the save triggers, and a crash or a failed write in the middle of saving.
#include "game/core/data_manager.h"

#include "engine/text/culture_date.h"
#include "game/backend/backend_client.h"
#include "game/backend/velmora_server.h"
#include "game/core/routine_host.h"
#include "tests/support/scripted_http_client.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <thread>

namespace {

using namespace std::chrono_literals;
using nlohmann::json;

// A manager that saves one record, as every stateful manager does.
template <int N> struct Keeper {
    struct UserData {
        // The default -1 is a value that none of the tests saves, so reading -1 back means the
        // record was absent or could not be read.
        int value = -1;
        static std::string record_key() { return "Keeper" + std::to_string(N) + "+UserData"; }
        static constexpr auto record_fields() {
            return std::tuple{engine::field("value", &UserData::value)};
        }
    };
};

struct Tuned {
    struct TitleData {
        // 1.5 and the 2.25 used later are both exact in binary, so the float prices can be
        // compared with plain equality.
        float price = 1.5f;
        static constexpr std::string_view record_key() { return "Tuned+TitleData"; }
        static constexpr auto record_fields() {
            return std::tuple{engine::field("price", &TitleData::price)};
        }
    };
};

// The process id in the name keeps two runs of the same test, side by side on one machine, from
// sharing a file.
std::filesystem::path temp_store(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("florimbo-store-" + name + "-" + std::to_string(::getpid()) + ".db");
}

// SQLite in WAL mode keeps "-wal" and "-shm" files beside the database, and a killed process
// leaves them behind. They must go with the main file so that nothing of an old store reaches a
// new one. Removing a file that does not exist is no error here.
void remove_store(const std::filesystem::path& file) {
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::filesystem::remove(file.string() + suffix);
    }
}

// A fixed wall-clock time, 2026-12-30 01:06:39 UTC, so that the stamp a save must write can be
// computed exactly.
const auto kNow = std::chrono::sys_days{2026y / 12 / 30} + 1h + 6min + 39s;

// Wires one DataManager to a real store file, a scripted HTTP client and a clock the test sets.
// Tests use both the instance in `data` and the static DataManager functions, which reach that
// same instance. Member order matters: `client` is declared after `http`, which it uses, and so is
// destroyed before it.
struct Store : ::testing::Test {
    std::filesystem::path file =
        temp_store(::testing::UnitTest::GetInstance()->current_test_info()->name());
    testing_support::TestEngine t;
    testing_support::ScriptedHttpClient http;
    engine::SetWallClock clock{kNow};
    std::unique_ptr<engine::LocalStore> local;
    std::unique_ptr<BackendClient> client;
    std::unique_ptr<DataManager> data;
    // Holds the subscriptions of the test's record keepers. Clearing it retires them, which lets a
    // test replace its keepers halfway through.
    std::vector<engine::Connection> connections;
    std::vector<std::string> trace;

    // Any leftover file goes first, so each test starts with an empty store. The engine gets its
    // store, clock and network before the manager is created and woken, so they are in place from
    // the manager's first call.
    Store() {
        remove_store(file);
        std::string error;
        local = engine::LocalStore::open(file, error);
        t.engine.set_local_store(local.get());
        t.engine.set_wall_clock(&clock);
        t.engine.set_network(&http);
        client = std::make_unique<BackendClient>(
            t.engine.log(), http, BackendSettings{"http://backend.test", "F10B0", "x", "d"});
        data = std::make_unique<DataManager>(t.engine);
        data->onAwake();
    }
    // Teardown runs against the order of use: the subscriptions end while the manager they belong
    // to still exists, the manager goes before the store, the engine lets go of the store before
    // it is closed, and the file is deleted last.
    ~Store() override {
        connections.clear();
        data.reset();
        t.engine.set_network(nullptr);
        t.engine.set_local_store(nullptr);
        local.reset();
        remove_store(file);
    }

    // The answer is scripted before the request is made, and one frame delivers it. The log is
    // cleared afterwards because some tests compare its whole content, which must not include
    // lines from the login.
    void log_in() {
        http.answer_data("LoginWithAndroidDeviceID", {{"PlayFabId", "P1"}, {"SessionTicket", "T"}});
        VelmoraServer::Login::Android([] {});
        t.clock.run_frames(1);
        t.log.clear();
    }
    // N keepers saving value `base + i`, subscribed in order 0..N-1.
    template <int... Ns> void keepers(int base, std::integer_sequence<int, Ns...>) {
        (connections.push_back(data->onSaveUserData.connect([this, base] {
            // The comma fold connects from left to right, which gives the promised order. `base`
            // is captured by value because the callback runs long after this function has
            // returned: keepers(10, 0..2) later saves 10, 11 and 12.
            trace.push_back("save " + std::to_string(Ns));
            DataManager::SaveUserData(typename Keeper<Ns>::UserData{base + Ns});
        })),
         ...);
    }
    // Tells three outcomes apart: a stored value, -1 for a record of defaults, and -99 if the
    // callback was not called at all. The callback writes to a local variable, so it has to run
    // before LoadUserData returns.
    template <int N> int loaded_value() {
        int value = -99;
        DataManager::LoadUserData<typename Keeper<N>::UserData>(
            [&](typename Keeper<N>::UserData record) { value = record.value; });
        return value;
    }
    // Drives a load to its end: simulated time advances until no request is in flight, with a
    // limit of five seconds, and two more frames let the routine resume after the last answer and
    // finish. With no request made, the wait ends at once and those frames do the work.
    void run(engine::Routine routine) {
        host()->StartRoutine(std::move(routine));
        t.clock.run_until([&] { return http.in_flight() == 0; }, 5.0);
        t.clock.run_frames(2);
    }
    // Created on first use and then shared by the routines of the test. The pointer does not own
    // the component, which belongs to the scene.
    RoutineHost* host() {
        if (host_ == nullptr) {
            host_ = &t.scene().create_node("Host").add_component<RoutineHost>();
        }
        return host_;
    }
    // Returns the record map of each upload in the order sent, so the size of an entry is the
    // number of records in that batch. The list covers everything since the HTTP client was
    // created, hence tests that save repeatedly compare counts before and after.
    std::vector<json> uploads() const {
        std::vector<json> bodies;
        for (const auto& request : http.requests()) {
            if (request.url.ends_with("/UpdateUserData")) {
                bodies.push_back(json::parse(request.body)["Data"]);
            }
        }
        return bodies;
    }
    // Gives -1 when no stamp is stored. A stamp that is stored must be readable, since the parsed
    // record is dereferenced without a check.
    std::int64_t stamp() const {
        std::string error;
        const auto text = local->get_string("DataManager+UserData");
        return text ? engine::read_record<DataManager::UserData>(*text, error)->ticks : -1;
    }

private:
    RoutineHost* host_ = nullptr;
};

TEST_F(Store, ACompleteSaveOfflineWritesEveryRecordThenTheStampAndUploadsNothing) {
    keepers(10, std::make_integer_sequence<int, 3>{});
    DataManager::SaveAllUserData(); // before saving is allowed: nothing at all
    EXPECT_FALSE(local->has("Keeper0+UserData"));
    EXPECT_EQ(stamp(), -1);
    EXPECT_TRUE(trace.empty());

    data->canSave = true;
    data->saveAllUserData();
    EXPECT_EQ(trace, (std::vector<std::string>{"save 0", "save 1", "save 2"}));
    // The stamp's line comes last, after the records it vouches for.
    EXPECT_EQ(t.log.texts(), (std::vector<std::string>{
                                 "Guardado Keeper0+UserData", "Guardado Keeper1+UserData",
                                 "Guardado Keeper2+UserData", "Guardado DataManager+UserData"}));
    EXPECT_EQ(local->get_string("Keeper2+UserData"), R"({"value":12})");
    EXPECT_EQ(stamp(), engine::to_ticks(kNow));
    EXPECT_TRUE(http.requests().empty());
}

// A fresh stamp over an unsaved set of records would make the local side look newer than the
// backend at the next load, and the backend's records would lose to nothing.
TEST_F(Store, WithNoRecordToSaveNotEvenTheStampIsWritten) {
    data->canSave = true;
    DataManager::SaveAllUserData();
    EXPECT_EQ(stamp(), -1);
}

TEST_F(Store, UploadsGoInBatchesOfTenInCollectionOrder) {
    const auto uploads_for = [&](auto sequence) {
        connections.clear();
        // Assigning a new client in place drops the recorded requests but keeps the object's
        // address, which the engine and the backend client hold. The scripted answers are dropped
        // too, so the login has to be scripted and made again.
        http = testing_support::ScriptedHttpClient();
        log_in();
        keepers(0, sequence);
        data->canSave = true;
        DataManager::SaveAllUserData();
        std::vector<std::size_t> sizes;
        for (const json& batch : uploads()) {
            sizes.push_back(batch.size());
        }
        return sizes;
    };
    // Exactly ten records must give one batch, with no empty one after it. The second call repeats
    // ten unchanged records and still uploads all eleven: skipping unchanged records applies to
    // the local store, not to uploads.
    EXPECT_EQ(uploads_for(std::make_integer_sequence<int, 10>{}), std::vector<std::size_t>{10});
    EXPECT_EQ(uploads_for(std::make_integer_sequence<int, 11>{}),
              (std::vector<std::size_t>{10, 1}));
    // Collection order and key order differ here. Sorted by key, "Keeper10+UserData" would follow
    // "Keeper1+UserData" and land in the first batch; as the eleventh record collected, it must be
    // alone in the second.
    const auto batches = uploads();
    EXPECT_TRUE(batches[1].contains("Keeper10+UserData"));
    EXPECT_FALSE(batches[0].contains("Keeper10+UserData"));
}

TEST_F(Store, TheBackendCopiesWinUnlessTheLocalSaveIsMoreThanFiveSecondsNewer) {
    // Must equal the "LastUpdated" text in the scripted answer below: one hour before 01:06:39 is
    // 00:06:39.
    const auto backend_stamp = kNow - 1h;
    // The cases sit on both sides of the limit: five seconds newer still leaves the choice to the
    // backend, six does not. Without a local stamp the backend wins, and a backend with no records
    // loses even to a local save no newer than its usual time.
    const struct {
        const char* name;
        std::optional<std::chrono::system_clock::time_point> local_save;
        bool backend_has_records;
        bool server_wins;
    } cases[] = {
        {"local 3 s newer", backend_stamp + 3s, true, true},
        {"local 5 s newer", backend_stamp + 5s, true, true},
        {"local 6 s newer", backend_stamp + 6s, true, false},
        {"no local stamp", std::nullopt, true, true},
        {"backend holds no records", backend_stamp, false, false},
    };
    log_in();
    connections.push_back(data->onLoadUserData.connect([] {}));
    for (const auto& c : cases) {
        // Removes the stamp of the previous case, without which "no local stamp" would inherit
        // one.
        local->remove("DataManager+UserData");
        if (c.local_save) {
            local->set_string("DataManager+UserData", engine::write_record(DataManager::UserData{
                                                          engine::to_ticks(*c.local_save)}));
        }
        json entries = json::object();
        if (c.backend_has_records) {
            entries["Keeper0+UserData"] = {{"Value", R"({"value":7})"},
                                           {"LastUpdated", "2026-12-30T00:06:39Z"}};
        }
        http.answer_data("GetUserData", {{"Data", entries}});
        // Starts from the opposite of the expected answer, so a load that leaves the flag
        // untouched fails the case.
        data->hasServerPriority = !c.server_wins;
        run(DataManager::LoadAllUserData());
        EXPECT_EQ(data->hasServerPriority, c.server_wins) << c.name;
    }
}

TEST_F(Store, LoadedRecordsComeFromTheChosenCopyAndMissingOnesAreDefaults) {
    local->set_string("Keeper0+UserData", R"({"value":1})");
    local->set_string("Keeper1+UserData", R"({"value":2})");
    std::vector<int> seen;
    connections.push_back(data->onLoadUserData.connect([&] {
        seen.push_back(loaded_value<0>());
        seen.push_back(loaded_value<1>());
    }));

    run(DataManager::LoadAllUserData()); // not logged in: local copies
    EXPECT_FALSE(data->hasServerPriority);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));

    log_in();
    seen.clear();
    http.answer_data(
        "GetUserData",
        {{"Data",
          {{"Keeper0+UserData",
            {{"Value", R"({"value":70})"}, {"LastUpdated", "2026-12-30T01:06:39Z"}}}}}});
    run(DataManager::LoadAllUserData()); // no local stamp: the backend decides, also on absence
    // Keeper1 still has the value 2 locally, yet it reads as -1: once the backend wins, a record
    // missing there counts as absent and is not filled in from the local copy.
    EXPECT_TRUE(data->hasServerPriority);
    EXPECT_EQ(seen, (std::vector<int>{70, -1}));
    // The fetched records last only as long as the load event; afterwards the map is empty again.
    EXPECT_TRUE(data->userDatasLoaded.empty());

    seen.clear();
    http.refuse("GetUserData");
    run(DataManager::LoadAllUserData()); // a failed fetch: local copies
    EXPECT_FALSE(data->hasServerPriority);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

TEST_F(Store, AnAnswerWithNoDataMapStillEndsTheLoad) {
    log_in();
    int loads = 0;
    connections.push_back(data->onLoadUserData.connect([&] { ++loads; }));
    // The answer succeeds but has no "Data" key at all, unlike one with an empty map. The load
    // event must still fire once and the awaiting routine must resume, or a boot waiting on it
    // would hang.
    http.answer_data("GetUserData", json::object());
    bool finished = false;
    // The lambda has a name because a coroutine reaches its captures through the lambda object.
    // That object must live until the routine ends, and here it outlives run(); a temporary would
    // be gone after the first suspension.
    auto load = [&]() -> engine::Routine {
        co_await DataManager::LoadAllUserData();
        finished = true;
    };
    run(load());
    EXPECT_TRUE(finished);
    EXPECT_EQ(loads, 1);
}

TEST_F(Store, ATitleRecordFromTheBackendIsKeptLocallyForTheNextOfflineStart) {
    std::vector<float> prices;
    connections.push_back(data->onLoadTitleData.connect([&] {
        DataManager::LoadTitleData<Tuned::TitleData>(
            [&](Tuned::TitleData record) { prices.push_back(record.price); });
    }));
    log_in();
    // A title record's value is the record text itself, whereas user data wraps the text in an
    // object with "Value" and "LastUpdated".
    http.answer_data("GetTitleData", {{"Data", {{"Tuned+TitleData", R"({"price":2.25})"}}}});
    run(DataManager::LoadAllTitleData());
    EXPECT_EQ(local->get_string("Tuned+TitleData"), R"({"price":2.25})");
    EXPECT_TRUE(t.log.contains("Guardado Tuned+TitleData"));

    http.answer_data("GetTitleData", {{"Data", {{"Other", "{}"}}}});
    run(DataManager::LoadAllTitleData()); // logged in, key missing: defaults, not the copy
    http.answer_data("GetTitleData", {{"Data", json::object()}});
    run(DataManager::LoadAllTitleData()); // an empty store: defaults

    // The old client is destroyed before its successor is built, and the new one has no login, so
    // the load turns to the local copy. That copy still holds 2.25, which shows that the two loads
    // answered with defaults did not overwrite it.
    client.reset(); // the next start, offline
    client = std::make_unique<BackendClient>(t.engine.log(), http, BackendSettings{});
    run(DataManager::LoadAllTitleData());
    EXPECT_EQ(prices, (std::vector<float>{2.25f, 1.5f, 1.5f, 2.25f}));
}

TEST_F(Store, AnUnreadableStoredRecordIsKeptAsideAndItsDefaultsAreUsed) {
    // Two kinds of damage: valid JSON with the wrong type in a field, and text that is not JSON at
    // all. Both must lead to defaults.
    local->set_string("Keeper0+UserData", R"({"value":"lots"})");
    local->set_string("Keeper1+UserData", "{cut off");
    std::vector<int> seen;
    connections.push_back(data->onLoadUserData.connect([&] {
        seen.push_back(loaded_value<0>());
        seen.push_back(loaded_value<1>());
    }));
    run(DataManager::LoadAllUserData());
    EXPECT_EQ(seen, (std::vector<int>{-1, -1}));
    // The original text is kept under the backup key, so it survives when a later save overwrites
    // the record with values built on the defaults.
    EXPECT_EQ(local->get_string(DataManager::BackupKey("Keeper0+UserData")), R"({"value":"lots"})");
    EXPECT_EQ(local->get_string(DataManager::BackupKey("Keeper1+UserData")), "{cut off");
    const auto errors = t.log.texts(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("Keeper0+UserData"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("value: expected an integer"), std::string::npos) << errors[0];
}

TEST_F(Store, PauseAndQuitSaveButResumeDoesNot) {
    keepers(0, std::make_integer_sequence<int, 1>{});
    data->onPause(true); // saving not allowed yet
    EXPECT_TRUE(trace.empty());
    data->canSave = true;
    // Resuming, losing focus and being disabled must each leave the trace empty, even though
    // saving is now allowed.
    data->onPause(false);
    data->onFocus(false);
    data->onDisable();
    EXPECT_TRUE(trace.empty());
    data->onPause(true);
    data->onQuit();
    // One entry from the pause and one from the quit. The trace counts calls to the keeper, so the
    // second appears although the value did not change in between.
    EXPECT_EQ(trace, (std::vector<std::string>{"save 0", "save 0"}));
}

TEST_F(Store, AnUnreadableLocalRecordIsTakenFromTheBackendsCopy) {
    log_in();
    local->set_string("Keeper0+UserData", "{cut off");
    // The backend's copy is dated exactly 24 hours before this stamp, so the local side wins
    // overall. The damaged record alone falls back to the backend's value of 70, and the priority
    // flag stays false.
    local->set_string("DataManager+UserData", engine::write_record(DataManager::UserData{
                                                  engine::to_ticks(kNow)})); // the local wins
    std::vector<int> seen;
    connections.push_back(data->onLoadUserData.connect([&] { seen.push_back(loaded_value<0>()); }));
    http.answer_data(
        "GetUserData",
        {{"Data",
          {{"Keeper0+UserData",
            {{"Value", R"({"value":70})"}, {"LastUpdated", "2026-12-29T01:06:39Z"}}}}}});
    run(DataManager::LoadAllUserData());
    EXPECT_FALSE(data->hasServerPriority);
    EXPECT_EQ(seen, std::vector<int>{70});
    const auto errors = t.log.texts(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Keeper0+UserData"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("the backend's copy is used"), std::string::npos) << errors[0];
}

TEST_F(Store, InPlayARecordThatChangedIsSavedEvery15SecondsAndAtOnceWhenAsked) {
    int value = 1;
    connections.push_back(data->onSaveUserData.connect(
        [&] { DataManager::SaveUserData(Keeper<0>::UserData{value}); }));
    data->canSave = true;
    // Plays frame by frame and calls onFrame by hand after each one. The small tolerance absorbs
    // rounding in the summed frame lengths, which could otherwise add one frame too many.
    const auto play = [&](double seconds) {
        for (double played = 0.0; played < seconds - 1e-9; played += t.clock.frame_length()) {
            t.clock.run_frames(1);
            data->onFrame();
        }
    };
    const auto saved = [&] { return local->get_string("Keeper0+UserData").value_or("none"); };
    // 14.9 seconds stay short of the interval, and 0.2 more bring the total to 15.1 and past it.
    play(14.9);
    EXPECT_EQ(saved(), "none");
    play(0.2);
    EXPECT_EQ(saved(), R"({"value":1})");
    EXPECT_TRUE(t.log.texts().empty()) << "a save in play writes no line per record";

    // Moves the wall clock so that a stamp written by mistake would differ from the old one and be
    // noticed.
    clock.set(kNow + 1h);
    play(15.0); // nothing changed: nothing written, not even the stamp
    EXPECT_EQ(stamp(), engine::to_ticks(kNow));

    value = 2;
    // The request is carried out by a following onFrame, long before the next 15 seconds are up,
    // and the stamp then takes the new wall-clock time.
    DataManager::SaveSoon();
    play(0.02);
    EXPECT_EQ(saved(), R"({"value":2})");
    EXPECT_EQ(stamp(), engine::to_ticks(kNow + 1h));
    EXPECT_TRUE(http.requests().empty()) << "saves in play upload nothing";
}

// A record big enough to need new pages of the file.
struct Bulky {
    struct UserData {
        std::string text;
        static constexpr std::string_view record_key() { return "Bulky+UserData"; }
        static constexpr auto record_fields() {
            return std::tuple{engine::field("text", &UserData::text)};
        }
    };
};

// A full disk (the file capped at its size) and a read-only folder (the store opened read-only,
// as it is in one; chmod would not stop the root of a CI machine): the log names the cause, the
// player is told once, the game plays on, and the next save after a full disk is mended writes.
TEST_F(Store, ASaveThatCannotBeWrittenNamesItsCauseAndThePlayerIsToldOnce) {
    std::string text = "small";
    connections.push_back(
        data->onSaveUserData.connect([&] { DataManager::SaveUserData(Bulky::UserData{text}); }));
    data->canSave = true;
    // Puts "small" in the store as the last good save, which the failed saves below must leave
    // intact.
    DataManager::SaveAllUserData();
    std::vector<DataManager::SaveNotice> told;
    connections.push_back(data->onSaveNotice.connect(
        [&](DataManager::SaveNotice notice) { told.push_back(notice); }));
    const auto save_in_play = [&] {
        DataManager::SaveSoon();
        t.clock.run_frames(1);
        data->onFrame();
    };

    ASSERT_TRUE(local->limit_pages(1)); // no room beyond what the file holds
    text = std::string(200'000, 'x');
    t.log.clear();
    save_in_play();
    save_in_play(); // a retry that fails alike
    auto errors = t.log.texts(engine::LogLevel::Error);
    // Two failures with the same cause give one error line and one notice; repeating them at each
    // retry would flood the log and the player.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no space left on the device"), std::string::npos) << errors[0];
    // SQLite may end the transaction itself when the disk is full, and a ROLLBACK after that fails
    // with its own message. That second error must not hide the real cause.
    EXPECT_EQ(errors[0].find("cannot rollback"), std::string::npos) << errors[0];
    EXPECT_EQ(local->get_string("Bulky+UserData"), R"({"text":"small"})");
    EXPECT_EQ(told, std::vector{DataManager::SaveNotice::NotSaving});

    ASSERT_TRUE(local->limit_pages(0)); // room again
    save_in_play();
    // The 11 extra characters are the JSON around the text: {"text":""}.
    EXPECT_EQ(local->get_string("Bulky+UserData")->size(), text.size() + 11);
    EXPECT_EQ(told, (std::vector{DataManager::SaveNotice::NotSaving,
                                 DataManager::SaveNotice::SavingAgain}));
    EXPECT_TRUE(t.log.contains("The progress is saved again"));

    // Opens the same file a second time, read-only, and hands it to the engine while the writable
    // store stays open for later.
    std::string error;
    engine::LocalStoreOpenOptions read_only;
    read_only.read_only = true;
    auto readable = engine::LocalStore::open(file, error, read_only);
    ASSERT_NE(readable, nullptr) << error;
    t.engine.set_local_store(readable.get());
    text = "after";
    t.log.clear();
    DataManager::SaveAllUserData();
    errors = t.log.texts(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("read-only"), std::string::npos) << errors[0];
    EXPECT_EQ(told.back(), DataManager::SaveNotice::NotSaving);
    // The three are NotSaving, SavingAgain and NotSaving. They are still there to be taken
    // although the signal has already delivered them to `told`.
    EXPECT_EQ(data->TakeNotices().size(), 3u) << "kept for the board to show";
    // `readable` is destroyed when the test body ends, before the fixture's destructor runs, so
    // the engine must stop pointing at it here.
    t.engine.set_local_store(local.get());
}

// A second connection to the store's file, through which a test makes the store's writes fail
// as a full disk or a busy file would.
struct Saboteur {
    sqlite3* db = nullptr;
    explicit Saboteur(const std::filesystem::path& file) { sqlite3_open(file.c_str(), &db); }
    ~Saboteur() { sqlite3_close(db); }
    // The destructor closes the connection, so a copy would close it twice.
    Saboteur(const Saboteur&) = delete;
    Saboteur& operator=(const Saboteur&) = delete;

    void exec(const std::string& sql) {
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sql << ": " << sqlite3_errmsg(db);
    }
    // A trigger is part of the database file, so it also acts on the store's own connection. It
    // aborts the insert of this one key and leaves other keys alone; ABORT undoes the statement
    // but keeps the transaction open, so the rollback is left to the store. The key is pasted into
    // the SQL and must not contain a single quote.
    void refuse(const std::string& key) {
        exec("CREATE TRIGGER refuse BEFORE INSERT ON entries WHEN NEW.key = '" + key +
             "' BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    }
    // Takes the write lock without changing anything: other connections can still read but cannot
    // begin a write.
    void hold_the_write_lock() { exec("BEGIN IMMEDIATE"); }
    // Undoes either fault. Autocommit being off means that the lock's transaction is still open.
    // Use one fault at a time: with the lock held, the ROLLBACK would also undo the dropping of a
    // trigger.
    void mend() {
        exec("DROP TRIGGER IF EXISTS refuse");
        if (sqlite3_get_autocommit(db) == 0) {
            exec("ROLLBACK");
        }
    }
};

// Every save writes the stamp and only the records whose text differs from what the last
// written save left in the store; a record written outside a save, a failed save and another
// store each make the next save write what the store may lack.
TEST_F(Store, ASaveWritesOnlyTheRecordsThatChangedSinceTheLastSaveWritten) {
    std::array<int, 3> values{0, 1, 2};
    // The callbacks read the array when a save runs, so a case can change one record just by
    // assigning to its element.
    connections.push_back(data->onSaveUserData.connect(
        [&] { DataManager::SaveUserData(Keeper<0>::UserData{values[0]}); }));
    connections.push_back(data->onSaveUserData.connect(
        [&] { DataManager::SaveUserData(Keeper<1>::UserData{values[1]}); }));
    connections.push_back(data->onSaveUserData.connect(
        [&] { DataManager::SaveUserData(Keeper<2>::UserData{values[2]}); }));
    data->canSave = true;
    data->hasServerPriority = false; // the records read back are the local ones
    const auto complete = [] { DataManager::SaveAllUserData(); };
    const auto in_play = [&] {
        DataManager::SaveSoon();
        t.clock.run_frames(1);
        data->onFrame();
    };
    const auto other_file = temp_store("other");
    remove_store(other_file);
    std::string error;
    auto other = engine::LocalStore::open(other_file, error);
    ASSERT_NE(other, nullptr) << error;
    // Filled in by the failing case and kept alive for the next one, which mends the fault.
    std::optional<Saboteur> saboteur;
    const std::vector<std::string> stamp_only{"Guardado DataManager+UserData"};
    const struct {
        const char* name;
        std::function<void()> before;
        std::function<void()> save;
        std::uint64_t rows;                          // rows written, the stamp's included
        std::optional<std::vector<std::string>> log; // the lines of a complete save
    } cases[] = {
        {"the first save", [] {}, complete, 4, std::nullopt},
        {"nothing changed", [] {}, complete, 1, stamp_only},
        {"one record changed", [&] { values[1] = 5; }, complete, 2,
         std::vector<std::string>{"Guardado Keeper1+UserData", "Guardado DataManager+UserData"}},
        {"one changed, in play", [&] { values[2] = 7; }, in_play, 2, std::vector<std::string>{}},
        {"nothing changed, in play", [] {}, in_play, 0, std::vector<std::string>{}},
        {"a record written outside a save",
         [&] { DataManager::SaveUserData(Keeper<0>::UserData{99}); }, complete, 2, std::nullopt},
        {"a failed save",
         [&] {
             // Keeper0's changed row is written and counted before Keeper1 is refused, hence one
             // row although the save is rolled back. The following save writes 4 rows, Keeper2's
             // unchanged one included, because after a failure nothing is assumed about what the
             // store holds.
             values[0] = 10;
             values[1] = 11;
             saboteur.emplace(file);
             saboteur->refuse("Keeper1+UserData");
         },
         complete,
         1, // the first changed record, then the refused one stops the save
         std::nullopt},
        {"the save after it", [&] { saboteur->mend(); }, complete, 4, std::nullopt},
        {"another store", [&] { t.engine.set_local_store(other.get()); }, complete, 4,
         std::nullopt},
    };
    for (const auto& c : cases) {
        // Runs before the store is looked up and its rows are counted, since a case may swap the
        // store or write a record of its own. The value 99 written outside a save is therefore not
        // in the count of 2, which is Keeper0's restored record and the stamp.
        c.before();
        engine::LocalStore& store = *t.engine.local_store();
        const std::uint64_t before = store.rows_written();
        t.log.clear();
        c.save();
        EXPECT_EQ(store.rows_written() - before, c.rows) << c.name;
        if (c.log) {
            EXPECT_EQ(t.log.texts(engine::LogLevel::Info), *c.log) << c.name;
        }
    }
    // Both files must end with the same values: the first from the save after the failure, the
    // second from the one save made to it.
    for (engine::LocalStore* store : {local.get(), other.get()}) {
        t.engine.set_local_store(store);
        EXPECT_EQ((std::vector{loaded_value<0>(), loaded_value<1>(), loaded_value<2>()}),
                  (std::vector{10, 11, 7}));
    }
    t.engine.set_local_store(local.get());
    other.reset();
    remove_store(other_file);
}

TEST_F(Store, ASaveWithAFailedLocalWriteLeavesTheLastCompleteSaveWhole) {
    // The faults strike at three points: among the records, at the stamp after all of them, and
    // before anything is written.
    const struct {
        const char* name;
        void (*fault)(Saboteur&);
    } cases[] = {
        {"a record's write fails", [](Saboteur& s) { s.refuse("Keeper1+UserData"); }},
        {"the stamp's write fails", [](Saboteur& s) { s.refuse("DataManager+UserData"); }},
        {"the save cannot begin", [](Saboteur& s) { s.hold_the_write_lock(); }},
    };
    log_in();
    data->canSave = true;
    data->hasServerPriority = false; // the records read back are the local ones
    keepers(0, std::make_integer_sequence<int, 3>{});
    DataManager::SaveAllUserData();
    const std::int64_t complete = stamp();
    Saboteur saboteur(file);
    int round = 0;
    for (const auto& c : cases) {
        connections.clear();
        // Rounds save 100 to 102, 200 to 202 and 300 to 302, so a value that slipped through shows
        // which round it came from.
        keepers(++round * 100, std::make_integer_sequence<int, 3>{});
        clock.set(kNow + std::chrono::hours(round));
        const std::size_t uploaded = uploads().size();
        t.log.clear();
        c.fault(saboteur);
        DataManager::SaveAllUserData();

        // The old stamp and the old values 0, 1 and 2 must survive together. They can be read
        // before the fault is mended because neither the trigger nor the held lock blocks reading.
        EXPECT_EQ(stamp(), complete) << c.name;
        EXPECT_EQ((std::vector{loaded_value<0>(), loaded_value<1>(), loaded_value<2>()}),
                  (std::vector{0, 1, 2}))
            << c.name;
        EXPECT_FALSE(t.log.texts(engine::LogLevel::Error).empty()) << c.name;
        // Three records fit in one batch, so the failed save adds exactly one upload. The check is
        // an ASSERT because the next line reads the last upload.
        ASSERT_EQ(uploads().size(), uploaded + 1) << c.name << ": the backend still gets them";
        // The backend receives each record as a JSON string, so the expected value is built from
        // text and not parsed.
        EXPECT_EQ(uploads().back()["Keeper2+UserData"],
                  json(R"({"value":)" + std::to_string(round * 100 + 2) + "}"))
            << c.name;
        saboteur.mend();
    }
    // The third round's keepers are still connected, so this save writes 300 to 302 with the stamp
    // of the third hour.
    DataManager::SaveAllUserData(); // mended: the next save is whole
    EXPECT_EQ(stamp(), engine::to_ticks(kNow + std::chrono::hours(round)));
    EXPECT_EQ(loaded_value<1>(), round * 100 + 1);
}

// Each callback holds a reference to `round`, so the caller's variable must outlive the
// connections, and raising it changes what the next save writes.
template <int... Ns>
void keep_rounds(DataManager& data, const int& round, std::vector<engine::Connection>& keepers,
                 std::integer_sequence<int, Ns...>) {
    (keepers.push_back(data.onSaveUserData.connect(
         [&round] { DataManager::SaveUserData(typename Keeper<Ns>::UserData{round}); })),
     ...);
}

// Complete saves of ten records, round after round, until the process is killed: each round's
// records hold the round's number, and its stamp is the round's second.
[[noreturn]] void save_until_killed(const std::filesystem::path& file) {
    testing_support::TestEngine t;
    testing_support::ScriptedHttpClient http;
    // This client never logs in, so the saves are purely local.
    BackendClient offline(t.engine.log(), http, BackendSettings{});
    engine::SetWallClock clock{kNow};
    std::string error;
    auto local = engine::LocalStore::open(file, error);
    t.engine.set_local_store(local.get());
    t.engine.set_wall_clock(&clock);
    DataManager data(t.engine);
    data.canSave = true;
    int round = 0;
    std::vector<engine::Connection> keepers;
    keep_rounds(data, round, keepers, std::make_integer_sequence<int, 10>{});
    for (;; ++round) {
        // Without this the log would grow for as long as the loop runs.
        t.log.clear();
        clock.set(kNow + std::chrono::seconds(round));
        DataManager::SaveAllUserData();
    }
}

template <int... Ns>
std::vector<int> rounds_read_back(const engine::LocalStore& local,
                                  std::integer_sequence<int, Ns...>) {
    // Reads the store directly, without a DataManager, so no fallback can cover up damage: a
    // record that is missing or unreadable is given as -1.
    std::vector<int> rounds;
    (([&] {
         const auto text = local.get_string(Keeper<Ns>::UserData::record_key());
         std::string error;
         const auto record =
             text ? engine::read_record<typename Keeper<Ns>::UserData>(*text, error) : std::nullopt;
         rounds.push_back(record ? record->value : -1);
     }()),
     ...);
    return rounds;
}

// Its own test, not the fixture: the child must find no other store than its own.
TEST(StoreCrashSafety, AKilledSaveLeavesTheLastCompleteSaveWhole) {
    const auto file = temp_store("crash");
    // The fixed seed repeats the same series of delays, though where in a save each kill lands
    // still depends on the machine.
    std::mt19937 random(20261230);
    int saves_seen = 0;
    for (int attempt = 0; attempt < 12; ++attempt) {
        remove_store(file);
        const pid_t child = fork();
        // On failure fork returns -1, and going on would call kill(-1, SIGKILL), which signals
        // every process this user may signal.
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Does not return, so the child never reaches the parent's checks below.
            save_until_killed(file);
        }
        // Waits 50 to 299 milliseconds, so that the kills fall at different points of the saves.
        std::this_thread::sleep_for(std::chrono::milliseconds(50 + random() % 250));
        // SIGKILL cannot be caught: no destructor runs and no transaction is closed in the child.
        kill(child, SIGKILL);
        int status = 0;
        // The child must be gone, and its file locks with it, before the parent opens the store.
        waitpid(child, &status, 0);

        std::string error;
        const auto local = engine::LocalStore::open(file, error);
        ASSERT_TRUE(local) << error;
        const std::vector<int> rounds =
            rounds_read_back(*local, std::make_integer_sequence<int, 10>{});
        const auto stamp_text = local->get_string("DataManager+UserData");
        const std::int64_t stamp =
            stamp_text ? engine::read_record<DataManager::UserData>(*stamp_text, error)->ticks : -1;
        if (stamp == -1) { // killed before the first save committed: nothing of it
            EXPECT_EQ(rounds, std::vector<int>(10, -1));
            continue;
        }
        ++saves_seen;
        EXPECT_EQ(rounds, std::vector<int>(10, rounds[0])) << "a mix of saves";
        // Ties the stamp to the records: round 7, for instance, must carry 01:06:46. It also
        // catches a stamp without records, since -1 would call for a time before the first save.
        EXPECT_EQ(stamp, engine::to_ticks(kNow + std::chrono::seconds(rounds[0])));
    }
    // If each kill came before the first commit, the loop would have checked no complete save and
    // passed without proving anything.
    EXPECT_GT(saves_seen, 0);
    remove_store(file);
}
} // namespace
