// Runs a child process for end-to-end tests and collects its output.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace lexora::testing {

struct ProcessResult {
    int exitCode = -1;  // -1: killed by a signal or could not start
    std::string out;
    std::string err;
};

// Runs program with args, optional standard input and extra environment; waits at most timeoutSeconds.
// The game is asked for its verbose terminal (LEXORA_VERBOSE=1, unless env sets that key): the tests
// read its log entries on standard error.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::string& input = {}, const std::map<std::string, std::string>& env = {},
                         int timeoutSeconds = 120);

// Records in a game's data folder that the home page's sign-in reminder was just shown, so that it does
// not cover the home page of the next runs (end-to-end tests about other pages).
// It also quiets the butterfly collection's once-only pop-ups (QuietButterflyPopUps), the home gifts
// (QuietHomeGifts), the medal missions (QuietMedalMissions), the rating prompt (QuietRatePrompt), the
// offer packs (QuietOfferPacks), the level themes (QuietThemeRewards) and the lucky wheel's intro of the
// week of 12 January 2026 (QuietWheelPopUps), and the mini pass's guides (QuietMiniPassPopUps).
void QuietSignInReminder(const std::string& dataDir);
// The championship's three one-time tutorials marked shown and the season help seen (the archive's flags
// "GuideTourStart", "GuideTourCup", "GuideTourChangeName" and the preference "GuideTourSeason"). Also part
// of QuietSignInReminder.
void QuietChampionshipTutorials(const std::string& dataDir);
// Records in a game's data folder (made by a first run) that every common theme of its theme table is
// owned, so that a won main level neither runs the level-complete view's theme bar nor opens the theme
// reward page over the pages of the next runs. A data folder that stores owned themes already keeps them.
void QuietThemeRewards(const std::string& dataDir);
// Records in a game's data folder (made by a first run) that the butterfly season was announced, the
// start guide shown and a butterfly hatched, so that neither the announcement nor the butterfly guides
// cover the pages of the next runs.
void QuietButterflyPopUps(const std::string& dataDir);
// Records in a game's data folder that the portrait event's tutorials were seen and its January window
// (id 1) was introduced, so that its announcement and tutorials do not cover the pages of the next runs;
// preferences already set are kept. Also part of QuietSignInReminder.
void QuietPortraitPopUps(const std::string& dataDir);
// Records in a game's data folder that the mini pass's opening and claim guides were seen and that the
// pass open at the time ("yyyy-MM-ddTHH:mm:ss", UTC; now when empty) was introduced, so that neither the
// guides nor its first showing cover the pages of the next runs (a pass of another week still shows its
// first page once, which has a close button); that pass is filled past its last stage, so its levels
// lay no shells in the place of other events' collectibles. Also part of QuietSignInReminder.
void QuietMiniPassPopUps(const std::string& dataDir, const std::string& at = "");
// Keeps the medal missions dormant in a game's data folder: the achievement guide is set to -1, a value
// the game never writes, so the guide never becomes due, the manager counts only login days and neither
// the new-mission pop-up nor the mission list opens by itself. A guide already seen (2) is kept; tests of
// the missions set 2 after this. Also part of QuietSignInReminder.
void QuietMedalMissions(const std::string& dataDir);
// Records in a game's data folder (made by a first run) that the lucky wheel's intro of the week of the
// date ("2026-01-12", UTC; empty for today) was shown, so that it does not cover the home page of the next
// runs at that date; the week's wheel id comes from constant 30 of the packaged configuration database.
// Tests that play another week than the sign-in quieting's call this with their own date.
void QuietWheelPopUps(const std::string& dataDir, const std::string& date = "");
// Records in a game's data folder (made by a first run) that the player joined the battle pass season of
// the date ("2026-01-12", UTC; empty for today), so that its intro pop-up does not cover the home page of
// the next runs at that date. Tests of pages other than the pass's call this for the players past the
// pass's entry level.
void QuietBattlePassPopUps(const std::string& dataDir, const std::string& date = "");
// The configuration database the build packages (the one the game opens without a download).
std::string PackagedStaticDatabase();
// The lucky wheel's id of the week of the date (as QuietWheelPopUps takes it); 0 when it cannot be read.
int WheelIdOfWeek(const std::string& date = "");
// Records in a game's data folder that today's sign-in gift was taken (on every day until 2098) and the
// welcome gift given, so that neither pop-up covers the pages of the next runs.
void QuietHomeGifts(const std::string& dataDir);
// Records in a game's data folder (made by a first run) that the treasure chest of the week of that
// date (UTC) was seen and every stage of it done, so that neither its description page nor its gains and
// reward pages in the level-complete view cover the pages of the next runs. QuietSignInReminder quiets
// the chest of today and marks the folder, and for a marked folder the chest of the date a script sets
// ("clock ...", its first such line) is quieted before the script runs (RunProcess, DriverSession).
void QuietTreasureChest(const std::string& dataDir, int year, int month, int day);
// The chest id of the week of that date by the data folder's copy of the weekly constant; 0 without one.
int TreasureChestIdOn(const std::string& dataDir, int year, int month, int day);
// Whether the folder is marked for the chest's quieting; the date of the script's first "clock" line.
bool TreasureChestQuieted(const std::string& dataDir);
bool ScriptClockDate(const std::string& script, int& year, int& month, int& day);
// Lets the treasure chest of a marked folder play again (its own tests): the mark and the chest's
// preferences go.
void LetTreasureChestPlay(const std::string& dataDir);
// Records in a game's data folder (made by a first run) that the player went to the store from the rating
// prompt, so that the prompt never comes before a next level of the next runs.
void QuietRatePrompt(const std::string& dataDir);
// Records in a game's data folder (made by a first run) that every ice-break pack and holiday pack was
// offered and that a loop pack stays current until 2098, so that no pack's notice covers the play page
// at a level's start or after its win.
void QuietOfferPacks(const std::string& dataDir);

