// A pay step of the endless gift bought from the stand-in store, the game killed at each archive
// statement from the purchase's start to its end: after the next start (the store delivers what it
// still holds) the player holds the product's coins exactly once and the chain stands one step on.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "app/core/EventDispatcher.h"
#include "app/core/SingletonPool.h"
#include "app/core/Registrations.h"
#include "app/time/TimeUtils.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "main/FeatureRegistration.h"
#include "meta/offers/EndlessGiftManager.h"
#include "platform/StoreService.h"
#include "shop/PlayerBehaiverData.h"
#include "shop/ShopManager.h"
#include "shop/UserTypeManager.h"
#include "support/EngineOnlyFixture.h"
#include "support/Process.h"

namespace lexora::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kPayStep = 100203;
const char* kProduct = "com.lexora.endless_step";

// The game's data, its shop over the stand-in store (its purchases kept in the data folder, its key in
// the store folder) and the chain, on a Monday inside the first window.
class Game {
public:
    Game(const fs::path& data, const fs::path& storeFolder) {
        engine::EngineOptions options;
        options.dataDir = data.string();
        options.assetsDir = LEXORA_BUILD_ASSETS;
        options.virtualClock = true;
        options.virtualUtc = engine::DateTime(2027, 1, 4, 10, 0, 0, 0, engine::DateTimeKind::Utc);
        engine_ = std::make_unique<engine::Engine>(options);
        RegisterFeatures();
        TimeUtils::UpdateTimeStamp(options.virtualUtc.ToUnixMilliseconds());
        DataManager::Instance()->Init();
        const std::string folder = storeFolder.string();
        store_ = std::make_shared<platform::LocalStore>(
            [] { return engine::Application::AssetsPath() + "/Store/StoreCatalogue.json"; },
            [] { return engine::Application::PersistentDataPath() + "/LocalStorePurchases.json"; }, [folder] { return folder; });
        platform::StoreService::Install(store_);
        const std::string publicKey = store_->PublicKey();
        platform::ReceiptVerifier::Install(std::make_shared<platform::LocalReceiptVerifier>([publicKey] { return publicKey; }));
        EndlessGiftManager::Instance()->Init();
        EndlessGiftManager::Instance()->EndlessGiftIsActive();
        PlayerBehaiverData::instance().Init();
        ShopManager::Instance()->Init();
        Frames(2);
    }
    ~Game() {
        platform::StoreService::Install(nullptr);
        DataManager::Instance()->CloseDb();
        Registrations::ResetAll();
        engine_.reset();
    }
    void Frames(int n) { engine_->RunFrames(n); }
    static int Coins() { return DataManager::Player->GetBalance(); }
    static int Step() { return EndlessGiftManager::Instance()->EndlessGiftCurrentRewardId(); }

private:
    std::unique_ptr<engine::Engine> engine_;
    std::shared_ptr<platform::LocalStore> store_;
};

int statements = 0;
int killAt = 0;
int OnStatement(unsigned, void*, void*, void*) {
    ++statements;
    if (killAt > 0 && statements == killAt) raise(SIGKILL);
    return 0;
}

struct Before {
    int32_t coins = 0;
};
struct Counted {
    int32_t statements = 0;
};

// The purchase in a child killed at the n-th archive statement after it started (0: never); the coins
// before it, the statements the whole purchase took, and whether it was killed.
struct Outcome {
    bool killed = false;
    Before before;
    Counted counted;
};

Outcome RunChild(const fs::path& data, const fs::path& store, int n) {
    ChildWriter child = ForkWriter([&](int fd) {
        engine::Debug::SetConsoleEnabled(false);
        Game game(data, store);
        EndlessGiftManager* gift = EndlessGiftManager::Instance();
        gift->SetEndlessGiftCurrentRewardId(kPayStep);
        // As the page does before the purchase starts.
        gift->BeginPurchase(kPayStep);
        UPlayerPrefs::Save();
        const Before before{Game::Coins()};
        if (write(fd, &before, sizeof before) != static_cast<ssize_t>(sizeof before)) _exit(5);
        statements = 0;
        killAt = n;
        sqlite3_trace_v2(DataManager::Instance()->LocalSQLite3Operate->Handle(), SQLITE_TRACE_STMT, &OnStatement, nullptr);
        ShopManager::Instance()->BuyProduct(kProduct, [](const platform::StoreProduct*) {});
        game.Frames(3);
        // The frame's preferences reach their file at its end.
        UPlayerPrefs::Save();
        const Counted counted{statements};
        if (write(fd, &counted, sizeof counted) != static_cast<ssize_t>(sizeof counted)) _exit(5);
        _exit(0);
    });
    Outcome outcome;
    EXPECT_GT(child.pid, 0);
    EXPECT_EQ(read(child.readFd, &outcome.before, sizeof outcome.before), static_cast<ssize_t>(sizeof outcome.before));
    const bool done = read(child.readFd, &outcome.counted, sizeof outcome.counted) == static_cast<ssize_t>(sizeof outcome.counted);
    close(child.readFd);
    int status = 0;
    waitpid(child.pid, &status, 0);
    outcome.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    EXPECT_TRUE(outcome.killed || (done && WIFEXITED(status) && WEXITSTATUS(status) == 0)) << "status " << status;
    return outcome;
}

TEST(PayStepKillTest, TheStepIsGrantedOnceAndTheChainMovesOnceWhereverTheGameIsKilled) {
    TempDir dir;
    const fs::path store = dir.Path() / "store";
    int total = 0;
    for (int n = 0; n == 0 || n <= total; ++n) {
        const fs::path data = dir.Path() / ("data" + std::to_string(n));
        {
            // A first start makes the player.
            Game first(data, store);
        }
        const Outcome outcome = RunChild(data, store, n);
        if (n == 0) {
            ASSERT_FALSE(outcome.killed);
            total = outcome.counted.statements;
            ASSERT_GT(total, 0);
        }
        Game next(data, store);
        next.Frames(3);
        EXPECT_EQ(Game::Coins(), outcome.before.coins + 300) << "killed at statement " << n << " of " << total;
        EXPECT_EQ(Game::Step(), kPayStep + 1) << "killed at statement " << n << " of " << total;
        EXPECT_FALSE(UPlayerPrefs::HasKey(EndlessGiftManager::kBuyingStep)) << n;
        std::error_code ec;
        fs::remove_all(data, ec);
    }
}

}  // namespace
}  // namespace lexora::testing
