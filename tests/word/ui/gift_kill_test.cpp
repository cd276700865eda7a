// A chapter's last level killed at every kind of moment between its last answer and the next level:
// after the next start the player holds the chapter's gift exactly once when the win was saved, and
// not at all when it was not. The kills are deterministic: at the start of the n-th statement on the
// archive (so right after every commit, also the win's and the grant's), at the end of the n-th frame,
// and at the win's and the grant's own moments. LEXORA_GIFT_KILL_TRIALS sets the number of trials (60
// in the test suite; scripts/kill-trials runs more).
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>

#include "app/core/Callback.h"
#include "app/core/EventDispatcher.h"
#include "app/core/Registrations.h"
#include "app/core/SingletonPool.h"
#include "app/helpers/CommonMethod.h"
#include "app/items/ItemIds.h"
#include "app/items/RewardRecovery.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/records/ConfigRecords.h"
#include "data/sqlite/SQLite3Operate.h"
#include "main/FeatureRegistration.h"
#include "support/Process.h"
#include "ui/framework/pages/PageManager.h"
#include "word/BoardFixture.h"
#include "engine/ui/Selectable.h"
#include "word/ui/UiGameMenu.h"
#include "word/ui/UiGameReward.h"
#include "word/ui/UiGameSucceed.h"

namespace lexora::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kLastOfChapterOne = 40009;
constexpr int kCoins = kCoinItemId;

enum class KillAt : int { Never, Statement, Frame, WinSaved, Granting, Granted };

struct Order {
    KillAt at = KillAt::Never;
    int n = 0;
};

// What a child tells the parent: the coins before the last answer, then (when it was not killed) the
// statements and frames the sequence took.
struct Ready {
    int32_t coins = 0;
};
struct Done {
    int32_t statements = 0;
    int32_t frames = 0;
};

// The game in a child process, playing the chapter's last level from its last answer to the next level.
class ChapterEnd : public BoardTest {
public:
    ChapterEnd(const fs::path& data, Order order) : BoardTest(data.string()), order_(order) {}
    void TestBody() override {}

    [[noreturn]] void Play(int fd) {
        // The fixture's own folder is not used here, and nothing removes it after a kill.
        std::error_code ec;
        fs::remove_all(dir_.Path() / "data", ec);
        StartBoard({"CAT"}, {"CAT"}, kLastOfChapterOne);
        SettleStart();
        // The level is the player's saved one, as after a restart on it.
        DataManager::Instance()->LocalSQLite3Operate->Exec("UPDATE PlayerData SET CurrentLevel = ?", {Value(kLastOfChapterOne)});
        const Ready ready{ArchiveCoins()};
        coinsSeen_ = ready.coins;
        if (write(fd, &ready, sizeof ready) != static_cast<ssize_t>(sizeof ready)) _exit(5);
        sqlite3_trace_v2(DataManager::Instance()->LocalSQLite3Operate->Handle(), SQLITE_TRACE_STMT, &ChapterEnd::OnStatement, this);
        auto onWin = Callback<bool>::Make([this](bool) { KillIf(KillAt::WinSaved); });
        EventDispatcher::AddEventListener(EventKey::E_GameSuccessAndClearArchive, onWin);
        auto onGold = Callback<int32_t>::Make([this](int32_t) { KillIf(KillAt::Granting); });
        EventDispatcher::AddEventListener(EventKey::E_GetGold, onGold);

        Swipe(0, 0, 2, 0);
        // The view's sequence: each reward page that shows is claimed half a second after it opened,
        // as a player would; then the next level.
        UiGameReward* claimed = nullptr;
        int shownFor = 0;
        while (Board()->isOnSucceed || LockCount() != 0 || !NextLevelShown()) {
            auto* page = dynamic_cast<UiGameReward*>(PageManager::Instance()->CurrentPage());
            if (page && page != claimed && ++shownFor >= 30) {
                page->claimButton->Press();
                KillIfGranted();
                claimed = page;
                shownFor = 0;
            }
            Step();
        }
        PressNextLevel();
        for (int i = 0; i < 120; ++i) Step();
        const Done done{statements_, frames_};
        if (write(fd, &done, sizeof done) != static_cast<ssize_t>(sizeof done)) _exit(5);
        _exit(0);
    }

private:
    static int OnStatement(unsigned, void* self, void*, void*) {
        auto* game = static_cast<ChapterEnd*>(self);
        ++game->statements_;
        if (game->order_.at == KillAt::Statement && game->statements_ == game->order_.n) raise(SIGKILL);
        return 0;
    }
    void KillIf(KillAt at) const {
        if (order_.at == at) raise(SIGKILL);
    }
    void Step() {
        Frames(1);
        ++frames_;
        if (order_.at == KillAt::Frame && frames_ == order_.n) raise(SIGKILL);
        KillIfGranted();
        if (frames_ > 60 * 60) _exit(6);  // the sequence did not end within a minute of play
    }
    // Right after the grant has reached the archive (a press or a frame).
    void KillIfGranted() {
        const int32_t coins = ArchiveCoins();
        if (order_.at == KillAt::Granted && coinsSeen_ >= 0 && coins != coinsSeen_) raise(SIGKILL);
        coinsSeen_ = coins;
    }
    bool NextLevelShown() const {
        const UiGameSucceed* view = Page() ? Page()->SucceedView() : nullptr;
        return view && view->levelButton && view->levelButton->ActiveInHierarchy();
    }
    static int32_t ArchiveCoins() {
        auto row = DataManager::Instance()->LocalSQLite3Operate->SelectTbyId<PropLocalData>(Value(kCoins));
        return row ? row->Count : 0;
    }

