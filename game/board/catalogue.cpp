// The checks the authored plant catalogue must pass.
#include "game/board/catalogue.h"

#include "engine/content/field_reader.h"
#include "engine/content/unique_entries.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <optional>

namespace {

// An authored JSON file is turned into an ItemsCatalogue or refused whole. LoadCatalogue reads the
// file and hands it to ParseCatalogue, which goes through the constants, the jump tables, the
// special jump and the plants in that order. Small helpers check one value each, and a section's
// reader is asked ok() before its result is accepted. A failing section may leave partly filled
// output behind, which ParseCatalogue drops along with the catalogue.
constexpr std::array kFamilies{"sprout", "herb", "flower", "cactus", "succulent",
                               "bush",   "tree", "palm",   "mythic"};
constexpr std::array kLeafShapes{"round", "oval", "pointed", "heart", "needle", "frond"};
constexpr std::array kPetalShapes{"round", "pointed", "heart", "tube", "star"};
constexpr std::array kPots{"classic", "bowl", "urn"};

// One of `words`, named in messages as "one of a, b, c".
template <std::size_t N>
std::string Word(engine::FieldReader& reader, std::string_view key,
                 const std::array<const char*, N>& words) {
    std::string list;
    for (const char* word : words) {
        list += (list.empty() ? "one of " : ", ") + std::string(word);
    }
    return reader.parsed(
        key,
        [&words](const std::string& text) {
            // Each const char* is compared with a std::string, so the match is by content and
            // case-sensitive: "Round" is refused where "round" is listed.
            const bool known = std::find(words.begin(), words.end(), text) != words.end();
            return known ? std::optional<std::string>(text) : std::nullopt;
        },
        list);
}

// "#RRGGBB", six hexadecimal digits.
std::string Color(engine::FieldReader& reader, std::string_view key) {
    return reader.parsed(
        key,
        [](const std::string& text) {
            // The length is tested first, so text[0] and the six characters after it exist. Upper
            // and lower case digits both pass, and the text is kept as written.
            const bool valid = text.size() == 7 && text[0] == '#' &&
                               std::all_of(text.begin() + 1, text.end(), [](char c) {
                                   // isxdigit is undefined for negative values other than EOF,
                                   // which a plain char can hold for non-ASCII bytes.
                                   return std::isxdigit(static_cast<unsigned char>(c));
                               });
            return valid ? std::optional<std::string>(text) : std::nullopt;
        },
        "a colour \"#RRGGBB\"");
}

float Number(engine::FieldReader& reader, std::string_view key, const engine::NumberRange& range) {
    // The value is narrowed to float after the read; the largest limit passed in this code, 1e30,
    // is well inside float's range of about 3.4e38.
    return static_cast<float>(reader.number(key, range));
}

bool ReadConstants(engine::FieldReader& root, ItemsCatalogue::Constants& out) {
    engine::FieldReader reader = root.object("constants");
    reader.only({"goldEarningBase", "goldEarningExp", "goldPriceBaseBase", "goldPriceBaseExp",
                 "goldPriceExp", "goldPriceBaseFirstItem", "goldPriceExpFirstItem"});
    // A growth of 1 would divide by zero in the series sums; bases must be prices.
    constexpr engine::NumberRange kBase{0.0, 1e30, true, "a number above 0"};
    constexpr engine::NumberRange kGrowth{1.0, 1e3, true, "a number above 1"};
    // The seven values are read without a test in between; the ok() at the end decides for all of
    // them.
    out.goldEarningBase = Number(reader, "goldEarningBase", kBase);
    out.goldEarningExp = Number(reader, "goldEarningExp", kGrowth);
    out.goldPriceBaseBase = Number(reader, "goldPriceBaseBase", kBase);
    out.goldPriceBaseExp = Number(reader, "goldPriceBaseExp", kGrowth);
    out.goldPriceExp = Number(reader, "goldPriceExp", kGrowth);
    out.goldPriceBaseFirstItem = Number(reader, "goldPriceBaseFirstItem", kBase);
    out.goldPriceExpFirstItem = Number(reader, "goldPriceExpFirstItem", kGrowth);
    return reader.ok();
}

bool ReadJumps(engine::FieldReader& root, std::string_view field,
               std::vector<ItemsManager::LevelJump>& out) {
    const nlohmann::json* table = root.array(field, "{\"level\", \"jump\"}");
    if (table == nullptr) {
        return false;
    }
    for (std::size_t i = 0; i < table->size(); ++i) {
        engine::FieldReader row = root.object((*table)[i], engine::json_entry(field, i));
        row.only({"level", "jump"});
        ItemsManager::LevelJump jump;
        jump.level = row.integer("level", 1, 1000000, "a level of at least 1");
        jump.jump = row.integer("jump", 0, 1000000, "a jump of at least 0");
        // Levels must rise strictly: after 5 and 9, another 9 fails because 9 <= 9. row.ok() comes
        // first, so a level that failed to read is not compared, and at("level") below finds its
        // key.
        if (row.ok() && !out.empty() && jump.level <= out.back().level) {
            row.expected(row.field("level"),
                         "a level above the previous row's " + std::to_string(out.back().level),
                         (*table)[i].at("level"));
        }
        if (!row.ok()) {
            return false;
        }
        // Only checked rows get in, which keeps out.back() a valid level to compare the next row
        // with.
        out.push_back(jump);
    }
    return true;
}

bool ReadPicture(engine::FieldReader& entry, PlantPicture& out) {
    engine::FieldReader picture = entry.object("picture");
    picture.only({"family", "stem", "leaves", "leafShape", "petals", "petalShape", "fruits", "pot",
                  "stemColor", "leafColor", "petalColor", "centerColor", "fruitColor", "potColor",
                  "glow"});
    // The fields are checked independently: a plant with 0 petals still has its petalShape and
    // petalColor read.
    out.family = Word(picture, "family", kFamilies);
    out.stem = Number(picture, "stem", {0.05, 1.0, false, "a number from 0.05 to 1"});
    out.leaves = picture.integer("leaves", 0, 16, "a whole number from 0 to 16");
    out.leafShape = Word(picture, "leafShape", kLeafShapes);
    out.petals = picture.integer("petals", 0, 24, "a whole number from 0 to 24");
    out.petalShape = Word(picture, "petalShape", kPetalShapes);
    out.fruits = picture.integer("fruits", 0, 12, "a whole number from 0 to 12");
    out.pot = Word(picture, "pot", kPots);
    out.stemColor = Color(picture, "stemColor");
    out.leafColor = Color(picture, "leafColor");
    out.petalColor = Color(picture, "petalColor");
    out.centerColor = Color(picture, "centerColor");
    out.fruitColor = Color(picture, "fruitColor");
    out.potColor = Color(picture, "potColor");
    out.glow = Number(picture, "glow", {0.0, 1.0, false, "a number from 0 to 1"});
    return picture.ok();
}

bool ReadItems(engine::FieldReader& root, std::vector<ItemsCatalogue::Entry>& out) {
    const nlohmann::json* items = root.required("items");
    if (items == nullptr) {
        return false;
    }
    // The count has to match exactly. A list of 49 is reported as "49 entries" rather than by
    // printing the whole array, while a value of another type is shown as it is.
    if (!items->is_array() || items->size() != ItemsCatalogue::kLevels) {
        return root.expected(
            "items", "an array of " + std::to_string(ItemsCatalogue::kLevels) + " plant levels",
            items->is_array() ? nlohmann::json(std::to_string(items->size()) + " entries")
                              : *items);
    }
    // This lives outside the loop so that a name is compared across all levels.
    engine::UniqueEntries names("items", "name");
    for (std::size_t i = 0; i < items->size(); ++i) {
        engine::FieldReader entry = root.object((*items)[i], engine::json_entry("items", i));
        entry.only({"name", "delay", "gemsPrice", "picture"});
        ItemsCatalogue::Entry item;
        item.graphic.name = entry.text("name");
        if (entry.ok()) {
            names.add(entry, item.graphic.name, i);
        }
        // The sprite name comes from the position, not from the file: index 0 is level 1 and gives
        // "plant_01", so moving an entry changes both its level and its sprite name.
        item.graphic.sprite = PlantSpriteName(static_cast<int>(i) + 1);
        item.delay = Number(entry, "delay", {0.0, 3600.0, true, "seconds above 0, at most 3600"});
        item.gemsPrice = entry.integer("gemsPrice", 1, 1000000, "a whole number of at least 1");
        // ok() is tested first, so the picture is not read once the entry has failed.
        if (!entry.ok() || !ReadPicture(entry, item.graphic.picture)) {
            return false;
        }
        out.push_back(std::move(item));
    }
    return true;
}

} // namespace

