// The checks an authored panel registry must pass, and finding the panel objects.
// The panel name "Roullete" is kept on purpose: panels.json and the scripts use it.
#include "game/ui/panel_registry.h"

#include "engine/core/log.h"
#include "engine/scene/node.h"

#include <array>
#include <map>

namespace {

// Every panel name the game's code shows or hides, in the order of the panel table.
constexpr std::array<std::string_view, 16> kRequiredNames{
    "Exit",    "Gems",      "Bonus",          "Level",      "Unlock",       "Reward",
    "Rate",    "RatePanel", "Speed",          "Shop",       "Achievements", "Options",
    "Ranking", "Roullete",  "TimeTravelMenu", "TimeTravel",
};

bool ReadName(const engine::JsonFile& file, const nlohmann::json& entry, const std::string& path,
              std::string_view field, std::string& out, std::string& error) {
    const auto found = entry.find(std::string(field));
    const std::string name = path + "." + std::string(field);
    if (found == entry.end()) {
        error = file.error(name, "missing field");
        return false;
    }
    if (!found->is_string() || found->get_ref<const std::string&>().empty()) {
        error = file.expected(name, "a non-empty string", *found);
        return false;
    }
    out = found->get<std::string>();
    return true;
}

bool ReadEntry(const engine::JsonFile& file, const nlohmann::json& entry, const std::string& path,
               PanelEntry& panel, std::string& error) {
    if (!entry.is_object()) {
        error = file.expected(path, "an object", entry);
        return false;
    }
    for (const auto& [key, value] : entry.items()) {
        if (key != "name" && key != "object") {
            error = file.error(path + "." + key, "unknown field");
            return false;
        }
    }
    return ReadName(file, entry, path, "name", panel.name, error) &&
           ReadName(file, entry, path, "object", panel.object, error);
}

} // namespace

std::span<const std::string_view> PanelRegistry::RequiredNames() {
    return kRequiredNames;
}

std::optional<PanelRegistry> PanelRegistry::Load(const std::filesystem::path& path,
                                                 std::string& error) {
    const auto file = engine::JsonFile::read(path, error);
    if (!file) {
        return std::nullopt;
    }
    return Parse(*file, error);
}

std::optional<PanelRegistry> PanelRegistry::Parse(const engine::JsonFile& file,
                                                  std::string& error) {
    const nlohmann::json* panels = file.sole_array("panels", "panels", error);
    if (panels == nullptr) {
        return std::nullopt;
    }
    PanelRegistry registry;
    std::map<std::string, std::size_t, std::less<>> first_index;
    for (std::size_t i = 0; i < panels->size(); ++i) {
        const std::string path = engine::json_entry("panels", i);
        PanelEntry entry;
        if (!ReadEntry(file, (*panels)[i], path, entry, error)) {
            return std::nullopt;
        }
        const auto [previous, added] = first_index.emplace(entry.name, i);
        if (!added) {
            error = file.error(path + ".name", "duplicate of " +
                                                   engine::json_entry("panels", previous->second) +
                                                   ", \"" + entry.name + "\"");
            return std::nullopt;
        }
        registry.panels.push_back(std::move(entry));
    }
    for (std::string_view required : kRequiredNames) {
        if (!first_index.contains(required)) {
            error = file.error("panels", "missing the panel \"" + std::string(required) +
                                             "\", which the game shows or hides");
            return std::nullopt;
        }
    }
    return registry;
}

std::vector<MenuButtonsController::Menu> PanelRegistry::Resolve(const engine::Node& root,
                                                                engine::Log& log) const {
    std::vector<MenuButtonsController::Menu> menus;
    for (const PanelEntry& entry : panels) {
        engine::Node* object = root.find_descendant(entry.object);
        if (object == nullptr) {
            log.warning("The panel \"" + entry.name + "\" has no object \"" + entry.object +
                        "\" under \"" + root.name() + "\"");
            continue;
        }
        menus.push_back({entry.name, object});
    }
    return menus;
}
