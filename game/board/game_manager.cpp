// The board controller: the start of the scene, plants and boxes, cells, the generators, the
// highlights and the board's views for the catalogue and the automation runner.
#include "game/board/game_manager.h"

#include "engine/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"
#include "game/board/bin.h"
#include "game/board/coin_controller.h"
#include "game/board/grid_in_game.h"
#include "game/board/holder.h"
#include "game/economy/bono_manager.h"
#include "game/economy/gold_manager.h"
#include "game/economy/offline_panel_ui.h"
#include "game/shop/shop_manager.h"
#include "game/social/server_manager.h"
#include "game/tutorial/tutorial_manager.h"
#include "game/ui/menu_buttons_controller.h"

#include <algorithm>
#include <cstddef>

namespace {

// The runner's points have only x and y, so the world depth is dropped.
AutomationPoint Flat(engine::Vector3 at) {
    return {at.x, at.y};
}

} // namespace

// The board the static names of the board's events (Holder::onMergeDone, Item::onItemMoved)
// reach.
BoardPieceHost* BoardPieceHost::Instance() {
    return GameManager::Instance();
}

GameManager::GameManager() = default;

GameManager::~GameManager() {
    TakeBackBoard();
}

void GameManager::on_unregistered() {
    // The panel subscription captures this controller, so it ends here, before the managers let go
    // of the board.
    listening_.clear();
    TakeBackBoard();
}

// Each manager is looked up on its own, so one that is absent does not keep the others from
// getting the board. TakeBackBoard visits the same four, so a manager added here needs its
// counterpart there.
void GameManager::LendBoard() {
    if (ItemsManager* items = ItemsManager::Required(engine())) {
        items->board.Set(this);
    }
    if (BonoManager* bono = BonoManager::Required(engine())) {
        bono->board.Set(this);
    }
    if (OfflinePanelUI* offline = OfflinePanelUI::Instance()) {
        offline->SetBoard(this);
    }
    if (ShopManager* shop = ShopManager::Instance()) {
        shop->board.Set(this);
    }
}

// Silent: a manager that is not there holds no board to take back (the destructor asks again
// after on_unregistered).
void GameManager::TakeBackBoard() {
    if (ItemsManager* items = ItemsManager::Instance()) {
        items->board.Leave(this);
    }
    if (BonoManager* bono = BonoManager::Instance()) {
        bono->board.Leave(this);
    }
    if (OfflinePanelUI* offline = OfflinePanelUI::Instance()) {
        offline->LeaveBoard(this);
    }
    if (ShopManager* shop = ShopManager::Instance()) {
        shop->board.Leave(this);
    }
}

void GameManager::on_started() {
    // A second controller stops here, so it does not claim the cells, lend its board or start
    // another set of box and offer routines.
    if (!IsInstance()) {
        return;
    }
    if (TutorialManager* tutorials = TutorialManager::Instance()) {
        tutorials->ActivateTutorials();
    }
    listening_ += MenuButtonsController::onMenusClosedInfo.connect(
        [this](const std::string& panel) { OnPanelClosed(panel); });
    // The cells get their host before RebuildBoard puts plants on them. From here on the entries
    // of holders are used without a null check, so the assembled scene must fill each one.
    for (Holder* cell : holders) {
        cell->host = this;
    }
    // This routine waits 0.2 s before it does anything, so the board is rebuilt, lent and laid out
    // by the time onGameStarted goes out.
    start_routine(GameStarted());
    RebuildBoard();
    // Only a board that holds the saved cells may be saved: lent any sooner, a save in between
    // would write its empty cells over the stored ones.
    LendBoard();
    // Both routines start after the rebuild, so that free boxes are drawn from the cells the save
    // left empty.
    start_routine(FreeBoxes());
    start_routine(FreeItems());
    CheckHolders();
}

engine::Routine GameManager::GameStarted() {
    co_await engine::wait_seconds(kGameStartedDelay);
    // The tutorial check comes before the event, so the listeners of onGameStarted run after it.
    if (TutorialManager* tutorials = TutorialManager::Instance()) {
        tutorials->CheckInTutorial();
    }
    onGameStarted.publish();
}

