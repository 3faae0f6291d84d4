// florimbo-sim: the balance simulator. Plays N simulated players on the real game code,
// headless, each for H hours of device time in the play style of a policy, one process per
// player so that the game's managers stay one per process, as many at once as the machine has
// cores. Each run writes its CSV, the table of figures goes to standard output (and summary.txt),
// and --plot draws the curves (docs/balance.md).
#include "apps/florimbo-sim/sim_player.h"
#include "apps/florimbo-sim/sim_plot.h"
#include "apps/florimbo-sim/sim_policy.h"
#include "apps/florimbo-sim/sim_summary.h"
#include "engine/cli/command_line.h"
#include "game/assembly/game_assembly.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The most hours a run may cover: a year of device time.
constexpr double kMostHours = 365.0 * 24.0;
constexpr double kMostPlayers = 10000.0;

engine::CommandLine MakeCommandLine() {
    return engine::CommandLine(
        "florimbo-sim",
        "Florimbo's balance simulator: simulated players on the real game, headless.",
        {
            {"--help", "", "show this help and exit"},
            {"--players", "N", "how many players to simulate (default 1)"},
            {"--hours", "H", "hours of device time each player covers, play and away (default 1)"},
            {"--policy", "P", "the play style: idle, casual, active or optimal (default casual)"},
            {"--seed", "S", "seed of the first player; player i plays seed S + i (default 1)"},
            {"--out", "DIR", "folder for the runs' CSV files and summary.txt (required)"},
            {"--plot", "DIR", "also draw the curves as PNG pictures and index.html in DIR"},
            {"--content", "DIR",
             "play on this copy of assets/content instead (the backend's seed is not played)"},
            {"--compare", "DIR_A DIR_B",
             "play on two copies of assets/content and draw both on the same plots"},
            {"--jobs", "N", "players run at once (default: the machine's cores)"},
            {"--scripts", "DIR",
             "write each player's commands to DIR as an automation script that replays it"},
        });
}

// The returned 2 serves as main's exit status, which sets a refused command line apart from the 1
// of a run that failed.
int UsageError(const std::string& message) {
    std::cerr << "florimbo-sim: " << message << "\nTry 'florimbo-sim --help'.\n";
    return 2;
}

// A whole number option within [low, high].
bool WholeNumber(const engine::CommandLine& line, std::string_view name, double low, double high,
                 double& value, std::string& error) {
    if (!line.number(name, value, error)) {
        return false;
    }
    // The comparison with floor refuses fractions such as 2.5 and also NaN, which passes both
    // range tests but is unequal to everything. Doubles hold whole numbers of this size exactly,
    // so nothing is lost up to the largest seed.
    if (value < low || value > high || value != std::floor(value)) {
        // The limits are cast to long because to_string would print a double as "1.000000".
        error = std::string(name) + ": a whole number from " + std::to_string(long(low)) + " to " +
                std::to_string(long(high)) + " is needed, got " + line.value(name).value_or("");
        return false;
    }
    return true;
}

// One copy of the content the players play on.
struct Content {
    std::string label; // empty for a single content
    fs::path assets;   // an assets folder whose content/ is the copy
};

// An assets folder beside the runs whose content/ is `content` and everything else the game's
// own assets: the game reads its content from there.
bool AssetsWith(const fs::path& content, const fs::path& folder, std::string& error) {
    std::error_code failure;
    // Checked before anything is deleted or created, so a mistyped folder leaves the disk as it
    // was.
    if (!fs::is_regular_file(content / "items.json", failure)) {
        error = "\"" + content.string() + "\" is no content folder (it has no items.json)";
        return false;
    }
    const fs::path own = GameAssembly::default_assets_dir();
    // Clears what an earlier run may have left. remove_all deletes symbolic links themselves and
    // does not follow them, so the real assets behind the links stay.
    fs::remove_all(folder, failure);
    fs::create_directories(folder, failure);
    for (const fs::directory_entry& entry : fs::directory_iterator(own, failure)) {
        if (entry.path().filename() != "content") {
            // The link targets are made absolute because a relative one would be resolved from the
            // folder that holds the link, not from the working directory.
            fs::create_directory_symlink(fs::absolute(entry.path()),
                                         folder / entry.path().filename(), failure);
        }
    }
    fs::create_directory_symlink(fs::absolute(content), folder / "content", failure);
    if (failure) {
        error = "cannot make the assets folder " + folder.string() + ": " + failure.message();
        return false;
    }
    return true;
}

