// Requests against the service's request handler on a fresh database, with no listener between.
//
// The input is a list of requests, three lines each: the route ("Client/GetUserData"), who calls
// and the body (one line of JSON, or anything else). Who calls is "-" (nobody), "player" or
// "other" (two players the harness logs in first), "last" (the ticket the input's last login
// answered), "operator" (the operator key in X-SecretKey) or any other text as X-Authorization.
//
// Every answer must be the success or the error wrapper, never a failure of the service; no
// answer may show the operator key, a session ticket (except the login's own) or a password a
// request gave; and each player's data reads back as the updates that answered 200 left it.
#include "fuzz/fuzz_support.h"
#include "server/api/backend_api.h"

#include <nlohmann/json.hpp>
#include <unistd.h>

#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

constexpr const char* kOperatorKey = "fuzz-operator-key-5b1f0c9e";

struct Request {
    std::string route;
    std::string caller;
    std::string body;
};

std::vector<Request> read_requests(std::string_view text) {
    std::vector<Request> requests;
    std::istringstream in{std::string(text)};
    Request request;
    while (std::getline(in, request.route) && std::getline(in, request.caller)) {
        std::getline(in, request.body);
        requests.push_back(request);
        if (requests.size() == 64) {
            break; // enough to reach any state; more only slows the run down
        }
    }
    return requests;
}

bool is_login(std::string_view route) {
    return route.starts_with("Client/LoginWith") || route == "Client/RegisterPlayFabUser";
}

// What one player's data must read back as: a value, or none for a removed key.
struct PlayerModel {
    std::string ticket; // one that reads the data
    std::map<std::string, std::optional<std::string>> entries;
    bool known = true; // false once an update the model cannot follow answered 200
};

class Session {
public:
    explicit Session(const std::filesystem::path& database)
        : api_(database, settings()), input_text_() {}

    void run(std::string_view input) {
        input_text_ = std::string(input);
        player_ = login("fuzz-player");
        other_ = login("fuzz-other");
        for (const Request& request : read_requests(input)) {
            send(request);
        }
        check_reads();
    }

private:
    static backend_service::ApiSettings settings() {
        backend_service::ApiSettings settings;
        settings.secret_key = kOperatorKey;
        settings.password_limits = backend_service::auth::PasswordLimits::cheapest();
        settings.clock = [] {
            return std::chrono::system_clock::time_point(std::chrono::seconds(1714564800));
        };
        settings.log = [](const std::string& line) {
            fuzz::fail("the service logged a failure", line);
        };
        return settings;
    }

    struct Login {
        std::string ticket;
        std::string playfab_id;
    };

    Login login(const std::string& custom_id) {
        const json answer =
            call({"Client/LoginWithCustomID",
                  json{{"CustomId", custom_id}, {"CreateAccount", true}}.dump(), "", ""});
        fuzz::check(answer.value("code", 0) == 200, "the harness's login failed", answer.dump());
        return remember_login(answer);
    }

    Login remember_login(const json& answer) {
        const json& data = answer.at("data");
        Login login{data.value("SessionTicket", ""), data.value("PlayFabId", "")};
        if (!login.ticket.empty()) {
            tickets_.insert(login.ticket);
            owners_[login.ticket] = login.playfab_id;
            models_.try_emplace(login.playfab_id).first->second.ticket = login.ticket;
        }
        return login;
    }

    // The answer, checked for its shape and for secrets.
    json call(const backend_service::ApiRequest& request) {
        const backend_service::ApiResponse response = api_.handle(request);
        fuzz::check(response.status != 500, "the service failed", response.body);
        const json answer = json::parse(response.body, nullptr, false);
        fuzz::check(answer.is_object(), "an answer is not a JSON object", response.body);
        fuzz::check(answer.value("code", 0) == response.status,
                    "an answer's code is not its status", response.body);
        if (response.status == 200) {
            fuzz::check(answer.value("status", "") == "OK" && answer.contains("data") &&
                            !answer.contains("error"),
                        "a success is not the success wrapper", response.body);
        } else {
            fuzz::check(response.status >= 400 && response.status < 500 &&
                            answer.contains("error") && answer.contains("errorCode") &&
                            answer.contains("errorMessage") && !answer.contains("data"),
                        "a refusal is not the error wrapper", response.body);
        }
        check_secrets(request, response.body);
        return answer;
    }

