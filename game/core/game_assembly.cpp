// Assembling the game: content, managers and the boot scene.
#include "game/core/game_assembly.h"

#include "engine/animation/animation_content.h"
#include "engine/ui/text.h"
#include "game/core/boot_order.h"
#include "game/core/mobile_debug.h"
#include "game/core/routine_host.h"
#include "game/store/ad_settings.h"
#include "game/store/google_ads_manager.h"
#include "game/ui/audio_manager.h"
#include "game/ui/language_library.h"
#include "game/ui/language_manager.h"
#include "game/ui/sound_table.h"

#include <cstdlib>

// Builds the game in two stages. create reads the authored content, constructs the managers and
// hands them that content; boot then registers the scenes and loads the first one. The assembly
// owns the managers, the animation library, the suffix table and the console's line template,
// while scene components hold only plain pointers into it. It must therefore outlive the scenes,
// and its destructor unloads them before any member goes.
GameAssembly::GameAssembly(engine::Engine& engine, AssemblyOptions options)
    : engine_(engine),
      options_(std::move(options)), console_line_{"Line", [](engine::Node& node) {
                                                      node.add_component<engine::ui::Text>();
                                                  }} {}

GameAssembly::~GameAssembly() {
    // Scene components (the boot object above all) call into the managers until they are gone.
    engine_.scenes().unload_everything();
}

std::filesystem::path GameAssembly::default_assets_dir() {
    // A variable that is set but empty counts as unset, so the folder fixed at build time is used.
    if (const char* configured = std::getenv("FLORIMBO_ASSETS_DIR");
        configured != nullptr && *configured != '\0') {
        return configured;
    }
    return FLORIMBO_ASSETS_DIR;
}

std::unique_ptr<GameAssembly>
GameAssembly::create(engine::Engine& engine, const AssemblyOptions& options, std::string& error) {
    auto suffixes = Magnitudes::load_suffixes(options.assets_dir / kMagnitudesFile, error);
    if (!suffixes) {
        return nullptr;
    }
    // From here on, an early return destroys the half-built assembly, and its destructor unloads
    // every scene of the engine.
    std::unique_ptr<GameAssembly> assembly(new GameAssembly(engine, options));
    assembly->magnitudes_ = std::make_unique<Magnitudes>(std::move(*suffixes), options.culture);
    auto controllers =
        engine::load_animator_controllers(options.assets_dir / engine::kAnimationsFile, error);
    if (!controllers) {
        return nullptr;
    }
    assembly->animations_ = std::make_unique<engine::AnimationLibrary>(std::move(*controllers));
    const auto languages = LoadLanguageLibrary(options.assets_dir / kLanguageFolder, error);
    if (!languages) {
        return nullptr;
    }
    auto sounds = SoundTable::Load(options.assets_dir / kSoundsFile, error);
    if (!sounds) {
        return nullptr;
    }
    const auto ads = AdSettings::Load(options.assets_dir / kAdsFile, error);
    if (!ads) {
        return nullptr;
    }
    // All content files have loaded by now, so a bad file returns before any manager is created.
    // The order of this loop is the order in which Manager later forwards lifecycle events.
    for (const ManagerEntry& entry : boot_order()) {
        assembly->managers_.push_back(entry.create(engine));
    }
    // The managers are loaded assets now: each takes its authored content.
    if (auto* language = LanguageManager::Instance()) {
        language->Assemble(*languages);
    }
    // A manager that boot_order did not create is skipped, and the content loaded for it is
    // dropped.
    if (auto* audio = AudioManager::Instance()) {
        audio->SetSounds(std::move(sounds->sounds));
    }
    if (auto* video = GoogleAdsManager::Instance()) {
        video->ApplySettings(*ads);
    }
    return assembly;
}

void GameAssembly::boot() {
    // The callback keeps a pointer to this assembly and builds the scene from managers_, so create
    // must have filled that list before the scene loads.
    engine_.scenes().register_scene("Boot",
                                    [this](engine::Scene& scene) { build_boot_scene(scene); });
    engine_.scenes().register_scene("Game", [](engine::Scene& scene) {
        // The audio players live on the scene's main camera.
        scene.create_node(std::string(AudioManager::kMainCamera));
    });
    engine_.scenes().load_scene("Boot");
}

void GameAssembly::build_boot_scene(engine::Scene& scene) {
    // These are borrowed pointers in boot order; managers_ keeps the ownership.
    std::vector<VelmoraSingleton*> list;
    for (const auto& manager : managers_) {
        list.push_back(manager.get());
    }
    scene.create_node("RoutineHost").add_component<RoutineHost>();
    if (options_.debug_console) {
        build_console(scene);
    }
    // Manager is added last, so the routine host and the console's nodes already exist when its
    // hooks begin to call the managers.
    scene.create_node("Manager").add_component<Manager>(std::move(list));
}

void GameAssembly::build_console(engine::Scene& scene) {
    engine::Node& root = scene.create_node("MobileDebug");
    engine::Node& scroll = root.create_child("Scroll View");
    engine::Node& content = scroll.create_child("Content");
    auto& console = root.add_component<MobileDebug>();
    // These fields must be set before the console's on_created runs, because it accepts log lines
    // only if it finds both a container and a template.
    console.debugContent = &content;
    console.scrollView = &scroll;
    // The template stays a member of the assembly, and the console reads it again for each line it
    // adds.
    console.textTemplate = &console_line_;
    // Without this the console would go with the boot scene when the Game scene loads.
    engine_.scenes().keep_across_scenes(root);
}

Manager* GameAssembly::boot_object() const {
    // The name must match the node made in build_boot_scene; when no such node is found, the
    // result is null.
    engine::Node* node = engine_.scenes().find("Manager");
    return node != nullptr ? node->get_component<Manager>() : nullptr;
}
