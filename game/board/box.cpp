// A closed box: filling, opening by tap or by itself, and leaving the board.
#include "game/board/box.h"

#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"
#include "game/board/board_piece_host.h"
#include "game/board/holder.h"
#include "game/board/item.h"
#include "game/ui/audio_manager.h"

// A box goes from SetBoxItem, which arms a timer, to Open, reached by that timer or a tap, and on
// to OpenBox, which the animation calls by the name registered here and which passes the box to
// its host. The opened flag and the co_open handle are shared by both ways in, so whichever comes
// first shuts out the other.
Box::Box() {
    animation_operation("OpenBox", [this] { OpenBox(); });
}

void Box::on_started() {
    if (animator != nullptr) {
        animator->set_float("Offset", engine().random().value());
    }
}

void Box::SetBoxItem(int newLevel, BoxType newType) {
    level = newLevel;
    type = newType;
    opened = false;
    if (sRender != nullptr) {
        switch (type) {
        case BoxType::Normal:
            sRender->picture = normalSprite;
            break;
        case BoxType::Bought:
            sRender->picture = boughtSprite;
            break;
        case BoxType::Special:
            sRender->picture = specialSprite;
            break;
        }
    }
    // A box filled again drops its earlier timer, so the new content gets its full 5 seconds.
    stop_routine(co_open);
    co_open = start_routine(OpenLater());
    if (AudioManager* audio = AudioManager::Required(engine())) {
        audio->Play("AppearBox");
    }
}

engine::Routine Box::OpenLater() {
    co_await engine::wait_seconds(kAutomaticOpening);
    // The handle is cleared first because Open stops whatever co_open names, which would be this
    // routine while it is still running.
    co_open = {};
    Open();
}

void Box::on_pointer_down(const engine::PointerEvent& event) {
    if (!Item::InputBlocked(engine(), event.over_interface)) {
        Open();
    }
}

void Box::Open() {
    if (opened) {
        return;
    }
    stop_routine(co_open);
    co_open = {};
    opened = true;
    if (animator != nullptr) {
        animator->set_trigger("Open");
    }
}

void Box::OpenBox() {
    if (host != nullptr) {
        host->OpenBox(this);
    }
}

void Box::RemoveFromBoard() {
    // The cell is emptied only if it still names this box; another box placed there meanwhile
    // keeps its place.
    if (holder != nullptr && holder->box == this) {
        holder->box = nullptr;
    }
    stop_all_routines();
    node().destroy();
}