// Saved plants go through CreateItem like new ones, so listeners get the same events, and a saved
// level that the catalogue still holds locked is unlocked on the way.
void GameManager::RebuildBoard() {
    const ItemsManager* items = ItemsManager::Required(engine());
    if (items == nullptr || !items->holdersDataSaved) {
        return;
    }
    for (const ItemsManager::UserData::HolderData& saved : *items->holdersDataSaved) {
        // The id is tested while it is still signed: -1 turned into an index first would become a
        // huge number. With 12 cells the valid ids are 0 to 11, and a bad record is skipped
        // without ending the rebuild.
        if (saved.hId < 0 || saved.hId >= static_cast<int>(holders.size())) {
            engine().log().warning("The saved board names a cell it does not have: " +
                                   std::to_string(saved.hId));
            continue;
        }
        Holder* cell = holders[static_cast<std::size_t>(saved.hId)];
        // The first record for a cell wins. Creating a second plant here would leave two plant
        // nodes under one cell, with the cell pointing only to the later one.
        if (cell->hasItem() || cell->hasBox()) {
            engine().log().warning("The saved board names cell " + std::to_string(saved.hId) +
                                   " twice");
            continue;
        }
        // The result is not needed: a level the catalogue has no entry for leaves the cell empty
        // after CreateItem's warning.
        CreateItem(cell, saved.iml);
    }
}

void GameManager::OnPanelClosed(const std::string& panel) {
    const ItemsManager* items = ItemsManager::Required(engine());
    MenuButtonsController* panels = MenuButtonsController::Required(engine());
    // The prompt is not limited to one showing: until isRated is set, each closing of the unlock
    // panel at merge level 10 or above brings it up, unless a tutorial is running.
    if (panel == kUnlockPanel && !ServerManager::isRated && items != nullptr &&
        items->currMergeLevel >= kRatingMergeLevel && !TutorialManager::AnyRunning() &&
        panels != nullptr) {
        panels->ShowPanel(kRatePanel);
    }
}

// Queries ----------------------------------------------------------------------------------

bool GameManager::IsFree(const Holder& cell) const {
    // SpaceAvailable and the random choice share this one rule, so as long as the board does not
    // change in between, a true SpaceAvailable means RandomFreeHolder finds a cell.
    return cell.isUnlocked() && !cell.hasItem() && !cell.hasBox();
}

std::vector<Holder*> GameManager::FreeHolders() const {
    std::vector<Holder*> free;
    for (Holder* cell : holders) {
        if (IsFree(*cell)) {
            free.push_back(cell);
        }
    }
    return free;
}

Holder* GameManager::RandomFreeHolder() const {
    const std::vector<Holder*> free = FreeHolders();
    if (free.empty()) {
        return nullptr;
    }
    // The index relies on range leaving out its upper bound: 3 free cells give 0, 1 or 2. The
    // empty list is turned away above because it has no valid index.
    const int chosen = engine().random().range(0, static_cast<int>(free.size()));
    return free[static_cast<std::size_t>(chosen)];
}

bool GameManager::SpaceAvailable() const {
    return std::any_of(holders.begin(), holders.end(),
                       [this](const Holder* cell) { return IsFree(*cell); });
}

Coin GameManager::GetGoldPerSecond() const {
    Coin total;
    for (const Holder* cell : holders) {
        // Empty cells are not filtered out, so the sum relies on itemEarnings adding nothing for a
        // cell without a plant.
        if (cell->isUnlocked()) {
            total += cell->itemEarnings();
        }
    }
    return total;
}

ItemsManager::Item* GameManager::GetBuyItem() const {
    const ItemsManager* items = ItemsManager::Required(engine());
    return items != nullptr ? items->getItemInfo(items->buyJumpMergeLevel()) : nullptr;
}

// Plants in the middle of a merge are counted here but passed over by GetItemOfLevel, so a count
// above zero does not promise that GetItemOfLevel returns a plant.
int GameManager::GetAmountOfItemsLevel(int level) const {
    return static_cast<int>(std::count_if(holders.begin(), holders.end(), [level](const Holder* c) {
        return c->isUnlocked() && c->hasItem() && c->itemLevel() == level;
    }));
}

