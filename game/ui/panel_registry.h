// The panel registry as authored in assets/content/panels.json: each panel name the game asks
// for, the name of the panel object that answers to it in the game scene, the text id of its
// title and whether its screen closes on the back key. Several names may share one object. The
// loader rejects the whole file on the first fault, naming file, field and value, and insists on
// the panel names it is given (those the game's code shows or hides).
#pragma once

#include "engine/content/json_file.h"
#include "game/ui/menu_buttons_controller.h"

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Log;
}

// Where the authored registry lives, under the assets folder.
inline constexpr std::string_view kPanelsFile = "content/panels.json";

struct PanelEntry {
    std::string name;             // the panel name the code uses
    std::string object;           // the name of the panel's object in the game scene
    std::string titleId = {};     // the language text of its title; "": the name, untranslated
    bool closesOnBackKey = false; // its own screen hides it when the back key goes down
};

struct PanelRegistry {
    std::vector<PanelEntry> panels; // in file order

    // Reads and validates a registry file that holds every name of `required`; on failure
    // returns nothing and sets `error`.
    static std::optional<PanelRegistry> Load(const std::filesystem::path& path,
                                             std::span<const std::string_view> required,
                                             std::string& error);
    // The same validation on content already read.
    static std::optional<PanelRegistry> Parse(const engine::JsonFile& file,
                                              std::span<const std::string_view> required,
                                              std::string& error);

    // The controller's registered panels: each entry with its object, the first node of that
    // name below `root` (depth first, hidden nodes included). An entry whose object is missing is
    // left out with a warning.
    std::vector<MenuButtonsController::Menu> Resolve(const engine::Node& root,
                                                     engine::Log& log) const;
};
