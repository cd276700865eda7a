// The progress comparison and its confirmation, on node trees built here: the comparison's rows of the
// cloud record against this device with the larger value red; both pages' buttons answering the action;
// the confirmation's header for either choice, its red values and the tip's line breaks.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "app/core/ReportSink.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/LocalLanguage.h"
#include "app/items/ItemIds.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/Clock.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "meta/daily/DailyLevelDayLocalData.h"
#include "meta/profile/ThemeManager.h"
#include "online/OnlineFixture.h"
#include "online/SyncPageWidgets.h"
#include "online/UISyncUserBaseChoose.h"
#include "online/UISyncUserBaseConfirm.h"
#include "online/sync/UserBase.h"
#include "ui/framework/widgets/UGUIUtility.h"

namespace lexora::testing {
namespace {

class SyncComparePagesTest : public OnlineTest {
protected:
    SyncComparePagesTest() : events(std::make_shared<EventsSeen>()) {
        DataManager::Instance()->Init();
        ThemeManager::Instance()->Init();
        ReportSink::Install(events);
    }
    ~SyncComparePagesTest() override { ReportSink::Install(nullptr); }

    static PlayerData& Player() { return *DataManager::Player; }

    // A page object with a text node at each path and a button at each button path, the page added last
    // (as the factory does, after the template's nodes exist) and woken.
    template <class Page>
    Page* Build(const std::vector<std::string>& texts, const std::vector<std::string>& buttons) {
        engine::GameObject* root = engine::CreateUINode("Page");
        for (const std::string& path : texts) NodeAt(root, path)->AddComponent<engine::Text>();
        for (const std::string& path : buttons) NodeAt(root, path)->AddComponent<engine::Button>();
        Page* page = root->AddComponent<Page>();
        page->PageAwake();
        return page;
    }
    static engine::GameObject* NodeAt(engine::GameObject* root, const std::string& path) {
        engine::GameObject* node = root;
        size_t start = 0;
        while (start <= path.size()) {
            const size_t end = std::min(path.find('/', start), path.size());
            const std::string name = path.substr(start, end - start);
            engine::GameObject* child = node->FindChild(name);
            node = child ? child : engine::CreateUINode(name, node);
            start = end + 1;
        }
        return node;
    }
    static engine::Text* TextAt(PageBase* page, const std::string& path) {
        return UGUIUtility::FindComponent<engine::Text>(page->gameObject(), path);
    }
    static void Click(PageBase* page, const std::string& path) {
        UGUIUtility::FindComponent<engine::Button>(page->gameObject(), path)->onClick.Invoke();
    }
    // Records the answers the page gives.
    static std::function<void(bool)> Recorder(std::vector<bool>& answers) {
        return [&answers](bool value) { answers.push_back(value); };
    }

    std::shared_ptr<EventsSeen> events;
};

const std::vector<std::string> kRows = {"Level", "Daily", "Coin", "Themes", "Date", "TotalLogins", "BadgeNumber"};

TEST_F(SyncComparePagesTest, TheComparisonShowsTheCloudLeftAndTheDeviceRightWithTheLargerRed) {
    // This device: level 6, 2 completed daily levels of 3 dealt, 900 coins, the themes owned at start.
    Player().CurrentLevel = 40005;
    Player().AddProp(kCoinItemId, 900 - Player().GetBalance());
    SQLite3Operate* archive = DataManager::Instance()->LocalSQLite3Operate.get();
    ASSERT_NE(archive, nullptr);
    for (const auto& [date, done] : {std::pair{"01/01/2026", true}, {"01/02/2026", false}, {"01/03/2026", true}}) {
        DailyLevelDayLocalData day;
        day.Date = date;
        day.LevelID = 1;
        day.Completed = done;
        ASSERT_TRUE(archive->InsertT(day));
    }
    ASSERT_EQ(ThemeManager::Instance()->UnlockThemeCount(), 1);
    const std::string now = CommonMethod::DateTimeToString(engine::Clock::LocalNow(), "yyyy-MM-dd HH:mm:ss");

    std::vector<std::string> texts;
    for (const std::string& row : kRows) {
        texts.push_back("Panel/EventLeft/" + row);
        texts.push_back("Panel/EventRight/" + row);
    }
    auto* page = Build<UISyncUserBaseChoose>(texts, {"Panel/EventLeft/Button", "Panel/EventRight/Button"});
    UserBase cloud;
    cloud.Level = 40123;
    cloud.Daily = 2;
    cloud.Coin = 300;
    cloud.Date = "2025-12-24 18:30:00";
    page->pageParam = cloud;
    page->OnBeginOpen(false);

    const engine::Color red = SyncPageWidgets::kRed, black = SyncPageWidgets::kBlack;
    struct Row {
        std::string row, cloudText;
        engine::Color cloudColour;
        std::string localText;
        engine::Color localColour;
    };
    const Row rows[] = {
        {"Level", "124", red, "6", black},                        // the cloud ahead
        {"Daily", "2", black, "2", black},                        // equal: both black
        {"Coin", "300", black, "900", red},                       // the device ahead
        {"Themes", "5", red, "1", black},                         // level 40123 owns the five common themes up to 40100
        {"Date", "2025-12-24 18:30:00", black, now, black},       // dates are never red
        {"TotalLogins", "0", black, "0", black},                  // no achievements in this game
        {"BadgeNumber", "0", black, "0", black},
    };
    for (const Row& r : rows) {
        engine::Text* left = TextAt(page, "Panel/EventLeft/" + r.row);
        engine::Text* right = TextAt(page, "Panel/EventRight/" + r.row);
        EXPECT_EQ(left->text(), r.cloudText) << r.row;
        EXPECT_EQ(left->color(), r.cloudColour) << r.row;
        EXPECT_EQ(right->text(), r.localText) << r.row;
        EXPECT_EQ(right->color(), r.localColour) << r.row;
    }
    EXPECT_EQ(events->names, std::vector<std::string>{"synchronize_popup"});

    // The record as the sync manager hands it (JSON) reads the same; a page reopened on another record
    // turns a red value black again.
    page->pageParam = nlohmann::json{{"Level", 40001}, {"Daily", 9}, {"Coin", 5000}, {"Date", "d"}};
    page->OnBeginOpen(false);
    EXPECT_EQ(TextAt(page, "Panel/EventLeft/Level")->text(), "2");
    EXPECT_EQ(TextAt(page, "Panel/EventLeft/Level")->color(), black);
    EXPECT_EQ(TextAt(page, "Panel/EventRight/Level")->color(), red);
    EXPECT_EQ(TextAt(page, "Panel/EventLeft/Coin")->color(), red);
    EXPECT_EQ(TextAt(page, "Panel/EventRight/Coin")->color(), black);
    EXPECT_EQ(TextAt(page, "Panel/EventLeft/Daily")->color(), red);
}

TEST_F(SyncComparePagesTest, TheButtonsAnswerTheActionTrueForThisDeviceFalseForTheCloud) {
    std::vector<bool> answers;
    auto* choose = Build<UISyncUserBaseChoose>({}, {"Panel/EventLeft/Button", "Panel/EventRight/Button"});
    Click(choose, "Panel/EventRight/Button");  // before Init: no action, nothing happens
    choose->Init(Recorder(answers));
    Click(choose, "Panel/EventRight/Button");
    Click(choose, "Panel/EventLeft/Button");
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));

