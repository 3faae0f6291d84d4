// A plant: picking up, dragging, dropping, going back, and its gold cycle.
#include "game/board/item.h"

#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/scene/node.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sprite.h"
#include "engine/scene/template.h"
#include "game/board/board_piece_host.h"
#include "game/board/gold_text.h"
#include "game/board/holder.h"
#include "game/economy/gold_manager.h"
#include "game/economy/offline_panel_ui.h"
#include "game/ui/audio_manager.h"
#include "game/ui/menu_buttons_controller.h"

#include <algorithm>
#include <utility>

namespace {

// Moves a plant between pointer and cell and, independently of that, pays out its gold. Pointer
// callbacks only switch the state; the frame update then acts on it, following the pointer while
// dragging, spotting the release and gliding back afterwards. The gold routine merely triggers the
// jump animation, and the clip calls back by operation name to pay the coins and spawn the effect.
// That effect is tracked in a slot shared with a watcher on it, and a new jump waits until the
// slot is empty.
void Play(engine::Engine& engine, std::string_view sound) {
    if (AudioManager* audio = AudioManager::Required(engine)) {
        audio->Play(sound);
    }
}

// Before the upgrades manager first computes its values (or without one) the multipliers read
// 0; a plant then runs at its plain pace rather than stopping.
float Factor(float multiplier) {
    // The result also serves as a divisor in GoldCycle, so it has to stay above zero.
    return multiplier > 0.0f ? multiplier : 1.0f;
}

// Sits on a gold effect and tells its plant when the effect goes.
class EffectWatch : public engine::Component {
public:
    // The slot is held weakly because the effect can outlive the plant that created it.
    explicit EffectWatch(std::weak_ptr<engine::Node*> slot) : slot_(std::move(slot)) {}

protected:
    void on_destroyed() override {
        // The slot is cleared only if it still names this effect, so a late ending cannot wipe the
        // entry of a newer one.
        if (const std::shared_ptr<engine::Node*> slot = slot_.lock(); slot && *slot == &node()) {
            *slot = nullptr;
        }
    }

private:
    std::weak_ptr<engine::Node*> slot_;
};

} // namespace

Item::Item() {
    // The strings are the names animation clips call, so they have to match the clip data rather
    // than the C++ method names.
    animation_operation("Interactable", [this] { Interactable(); });
    animation_operation("SpawnSound", [this] { SpawnSound(); });
    animation_operation("GoldParticle", [this] { GoldParticle(); });
    animation_operation("GoldText", [this] { GoldText(); });
    animation_operation("SetGoing", [this] { SetGoing(); });
}

Item::~Item() = default;

bool Item::InputBlocked(engine::Engine& engine, bool overInterface) {
    if (overInterface) {
        return true;
    }
    if (const MenuButtonsController* panels = MenuButtonsController::Required(engine);
        panels != nullptr && panels->isSomePanelOpened()) {
        return true;
    }
    return OfflinePanelUI::opened;
}

void Item::on_started() {
    if (animator != nullptr) {
        animator->set_float("IdleOffset", engine().random().value());
    }
    if (BonoManager* bono = BonoManager::Required(engine())) {
        // The handler captures this plant, which is why the connection is kept in listening_ and
        // dropped in on_destroyed.
        listening_ += bono->onMultiplierChanged.connect(
            [this](BonoManager::UpgradeType type) { BoostUpdate(type); });
    }
    listening_ += MenuButtonsController::onMenuOpened.connect([this] { Release(); });
    interactable = false;
    if (sprite != nullptr && itemInfo != nullptr) {
        sprite->picture = itemInfo->graphic.sprite;
    }
    // Only later changes are signalled, so the current speed and glow are applied by hand once.
    BoostUpdate(BonoManager::UpgradeType::Speed);
    BoostUpdate(BonoManager::UpgradeType::Earning);
    co_gold_ = start_routine(GoldCycle());
}

void Item::on_destroyed() {
    listening_.clear();
    // A plant that leaves without its cell knowing (with the scene, say) must not stay linked.
    if (auto* cell = dynamic_cast<Holder*>(currentHolder)) {
        // Both links are compared with this plant first, since the cell may already hold another
        // one that must stay linked.
        if (cell->item == this) {
            cell->item = nullptr;
        }
        if (cell->mergeItem == this) {
            cell->mergeItem = nullptr;
        }
    }
}

// Only the plant's own side of the link and its depth change: x and y stay, and the cell is not
// told. Gliding there takes the GoingBack state.
void Item::SetHolder(Interactive* cell) {
    currentHolder = cell;
    aboveHolder = nullptr;
    SetSorting(kRestLayer, 0);
    const engine::Vector3 at = engine::world_position(node());
    engine::set_world_position(node(), {at.x, at.y, kRestDepth});
}

void Item::SetItem(ItemsManager::Item* entry) {
    itemInfo = entry;
    state = State::None;
}

