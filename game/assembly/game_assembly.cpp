// Assembling the game: content, managers and the boot scene.
#include "game/assembly/game_assembly.h"

#include "engine/ads/ad_network.h"
#include "engine/animation/animation_content.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/panel.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/assembly/boot_order.h"
#include "game/assembly/load_sequence.h"
#include "game/assembly/loading_screen.h"
#include "game/assembly/privacy_panel.h"
#include "game/assembly/save_triggers.h"
#include "game/backend/backend_client.h"
#include "game/backend/velmora_server_gui.h"
#include "game/board/catalogue.h"
#include "game/board/items_manager.h"
#include "game/core/mobile_debug.h"
#include "game/core/routine_host.h"
#include "game/economy/bono_manager.h"
#include "game/economy/reward_table.h"
#include "game/economy/upgrade_table.h"
#include "game/goals/goals_content.h"
#include "game/rewards/bonus_delays.h"
#include "game/rewards/time_travel_table.h"
#include "game/social/profile_settings.h"
#include "game/social/server_manager.h"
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

#include <array>
#include <cstdlib>
#include <optional>

namespace {

// The exit prompt's button: switches the prompt off through the resource manager.
class ExitPanelToggle : public engine::Component {
protected:
    // The button must already be on the node when this runs; without one nothing is connected and
    // the component does nothing.
    void on_created() override {
        if (auto* button = node().get_component<engine::ui::Button>()) {
            clicked_ = button->on_click.connect([this] {
                // Looked up at each press instead of being kept, so the component holds no pointer
                // to a manager.
                if (ResourceManager* resources = ResourceManager::Required(engine())) {
                    resources->ManageExitPanel();
                }
            });
        }
    }

private:
    engine::Connection clicked_;
};

} // namespace

// Leaves the object half ready: create() still has to add the managers, the content and the
// connections. The game scene's callback captures this, so the assembly must stay at one address,
// which the deleted copy operations ensure.
GameAssembly::GameAssembly(engine::Engine& engine, AssemblyOptions options)
    : engine_(engine), options_(std::move(options)), console_line_(console_view::LineTemplate()),
      game_scene_(std::make_unique<GameScene>([this] { return back_key_pressed(); })) {}

// The body of a destructor runs before the members are destroyed, so the managers, the console's
// line template and the game scene all still exist while the scenes are unloaded.
GameAssembly::~GameAssembly() {
    // Scene components (the boot object above all) call into the managers until they are gone.
    engine_.scenes().unload_everything();
}

std::filesystem::path GameAssembly::default_assets_dir() {
    // The environment variable wins only when it is set and not empty; an empty value counts as
    // unset and falls through to the path fixed at build time.
    if (const char* configured = std::getenv("FLORIMBO_ASSETS_DIR");
        configured != nullptr && *configured != '\0') {
        return configured;
    }
    return FLORIMBO_ASSETS_DIR;
}

// Everything the content files hold, each read once at start and handed over after.
struct GameContent {
    // Every field starts empty and is filled by the read step of its own row. The hand-over steps
    // dereference the fields without a check, which holds because create() stops at the first read
    // that fails.
    std::optional<std::vector<std::string>> magnitudes;
    std::optional<std::vector<engine::AnimatorController>> animations;
    std::optional<LanguageLibrary> languages;
    std::optional<SoundTable> sounds;
    std::optional<AdSettings> ads;
    std::optional<ProfileSettings> profile;
    std::optional<PanelRegistry> panels;
    std::optional<std::vector<RewardMenuUI::Reward>> rewards;
    std::optional<ItemsCatalogue> catalogue;
    std::optional<std::vector<BonoManager::Upgrade>> upgrades;
    std::optional<GoalsContent> goals;
    std::optional<BonusDelays> bonus;
    std::optional<std::vector<TimeTravelCard>> timeTravel;
};

