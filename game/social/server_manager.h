// The player's profile and consents: the nickname shown on the leaderboards (the backend display
// name) with its one change a day, whether the player rated the game in the store, the social
// accounts the player followed, and the acceptance of the privacy policy that the boot waits
// for. The nickname lives in the backend account; the rest is kept in the save record, and the
// privacy acceptance in the local store under its own key.
//
// A change of the nickname goes through the backend facade; the facade hands the new name back
// through BackendClient::onDisplayNameChanged, which the assembly connects to
// DisplayNameChanged. Addresses (the privacy policy, the store page) open with the device's
// handler.
#pragma once

#include "engine/core/event.h"
#include "engine/storage/record.h"
#include "engine/text/culture_date.h"
#include "game/core/owned_state.h"
#include "game/core/singleton_asset.h"
#include "game/social/profile_settings.h"

#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

class ServerManager : public SingletonAsset<ServerManager> {
    // Declared ahead of the flag that names it.
    bool cookiesChecked = false;

public:
    using Callback = std::function<void()>;

    explicit ServerManager(engine::Engine& engine) : SingletonAsset(engine) {}

    // The local store's integer that is 1 once the privacy policy was accepted.
    static constexpr std::string_view kPrivacyKey = "DA98U3289FJA0AEDF";
    // The store page of the game is this followed by its store id.
    static constexpr std::string_view kStorePage = "market://details?id=";

    struct UserData {
        bool t = false; // always written false
        bool r = false; // rated
        int rt = 1;     // times the rating prompt was declined
        bool cb = false;
        std::vector<std::string> idf; // social accounts followed
        std::string chn; // the last change of the nickname, in the culture's general format

        static constexpr std::string_view record_key() { return "ServerManager+UserData"; }
        static constexpr auto record_fields() {
            return std::tuple{
                engine::field("t", &UserData::t),     engine::field("r", &UserData::r),
                engine::field("rt", &UserData::rt),   engine::field("cb", &UserData::cb),
                engine::field("idf", &UserData::idf), engine::field("chn", &UserData::chn)};
        }
    };

    // The authored addresses: the privacy policy and the store id.
    ProfileSettings settings;
    // Whether the player has rated the game in the store.
    bool rated = false;
    // How many times the player declined the rating prompt.
    int numOfRateTimes = 0;
    // The social accounts the player followed, in the order followed.
    std::vector<std::string> idsFollow;
    // 1 once the privacy policy is accepted, otherwise 0 (the boot waits for 1).
    int privacyAccepted = 0;
    // When the nickname was last changed, on the local wall clock.
    engine::LocalDateTime lastChangeOfName;

    engine::Event<> onAppRated;
    engine::Event<> onPrivacyPolicyOpened;
    engine::Event<> onUsernameChanged;
    engine::Event<const std::string&> onSocialFollow;

    // The same as `rated`, of the loaded manager (false with none).
    static constexpr OwnedFlag<ServerManager, &ServerManager::rated> isRated{};
    // Kept from the save record and written back to it; nothing in the game changes it.
    static constexpr OwnedFlag<ServerManager, &ServerManager::cookiesChecked> isCookiesChecked{};
    // The loaded manager's nickname; empty with none.
    static std::string nickName();

    // The nickname becomes `name` without the white space around it.
    void SetName(std::string_view name);
    // Asks the backend for the display name `name` when a change is allowed today and the
    // player is logged in; otherwise nothing is sent and neither callback runs.
    void NameChanged(const std::string& name, Callback resultCallback, Callback errorCallback);
    // Whether the nickname may change now: not on the calendar day of the last change.
    bool CanChangeName() const;
    // Sends the current nickname to the backend, with no day or login check.
    void SaveNameToServer(Callback resultCallback, Callback errorCallback);
    // The backend took the display name `name`: it becomes the nickname, changed now.
    void DisplayNameChanged(std::string_view name);

    // The rating button: opens the store page; the first rating raises onAppRated.
    void RateApp();
    // The player declined the rating prompt.
    void NotRateApp();
    // Opens `url` with the device's handler; an address no handler takes is logged.
    void OpenUrl(const std::string& url);
    // Remembers a followed social account; one already followed changes nothing.
    void SocialFollow(const std::string& id);
    bool ContainsFollow(const std::string& id) const;
    // The consent panel's accept button: accepted now and at every later boot.
    void AcceptPrivacyPolicy();
    bool PrivacyAccepted() const { return privacyAccepted == 1; }
    // The consent panel's link: opens the privacy policy.
    void ShowPrivacyPolicy();

    const std::string& NickName() const { return nickName_; }
    bool IsLoaded() const { return isLoaded; }

    void onAwake() override;
    void onStart() override;

    // Applies a saved record over the reset profile; the store's load event does this.
    void ApplyRecord(const UserData& data);

private:
    engine::LocalDateTime LocalNow() const;
    engine::LocalDateTime OneDayAgo() const;
    void LoadData();
    void SaveData() const;

    std::string nickName_;
    engine::Connections storeEvents_;
};