Item* GameManager::GetItemOfLevel(int level) {
    // A plant in the middle of a merge is already spoken for.
    for (Holder* cell : holders) {
        if (cell->isUnlocked() && cell->hasItem() && !cell->isMerging() &&
            cell->itemLevel() == level) {
            return cell->item;
        }
    }
    return nullptr;
}

int GameManager::currentHolders() const {
    const GoldManager* gold = GoldManager::Required(engine());
    const int level = gold != nullptr ? gold->GetLevel() : 1;
    // With 12 cells maxHolders() is 10: level 1 gives 4 cells, level 7 gives 10, and level 9 stays
    // at 10. Without a GoldManager the player counts as level 1.
    return std::min(level + kCellsOverLevel, maxHolders());
}

// Commands ---------------------------------------------------------------------------------

Item* GameManager::CreateItem(Holder* cell, int level) {
    ItemsManager* items = ItemsManager::Required(engine());
    ItemsManager::Item* entry = items != nullptr ? items->getItemInfo(level) : nullptr;
    if (cell == nullptr || entry == nullptr) {
        engine().log().warning("No plant can be created without a catalogue");
        return nullptr;
    }
    engine::Node& created = engine::instantiate(itemTemplate, cell->node());
    created.set_name("Item1");
    Item* plant = created.get_component<Item>();
    // The node is already in the scene under the cell, so it has to be destroyed before giving up,
    // or an object without a plant would stay there.
    if (plant == nullptr) {
        engine().log().error("The plant template has no plant on it");
        created.destroy();
        return nullptr;
    }
    // The host comes first, so the plant has it while its level and cell are set. The link between
    // plant and cell is kept on both sides, and both must be set before the event below.
    plant->host = this;
    plant->SetItem(entry);
    plant->SetHolder(cell);
    cell->SetItem(plant);
    onItemCreated.publish();
    // onItemCreated has already gone out, so its listeners can still see a new level as locked.
    // The catalogue is brought up to date before the next two events, so their listeners and
    // GetBuyItem read the new merge level.
    if (!entry->unlocked) {
        entry->Unlock();
        items->SetCurrMergeLevel(entry);
        itemUnlocked_.publish(*entry);
        if (ItemsManager::Item* buy = GetBuyItem()) {
            onBuyItemChanged.publish(*buy);
        }
    }
    // At most one waiting box is placed per plant. With 2 waiting the count drops to 1; if no cell
    // is free, GenerateBox raises it to 2 again and nothing is lost.
    if (goldBoxes > 0) {
        --goldBoxes;
        GenerateBox(items->specialJumpMergeLevel(), Box::BoxType::Special);
    }
    return plant;
}

// Nothing here checks that the cell is free; GenerateBox picks one from the free cells, and other
// callers must do the same.
Box* GameManager::CreateBox(Holder* cell, int level, Box::BoxType type) {
    if (cell == nullptr) {
        return nullptr;
    }
    engine::Node& created = engine::instantiate(boxTemplate, cell->node());
    Box* box = created.get_component<Box>();
    if (box == nullptr) {
        engine().log().error("The box template has no box on it");
        created.destroy();
        return nullptr;
    }
    box->host = this;
    box->SetBoxItem(level, type);
    box->holder = cell;
    cell->SetBox(box);
    lastBoxCell_ = cell->id();
    onBoxCreated.publish();
    return box;
}

void GameManager::GenerateItem(int level) {
    if (Holder* cell = RandomFreeHolder()) {
        CreateItem(cell, level);
    }
}

void GameManager::GenerateBox(int level, Box::BoxType type) {
    if (Holder* cell = RandomFreeHolder()) {
        CreateBox(cell, level, type);
    } else if (type == Box::BoxType::Special) {
        // Only the number of waiting boxes is kept, not their level: the box placed later takes
        // the special level that holds at that time.
        ++goldBoxes;
    }
}

