// The developer commands: open the game scene on the local data, grant currency (at once or
// flying to its counter), put plants and boxes on the board, start the boosts, and show any
// registered panel; open and drive the backend debug console.
#include "engine/engine.h"
#include "game/assembly/game_assembly.h"
#include "game/automation/scene_board.h"
#include "game/automation/script_runner.h"
#include "game/automation/script_words.h"
#include "game/automation/state_document.h"
#include "game/automation/state_writers.h"
#include "game/backend/velmora_server_gui.h"
#include "game/board/automation_board.h"
#include "game/board/game_manager.h"
#include "game/board/holder.h"
#include "game/board/items_manager.h"
#include "game/core/manager.h"
#include "game/economy/bono_manager.h"
#include "game/economy/gold_manager.h"
#include "game/goals/achievement_manager.h"
#include "game/ui/menu_buttons_controller.h"

#include <algorithm>

namespace {

// Each handler here checks its words, finds the live object it needs and changes it directly,
// without going through the pointer or the buttons. An empty answer means the words do not fit the
// command's form, and the runner's Execute turns it into the usage line; a ScriptError means the
// form fits but the request cannot be met. Changes that show only in a later frame are followed by
// RunFrames before the answer is built, while grants, spawns, boxes, boosts and feeding answer at
// once, with no frame run.
constexpr std::string_view kNoBoard = "no board in this scene";

// The catalogue's levels; without a catalogue any level from 1 is let through to the board.
bool IsCatalogueLevel(int level) {
    // The null test has to come before the catalogue is read. With a highest merge level of 40,
    // levels 1 and 40 pass while 0 and 41 do not.
    const ItemsManager* items = ItemsManager::Instance();
    return level >= 1 && (items == nullptr || level <= items->maxMergeLevel());
}

// Spells out the range that IsCatalogueLevel accepts, so the two must change together. With a
// highest level of 40, the word 99 given to `dev spawn` ends in "is not a plant level (1 to 40)".
// The word is quoted as typed because it may not be a number at all.
std::string LevelError(std::string_view command, std::string_view word) {
    std::string error =
        std::string(command) + ": \"" + std::string(word) + "\" is not a plant level (1";
    if (const ItemsManager* items = ItemsManager::Instance()) {
        error += " to " + std::to_string(items->maxMergeLevel());
    } else {
        error += " or more";
    }
    return error + ")";
}

} // namespace

// Needs both the game and its boot object, and answers with an error when either is absent. The
// scene name is read after the frames have run, so it tells what is active then, and is empty when
// no scene is.
ScriptRunner::Answer ScriptRunner::DevScene(const Arguments& args) {
    if (args.size() != 1) {
        return std::nullopt;
    }
    if (args[0] != "Game") {
        return ScriptError("dev scene: only the scene \"Game\" opens directly, not \"" + args[0] +
                           "\"");
    }
    if (game_ == nullptr) {
        return ScriptError("dev scene: no game in this run");
    }
    Manager* boot = game_->boot_object();
    if (boot == nullptr) {
        return ScriptError("dev scene: no boot object in this run");
    }
    // A test shortcut: the load sequence ends where it stands and "Game" opens on the local
    // data; records already handed in (by the sequence or an earlier call) are not again.
    boot->OpenGameOnLocalData();
    // The load sequence would have refreshed the goals once every record was in.
    if (AchievementManager* goals = AchievementManager::Instance(); goals && !goals->loaded()) {
        // Comes after the records are handed in, and is skipped once the goals are loaded, so a
        // second call does not load them again.
        goals->Load();
    }
    // The scene is built at the end of the first frame and started in the second.
    RunFrames(2);
    const engine::Scene* scene = engine_.scenes().active_scene();
    return nlohmann::ordered_json{{"ok", true},
                                  {"scene", scene != nullptr ? scene->name() : std::string()}};
}

