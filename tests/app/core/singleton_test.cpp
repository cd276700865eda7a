// Scene-bound and plain singletons and the singleton pool.
#include <gtest/gtest.h>

#include "app/core/MonoSingleton.h"
#include "app/core/Singleton.h"
#include "engine/GameObject.h"
#include "support/EngineFixture.h"

using namespace lexora;
using lexora::testing::EngineTest;
using lexora::testing::LogCapture;

namespace lexora {
// Checks two kinds of singleton: a component that lives on a scene object, and a plain object held
// in a pool that is updated and cleared as a whole. The scene tests follow which component holds
// the instance while objects are created, deactivated and destroyed. The pool test reads update
// counters and the order of Dispose calls, which the plain classes write into the vector behind
// gDisposed.
class SceneManagerForTest : public MonoSingleton<SceneManagerForTest> {};
}  // namespace lexora

namespace {

std::vector<std::string>* gDisposed = nullptr;

class FirstPlain : public Singleton<FirstPlain> {
public:
    void Dispose() override {
        Singleton::Dispose();
        if (gDisposed) gDisposed->push_back("first");
    }
    void Update(float) override { ++updates; }
    int updates = 0;
};
class SecondPlain;
class ThirdPlain : public Singleton<ThirdPlain> {
public:
    void Dispose() override {
        Singleton::Dispose();
        if (gDisposed) gDisposed->push_back("third");
    }
    void Update(float) override { ++updates; }
    int updates = 0;
};
class SecondPlain : public Singleton<SecondPlain> {
public:
    void Dispose() override {
        Singleton::Dispose();
        if (gDisposed) gDisposed->push_back("second");
    }
    // The first pass creates another singleton.
    void Update(float) override { ThirdPlain::Instance(); }
};

using Mgr = SceneManagerForTest;

class SingletonTest : public EngineTest {
protected:
    void TearDown() override {
        // The pointer is reset before the pool is cleared: Clear disposes what is left, and
        // Dispose would otherwise append to a vector that ended with the test body.
        gDisposed = nullptr;
        SingletonPool::Clear();
    }
};

TEST_F(SingletonTest, DuplicateLosesItsComponentAndKeepsItsObject) {
    LogCapture log;
    auto* a = engine::GameObject::Create("A");
    Mgr* first = a->AddComponent<Mgr>();
    auto* b = engine::GameObject::Create("B");
    // The duplicate is refused inside AddComponent, so the log and the missing component are
    // checked before any frame runs.
    b->AddComponent<Mgr>();
    EXPECT_EQ(Mgr::Instance(), first);
    EXPECT_TRUE(Mgr::IsInstanceUseful());
    EXPECT_TRUE(log.Contains("The class lexora::SceneManagerForTest already has an instance. "));
    EXPECT_EQ(b->GetComponent<Mgr>(), nullptr);
    EXPECT_TRUE(engine::Handle<engine::GameObject>(b));
    Frames(1);
    EXPECT_EQ(Mgr::Instance(), first);
}

TEST_F(SingletonTest, InstanceCreatesAnObjectNamedAfterTheClass) {
    Mgr* m = Mgr::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->gameObject()->Name(), "SceneManagerForTest");
    EXPECT_EQ(Mgr::Instance(), m);
    EXPECT_EQ(engine::GameObject::Find("SceneManagerForTest"), m->gameObject());
}

TEST_F(SingletonTest, DisableThenInstanceAndReEnable) {
    auto* a = engine::GameObject::Create("A");
    Mgr* first = a->AddComponent<Mgr>();
    a->SetActive(false);
    // Both checks come before the next Instance call, because Instance would create a replacement
    // while the holder is inactive, as the second half of this test shows.
    EXPECT_FALSE(Mgr::IsInstanceUseful());
    EXPECT_EQ(Mgr::CurrentInstance(), nullptr);
    // Re-enabling while nobody took its place makes it the instance again.
    a->SetActive(true);
    EXPECT_EQ(Mgr::Instance(), first);

    a->SetActive(false);
    Mgr* created = Mgr::Instance();
    EXPECT_NE(created, first);
    EXPECT_EQ(created->gameObject()->Name(), "SceneManagerForTest");
    // Now the old one is a duplicate: enabling it removes its component, and never clears the instance.
    LogCapture log;
    a->SetActive(true);
    EXPECT_TRUE(log.Contains("The class already has an instance. "));
    EXPECT_EQ(a->GetComponent<Mgr>(), nullptr);
    EXPECT_EQ(Mgr::Instance(), created);
    EXPECT_TRUE(Mgr::IsInstanceUseful());
}

TEST_F(SingletonTest, DestroyedInstanceReadsAbsentAndIsReplaced) {
    Mgr* m = Mgr::Instance();
    engine::Destroy(m->gameObject());
    Frames(1);
    Mgr* again = Mgr::Instance();
    // Only a live component is asked for, not a different address, since a new object may be
    // placed where the old one was.
    EXPECT_NE(again, nullptr);
    EXPECT_TRUE(engine::Handle<Mgr>(again));
}

TEST_F(SingletonTest, PoolUpdatesInOrderAndClearsNewestFirst) {
    std::vector<std::string> disposed;
    gDisposed = &disposed;
    FirstPlain* first = FirstPlain::Instance();
    SecondPlain::Instance();
    EXPECT_EQ(SingletonPool::Count(), 2u);
    SingletonPool::Update(0.016f);  // SecondPlain creates ThirdPlain during the pass
    EXPECT_EQ(SingletonPool::Count(), 3u);
    // ThirdPlain joined during the pass and still counts one update, so the pass also reaches
    // entries appended while it runs.
    EXPECT_EQ(ThirdPlain::Instance()->updates, 1);
    EXPECT_EQ(first->updates, 1);
    EXPECT_EQ(SingletonPool::TempList().back(), ThirdPlain::Instance());

    // Disposed on its own: a new instance is made, the old one is disposed once only.
    first->Dispose();
    FirstPlain* fresh = FirstPlain::Instance();
    EXPECT_NE(fresh, first);
    SingletonPool::Clear();
    // The leading "first" comes from the direct Dispose. Clear then goes from newest to oldest:
    // the fresh FirstPlain, ThirdPlain, SecondPlain.
    EXPECT_EQ(disposed, (std::vector<std::string>{"first", "first", "third", "second"}));
    EXPECT_EQ(SingletonPool::Count(), 0u);
    // CurrentInstance only looks, so it is asked before Instance, which makes a new object again.
    EXPECT_EQ(FirstPlain::CurrentInstance(), nullptr);
    EXPECT_NE(FirstPlain::Instance(), nullptr);
}

}  // namespace
