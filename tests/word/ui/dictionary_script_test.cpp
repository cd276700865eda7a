// The dictionary and how-to-play pages in the running game through the automation driver: opened by
// name with the tapped word, the dictionary posts it to a loopback server and shows the canned reply;
// the how-to-play page pages with a swipe.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "DictionaryFixture.h"
#include "engine/Gzip.h"
#include "support/EngineFixture.h"
#include "support/Process.h"

using lexora::testing::LoopbackHttpServer;
using lexora::testing::RunProcess;
using lexora::testing::TempDir;

namespace {

TEST(DictionaryScriptTest, TheTappedWordIsPostedAndItsDefinitionsShow) {
    LoopbackHttpServer server({{200, R"({"code": 0, "data": [{"word": "zebra", "definitions": [
                                   {"txt": "A striped horse.", "pos": {"name": "noun"}}]}]})", "application/json", true}});
    TempDir dir;
    const std::string settings = (dir.Path() / "settings.json").string();
    lexora::testing::WriteDictionarySettings(settings, server);
    const std::string page = "UIRoot/PageRoot/Dictionary/Panel/BG_Max/";
    const std::string howTo = "UIRoot/PageRoot/HowToPlay/Panel/";
    auto r = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--data-dir", (dir.Path() / "data").string(), "--script", "-"},
                        "frames 400\nopen Dictionary Zebra\nsettle\ndump " + page +
                            "\npress " + page + "Close\nframes 5\nopen HowToPlay\nframes 5\n"
                            "swipe 460 580 260 580 10\nframes 20\ndump " + howTo + "Signs\nopen\n",
                        {{"LEXORA_SETTINGS", settings}});
    // Only the last line fails, on purpose: "open" without a page name is refused with its usage.
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find("script line 12: open: usage: open PAGE"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("script line"), r.err.rfind("script line")) << r.err;

    std::map<std::string, nlohmann::json> nodes;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line);
        nodes[j["path"]] = j;
    }
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].target, "/dictionary");
    EXPECT_EQ(requests[0].Header("authorization"), "Api-Key " + lexora::testing::kDictionaryKey);
    EXPECT_EQ(requests[0].Header("content-encoding"), "gzip");
    EXPECT_EQ(engine::Gzip::Decompress(requests[0].body), R"({"words":["Zebra"]})");

    const std::string block = page + "Scroll View/Viewport/Content/Img_Violet_Bg/Text_Des_1";
    ASSERT_TRUE(nodes.count(block)) << r.out;
    EXPECT_EQ(nodes[block]["text"], "<size=20> </size>\n<size=80>zebra</size>\n<size=24> </size>\n"
                                    "<size=41>1.(noun)A striped horse.</size>\n<size=30> </size>\n"
                                    "<size=30><color=#4F4D55D1>powered by Wordnik\n</color></size>");
    EXPECT_EQ(nodes[page + "Title/Text"]["text"], "ZEBRA");
    EXPECT_EQ(nodes[page + "Image_Loading"]["active"], false);
    EXPECT_EQ(nodes[page + "Text_Error_Des"]["active"], false);
    EXPECT_EQ(nodes[page + "UnkuownWord"]["active"], false);
    // The swipe to the left turned to the second page.
    for (int i = 0; i < 3; ++i) {
        const std::string dot = howTo + "Signs/Sign" + std::to_string(i) + "/Dot";
        ASSERT_TRUE(nodes.count(dot)) << r.out;
        EXPECT_EQ(nodes[dot]["active"], i == 1) << dot;
    }
    EXPECT_EQ(r.err.find(lexora::testing::kDictionaryKey), std::string::npos);
    EXPECT_EQ(r.out.find(lexora::testing::kDictionaryKey), std::string::npos);
}

}  // namespace