// Adds to the wallet and reads both of its amounts straight afterwards. No frame passes in
// between, so a script that wants to watch a flying grant has to run frames itself.
ScriptRunner::Answer ScriptRunner::DevGive(const Arguments& args) {
    // "top": the grant is shown flying to its counter, as rewards are.
    const bool onTop = args.size() == 3 && args[2] == "top";
    // A wrong third word leaves onTop false too, so exactly two forms get past this test: two
    // words, or three ending in "top".
    if (args.size() != 2 && !onTop) {
        return std::nullopt;
    }
    // Gold is set beforehand, so the last branch below only has to refuse words that name no
    // currency.
    CoinType type = CoinType::Gold;
    if (args[0] == "gems") {
        type = CoinType::Gems;
    } else if (args[0] == "xp") {
        type = CoinType::XP;
    } else if (args[0] != "gold") {
        return std::nullopt;
    }
    const auto amount = ParseScriptNumber(args[1]);
    // Zero and negative amounts stop here, so the command cannot be used to take currency away.
    if (!amount || *amount <= 0) {
        return ScriptError("dev give: the amount must be a positive number, not \"" + args[1] +
                           "\"");
    }
    GoldManager* wallet = GoldManager::Instance();
    if (wallet == nullptr) {
        return ScriptError("dev give: no wallet in this run");
    }
    wallet->AddCoins(*amount, type, onTop);
    return nlohmann::ordered_json{{"ok", true},
                                  {"shown", StateNumber(wallet->coinAmount(type))},
                                  {"real", StateNumber(wallet->realCoinAmount(type))}};
}

// The checks run from the words to the board and then to the cell, so the error names the first
// obstacle, and SpawnPlant is reached only for an unlocked, empty cell and an accepted level.
ScriptRunner::Answer ScriptRunner::DevSpawn(const Arguments& args) {
    if (args.size() != 2) {
        return std::nullopt;
    }
    const auto target = ParseScriptTarget(args[0]);
    if (!target || target->kind != ScriptTarget::Kind::Cell) {
        return ScriptError("dev spawn: expected a cell as cell:N, not \"" + args[0] + "\"");
    }
    const auto level = ParseScriptInt(args[1]);
    if (!level || !IsCatalogueLevel(*level)) {
        return ScriptError(LevelError("dev spawn", args[1]));
    }
    AutomationBoard* board = SceneBoard(engine_);
    if (board == nullptr) {
        return ScriptError("dev spawn: " + std::string(kNoBoard));
    }
    const std::vector<AutomationCell> cells = board->Cells();
    // The cell is matched by its id, not by its place in the list, so the ids need not be in order
    // or without gaps.
    const auto cell = std::find_if(cells.begin(), cells.end(),
                                   [&](const AutomationCell& c) { return c.id == target->cell; });
    if (cell == cells.end()) {
        return ScriptError("dev spawn: the board has no " + args[0]);
    }
    if (!cell->unlocked) {
        return ScriptError("dev spawn: " + args[0] + " is locked");
    }
    // A level of 0 stands for nothing there; a plant or a box alone is enough to make the cell
    // taken.
    if (cell->plantLevel > 0 || cell->boxLevel > 0) {
        return ScriptError("dev spawn: " + args[0] + " is not free");
    }
    board->SpawnPlant(target->cell, *level);
    return nlohmann::ordered_json{{"ok", true}, {"cell", target->cell}, {"level", *level}};
}

