// The report fields of a British player with a game user id, in driver runs of the game against the
// loopback game server and a loopback report endpoint: the first start looks the player's address up (a
// British one), registers with the game server and signs in to the cloud; the rows of the next start
// carry the British level version and the game user id the server gave. (Each start signs in to the cloud
// again after its active-user row is sent, so the cloud user id is checked in process, in
// online/cloud_sync_test.cpp; the login days appear only in the advert rows, ads/analytics_port_test.cpp.)
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "analytics/AnalyticsFixture.h"
#include "analytics/ReportRow.h"
#include "data/sqlite/SQLite3Operate.h"
#include "support/LoopbackGameServer.h"
#include "support/Process.h"

namespace lexora::testing {
namespace {

std::vector<ReportRow> RowsSince(const LoopbackHttpServer& reports, size_t since) {
    std::vector<ReportRow> rows;
    const auto requests = reports.Requests();
    for (size_t i = since; i < requests.size(); ++i) {
        if (std::optional<ReportRow> row = ReportRow::Parse(RowOf(requests[i]))) rows.push_back(*row);
    }
    return rows;
}

std::optional<ReportRow> FirstOf(const std::vector<ReportRow>& rows, const std::string& table) {
    for (const ReportRow& row : rows) {
        if (row.Table() == table) return row;
    }
    return std::nullopt;
}

// The game user id the game keeps in its archive's preferences ("" when it has none).
std::string ArchivedGameUserId(const TempDir& dir) {
    SQLite3Operate archive((dir.Path() / "Dynamic.db").string(), SQLite3OpenFlags::ReadOnly);
    std::vector<std::string> rows;
    std::string problem;
    if (!archive.QuietRows("SELECT TextValue FROM PlayerPrefsData WHERE PrefsKey = 'GameID'", &rows, &problem) || rows.empty()) {
        return "";
    }
    return rows[0];
}

TEST(ReportFieldsScriptTest, ABritishRegisteredPlayersRowsCarryTheLevelVersionAndTheGameUserId) {
    TempDir dir;
    LoopbackHttpServer reports(std::vector<LoopbackHttpServer::Reply>(400, {200, ""}));
    LoopbackGameServer server(dir.Str(), {{BQAnalyReport::HostSetting, reports.Url("/")}});
    server.SetClientIp("81.100.7.7");  // in the packaged British ranges
    const std::vector<std::string> args = {"--headless", "--data-dir", dir.Str(), "--script", "-"};
    const std::string script = "frames 400\nsettle 10\nframes 120\nsettle 10\n";

    const ProcessResult first = RunProcess(LEXORA_EXECUTABLE, args, script);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    ASSERT_EQ(server.RequestsTo("/common-getClientIP").size(), 1u);
    ASSERT_EQ(server.Cloud().Secrets().size(), 1u) << first.err;
    ASSERT_FALSE(server.Cloud().UidOfSecret(server.Cloud().Secrets()[0]).empty());
    const std::string gameUser = ArchivedGameUserId(dir);
    ASSERT_FALSE(gameUser.empty()) << "the game server's registration stored no game user id";

    const size_t before = reports.Requests().size();
    const ProcessResult second = RunProcess(LEXORA_EXECUTABLE, args, script);
    ASSERT_EQ(second.exitCode, 0) << second.err;
    const std::vector<ReportRow> rows = RowsSince(reports, before);

    const std::optional<ReportRow> entry = FirstOf(rows, "LevelEntry");
    ASSERT_TRUE(entry) << "no level entry row in the second run";
    EXPECT_EQ(entry->Json().at("levelVersion"), "british");

    const std::optional<ReportRow> active = FirstOf(rows, "UserActiveNEW");
    ASSERT_TRUE(active) << "no active-user row in the second run";
    EXPECT_EQ(active->Json().at("gameId"), gameUser);
}

}  // namespace
}  // namespace lexora::testing
