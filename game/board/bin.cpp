// The bin: selling a plant.
#include "game/board/bin.h"

#include "engine/animation/animator.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"
#include "game/board/holder.h"
#include "game/board/item.h"
#include "game/economy/gold_manager.h"
#include "game/tutorial/tutorial_manager.h"
#include "game/ui/audio_manager.h"

// A sale pays first, while the plant can still be asked for its earnings, then frees its cell,
// removes the plant's node and gives the feedback. A null plant or a running tutorial returns
// false before anything has changed.
bool Bin::ItemEnter(Item* plant) {
    if (plant == nullptr || TutorialManager::AnyRunning()) {
        return false;
    }
    if (GoldManager* gold = GoldManager::Required(engine())) {
        gold->AddCoins(plant->goldEarnings(), CoinType::Gold, false);
    }
    if (plant->currentHolder != nullptr) {
        plant->currentHolder->RemoveItem();
    }
    plant->node().destroy();
    // The drop itself ends the hover, so the bin doesn't stay tinted once the plant is gone.
    Unhovered();
    if (AudioManager* audio = AudioManager::Required(engine())) {
        audio->Play("Bin");
    }
    if (animator != nullptr) {
        animator->set_trigger("Use");
    }
    return true;
}

void Bin::Hovered() {
    if (spriteRender != nullptr) {
        spriteRender->tint = Holder::kHoveredTint;
    }
}

void Bin::Unhovered() {
    if (spriteRender != nullptr) {
        spriteRender->tint = engine::Color::white();
    }
}