std::string PlantSpriteName(int level) {
    // A 32-bit int takes at most 11 characters, so with "plant_" and the closing zero no more than
    // 18 of the 24 bytes are used. %02d pads to two digits without cutting longer numbers: 7 gives
    // "plant_07" and 120 gives "plant_120".
    char text[24];
    std::snprintf(text, sizeof text, "plant_%02d", level);
    return text;
}

std::optional<ItemsCatalogue> LoadCatalogue(const std::filesystem::path& path, std::string& error) {
    const auto file = engine::JsonFile::read(path, error);
    if (!file) {
        return std::nullopt;
    }
    return ParseCatalogue(*file, error);
}

std::optional<ItemsCatalogue> ParseCatalogue(const engine::JsonFile& file, std::string& error) {
    engine::FieldReader root(file, error);
    root.only({"constants", "_buyJumpMergeLevel", "_minFreeJumpMergeLevel",
               "_maxFreeJumpMergeLevel", "_specialJumpMergeLevel", "items"});
    ItemsCatalogue catalogue;
    // The chain stops at the first section that fails, so later ones are not read after a fault
    // and no half-filled catalogue is returned.
    if (!root.ok() || !ReadConstants(root, catalogue.constants) ||
        !ReadJumps(root, "_buyJumpMergeLevel", catalogue.buyJumpMergeLevel) ||
        !ReadJumps(root, "_minFreeJumpMergeLevel", catalogue.minFreeJumpMergeLevel) ||
        !ReadJumps(root, "_maxFreeJumpMergeLevel", catalogue.maxFreeJumpMergeLevel)) {
        return std::nullopt;
    }
    catalogue.specialJumpMergeLevel =
        root.integer("_specialJumpMergeLevel", 0, 1000000, "a whole number of at least 0");
    if (!root.ok() || !ReadItems(root, catalogue.items)) {
        return std::nullopt;
    }
    return catalogue;
}
