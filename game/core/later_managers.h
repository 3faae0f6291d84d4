// Stand-ins for the managers that later work builds, in one place. The board reaches each of
// them through the name and member the finished manager will have, so that when the real one
// arrives only this file goes (and its callers swap the include for the real header):
//   TutorialManager  -> the tutorial framework's manager asset (game/tutorial): no tutorial runs
//                       here, and activating or checking tutorials does nothing;
//   ServerManager    -> the player profile's manager asset (game/social): the game is not rated;
//   OfflinePanelUI   -> the offline-earnings panel (game/economy): the panel is never open;
//   UnlockCellsOnLevelUp -> the level-up screen, whose closing adds the cells due for the new
//                       level; until it exists the cells are added as soon as the level rises.
#pragma once

#include "engine/core/event.h"

class GameManager;

class TutorialManager {
public:
    // The one stand-in; the real manager asset may be absent, so callers test for none.
    static TutorialManager* Instance();

    bool inTutorial = false;
    void ActivateTutorials() {}
    void CheckInTutorial() {}
};

class ServerManager {
public:
    // Whether the player has rated the game in the store.
    static inline bool isRated = false;
};

class OfflinePanelUI {
public:
    // Whether the offline-earnings panel is shown.
    static inline bool opened = false;
    static inline engine::Event<> onPanelOpened;
};

// Adds the cells due (GameManager::CheckHolders) whenever the player's level rises, for as long
// as the returned connection is kept.
engine::Connection UnlockCellsOnLevelUp(GameManager& board);