// A forked child that runs body with the writing end of a pipe and never returns to the test (it ends
// with _exit, or is killed); the parent gets its pid and the reading end. pid -1 when the fork failed.
struct ChildWriter {
    int pid = -1;
    int readFd = -1;
};
ChildWriter ForkWriter(const std::function<void(int writeFd)>& body);
// What ForkWriter runs before it forks (the game's tests quiet their threads there; see ForkQuiet.cpp).
void SetBeforeFork(std::function<void()> hook);

// Starts the program in the background with its output discarded; its pid, or -1.
int StartProcess(const std::string& program, const std::vector<std::string>& args);

// The same with standard input and output through pipes: the child reads what is written to writeFd
// and waits for more until it is closed; its output can be read from readFd (its errors are
// discarded). pid -1 when it could not start.
struct ChildInput {
    int pid = -1;
    int writeFd = -1;
    int readFd = -1;
};
ChildInput StartProcessWithInput(const std::string& program, const std::vector<std::string>& args);
// Reads one line (without its end) from the descriptor; false at its end or after the timeout.
bool ReadLine(int fd, std::string& line, int timeoutSeconds);
// Reads the child's output line by line until done(line) holds for a line; what was read, each line
// with its end (all of it when the output ended or stayed silent for timeoutSeconds).
std::string ReadUntil(const ChildInput& child, const std::function<bool(const std::string& line)>& done,
                      int timeoutSeconds = 120);
// Kills the child where it stands (SIGKILL), waits for it and closes its pipes; its wait status.
int Kill(ChildInput& child);

// Whether an executable of that name is on PATH.
bool OnPath(const std::string& name);

// A virtual X display (Xvfb) on a free display number, stopped when the object goes.
class Xvfb {
public:
    Xvfb();
    ~Xvfb();
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;
    bool Running() const { return pid_ > 0; }
    // ":N", for the DISPLAY variable.
    std::string Display() const { return ":" + std::to_string(display_); }

private:
    int pid_ = -1;
    int display_ = 0;
};

}  // namespace lexora::testing
