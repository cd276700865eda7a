// The counted input lock and its guard.
#include <gtest/gtest.h>

#include "PagesFixture.h"
#include "engine/GameObject.h"

namespace lexora::testing {
namespace {

using InputLockTest = PagesTest;

TEST_F(InputLockTest, PanelIsShownWhileACountIsHeld) {
    MakeRoot();
    engine::GameObject* panel = lock->mLockPanel.Get();
    struct Step {
        bool lock;
        int count;
        bool shown;
    };
    // Two locks need two unlocks: the count goes 1, 2, 1, 0 and the panel hides only on reaching
    // 0. The last two steps show that the lock can be used again after that.
    const Step steps[] = {{true, 1, true}, {true, 2, true}, {false, 1, true}, {false, 0, false}, {true, 1, true},
                          {false, 0, false}};
    for (const Step& s : steps) {
        s.lock ? lock->Lock() : lock->UnLock();
        EXPECT_EQ(lock->LockTimes(), s.count);
        EXPECT_EQ(panel->ActiveSelf(), s.shown);
    }
}

TEST_F(InputLockTest, UnmatchedUnlockIsRefusedSoTheNextLockStillBlocks) {
    MakeRoot();
    LogCapture log;
    // If the count went to -1 here, the Lock below would only bring it back to 0 and the panel
    // would stay hidden.
    lock->UnLock();
    EXPECT_EQ(lock->LockTimes(), 0);
    EXPECT_TRUE(log.Contains("InputLockManager.UnLock: no lock is held"));
    lock->Lock();
    EXPECT_EQ(lock->LockTimes(), 1);
    EXPECT_TRUE(lock->mLockPanel->ActiveSelf());
}

TEST_F(InputLockTest, ShorthandAndGuardPairTheirCounts) {
    MakeRoot();
    // true takes one count and false gives one back, so calls must come in pairs. With the guard
    // inside, the count runs 1, 2, 1, 0.
    manager->SetTransparentShadowActive(true);
    EXPECT_EQ(lock->LockTimes(), 1);
    {
        InputLockGuard guard;
        EXPECT_EQ(lock->LockTimes(), 2);
    }
    manager->SetTransparentShadowActive(false);
    EXPECT_EQ(lock->LockTimes(), 0);
}

// A routine holding a guard gives its count back when it is stopped with its host.
class Waiter : public engine::Component {
public:
    engine::Routine Hold() {
        // The guard lives in the coroutine frame, so destroying the suspended routine runs its
        // destructor and releases the count.
        InputLockGuard guard;
        co_await engine::WaitSeconds(10);
    }
};

TEST_F(InputLockTest, GuardInAStoppedRoutineGivesTheCountBack) {
    MakeRoot();
    engine::GameObject* host = engine::GameObject::Create("Host");
    Waiter* w = host->AddComponent<Waiter>();
    w->StartRoutine(w->Hold());
    // Lets the routine start and reach its wait while holding the lock.
    Frames(2);
    EXPECT_EQ(lock->LockTimes(), 1);
    // The 10 second wait is far from over, so the count can return to 0 only through the routine
    // being torn down with its host. The frame after this lets the destruction take effect.
    engine::Destroy(host);
    Frames(1);
    EXPECT_EQ(lock->LockTimes(), 0);
    EXPECT_FALSE(lock->mLockPanel->ActiveSelf());
}

}  // namespace
}  // namespace lexora::testing
