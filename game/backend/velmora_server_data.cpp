// The facade's player, title and publisher data.
#include "game/backend/facade_request.h"
#include "game/backend/velmora_server.h"

namespace VelmoraServer {

namespace {

// The names become a JSON array: keys a and b give ["a","b"], and an empty list gives [] rather
// than null.
nlohmann::json KeyList(const std::vector<std::string>& keys) {
    return nlohmann::json(keys);
}

// The player-data reads that tell the caller only through the log on failure.
void ReadUserData(nlohmann::json request, Data::Client::UserDataCallback resultCallback,
                  Callback errorCallback) {
    // Serves the three GetUserData forms that return a map; only the request body differs. Both
    // callbacks are copied into the lambdas because they run after this function has returned.
    Request::Send(
        "GetUserData", request,
        [resultCallback](const nlohmann::json& result) {
            LogLine("Completed!");
            // A result with no map at all is taken as an empty one, so that a caller waiting for
            // one of the two callbacks always gets one.
            const UserDataMap entries = user_data_of(result, "Data").value_or(UserDataMap{});
            // Either callback may be empty, and calling an empty std::function throws, so each is
            // tested first.
            if (resultCallback) {
                resultCallback(entries);
            }
        },
        [errorCallback](const BackendError& error) {
            LogErrorLine("Error: " + error.report());
            if (errorCallback) {
                errorCallback();
            }
        });
}

} // namespace

namespace Data::Client {

// The typed SetUserData of the header also comes through here, with a single entry. There is no
// callback: the outcome shows only in the log, so a caller cannot tell when the data is stored.
void SetUserData(const TextMap& data) {
    Request::Send(
        "UpdateUserData", {{"Data", data}},
        [](const nlohmann::json&) { LogLine("Successfully updated user data"); },
        [](const BackendError& error) { LogErrorLine("Error: " + error.report()); });
}

// The empty object names neither keys nor a player.
void GetUserData(UserDataCallback resultCallback, Callback errorCallback) {
    ReadUserData(nlohmann::json::object(), std::move(resultCallback), std::move(errorCallback));
}

// The trailing {} is an empty errorCallback, so a failed read is logged and the caller hears
// nothing.
void GetUserData(const std::vector<std::string>& keys, UserDataCallback resultCallback) {
    ReadUserData({{"Keys", KeyList(keys)}}, std::move(resultCallback), {});
}

void GetUserData(const std::string& playFabID, const std::vector<std::string>& keys,
                 UserDataCallback resultCallback) {
    ReadUserData({{"Keys", KeyList(keys)}, {"PlayFabId", playFabID}}, std::move(resultCallback),
                 {});
}

// Once an answer or an error arrives, one of the two callbacks runs, if it was given.
void GetTitlesData(TitleDataCallback resultCallback, Callback errorCallback) {
    Request::Send(
        "GetTitleData", nlohmann::json::object(),
        [resultCallback, errorCallback](const nlohmann::json& result) {
            const std::optional<TextMap> entries = text_map_of(result, "Data");
            // A missing map and an empty one both count as failure and lead to errorCallback,
            // whereas ReadUserData hands an empty map to resultCallback.
            if (entries && !entries->empty()) {
                LogLine("TitlesData Loaded");
                if (resultCallback) {
                    resultCallback(*entries);
                }
                return;
            }
            LogLine("No keys");
            if (errorCallback) {
                errorCallback();
            }
        },
        [errorCallback](const BackendError& error) {
            LogErrorLine("Error titleData: " + error.report());
            if (errorCallback) {
                errorCallback();
            }
        });
}

// Asks for the player's data without naming a key, then picks `key` out of the answer. A failed
// request is only logged and resultCallback never runs, so the typed GetUserData stays silent too.
// resultCallback is called unchecked and must not be empty; the typed read passes a lambda that
// tests the caller's callback itself.
void detail::ReadUserRecord(const std::string& key,
                            std::function<void(const std::string* value)> resultCallback) {
    Request::Send(
        "GetUserData", nlohmann::json::object(),
        [key, resultCallback](const nlohmann::json& result) {
            const std::optional<UserDataMap> entries = user_data_of(result, "Data");
            // With no map there is nothing to search, and the default iterator only fills the
            // other branch. It must not be compared, which is why the next test looks at `entries`
            // first.
            const auto entry = entries ? entries->find(key) : UserDataMap::const_iterator{};
            if (entries && entry != entries->end()) {
                LogLine("Data Loaded");
                // The pointer leads into the local `entries` and dies with it when this lambda
                // ends, so the receiver must parse or copy the text during the call.
                resultCallback(&entry->second.Value);
                return;
            }
            LogLine("No " + key + " key");
            resultCallback(nullptr);
        },
        [](const BackendError& error) { LogErrorLine("Error: " + error.report()); });
}

// `found` runs only when the key is there. A missing key and a failed request each leave just a
// log line, so a caller of the typed GetTitleData must not wait for an answer.
void detail::ReadTitleRecord(const std::string& key,
                             std::function<void(const std::string& value)> found) {
    Request::Send(
        "GetTitleData", nlohmann::json::object(),
        [key, found](const nlohmann::json& result) {
            const std::optional<TextMap> entries = text_map_of(result, "Data");
            const auto entry = entries ? entries->find(key) : TextMap::const_iterator{};
            if (entries && entry != entries->end()) {
                LogLine("TitleData Loaded");
                // As with the player's record, the reference is valid only during this call.
                found(entry->second);
                return;
            }
            LogLine("No " + key + " key");
        },
        [](const BackendError& error) { LogErrorLine("Error titleData: " + error.report()); });
}

// Called by the typed reads when the stored text does not parse. GetUserData then still calls back
// with none, while GetTitleData does not call back at all.
void detail::LogUnreadableRecord(const std::string& key, const std::string& error) {
    LogErrorLine(key + ": the stored record cannot be read (" + error + ")");
}

} // namespace Data::Client

namespace PublishData::Client {

namespace {

// Both publisher reads share this answer handling and differ in method and body. A result with no
// map reaches the callback as an empty one; a failure is only logged.
void ReadPublisherData(std::string_view method, nlohmann::json request,
                       PublisherDataCallback resultCallback) {
    Request::Send(
        method, request,
        [resultCallback](const nlohmann::json& result) {
            LogLine("Gotten Publish Data");
            if (resultCallback) {
                resultCallback(text_map_of(result, "Data").value_or(TextMap{}));
            }
        },
        [](const BackendError& error) { LogErrorLine("Error: " + error.report()); });
}

} // namespace

void GetPublishData(const std::vector<std::string>& keys, PublisherDataCallback resultCallback) {
    ReadPublisherData("GetPublisherData", {{"Keys", KeyList(keys)}}, std::move(resultCallback));
}

void GetUserPublisherData(const std::string& playFabID, const std::vector<std::string>& keys,
                          PublisherDataCallback resultCallback) {
    ReadPublisherData("GetUserPublisherData", {{"Keys", KeyList(keys)}, {"PlayFabId", playFabID}},
                      std::move(resultCallback));
}

} // namespace PublishData::Client

} // namespace VelmoraServer
