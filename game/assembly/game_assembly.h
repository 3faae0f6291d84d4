// The game assembled for one run: the content files of the assets folder (content_files(): the
// magnitudes, animation clips, language documents, sounds, ad settings, profile settings, panel
// registry, reward entries, plant catalogue, upgrades, goals), the manager assets in boot order,
// and the scenes "Boot" (index 0) and "Game" (index 1). The assembly owns the assets for the whole
// run and tears the scenes down before them. The device's back key reaches the game through
// press_back() (the window's Escape, the automation's `back`), and every listener sees it in the
// next frame.
#pragma once

#include "engine/animation/animation_library.h"
#include "engine/engine.h"
#include "engine/scene/template.h"
#include "engine/text/culture.h"
#include "game/assembly/game_scene.h"
#include "game/core/magnitudes.h"
#include "game/core/manager.h"
#include "game/core/velmora_singleton.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct GameContent;

struct AssemblyOptions {
    std::filesystem::path assets_dir;
    engine::Culture culture = engine::Culture::invariant();
    bool debug_console = false;   // carry the on-screen log console
    bool backend_console = false; // carry the backend debug console (VelmoraServerGUI)
    // Whether the run has a backend; without one (--backend none) the boot logs in to nothing
    // and plays on the local data, as a device that logged in before does.
    bool with_backend = true;
};

class GameAssembly {
public:
    // Reads and validates the authored content and creates every manager. On failure returns
    // none and `error` names the file, field and value.
    static std::unique_ptr<GameAssembly> create(engine::Engine& engine,
                                                const AssemblyOptions& options, std::string& error);
    ~GameAssembly();
    GameAssembly(const GameAssembly&) = delete;
    GameAssembly& operator=(const GameAssembly&) = delete;

    // Registers the scenes and loads "Boot"; it is built at the end of the current frame.
    void boot();

    // Loads "Game" at the end of the current frame, and nothing more: for tests of the board.
    // The load sequence opens it in every run (the automation's `dev scene Game` cuts the
    // sequence short: Manager::OpenGameOnLocalData).
    void load_game();

    // The device's back key went down: a video on screen takes it (and closes, a skip);
    // otherwise the panel controller and the resource manager see it in the next frame (both
    // layers of that frame).
    void press_back();
    // Whether the back key went down in the frame now running.
    bool back_key_pressed() const;

    // The name of the root object kept across scenes that menus and panels are built under.
    static constexpr std::string_view kGameRoot = "Game";
    static constexpr std::string_view kStartMenu = "MainMenu";

    // The application's version, as the loading screen shows it.
    static std::string_view version();

    // The boot object, once the "Boot" scene is built.
    Manager* boot_object() const;
    const std::vector<std::unique_ptr<VelmoraSingleton>>& managers() const { return managers_; }
    const Magnitudes& magnitudes() const { return *magnitudes_; }

    // The folder under the assets folder that holds authored content.
    static std::filesystem::path default_assets_dir();

    // One authored content file (or folder) of the assets: read and checked before the managers
    // exist, then handed to the part of the game that uses it.
    struct ContentFile {
        std::string_view path; // under the assets folder
        // Reads and checks the file into `content`; false, with `error` naming the file, field
        // and value, when it cannot be used.
        bool (*read)(const std::filesystem::path& file, GameContent& content, std::string& error);
        void (*hand_over)(GameContent& content, GameAssembly& assembly);
    };
    // Every content file, in the order they are read and handed over.
    static std::span<const ContentFile> content_files();

private:
    GameAssembly(engine::Engine& engine, AssemblyOptions options);
    void build_boot_scene(engine::Scene& scene);
    void build_console(engine::Scene& scene);
    void assemble_resources();
    void connect_profile();
    // The words of the ad network's own video screen follow the player's language.
    void connect_ad_captions();

    engine::Engine& engine_;
    AssemblyOptions options_;
    std::unique_ptr<Magnitudes> magnitudes_;
    std::unique_ptr<engine::AnimationLibrary> animations_;
    std::vector<std::unique_ptr<VelmoraSingleton>> managers_;
    engine::Template console_line_;
    engine::Connection backend_lines_; // the backend facade's lines on the console
    engine::Connection display_names_; // the names the backend took, handed to the profile
    engine::Connection ad_captions_;
    engine::Connections save_triggers_; // the moments that save at once
    std::unique_ptr<GameScene> game_scene_;
    // The frame in which the back key counts as down; 0: never (frames count from 1).
    std::uint64_t back_frame_ = 0;
};
