// The load sequence: the boot object's one routine from its first frame to play. It waits for
// the privacy consent, logs in (a device that never logged in retries every two seconds until a
// login succeeds), hands in the title records and then the player records, prepares the shop,
// switches saving on and opens "Game", raising the progress 0, 0.2, 0.4, 0.6, 0.8, 1 on the way.
// With no backend in the run the login is skipped as a failed one on a device that logged in
// before: the game plays on the local data.
#pragma once

#include "engine/core/random.h"
#include "engine/routine/routine.h"
#include "game/core/manager.h"

#include <string>
#include <string_view>

class LoadSequenceSteps {
public:
    // The local integer that says this device has logged in at least once.
    static constexpr std::string_view kFirstLoginKey = "AYQMCBQAP283";
    // How long a device that never logged in waits before it tries again.
    static constexpr double kLoginRetrySeconds = 2.0;
    // The progress each step adds.
    static constexpr float kStep = 0.2f;
    static constexpr std::string_view kGeneratedNamePrefix = "Gardener_";
    static constexpr std::string_view kFinishedLine = "Terminamos carga";

    // The sequence for the boot object; `withBackend` false: the run has no backend at all.
    static Manager::LoadSequence Make(bool withBackend);

    // The name an account without a display name is given: the prefix and the first ten digits
    // of a new random GUID.
    static std::string GeneratedName(engine::RandomSource& random);

private:
    static engine::Routine LoadManagersInOrder(Manager& boot, bool withBackend);
    static engine::Routine WaitForConsent(Manager& boot);
    static engine::Routine LogIn(Manager& boot, bool withBackend);
    static engine::Routine LoadItems();
    static engine::Routine LoadMenu(Manager& boot);
};
