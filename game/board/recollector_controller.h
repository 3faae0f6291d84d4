// The collector of one currency's counter: the spot the flying coins of that currency fly to
// (its node carries the trigger collider tagged "Recolector"). It sits on the counter's interface
// element, plus an offset, and follows the counter when the counter's text changes, as the
// counter may move with it.
// "Recollector", the tag "Recolector" and the Spanish log line are kept on purpose.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "game/economy/coin_type.h"

#include <string_view>

namespace engine::ui {
class RectTransform;
}

class RecollectorController : public engine::Component {
public:
    static constexpr std::string_view kMissingTargetLog = "Requiere un objetivo";

    CoinType type = CoinType::Gold;
    bool update = true; // follow the counter when its balance changes
    engine::ui::RectTransform* refPosition = nullptr;
    float offSetX = 0.0f;
    float offSetY = 0.0f;

    // Moves onto the world position of `refPosition`'s pivot plus the offsets, at depth 0.
    void UpdatePosition();
    // Only for its own currency.
    void UpdatePosition(CoinType changed);
    // Only when `isNotMenu` is false.
    void UpdatePosition(bool isNotMenu);

protected:
    void on_started() override;
    void on_destroyed() override;

private:
    engine::Connections listening_;
};
