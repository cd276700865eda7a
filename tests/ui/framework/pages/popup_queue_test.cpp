// The pop-up queue: what is queued, refused and removed, and the parameters it compares.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "PagesFixture.h"
#include "ui/framework/pages/PageParam.h"

namespace lexora::testing {
namespace {

// A parameter with two fields, so that two objects can share one value and differ in the other.
// The queue tests rely on its JSON text to tell equal parameters from different ones.
struct RewardParam {
    int id = 0;
    std::string source;
    // Only members listed here reach the JSON text. One that is added but not listed would make
    // parameters that differ only in it look like duplicates.
    NLOHMANN_DEFINE_TYPE_INTRUSIVE(RewardParam, id, source)
};

// No page is opened in this fixture, so nothing drains the queues and the entries stay there to be
// inspected.
class PopupQueueTest : public PagesTest {
protected:
    PopupQueueTest() {
        MakeRoot();
        Row("UIHomePage", true);
        Row("UIGift", false, false, 4);
        Row("UIOffer", false, false, 2);
    }
    // Returns a copy, so it must be read again after each change. A queue that was never made and
    // an empty one look the same here; tests that care ask QueuedTasks directly.
    std::vector<PageManager::OpenTask> Queue(const std::string& fullPage) {
        const PageManager::Task* t = manager->QueuedTasks().Find(fullPage);
        return t ? t->list : std::vector<PageManager::OpenTask>{};
    }
};

// A parameter made from a shared pointer keeps that very object, so the id changed to 4 afterwards
// is seen through the copy. Asking for another type gives null instead of a conversion.
TEST(PageParamTest, SharesTheObjectAndAnswersItsTypeAndJson) {
    auto shared = std::make_shared<RewardParam>(RewardParam{3, "box"});
    PageParam p = shared;
    PageParam copy = p;
    EXPECT_TRUE(copy.SameObject(p));
    shared->id = 4;
    ASSERT_NE(copy.As<RewardParam>(), nullptr);
    EXPECT_EQ(copy.As<RewardParam>()->id, 4);
    EXPECT_EQ(copy.As<int>(), nullptr);
    EXPECT_EQ(copy.ToJson(), R"({"id":4,"source":"box"})");
    EXPECT_EQ(PageParam().ToJson(), "null");
    EXPECT_FALSE(PageParam(nullptr).HasValue());
    PageParam byValue = std::string("text");
    EXPECT_EQ(byValue.ToJson(), "\"text\"");
    // Equal text is not the same object: SameObject compares identity, while the queue's duplicate
    // check goes by value.
    EXPECT_FALSE(byValue.SameObject(PageParam(std::string("text"))));
}

TEST_F(PopupQueueTest, DuplicatesAreRefusedByNameAndParameterText) {
    LogCapture log;
    manager->AddOpenTask("UIGift", {}, "UIHomePage", -1);
    manager->AddOpenTask("UIGift", {}, "UIHomePage", -1);
    EXPECT_EQ(log.Count("AddOpenTask failed: Task is already exist!"), 1u);
    // These two differ in id, so both are queued although the name is the same.
    manager->AddOpenTask("UIOffer", RewardParam{1, "a"}, "UIHomePage", -1);
    manager->AddOpenTask("UIOffer", RewardParam{2, "a"}, "UIHomePage", -1);
    // Another object with the same values, queued under another full page: still a duplicate.
    manager->AddOpenTask("UIOffer", std::make_shared<RewardParam>(RewardParam{2, "a"}), "UIGameMenu", -1);
    EXPECT_EQ(log.Count("AddOpenTask failed: Task is already exist!"), 2u);
    auto queue = Queue("UIHomePage");
    ASSERT_EQ(queue.size(), 3u);
    // sort counts earlier entries of the same name, not the place in the queue: UIOffer gets 0 and
    // 1 although UIGift stands before both.
    EXPECT_EQ(queue[1].sort, 0);
    EXPECT_EQ(queue[2].sort, 1);
    EXPECT_EQ(queue[2].priority, 2);  // the row's priority
    // The refused task still left the queue of its full page behind, empty.
    ASSERT_NE(manager->QueuedTasks().Find("UIGameMenu"), nullptr);
    EXPECT_TRUE(Queue("UIGameMenu").empty());
    // One without a parameter and one with: not the same.
    manager->AddOpenTask("UIGift", RewardParam{}, "UIHomePage", 9);
    queue = Queue("UIHomePage");
    ASSERT_EQ(queue.size(), 4u);
    EXPECT_EQ(queue[3].sort, 1);
    EXPECT_EQ(queue[3].priority, 9);
}

// Each refusal has its own log text, and none of the three leaves an entry behind.
TEST_F(PopupQueueTest, FullPagesUnknownNamesAndAMissingFullPageAreRefused) {
    LogCapture log;
    manager->AddOpenTask("UIHomePage", {}, "UIHomePage", -1);
    EXPECT_TRUE(log.Contains("AddOpenTask failed: Should Add level 2 UI , open task name = UIHomePage"));
    manager->AddOpenTask("UINoRow", {}, "UIHomePage", -1);
    EXPECT_TRUE(log.Contains("AddOpenTask failed: no UISystemConfig row, open task name = UINoRow"));
    manager->AddOpenTask("UIGift");  // no full page is open
    EXPECT_TRUE(log.Contains("AddOpenTask failed: no full page is open, open task name = UIGift"));
    EXPECT_TRUE(Queue("UIHomePage").empty());
    // With no full page the queue routine ends at once.
    manager->AddOpenTask("UIGift", {}, "UIHomePage", -1);
    EXPECT_FALSE(manager->PopTaskRunning());
    EXPECT_EQ(Queue("UIHomePage").size(), 1u);
}

// Removal needs only the page name, not the full page. The two priorities differ so that the
// returned number tells which entry went: 6 belongs to id 1, which leaves id 2, and -1 means
// nothing was found.
TEST_F(PopupQueueTest, RemoveTakesOneEntryAndReturnsItsPriority) {
    manager->AddOpenTask("UIOffer", RewardParam{1, "a"}, "UIHomePage", 6);
    manager->AddOpenTask("UIOffer", RewardParam{2, "a"}, "UIHomePage", 8);
    EXPECT_EQ(manager->RemoveOpenTask("UIOffer"), 6);
    ASSERT_EQ(Queue("UIHomePage").size(), 1u);
    EXPECT_EQ(Queue("UIHomePage")[0].openParams.As<RewardParam>()->id, 2);
    EXPECT_EQ(manager->RemoveOpenTask("UIOffer"), 8);
    EXPECT_EQ(manager->RemoveOpenTask("UIOffer"), -1);
}

}  // namespace
}  // namespace lexora::testing