namespace {

// A loader of the game as a table row's reader: what it returns goes into `content.*field`.
template <auto field, auto loader>
bool Read(const std::filesystem::path& file, GameContent& content, std::string& error) {
    // The field and the loader are template arguments, so each pair yields a plain function that
    // fits ContentFile::read. An empty optional from the loader becomes false, with the reason
    // left in `error` by the loader.
    content.*field = loader(file, error);
    return (content.*field).has_value();
}

// The panel registry, checked for the panels that the code opens by name.
std::optional<PanelRegistry> LoadPanels(const std::filesystem::path& file, std::string& error) {
    // The reader in a table row passes only a file and an error string, so this wrapper supplies
    // the third argument, the names the registry is checked against.
    return PanelRegistry::Load(file, GameScene::PanelsTheCodeNames(), error);
}

} // namespace

std::span<const GameAssembly::ContentFile> GameAssembly::content_files() {
    // Built on the first call and kept for the rest of the run, so the returned span stays valid.
    // The lambdas capture nothing, which lets them convert to the function pointers of
    // ContentFile; whatever they need must arrive through their two parameters.
    static const auto files = std::to_array<ContentFile>({
        {kMagnitudesFile, Read<&GameContent::magnitudes, &Magnitudes::load_suffixes>,
         [](GameContent& content, GameAssembly& assembly) {
             // The suffixes come from the content file and the culture from the run's options, so
             // this step needs options_ to be set, as the constructor does.
             assembly.magnitudes_ = std::make_unique<Magnitudes>(std::move(*content.magnitudes),
                                                                 assembly.options_.culture);
         }},
        {engine::kAnimationsFile,
         Read<&GameContent::animations, &engine::load_animator_controllers>,
         [](GameContent& content, GameAssembly& assembly) {
             assembly.animations_ =
                 std::make_unique<engine::AnimationLibrary>(std::move(*content.animations));
         }},
        {kLanguageFolder, Read<&GameContent::languages, &LoadLanguageLibrary>,
         [](GameContent& content, GameAssembly& assembly) {
             if (auto* language = LanguageManager::Required(assembly.engine_)) {
                 // The content is a local of create() and is gone when create() returns, so no
                 // receiver in this table may keep a reference or pointer into it.
                 language->Assemble(*content.languages);
             }
         }},
        {kSoundsFile, Read<&GameContent::sounds, &SoundTable::Load>,
         [](GameContent& content, GameAssembly& assembly) {
             if (auto* audio = AudioManager::Required(assembly.engine_)) {
                 // Only the list inside the table is moved out; the SoundTable around it is
                 // dropped with the content.
                 audio->SetSounds(std::move(content.sounds->sounds));
             }
         }},
        {kAdsFile, Read<&GameContent::ads, &AdSettings::Load>,
         [](GameContent& content, GameAssembly& assembly) {
             if (auto* video = GoogleAdsManager::Required(assembly.engine_)) {
                 video->ApplySettings(*content.ads);
             }
         }},
        {kProfileFile, Read<&GameContent::profile, &ProfileSettings::Load>,
         [](GameContent& content, GameAssembly& assembly) {
             if (auto* profile = ServerManager::Required(assembly.engine_)) {
                 profile->settings = *content.profile;
             }
         }},
        {kPanelsFile, Read<&GameContent::panels, &LoadPanels>,
         [](GameContent& content, GameAssembly& assembly) {
             // The game scene is made in the constructor, so it can take its content here although
             // "Game" has not been registered or built yet.
             assembly.game_scene_->SetPanels(std::move(*content.panels));
         }},
        {kRewardsFile, Read<&GameContent::rewards, &LoadRewards>,
         [](GameContent& content, GameAssembly& assembly) {
             assembly.game_scene_->SetRewards(std::move(*content.rewards));
         }},
        {kItemsFile, Read<&GameContent::catalogue, &LoadCatalogue>,
         [](GameContent& content, GameAssembly& assembly) {
             if (auto* items = ItemsManager::Required(assembly.engine_)) {
                 items->SetCatalogue(*content.catalogue);
             }
         }},
        {kUpgradesFile, Read<&GameContent::upgrades, &LoadUpgrades>,
         [](GameContent& content, GameAssembly& assembly) {
             if (auto* bonuses = BonoManager::Required(assembly.engine_)) {
                 bonuses->SetUpgrades(std::move(*content.upgrades));
             }
         }},
        {kGoalsFile, Read<&GameContent::goals, &LoadGoals>,
         [](GameContent& content, GameAssembly& assembly) {
             if (auto* goals = AchievementManager::Required(assembly.engine_)) {
                 // Like the other rows that look up a manager, this relies on the boot order table
                 // having been walked first: the hand-over runs after every manager was created.
                 goals->SetGoals(*content.goals);
             }
         }},
        {kBonusFile, Read<&GameContent::bonus, &BonusDelays::Load>,
         [](GameContent& content, GameAssembly& assembly) {
             assembly.game_scene_->SetBonusDelays(*content.bonus);
         }},
        {kTimeTravelFile, Read<&GameContent::timeTravel, &LoadTimeTravelCards>,
         [](GameContent& content, GameAssembly& assembly) {
             assembly.game_scene_->SetTimeTravelCards(std::move(*content.timeTravel));
         }},
    });
    return files;
}