void GameManager::GenerateFreeBox() {
    if (const ItemsManager* items = ItemsManager::Required(engine())) {
        GenerateBox(items->freeJumpMergeLevel(), Box::BoxType::Normal);
    }
}

void GameManager::OpenBox(Box* box) {
    if (box == nullptr || box->holder == nullptr) {
        return;
    }
    // Cell and level are read before the cell changes its state and are passed by value, so the
    // routine does not need the box once its delay is over.
    Holder* cell = box->holder;
    const int level = box->level;
    cell->OpenBox();
    start_routine(BoxOpening(cell, level));
    // The sprite is hidden at once, so the box is not seen during the delay before its plant.
    if (box->sRender != nullptr) {
        box->sRender->visible = false;
    }
}

engine::Routine GameManager::BoxOpening(Holder* cell, int level) {
    co_await engine::wait_seconds(kBoxOpeningDelay);
    // The cell finishes its opening before it receives the plant, and the event goes last, so that
    // its listeners find the plant in place.
    cell->BoxOpened();
    CreateItem(cell, level);
    onBoxOpened.publish();
}

engine::Routine GameManager::FreeBoxes() {
    while (true) {
        co_await engine::wait_seconds(
            engine().random().range(_itemMinGenerationDelay, _itemMaxGenerationDelay));
        // A box that is due is held back, not skipped: once a tutorial ends or a cell clears, it
        // comes within about a second instead of after another full delay. Nothing suspends
        // between this check and the box, so the free cell is still there.
        while (TutorialManager::AnyRunning() || !SpaceAvailable()) {
            co_await engine::wait_seconds(kFreeBoxRetry);
        }
        GenerateFreeBox();
    }
}

engine::Routine GameManager::FreeItems() {
    const auto offered = [this] {
        const ItemsManager* items = ItemsManager::Required(engine());
        return items != nullptr && items->isFreeItemAvailable();
    };
    while (true) {
        // An offer that is already open is waited out first, so that SetFreeItem does not replace
        // it.
        while (offered()) {
            co_await engine::wait_seconds(kFreeItemCheck);
        }
        if (ItemsManager* items = ItemsManager::Required(engine())) {
            items->SetFreeItem();
        }
        // The pause starts only when the new offer is gone, however long it stood.
        while (offered()) {
            co_await engine::wait_seconds(kFreeItemCheck);
        }
        // Without an ItemsManager both waits above fall through at once; this pause of 60 to 90 s
        // then keeps the endless loop from spinning within one frame.
        co_await engine::wait_seconds(
            engine().random().range(kFreeItemMinPause, kFreeItemMaxPause));
    }
}

void GameManager::CheckHolders() {
    const int unlocked = currentHolders();
    for (std::size_t i = 0; i < holders.size(); ++i) {
        engine::Node& cell = holders[i]->node();
        const bool active = static_cast<int>(i) < unlocked;
        const bool wasActive = cell.active_self();
        if (active != wasActive) {
            cell.set_active(active);
        }
        // Enter is called after the activation and only for cells that were inactive before. Going
        // from 4 unlocked cells to 5 plays it on cell 4 alone, while repeated calls at the same
        // level play nothing.
        if (active && !wasActive) {
            holders[i]->Enter();
        }
    }
    // The layout comes after the loop, so it works with the new set of active cells.
    if (holderGrid != nullptr) {
        holderGrid->UpdateGrid();
    }
}

void GameManager::InstantiateXP(engine::Vector3 position) {
    if (coins == nullptr) {
        return;
    }
    engine::Node& symbol = engine::instantiate(xp, *coins);
    // The world position is set after the symbol has its parent, so the parent's own place does
    // not shift it.
    engine::set_world_position(symbol, position);
    if (auto* coin = symbol.get_component<CoinController>()) {
        coin->SetValue(0.0, CoinType::XP);
    }
}

