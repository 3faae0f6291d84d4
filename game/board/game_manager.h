// The board controller of the scene "Game": it owns the ordered cells, creates plants and boxes
// on them, rebuilds the board from the save, unlocks cells as the player's level grows, drops a
// free box on the board every little while, offers a free plant for a video from time to time,
// highlights merge partners during a drag, and sums the board's gold per second.
//
// One controller lives per scene (a second one destroys its own object). It is the host of its
// cells, plants and boxes (BoardPieceHost), and holds the board's events; while it lives it is
// the board it hands to the catalogue and the upgrades (BoardQueries) and that the automation
// runner finds in the scene (AutomationBoard).
#pragma once

#include "engine/core/event.h"
#include "engine/routine/routine.h"
#include "engine/scene/template.h"
#include "engine/scene/world_transform.h"
#include "game/board/automation_board.h"
#include "game/board/board_piece_host.h"
#include "game/board/box.h"
#include "game/board/item.h"
#include "game/board/items_manager.h"
#include "game/core/coin.h"
#include "game/core/owned_state.h"
#include "game/core/scene_singleton.h"
#include "game/economy/board_queries.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Node;
}

class Bin;
class GridInGame;
class Holder;

class GameManager : public SceneSingleton<GameManager>,
                    public BoardPieceHost,
                    public BoardQueries,
                    public AutomationBoard {
    engine::Event<ItemsManager::Item&> itemUnlocked_;

public:
    // The most cells a player can unlock, and how many there are at level 1 beyond the level.
    static constexpr int kCellsOverLevel = 3;
    // The free plant offer: how often it is looked at while one is offered, and the pause after.
    static constexpr double kFreeItemCheck = 1.0;
    static constexpr float kFreeItemMinPause = 60.0f;
    static constexpr float kFreeItemMaxPause = 90.0f;
    // The retry of a free box that found no room or came during a tutorial.
    static constexpr double kFreeBoxRetry = 1.0;
    // From the scene's start to the game-started step; from a box's opening clip to its plant.
    static constexpr double kGameStartedDelay = 0.2;
    static constexpr double kBoxOpeningDelay = 0.05;
    // The rating prompt follows the closing of this panel, from this merge level on.
    static constexpr std::string_view kUnlockPanel = "Unlock";
    static constexpr std::string_view kRatePanel = "Rate";
    static constexpr int kRatingMergeLevel = 10;

    GameManager();
    ~GameManager() override;

    // The live controller, or none (BoardPieceHost's look-up of the same name answers the same
    // board, for the static names of the board's events only).
    using SceneSingleton::Instance;

    // Set when the scene is assembled.
    engine::Template itemTemplate;
    engine::Template boxTemplate;
    engine::Template xp;
    std::vector<Holder*> holders; // cell i has id i
    float _itemMinGenerationDelay = 10.0f;
    float _itemMaxGenerationDelay = 10.0f;
    GridInGame* holderGrid = nullptr;
    engine::Node* coins = nullptr; // parent of the flying symbols
    engine::Node* suns = nullptr;  // parent of the plants' gold effects
    Bin* bin = nullptr;

    engine::Event<> onItemCreated;
    engine::Event<> onBoxCreated;
    engine::Event<> onBoxOpened;
    engine::Event<> onGameStarted;
    // A plant level was reached for the first time on the live board; subscriptions end with
    // the board.
    static constexpr OwnedEvent<GameManager, &GameManager::itemUnlocked_> onItemUnlocked{};
    // The level the shop button sells may have changed.
    engine::Event<ItemsManager::Item&> onBuyItemChanged;
    // Special boxes that found no free cell; each is placed with the next plant created.
    int goldBoxes = 0;

    // Queries ------------------------------------------------------------------------------
    // Whether some cell is unlocked and holds neither plant nor box.
    bool SpaceAvailable() const;
    // The gold per second of the plants on unlocked cells, without any multiplier.
    Coin GetGoldPerSecond() const override;
    // The plant the shop button sells; none without a catalogue.
    ItemsManager::Item* GetBuyItem() const;
    // Unlocked cells holding a plant of `level`, and the plant on the first of them.
    int GetAmountOfItemsLevel(int level) const override;
    Item* GetItemOfLevel(int level) override;
    const std::vector<Holder*>& getHolders() const { return holders; }
    // min(player level + 3, maxHolders()): the cells unlocked now.
    int currentHolders() const;
    // The cells a player can ever unlock: all but two.
    int maxHolders() const { return static_cast<int>(holders.size()) - 2; }
    float itemGenerationDelay() const { return _itemMaxGenerationDelay; }
    float itemGenerationOfflineDelay() const { return _itemMaxGenerationDelay * 3.0f; }

    // Commands -----------------------------------------------------------------------------
    // A plant of `level` on `cell`, unlocking the level when it is new; none without a
    // catalogue.
    Item* CreateItem(Holder* cell, int level) override;
    Box* CreateBox(Holder* cell, int level, Box::BoxType type);
    // A plant on a random free cell; nothing when none is free.
    void GenerateItem(int level);
    // A box on a random free cell. With no free cell a special box waits in goldBoxes and any
    // other box is dropped.
    void GenerateBox(int level, Box::BoxType type);
    void GenerateFreeBox();
    // The end of a box's opening clip: the box goes, and its plant comes 0.05 s later.
    void OpenBox(Box* box) override;
    // Activates exactly the cells below currentHolders() (a newly active one plays "Enter"),
    // then lays them out.
    void CheckHolders();
    // The flying experience symbol from `position`; it carries no value.
    void InstantiateXP(engine::Vector3 position) override;
    engine::Node* GoldEffectsParent() const override { return suns; }
    // The merge partners of a dragged plant light up, and all go dark again.
    void DraggingItem(Item* plant) override;
    void StopDrag() override;

    // BoardQueries
    std::vector<HolderView> HolderViews() const override;
    // AutomationBoard
    std::vector<AutomationCell> Cells() const override;
    std::optional<AutomationPoint> CellPosition(int id) const override;
    std::optional<AutomationPoint> PlantPosition(int id) const override;
    AutomationPoint BinPosition() const override;
    void SpawnPlant(int id, int level) override;
    std::optional<int> GenerateBox(int level, AutomationBoxType type) override;
    int WaitingSpecialBoxes() const override { return goldBoxes; }

protected:
    void on_started() override;
    void on_unregistered() override;

private:
    // Hands this board to the managers that read it, or takes it back.
    void LendBoard();
    void TakeBackBoard();
    bool IsFree(const Holder& cell) const;
    std::vector<Holder*> FreeHolders() const;
    Holder* RandomFreeHolder() const;
    // The board as the save record held it; a saved box comes back as a plant of its level.
    void RebuildBoard();
    void OnPanelClosed(const std::string& panel);
    engine::Routine GameStarted();
    engine::Routine FreeBoxes();
    engine::Routine FreeItems();
    engine::Routine BoxOpening(Holder* cell, int level);

    std::optional<int> lastBoxCell_; // where CreateBox put the last box
    engine::Connections listening_;
};
