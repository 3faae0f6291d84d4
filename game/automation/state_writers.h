// The writers of the `state` document's sections, one per subsystem (state_document.cpp lists
// them in order). Each adds its section only when its subsystem exists.
#pragma once

#include "game/automation/state_document.h"

// "scene", "frame", "time", "paused": the engine and the scene tree.
void WriteRunState(const StateContext& context, nlohmann::ordered_json& document);
// "load": the boot object's load sequence.
void WriteLoadState(const StateContext& context, nlohmann::ordered_json& document);
// "login": the backend session.
void WriteLoginState(const StateContext& context, nlohmann::ordered_json& document);
// "profile": the nickname, the privacy consent and the rating.
void WriteProfileState(const StateContext& context, nlohmann::ordered_json& document);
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
// "hint": the merge hint of the loaded scene.
void WriteHintState(const StateContext& context, nlohmann::ordered_json& document);