    answers.clear();
    auto* confirm = Build<UISyncUserBaseConfirm>({"Panel/Title"}, {"Panel/ButtonLeft", "Panel/ButtonRight"});
    confirm->Init(Recorder(answers), true);
    Click(confirm, "Panel/ButtonLeft");
    Click(confirm, "Panel/ButtonRight");
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
}

TEST_F(SyncComparePagesTest, TheConfirmationNamesTheChoiceAndShowsTheValuesRed) {
    const std::vector<std::string> values = {"Panel/Values/Level",  "Panel/Values/Daily",       "Panel/Values/Coin",
                                             "Panel/Values/Themes", "Panel/Values/BadgeNumber", "Panel/Values/TotalLogins"};
    std::vector<std::string> texts = values;
    texts.push_back("Panel/Title");
    texts.push_back("Panel/Tip");
    LocalLanguage* language = LocalLanguage::Instance();
    for (bool cloud : {true, false}) {
        auto* page = Build<UISyncUserBaseConfirm>(texts, {"Panel/ButtonLeft", "Panel/ButtonRight"});
        page->Init([](bool) {}, cloud);
        const std::string chosen = language->Item(cloud ? UISyncUserBaseConfirm::kCloudChosenText : UISyncUserBaseConfirm::kLocalChosenText);
        ASSERT_FALSE(chosen.empty());
        EXPECT_EQ(TextAt(page, "Panel/Title")->text(), CommonMethod::GetText(language->Item(UISyncUserBaseConfirm::kHeaderText), chosen));
        EXPECT_NE(TextAt(page, "Panel/Title")->text().find(chosen), std::string::npos) << cloud;
    }

    // Level id, daily count, coins, themes, badges, login days.
    auto* page = Build<UISyncUserBaseConfirm>(texts, {});
    page->pageParam = std::vector<int>{40123, 7, 850, 3, 4, 12};
    page->OnBeginOpen(false);
    const std::vector<std::string> shown = {"124", "7", "850", "3", "4", "12"};
    for (size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(TextAt(page, values[i])->text(), shown[i]) << values[i];
        EXPECT_EQ(TextAt(page, values[i])->color(), SyncPageWidgets::kRed) << values[i];
    }
    // The stored tip holds a backslash-n: it shows as a line break.
    const std::string tip = TextAt(page, "Panel/Tip")->text();
    EXPECT_NE(tip.find('\n'), std::string::npos);
    EXPECT_EQ(tip.find("\\n"), std::string::npos);

    // A short list shows the missing values as 0 and says so.
    LogCapture log;
    page->pageParam = std::vector<int>{40010, 1};
    page->OnBeginOpen(false);
    EXPECT_EQ(TextAt(page, values[0])->text(), "11");
    EXPECT_EQ(TextAt(page, values[5])->text(), "0");
    EXPECT_TRUE(log.Contains("[SyncConfirm] expected 6 values, got 2"));
}

}  // namespace
}  // namespace lexora::testing
