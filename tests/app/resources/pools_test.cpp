// Object pools, template groups, the component-clone pool and the growing ring buffer.
#include <gtest/gtest.h>

#include "app/resources/CircularQueue.h"
#include "app/resources/MonoPool.h"
#include "app/resources/ObjectGroupManager.h"
#include "app/resources/ResourcesManager.h"
#include "engine/assets/ComponentRegistry.h"
#include "support/AssetFixture.h"

using namespace lexora;
using lexora::testing::AssetTest;
using lexora::testing::LogCapture;

namespace {

// Gives each test the resource manager and the template groups, set up over three small templates.
// The groups are reached through a singleton, so the helpers hold no state of their own.
class PoolsTest : public AssetTest {
protected:
    // The templates are written before the managers start. No template is written for the map
    // levels, which the misuse test relies on to get its "invalid" message.
    PoolsTest() {
        WriteTemplate("UI/Game/AnswerItem", "AnswerItem");
        WriteTemplate("UI/Game/FlyCell", "FlyCell");
        WriteTemplate("UI/Pages/Shop", "Shop");
        ResourcesManager::Instance()->Init(10);
        Groups()->Init();
    }
    ObjectGroupManager* Groups() { return ObjectGroupManager::Instance(); }
    // Counts every entry of the group's pool, in use or idle, and also entries whose object has
    // been destroyed.
    size_t Entries(const char* group) { return Groups()->Group(group)->Pool()->Entries().size(); }
};

// Runs the call and returns the text of the pool exception it throws, or an empty string when it
// throws nothing. Exceptions of other types pass through and fail the test.
std::string Message(const std::function<void()>& f) {
    try {
        f();
    } catch (const ObjectPoolException& e) {
        return e.what();
    }
    return "";
}

TEST_F(PoolsTest, AnswerSlotsSettleAtTheGroupCapacity) {
    std::vector<engine::GameObject*> out;
    for (int i = 0; i < 25; ++i) out.push_back(Groups()->ObtainAnswerItemPrefab());
    // Handles tell whether an object still lives. The raw pointers in out cannot, and the first
    // five dangle after the loop below, so later checks start at index 5.
    std::vector<engine::Handle<engine::GameObject>> handles(out.begin(), out.end());
    EXPECT_EQ(Entries("AnswerItem"), 25u);  // in use: nothing is destroyed
    for (int i = 0; i < 25; ++i) {
        // The capacity is 20. With 25 entries, the first release leaves one idle entry in a pool
        // that is five over, so that entry is destroyed and 24 remain. After five releases the
        // count is 20, and from the sixth on the instances stay idle.
        Groups()->ReleaseAnswerItemPrefab(out[static_cast<size_t>(i)]);
        // Each of the first five comes back to a pool over its capacity as its only idle entry.
        EXPECT_EQ(static_cast<bool>(handles[static_cast<size_t>(i)]), i >= 5) << i;
    }
    EXPECT_EQ(Entries("AnswerItem"), 20u);
    for (int i = 5; i < 25; ++i) {
        EXPECT_FALSE(out[static_cast<size_t>(i)]->ActiveSelf());
        // Idle instances are parked under the pool manager's object, away from the parent they had
        // while in use.
        EXPECT_EQ(out[static_cast<size_t>(i)]->Parent(), ObjectPoolManager::Instance()->gameObject());
    }
    // Idle instances are handed out again, oldest first.
    EXPECT_EQ(Groups()->ObtainAnswerItemPrefab(), out[5]);
    EXPECT_TRUE(out[5]->ActiveSelf());
}

TEST_F(PoolsTest, SpawnRules) {
    engine::GameObject* first = Groups()->ObtainFlyCellPrefab();
    engine::GameObject* second = Groups()->ObtainFlyCellPrefab();  // the first is in use
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    Groups()->ReleaseFlyCellPrefab(first);
    Groups()->ReleaseFlyCellPrefab(second);
    // Destroyed behind the pool's back: never handed out again; the default capacity keeps the entry.
    engine::Destroy(first);
    EXPECT_EQ(Groups()->ObtainFlyCellPrefab(), second);
    // Still two: the dead entry of the first cell and the live one of the second. No new instance
    // was made, because the second was idle and could be reused.
    EXPECT_EQ(Entries("FlyCell"), 2u);
    // Paths share a group: the page group keys instances by their path.
    engine::GameObject* page = Groups()->ObtainUIPagePrefab("UI/Pages/Shop");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Name(), "Shop");
    EXPECT_EQ(Groups()->ObtainGameObject("NoSuchGroup", "", true), nullptr);
    Groups()->ReleaseGameObject("NoSuchGroup", page);  // nothing
}

