// The older achievement list "UIAchiviment" over the packaged template and the packaged tasks: an
// opening builds one cell per visible task but the login task, in the manager's order; the next opening
// reuses the cells; an opening after a reward presentation keeps the list; an opening from a level
// claims nothing; an expired cell leaves on the next tick.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "AchievementFixture.h"
#include "engine/assets/Template.h"
#include "meta/achievements/AchivimentManager.h"
#include "meta/achievements/ui/UIAchiviment.h"
#include "meta/achievements/ui/UIAchivimentCell.h"

namespace lexora::testing {
namespace {

class AchievementListPageTest : public AchievementTest {
protected:
    AchievementListPageTest() {
        Manager().Init();
        std::ifstream in(std::string(LEXORA_BUILD_ASSETS) + "/Bundles/UI/Medal/UIAchiviment.prefab.json");
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        std::shared_ptr<engine::Template> tmpl = engine::Template::Parse(text.str(), "UIAchiviment", &error);
        engine::GameObject* go = tmpl ? tmpl->Instantiate() : nullptr;
        page = go ? go->GetComponent<UIAchiviment>() : nullptr;
        if (page) page->PageAwake();
    }

    void Open(UIAchivementEnterForm from) {
        page->pageParam = AchivimentOpenParams(false, false, from, false);
        page->OnBeginOpen(false);
    }
    // The visible tasks but the login task, in the manager's order.
    static std::vector<int> Listed() {
        std::vector<int> ids;
        for (AchivimentTaskBase* task : Manager().GetAchivimentTaskList2(TaskType::Task_Unknow)) {
            if (task->GetType() != TaskType::Task_Login && Manager().IsTaskVisiable(task->Id())) ids.push_back(task->Id());
        }
        return ids;
    }
    std::vector<engine::GameObject*> CellObjects() const {
        std::vector<engine::GameObject*> objects;
        for (int id : page->CellTaskIds()) objects.push_back(page->GetCell(id)->ui());
        return objects;
    }

    UIAchiviment* page = nullptr;
};

TEST_F(AchievementListPageTest, AnOpeningListsTheVisibleTasksButLoginAndReusesItsCells) {
    ASSERT_TRUE(page);
    const std::vector<int> listed = Listed();
    ASSERT_FALSE(listed.empty()) << "the packaged tasks give the page something to list";
    Open(UIAchivementEnterForm::OutGame);
    EXPECT_EQ(page->CellTaskIds(), listed);
    EXPECT_TRUE(page->IsAutoReward());
    for (int id : page->CellTaskIds()) EXPECT_NE(Manager().GetAchivimentTask(id)->GetType(), TaskType::Task_Login) << id;
    const std::vector<engine::GameObject*> cells = CellObjects();

    // From a level: the same cells, which claim nothing at this opening.
    Open(UIAchivementEnterForm::InGame);
    EXPECT_EQ(CellObjects(), cells);
    EXPECT_FALSE(page->IsAutoReward());

    // A reward presentation cleared the flag: the opening keeps the list as it is, the next rebuilds.
    page->DeleteCell(*page->GetCell(listed.front()));
    UIAchiviment::isNeedRebuild = false;
    Open(UIAchivementEnterForm::OutGame);
    EXPECT_TRUE(UIAchiviment::isNeedRebuild);
    EXPECT_EQ(page->CellTaskIds(), listed);
    page->OnBeginClose();
}

TEST_F(AchievementListPageTest, AnExpiredCellLeavesOnTheNextTick) {
    ASSERT_TRUE(page);
    Open(UIAchivementEnterForm::OutGame);
    std::vector<int> ids = page->CellTaskIds();
    ASSERT_FALSE(ids.empty());
    page->OnExpired(*page->GetCell(ids.front()));
    EXPECT_EQ(page->ExpiredCount(), 1u);
    EXPECT_EQ(page->CellTaskIds(), ids) << "kept until the tick";
    page->OnTimer();
    ids.erase(ids.begin());
    EXPECT_EQ(page->CellTaskIds(), ids);
    EXPECT_EQ(page->ExpiredCount(), 0u);
    page->OnBeginClose();
}

}  // namespace
}  // namespace lexora::testing
