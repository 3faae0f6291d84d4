// The moments that save the game at once, beside the saves every 15 s of play: a purchase (a plant
// bought with gold, gems or a video), a merge that reaches a new highest level, and a reward (gems
// granted, gold granted on top, an upgrade's new level). Each asks the save-data store for a
// local save at the next frame (DataManager::SaveSoon), so that several in one frame save once.
#pragma once

#include "engine/core/event.h"
#include "engine/engine.h"

// Connects the triggers to the managers of the run; they hold while the connections live.
engine::Connections ConnectSaveTriggers(engine::Engine& engine);
