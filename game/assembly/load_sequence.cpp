// The load sequence's steps.
#include "game/assembly/load_sequence.h"

#include "engine/core/guid.h"
#include "engine/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/storage/local_store.h"
#include "game/backend/velmora_server.h"
#include "game/core/data_manager.h"
#include "game/goals/achievement_manager.h"
#include "game/shop/shop_manager.h"
#include "game/social/server_manager.h"

#include <memory>

namespace {

// Shows or hides the consent panel, when the boot scene has one.
void ShowPrivacyPanel(Manager& boot, bool shown) {
    if (boot.privacyPanel != nullptr) {
        boot.privacyPanel->set_active(shown);
    }
}

// A game assembled without the profile manager has no consent to ask for.
bool PrivacyAccepted() {
    const ServerManager* profile = ServerManager::Instance();
    return profile == nullptr || profile->privacyAccepted == 1;
}

} // namespace

Manager::LoadSequence LoadSequenceSteps::Make(bool withBackend) {
    return [withBackend](Manager& boot) { return LoadManagersInOrder(boot, withBackend); };
}

engine::Routine LoadSequenceSteps::LoadManagersInOrder(Manager& boot, bool withBackend) {
    boot.SetLoadValue(0.0f);
    co_await WaitForConsent(boot);

    boot.SetLoadValue(boot.loadValue_ + kStep);
    co_await LogIn(boot, withBackend);

    boot.SetLoadValue(boot.loadValue_ + kStep);
    co_await DataManager::LoadAllTitleData();

    boot.SetLoadValue(boot.loadValue_ + kStep);
    co_await DataManager::LoadAllUserData();

    boot.SetLoadValue(boot.loadValue_ + kStep);
    co_await LoadItems();

    // Nothing that ran while loading could save defaults over the stored records; from here on
    // saving is safe. The goals are refreshed with every record and the shop in.
    if (DataManager* store = DataManager::Instance()) {
        store->canSave = true;
    }
    if (AchievementManager* goals = AchievementManager::Instance()) {
        goals->Load();
    }
    boot.SetLoadValue(1.0f);
    co_await LoadMenu(boot);

    boot.engine().log().info(std::string(kFinishedLine));
}

engine::Routine LoadSequenceSteps::WaitForConsent(Manager& boot) {
    const bool accepted = PrivacyAccepted();
    ShowPrivacyPanel(boot, !accepted);
    if (!accepted) {
        // The panel's own accept button hides it.
        co_await engine::wait_until([] { return PrivacyAccepted(); });
    }
}

engine::Routine LoadSequenceSteps::LogIn(Manager& boot, bool withBackend) {
    // A loop rather than the routine starting itself again: the retries are unbounded, and
    // each would otherwise nest one more frame.
    while (true) {
        boot.SetLoginError(false);
        if (!withBackend) {
            // Nothing to log in to: the attempt ends as a refused one would, a frame later, and
            // the device goes on as one that logged in before.
            co_await engine::next_frame();
            co_return;
        }
        // Shared with the callbacks, which may outlive this routine.
        auto done = std::make_shared<bool>(false);
        VelmoraServer::Login::Android([done] { *done = true; }, [done] { *done = true; });
        auto answered = engine::wait_until([done] { return *done; });
        co_await answered;

        engine::LocalStore* local = boot.engine().local_store();
        const auto firstLogin = local != nullptr ? local->get_int(kFirstLoginKey) : std::nullopt;
        if (firstLogin.value_or(0) != 0) {
            co_return; // logged in before: a failed login plays on the local data
        }
        if (VelmoraServer::Login::isLogged()) {
            if (local != nullptr) {
                local->set_int(kFirstLoginKey, 1);
            }
            boot.SetLoginError(false);
            co_return;
        }
        boot.SetLoginError(true);
        co_await engine::wait_seconds(kLoginRetrySeconds);
    }
}

engine::Routine LoadSequenceSteps::LoadItems() {
    // The shop's catalogue, when the game has a shop.
    if (ShopManager* shop = ShopManager::Instance()) {
        co_await shop->LoadItems();
    }
}

engine::Routine LoadSequenceSteps::LoadMenu(Manager& boot) {
    engine::SceneTree& scenes = boot.engine().scenes();
    scenes.load_scene(Manager::kGameScene);
    co_await engine::wait_until([&scenes] {
        const engine::Scene* scene = scenes.active_scene();
        return scene != nullptr && scene->name() == Manager::kGameScene;
    });
    if (VelmoraServer::Login::isLogged()) {
        // Not waited for: the name arrives whenever the backend answers.
        VelmoraServer::User::Client::GetAccountInfo(
            [&random = boot.engine().random()](const UserAccountInfo& account) {
                ServerManager* profile = ServerManager::Instance();
                if (profile == nullptr) {
                    return;
                }
                if (!account.TitleInfo.DisplayName.empty()) {
                    profile->SetName(account.TitleInfo.DisplayName);
                } else if (VelmoraServer::Login::isLogged()) {
                    profile->NameChanged(GeneratedName(random), nullptr, nullptr);
                }
            },
            [] {});
    }
    // The items the player holds pay out once the game scene is there to show them.
    if (ShopManager* shop = ShopManager::Instance()) {
        shop->DetectInventoryItems();
    }
}

std::string LoadSequenceSteps::GeneratedName(engine::RandomSource& random) {
    return std::string(kGeneratedNamePrefix) + engine::new_guid_hex(random).substr(0, 10);
}