TEST_F(PoolsTest, MisuseIsRefusedWithItsMessage) {
    engine::GameObject* cell = Groups()->ObtainFlyCellPrefab();
    Groups()->ReleaseFlyCellPrefab(cell);
    // A second hand-back is refused and leaves the entry as it was: the instance is handed out once.
    EXPECT_EQ(Message([&] { Groups()->ReleaseFlyCellPrefab(cell); }), "Spawn count is less than 0.");
    EXPECT_EQ(Groups()->ObtainFlyCellPrefab(), cell);
    // The only idle cell went out in the line above, so this call must produce a different one.
    // Had the refused release upset the spawn count, the same cell could be handed out twice.
    EXPECT_NE(Groups()->ObtainFlyCellPrefab(), cell);

    // The cell belongs to the fly cell pool. Each pool searches only its own entries, and the
    // message names the pool that was asked.
    EXPECT_EQ(Message([&] { Groups()->ReleaseAnswerItemPrefab(cell); }), "Can not find target in object pool 'AnswerItem'.");
    EXPECT_EQ(Message([&] { Groups()->ObtainMapLevelsPrefab(); }), "Target 'UI/Map/Levels' is invalid.");  // no template
    EXPECT_EQ(Message([&] { ObjectPoolManager::Instance()->CreateSingleSpawnObjectPool<PrefabInstanceObject>("FlyCell"); }),
              "Already exist object pool 'FlyCell'.");
    auto pool = Groups()->Group("UiPage")->Pool();
    EXPECT_EQ(Message([&] { pool->SetCapacity(-1); }), "Capacity is invalid.");
    EXPECT_EQ(Message([&] { pool->SetExpireTime(-1); }), "ExpireTime is invalid.");
    EXPECT_EQ(Message([&] { pool->Register(nullptr, false); }), "Object is invalid.");
    EXPECT_EQ(Message([&] { pool->Unspawn(static_cast<engine::GameObject*>(nullptr)); }), "Target is invalid.");
    // The refused setters must leave the settings as they were: neither -1 was stored.
    EXPECT_EQ(pool->Capacity(), 10);
    EXPECT_EQ(pool->AutoReleaseInterval(), 300);
    EXPECT_EQ(pool->ExpireTime(), 600);
}

TEST_F(PoolsTest, LoweringTheCapacityTrimsIdleAndDeadEntries) {
    auto pool = ObjectPoolManager::Instance()->CreateSingleSpawnObjectPool<PrefabInstanceObject>("Trim");
    std::vector<engine::GameObject*> objects;
    for (int i = 0; i < 4; ++i) {
        objects.push_back(engine::GameObject::Create("x"));
        // The wrapper's last flag says whether the entry may be released, the last argument of
        // Register whether it starts in use. So entry 1 is idle but locked, entry 3 is in use, and
        // entries 0 and 2 are idle and free to go.
        pool->Register(std::make_shared<PrefabInstanceObject>("x", objects.back(), i != 1), i == 3);
    }
    engine::Destroy(objects[2]);
    // Lowering the capacity trims at once. Four entries are three over the limit, but only two can
    // go, so the pool stays at two, above its capacity of 1.
    pool->SetCapacity(1);
    // Entry 0 (idle) and entry 2 (dead) go; entry 1 may not be released and entry 3 is in use.
    ASSERT_EQ(pool->Entries().size(), 2u);
    EXPECT_EQ(pool->Entries().front().object->Target(), objects[1]);
    EXPECT_EQ(pool->Entries().back().object->Target(), objects[3]);
}

