// Assembling the game: content, managers and the boot scene.
#include "game/assembly/game_assembly.h"

#include "engine/animation/animation_content.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/panel.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/assembly/boot_order.h"
#include "game/backend/backend_client.h"
#include "game/board/catalogue.h"
#include "game/board/items_manager.h"
#include "game/core/mobile_debug.h"
#include "game/core/routine_host.h"
#include "game/economy/bono_manager.h"
#include "game/economy/reward_table.h"
#include "game/economy/upgrade_table.h"
#include "game/store/ad_settings.h"
#include "game/store/google_ads_manager.h"
#include "game/ui/audio_manager.h"
#include "game/ui/console_view.h"
#include "game/ui/language_library.h"
#include "game/ui/language_manager.h"
#include "game/ui/panel_registry.h"
#include "game/ui/resource_manager.h"
#include "game/ui/sound_table.h"
#include "game/ui/update_text_language.h"

#include <cstdlib>

namespace {

// The exit prompt's button: switches the prompt off through the resource manager.
class ExitPanelToggle : public engine::Component {
protected:
    void on_created() override {
        if (auto* button = node().get_component<engine::ui::Button>()) {
            clicked_ = button->on_click.connect([] {
                if (ResourceManager* resources = ResourceManager::Instance()) {
                    resources->ManageExitPanel();
                }
            });
        }
    }

private:
    engine::Connection clicked_;
};

} // namespace

GameAssembly::GameAssembly(engine::Engine& engine, AssemblyOptions options)
    : engine_(engine), options_(std::move(options)), console_line_(console_view::LineTemplate()) {}

GameAssembly::~GameAssembly() {
    // Scene components (the boot object above all) call into the managers until they are gone.
    engine_.scenes().unload_everything();
}

std::filesystem::path GameAssembly::default_assets_dir() {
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
    auto panels = PanelRegistry::Load(options.assets_dir / kPanelsFile, error);
    if (!panels) {
        return nullptr;
    }
    auto rewards = LoadRewards(options.assets_dir / kRewardsFile, error);
    if (!rewards) {
        return nullptr;
    }
    const auto catalogue = LoadCatalogue(options.assets_dir / kItemsFile, error);
    if (!catalogue) {
        return nullptr;
    }
    auto upgrades = LoadUpgrades(options.assets_dir / kUpgradesFile, error);
    if (!upgrades) {
        return nullptr;
    }
    GameAssembly* self = assembly.get();
    assembly->game_scene_ = std::make_unique<GameScene>(
        std::move(*panels), std::move(*rewards), [self] { return self->back_key_pressed(); });
    for (const ManagerEntry& entry : boot_order()) {
        assembly->managers_.push_back(entry.create(engine));
    }
    // The managers are loaded assets now: each takes its authored content.
    if (auto* items = ItemsManager::Instance()) {
        items->SetCatalogue(*catalogue);
    }
    if (auto* bonuses = BonoManager::Instance()) {
        bonuses->SetUpgrades(std::move(*upgrades));
    }
    if (auto* language = LanguageManager::Instance()) {
        language->Assemble(*languages);
    }
    if (auto* audio = AudioManager::Instance()) {
        audio->SetSounds(std::move(sounds->sounds));
    }
    if (auto* video = GoogleAdsManager::Instance()) {
        video->ApplySettings(*ads);
    }
    assembly->assemble_resources();
    return assembly;
}

void GameAssembly::assemble_resources() {
    ResourceManager* resources = ResourceManager::Instance();
    if (resources == nullptr) {
        return;
    }
    resources->rootObjectName = std::string(kGameRoot);
    resources->startMenu = std::string(kStartMenu);
    resources->backKeyPressed = [this] { return back_key_pressed(); };
    // The board's menu: a surface for the screens built over the board, with the banner allowed.
    resources->menuTemplates.push_back(
        {true, engine::Template{std::string(kStartMenu), [](engine::Node& menu) {
                                    menu.add_component<engine::ui::Canvas>();
                                }}});
    // The exit prompt built on demand: a small frame whose button switches it off again.
    resources->panelTemplates.push_back(
        {false, engine::Template{std::string(ResourceManager::kExitPanel), [](engine::Node& panel) {
                                     panel.add_component<engine::ui::Canvas>();
                                     panel.add_component<engine::ui::Panel>();
                                     engine::Node& title = panel.create_child("Title");
                                     title.add_component<engine::ui::Text>("Exit");
                                     title.add_component<UpdateTextLanguage>().textId =
                                         "Exit_Title";
                                     engine::Node& close = panel.create_child("ExitPanelClose");
                                     close.add_component<engine::ui::Button>();
                                     close.add_component<ExitPanelToggle>();
                                 }}});
}

void GameAssembly::boot() {
    engine_.scenes().register_scene("Boot",
                                    [this](engine::Scene& scene) { build_boot_scene(scene); });
    engine_.scenes().register_scene("Game",
                                    [this](engine::Scene& scene) { game_scene_->Build(scene); });
    engine_.scenes().load_scene("Boot");
}

void GameAssembly::load_game() {
    engine_.scenes().load_scene("Game");
}

void GameAssembly::press_back() {
    back_frame_ = engine_.time().frame + 1;
}

bool GameAssembly::back_key_pressed() const {
    return back_frame_ != 0 && back_frame_ == engine_.time().frame;
}

void GameAssembly::build_boot_scene(engine::Scene& scene) {
    std::vector<VelmoraSingleton*> list;
    for (const auto& manager : managers_) {
        list.push_back(manager.get());
    }
    scene.create_node("RoutineHost").add_component<RoutineHost>();
    // The resource manager builds its menus and panels under this root when it starts, and
    // they stay across scenes with it.
    engine::Node& root = scene.create_node(std::string(kGameRoot));
    root.add_component<engine::ui::RectTransform>().stretch();
    engine_.scenes().keep_across_scenes(root);
    if (options_.debug_console) {
        build_console(scene);
    }
    scene.create_node("Manager").add_component<Manager>(std::move(list));
}

void GameAssembly::build_console(engine::Scene& scene) {
    engine::Node& root = scene.create_node("MobileDebug");
    engine::Node& scroll = root.create_child("Scroll View");
    engine::Node& content = scroll.create_child("Content");
    auto& console = root.add_component<MobileDebug>();
    console.debugContent = &content;
    console.scrollView = &scroll;
    console.textTemplate = &console_line_;
    console_view::Dress(root, scroll, content, console);
    if (BackendClient* client = BackendClient::Instance()) {
        backend_lines_ = MobileDebug::ShowBackendLines(*client);
    }
    engine_.scenes().keep_across_scenes(root);
}

Manager* GameAssembly::boot_object() const {
    engine::Node* node = engine_.scenes().find("Manager");
    return node != nullptr ? node->get_component<Manager>() : nullptr;
}