void Item::on_pointer_down(const engine::PointerEvent& event) {
    PickUp(event, true);
}

void Item::on_pointer_drag(const engine::PointerEvent& event) {
    PickUp(event, false);
}

// Drag events come here too, so a plant let go while the finger is still down is picked up again
// once input is free. The sound and itemMoved belong to the press alone, while the host hears
// DraggingItem on each call.
void Item::PickUp(const engine::PointerEvent& event, bool pressed) {
    if (InputBlocked(engine(), event.over_interface) || !interactable) {
        return;
    }
    if (pressed) {
        Play(engine(), "OnHold");
    }
    state = State::Dragging;
    if (host != nullptr) {
        host->DraggingItem(this);
    }
    if (currentHolder != nullptr) {
        currentHolder->HideInfo();
    }
    if (animator != nullptr) {
        animator->set_flag("Dragging", true);
    }
    if (pressed && host != nullptr) {
        host->itemMoved.publish();
    }
}

void Item::on_frame(double dt) {
    switch (state) {
    case State::Dragging:
        Drag(dt);
        break;
    case State::GoingBack:
        GoBack(dt);
        break;
    case State::None:
    case State::Merging:
        break;
    }
}

void Item::Drag(double dt) {
    SetSorting(kDragLayer, kDragOrder);
    const engine::Pointer& pointer = engine().pointer();
    const engine::Vector2 at = pointer.world_position();
    MoveToward({at.x, at.y, kDragDepth}, dt);
    // The release is handled before the probe, so the drop goes to the target found in an earlier
    // frame.
    if (pointer.released_this_frame()) {
        // The holder has to change before Release, which shows the info of the current holder and
        // starts the glide towards it.
        ChangeHolder(aboveHolder);
        Release();
        return;
    }
    Interactive* hit = nullptr;
    for (engine::Collider* collider : engine().physics().overlap_point(kTargetLayer, at)) {
        // The first collider whose node carries an Interactive wins; if none does, hit ends up
        // null.
        if ((hit = collider->node().get_component<Interactive>()) != nullptr) {
            break;
        }
    }
    if (hit == nullptr) {
        if (aboveHolder != nullptr) {
            aboveHolder->Unhovered();
        }
        aboveHolder = nullptr;
        return;
    }
    if (aboveHolder != nullptr && aboveHolder->id() != hit->id()) {
        aboveHolder->Unhovered();
    }
    // A locked target is not highlighted but is still remembered, so on release its ItemEnter
    // decides.
    if (hit->isUnlocked()) {
        hit->Hovered();
    }
    aboveHolder = hit;
}

void Item::GoBack(double dt) {
    SetSorting(kRestLayer, 0);
    if (currentHolder == nullptr) {
        state = State::None;
        return;
    }
    // The cell's position is read every frame, so the glide follows a cell that moves meanwhile.
    const engine::Vector3 cell = engine::world_position(currentHolder->node());
    const engine::Vector3 target{cell.x, cell.y, kRestDepth};
    const engine::Vector3 at = MoveToward(target, dt);
    const float dx = at.x - target.x;
    const float dy = at.y - target.y;
    const float dd = at.depth - target.depth;
    // Each step covers only a share of the remaining way, so the plant might never quite arrive;
    // within about 0.022 units (the root of 0.0005) it snaps on. Reaching None also matters to
    // GoldCycle, which skips jumps in other states.
    if (dx * dx + dy * dy + dd * dd < umbralDiff) {
        engine::set_world_position(node(), target);
        state = State::None;
    }
}

engine::Vector3 Item::MoveToward(engine::Vector3 target, double dt) {
    // At rate 8 a frame of 1/60 s covers about 13% of the remaining distance. A 0.2 s frame would
    // give 1.6, and the clamp turns that into an exact landing instead of an overshoot.
    const float t = std::clamp(dragSpeed * static_cast<float>(dt), 0.0f, 1.0f);
    const engine::Vector3 at = engine::world_position(node());
    const engine::Vector3 next{at.x + (target.x - at.x) * t, at.y + (target.y - at.y) * t,
                               at.depth + (target.depth - at.depth) * t};
    engine::set_world_position(node(), next);
    return next;
}

void Item::SetSorting(std::string_view layer, int order) {
    // Drag and GoBack call this every frame, so an unchanged sorting returns at once.
    if (sprite == nullptr || (sprite->sorting_layer == layer && sprite->order == order)) {
        return;
    }
    sprite->sorting_layer = std::string(layer);
    sprite->order = order;
    if (glow != nullptr) {
        if (auto* halo = glow->get_component<engine::Sprite>()) {
            halo->sorting_layer = std::string(layer);
            // The glow stays one step behind its plant: 999 for a dragged plant at 1000, -1 for a
            // resting one at 0.
            halo->order = order - 1;
        }
    }
}