    Order order_;
    int32_t statements_ = 0;
    int32_t frames_ = 0;
    int32_t coinsSeen_ = -1;
};

struct Outcome {
    bool killed = false;
    Ready ready;
    Done done;
};

Outcome RunChild(const fs::path& data, Order order) {
    fs::remove_all(data);
    fs::create_directories(data);
    ChildWriter child = ForkWriter([&](int fd) {
        engine::Debug::SetConsoleEnabled(false);
        ChapterEnd game(data, order);
        game.Play(fd);
    });
    Outcome outcome;
    EXPECT_GT(child.pid, 0);
    const bool ready = read(child.readFd, &outcome.ready, sizeof outcome.ready) == static_cast<ssize_t>(sizeof outcome.ready);
    EXPECT_TRUE(ready) << "the child did not reach the last answer";
    const bool done = read(child.readFd, &outcome.done, sizeof outcome.done) == static_cast<ssize_t>(sizeof outcome.done);
    close(child.readFd);
    int status = 0;
    waitpid(child.pid, &status, 0);
    outcome.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    EXPECT_TRUE(outcome.killed || (done && WIFEXITED(status) && WEXITSTATUS(status) == 0)) << "status " << status;
    return outcome;
}

// The next start over the data folder, as far as the reward goes: the archive opened and checked, and
// what the record still owes paid (the home page does it when it is created). The player's level and
// coins as the archive then holds them, and whether a record is left.
struct AfterRestart {
    int32_t level = 0;
    int32_t coins = 0;
    bool recordLeft = false;
};

AfterRestart Restart(const fs::path& data) {
    AfterRestart after;
    {
        engine::EngineOptions options;
        options.dataDir = data.string();
        options.assetsDir = LEXORA_BUILD_ASSETS;
        options.virtualClock = true;
        engine::Engine engine(options);
        RegisterFeatures();
        DataManager::Instance()->Init();
        RewardRecovery::GrantPending();
        SQLite3Operate& archive = *DataManager::Instance()->LocalSQLite3Operate;
        if (auto player = archive.SelectTbyId<PlayerData>(Value(0))) after.level = player->CurrentLevel;
        if (auto coins = archive.SelectTbyId<PropLocalData>(Value(kCoins))) after.coins = coins->Count;
        after.recordLeft = !DataManager::Instance()->GetString(RewardRecovery::kItems, "").empty();
    }
    Registrations::ResetAll();
    return after;
}

int ChapterGiftCoins() {
    SQLite3Operate db(std::string(LEXORA_BUILD_ASSETS) + "/Static.db", SQLite3OpenFlags::ReadOnly);
    auto chapter = db.SelectTbyId<ChapterConfig>(Value(1));
    int coins = 0;
    if (chapter) {
        for (const PropLocalData& item : CommonMethod::ParsePropString(chapter->RewardIds, chapter->RewardNums, ',')) {
            if (item.Id == kCoins) coins += item.Count;
        }
    }
    return coins;
}

// The trials in shards that run side by side, each a test of its own within the test time-out (the
// trials together take minutes on a loaded machine): every shard meets the fixed moments and
// takes its share of the drawn ones.
constexpr int kGiftKillShards = 4;
class GiftKillTest : public ::testing::TestWithParam<int> {};

