// The checks an authored panel registry must pass, and finding the panel objects.
// The panel name "Roullete" is kept on purpose: panels.json and the scripts use it.
#include "game/ui/panel_registry.h"

#include "engine/content/field_reader.h"
#include "engine/content/unique_entries.h"
#include "engine/core/log.h"
#include "engine/scene/node.h"

// Turns panel registry JSON into checked entries and later pairs those entries with nodes of a
// scene. Load reads the file and passes it to Parse, which returns either a complete registry or
// nothing, with the reason in the caller's error string. Resolve is more lenient: it works on a
// live node tree, and a missing object costs only its own entry and a warning.
std::optional<PanelRegistry> PanelRegistry::Load(const std::filesystem::path& path,
                                                 std::span<const std::string_view> required,
                                                 std::string& error) {
    const auto file = engine::JsonFile::read(path, error);
    if (!file) {
        return std::nullopt;
    }
    return Parse(*file, required, error);
}

std::optional<PanelRegistry> PanelRegistry::Parse(const engine::JsonFile& file,
                                                  std::span<const std::string_view> required,
                                                  std::string& error) {
    engine::FieldReader root(file, error);
    root.only({"panels"});
    const nlohmann::json* panels = root.array("panels", "panels");
    if (panels == nullptr) {
        return std::nullopt;
    }
    PanelRegistry registry;
    engine::UniqueEntries names("panels", "name");
    for (std::size_t i = 0; i < panels->size(); ++i) {
        // The index goes into the entry's label, so a fault can be traced to its place in the
        // list.
        engine::FieldReader reader = root.object((*panels)[i], engine::json_entry("panels", i));
        reader.only({"name", "object", "titleId", "closesOnBackKey"});
        // Braced initialisers run left to right, so the fields are read in the order written here.
        PanelEntry entry{reader.text("name"), reader.text("object"),
                         reader.optional_text("titleId").value_or(""),
                         reader.optional_flag("closesOnBackKey", false)};
        // One check covers all the reads above. A faulty entry stops here before its name is added
        // to the set of names seen.
        if (!reader.ok() || !names.add(root, entry.name, i)) {
            return std::nullopt;
        }
        registry.panels.push_back(std::move(entry));
    }
    // Must follow the loop, since the set of names is complete only then.
    if (!names.require(root, required, "panel", "which the game shows or hides")) {
        return std::nullopt;
    }
    return registry;
}

// Keeps file order, but the result can be shorter than the list of entries. Names that share an
// object yield separate items with the same node pointer.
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