// Works in three passes: read every file, create every manager, then hand the content over and
// make the connections. Reading first means that a bad file ends the call before any manager
// exists.
std::unique_ptr<GameAssembly>
GameAssembly::create(engine::Engine& engine, const AssemblyOptions& options, std::string& error) {
    GameContent content;
    for (const ContentFile& file : content_files()) {
        // The first failure ends the loop, so `error` describes one file even when several are
        // unusable.
        if (!file.read(options.assets_dir / file.path, content, error)) {
            return nullptr;
        }
    }
    // The constructor is private, which std::make_unique cannot reach, so the object is created
    // with new and owned at once.
    std::unique_ptr<GameAssembly> assembly(new GameAssembly(engine, options));
    for (const ManagerEntry& entry : boot_order()) {
        assembly->managers_.push_back(entry.create(engine));
    }
    // The managers are loaded assets now: each part of the game takes its authored content.
    for (const ContentFile& file : content_files()) {
        // The content is passed as mutable because several rows move their field out. Each row
        // must therefore run once per content: a second pass would hand over moved-from values.
        file.hand_over(content, *assembly);
    }
    assembly->assemble_resources();
    assembly->connect_profile();
    assembly->connect_ad_captions();
    // The returned connections are kept in the assembly, so the triggers are tied to its lifetime
    // and not to this call.
    assembly->save_triggers_ = ConnectSaveTriggers(engine);
    return assembly;
}

void GameAssembly::assemble_resources() {
    ResourceManager* resources = ResourceManager::Required(engine_);
    if (resources == nullptr) {
        return;
    }
    // Must be the name of the node that build_boot_scene creates; both take it from kGameRoot.
    resources->rootObjectName = std::string(kGameRoot);
    // Names the template pushed below, which is built from the same constant; changing only one of
    // them would leave the start menu without its template.
    resources->startMenu = std::string(kStartMenu);
    // Asks the assembly afresh at each call, since the answer holds for a single frame.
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
                                     // The text starts as "Exit", and this component is given the
                                     // key of the translated title.
                                     title.add_component<UpdateTextLanguage>().textId =
                                         "Exit_Title";
                                     engine::Node& close = panel.create_child("ExitPanelClose");
                                     close.add_component<engine::ui::Button>();
                                     // Added after the button, because ExitPanelToggle looks for a
                                     // button on its own node when it is created.
                                     close.add_component<ExitPanelToggle>();
                                 }}});
}

void GameAssembly::connect_profile() {
    // The facade cannot reach the profile: the name it changed comes back through the client.
    if (BackendClient* client = BackendClient::Instance()) {
        display_names_ = client->onDisplayNameChanged.connect([this](std::string_view name) {
            if (ServerManager* profile = ServerManager::Required(engine_)) {
                profile->DisplayNameChanged(name);
            }
        });
    }
}

void GameAssembly::connect_ad_captions() {
    // The signal belongs to the class and not to an instance, so this connects without looking up
    // the manager. Nothing is sent at this point: the captions are set each time the signal is
    // raised.
    ad_captions_ = LanguageManager::onLanguageChanged.connect([this] {
        if (LanguageManager* languages = LanguageManager::Instance()) {
            // The three captions go over together, in the order title, countdown, earned.
            engine_.ads().set_captions({languages->GetText("Ad_Title"),
                                        languages->GetText("Ad_Countdown"),
                                        languages->GetText("Ad_Earned")});
        }
    });
}