void GameManager::DraggingItem(Item* plant) {
    if (plant == nullptr) {
        return;
    }
    for (Holder* cell : holders) {
        // The dragged plant's own cell would match its level too, so it is left out by comparing
        // with currentHolder; a plant already merging cannot take another partner.
        if (cell->isUnlocked() && cell->hasItem() && cell->itemLevel() == plant->mergeLevel() &&
            !cell->isMerging() && cell != plant->currentHolder) {
            cell->MergeSelection();
        }
    }
}

void GameManager::StopDrag() {
    // No record is kept of which cells were lit, so each unlocked cell is told to go dark,
    // whatever it holds by now.
    for (Holder* cell : holders) {
        if (cell->isUnlocked()) {
            cell->Deselected();
        }
    }
}

// The board as others see it -----------------------------------------------------------------

std::vector<HolderView> GameManager::HolderViews() const {
    // Locked and empty cells are listed too, one view per cell in the order of holders.
    std::vector<HolderView> views;
    views.reserve(holders.size());
    for (const Holder* cell : holders) {
        HolderView view;
        view.id = cell->id();
        view.isUnlocked = cell->isUnlocked();
        view.hasItem = cell->hasItem();
        view.hasBox = cell->hasBox();
        // A merge in progress is saved as its result, so that neither plant is lost; a box
        // being opened keeps its level.
        view.itemLevel = cell->itemLevel() + (cell->isMerging() ? 1 : 0);
        view.boxLevel = cell->box != nullptr ? cell->boxLevel() : cell->openingLevel();
        views.push_back(view);
    }
    return views;
}

// Unlike HolderViews, this shows a merging plant at its present level: a merging level 4 plant
// reads 4 here and 5 there. An empty cell reads 0, and a box being opened still shows its level
// and type.
std::vector<AutomationCell> GameManager::Cells() const {
    std::vector<AutomationCell> cells;
    cells.reserve(holders.size());
    for (const Holder* cell : holders) {
        AutomationCell view;
        view.id = cell->id();
        view.unlocked = cell->isUnlocked();
        view.plantLevel = cell->hasItem() ? cell->itemLevel() : 0;
        if (cell->box != nullptr) {
            view.boxLevel = cell->box->level;
            // The cast carries the number over unchanged, so both box enums must keep the same
            // values; GenerateBox below casts the other way.
            view.boxType = static_cast<AutomationBoxType>(cell->box->type);
        } else if (cell->boxOpening) {
            view.boxLevel = cell->openingLevel();
            view.boxType = static_cast<AutomationBoxType>(cell->openingType());
        }
        cells.push_back(view);
    }
    return cells;
}

// A locked cell has a position too; only an id outside the board gives none.
std::optional<AutomationPoint> GameManager::CellPosition(int id) const {
    if (id < 0 || id >= static_cast<int>(holders.size())) {
        return std::nullopt;
    }
    return Flat(engine::world_position(holders[static_cast<std::size_t>(id)]->node()));
}

std::optional<AutomationPoint> GameManager::PlantPosition(int id) const {
    if (id < 0 || id >= static_cast<int>(holders.size())) {
        return std::nullopt;
    }
    const Holder* cell = holders[static_cast<std::size_t>(id)];
    if (!cell->hasItem()) {
        return std::nullopt;
    }
    return Flat(engine::world_position(cell->item->node()));
}

AutomationPoint GameManager::BinPosition() const {
    return bin != nullptr ? Flat(engine::world_position(bin->node())) : AutomationPoint{};
}

// An unknown id is ignored. Whether the cell is unlocked and empty is left to the caller, as
// CreateItem does not check it either.
void GameManager::SpawnPlant(int id, int level) {
    if (id >= 0 && id < static_cast<int>(holders.size())) {
        CreateItem(holders[static_cast<std::size_t>(id)], level);
    }
}

std::optional<int> GameManager::GenerateBox(int level, AutomationBoxType type) {
    // Cleared first, so that a box which finds no room returns none instead of the cell of an
    // earlier box. For a special box, none means that it now waits in goldBoxes.
    lastBoxCell_.reset();
    // The cast also picks the other overload; with the type passed as it is, the function would
    // call itself.
    GenerateBox(level, static_cast<Box::BoxType>(type));
    return lastBoxCell_;
}
