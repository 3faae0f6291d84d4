// The writers of the `state` document's sections, one per subsystem (state_document.cpp lists
// them in order). Each adds its section only when its subsystem exists.
#pragma once

#include "game/automation/state_document.h"

class VelmoraServerGUI;

// "scene", "frame", "time", "paused": the engine and the scene tree.
void WriteRunState(const StateContext& context, nlohmann::ordered_json& document);
// "load": the boot object's load sequence.
void WriteLoadState(const StateContext& context, nlohmann::ordered_json& document);
// "login": the backend session.
void WriteLoginState(const StateContext& context, nlohmann::ordered_json& document);
// "profile": the nickname, the privacy consent and the rating.
void WriteProfileState(const StateContext& context, nlohmann::ordered_json& document);
// "options": the volumes, the language in use and the last rename's result.
void WriteOptionsState(const StateContext& context, nlohmann::ordered_json& document);
// "panels": the panel controller of the loaded scene.
void WritePanelState(const StateContext& context, nlohmann::ordered_json& document);
// "wallet": balances shown and real, level, experience, gold earned.
void WriteWalletState(const StateContext& context, nlohmann::ordered_json& document);
// "catalogue": the merge level reached.
void WriteCatalogueState(const StateContext& context, nlohmann::ordered_json& document);
// "shop": the gem shop's products, the current bundle, the purchases on their way.
void WriteShopState(const StateContext& context, nlohmann::ordered_json& document);
// "board": the cells of the board.
void WriteBoardState(const StateContext& context, nlohmann::ordered_json& document);
// "boosts", "multipliers", "upgrades": the upgrades manager.
void WriteUpgradeState(const StateContext& context, nlohmann::ordered_json& document);
// "achievements", "quests": the goals, their counters and the main screen's marker.
void WriteGoalsState(const StateContext& context, nlohmann::ordered_json& document);
// "bonus", "dailyVideos": the bonus pickup and its panel, the daily video allowance.
void WriteBonusState(const StateContext& context, nlohmann::ordered_json& document);
// "hint": the merge hint of the loaded scene.
void WriteHintState(const StateContext& context, nlohmann::ordered_json& document);
// "tutorial": the running tutorial and its phase, the unlocked buttons, the tutorials done.
void WriteTutorialState(const StateContext& context, nlohmann::ordered_json& document);
// "ranking": the cool-down flags and the ranking panel's status, rows and the player's own row.
void WriteRankingState(const StateContext& context, nlohmann::ordered_json& document);
// "notifications": the local notifications the headless scheduler holds.
void WriteNotificationState(const StateContext& context, nlohmann::ordered_json& document);
// "console": the backend debug console, when one is open.
void WriteConsoleState(const StateContext& context, nlohmann::ordered_json& document);
nlohmann::ordered_json ConsoleState(const VelmoraServerGUI& console);
// "offline": the offline panel of the loaded scene.
void WriteOfflineState(const StateContext& context, nlohmann::ordered_json& document);
// "roulette": the roulette of the loaded scene.
void WriteRouletteState(const StateContext& context, nlohmann::ordered_json& document);
// "mainScreen": what the main screen's panel and top bar show in the loaded scene.
void WriteMainScreenState(const StateContext& context, nlohmann::ordered_json& document);
// "shopItems", "levelUp": the plant list's offers and the level screen's pending reward.
void WriteItemScreensState(const StateContext& context, nlohmann::ordered_json& document);