class Effect : public engine::Component {};

TEST_F(PoolsTest, MonoPoolReusesFreedClones) {
    engine::ComponentRegistry::Instance().Register<Effect>("PoolsTestEffect");
    engine::GameObject* prefabObject = engine::GameObject::Create("Effect");
    Effect* prefab = prefabObject->AddComponent<Effect>();
    engine::GameObject* free = engine::GameObject::Create("Free");
    engine::GameObject* used = engine::GameObject::Create("Used");
    // Clones hang under the second argument while handed out and under the third while free, as
    // the parent checks below show.
    MonoPool<Effect> pool(prefab, used, free, true);
    Effect* a = pool.GetOne();
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, prefab);
    EXPECT_EQ(a->gameObject()->Parent(), used);
    pool.FreeOne(prefab);  // not handed out: ignored
    EXPECT_EQ(pool.FreeCount(), 0u);
    pool.FreeOne(a);
    EXPECT_FALSE(a->gameObject()->ActiveSelf());
    EXPECT_EQ(a->gameObject()->Parent(), free);
    EXPECT_EQ(pool.GetOne(), a);
    EXPECT_TRUE(a->gameObject()->ActiveSelf());
    // With false the handed-out clones go back to the free list and stay alive, so the next GetOne
    // can reuse one.
    pool.FreeAll(false);
    EXPECT_TRUE(pool.ListData().empty());
    EXPECT_EQ(pool.FreeCount(), 1u);
    // A handle is needed here because the clone is destroyed by the next call, after which a raw
    // pointer could not be tested.
    engine::Handle<Effect> handle(pool.GetOne());
    pool.FreeAll(true);
    EXPECT_FALSE(handle);
    EXPECT_EQ(pool.FreeCount(), 0u);
}

// Growth must happen while the contents are wrapped round. After 1 leaves the two-slot buffer, 3
// takes its slot, so the oldest value 2 sits behind it in memory. Adding 4 then grows the buffer
// to four slots, and copying has to start at the oldest value to give 2, 3, 4.
TEST(CircularQueueTest, GrowsKeepingOrder) {
    CircularQueue<int> q(2);
    q.Enqueue(1);
    q.Enqueue(2);
    EXPECT_EQ(q.Dequeue(), 1);
    q.Enqueue(3);
    q.Enqueue(4);
    EXPECT_EQ(q.GetCapacity(), 4);
    // The text lists all four slots, each followed by a comma; the unused last one is blank, hence
    // the double comma.
    EXPECT_EQ(q.ToString(), "<2,3,4,,");
    EXPECT_EQ(q.Dequeue(), 2);
    EXPECT_EQ(q.Dequeue(), 3);
    EXPECT_EQ(q.Dequeue(), 4);
    LogCapture log;
    // Taking from an empty queue does not throw: it logs, returns the default value of the type
    // and leaves the count at 0 rather than below it.
    EXPECT_EQ(q.Dequeue(), 0);
    EXPECT_EQ(q.GetCount(), 0);
    EXPECT_EQ(log.Count("Circular queue is empty!"), 1u);
    q.Enqueue(7);
    q.Clear();
    EXPECT_EQ(q.GetCount(), 0);
    // Clear drops the contents but keeps the grown buffer.
    EXPECT_EQ(q.GetCapacity(), 4);
    CircularQueue<std::string> texts(1);
    texts.Enqueue("a");
    texts.Enqueue("b");
    EXPECT_EQ(texts.Dequeue(), "a");
    EXPECT_THROW(CircularQueue<int>(0), std::invalid_argument);
}

}  // namespace