// The simulated players play without a backend (as `florimbo --backend none`): the backend's
// seed (the shop's catalogue, store prices and payouts) never reaches them. A content copy that
// carries one is told so, not played as if it counted.
void NoteUnplayedSeed(const fs::path& content, std::string_view option) {
    for (const fs::path& seed : {content / "backend" / "seed.json", content / "seed.json"}) {
        std::error_code failure;
        if (fs::is_regular_file(seed, failure)) {
            std::cerr << "florimbo-sim: " << option << ": " << seed.string()
                      << " is not played: the simulated players play without a backend, so the "
                         "shop's catalogue, prices and payouts do not enter the runs\n";
        }
    }
}

// One player's run as the parent sees it. A pid of -1 means not started, a pid above 0 without
// `done` means running, and `ok` only counts once `done` is set. `group` indexes the contents,
// progressPipe is the parent's reading end, and `progress` runs from 0 to 1.
struct Job {
    std::size_t group = 0;
    int player = 0;
    fs::path csv;
    pid_t pid = -1;
    int progressPipe = -1;
    double progress = 0.0;
    bool done = false;
    bool ok = false;
};

// The child's side: plays one player and writes its CSV; progress bytes (0 to 100) on `pipe`.
[[noreturn]] void RunChild(const sim::PlayerSpec& spec, const fs::path& csv, int pipe) {
    // Starts at -1 so that 0 percent is reported too. A byte is written only when the whole
    // percentage changes, so a steadily rising share makes at most 101 writes however often the
    // callback runs.
    int last = -1;
    const auto progress = [pipe, &last](double share) {
        const int percent = static_cast<int>(share * 100.0);
        if (percent != last) {
            last = percent;
            const auto byte = static_cast<unsigned char>(percent);
            [[maybe_unused]] const auto written = write(pipe, &byte, 1);
        }
    };
    std::vector<sim::Sample> samples;
    std::string error;
    const bool played = sim::PlayOne(spec, samples, error, progress);
    std::error_code ignored;
    // Removed before the result is looked at, so a failed player leaves no data folder either.
    fs::remove_all(spec.dataDir, ignored);
    if (!played) {
        std::cerr << "florimbo-sim: player " << csv.filename().string() << ": " << error << "\n";
        // Ends the forked child without running the exit handlers and static destructors it
        // inherited from the parent.
        _exit(1);
    }
    std::ofstream out(csv);
    out << sim::CsvHeader() << "\n";
    for (const sim::Sample& sample : samples) {
        out << sim::CsvRow(sample) << "\n";
    }
    // Closing first flushes the file, so a full disk shows in the state of the stream. The exit
    // status then covers a failed open, write or close alike.
    out.close();
    _exit(out ? 0 : 1);
}

void DrawProgress(const std::vector<Job>& jobs, bool terminal) {
    if (!terminal) {
        return;
    }
    double sum = 0.0;
    int done = 0;
    for (const Job& job : jobs) {
        // A finished job counts as whole even if it failed, so the bar still reaches the end. With
        // four jobs, one done and one at 0.5, the share is 1.5 / 4 = 0.375: 15 of 40 places are
        // filled.
        sum += job.done ? 1.0 : job.progress;
        done += job.done ? 1 : 0;
    }
    const double share = jobs.empty() ? 1.0 : sum / static_cast<double>(jobs.size());
    constexpr int kWidth = 40;
    const int filled = static_cast<int>(share * kWidth);
    std::fprintf(stderr, "\r[%s%s] %3.0f%%  %d/%zu players", std::string(filled, '#').c_str(),
                 std::string(kWidth - filled, '.').c_str(), share * 100.0, done, jobs.size());
    std::fflush(stderr);
}

