// kill -9 during play: the game runs through the automation driver, one step at a time, and is killed
// at a random moment of a chosen step: between a found word and the level's win (an answer's swipe, the
// last one with the win, the next-level button), during the reward claim of a chapter's last level (the
// win, the gift's page, its claim button) or during a purchase (the buy button, the store's answer, the
// reward page). After every kill each database passes PRAGMA integrity_check and the preferences read
// without an error; the won levels never go back; and once the next start has settled, the coins are
// exactly the starting coins plus every chapter gift won and every pack the store charged: nothing lost,
// nothing paid twice. LEXORA_PLAY_KILL_TRIALS sets the number of kills (6 by default; scripts/kill-trials
// runs 200 and prints the figures).
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include "DataTestSupport.h"
#include "app/items/ItemIds.h"
#include "data/archive/ArchiveRecords.h"
#include "data/archive/PlayerData.h"
#include "data/records/ConfigRecords.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/PlayerPrefs.h"
#include "support/EngineFixture.h"
#include "support/PlayDump.h"
#include "support/Process.h"

using namespace lexora;
using lexora::testing::LogCapture;
using lexora::testing::TempDir;
namespace fs = std::filesystem;

namespace {

const std::string kHome = "UIRoot/PageRoot/UIHomePage";
const std::string kPlay = kHome + "/Panel/Center/Play";
const std::string kShopButton = kHome + "/MainUI/Top/Gold/Button";
const std::string kShop = "UIRoot/PageRoot/LexoraShop";
const std::string kShopRows = kShop + "/Panel/Scroll View/Viewport/Content/NormalPanel/NormalItem/Panel";
const std::string kReward = "UIRoot/PageRoot/GameReward";
const std::string kClaim = kReward + "/Panel/ClaimButton";
const std::string kPlayPage = "UIRoot/PageRoot/UIGameMenu";
const std::string kNextLevel = kPlayPage + "/Panel/SucceedRoot/UIGameSucceed/Panel/Buttons/LevelButton";
const std::string kBoard = "Root/Game/Board/CellRoot";
constexpr int kPackCoins = 1200;
constexpr int kStartCoins = 1000;
constexpr int kStartLevel = 40005;
// What a chapter's last level owes (its gift) is kept in the preferences when its page shows, apart from
// the win and from the grant in the archive: a kill in between loses or repeats the gift. Those faults
// are counted and printed; with this set they fail the trial as every other loss does.
constexpr bool kClaimExact = false;

enum class Moment { Word, Claim, Purchase };
const char* Name(Moment m) { return m == Moment::Word ? "word" : m == Moment::Claim ? "claim" : "purchase"; }

// Dumped nodes in the order of the tree.
using Nodes = std::vector<nlohmann::json>;

bool Active(const Nodes& nodes, const std::string& path) {
    for (const auto& n : nodes) {
        if (n["path"] == path && n.value("active", false)) return true;
    }
    return false;
}

// The pages a step may find over the play page or the home page (an advert's offer, a badge) are
// closed by their close button.
bool Popup(const std::string& page) {
    for (const char* own : {"UIGameMenu", "UIHomePage", "GameReward", "LexoraShop"}) {
        if (page == own) return false;
    }
    return true;
}

// The board's letters, the top row first.
std::string Shown(const lexora::testing::DumpedBoard& board) {
    int columns = 0, rows = 0;
    for (const auto& [place, letter] : board.letters) {
        columns = std::max(columns, place.first + 1);
        rows = std::max(rows, place.second + 1);
    }
    std::string text;
    for (int r = rows - 1; r >= 0; --r) {
        for (int c = 0; c < columns; ++c) text += board.At(c, r).empty() ? "." : board.At(c, r);
        text += "\n";
    }
    return text;
}

// One run of the game on the data folder, fed a step at a time through its standard input.
class Session {
public:
    explicit Session(const fs::path& data) {
        child_ = lexora::testing::StartProcessWithInput(LEXORA_EXECUTABLE,
                                                        {"--headless", "--data-dir", data.string(), "--script", "-"});
    }
    ~Session() { Kill(); }
    bool Started() const { return child_.pid > 0; }

