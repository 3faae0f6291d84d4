// The game's client of the backend service: one POST per call to {base}/Client/{Method} with a
// JSON body, the session ticket of the last login in the X-Authorization header, and the answer
// turned into its `data` object or a BackendError, on the main loop. It is a loaded asset: the
// facade (`VelmoraServer`) reaches it through `Instance`.
#pragma once

#include "engine/assets/asset.h"
#include "engine/core/event.h"
#include "engine/core/log.h"
#include "engine/net/http_client.h"
#include "game/backend/backend_error.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

struct BackendSettings {
    // "http://127.0.0.1:8480", "https://TITLE.example.com"; empty: no backend, every call fails.
    std::string base_url;
    std::string title_id;
    // The custom id every device shares when it logs in anonymously.
    std::string shared_account_id = "GuestProbe Sandboxes";
    // This install's device identifier, sent by the device login routes.
    std::string device_id;
};

class BackendClient : public engine::Asset {
public:
    using ResultCallback = std::function<void(const nlohmann::json& data)>;
    using ErrorCallback = std::function<void(const BackendError& error)>;

    BackendClient(engine::Log& log, engine::HttpClient& http, BackendSettings settings);
    ~BackendClient() override;

    // The loaded client, or none.
    static BackendClient* Instance() { return engine::AssetInstance<BackendClient>::get(); }

    // Sends `request` to Client/{method}. Exactly one of the callbacks runs, later, on the main
    // loop. A login's session ticket is kept before its result callback runs.
    void call(std::string_view method, const nlohmann::json& request, ResultCallback on_result,
              ErrorCallback on_error);

    // Whether the client holds a session ticket.
    bool is_logged() const { return !session_->ticket.empty(); }
    const BackendSettings& settings() const { return settings_; }
    engine::Log& log() const { return log_; }

    // Why the last login failed ("cannot reach http://127.0.0.1:1: ..."); empty when it
    // succeeded or none was tried (or the client has no backend at all).
    const std::string& login_error() const { return session_->login_error; }
    // Whether that login got no answer, as the one before it did: the service is still away.
    bool login_error_repeated() const { return session_->login_error_repeated; }

    // The player id of the last login the facade accepted (it is the facade's to set).
    const std::string& player_id() const { return player_id_; }
    void set_player_id(std::string id) { player_id_ = std::move(id); }

    // Raised with each line the facade shows a developer on the on-screen console (`error`: an
    // error line); the game connects its console here, so the backend knows no console.
    engine::Event<std::string_view, bool> onConsoleLine;

    // Raised with the name a successful UpdateDisplayName asked for, before its result
    // callback runs; the player profile connects here to keep it as the nickname and note the
    // time of the change, so that the backend knows no profile.
    engine::Event<std::string_view> onDisplayNameChanged;

    // A login result as a log line may show it: without its session ticket and entity token.
    static nlohmann::json without_secrets(const nlohmann::json& login_result);

private:
    // Shared with the answers in flight, which may arrive after the client is gone.
    struct Session {
        std::string ticket;
        std::string entity_token;
        std::string login_error;
        bool login_unreachable = false;    // the last login got no answer
        bool login_error_repeated = false; // ... and the one before it got none either
        void take(const nlohmann::json& login_result);
    };

    engine::Log& log_;
    engine::HttpClient& http_;
    BackendSettings settings_;
    std::shared_ptr<Session> session_ = std::make_shared<Session>();
    std::string player_id_;
};