    // A secret shows only where it must: the operator key nowhere, a ticket only in the answer
    // of the login that made it, a password nowhere. Secrets the input spells out itself (it
    // may store a ticket-like text as data) are not secrets.
    void check_secrets(const backend_service::ApiRequest& request, const std::string& body) {
        const auto shown = [&](const std::string& secret) {
            return !secret.empty() && body.find(secret) != std::string::npos &&
                   input_text_.find(secret) == std::string::npos;
        };
        fuzz::check(!shown(kOperatorKey), "an answer shows the operator key", body);
        if (!is_login(request.route)) {
            for (const std::string& ticket : tickets_) {
                fuzz::check(!shown(ticket), "an answer shows a session ticket", body);
            }
        }
        const json sent = json::parse(request.body, nullptr, false);
        if (sent.is_object()) {
            for (const char* field : {"Password", "NewPassword"}) {
                const auto it = sent.find(field);
                if (it != sent.end() && it->is_string()) {
                    const std::string& password = it->get_ref<const std::string&>();
                    // A short one may show as part of any other text.
                    if (password.size() >= 8 && body.find(password) != std::string::npos) {
                        // Shown legitimately only when the request also gave it as something
                        // else (a username equal to the password).
                        std::size_t uses = 0;
                        for (std::size_t at = request.body.find(password); at != std::string::npos;
                             at = request.body.find(password, at + 1)) {
                            ++uses;
                        }
                        fuzz::check(uses > 1, "an answer shows a password", body);
                    }
                }
            }
        }
    }

    std::string ticket_for(const std::string& caller) const {
        if (caller == "-") {
            return "";
        }
        if (caller == "player") {
            return player_.ticket;
        }
        if (caller == "other") {
            return other_.ticket;
        }
        if (caller == "last") {
            return last_ticket_;
        }
        return caller;
    }

    void send(const Request& request) {
        const bool as_operator = request.caller == "operator";
        const std::string ticket = as_operator ? "" : ticket_for(request.caller);
        const json answer = call(
            {request.route, request.body, ticket, as_operator ? std::string(kOperatorKey) : ""});
        if (answer.value("code", 0) != 200) {
            return;
        }
        if (is_login(request.route) && answer.at("data").contains("SessionTicket")) {
            last_ticket_ = remember_login(answer).ticket;
        }
        if (request.route == "Client/UpdateUserData") {
            const auto owner = owners_.find(ticket);
            fuzz::check(owner != owners_.end(), "an update answered 200 to an unknown ticket");
            apply_update(models_[owner->second], json::parse(request.body, nullptr, false));
        }
    }

    // The changes of an update that answered 200, in the order the service makes them.
    static void apply_update(PlayerModel& model, const json& body) {
        if (!body.is_object()) {
            return; // an empty body changes nothing
        }
        if (const auto data = body.find("Data"); data != body.end() && data->is_object()) {
            for (const auto& [key, value] : data->items()) {
                if (!fuzz::stored_as_written(key)) {
                    model.known = false;
                } else if (value.is_string()) {
                    model.entries[key] = value.get<std::string>();
                } else {
                    model.entries[key] = std::nullopt;
                }
            }
        }
        if (const auto keys = body.find("KeysToRemove"); keys != body.end() && keys->is_array()) {
            for (const json& key : *keys) {
                if (!fuzz::stored_as_written(key.get<std::string>())) {
                    model.known = false;
                } else {
                    model.entries[key.get<std::string>()] = std::nullopt;
                }
            }
        }
    }

    void check_reads() {
        for (const auto& [playfab_id, model] : models_) {
            if (!model.known || model.entries.empty()) {
                continue;
            }
            const json answer = call({"Client/GetUserData", "{}", model.ticket, ""});
            fuzz::check(answer.value("code", 0) == 200, "a player cannot read their data",
                        answer.dump());
            const json& data = answer.at("data").at("Data");
            for (const auto& [key, value] : model.entries) {
                const auto entry = data.find(key);
                if (value) {
                    fuzz::check(entry != data.end() && entry->value("Value", "") == *value,
                                "a written value does not read back", key + " in " + data.dump());
                } else {
                    fuzz::check(entry == data.end(), "a removed key reads back",
                                key + " in " + data.dump());
                }
            }
        }
    }

    backend_service::BackendApi api_;
    std::string input_text_;
    Login player_;
    Login other_;
    std::string last_ticket_;
    std::set<std::string> tickets_;
    std::map<std::string, std::string> owners_; // ticket -> PlayFabId
    std::map<std::string, PlayerModel> models_; // PlayFabId -> what its data must be
};

// A database with the service's tables and nothing else, made once: creating the tables takes
// more than half of what an input costs. Each input starts on a copy of it, in the temporary
// folder (scripts/fuzz keeps that in memory).
const std::filesystem::path& empty_database() {
    static const std::filesystem::path file = [] {
        const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                           ("florimbo-fuzz-" + std::to_string(::getpid())) /
                                           "empty.db";
        std::filesystem::remove(path);
        { backend_service::BackendApi made(path, {}); } // closing folds the log into the file
        return path;
    }();
    return file;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path& empty = empty_database();
    const std::filesystem::path database = empty.parent_path() / "input.db";
    std::filesystem::copy_file(empty, database, std::filesystem::copy_options::overwrite_existing);
    {
        Session session(database);
        session.run(fuzz::as_text(data, size));
    }
    std::filesystem::remove(database);
    return 0;
}
