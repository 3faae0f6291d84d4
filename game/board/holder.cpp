// A board cell: drops, swaps, merges, highlights and the box bookkeeping.
#include "game/board/holder.h"

#include "engine/animation/animator.h"
#include "engine/scene/node.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sprite.h"
#include "engine/scene/world_transform.h"
#include "game/board/board_piece_host.h"
#include "game/board/box.h"
#include "game/board/item.h"
#include "game/board/items_manager.h"
#include "game/economy/gold_manager.h"
#include "game/ui/audio_manager.h"

#include <climits>
#include <cmath>
#include <string>

namespace {

void Play(engine::Engine& engine, std::string_view sound) {
    if (AudioManager* audio = AudioManager::Required(engine)) {
        audio->Play(sound);
    }
}

// Two plants of this level or above never merge.
int HighestLevel(engine::Engine& engine) {
    // Without the manager the limit is INT_MAX, so equal levels merge whatever their level.
    const ItemsManager* items = ItemsManager::Required(engine);
    return items != nullptr ? items->maxMergeLevel() : INT_MAX;
}

} // namespace

Holder::Holder() {
    animation_operation("PlayMergeSound", [this] { PlayMergeSound(); });
    animation_operation("MergeDone", [this] { MergeDone(); });
}

int Holder::itemLevel() const {
    return item != nullptr ? item->mergeLevel() : -1;
}

int Holder::boxLevel() const {
    return box != nullptr ? box->level : -1;
}

Coin Holder::itemEarnings() const {
    return item != nullptr ? item->goldEarnings() : Coin();
}

// Returns false only for a refused plant, before anything has changed. Otherwise the plant moves
// in, swaps or starts a merge, and the cell it came from is updated here too.
bool Holder::ItemEnter(Item* plant) {
    // A cell that is merging refuses too: a third plant would be lost in the merge.
    if (plant == nullptr || hasBox() || isMerging()) {
        return false;
    }
    // Null when the plant comes from no cell; then there is none to empty and none to send the
    // resting plant to.
    Interactive* previous = plant->currentHolder;
    if (!hasItem()) {
        MoveIn(*plant);
        SetItem(plant);
        if (previous != nullptr) {
            previous->RemoveItem();
        }
        return true;
    }
    const int resting = item->mergeLevel();
    // With a highest level of 10, a 3 dropped on a 3 merges, a 3 on a 4 swaps, and a 10 on a 10
    // swaps.
    if (plant->mergeLevel() != resting || resting >= HighestLevel(engine())) {
        Play(engine(), "Swap");
        Item* other = item;
        Adopt(*plant);
        SetItem(plant);
        if (previous != nullptr) {
            other->SetHolder(previous);
            // Changing the parent would shift the plant with its new cell, so its world position
            // is taken first and put back after.
            const engine::Vector3 at = engine::world_position(other->node());
            other->node().set_parent(&previous->node());
            engine::set_world_position(other->node(), at);
            // This replaces the old cell's reference to the dropped plant, so the swap makes no
            // RemoveItem call; one made after it would empty the cell that has just received the
            // other plant.
            previous->SetItem(other);
        }
        other->state = Item::State::GoingBack;
        return true;
    }
    Adopt(*plant);
    // The resting plant stays in item and the dropped one goes to mergeItem, so this cell refers
    // to both until MergeDone.
    Merge(plant);
    if (previous != nullptr) {
        previous->RemoveItem();
    }
    return true;
}

void Holder::Adopt(Item& plant) {
    const engine::Vector3 at = engine::world_position(plant.node());
    plant.node().set_parent(&node());
    engine::set_world_position(plant.node(), at);
}

void Holder::MoveIn(Item& plant) {
    Adopt(plant);
    // The count already includes the plant just adopted: a cell that had 3 children names it
    // "Item3". Adopt therefore has to come first.
    plant.node().set_name("Item" + std::to_string(node().children().size() - 1));
}

