// The profile: the nickname and its daily change, rating, follows, the privacy consent, and the
// save record.
#include "game/social/server_manager.h"

#include "engine/storage/local_store.h"
#include "game/backend/velmora_server.h"
#include "game/core/data_manager.h"
#include "game/core/magnitudes.h"

#include <algorithm>
#include <cctype>
#include <chrono>

namespace {

// Dates are written and read in the device culture, which the number texts carry.
engine::Culture DeviceCulture() {
    // With no Magnitudes instance the invariant culture stands in, so dates can be written and
    // read back even then.
    const Magnitudes* magnitudes = Magnitudes::Instance();
    return magnitudes != nullptr ? magnitudes->culture() : engine::Culture::invariant();
}

// The cast matters: std::isspace is undefined for a negative char, which the bytes of a non-ASCII
// nickname can be.
bool Blank(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

} // namespace

// Static, so a caller needs no manager at hand; with no instance it gets an empty name.
std::string ServerManager::nickName() {
    const ServerManager* profile = Instance();
    return profile != nullptr ? profile->nickName_ : std::string();
}

void ServerManager::onAwake() {
    nickName_.clear();
    numOfRateTimes = 0;
    idsFollow.clear();
    // Starting a day back lets CanChangeName allow a change at once, before any record is applied.
    lastChangeOfName = OneDayAgo();
    isLoaded = false;
}

void ServerManager::onStart() {
    // Dropping the old connections first keeps a second start from loading and saving twice per
    // event.
    storeEvents_.clear();
    if (DataManager* store = DataManager::Required(engine())) {
        storeEvents_ += store->onLoadUserData.connect([this] { LoadData(); });
        storeEvents_ += store->onSaveUserData.connect([this] { SaveData(); });
    }
    const engine::LocalStore* local = engine().local_store();
    // A missing store and a missing key both count as not accepted, 0.
    const auto stored = local != nullptr ? local->get_int(kPrivacyKey) : std::nullopt;
    privacyAccepted = stored ? static_cast<int>(*stored) : 0;
}

engine::LocalDateTime ServerManager::LocalNow() const {
    const engine::WallClock& clock = engine().wall_clock();
    return engine::to_local_date_time(clock.now_utc(), clock.utc_offset());
}

engine::LocalDateTime ServerManager::OneDayAgo() const {
    const engine::WallClock& clock = engine().wall_clock();
    return engine::to_local_date_time(clock.now_utc() - std::chrono::days(1), clock.utc_offset());
}

void ServerManager::SetName(std::string_view name) {
    // Trims both ends: "  Ana " gives first at 2 and last at 5, so "Ana". For a name of blanks
    // only, first reaches the end and last falls back to the beginning, so the test below fails
    // and the nickname becomes empty.
    const auto first = std::find_if_not(name.begin(), name.end(), Blank);
    const auto last = std::find_if_not(name.rbegin(), name.rend(), Blank).base();
    nickName_ = first < last ? std::string(first, last) : std::string();
    onUsernameChanged.publish();
}

bool ServerManager::CanChangeName() const {
    // The whole calendar date, not the day of the month alone: a change on the 5th must not
    // block the 5th of the next month.
    const engine::LocalDateTime now = LocalNow();
    const engine::LocalDateTime& last = lastChangeOfName;
    // Compares dates, not elapsed hours: a change at 23:59 allows another at 00:00, while one at
    // 00:01 blocks the rest of that day.
    return last.year != now.year || last.month != now.month || last.day != now.day;
}

void ServerManager::NameChanged(const std::string& name, Callback resultCallback,
                                Callback errorCallback) {
    // A refused change returns without running either callback, so a caller must not count on an
    // answer. On this path neither the nickname nor the change date is touched; DisplayNameChanged
    // sets both.
    if (!CanChangeName() || !VelmoraServer::Login::isLogged()) {
        return;
    }
    VelmoraServer::User::Client::UpdateDisplayName(name, std::move(resultCallback),
                                                   std::move(errorCallback));
}

void ServerManager::SaveNameToServer(Callback resultCallback, Callback errorCallback) {
    // Sends the nickname already held, without the daily check and without moving the change date.
    VelmoraServer::User::Client::UpdateDisplayName(nickName_, std::move(resultCallback),
                                                   std::move(errorCallback));
}

void ServerManager::DisplayNameChanged(std::string_view name) {
    SetName(name);
    // This is what uses up the day's change; SetName alone leaves the date as it was.
    lastChangeOfName = LocalNow();
}

void ServerManager::RateApp() {
    // The old value is kept because the flag is set before the page opens. Every call opens the
    // store page, but onAppRated is published only when the flag was not yet set.
    const bool ratedBefore = rated;
    rated = true;
    OpenUrl(std::string(kStorePage) + settings.androidId);
    if (!ratedBefore) {
        onAppRated.publish();
    }
}

void ServerManager::NotRateApp() {
    ++numOfRateTimes;
}

void ServerManager::OpenUrl(const std::string& url) {
    if (!engine().device().open_url(url)) {
        engine().log().warning("No handler opened the address " + url);
    }
}

void ServerManager::SocialFollow(const std::string& id) {
    // Following the same id again adds no duplicate and publishes nothing.
    if (ContainsFollow(id)) {
        return;
    }
    idsFollow.push_back(id);
    onSocialFollow.publish(id);
}

bool ServerManager::ContainsFollow(const std::string& id) const {
    return std::find(idsFollow.begin(), idsFollow.end(), id) != idsFollow.end();
}

void ServerManager::AcceptPrivacyPolicy() {
    privacyAccepted = 1;
    // Acceptance lives in the local store, not in the UserData record that SaveData writes;
    // without a local store it lasts only for this run.
    if (engine::LocalStore* local = engine().local_store()) {
        local->set_int(kPrivacyKey, 1);
    }
}

void ServerManager::ShowPrivacyPolicy() {
    onPrivacyPolicyOpened.publish();
    OpenUrl(settings.privacyPolicy);
}

void ServerManager::LoadData() {
    DataManager::LoadUserData<UserData>([this](const UserData& data) { ApplyRecord(data); });
}

void ServerManager::ApplyRecord(const UserData& data) {
    rated = data.r;
    numOfRateTimes = data.rt;
    cookiesChecked = data.cb;
    idsFollow = data.idf;
    // A change date that cannot be read allows a change at once.
    lastChangeOfName = OneDayAgo();
    // The text must be read in the culture SaveData formatted it with; if the device culture has
    // changed since, parsing may fail and the fallback above stays.
    if (const auto read = engine::parse_general_date_time(data.chn, DeviceCulture())) {
        lastChangeOfName = *read;
    }
    // From here on SaveData may write, since the fields now hold the stored profile.
    isLoaded = true;
}

void ServerManager::SaveData() const {
    if (!isLoaded) {
        return; // the reset profile must never overwrite a stored one
    }
    UserData data;
    data.r = rated;
    data.rt = numOfRateTimes;
    data.cb = cookiesChecked;
    data.idf = idsFollow;
    data.chn = engine::format_general_date_time(lastChangeOfName, DeviceCulture());
    DataManager::SaveUserData(data);
}
