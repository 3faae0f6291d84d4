// The rain and the fireflies following the boosts.
#include "game/board/boost_particles.h"

#include "engine/scene/particle_system.h"
#include "game/economy/bono_manager.h"

namespace {

// Both effects are kept in step with their boosts: each signal from the manager reruns one full
// check of the two. Emit acts only on a difference, so a repeated check does not restart an effect
// that already plays.
void Emit(engine::ParticleSystem* effect, bool on) {
    if (effect == nullptr || effect->is_playing() == on) {
        return;
    }
    if (on) {
        effect->Play();
    } else {
        effect->Stop();
    }
}

} // namespace

void BoostParticles::on_enabled() {
    listening_.clear();
    if (BonoManager* bono = BonoManager::Required(engine())) {
        const auto refresh = [this](BonoManager::UpgradeType) { Refresh(); };
        listening_ += bono->onBoostStarted.connect(refresh);
        listening_ += bono->onBoostEnded.connect(refresh);
        listening_ += bono->onMultiplierChanged.connect(refresh);
    }
    // The signals report only changes, so the state already in force is read once here.
    Refresh();
}

void BoostParticles::on_disabled() {
    listening_.clear();
}

void BoostParticles::Refresh() {
    BonoManager* bono = BonoManager::Required(engine());
    // Without a manager both conditions are false, which stops the effects.
    Emit(rainParticles, bono != nullptr && bono->inBoost(BonoManager::UpgradeType::Speed));
    Emit(fireflies, bono != nullptr && bono->inBoost(BonoManager::UpgradeType::Earning));
}