void Holder::Merge(Item* plant) {
    if (item == nullptr || plant == nullptr || item->mergeLevel() != plant->mergeLevel()) {
        return;
    }
    item->set_enabled(false);
    plant->set_enabled(false);
    // From here isMerging() is true and ItemEnter refuses further plants until MergeDone clears
    // the pointer.
    mergeItem = plant;
    HideInfo();
    if (holderAnimator != nullptr) {
        holderAnimator->restart();
        holderAnimator->set_trigger("Merge");
    }
}

void Holder::PlayMergeSound() {
    Play(engine(), "Merge");
}

void Holder::MergeDone() {
    if (mergeItem == nullptr) {
        return; // nothing was merging: the clip played on its own
    }
    // Read before the plants are destroyed; the new level and the experience both derive from it.
    const int level = item != nullptr ? item->mergeLevel() : 0;
    if (item != nullptr) {
        item->node().destroy();
        item = nullptr;
    }
    mergeItem->node().destroy();
    // Cleared before the event and CreateItem, so both find the cell no longer merging.
    mergeItem = nullptr;
    for (engine::ParticleSystem* burst : {mergeLeaves, mergeSparkles}) {
        if (burst != nullptr) {
            burst->Play();
        }
    }
    if (host != nullptr) {
        // Published before the new plant is created, so during the event this cell still has no
        // plant and listeners must use the level passed to them.
        host->mergeDone.publish(level + 1);
        item = host->CreateItem(this, level + 1);
    }
    // 10 for two level-1 plants, growing by half with each level, in single precision.
    const float experience = std::pow(1.5f, static_cast<float>(level - 1)) * 10.0f;
    if (GoldManager* gold = GoldManager::Required(engine())) {
        // The level is that of the merged plants, not of the new one: two level-3 plants give 1.5
        // squared times 10, or 22.5.
        gold->AddCoins(experience, CoinType::XP, false);
    }
    if (host != nullptr) {
        host->InstantiateXP(engine::world_position(node()));
    }
    // Undoes the HideInfo made when the merge began.
    ShowInfo();
}

void Holder::SetItem(Item* plant) {
    item = plant;
    ShowInfo();
}

void Holder::RemoveItem() {
    // Only forgets the plant. Its node is not destroyed, because by now it may be the child of
    // another cell.
    item = nullptr;
    HideInfo();
}

void Holder::Hovered() {
    if (spriteRender != nullptr) {
        spriteRender->tint = kHoveredTint;
    }
}

void Holder::Unhovered() {
    if (spriteRender != nullptr) {
        spriteRender->tint = engine::Color::white();
    }
}

void Holder::MergeSelection() {
    if (mergeInfo != nullptr) {
        mergeInfo->set_active(true);
    }
}

// Resets the picture, the merge highlight and the hover tint together, so it also undoes
// MergeSelection and Hovered.
void Holder::Deselected() {
    if (spriteRender != nullptr) {
        spriteRender->picture = normalSprite;
    }
    if (mergeInfo != nullptr) {
        mergeInfo->set_active(false);
    }
    Unhovered();
}

void Holder::Enter() {
    if (holderAnimator != nullptr) {
        holderAnimator->set_trigger("Enter");
    }
}

void Holder::SetBox(Box* newBox) {
    box = newBox;
}

void Holder::OpenBox() {
    if (box != nullptr) {
        // Copied while the box is still there, since openingLevel() and openingType() have to
        // answer after it is gone.
        openingLevel_ = box->level;
        openingType_ = static_cast<int>(box->type);
        box->node().destroy();
    }
    box = nullptr;
    // Keeps hasBox() true although boxLevel() is now -1, so no plant can be dropped here until
    // BoxOpened.
    boxOpening = true;
}

void Holder::BoxOpened() {
    boxOpening = false;
    // openingType_ keeps the last box's kind, so it is meaningful only while a box is being
    // opened.
    openingLevel_ = -1;
}