void Item::ChangeHolder(Interactive* target) {
    // ItemEnter comes last because it may act on the drop. If it refuses, the old holder stays and
    // the plant glides home.
    if (target != nullptr && target != currentHolder && target->ItemEnter(this)) {
        currentHolder = target;
    }
}

void Item::Release() {
    // Drops, opening panels and removal all call this, so it does nothing for a plant that is not
    // being dragged.
    if (state != State::Dragging) {
        return;
    }
    if (currentHolder != nullptr) {
        currentHolder->ShowInfo();
    }
    state = State::GoingBack;
    if (host != nullptr) {
        host->StopDrag();
    }
    if (animator != nullptr) {
        animator->set_flag("Dragging", false);
    }
}

void Item::SpawnSound() {
    Play(engine(), "Spawn");
}

void Item::BoostUpdate(BonoManager::UpgradeType type) {
    BonoManager* bono = BonoManager::Required(engine());
    switch (type) {
    case BonoManager::UpgradeType::Earning:
        if (glow != nullptr) {
            glow->set_active(bono != nullptr && bono->inBoost(type));
        }
        break;
    case BonoManager::UpgradeType::Speed:
        if (animator != nullptr) {
            animator->set_speed(Factor(BonoManager::speedMultiplier()));
        }
        break;
    case BonoManager::UpgradeType::Offline:
    case BonoManager::UpgradeType::Discount:
        break;
    }
}

engine::Routine Item::GoldCycle() {
    while (itemInfo != nullptr) {
        // The period is worked out anew each round, so a speed change counts from the next wait: a
        // delay of 6 at multiplier 2 waits 3 seconds.
        co_await engine::wait_seconds(itemInfo->delay / Factor(BonoManager::speedMultiplier()));
        // A cycle that ends while the plant is moving or its effect is still showing is skipped,
        // and its gold is not made up later.
        if (sunInstance() == nullptr && state == State::None && animator != nullptr) {
            animator->set_trigger("Jump");
        }
    }
}

void Item::GoldParticle() {
    if (goldParticle != nullptr) {
        if (auto* sparkles = goldParticle->get_component<engine::ParticleSystem>()) {
            sparkles->Play();
        }
    }
    if (itemInfo == nullptr) {
        return;
    }
    const BonoManager* bono = BonoManager::Required(engine());
    // Earnings are per second, so one jump pays for the whole delay: 3 per second with a delay of
    // 4 and a multiplier of 2 gives 24, before the upgrade's share. The speed multiplier is left
    // out, so faster plants earn more through more frequent jumps.
    float factor = itemInfo->delay * Factor(BonoManager::earningsMultiplier());
    factor = factor *
             (bono != nullptr ? bono->UpgradeMultiplier(BonoManager::UpgradeType::Earning) : 1.0f);
    if (GoldManager* gold = GoldManager::Required(engine())) {
        gold->AddCoins(goldEarnings() * factor, CoinType::Gold, false);
    }
    Play(engine(), "Gold");
}

void Item::GoldText() {
    if (itemInfo == nullptr) {
        return;
    }
    // The effect shows the boosted amount but not the earnings upgrade's share.
    const float factor = itemInfo->delay * Factor(BonoManager::earningsMultiplier());
    start_routine(ShowGoldText(goldEarnings() * factor));
}

// The amount is passed by value because the routine suspends before using it; it was fixed at the
// jump.
engine::Routine Item::ShowGoldText(Coin amount) {
    co_await engine::next_frame();
    // The board hands over its node; a plant built alone looks it up by name.
    engine::Node* suns =
        host != nullptr ? host->GoldEffectsParent() : engine().scenes().find(kSunsNode);
    // Without a visible parent no effect appears and the slot stays empty, so the next jump is not
    // held up. GoldParticle pays the gold regardless.
    if (!sunTemplate || suns == nullptr || !suns->active_in_hierarchy()) {
        co_return;
    }
    engine::Node& effect = engine::instantiate(*sunTemplate, *suns);
    engine::set_world_position(effect, engine::world_position(node()));
    // The effect plays at the plant's pace, so that a sped-up plant's effect is gone before its
    // next cycle ends and the boost is not lost to skipped jumps.
    if (auto* clip = effect.get_component_in_children<engine::Animator>()) {
        clip->set_speed(Factor(BonoManager::speedMultiplier()));
    }
    effect.add_component<EffectWatch>(sunInstance_);
    *sunInstance_ = &effect;
    // The leading colons pick the component type, since inside this class the plain name means the
    // method.
    if (auto* text = effect.get_component_in_children<::GoldText>()) {
        text->SetItem(amount);
    }
}

// The drag ends first, while the holder is still linked, so the host and the cell's info are
// settled before the cell lets go. The routines are stopped before the node is destroyed.
void Item::RemoveFromBoard() {
    Release();
    if (auto* cell = dynamic_cast<Holder*>(currentHolder); cell != nullptr && cell->item == this) {
        cell->RemoveItem();
    }
    stop_all_routines();
    node().destroy();
}