// Runs every job, `parallel` at a time; false when a player failed.
bool RunJobs(std::vector<Job>& jobs, const std::vector<Content>& contents,
             const sim::Policy& policy, double hours, std::uint32_t seed, std::size_t parallel,
             const fs::path& out, const std::optional<std::string>& scripts) {
    const bool terminal = isatty(STDERR_FILENO) != 0;
    std::size_t next = 0;
    std::size_t running = 0;
    bool ok = true;
    // Each round first starts players until the limit is reached, then waits briefly for news from
    // the running ones. It ends when none is left to start or to wait for.
    while (next < jobs.size() || running > 0) {
        while (next < jobs.size() && running < parallel) {
            Job& job = jobs[next++];
            int ends[2];
            if (pipe(ends) != 0) {
                std::cerr << "florimbo-sim: cannot make a pipe\n";
                return false;
            }
            sim::PlayerSpec spec;
            spec.policy = policy;
            spec.hours = hours;
            // The seed depends on the player's number and not on the group, so with --compare
            // player i has the same seed on both contents. The sum is unsigned 32-bit: player 1 on
            // seed 4294967295 wraps to seed 0.
            spec.seed = seed + static_cast<std::uint32_t>(job.player);
            spec.assets = contents[job.group].assets;
            // Named after the CSV, for example ".data-casual-A-0", so players running side by side
            // never share a folder.
            spec.dataDir = out / (".data-" + job.csv.stem().string());
            if (scripts) {
                spec.transcript = fs::path(*scripts) / (job.csv.stem().string() + ".txt");
            }
            std::error_code ignored;
            // Game data left by an interrupted run would otherwise carry over into this one.
            fs::remove_all(spec.dataDir, ignored);
            fs::create_directories(spec.dataDir, ignored);
            // Text still buffered at the fork would be copied into the child and could be printed
            // twice.
            std::cout.flush();
            std::cerr.flush();
            const pid_t pid = fork();
            if (pid == 0) {
                // The child only writes. RunChild does not return, so the child never reaches the
                // parent's code below.
                close(ends[0]);
                RunChild(spec, job.csv, ends[1]);
            }
            // The parent has to drop its copy of the writing end, or the pipe would never report
            // its end when the child exits. Doing so before the next fork also keeps later
            // children from inheriting it.
            close(ends[1]);
            if (pid < 0) {
                close(ends[0]);
                std::cerr << "florimbo-sim: cannot start a player\n";
                return false;
            }
            job.pid = pid;
            job.progressPipe = ends[0];
            ++running;
        }
        // Both lists are rebuilt each round and share their indexes: owners[i] is the job behind
        // watched[i]. The pointers hold because `jobs` does not change its size here.
        std::vector<pollfd> watched;
        std::vector<Job*> owners;
        for (Job& job : jobs) {
            if (job.pid > 0 && !job.done) {
                watched.push_back(pollfd{job.progressPipe, POLLIN, 0});
                owners.push_back(&job);
            }
        }
        // Wakes after 200 ms even without news, so the loop goes round and redraws the bar.
        poll(watched.data(), watched.size(), 200);
        for (std::size_t i = 0; i < watched.size(); ++i) {
            // POLLHUP has to be accepted as well: a child that exits with nothing left to read may
            // raise only that.
            if ((watched[i].revents & (POLLIN | POLLHUP)) == 0) {
                continue;
            }
            Job& job = *owners[i];
            unsigned char bytes[64];
            const ssize_t count = read(job.progressPipe, bytes, sizeof bytes);
            if (count > 0) {
                // Several bytes may have piled up, and only the newest matters: 10, 11, 12 sets
                // the progress to 0.12.
                job.progress = bytes[count - 1] / 100.0;
                continue;
            }
            // No more bytes means that the child's writing end is gone, which happens when it
            // exits, so waitpid has little to wait for. It also collects the process, which would
            // otherwise remain as a zombie.
            close(job.progressPipe);
            int status = 0;
            waitpid(job.pid, &status, 0);
            job.done = true;
            // A child killed by a signal counts as failed, like one that exits with another status
            // than 0.
            job.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            // One failure turns the overall result false for good, but the remaining players still
            // run.
            ok = ok && job.ok;
            --running;
        }
        DrawProgress(jobs, terminal);
    }
    if (terminal) {
        std::fprintf(stderr, "\n");
    }
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    // --compare takes two folders; the parser takes one value an option.
    std::vector<fs::path> compared;
    if (auto at = std::find(arguments.begin(), arguments.end(), "--compare");
        at != arguments.end()) {
        // The option itself and two folders make three arguments. The length is tested first, so
        // at[1] and at[2] are only read when they exist. An option in place of a folder is
        // refused.
        if (arguments.end() - at < 3 || at[1].starts_with("--") || at[2].starts_with("--")) {
            return UsageError("--compare takes two content folders: --compare DIR_A DIR_B");
        }
        compared = {at[1], at[2]};
        // Taken out before parsing, so from here on a filled `compared` is the sign that the
        // option was given.
        arguments.erase(at, at + 3);
    }
    engine::CommandLine line = MakeCommandLine();
    std::string error;
    if (!line.parse(arguments, error)) {
        return UsageError(error);
    }
    if (line.has("--help")) {
        std::cout << line.help();
        return 0;
    }
    double players = 1;
    double hours = 1;
    double seed = 1;
    // hardware_concurrency may return 0 when the number is unknown; at least one job must run.
    double jobs = std::max(1u, std::thread::hardware_concurrency());
    if (!WholeNumber(line, "--players", 1, kMostPlayers, players, error) ||
        !WholeNumber(line, "--seed", 0, 4294967295.0, seed, error) ||
        !WholeNumber(line, "--jobs", 1, 1024, jobs, error) ||
        !line.number("--hours", hours, error)) {
        return UsageError(error);
    }
    // Written as a negation so that NaN is refused too, which `hours <= 0.0` would let through.
    // Fractions such as 0.5 are allowed, hence no WholeNumber.
    if (!(hours > 0.0) || hours > kMostHours) {
        return UsageError("--hours: more than 0 and at most " + std::to_string(long(kMostHours)) +
                          " (a year) is needed, got " + line.value("--hours").value_or(""));
    }
    const std::string policyName = line.value("--policy").value_or("casual");
    const std::optional<sim::Policy> policy = sim::PolicyNamed(policyName);
    if (!policy) {
        return UsageError("--policy: unknown policy \"" + policyName + "\" (" +
                          std::string(sim::kPolicyNames) + ")");
    }
    const std::optional<std::string> outName = line.value("--out");
    if (!outName) {
        return UsageError("--out DIR is needed: the folder the runs are written to");
    }
    if (line.has("--content") && !compared.empty()) {
        return UsageError("--content and --compare do not go together");
    }
    const fs::path out = *outName;
    std::error_code failure;
    fs::create_directories(out, failure);
    if (failure || !fs::is_directory(out)) {
        std::cerr << "florimbo-sim: --out: cannot make the folder " << out.string() << "\n";
        return 1;
    }

    // The position in this list is the group number used by the jobs and by the summary's groups.
    std::vector<Content> contents;
    if (const auto content = line.value("--content")) {
        // An empty label keeps a single content out of the file names and the headings.
        contents.push_back({"", out / ".assets"});
        if (!AssetsWith(*content, contents.back().assets, error)) {
            return UsageError("--content: " + error);
        }
        NoteUnplayedSeed(*content, "--content");
    } else if (!compared.empty()) {
        const char* labels[] = {"A", "B"};
        for (std::size_t i = 0; i < compared.size(); ++i) {
            contents.push_back({labels[i], out / (std::string(".assets-") + labels[i])});
            if (!AssetsWith(compared[i], contents.back().assets, error)) {
                return UsageError("--compare: " + error);
            }
            NoteUnplayedSeed(compared[i], "--compare");
        }
    } else {
        contents.push_back({"", GameAssembly::default_assets_dir()});
    }

    const std::optional<std::string> scripts = line.value("--scripts");
    if (scripts) {
        fs::create_directories(*scripts, failure);
        if (failure || !fs::is_directory(*scripts)) {
            std::cerr << "florimbo-sim: --scripts: cannot make the folder " << *scripts << "\n";
            return 1;
        }
    }
    std::vector<Job> work;
    for (std::size_t group = 0; group < contents.size(); ++group) {
        for (int player = 0; player < static_cast<int>(players); ++player) {
            Job job;
            job.group = group;
            job.player = player;
            // Gives "casual-3.csv" for a single content and "casual-A-3.csv" when comparing. The
            // stem has to be unique for each job, since the data folder and the script are named
            // after it as well.
            std::string stem = policy->name;
            if (!contents[group].label.empty()) {
                stem += "-" + contents[group].label;
            }
            job.csv = out / (stem + "-" + std::to_string(player) + ".csv");
            work.push_back(job);
        }
    }
    const bool ok = RunJobs(work, contents, *policy, hours, static_cast<std::uint32_t>(seed),
                            static_cast<std::size_t>(jobs), out, scripts);
    // Runs before the result is tested, so failed runs are tidied up too. Comparing the parent
    // folder picks out the linked folders made under `out`, and only the links in them are
    // deleted, not the content they point to.
    for (const Content& content : contents) {
        if (content.assets.parent_path() == out) {
            fs::remove_all(content.assets, failure);
        }
    }
    if (!ok) {
        std::cerr << "florimbo-sim: some players failed (their errors are above)\n";
        return 1;
    }

    std::vector<sim::Group> groups(contents.size());
    for (std::size_t i = 0; i < contents.size(); ++i) {
        groups[i].label = policy->name;
        if (!contents[i].label.empty()) {
            groups[i].label += " (" + contents[i].label + ")";
        }
    }
    // The samples were gathered in the child processes, whose memory the parent does not share, so
    // they come back through the CSV files. Going through `work` keeps the runs in player order,
    // whichever finished first.
    for (const Job& job : work) {
        std::vector<sim::Sample> samples;
        if (!sim::ReadCsv(job.csv, samples, error)) {
            std::cerr << "florimbo-sim: " << error << "\n";
            return 1;
        }
        groups[job.group].runs.push_back(std::move(samples));
    }
    sim::WriteSummary(groups, std::cout);
    std::ofstream summary(out / "summary.txt");
    sim::WriteSummary(groups, summary);
    // Drawn last, so the table and summary.txt have already been written if the plots fail.
    if (const auto plots = line.value("--plot")) {
        if (!sim::DrawPlots(groups, *plots, error)) {
            std::cerr << "florimbo-sim: --plot: " << error << "\n";
            return 1;
        }
        std::cerr << "florimbo-sim: plots in " << *plots << "/index.html\n";
    }
    return 0;
}
