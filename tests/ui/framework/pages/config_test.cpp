// Page rows of UISystemConfig and the page factory.
#include <gtest/gtest.h>

#include "support/EngineFixture.h"
#include "ui/framework/pages/PageFactory.h"
#include "PagesFixture.h"

namespace lexora::testing {
namespace {

using ConfigTest = PagesTest;

TEST_F(ConfigTest, RowKeepsEveryColumnThroughTheTableAndPrintsThemInOrder) {
    // Neighbouring columns of the same type get different values (true and false, 7 and 3, "de"
    // and "fr"), so swapping two of them would change the printed text.
    UISystemConfig row("UIShop", "UI/Shop/UIShop", true, false, 7, 3, "1&0&1", 0.6f, true, 42, "de", "fr");
    ASSERT_TRUE(db->InsertT(row));
    auto read = PageFactory().GetPageConfig("UIShop");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->ToString(),
              "UISystemConfig : Name = UIShop, Path = UI/Shop/UIShop, CloseOtherPage = True, CanBack = False, "
              "Priority = 7, openSound = 3, mainUIButton = 1&0&1, MaskAlpha = 0.6, NeedCache = True, LevelID = 42, "
              "Path_DE = de, Path_French = fr");
    // The enum counts from 0, so the last of the twelve columns is 11. The same numbers index
    // Infos, as the MaskAlpha check shows.
    EXPECT_EQ(static_cast<int>(UISystemConfigEnum::Path_French), 11);
    EXPECT_EQ(SyncFactory::GetSyncProperty<UISystemConfig>().Infos[static_cast<int>(UISystemConfigEnum::MaskAlpha)]->Name,
              "MaskAlpha");
}

TEST_F(ConfigTest, LookupReadsAnewEachTimeAndTheFirstOfTwoRowsWins) {
    // Both inserts succeed, as names need not be unique in the table. The rows differ in every
    // flag checked, so the result tells which one was read.
    Row("UIDup", true, true, 1);
    Row("UIDup", false, false, 9);
    PageFactory factory;
    auto first = factory.GetPageConfig("UIDup");
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->CloseOtherPage);
    EXPECT_EQ(first->Priority, 1);
    auto again = factory.GetPageConfig("UIDup");
    // The first result is still held here, so a different address proves a new object and not
    // reused memory.
    EXPECT_NE(first.get(), again.get());
    EXPECT_FALSE(factory.GetPageConfig("UINone"));
    // A name that is text, not part of the statement.
    EXPECT_FALSE(factory.GetPageConfig("x' OR '1'='1"));
}

TEST_F(ConfigTest, MissingRowOrTemplateMakesNoPageAndOpensNothing) {
    MakeRoot();
    // This row is found but its template is not, so the two opens below fail at different stages.
    Row("UINoTemplate", false, true, 0, "", -1, false, "UI/Test/Missing");
    LogCapture log;
    EXPECT_EQ(manager->OpenUI("UINoRow"), nullptr);
    EXPECT_TRUE(log.Contains("Cannot load 'UiLayerConfig' named UINoRow"));
    EXPECT_EQ(manager->OpenUI("UINoTemplate"), nullptr);
    // Gives any work begun by the failed opens time to run before the state is checked. A lock
    // count left behind would keep the input blocked.
    Frames(5);
    EXPECT_EQ(manager->ActivePageCount(), 0);
    EXPECT_EQ(manager->GetCurrentUIName(), "");
    EXPECT_EQ(lock->LockTimes(), 0);
    EXPECT_FALSE(PageManager::OpenTaskOpening);
}

TEST_F(ConfigTest, InitTwiceIsAnErrorAndUninitBeforeInitToo) {
    PageManager::OpenTaskOpening = true;  // left by a manager whose opening was cut short by a reload
    MakeRoot();
    // The flag is static and outlives a manager, so Init has to reset it.
    EXPECT_FALSE(PageManager::OpenTaskOpening);
    LogCapture log;
    manager->Init();
    EXPECT_TRUE(log.Contains("PageManager.Init: Already initialized!"));
    manager->Uninit();
    Frames(2);
    EXPECT_FALSE(manager->IsInitialized());
    // The manager is uninitialised again by now, so this call takes the same refused path as an
    // Uninit with no Init before it.
    manager->Uninit();
    EXPECT_TRUE(log.Contains("PageManager.Uninit: not initizlie!"));
    EXPECT_EQ(lock->LockTimes(), 0);
}

}  // namespace
}  // namespace lexora::testing