// The level is judged before the kind of box: `dev box 0 big` gets the level error, while `dev box
// 1 big` gets the usage line.
ScriptRunner::Answer ScriptRunner::DevBox(const Arguments& args) {
    if (args.size() != 2) {
        return std::nullopt;
    }
    const auto level = ParseScriptInt(args[0]);
    if (!level || !IsCatalogueLevel(*level)) {
        return ScriptError(LevelError("dev box", args[0]));
    }
    AutomationBoxType type = AutomationBoxType::Normal;
    if (args[1] == "bought") {
        type = AutomationBoxType::Bought;
    } else if (args[1] == "special") {
        type = AutomationBoxType::Special;
    } else if (args[1] != "normal") {
        return std::nullopt;
    }
    AutomationBoard* board = SceneBoard(engine_);
    if (board == nullptr) {
        return ScriptError("dev box: " + std::string(kNoBoard));
    }
    // The script does not choose the cell; the board does and returns it. When it returns none,
    // the answer still says ok but carries a null cell, and the count of waiting special boxes is
    // read after the call.
    const std::optional<int> cell = board->GenerateBox(*level, type);
    return nlohmann::ordered_json{
        {"ok", true},
        {"cell", cell ? nlohmann::ordered_json(*cell) : nlohmann::ordered_json()},
        {"waitingSpecialBoxes", board->WaitingSpecialBoxes()}};
}

ScriptRunner::Answer ScriptRunner::DevBoost(const Arguments& args) {
    if (args.size() != 1 || (args[0] != "speed" && args[0] != "earning")) {
        return std::nullopt;
    }
    BonoManager* bono = BonoManager::Instance();
    if (bono == nullptr) {
        return ScriptError("dev boost: no upgrades manager in this run");
    }
    // The first test let through only two words, so anything other than "speed" is "earning" here.
    // A new boost word would have to be added in both places.
    const auto type =
        args[0] == "speed" ? BonoManager::UpgradeType::Speed : BonoManager::UpgradeType::Earning;
    bono->StartBoost(type);
    return nlohmann::ordered_json{{"ok", true},
                                  {"boost", BonoManager::UpgradeTypeName(type)},
                                  {"timeLeft", bono->BoostTimeLeft(type)}};
}

// Feeds the plant on a cell to an upgrade. The name and the cell word are checked before the
// managers are looked up, so a misspelling is reported even in a scene without a board.
ScriptRunner::Answer ScriptRunner::DevFeed(const Arguments& args) {
    if (args.size() != 2) {
        return std::nullopt;
    }
    // The upgrade's name as the `upgrades` section writes it, in any case.
    std::string name = args[0];
    // The first letter is written through name[0], so an empty name must skip this. "SPEED"
    // becomes "speed" and then "Speed". The casts to unsigned char are needed because tolower and
    // toupper are undefined for negative char values.
    if (!name.empty()) {
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    }
    const auto type = BonoManager::ParseUpgradeType(name);
    if (!type) {
        return ScriptError("dev feed: no upgrade named \"" + args[0] +
                           "\" (speed, earning, offline or discount)");
    }
    const auto target = ParseScriptTarget(args[1]);
    if (!target || target->kind != ScriptTarget::Kind::Cell) {
        return ScriptError("dev feed: expected a cell as cell:N, not \"" + args[1] + "\"");
    }
    BonoManager* bono = BonoManager::Instance();
    if (bono == nullptr) {
        return ScriptError("dev feed: no upgrades manager in this run");
    }
    GameManager* board = GameManager::Instance();
    if (board == nullptr) {
        return ScriptError("dev feed: " + std::string(kNoBoard));
    }
    const std::vector<Holder*>& cells = board->getHolders();
    // Here the number is an index into the holders, not an id to search for as in DevSpawn. With
    // 12 holders, 0 to 11 pass; the lower bound keeps a negative number from becoming a huge index
    // in the cast below.
    if (target->cell < 0 || target->cell >= static_cast<int>(cells.size())) {
        return ScriptError("dev feed: the board has no " + args[1]);
    }
    Holder* cell = cells[static_cast<std::size_t>(target->cell)];
    if (!cell->isUnlocked() || !cell->hasItem()) {
        return ScriptError("dev feed: " + args[1] + " holds no plant");
    }
    // This call is both the test and the deed: when it returns true the upgrade has taken the
    // item, and false is reported as a refusal.
    if (!bono->AddItemToUpgrade(*type, cell->item)) {
        return ScriptError("dev feed: the " + name + " upgrade does not take the plant on " +
                           args[1]);
    }
    // Read after the feeding, so the level and the count include the plant just given. Both are
    // reported as 0 if the upgrade cannot be found.
    const BonoManager::Upgrade* upgrade = bono->GetUpgrade(*type);
    return nlohmann::ordered_json{{"ok", true},
                                  {"upgrade", name},
                                  {"level", upgrade != nullptr ? upgrade->level : 0},
                                  {"itemsAdded", upgrade != nullptr ? upgrade->itemsAdded : 0}};
}

