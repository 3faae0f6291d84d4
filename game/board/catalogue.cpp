// The checks the authored plant catalogue must pass.
#include "game/board/catalogue.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <set>

namespace {

constexpr std::array kFamilies{"sprout", "herb", "flower", "cactus", "succulent",
                               "bush",   "tree", "palm",   "mythic"};
constexpr std::array kLeafShapes{"round", "oval", "pointed", "heart", "needle", "frond"};
constexpr std::array kPetalShapes{"round", "pointed", "heart", "tube", "star"};
constexpr std::array kPots{"classic", "bowl", "urn"};

// Field-by-field reading of one JSON object; the first fault is kept in `error` and every later
// read of the same reader fails quietly, so a parse reads as a list of fields.
class ObjectReader {
public:
    ObjectReader(const engine::JsonFile& file, const nlohmann::json& object, std::string path,
                 std::string& error)
        : file_(file), object_(object), path_(std::move(path)), error_(error) {
        if (!object_.is_object()) {
            fail(file_.expected(path_, "an object", object_));
        }
    }

    bool ok() const { return ok_; }

    // Every member must be one of `known`.
    void only(std::initializer_list<std::string_view> known) {
        if (!ok_) {
            return;
        }
        for (const auto& [key, value] : object_.items()) {
            if (std::find(known.begin(), known.end(), key) == known.end()) {
                fail(file_.error(name(key), "unknown field"));
                return;
            }
        }
    }

    const nlohmann::json* member(std::string_view key) {
        if (!ok_) {
            return nullptr;
        }
        const auto found = object_.find(std::string(key));
        if (found == object_.end()) {
            fail(file_.error(name(key), "missing field"));
            return nullptr;
        }
        return &*found;
    }

    // A finite number in [low, high] (or above `low` when `open_low`).
    float number(std::string_view key, double low, double high, bool open_low,
                 std::string_view what) {
        const nlohmann::json* value = member(key);
        if (value == nullptr) {
            return 0.0f;
        }
        const bool fits = value->is_number() && std::isfinite(value->get<double>()) &&
                          (open_low ? value->get<double>() > low : value->get<double>() >= low) &&
                          value->get<double>() <= high;
        if (!fits) {
            fail(file_.expected(name(key), what, *value));
            return 0.0f;
        }
        return value->get<float>();
    }

    int integer(std::string_view key, int low, int high, std::string_view what) {
        const nlohmann::json* value = member(key);
        if (value == nullptr) {
            return 0;
        }
        if (!value->is_number_integer() || value->get<std::int64_t>() < low ||
            value->get<std::int64_t>() > high) {
            fail(file_.expected(name(key), what, *value));
            return 0;
        }
        return value->get<int>();
    }

    std::string text(std::string_view key) {
        const nlohmann::json* value = member(key);
        if (value == nullptr) {
            return {};
        }
        if (!value->is_string() || value->get_ref<const std::string&>().empty()) {
            fail(file_.expected(name(key), "a non-empty string", *value));
            return {};
        }
        return value->get<std::string>();
    }

    template <std::size_t N>
    std::string word(std::string_view key, const std::array<const char*, N>& words) {
        const nlohmann::json* value = member(key);
        if (value == nullptr) {
            return {};
        }
        std::string list;
        for (const char* word : words) {
            list += (list.empty() ? "one of " : ", ") + std::string(word);
            if (value->is_string() && value->get_ref<const std::string&>() == word) {
                return word;
            }
        }
        fail(file_.expected(name(key), list, *value));
        return {};
    }

    // "#RRGGBB", six hexadecimal digits.
    std::string color(std::string_view key) {
        const nlohmann::json* value = member(key);
        if (value == nullptr) {
            return {};
        }
        if (!value->is_string() || !IsColor(value->get_ref<const std::string&>())) {
            fail(file_.expected(name(key), "a colour \"#RRGGBB\"", *value));
            return {};
        }
        return value->get<std::string>();
    }

    std::string name(std::string_view key) const {
        return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
    }