TEST_P(GiftKillTest, TheChapterGiftIsPaidExactlyOnceWhereverTheGameIsKilled) {
    const char* trialsText = std::getenv("LEXORA_GIFT_KILL_TRIALS");
    const int trials = trialsText ? std::max(1, std::atoi(trialsText)) : 60;
    TempDir dir;
    const fs::path data = dir.Path() / "data";
    const int gift = ChapterGiftCoins();
    ASSERT_GT(gift, 0);

    // A whole run: the sequence's statements and frames, and the gift paid once.
    const Outcome whole = RunChild(data, {});
    ASSERT_FALSE(whole.killed);
    ASSERT_GT(whole.done.statements, 0);
    const AfterRestart wholeAfter = Restart(data);
    ASSERT_EQ(wholeAfter.level, kLastOfChapterOne + 1);
    ASSERT_EQ(wholeAfter.coins, whole.ready.coins + gift);

    // The fixed moments every shard meets: the first statement of the sequence (before the win is
    // saved, however many statements the features add after it), the win saved, the grant under way
    // and the grant in the archive.
    std::vector<Order> orders{{KillAt::Statement, 1}};
    for (KillAt at : {KillAt::WinSaved, KillAt::Granting, KillAt::Granted}) orders.push_back({at, 0});
    const size_t fixed = orders.size();
    std::mt19937 rng(20260302u);
    while (static_cast<int>(orders.size()) < trials) {
        if (orders.size() % 4 == 3) {
            orders.push_back({KillAt::Frame, 1 + static_cast<int>(rng() % whole.done.frames)});
        } else {
            orders.push_back({KillAt::Statement, 1 + static_cast<int>(rng() % whole.done.statements)});
        }
    }
    int killedBeforeTheWin = 0, killedOwing = 0, killedAfterTheGrant = 0;
    size_t run = 0;
    for (size_t trial = 0; trial < orders.size() && !::testing::Test::HasFailure(); ++trial) {
        // A shard's share is a run of consecutive drawn orders, so it holds both kinds of kill.
        const size_t drawn = orders.size() - fixed;
        const size_t first = fixed + drawn * static_cast<size_t>(GetParam()) / kGiftKillShards;
        const size_t end = fixed + drawn * static_cast<size_t>(GetParam() + 1) / kGiftKillShards;
        if (trial >= fixed && (trial < first || trial >= end)) continue;
        ++run;
        const Order& order = orders[trial];
        SCOPED_TRACE("trial " + std::to_string(trial) + ": kill at " + std::to_string(static_cast<int>(order.at)) + " " +
                     std::to_string(order.n));
        const Outcome outcome = RunChild(data, order);
        EXPECT_TRUE(outcome.killed);
        // What the archive held at the kill, before anything was paid at the restart.
        int32_t killedLevel = 0, killedCoins = 0;
        {
            SQLite3Operate archive((data / "Dynamic.db").string(), SQLite3OpenFlags::ReadWrite);
            if (auto player = archive.SelectTbyId<PlayerData>(Value(0))) killedLevel = player->CurrentLevel;
            if (auto coins = archive.SelectTbyId<PropLocalData>(Value(kCoins))) killedCoins = coins->Count;
        }
        if (killedLevel == kLastOfChapterOne) {
            ++killedBeforeTheWin;
        } else if (killedCoins == outcome.ready.coins) {
            ++killedOwing;
        } else {
            ++killedAfterTheGrant;
        }
        const AfterRestart after = Restart(data);
        EXPECT_FALSE(after.recordLeft);
        if (after.level == kLastOfChapterOne) {
            EXPECT_EQ(after.coins, outcome.ready.coins);
        } else {
            EXPECT_EQ(after.level, kLastOfChapterOne + 1);
            EXPECT_EQ(after.coins, outcome.ready.coins + gift);
        }
    }
    // Every kind of moment was met.
    EXPECT_GT(killedBeforeTheWin, 0);
    EXPECT_GT(killedOwing, 0);
    EXPECT_GT(killedAfterTheGrant, 0);
    std::cout << "gift kill trials: " << run << " of " << orders.size() << " (" << killedBeforeTheWin << " before the win was saved, "
              << killedOwing << " with the gift owed, " << killedAfterTheGrant << " after the grant)" << std::endl;
}

INSTANTIATE_TEST_SUITE_P(Shards, GiftKillTest, ::testing::Range(0, kGiftKillShards));

}  // namespace
}  // namespace lexora::testing
