// The plant catalogue as authored in assets/content/items.json: per level its name, gold cycle,
// gem price and picture; the three jump tables and the special box's jump; and the manager's
// initial price and earnings constants. The loader rejects the whole file on the first fault,
// naming file, field and value.
#pragma once

#include "engine/content/json_file.h"
#include "game/board/item_graphic.h"
#include "game/board/items_manager.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Where the authored catalogue lives, under the assets folder.
inline constexpr std::string_view kItemsFile = "content/items.json";

struct ItemsCatalogue {
    // The number of plant levels the game is balanced for.
    static constexpr std::size_t kLevels = 50;

    struct Entry {
        ItemGraphic graphic;
        float delay = 1.0f;
        int gemsPrice = 3;
    };
    // The series constants in force until the tuned title data arrives.
    struct Constants {
        float goldEarningBase = 0.0f;
        float goldEarningExp = 0.0f;
        float goldPriceBaseBase = 0.0f;
        float goldPriceBaseExp = 0.0f;
        float goldPriceExp = 0.0f;
        float goldPriceBaseFirstItem = 0.0f;
        float goldPriceExpFirstItem = 0.0f;
    };

    std::vector<Entry> items; // entry i is level i + 1
    std::vector<ItemsManager::LevelJump> buyJumpMergeLevel;
    std::vector<ItemsManager::LevelJump> minFreeJumpMergeLevel;
    std::vector<ItemsManager::LevelJump> maxFreeJumpMergeLevel;
    int specialJumpMergeLevel = 0;
    Constants constants;
};

// The sprite name of a level's picture: "plant_01" for level 1.
std::string PlantSpriteName(int level);

// Reads and validates a catalogue file; on failure returns nothing and sets `error`.
std::optional<ItemsCatalogue> LoadCatalogue(const std::filesystem::path& path, std::string& error);
// The same validation on content already read.
std::optional<ItemsCatalogue> ParseCatalogue(const engine::JsonFile& file, std::string& error);