    void fail(std::string message) {
        if (ok_) {
            error_ = std::move(message);
            ok_ = false;
        }
    }

private:
    static bool IsColor(const std::string& text) {
        if (text.size() != 7 || text[0] != '#') {
            return false;
        }
        return std::all_of(text.begin() + 1, text.end(),
                           [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
    }

    const engine::JsonFile& file_;
    const nlohmann::json& object_;
    std::string path_;
    std::string& error_;
    bool ok_ = true;
};

bool ReadConstants(ObjectReader& root, const engine::JsonFile& file, ItemsCatalogue::Constants& out,
                   std::string& error) {
    const nlohmann::json* object = root.member("constants");
    if (object == nullptr) {
        return false;
    }
    ObjectReader reader(file, *object, "constants", error);
    reader.only({"goldEarningBase", "goldEarningExp", "goldPriceBaseBase", "goldPriceBaseExp",
                 "goldPriceExp", "goldPriceBaseFirstItem", "goldPriceExpFirstItem"});
    // A growth of 1 would divide by zero in the series sums; bases must be prices.
    const auto base = [&](std::string_view key) {
        return reader.number(key, 0.0, 1e30, true, "a number above 0");
    };
    const auto growth = [&](std::string_view key) {
        return reader.number(key, 1.0, 1e3, true, "a number above 1");
    };
    out.goldEarningBase = base("goldEarningBase");
    out.goldEarningExp = growth("goldEarningExp");
    out.goldPriceBaseBase = base("goldPriceBaseBase");
    out.goldPriceBaseExp = growth("goldPriceBaseExp");
    out.goldPriceExp = growth("goldPriceExp");
    out.goldPriceBaseFirstItem = base("goldPriceBaseFirstItem");
    out.goldPriceExpFirstItem = growth("goldPriceExpFirstItem");
    return reader.ok();
}

bool ReadJumps(ObjectReader& root, const engine::JsonFile& file, std::string_view field,
               std::vector<ItemsManager::LevelJump>& out, std::string& error) {
    const nlohmann::json* table = root.member(field);
    if (table == nullptr) {
        return false;
    }
    if (!table->is_array() || table->empty()) {
        error = file.expected(field, "a non-empty array of {\"level\", \"jump\"}", *table);
        return false;
    }
    for (std::size_t i = 0; i < table->size(); ++i) {
        ObjectReader row(file, (*table)[i], engine::json_entry(field, i), error);
        row.only({"level", "jump"});
        ItemsManager::LevelJump jump;
        jump.level = row.integer("level", 1, 1000000, "a level of at least 1");
        jump.jump = row.integer("jump", 0, 1000000, "a jump of at least 0");
        if (row.ok() && !out.empty() && jump.level <= out.back().level) {
            row.fail(file.expected(row.name("level"),
                                   "a level above the previous row's " +
                                       std::to_string(out.back().level),
                                   (*table)[i].at("level")));
        }
        if (!row.ok()) {
            return false;
        }
        out.push_back(jump);
    }
    return true;
}

bool ReadPicture(ObjectReader& entry, const engine::JsonFile& file, PlantPicture& out,
                 std::string& error) {
    const nlohmann::json* object = entry.member("picture");
    if (object == nullptr) {
        return false;
    }
    ObjectReader picture(file, *object, entry.name("picture"), error);
    picture.only({"family", "stem", "leaves", "leafShape", "petals", "petalShape", "fruits", "pot",
                  "stemColor", "leafColor", "petalColor", "centerColor", "fruitColor", "potColor",
                  "glow"});
    out.family = picture.word("family", kFamilies);
    out.stem = picture.number("stem", 0.05, 1.0, false, "a number from 0.05 to 1");
    out.leaves = picture.integer("leaves", 0, 16, "a whole number from 0 to 16");
    out.leafShape = picture.word("leafShape", kLeafShapes);
    out.petals = picture.integer("petals", 0, 24, "a whole number from 0 to 24");
    out.petalShape = picture.word("petalShape", kPetalShapes);
    out.fruits = picture.integer("fruits", 0, 12, "a whole number from 0 to 12");
    out.pot = picture.word("pot", kPots);
    out.stemColor = picture.color("stemColor");
    out.leafColor = picture.color("leafColor");
    out.petalColor = picture.color("petalColor");
    out.centerColor = picture.color("centerColor");
    out.fruitColor = picture.color("fruitColor");
    out.potColor = picture.color("potColor");
    out.glow = picture.number("glow", 0.0, 1.0, false, "a number from 0 to 1");
    return picture.ok();
}

bool ReadItems(ObjectReader& root, const engine::JsonFile& file,
               std::vector<ItemsCatalogue::Entry>& out, std::string& error) {
    const nlohmann::json* items = root.member("items");
    if (items == nullptr) {
        return false;
    }
    if (!items->is_array() || items->size() != ItemsCatalogue::kLevels) {
        error = file.expected(
            "items", "an array of " + std::to_string(ItemsCatalogue::kLevels) + " plant levels",
            items->is_array() ? nlohmann::json(std::to_string(items->size()) + " entries")
                              : *items);
        return false;
    }
    std::set<std::string> names;
    for (std::size_t i = 0; i < items->size(); ++i) {
        ObjectReader entry(file, (*items)[i], engine::json_entry("items", i), error);
        entry.only({"name", "delay", "gemsPrice", "picture"});
        ItemsCatalogue::Entry item;
        item.graphic.name = entry.text("name");
        if (entry.ok() && !names.insert(item.graphic.name).second) {
            entry.fail(file.error(entry.name("name"),
                                  "duplicate name " + engine::describe_json(item.graphic.name)));
        }
        item.graphic.sprite = PlantSpriteName(static_cast<int>(i) + 1);
        item.delay = entry.number("delay", 0.0, 3600.0, true, "seconds above 0, at most 3600");
        item.gemsPrice = entry.integer("gemsPrice", 1, 1000000, "a whole number of at least 1");
        if (!entry.ok() || !ReadPicture(entry, file, item.graphic.picture, error)) {
            return false;
        }
        out.push_back(std::move(item));
    }
    return true;
}

} // namespace

std::string PlantSpriteName(int level) {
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
    const nlohmann::json& root_json = file.root();
    if (!root_json.is_object()) {
        error = file.error("expected an object, got " + engine::describe_json(root_json));
        return std::nullopt;
    }
    ObjectReader root(file, root_json, "", error);
    root.only({"constants", "_buyJumpMergeLevel", "_minFreeJumpMergeLevel",
               "_maxFreeJumpMergeLevel", "_specialJumpMergeLevel", "items"});
    if (!root.ok()) {
        return std::nullopt;
    }
    ItemsCatalogue catalogue;
    if (!ReadConstants(root, file, catalogue.constants, error) ||
        !ReadJumps(root, file, "_buyJumpMergeLevel", catalogue.buyJumpMergeLevel, error) ||
        !ReadJumps(root, file, "_minFreeJumpMergeLevel", catalogue.minFreeJumpMergeLevel, error) ||
        !ReadJumps(root, file, "_maxFreeJumpMergeLevel", catalogue.maxFreeJumpMergeLevel, error)) {
        return std::nullopt;
    }
    catalogue.specialJumpMergeLevel =
        root.integer("_specialJumpMergeLevel", 0, 1000000, "a whole number of at least 0");
    if (!root.ok() || !ReadItems(root, file, catalogue.items, error)) {
        return std::nullopt;
    }
    return catalogue;
}
