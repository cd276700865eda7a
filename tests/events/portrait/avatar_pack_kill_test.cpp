// The avatar pack bought on the local store with the game killed between the store's success and the
// reveal: a forked child opens the gift page, presses buy and plays on until the new-portrait page shows,
// and is killed at one moment (at the start of the n-th statement on the archive from the press on, or at
// the end of the n-th frame after it). The test then starts the game again over the same data folder: the
// pack's avatars are unlocked and the purchase is paid for exactly once when the store was paid (the
// store's file or the archive holds the order), and nothing is granted when it was not; a second start
// changes nothing more.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "data/archive/DataManager.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/Debug.h"
#include "events/portrait/PortaritPackEntry.h"
#include "events/portrait/PortraitManager.h"
#include "platform/StoreService.h"
#include "events/portrait/PortraitDriverStart.h"
#include "shop/ShopApi.h"
#include "support/DriverSession.h"
#include "support/EngineFixture.h"
#include "support/Process.h"
#include "ui/framework/pages/PageManager.h"

namespace lexora::testing::avatar_pack_kill_test {
namespace {

const std::string kRoot = "UIRoot/PageRoot/";
const std::string kProduct = "com.quillfengames.lexora_avatarpack_newyear2024_3.99";
const std::vector<int> kAvatars = {100704, 100708, 100712};

enum class KillAt : int32_t { Never, Statement, Frame };

struct Order {
    KillAt at = KillAt::Never;
    int n = 0;
};

// What a child that played to the reveal reports: the archive statements and the frames it took.
struct Done {
    int32_t statements = 0;
    int32_t frames = 0;
};

bool Open(const std::string& page) {
    PageManager* pages = PageManager::CurrentInstance();
    return pages && pages->CheckPageIsOpen(page);
}

PageBase* PageNamed(const std::string& name) {
    for (const auto& p : PageManager::Instance()->ActivePages()) {
        if (p.Get() && p->PageName() == name) return p.Get();
    }
    return nullptr;
}

// The game started at the pack's time with the home page clear.
void StartGame(DriverSession& run) {
    run("clock 2026-01-12T10:00:00Z\nframes 2\nframes 400\n");
    ASSERT_TRUE(ClearPopups(run, {"UIHomePage"}));
}

// The child: buys the pack and plays to the reveal, killed as ordered; exits when it got there.
class PackBuyer {
public:
    explicit PackBuyer(Order order) : order_(order) {}

    [[noreturn]] void Play(const std::string& data, int fd) {
        engine::Debug::SetConsoleEnabled(false);
        {
            DriverSession run(data);
            StartGame(run);
            PageBase* home = PageNamed("UIHomePage");
            if (!home) _exit(3);
            PortaritPackEntry* entry = PortaritPackEntry::On(home->gameObject()->FindChild("Panel/Left/PortraitPack"));
            if (!entry) _exit(3);
            PageManager::Instance()->AddOpenTask(UIAvatarGift::kPageName, entry->SetGiftPackParam(true), "", -1);
            run("wait 1\n");
            if (!Open(UIAvatarGift::kPageName)) _exit(4);
            sqlite3_trace_v2(DataManager::Instance()->LocalSQLite3Operate->Handle(), SQLITE_TRACE_STMT, &PackBuyer::OnStatement, this);
            run("press " + kRoot + "UIAvatarGift/Panel/BuyButton\n");
            // On to the reveal, claiming the shop's reward page as a player would.
            const std::string claim = kRoot + "GameReward/Panel/ClaimButton";
            while (!Open("UIPortraitNew")) {
                if (Open("GameReward") && frames_ % 30 == 29) {
                    engine::GameObject* button = engine::GameObject::Find(claim);
                    if (button && button->ActiveInHierarchy()) run("press " + claim + "\n");
                }
                run("frames 1\n");
                ++frames_;
                if (order_.at == KillAt::Frame && frames_ == order_.n) raise(SIGKILL);
                if (frames_ > 60 * 30) _exit(6);  // no reveal within half a minute of play
            }
            sqlite3_trace_v2(DataManager::Instance()->LocalSQLite3Operate->Handle(), 0, nullptr, nullptr);
            const Done done{statements_, frames_};
            if (write(fd, &done, sizeof done) != static_cast<ssize_t>(sizeof done)) _exit(5);
        }
        _exit(0);
    }

private:
    static int OnStatement(unsigned, void* self, void*, void*) {
        auto* buyer = static_cast<PackBuyer*>(self);
        ++buyer->statements_;
        if (buyer->order_.at == KillAt::Statement && buyer->statements_ == buyer->order_.n) raise(SIGKILL);
        return 0;
    }

