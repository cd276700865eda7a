// Exception rows: only messages naming an exception, scrubbed, bounded per exception and per run.
#include <gtest/gtest.h>

#include "analytics/AnalyticsFixture.h"
#include "app/startup/GameManager.h"
#include "engine/Application.h"
#include "analytics/TransitCustomEvent.h"
#include "app/core/Log.h"
#include "app/core/ReportSink.h"
#include "app/startup/GApplication.h"

namespace lexora {
namespace {

using testing::LoopbackHttpServer;

// Tests without a server count rows through Sent(), which reads the list kept by BQAnalyReport.
// That count is a running total within a test, so later expectations include the rows of earlier
// steps.
class ExceptionReportTest : public testing::AnalyticsTest {
protected:
    size_t Sent() {
        size_t n = 0;
        for (const auto& row : BQAnalyReport::Rows()) n += row.table == "vantor_log";
        return n;
    }
};

TEST_F(ExceptionReportTest, RowIsPostedOnceIndentedAndNeverRelayed) {
    // The one scripted reply is a 500, so the test also covers a post the server refuses: the row
    // must not be tried again.
    LoopbackHttpServer server({{500, ""}});
    UseHost(server.Url("/"));
    BQAnalyReport::ReportException("std::runtime_error Exception: fetch https://user:pw@api.example.com/v1/x?token=abc failed",
                                   "at Load (https://cdn.example.com/a?sig=1)\nat Main");
    ASSERT_TRUE(PumpUntil([&] { return server.Answered() == 1; }));
    const std::string row = RowOf(server.Requests()[0]);
    // The indentation is checked on the raw text, because parsing the row would lose it.
    EXPECT_NE(row.find("\n    \"table\": \"vantor_log\""), std::string::npos) << row;
    std::optional<ReportRow> parsed = ReportRow::Parse(row);
    ASSERT_TRUE(parsed);
    // Comparing vectors fixes the order of the keys as well as their names.
    EXPECT_EQ(parsed->Keys(), (std::vector<std::string>{"table", "userid", "appName", "version", "errorType", "errorLog",
                                                        "appOS", "BuildType"}));
    EXPECT_EQ(parsed->Text("version"), "Lexora" + engine::Application::Version());
    // A URL is cut down to scheme and host: user, password, path and query go, while the words
    // around it stay. The stack trace gets the same treatment and keeps its line break.
    EXPECT_EQ(parsed->Text("errorType"), "std::runtime_error Exception: fetch https://api.example.com failed");
    EXPECT_EQ(parsed->Text("errorLog"), "at Load (https://cdn.example.com)\nat Main");
    EXPECT_EQ(parsed->Text("appOS"), "ANDROID");
    EXPECT_EQ(parsed->Text("BuildType"), "release");
    // Five seconds of frames (50 of 0.1 s) give a second post time to show up before the count is
    // checked again.
    Frames(50, 0.1f);
    Settle();
    EXPECT_EQ(server.Answered(), 1);
    EXPECT_EQ(TransitCustomEvent::CurrentInstance(), nullptr);
}

TEST_F(ExceptionReportTest, OnlyMessagesNamingAnExceptionAreSent) {
    // The match is case-sensitive: "exception" in lower case does not count, while
    // "InvalidOperationException" below does, although the word is only part of a longer name.
    for (const char* message : {"custom message at exception level", "NullReference exception", "Error: broken"}) {
        BQAnalyReport::ReportException(message, "trace");
    }
    EXPECT_EQ(Sent(), 0u);
    BQAnalyReport::ReportException("InvalidOperationException: x", "trace");
    EXPECT_EQ(Sent(), 1u);
}

TEST_F(ExceptionReportTest, FloodOfOneExceptionSendsAtMostTheConfiguredNumber) {
    // Two limits work together: at most 2 rows for the same exception and 5 rows for the whole
    // run.
    UseHost("", {{BQAnalyReport::ExceptionRepeatSetting, 2}, {BQAnalyReport::ExceptionRunSetting, 5}});
    for (int i = 0; i < 60; ++i) BQAnalyReport::ReportException("std::logic_error Exception: every frame", "at Update");
    EXPECT_EQ(Sent(), 2u);
    // Other exceptions still go out, up to the run's limit.
    for (int i = 0; i < 10; ++i) BQAnalyReport::ReportException("Exception " + std::to_string(i), "at Update");
    // The flood used 2 of the 5, so only three of these ten distinct messages still fit.
    EXPECT_EQ(Sent(), 5u);
    BQAnalyReport::ResetRunLimits();
    BQAnalyReport::ReportException("std::logic_error Exception: every frame", "at Update");
    // The reset clears both limits, since this exception had already used its own 2. The rows
    // already listed stay, hence 5 + 1.
    EXPECT_EQ(Sent(), 6u);
}

// Through the engine's log: an exception logged by game code becomes a row, an error does not.
TEST_F(ExceptionReportTest, ApplicationHandlerPassesExceptionEntriesOnly) {
    engine::GameObject* go = engine::GameObject::Create("GApplication");
    GApplication* app = go->AddComponent<GApplication>();
    // Both calls carry the same message and trace, so the log type alone decides which one becomes
    // a row.
    app->HandleExceptionLog("std::runtime_error Exception: boom", "trace", engine::LogType::Exception);
    app->HandleExceptionLog("std::runtime_error Exception: boom", "trace", engine::LogType::Error);
    EXPECT_EQ(Sent(), 1u);
}

}  // namespace
}  // namespace lexora
