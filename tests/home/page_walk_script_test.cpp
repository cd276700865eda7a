// Every page of the page table opened by name over the home page of a returning player, through the
// automation driver: no label or button of the page lies partly off the screen and no two of its labels
// overlap. Pages that cannot be judged this way say why and are skipped.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "data/sqlite/SQLite3Operate.h"
#include "support/EngineFixture.h"
#include "support/Process.h"
#include "support/ScreenDump.h"

namespace lexora::testing::page_walk_script_test {
namespace {

const std::string kPages = "UIRoot/PageRoot";

// The page names of the packaged page table, in its order.
std::vector<std::string> PageNames() {
    std::ifstream table(std::string(LEXORA_SOURCE_DIR) + "/content/db/Static.db/UISystemConfig.csv");
    std::vector<std::string> names;
    std::string line;
    std::getline(table, line);  // the header
    while (std::getline(table, line)) {
        const std::string name = line.substr(0, line.find(','));
        if (!name.empty()) names.push_back(name);
    }
    return names;
}

// Pages that say nothing about their layout when opened bare, with the reason.
const std::map<std::string, std::string>& NotJudged() {
    static const std::map<std::string, std::string> pages = {
        {"UIGameMenu", "the play page: the level tests judge it with its board"},
        {"UIHomePage", "the page under the walk: judged with every event open by the event-day home test"},
        {"UIGuideSwipe", "a tutorial over the first level's board: judged by the new player's tests"},
        {"UIGuideShuffle", "a tutorial over the play page: opened without it, it closes at once"},
        {"UIGuideHint", "a tutorial over the play page: judged by the new player's tests"},
        {"UIGuideSpyglass", "a tutorial over the play page: opened without it, it closes at once"},
    };
    return pages;
}

class PageWalkScriptTest : public ::testing::TestWithParam<std::string> {};

TEST_P(PageWalkScriptTest, ItsLabelsAndButtonsLieOnTheScreenWithoutOverlapping) {
    const std::string& page = GetParam();
    if (auto it = NotJudged().find(page); it != NotJudged().end()) GTEST_SKIP() << it->second;
    TempDir dir;
    RunProcess(LEXORA_EXECUTABLE, {"--headless", "--data-dir", dir.Str(), "--frames", "60"});
    QuietSignInReminder(dir.Str());
    {
        SQLite3Operate archive((dir.Path() / "Dynamic.db").string(), SQLite3OpenFlags::ReadWrite);
        ASSERT_TRUE(archive.Exec("UPDATE PlayerData SET CurrentLevel = 40005"));
    }
    const std::string root = kPages + "/" + page;
    const ProcessResult r = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--data-dir", dir.Str(), "--script", "-"},
                                       "frames 400\nopen " + page + "\nwait 3\ndump " + kPages + "\n");
    const auto dumps = DumpsOf(r.out, kPages);
    ASSERT_EQ(dumps.size(), 1u) << r.err;
    const DumpNodes& nodes = dumps[0];
    if (!VisibleNode(nodes, root)) GTEST_SKIP() << page << " does not stay open when opened bare";
    std::string report;
    for (const std::string& cut : OffScreen(nodes, root)) report += "  off the screen: " + cut + "\n";
    for (const std::string& pair : OverlappingLabels(nodes, root)) report += "  overlapping: " + pair + "\n";
    EXPECT_EQ(report, "") << page << "\n" << report;
}

INSTANTIATE_TEST_SUITE_P(EveryPage, PageWalkScriptTest, ::testing::ValuesIn(PageNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace lexora::testing::page_walk_script_test