    Order order_;
    int32_t statements_ = 0;
    int32_t frames_ = 0;
};

// Runs a child over a copy of the prepared folder; whether it was killed, and what it reported if not.
bool RunChild(const std::string& data, Order order, Done* done) {
    ChildWriter child = ForkWriter([&](int fd) { PackBuyer(order).Play(data, fd); });
    EXPECT_GT(child.pid, 0);
    Done got;
    const bool reported = read(child.readFd, &got, sizeof got) == static_cast<ssize_t>(sizeof got);
    close(child.readFd);
    int status = 0;
    waitpid(child.pid, &status, 0);
    const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    EXPECT_TRUE(killed || (reported && WIFEXITED(status) && WEXITSTATUS(status) == 0)) << "status " << status;
    if (done) *done = got;
    return killed;
}

// The purchases the local store still holds for the game (paid, not confirmed).
int StorePending(const std::string& data) {
    std::ifstream in(data + "/LocalStorePurchases.json");
    if (!in) return 0;
    std::stringstream text;
    text << in.rdbuf();
    const auto j = nlohmann::json::parse(text.str(), nullptr, false);
    return j.is_object() && j.contains("purchases") && j["purchases"].is_array() ? static_cast<int>(j["purchases"].size()) : 0;
}

// The orders the archive recorded as granted.
int GrantedOrders(const std::string& data) {
    SQLite3Operate archive(data + "/Dynamic.db", SQLite3OpenFlags::ReadOnly);
    sqlite3_stmt* stmt = nullptr;
    int count = 0;
    if (sqlite3_prepare_v2(archive.Handle(), "SELECT COUNT(*) FROM ShopGrantedOrder", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
        count = sqlite3_column_int(stmt, 0);
    }
    sqlite3_finalize(stmt);
    return count;
}

// What a start of the game over the folder finds once the store's deliveries are handled.
struct AfterStart {
    int payTimes = 0;
    int unlocked = 0;  // of the pack's avatars
    int pending = 0;
    int granted = 0;
};

AfterStart StartAgain(const std::string& data) {
    AfterStart after;
    {
        DriverSession run(data);
        StartGame(run);
        run("wait 2\n");
        after.payTimes = ShopApi::Current().ProductPayTimes(kProduct);
        for (int id : kAvatars) {
            const PortraitItemData* avatar = PortraitManager::Instance()->GetItemDataByAvatarID(id);
            if (avatar && avatar->IsComplete()) ++after.unlocked;
        }
    }
    after.pending = StorePending(data);
    after.granted = GrantedOrders(data);
    return after;
}

void CopyFolder(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::filesystem::remove_all(to);
    std::filesystem::copy(from, to, std::filesystem::copy_options::recursive);
}

TEST(AvatarPackKillTest, APackPaidBeforeAKillIsGrantedOnceAtTheNextStartAndNeverTwice) {
    TempDir dir;
    const std::filesystem::path prepared = dir.Path() / "prepared";
    {
        const std::string first = StartPortraitPlayer(dir, {{"GuideCollectFinish", 1}, {"GuideFirstCollect", 1}, {"GuideCollectTip", 1},
                                                            {"GuidePortraitHomeStepOne", 1}, {"GuidePortraitChip", 1}});
        std::filesystem::rename(first, prepared);
    }
    const std::string data = (dir.Path() / "play").string();

    // The whole play once, to count its statements and frames.
    CopyFolder(prepared, data);
    Done whole;
    ASSERT_FALSE(RunChild(data, {KillAt::Never, 0}, &whole));
    ASSERT_GT(whole.statements, 0);
    ASSERT_GT(whole.frames, 0);
    {
        const AfterStart after = StartAgain(data);
        EXPECT_EQ(after.payTimes, 1);
        EXPECT_EQ(after.unlocked, 3);
        EXPECT_EQ(after.pending, 0);
        EXPECT_EQ(after.granted, 1);
    }

    // Kills spread over the statements and the first frames after the press.
    std::vector<Order> orders;
    const int step = std::max(1, whole.statements / 12);
    for (int n = 1; n <= whole.statements; n += step) orders.push_back({KillAt::Statement, n});
    for (int n : {1, 2, 3, whole.frames / 2}) {
        if (n >= 1 && n < whole.frames) orders.push_back({KillAt::Frame, n});
    }
    for (const Order& order : orders) {
        SCOPED_TRACE(::testing::Message() << (order.at == KillAt::Statement ? "statement " : "frame ") << order.n);
        CopyFolder(prepared, data);
        RunChild(data, order, nullptr);
        const bool paid = StorePending(data) > 0 || GrantedOrders(data) > 0;
        const AfterStart after = StartAgain(data);
        EXPECT_EQ(after.payTimes, paid ? 1 : 0);
        EXPECT_EQ(after.unlocked, paid ? 3 : 0) << "granted once paid, and only then";
        EXPECT_EQ(after.granted, paid ? 1 : 0);
        EXPECT_EQ(after.pending, 0) << "the store's delivery is confirmed at the next start";
        if (!paid) continue;
        const AfterStart again = StartAgain(data);
        EXPECT_EQ(again.payTimes, 1) << "a second start grants nothing more";
        EXPECT_EQ(again.granted, 1);
    }
}

}  // namespace
}  // namespace lexora::testing::avatar_pack_kill_test
