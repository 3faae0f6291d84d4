// The command table: each command's name, usage, summary and handler in one entry, so that the
// dispatch, the usage errors and the help text cannot disagree.
#include "game/automation/script_runner.h"

// Holds the script commands as one constant table and derives the help text from it. Each entry
// ties a name to its usage, its summary and a pointer to the ScriptRunner member that carries it
// out. The table needs no runner, so the help can be printed without one, but calling a handler
// takes an instance. A name may hold a blank, as "dev give" does, and the whole of it is the
// command's name, not just the first word.
std::span<const ScriptCommand> ScriptRunner::Commands() {
    // Static, because the returned span only points to the entries: a local array would be gone
    // when the function returns. The four fields are given by position, so usage and summary must
    // keep their order; swapping them would still compile and would only show in the messages.
    static constexpr ScriptCommand kCommands[] = {
        {"wait", "wait SECONDS (a number, not negative)", "run frames for that much game time",
         &ScriptRunner::Wait},
        {"clock", "clock YYYY-MM-DDTHH:MM[:SS][Z|+HH:MM|-HH:MM] or clock +S",
         "set the device's wall clock, or move it on (back with -S) without running frames",
         &ScriptRunner::SetClock},
        {"tap", "tap NAME|cell:N|bin",
         "click a button by name, or tap with the pointer on a node, a board cell or the bin",
         &ScriptRunner::Tap},
        {"drag", "drag FROM TO (each cell:N, bin or a node name)",
         "drag with the pointer from one place to another in 11 frames", &ScriptRunner::Drag},
        {"type", "type FIELD [TEXT]",
         "replace an input field's text with TEXT (in double quotes to hold blanks) and leave it",
         &ScriptRunner::Type},
        {"slide", "slide SLIDER VALUE", "move a slider to VALUE (kept within its range)",
         &ScriptRunner::Slide},
        {"scroll", "scroll LIST SHARE",
         "scroll a list SHARE of the way down (0 its top, 1 its bottom, kept within)",
         &ScriptRunner::Scroll},
        {"back", "back", "press the device's back key and run one frame", &ScriptRunner::Back},
        {"pause", "pause", "send the application to the background (it saves)",
         &ScriptRunner::Pause},
        {"resume", "resume", "bring the application back from the background",
         &ScriptRunner::Resume},
        {"quit", "quit", "end the script; the run then pauses (saving) and quits",
         &ScriptRunner::Quit},
        {"ad", "ad complete|skip|fail",
         "queue how the next rewarded video ends, on the headless ad network", &ScriptRunner::Ad},
        {"state", "state", "answer one JSON document of the game as it stands",
         &ScriptRunner::State},
        {"log", "log", "answer the log lines written since the last log", &ScriptRunner::Log},
        {"screenshot", "screenshot FILE", "write the frame on screen as a PNG (window only)",
         &ScriptRunner::Screenshot},
        {"dev scene", "dev scene Game",
         "a test shortcut past the boot: open the game scene on the local data",
         &ScriptRunner::DevScene},
        {"dev give", "dev give gold|gems|xp AMOUNT [top]",
         "grant currency through the wallet, at once or flying to its counter (top)",
         &ScriptRunner::DevGive},
        {"dev spawn", "dev spawn cell:N LEVEL", "put a plant of that level on a free cell",
         &ScriptRunner::DevSpawn},
        {"dev box", "dev box LEVEL normal|bought|special",
         "ask the board for a box with a plant of that level on a random free cell",
         &ScriptRunner::DevBox},
        {"dev boost", "dev boost speed|earning", "start a period of that timed boost",
         &ScriptRunner::DevBoost},
        {"dev feed", "dev feed speed|earning|offline|discount cell:N",
         "feed the plant on a cell into that upgrade", &ScriptRunner::DevFeed},
        {"dev panel", "dev panel NAME|none",
         "show a registered panel by its name, as its button on the main screen would; none "
         "hides them all",
         &ScriptRunner::DevPanel},
        {"dev console", "dev console [press LABEL | type FIELD TEXT | close]",
         "open the backend debug console, press one of its buttons, type into one of its fields "
         "(by label, shown text or id), or close it",
         &ScriptRunner::DevConsole},
        {"dev tutorial", "dev tutorial NAME|done",
         "start a tutorial that is not done (BeginTutorial, GoldTutorial, ...) at its first "
         "phase, whatever its trigger; or end the running one and count every tutorial done",
         &ScriptRunner::DevTutorial},
    };
    // The span takes its length from the array, so a new entry needs no count to be updated.
    return kCommands;
}

// Writes two lines for each command, the usage indented by two blanks and the summary by six. The
// entry for "back" becomes "  back" and, on the next line, "      press the device's back key and
// run one frame".
std::string ScriptCommandsHelp() {
    std::string text;
    // Follows the table's order, so moving an entry there moves it in the help as well.
    for (const ScriptCommand& command : ScriptRunner::Commands()) {
        text +=
            "  " + std::string(command.usage) + "\n      " + std::string(command.summary) + "\n";
    }
    return text;
}
