// Building the board subtree of the scene "Game".
#include "game/board/board_scene.h"

#include "engine/animation/animation_library.h"
#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/scene/node.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/scene/template.h"
#include "game/board/bin.h"
#include "game/board/board_particles.h"
#include "game/board/boost_particles.h"
#include "game/board/box.h"
#include "game/board/coin_controller.h"
#include "game/board/game_manager.h"
#include "game/board/gold_text.h"
#include "game/board/grid_in_game.h"
#include "game/board/hint_arrow_scene.h"
#include "game/board/holder.h"
#include "game/board/item.h"

#include <memory>
#include <string>

namespace board_scene {
namespace {

// Build assembles the board's nodes in one pass and joins them by plain pointers: the cells and
// the bin first, then the parents of the effects, then the controller that is handed them, and
// last the boost particles and the hint arrow, which needs the controller. Plants, boxes and
// symbols aren't built here but stored in the controller as templates, build functions to run when
// one is wanted. Within a node, the sprite, collider and animator are added before the component
// that keeps pointers to them.
constexpr float kPlantSize = 1.8f;
// Half of kPlantSize, so the press circle just reaches the picture's edges; change the two
// together.
constexpr float kPlantReach = 0.9f; // the radius a press on a plant lands within
constexpr float kBinSize = 1.8f;
// A symbol that finds no counter to fly to leaves after this long.
constexpr double kSymbolLifetime = 3.0;
// Where a plant's gold sparkles rise from: a little above its middle.
constexpr float kGoldParticlesY = 0.2f;
// The rain's band: wider than the 10.8 units the camera shows, just above its top edge.
constexpr float kRainWidth = 11.6f;
// The camera's top edge is at 19.2 / 2 = 9.6, so drops appear just out of sight.
constexpr float kRainY = 10.0f;
// The fireflies' box: the board, cells and bin.
constexpr float kFirefliesWidth = 9.0f;
constexpr float kFirefliesHeight = 15.0f;

// Gives null when no library is current, so the tree can be built without one. The plant and box
// templates call this each time they build an instance, not when the template is made, so the
// library has to be current then too.
std::shared_ptr<const engine::AnimatorController> Controller(std::string_view name) {
    const engine::AnimationLibrary* library = engine::AnimationLibrary::current();
    return library != nullptr ? library->controller(name) : nullptr;
}

// `order` sorts within the layer: a plant's glow takes -1 and a cell's merge mark 1, around the 0
// of the base picture.
engine::Sprite& AddSprite(engine::Node& node, std::string picture, std::string_view layer,
                          float size, int order = 0) {
    auto& sprite = node.add_component<engine::Sprite>(std::move(picture));
    sprite.sorting_layer = std::string(layer);
    sprite.order = order;
    sprite.size = {size, size};
    return sprite;
}

// Removes its node after a while.
class ExpireAfter : public engine::Component {
public:
    explicit ExpireAfter(double seconds) : seconds_(seconds) {}

protected:
    void on_started() override { start_routine(Expire()); }

private:
    engine::Routine Expire() {
        co_await engine::wait_seconds(seconds_);
        // Nothing follows this call, since the node takes this component with it.
        node().destroy();
    }
    double seconds_;
};

// The build function runs once for each plant, after this call has returned, so it captures the
// shared pointer by value. The plants all share one sun template, which lives as long as the plant
// template or a plant holds it.
engine::Template PlantTemplate(std::shared_ptr<const engine::Template> sun) {
    return {"Item", [sun](engine::Node& plant) {
                auto& sprite = AddSprite(plant, "", Item::kRestLayer, kPlantSize);
                plant.add_component<engine::CircleCollider>(kPlantReach);
                auto& animator = plant.add_component<engine::Animator>(Controller("Plant"));
                engine::Node& glow = plant.create_child("Glow");
                AddSprite(glow, "plant_glow", Item::kRestLayer, kPlantSize * 1.2f, -1);
                // Starts dark. As a child node the glow can be switched without hiding the plant.
                glow.set_active(false);
                engine::Node& particles = plant.create_child("GoldParticles");
                particles.transform().y = kGoldParticlesY;
                board_particles::AddGoldSparkles(particles);
                auto& item = plant.add_component<Item>();
                item.sprite = &sprite;
                item.animator = &animator;
                item.glow = &glow;
                item.goldParticle = &particles;
                item.sunTemplate = sun;
            }};
}

engine::Template BoxTemplate() {
    return {"Box", [](engine::Node& box) {
                box.transform().depth = Item::kRestDepth;
                auto& sprite = AddSprite(box, "box_normal", Item::kRestLayer, kPlantSize);
                box.add_component<engine::BoxCollider>(engine::Vector2{kPlantSize, kPlantSize});
                auto& animator = box.add_component<engine::Animator>(Controller("Box"));
                auto& crate = box.add_component<Box>();
                crate.normalSprite = "box_normal";
                crate.boughtSprite = "box_bought";
                crate.specialSprite = "box_special";
                crate.sRender = &sprite;
                crate.animator = &animator;
            }};
}

// Extends the flying symbol's template: the original build function runs first, then the expiry is
// added to the same node. `build` is copied into the new function because `symbol` is a local that
// is gone by the time a symbol is made.
engine::Template ExperienceTemplate() {
    engine::Template symbol = CoinController::MakeTemplate("XP", "xp_symbol");
    return {symbol.name, [build = symbol.build](engine::Node& node) {
                build(node);
                node.add_component<ExpireAfter>(kSymbolLifetime);
            }};
}

// The one id both names the node and fills `_id`, so cell 7 is "Holder7" with `_id` 7. No position
// is set here; the cells are children of the grid's node, which carries the spacing.
Holder& BuildCell(engine::Node& grid, int id) {
    engine::Node& node = grid.create_child(CellName(id));
    // Marks the cell as a place a plant can be dropped; the bin gets the same layer, while plants
    // and boxes are given none here.
    node.set_layer(std::string(Item::kTargetLayer));
    auto& sprite = AddSprite(node, "cell", "Holder", kCellSize);
    node.add_component<engine::BoxCollider>(engine::Vector2{kCellSize, kCellSize});
    auto& animator = node.add_component<engine::Animator>(Controller("Cell"));
    engine::Node& info = node.create_child("MergeInfo");
    AddSprite(info, "cell_merge_info", "Holder", kCellSize, 1);
    info.set_active(false);
    // Leaves and sparkles are two systems on this one node, so both burst from the same point.
    engine::Node& merge = node.create_child("MergeParticles");
    auto& leaves = board_particles::AddMergeLeaves(merge);
    auto& sparkles = board_particles::AddMergeSparkles(merge);
    auto& cell = node.add_component<Holder>();
    cell._id = id;
    cell.spriteRender = &sprite;
    cell.normalSprite = "cell";
    cell.holderAnimator = &animator;
    cell.mergeInfo = &info;
    cell.mergeLeaves = &leaves;
    cell.mergeSparkles = &sparkles;
    return cell;
}

// The speed boost's rain over the whole screen and the earnings boost's fireflies over the
// board, switched by their boosts.
void BuildBoostParticles(engine::Node& board) {
    engine::Node& rain = board.create_child(std::string(kRain));
    rain.transform().y = kRainY;
    engine::Node& fireflies = board.create_child(std::string(kFireflies));
    fireflies.transform().y = kGridY;
    // The switching component sits on a node beside the two effects, not on either, so it keeps
    // running whatever state their nodes are in.
    auto& effects = board.create_child("BoostParticles").add_component<BoostParticles>();
    effects.rainParticles = &board_particles::AddRain(rain, kRainWidth);
    effects.fireflies =
        &board_particles::AddFireflies(fireflies, kFirefliesWidth, kFirefliesHeight);
}

// Item carries its own copy of this node's name. Renaming only one of them stops the build here
// instead of parting the two at run time.
static_assert(kSuns == Item::kSunsNode);

} // namespace

std::string CellName(int id) {
    return "Holder" + std::to_string(id);
}

engine::Node& Build(engine::Scene& scene) {
    engine::Node& board = scene.create_node(std::string(kBoard));

    engine::Node& gridNode = board.create_child(std::string(kGrid));
    gridNode.transform().y = kGridY;
    auto& grid = gridNode.add_component<GridInGame>();
    // With cells 2.4 wide, a spacing of 2.6 leaves a gap of 0.2 between neighbours.
    grid.spacingX = kSpacing;
    grid.spacingY = kSpacing;
    // Filled in id order, so the entry at index i is the cell with id i, as the board's automation
    // interface promises. Keep that order if the loop changes.
    std::vector<Holder*> cells;
    for (int id = 0; id < kCells; ++id) {
        cells.push_back(&BuildCell(gridNode, id));
    }

    engine::Node& binNode = board.create_child(std::string(kBin));
    binNode.transform().x = kBinX;
    binNode.transform().y = kBinY;
    binNode.set_layer(std::string(Item::kTargetLayer));
    auto& binSprite = AddSprite(binNode, "bin", "Holder", kBinSize);
    binNode.add_component<engine::BoxCollider>(engine::Vector2{kBinSize, kBinSize});
    auto& binAnimator = binNode.add_component<engine::Animator>(Controller("Bin"));
    auto& bin = binNode.add_component<Bin>();
    bin._id = kBinId;
    bin.spriteRender = &binSprite;
    bin.animator = &binAnimator;

    engine::Node& suns = board.create_child(std::string(kSuns));
    engine::Node& coins = board.create_child(std::string(kCoins));

    // The controller is attached first and filled in below, so code that runs during add_component
    // would find these fields still unset.
    auto& controller = board.create_child(std::string(kController)).add_component<GameManager>();
    const auto sun = std::make_shared<const engine::Template>(GoldText::MakeEffectTemplate());
    controller.itemTemplate = PlantTemplate(sun);
    controller.boxTemplate = BoxTemplate();
    controller.xp = ExperienceTemplate();
    // The list is moved out, so `cells` must not be read after this line.
    controller.holders = std::move(cells);
    controller.holderGrid = &grid;
    controller.coins = &coins;
    controller.suns = &suns;
    controller.bin = &bin;
    BuildBoostParticles(board);
    hint_arrow_scene::BuildHintArrow(board, controller);
    return board;
}

} // namespace board_scene