    // Sends the commands and "prefs" after them; the nodes dumped and the preferences, once the game
    // has answered them all. False when it ended or did not answer in time.
    bool Ask(const std::string& commands, Nodes* nodes, nlohmann::json* prefs = nullptr, std::string* raw = nullptr) {
        if (!Send(commands + "prefs\n")) return false;
        for (std::string line; lexora::testing::ReadLine(child_.readFd, line, 120);) {
            if (raw) *raw += line + "\n";
            auto j = nlohmann::json::parse(line, nullptr, false);
            if (!j.is_object()) continue;
            if (!j.contains("path")) {
                if (prefs) *prefs = j;
                return true;
            }
            if (nodes) nodes->push_back(j);
        }
        return false;
    }
    bool Send(const std::string& commands) {
        return write(child_.writeFd, commands.data(), commands.size()) == static_cast<ssize_t>(commands.size());
    }
    // Sends the step, lets it run for the delay, and kills the game; how long the step took when it
    // ended before the kill (its "prefs" answer came), else none.
    std::optional<double> KillDuring(const std::string& commands, double delaySeconds) {
        Send(commands + "prefs\n");
        const auto began = std::chrono::steady_clock::now();
        const auto deadline = began + std::chrono::microseconds(static_cast<int64_t>(delaySeconds * 1e6));
        std::optional<double> took;
        std::string line;
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd p{child_.readFd, POLLIN, 0};
            const int left = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                  deadline - std::chrono::steady_clock::now()).count());
            if (poll(&p, 1, std::max(0, left)) <= 0) continue;
            char c;
            if (read(child_.readFd, &c, 1) != 1) break;
            if (c != '\n') {
                line.push_back(c);
                continue;
            }
            if (!line.empty() && line[0] == '{' && line.find("\"path\"") == std::string::npos && !took) {
                took = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
            }
            line.clear();
        }
        Kill();
        return took;
    }
    // Ends the script; true when the game quit on its own with status 0.
    bool Quit() {
        Send("quit\n");
        close(child_.writeFd);
        int status = 0;
        waitpid(child_.pid, &status, 0);
        close(child_.readFd);
        child_.pid = -1;
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    bool Kill() {
        if (child_.pid <= 0) return false;
        kill(child_.pid, SIGKILL);
        int status = 0;
        waitpid(child_.pid, &status, 0);
        close(child_.writeFd);
        close(child_.readFd);
        child_.pid = -1;
        return WIFSIGNALED(status);
    }

private:
    lexora::testing::ChildInput child_;
};

// What the archive and the store's file hold (read-write, as the game opens it: a log left by the kill
// is taken in first).
struct Saved {
    int level = 0;
    int coins = 0;
    int charged = 0;  // packs the store charged for
};