void GameAssembly::boot() {
    // Both scenes are registered before the first load, so "Game" can be opened by name at any
    // later moment. The builders capture this, so the assembly has to outlive their use.
    engine_.scenes().register_scene("Boot",
                                    [this](engine::Scene& scene) { build_boot_scene(scene); });
    engine_.scenes().register_scene("Game",
                                    [this](engine::Scene& scene) { game_scene_->Build(scene); });
    engine_.scenes().load_scene("Boot");
}

void GameAssembly::load_game() {
    // Needs boot() to have registered the scene first.
    engine_.scenes().load_scene("Game");
}

void GameAssembly::press_back() {
    if (engine_.ads().press_back()) {
        return; // the video on screen took the key; the screens behind it never see it
    }
    // The press is stored as a frame number, so it expires without being cleared. Pressed in frame
    // 41, it stores 42: back_key_pressed() is true throughout frame 42 and false again in 43. A
    // second press within frame 41 stores the same 42 and counts once.
    back_frame_ = engine_.time().frame + 1;
}

bool GameAssembly::back_key_pressed() const {
    // The test against 0 keeps the initial value from ever counting as a press.
    return back_frame_ != 0 && back_frame_ == engine_.time().frame;
}

void GameAssembly::build_boot_scene(engine::Scene& scene) {
    // Plain pointers in boot order; managers_ keeps the ownership, and the destructor unloads the
    // scenes before those managers go.
    std::vector<VelmoraSingleton*> list;
    for (const auto& manager : managers_) {
        list.push_back(manager.get());
    }
    scene.create_node("RoutineHost").add_component<RoutineHost>();
    // The resource manager builds its menus and panels under this root when it starts, and
    // they stay across scenes with it.
    engine::Node& root = scene.create_node(std::string(kGameRoot));
    root.add_component<engine::ui::RectTransform>().stretch();
    // Without this the root would go with the boot scene, and the menus and panels under it as
    // well.
    engine_.scenes().keep_across_scenes(root);
    if (options_.debug_console) {
        build_console(scene);
    }
    if (options_.backend_console) {
        VelmoraServerGUI::Open(engine_);
    }
    // Before the boot object, so that the screen has started when the first progress is raised.
    loading_screen::Build(scene, std::string(version()));
    // Hidden until the boot shows it to a player who has not accepted the privacy policy.
    engine::Node& privacy = privacy_panel::Build(scene);
    // Comes last because it takes the finished manager list and the privacy node built just above.
    // The step set is chosen here, once per run, by whether the run has a backend.
    scene.create_node("Manager").add_component<Manager>(
        std::move(list), LoadSequenceSteps::Make(options_.with_backend), &privacy);
}

std::string_view GameAssembly::version() {
    return FLORIMBO_VERSION;
}

// Builds the node tree first, then points the console at its parts, and only then dresses it, as
// Dress receives all of them together.
void GameAssembly::build_console(engine::Scene& scene) {
    engine::Node& root = scene.create_node("MobileDebug");
    engine::Node& scroll = root.create_child("Scroll View");
    engine::Node& content = scroll.create_child("Content");
    auto& console = root.add_component<MobileDebug>();
    console.debugContent = &content;
    console.scrollView = &scroll;
    // Points at a member of the assembly, which is still alive when the destructor unloads the
    // scenes.
    console.textTemplate = &console_line_;
    console_view::Dress(root, scroll, content, console);
    // A run can carry the console without a backend client; it then shows no backend lines.
    if (BackendClient* client = BackendClient::Instance()) {
        backend_lines_ = MobileDebug::ShowBackendLines(*client);
    }
    // Kept like the game root, so the console remains when "Game" replaces "Boot".
    engine_.scenes().keep_across_scenes(root);
}

Manager* GameAssembly::boot_object() const {
    // Finds the node by the name build_boot_scene gives it. The result is null while no such node
    // exists, so callers must check it.
    engine::Node* node = engine_.scenes().find("Manager");
    return node != nullptr ? node->get_component<Manager>() : nullptr;
}
