// Building the merge hint and the stand-in shop button under the board.
#include "game/board/hint_arrow_scene.h"

#include "engine/animation/animation_library.h"
#include "engine/animation/animator.h"
#include "engine/input/pointer.h"
#include "engine/physics/collider.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "game/board/arrow_controller.h"
#include "game/board/game_manager.h"
#include "game/board/item.h"
#include "game/board/items_manager.h"
#include "game/ui/alerter.h"
#include "game/ui/audio_manager.h"
#include "game/ui/language_manager.h"

#include <string>

namespace hint_arrow_scene {
namespace {

constexpr float kHandSize = 1.4f;
// Above a dragged plant (Item::kDragOrder) on the topmost sorting layer, nearest the camera.
constexpr std::string_view kHandLayer = "Canvas";
constexpr int kHandOrder = Item::kDragOrder + 100;
constexpr float kHandDepth = -0.05f;
constexpr engine::Vector2 kShopButtonSize{2.4f, 1.4f};

// The stand-in buy button: a tap with the pointer clicks its Button, and a click buys the plant
// the shop sells onto a free cell (or shows the no-room toast).
class ShopButtonStandIn : public engine::Component, public engine::PointerHandler {
public:
    void on_pointer_up(const engine::PointerEvent& event) override {
        const auto* collider = node().get_component<engine::Collider>();
        if (Item::InputBlocked(event.over_interface) || collider == nullptr ||
            !collider->contains(event.world_position)) {
            return;
        }
        if (auto* button = node().get_component<engine::ui::Button>()) {
            button->click();
        }
    }

protected:
    void on_created() override {
        if (auto* button = node().get_component<engine::ui::Button>()) {
            clicked_ = button->on_click.connect([] { Buy(); });
        }
    }

private:
    static void Buy() {
        GameManager* board = GameManager::Instance();
        ItemsManager* items = ItemsManager::Instance();
        ItemsManager::Item* sold = board != nullptr ? board->GetBuyItem() : nullptr;
        if (items == nullptr || sold == nullptr) {
            return;
        }
        if (!board->SpaceAvailable()) {
            if (LanguageManager* language = LanguageManager::Instance()) {
                Alerter::Show(language->GetText(kSpaceAlertText), kSpaceAlertId);
            }
            return;
        }
        const int level = sold->mergeLevel;
        items->BuyItem(sold, [level] {
            if (GameManager* live = GameManager::Instance()) {
                live->GenerateItem(level);
            }
            if (AudioManager* audio = AudioManager::Instance()) {
                audio->Play(kBuySound);
            }
        });
    }

    engine::Connection clicked_;
};

engine::Node& BuildShopButton(engine::Node& board) {
    engine::Node& button = board.create_child(std::string(kShopButton));
    button.transform().x = kShopButtonX;
    button.transform().y = kShopButtonY;
    auto& sprite = button.add_component<engine::Sprite>(std::string(kShopButtonPicture));
    sprite.sorting_layer = "Holder";
    sprite.size = kShopButtonSize;
    button.add_component<engine::BoxCollider>(kShopButtonSize);
    button.add_component<engine::ui::Button>();
    button.add_component<ShopButtonStandIn>();
    return button;
}

std::shared_ptr<const engine::AnimatorController> HandClips() {
    const engine::AnimationLibrary* library = engine::AnimationLibrary::current();
    return library != nullptr ? library->controller(kController) : nullptr;
}

} // namespace

ArrowController& BuildHintArrow(engine::Node& board) {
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

    auto& controller = hint.add_component<ArrowController>();
    controller.arrow = &hand;
    controller.arrowAnimator = &clips;
    controller.shopButton = shop;
    return controller;
}

} // namespace hint_arrow_scene
