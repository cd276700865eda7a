// The shop in the running game through the automation driver: a player at home opens the shop from the
// top bar, buys a coin pack from the local store stand-in, claims the reward page, and the top bar's
// coin count rises by the pack's coins; a screenshot of the shop is taken.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "data/sqlite/SQLite3Operate.h"
#include "support/EngineFixture.h"
#include "support/Process.h"

namespace lexora::testing {
namespace {

const std::string kShopButton = "UIRoot/PageRoot/UIHomePage/MainUI/Top/Gold/Button";
const std::string kShop = "UIRoot/PageRoot/LexoraShop";
const std::string kCoins = kShop + "/MainUI/Top/Gold/Text";
const std::string kOpenShop = "frames 400\npress " + kShopButton + "\nframes 60\n";

ProcessResult RunGame(const TempDir& dir, const std::string& script) {
    ProcessResult r = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--data-dir", (dir.Path() / "data").string(), "--script", "-"}, script);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return r;
}

std::vector<nlohmann::json> Nodes(const std::string& out) {
    std::vector<nlohmann::json> nodes;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line[0] == '{') nodes.push_back(nlohmann::json::parse(line, nullptr, false));
    }
    return nodes;
}

std::optional<std::string> TextOf(const std::vector<nlohmann::json>& nodes, const std::string& path) {
    for (const auto& n : nodes) {
        if (n.is_object() && n["path"] == path && n["text"].is_string()) return n["text"].get<std::string>();
    }
    return std::nullopt;
}

TEST(ShopScript, TheTopBarOpensTheShopAndABoughtCoinPackRaisesTheCoins) {
    TempDir dir;
    RunGame(dir, "frames 60\n");
    QuietSignInReminder((dir.Path() / "data").string());
    {
        // Past the first level's tutorial, so the game starts at home.
        SQLite3Operate archive((dir.Path() / "data" / "Dynamic.db").string(), SQLite3OpenFlags::ReadWrite);
        ASSERT_TRUE(archive.Exec("UPDATE PlayerData SET CurrentLevel = ?", {Value(40002)}));
    }
    // Where the 1200-coin row's price button lies in the short list.
    ProcessResult r = RunGame(dir, kOpenShop + "dump " + kShop + "\n");
    const std::vector<nlohmann::json> nodes = Nodes(r.out);
    const std::optional<std::string> before = TextOf(nodes, kCoins);
    ASSERT_TRUE(before);
    std::optional<std::pair<double, double>> tap;
    const std::string rows = kShop + "/Panel/Scroll View/Viewport/Content/NormalPanel/NormalItem/Panel";
    for (size_t i = 0; i + 1 < nodes.size() && !tap; ++i) {
        if (!nodes[i].is_object() || nodes[i]["path"] != rows + "/Gold/Count" || nodes[i]["text"] != "1200" ||
            !nodes[i]["active"].get<bool>()) {
            continue;
        }
        for (size_t j = i; j < nodes.size(); ++j) {
            if (nodes[j]["path"] == rows + "/OriginalBuyButton" && nodes[j]["active"].get<bool>()) {
                const auto& rect = nodes[j]["rect"];
                tap = {rect[0].get<double>() + rect[2].get<double>() / 2, rect[1].get<double>() + rect[3].get<double>() / 2};
                break;
            }
        }
    }
    ASSERT_TRUE(tap) << "no 1200-coin row in the short list";

    const std::string shot = (dir.Path() / "shop.png").string();
    std::ostringstream script;
    script << kOpenShop << "tap " << static_cast<int>(tap->first) << " " << static_cast<int>(tap->second) << "\nframes 120\n"
           << "press UIRoot/PageRoot/GameReward/Panel/ClaimButton\nframes 120\ndump " << kCoins << "\nscreenshot " << shot << "\n";
    r = RunGame(dir, script.str());
    const std::optional<std::string> after = TextOf(Nodes(r.out), kCoins);
    ASSERT_TRUE(after) << r.err;
    EXPECT_EQ(std::stoi(*after), std::stoi(*before) + 1200);
    EXPECT_TRUE(std::filesystem::exists(shot));
}

}  // namespace
}  // namespace lexora::testing