namespace lexora::testing {
namespace {

// Unlike the fixture above, this one has a full UI root and real pages, so the queue routine runs
// and opens what is queued.
class PopupQueueOrderTest : public UiPagesTest {
protected:
    PopupQueueOrderTest() {
        Page("UIHomePage", true);
        Page("A", true);
        Page("P", false);
        Page("Five", false, false, 5);
        Page("One", false, false, 1);
        Page("Three", false, false, 3);
        Page("Sync", false, false, 0);
        MakeUiRoot();
    }
    template <class F>
    bool RunUntil(F pred, int max = 120) {
        // The condition is tested before each frame, so one that already holds costs no frame. It
        // is called again for the result and should have no side effects.
        for (int i = 0; i < max && !pred(); ++i) Frames(1);
        return pred();
    }
    std::string Top() const { return manager->GetCurrentUIName(); }
};

// Lower priorities open first, whatever the order of adding: Five (5), One (1) and Three (3) open
// as One, Three, Five. Sync is added after One has opened and still goes before the two that wait.
TEST_F(PopupQueueOrderTest, PopupsOpenOneAtATimeInPriorityOrder) {
    Open("UIHomePage");
    Frames(1);
    // Without a full page name the task belongs to the full page now open, UIHomePage.
    manager->AddOpenTask("Five");
    manager->AddOpenTask("One");
    manager->AddOpenTask("Three");
    EXPECT_EQ(manager->ActivePageCount(), 1);  // nothing before the end of the frame
    Frames(1);
    EXPECT_EQ(Top(), "One");
    manager->AddOpenTask("Sync", {}, "", -999);
    Frames(30);
    EXPECT_EQ(Top(), "One");  // waits while a pop-up is open
    std::vector<std::string> order{"One"};
    for (int i = 0; i < 3; ++i) {
        manager->ClosePage(manager->CurrentPage());
        // The next pop-up does not open inside the close: the home page is on top first, and
        // frames must run before the queue moves on.
        EXPECT_EQ(Top(), "UIHomePage");
        ASSERT_TRUE(RunUntil([&] { return Top() != "UIHomePage"; }));
        order.push_back(Top());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"One", "Sync", "Three", "Five"}));
    manager->ClosePage(manager->CurrentPage());
    Frames(30);
    EXPECT_EQ(Top(), "UIHomePage");
    EXPECT_FALSE(manager->PopTaskRunning());
    EXPECT_EQ(lock->LockTimes(), 0);
}

// An entry added for a full page that is not open stays queued, and opening that page is not
// enough while a pop-up lies over it.
TEST_F(PopupQueueOrderTest, QueueWaitsForItsFullPageAndForPagesOverIt) {
    Open("A");
    Frames(1);
    manager->AddOpenTask("One", {}, "UIHomePage", -1);
    Frames(30);
    EXPECT_EQ(Top(), "A");
    // The home page comes, with a pop-up over it before the queue looks.
    Open("UIHomePage");
    Open("P");
    Frames(30);
    EXPECT_EQ(Top(), "P");
    manager->ClosePage(manager->CurrentPage());
    ASSERT_TRUE(RunUntil([&] { return Top() == "One"; }));
    // The entry leaves the list when its pop-up opens, but the queue of the full page itself
    // remains, so Find still returns it.
    EXPECT_TRUE(manager->QueuedTasks().Find("UIHomePage")->list.empty());
}

}  // namespace
}  // namespace lexora::testing