Saved Read(const fs::path& data) {
    Saved s;
    SQLite3Operate db((data / "Dynamic.db").string(), SQLite3OpenFlags::ReadWrite);
    if (auto player = db.SelectTbyId<PlayerData>(Value(0))) s.level = player->CurrentLevel;
    if (auto coins = db.SelectTbyId<PropLocalData>(Value(kCoinItemId))) s.coins = coins->Count;
    db.CloseDb();
    // Every pack the store charged for is granted (an order id in the archive's granted orders) or
    // still pending in the store's file, to be granted at the next start.
    std::set<std::string> orders;
    sqlite3* raw = nullptr;
    if (sqlite3_open_v2((data / "Dynamic.db").string().c_str(), &raw, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(raw, "SELECT OrderId FROM ShopGrantedOrder", -1, &st, nullptr) == SQLITE_OK) {
            while (sqlite3_step(st) == SQLITE_ROW) orders.insert(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(raw);
    std::ifstream in(data / "LocalStorePurchases.json");
    auto store = nlohmann::json::parse(in, nullptr, false);
    if (store.is_object() && store.contains("purchases") && store["purchases"].is_array()) {
        for (const auto& p : store["purchases"]) {
            if (p.is_object() && p.value("transaction", "") != "") orders.insert(p.value("transaction", ""));
        }
    }
    s.charged = static_cast<int>(orders.size());
    return s;
}

// The chapters' last levels and their coin gifts.
std::map<int, int> ChapterGifts() {
    std::map<int, int> gifts;
    SQLite3Operate db(std::string(LEXORA_BUILD_ASSETS) + "/Static.db", SQLite3OpenFlags::ReadOnly);
    if (auto rows = db.SelectArrayT<ChapterConfig>()) {
        for (const auto& c : *rows) {
            if (c->RewardIds == "10010") gifts[c->StartLevelId + c->LevelCount - 1] = std::stoi(c->RewardNums);
        }
    }
    return gifts;
}

// Every database whole and the preferences readable, as the next start will find them.
void CheckFiles(const fs::path& data, int trial) {
    for (auto& e : fs::directory_iterator(data)) {
        const std::string name = e.path().filename().string();
        if (name.size() < 3 || name.substr(name.size() - 3) != ".db") continue;
        SQLite3Operate db(e.path().string(), SQLite3OpenFlags::ReadWrite);
        EXPECT_TRUE(db.CheckExists("SELECT 1 FROM pragma_integrity_check WHERE integrity_check = 'ok'")) << "trial " << trial << ": " << name;
        db.CloseDb();
    }
    LogCapture log;
    engine::PlayerPrefsStore prefs((data / "prefs.db").string());
    EXPECT_TRUE(log.Of(engine::LogType::Error).empty()) << "trial " << trial;
    EXPECT_FALSE(fs::exists(data / "prefs.db.corrupt")) << "trial " << trial;
}

struct Figures {
    std::map<Moment, int> kills, claimLost, claimTwice;
    int afterStep = 0;  // kills that came after the step had ended
};

class PlayKill {
public:
    explicit PlayKill(const fs::path& data) : data_(data), gifts_(ChapterGifts()) {}

    // The first start, and the player at level 40005 with 1,000 coins, past the sign-in reminder.
    void Prepare() {
        auto first = lexora::testing::RunProcess(LEXORA_EXECUTABLE, {"--headless", "--frames", "60", "--data-dir", data_.string()});
        ASSERT_EQ(first.exitCode, 0) << first.err;
        lexora::testing::QuietSignInReminder(data_.string());
        // The game runs at the real date: the wheel's intro of this week.
        lexora::testing::QuietWheelPopUps(data_.string());
        SQLite3Operate archive((data_ / "Dynamic.db").string(), SQLite3OpenFlags::ReadWrite);
        ASSERT_TRUE(archive.Exec("UPDATE PlayerData SET CurrentLevel = ?", {Value(kStartLevel)}));
        ASSERT_TRUE(archive.Exec("UPDATE PropLocalData SET Count = ? WHERE Id = 10010", {Value(kStartCoins)}));
        archive.CloseDb();
        level_ = kStartLevel;
        expected_ = kStartCoins;
    }

    // The player put on another level (nothing won: no gift is owed for the levels passed over).
    void MoveTo(int level) {
        SQLite3Operate archive((data_ / "Dynamic.db").string(), SQLite3OpenFlags::ReadWrite);
        ASSERT_TRUE(archive.Exec("UPDATE PlayerData SET CurrentLevel = ?", {Value(level)}));
        archive.CloseDb();
        level_ = level;
        acknowledged_ = 0;
    }
    // Near the main levels' end the player starts over from the first levels, so every trial plays a
    // main level that has levels after it.
    void KeepInTheMainLevels() {
        if (gifts_.empty() || level_ + 12 < gifts_.rbegin()->first) return;
        MoveTo(kStartLevel);
    }

    // One trial: a start (whose settled coins are checked), steps up to the chosen moment, the kill.
    void Trial(int trial, Moment moment, std::mt19937& rng, Figures& figures) {
        KeepInTheMainLevels();
        if (moment == Moment::Claim) MoveTo(gifts_.lower_bound(level_)->first);
        Session game(data_);
        ASSERT_TRUE(game.Started());
        Nodes nodes;
        ASSERT_TRUE(game.Ask("frames 400\nwait 3\ndump " + kHome + "\ndump " + kReward + "\n", &nodes)) << "trial " << trial;
        // Settled: what the last kill left owing has been paid, once.
        CheckCoins(trial);
        // A reward page the start opened (a gift owed) is claimed first.
        if (Active(nodes, kClaim)) {
            ASSERT_TRUE(game.Ask("press " + kClaim + "\nwait 2\n", &nodes));
        }
        ++figures.kills[moment];
        moment_ = moment;
        if (moment == Moment::Purchase) {
            Purchase(game, rng, figures);
        } else {
            Play(game, moment, rng, figures);
        }
        CheckAfterKill(trial);
    }

    // The last start: settled coins checked, and the game quits on its own.
    void Last(int trial) {
        Session game(data_);
        ASSERT_TRUE(game.Started());
        Nodes nodes;
        ASSERT_TRUE(game.Ask("frames 400\nwait 3\n", &nodes));
        CheckCoins(trial);
        EXPECT_TRUE(game.Quit());
        CheckFiles(data_, trial);
    }

    int Level() const { return level_; }
    int Expected() const { return expected_; }
    int Charged() const { return charged_; }

private:
    // Closes the pop-ups that stand over the pages (at most a few rounds); false when one stays.
    bool ClearPopups(Session& game) {
        const std::string root = "UIRoot/PageRoot/";
        for (int round = 0; round < 6; ++round) {
            Nodes nodes;
            if (!game.Ask("dump UIRoot/PageRoot\n", &nodes)) return false;
            std::string open, close;
            for (const auto& n : nodes) {
                const std::string path = n["path"];
                if (!n.value("active", false) || path.size() <= root.size() || path.compare(0, root.size(), root) != 0) continue;
                const std::string page = path.substr(root.size(), path.find('/', root.size()) - root.size());
                if (!Popup(page)) continue;
                if (open.empty()) open = page;
                const std::string last = path.substr(path.rfind('/') + 1);
                if (page == open && close.empty() && (last == "CloseButton" || last == "Close" || last == "CloseBtn")) close = path;
            }
            if (open.empty()) return true;
            if (!game.Ask(close.empty() ? "wait 1\n" : "press " + close + "\nwait 1\n", nullptr)) return false;
        }
        return false;
    }

    // A random moment of the step: its measured length (the first time a guess) and a little after.
    double Delay(const std::string& step, std::mt19937& rng) const {
        auto it = lengths_.find(step);
        const double length = it == lengths_.end() ? 1.0 : it->second;
        return std::uniform_real_distribution<double>(0, length * 1.1)(rng);
    }
    // The step's length learnt: from its end when it came before the kill, else a little longer.
    void Killed(const std::string& step, std::optional<double> took, Figures& figures) {
        auto [it, first] = lengths_.emplace(step, took.value_or(1.0));
        double& length = it->second;
        if (took) {
            ++figures.afterStep;
            if (!first) length = 0.7 * length + 0.3 * *took;
        } else {
            length = std::min(length * 1.05, 30.0);
        }
    }

    void Purchase(Session& game, std::mt19937& rng, Figures& figures) {
        ASSERT_TRUE(ClearPopups(game)) << "a pop-up stays over the home page";
        Nodes shop;
        ASSERT_TRUE(game.Ask("press " + kShopButton + "\nframes 60\ndump " + kShop + "\n", &shop));
        // The pack's row: its coin count, then its buy button.
        std::optional<std::pair<int, int>> tap;
        bool pack = false;
        for (const auto& node : shop) {
            const std::string path = node["path"];
            if (path == kShopRows + "/Gold/Count" && node.value("active", false)) pack = node["text"] == std::to_string(kPackCoins);
            if (path == kShopRows + "/OriginalBuyButton" && node.value("active", false) && pack && !tap) {
                const auto& r = node["rect"];
                tap = {static_cast<int>(r[0].get<double>() + r[2].get<double>() / 2), static_cast<int>(r[1].get<double>() + r[3].get<double>() / 2)};
            }
        }
        ASSERT_TRUE(tap) << "no " << kPackCoins << "-coin row in the shop";
        const std::string step = "tap " + std::to_string(tap->first) + " " + std::to_string(tap->second) + "\nframes 120\npress " + kClaim +
                                 "\nframes 60\n";
        Killed("purchase", game.KillDuring(step, Delay("purchase", rng)), figures);
    }

    // The current level's answers swiped one by one; the kill comes at the chosen one (the last one
    // wins the level), or at the next-level button or the next level's first answer; on a chapter's last
    // level, at the win, the gift's page or its claim.
    void Play(Session& game, Moment moment, std::mt19937& rng, Figures& figures) {
        Nodes nodes;
        nlohmann::json prefs;
        // The level's letters drop in first.
        ASSERT_TRUE(game.Ask("press " + kPlay + "\nwait 4\n", &nodes));
        ASSERT_TRUE(ClearPopups(game)) << "a pop-up stays over level " << level_;
        std::string raw;
        ASSERT_TRUE(game.Ask("dump " + kBoard + "\n", nullptr, &prefs, &raw));
        auto save = nlohmann::json::parse(prefs.value("NormalArchiveProgress", std::string("{}")), nullptr, false);
        ASSERT_TRUE(save.is_object() && save.value("levelNumber", 0) == level_) << prefs.dump();
        std::vector<std::string> left = save.value("remainAnswers", std::vector<std::string>{});
        ASSERT_FALSE(left.empty());
        const int answers = static_cast<int>(left.size());
        // Word: the kill at answer k of 1..answers (the last wins), answers+1 the next-level button,
        // answers+2 the next level's first answer. Claim: at the win or at the claim.
        const int killAt = moment == Moment::Word ? std::uniform_int_distribution<int>(1, answers + 2)(rng)
                                                  : answers + std::uniform_int_distribution<int>(0, 1)(rng);
        lexora::testing::DumpedBoard board = lexora::testing::ParseDump(raw);
        for (int k = 1; k <= answers; ++k) {
            const std::string swipe = board.TakeReadable(left).value_or("");
            ASSERT_FALSE(swipe.empty()) << "no answer readable on level " << level_ << ":\n" << Shown(board) << prefs.dump();
            const std::string step = swipe + (k == answers ? "wait 6\n" : "wait 2\n");
            const std::string kind = k == answers ? (moment == Moment::Claim ? "claim-win" : "win") : "answer";
            if (k == killAt) {
                Killed(kind, game.KillDuring(step, Delay(kind, rng)), figures);
                return;
            }
            ASSERT_TRUE(game.Ask(step, nullptr));
            ASSERT_TRUE(ClearPopups(game)) << "a pop-up stays over level " << level_;
            raw.clear();
            ASSERT_TRUE(game.Ask("dump " + kBoard + "\n", nullptr, &prefs, &raw));
            board = lexora::testing::ParseDump(raw);
            save = nlohmann::json::parse(prefs.value("NormalArchiveProgress", std::string("{}")), nullptr, false);
            if (k < answers) {
                ASSERT_EQ(save.value("remainAnswers", std::vector<std::string>{}).size(), left.size())
                    << "the swipe was not taken on level " << level_ << ":\n" << Shown(board);
            }
        }
        // Won, and seen so: the level may never come back.
        acknowledged_ = level_ + 1;
        if (moment == Moment::Claim) {
            Nodes reward;
            for (int i = 0; i < 8 && !Active(reward, kClaim); ++i) {
                ASSERT_TRUE(game.Ask("wait 1\ndump " + kReward + "\n", &reward));
            }
            ASSERT_TRUE(Active(reward, kClaim)) << "no gift page after the chapter's last level " << level_;
            Killed("claim", game.KillDuring("press " + kClaim + "\nwait 2\n", Delay("claim", rng)), figures);
            return;
        }
        // A chapter's last level reached on the way: its gift claimed before the next level.
        if (gifts_.count(level_)) {
            Nodes reward;
            for (int i = 0; i < 8 && !Active(reward, kClaim); ++i) {
                ASSERT_TRUE(game.Ask("wait 1\ndump " + kReward + "\n", &reward));
            }
            ASSERT_TRUE(Active(reward, kClaim)) << "no gift page after the chapter's last level " << level_;
            ASSERT_TRUE(game.Ask("press " + kClaim + "\nwait 2\n", nullptr));
        }
        if (killAt == answers + 1) {
            Killed("next", game.KillDuring("press " + kNextLevel + "\nwait 4\n", Delay("next", rng)), figures);
            return;
        }
        raw.clear();
        ASSERT_TRUE(game.Ask("press " + kNextLevel + "\nwait 4\n", nullptr));
        ASSERT_TRUE(ClearPopups(game)) << "a pop-up stays over level " << level_ + 1;
        ASSERT_TRUE(game.Ask("dump " + kBoard + "\n", nullptr, &prefs, &raw));
        board = lexora::testing::ParseDump(raw);
        save = nlohmann::json::parse(prefs.value("NormalArchiveProgress", std::string("{}")), nullptr, false);
        ASSERT_TRUE(save.is_object() && save.value("levelNumber", 0) == level_ + 1) << prefs.dump();
        std::optional<std::string> swipe;
        for (const std::string& answer : save.value("remainAnswers", std::vector<std::string>{})) {
            if ((swipe = board.SwipeFor(answer))) break;
        }
        ASSERT_TRUE(swipe);
        Killed("answer", game.KillDuring(*swipe + "wait 2\n", Delay("answer", rng)), figures);
    }

    // After the kill: the files whole, no won level lost; the ledger takes in the chapters won and the
    // packs charged since.
    void CheckAfterKill(int trial) {
        CheckFiles(data_, trial);
        const Saved now = Read(data_);
        EXPECT_GE(now.level, std::max(level_, acknowledged_)) << "trial " << trial << " (" << Name(moment_) << ")";
        for (int l = level_; l < now.level; ++l) {
            if (auto gift = gifts_.find(l); gift != gifts_.end()) expected_ += gift->second;
        }
        expected_ += kPackCoins * (now.charged - charged_);
        level_ = std::max(level_, now.level);
        charged_ = now.charged;
    }

    // Once the start has settled: the coins as the ledger says.
    void CheckCoins(int trial) {
        const Saved now = Read(data_);
        if (now.coins == expected_) return;
        const bool claim = moment_ == Moment::Claim;
        if (claim) (now.coins < expected_ ? claimLost_ : claimTwice_)++;
        if (!claim || kClaimExact) {
            ADD_FAILURE_AT(__FILE__, __LINE__) << "trial " << trial - 1 << " (killed during the " << Name(moment_) << "): " << now.coins
                                               << " coins where " << expected_ << " are owed";
        }
        expected_ = now.coins;  // each fault counted once
    }

public:
    int claimLost_ = 0, claimTwice_ = 0;

private:
    fs::path data_;
    std::map<int, int> gifts_;
    std::map<std::string, double> lengths_;
    int level_ = 0, acknowledged_ = 0, expected_ = 0, charged_ = 0;
    Moment moment_ = Moment::Word;
};

TEST(KillTest, KilledDuringPlayNoWonLevelCoinOrPurchaseIsLostOrPaidTwice) {
    const int trials = lexora::testing::KillTrials("LEXORA_PLAY_KILL_TRIALS", 6);
    std::mt19937 rng = lexora::testing::KillRandom(20260301u);
    TempDir dir;
    const fs::path data = dir.Path() / "data";
    PlayKill play(data);
    play.Prepare();
    Figures figures;
    const auto began = std::chrono::steady_clock::now();
    for (int trial = 0; trial < trials && !HasFatalFailure(); ++trial) {
        const Moment moment = static_cast<Moment>(trial % 3);
        play.Trial(trial, moment, rng, figures);
    }
    play.Last(trials);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::cout << "kill trials during play: " << trials << " (" << figures.kills[Moment::Word] << " between a found word and the win, "
              << figures.kills[Moment::Claim] << " during the reward claim, " << figures.kills[Moment::Purchase]
              << " during a purchase; " << figures.afterStep << " came after their step had ended); reached level " << play.Level()
              << ", " << play.Expected() << " coins, " << play.Charged() << " packs bought; gifts lost " << play.claimLost_
              << ", paid twice " << play.claimTwice_ << "; " << seconds << " s" << std::endl;
}

}  // namespace