// Opens a panel by its registered type, or hides them all for the word "none". That word is tested
// first, so it can never reach a panel of the same name.
ScriptRunner::Answer ScriptRunner::DevPanel(const Arguments& args) {
    if (args.size() != 1) {
        return std::nullopt;
    }
    MenuButtonsController* menus = MenuButtonsController::Instance();
    if (menus == nullptr) {
        return ScriptError("dev panel: no panels in this scene");
    }
    if (args[0] == "none") {
        // Every registered panel hidden at once, without sound or events: a clean screen for the
        // next one, whichever of them closes on the back key.
        menus->HideAllPanels();
        RunFrames(1);
        return nlohmann::ordered_json{{"ok", true}, {"panel", nullptr}, {"open", false}};
    }
    // The name must equal a registered type exactly, letter case included, before anything is
    // shown.
    const bool known =
        std::any_of(menus->panels.begin(), menus->panels.end(),
                    [&](const MenuButtonsController::Menu& menu) { return menu.type == args[0]; });
    if (!known) {
        return ScriptError("dev panel: no panel named \"" + args[0] + "\" in this scene");
    }
    menus->ShowPanel(args[0]);
    // The panel's components start in the next frame.
    RunFrames(1);
    // Whether the panel is open is asked after the frame, so the answer reflects what its start
    // made of it and not merely that it was requested.
    return nlohmann::ordered_json{
        {"ok", true}, {"panel", args[0]}, {"open", menus->isPanelOpened(args[0])}};
}

// The form is settled by the count of words and the first of them, so the four flags exclude one
// another and the branches below need no further checks on args.
ScriptRunner::Answer ScriptRunner::DevConsole(const Arguments& args) {
    const bool open = args.empty();
    const bool close = args.size() == 1 && args[0] == "close";
    const bool press = args.size() == 2 && args[0] == "press";
    const bool type = args.size() == 3 && args[0] == "type";
    if (!open && !close && !press && !type) {
        return std::nullopt;
    }
    if (open) {
        VelmoraServerGUI& console = VelmoraServerGUI::Open(engine_);
        RunFrames(1); // it starts and draws its first frame
        return nlohmann::ordered_json{{"ok", true}, {"console", ConsoleState(console)}};
    }
    // Find, unlike Open above, creates nothing here: closing, pressing and typing need a console
    // that an earlier call opened.
    VelmoraServerGUI* console = VelmoraServerGUI::Find(engine_);
    if (console == nullptr) {
        return ScriptError("dev console: the console is not open (`dev console` opens it)");
    }
    if (close) {
        // The console belongs to this node, so the pointer must not be used from here on; that is
        // why this branch answers without the console's state.
        console->node().destroy();
        RunFrames(1);
        return ScriptOk();
    }
    if (press) {
        console->Press(args[1]);
    } else {
        console->Type(args[1], args[2]);
    }
    // Press and Type only leave a request with the console; it is met while the console runs its
    // next frame.
    RunFrames(1);
    if (console->ScriptPending()) {
        // A request still pending after that frame found no matching button or field. It is
        // withdrawn so that it cannot act later, on another screen that happens to have one of
        // that name.
        console->CancelScript();
        return ScriptError("dev console: no " + std::string(press ? "button" : "field") + " \"" +
                           args[1] + "\" on the screen \"" +
                           VelmoraServerGUI::ScreenName(console->screen()) + "\"");
    }
    RunFrames(1); // the screen as the press or the typing left it
    return nlohmann::ordered_json{{"ok", true}, {"console", ConsoleState(*console)}};
}
