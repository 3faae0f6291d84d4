// Building the merge hint and the shop button under the board.
#include "game/board/hint_arrow_scene.h"

#include "engine/animation/animation_library.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/input/pointer.h"
#include "engine/physics/collider.h"
#include "engine/scene/camera_view.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"
#include "engine/scene/world_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/board/arrow_controller.h"
#include "game/board/game_manager.h"
#include "game/board/item.h"
#include "game/board/items_manager.h"
#include "game/core/coin.h"
#include "game/economy/bono_manager.h"
#include "game/ui/alerter.h"
#include "game/ui/audio_manager.h"
#include "game/ui/kept_screen_view.h"
#include "game/ui/language_manager.h"
#include "game/ui/update_text_language.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace hint_arrow_scene {
namespace {

constexpr float kHandSize = 1.4f;
// Above a dragged plant (Item::kDragOrder) on the topmost sorting layer, nearest the camera.
constexpr std::string_view kHandLayer = "Canvas";
constexpr int kHandOrder = Item::kDragOrder + 100;
constexpr float kHandDepth = -0.05f;
constexpr engine::Vector2 kShopButtonSize{2.4f, 1.4f};

// The buy button: a tap with the pointer clicks its Button; the main screen's panel answers the
// click (GamePanelUI::BuyCustomItem).
class ShopButtonTap : public engine::Component, public engine::PointerHandler {
public:
    void on_pointer_up(const engine::PointerEvent& event) override {
        const auto* collider = node().get_component<engine::Collider>();
        if (Item::InputBlocked(engine(), event.over_interface) || collider == nullptr ||
            !collider->contains(event.world_position)) {
            return;
        }
        if (auto* button = node().get_component<engine::ui::Button>()) {
            button->click();
        }
    }
};

// Keeps the label over the button: the button's rectangle on the screen, its world corners
// through the main camera, placed again only when the button's place in the world (animations
// move it) or the screen view changed since the last placing. The label's canvas has no scaler,
// so its units are the screen's pixels.
class ShopButtonLabel : public engine::Component {
public:
    engine::ui::RectTransform* area = nullptr;

    std::uint64_t placings() const { return placings_; }
    std::uint64_t buttonPlacings() const { return buttonPlacings_; }

protected:
    void on_started() override { Place(); }
    void on_late_step(double /*dt*/) override { Place(); }

private:
    // What the rectangle on the screen depends on.
    struct PlacedFor {
        engine::WorldTransform button;
        engine::ScreenView view;

        bool operator==(const PlacedFor& other) const {
            const engine::WorldTransform& a = button;
            const engine::WorldTransform& b = other.button;
            return a.position.x == b.position.x && a.position.y == b.position.y &&
                   a.scale_x == b.scale_x && a.scale_y == b.scale_y && a.rotation == b.rotation &&
                   view == other.view;
        }
    };

    void Place() {
        const engine::Node* button = node().parent();
        if (area == nullptr || button == nullptr) {
            return;
        }
        // The button's world place is taken again only after a transform may have changed.
        const engine::SceneTree& tree = engine().scenes();
        const engine::ScreenView view = view_.Take(tree);
        if (placedFor_ && placedAt_ == tree.transform_version() && placedFor_->view == view) {
            return;
        }
        placedAt_ = tree.transform_version();
        ++buttonPlacings_;
        const PlacedFor now{engine::world_transform(*button), view};
        if (placedFor_ == now) {
            return;
        }
        placedFor_ = now;
        ++placings_;
        const engine::Vector2 half = kShopButtonSize * 0.5f;
        const engine::ui::Vec2 a =
            engine::world_to_screen(now.view, now.button.apply({-half.x, -half.y}));
        const engine::ui::Vec2 b =
            engine::world_to_screen(now.view, now.button.apply({half.x, half.y}));
        area->anchored_position = {std::min(a.x, b.x), std::min(a.y, b.y)};
        area->size_delta = {std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }

    KeptScreenView view_;
    std::optional<PlacedFor> placedFor_;
    std::uint64_t placedAt_ = 0; // the tree's transform version when the button's place was taken
    std::uint64_t placings_ = 0;
    std::uint64_t buttonPlacings_ = 0; // how many times the button's world place was taken
};

// A text across `parent` between the heights `bottom` and `top` (fractions of it).
engine::ui::Text& Line(engine::Node& parent, std::string_view name, float bottom, float top,
                       float left) {
    engine::Node& node = parent.create_child(std::string(name));
    auto& rect = node.add_component<engine::ui::RectTransform>();
    rect.anchor_min = {left, bottom};
    rect.anchor_max = {0.92f, top};
    rect.size_delta = {0.0f, 0.0f};
    return node.add_component<engine::ui::Text>();
}

void BuildShopLabel(engine::Node& button) {
    engine::Node& label = button.create_child(std::string(kShopLabel));
    label.add_component<engine::ui::Canvas>().receives_pointer = false;
    engine::Node& areaNode = label.create_child("Area");
    auto& area = areaNode.add_component<engine::ui::RectTransform>();
    area.anchor_min = area.anchor_max = area.pivot = {0.0f, 0.0f};
    // Above the button's lip: the plant's picture at the left, the title over the price.
    engine::Node& picture = areaNode.create_child(std::string(kShopPicture));
    auto& pictureRect = picture.add_component<engine::ui::RectTransform>();
    pictureRect.anchor_min = {0.02f, 0.12f};
    pictureRect.anchor_max = {0.34f, 0.92f};
    pictureRect.size_delta = {0.0f, 0.0f};
    picture.add_component<engine::ui::Image>().set_raycast_target(false);
    Line(areaNode, kShopTitle, 0.5f, 0.9f, 0.34f)
        .node()
        .add_component<UpdateTextLanguage>()
        .textId = std::string(kBuyText);
    Line(areaNode, kShopPrice, 0.14f, 0.54f, 0.34f);
    label.add_component<ShopButtonLabel>().area = &area;
}

engine::Node& BuildShopButton(engine::Node& board) {
    engine::Node& button = board.create_child(std::string(kShopButton));
    button.transform().x = kShopButtonX;
    button.transform().y = kShopButtonY;
    auto& sprite = button.add_component<engine::Sprite>(std::string(kShopButtonPicture));
    sprite.sorting_layer = "Holder";
    sprite.size = kShopButtonSize;
    button.add_component<engine::BoxCollider>(kShopButtonSize);
    button.add_component<engine::ui::Button>();
    button.add_component<ShopButtonTap>();
    BuildShopLabel(button);
    return button;
}

std::shared_ptr<const engine::AnimatorController> HandClips() {
    const engine::AnimationLibrary* library = engine::AnimationLibrary::current();
    return library != nullptr ? library->controller(kController) : nullptr;
}

} // namespace

std::uint64_t ShopLabelPlacings(const engine::Node& button) {
    const engine::Node* label = button.find_child(kShopLabel);
    const auto* placing = label != nullptr ? label->get_component<ShopButtonLabel>() : nullptr;
    return placing != nullptr ? placing->placings() : 0;
}

std::uint64_t ShopLabelButtonReads(const engine::Node& button) {
    const engine::Node* label = button.find_child(kShopLabel);
    const auto* placing = label != nullptr ? label->get_component<ShopButtonLabel>() : nullptr;
    return placing != nullptr ? placing->buttonPlacings() : 0;
}

ArrowController& BuildHintArrow(engine::Node& board, GameManager& controller) {
    engine::Node* shop = board.find_descendant(kShopButton);
    if (shop == nullptr) {
        shop = &BuildShopButton(board);
    }

    engine::Node& hint = board.create_child(std::string(kHintArrow));
    engine::Node& hand = hint.create_child(std::string(kArrow));
    hand.transform().depth = kHandDepth;
    auto& sprite = hand.add_component<engine::Sprite>(std::string(kHandPicture));
    sprite.sorting_layer = std::string(kHandLayer);
    sprite.order = kHandOrder;
    sprite.size = {kHandSize, kHandSize};
    auto& clips = hand.add_component<engine::Animator>(HandClips());
    hand.set_active(false);

    auto& hints = hint.add_component<ArrowController>();
    hints.board = &controller;
    hints.arrow = &hand;
    hints.arrowAnimator = &clips;
    hints.shopButton = shop;
    return hints;
}

} // namespace hint_arrow_scene
