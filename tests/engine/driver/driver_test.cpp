// The automation driver end to end: lexora --headless --script with the packaged test scene, and the
// window under Xvfb; in process, the wait for work on other threads and the commands the game adds.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <atomic>
#include <set>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/MainThread.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/driver/ScriptDriver.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineOnlyFixture.h"
#include "support/Process.h"

using lexora::testing::RunProcess;
using lexora::testing::TempDir;

namespace {

// Checks the script driver in two ways. The process tests start the lexora executable with a
// script on its standard input and judge it by exit code, JSON lines on standard output and
// messages on standard error; Args builds that command line and JsonLines parses the output. Exit
// code 0 means a run without failures, 1 that a command failed, 2 that the script could not be
// read. The in-process tests hand single lines to ScriptDriver::Execute, with the line number used
// in error messages, and read its result and two string streams.
std::vector<std::string> Args(const TempDir& dir, std::vector<std::string> extra = {}) {
    std::vector<std::string> args{"--headless", "--scene", "DriverTest", "--data-dir", (dir.Path() / "data").string(),
                                  "--script", "-"};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

// Parses one JSON value from a line and skips blank ones. Text that is not JSON makes parse throw
// and so fails the test, which means stray output on standard output does not go unnoticed.
std::vector<nlohmann::json> JsonLines(const std::string& out) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
    }
    return lines;
}

TEST(DriverTest, DumpsPressesAndReportsPrefs) {
    TempDir dir;
    // The script ends with "frames x", which would fail; quit must end the run before it, or the
    // exit code would not be 0. The comment and the blank line at the top must be passed over.
    auto r = RunProcess(LEXORA_EXECUTABLE, Args(dir),
                        "# comment\n\nframes 2\ndump DriverTest/Play\npress DriverTest/Play\ndump DriverTest/Status\n"
                        "clock 2026-05-01T08:30:00+02:00\nwait 0.5\npause\nwait 60\nresume\nprefs\nquit\nframes x\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto lines = JsonLines(r.out);
    // The four lines are Play and its child Label from the first dump, Status from the second, and
    // the preferences.
    ASSERT_EQ(lines.size(), 4u) << r.out;
    EXPECT_EQ(lines[0]["path"], "DriverTest/Play");
    EXPECT_EQ(lines[0]["active"], true);
    EXPECT_EQ(lines[0]["interactable"], true);
    // The values are x, y, width and height in pixels. The button is centred on the 720 x 1280
    // screen: 180 + 360 / 2 = 360 and 580 + 120 / 2 = 640.
    EXPECT_EQ(lines[0]["rect"], nlohmann::json::parse("[180.0, 580.0, 360.0, 120.0]"));
    EXPECT_EQ(lines[1]["path"], "DriverTest/Play/Label");
    EXPECT_EQ(lines[1]["text"], "Play");
    // Null, not false: a label is nothing that could be pressed, which differs from a button that
    // is switched off.
    EXPECT_EQ(lines[1]["interactable"], nullptr);
    EXPECT_EQ(lines[2]["text"], "Play pressed");
    EXPECT_TRUE(lines[3].is_object());  // the preferences
}

TEST(DriverTest, FailingCommandsReportAndExitNonZero) {
    TempDir dir;
    auto r = RunProcess(LEXORA_EXECUTABLE, Args(dir), "press DriverTest/Missing\nbogus 1\nframes 1\ndump DriverTest/Status\n");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("script line 1: press: no node at path 'DriverTest/Missing'"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("script line 2: unknown command 'bogus'"), std::string::npos) << r.err;
    EXPECT_EQ(JsonLines(r.out).size(), 1u);  // the rest of the script still ran
    auto unreadable = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--script", (dir.Path() / "none.txt").string(),
                                                     "--data-dir", (dir.Path() / "data").string()});
    // The file was not created, so there is no script to run. Code 2 keeps this apart from a
    // script that ran with failing lines.
    EXPECT_EQ(unreadable.exitCode, 2);
}

// Commands outside the driver's limits are usage errors: the run goes on and ends with status 1.
TEST(DriverTest, CommandsOutsideTheLimitsAreUsageErrors) {
    TempDir dir;
    struct Case {
        std::string line;
        std::string error;
    };
    // Points run from 0 up to but not including the screen size, so 720 and 1280 are already
    // outside. The two clock lines leave the calendar once their offset is applied: 23:00 at
    // -05:00 is 04:00 UTC on the first day of year 10000, and 01:00 at +02:00 is 23:00 UTC on the
    // day before year 1. The screenshots fail in three ways: the path is a folder, its folder is
    // missing, or the device opens but reports itself full when written to.
    const std::vector<Case> cases = {
        {"tap 720 10", "usage: tap X Y (a point of the 720 x 1280 screen)"},
        {"tap -0.5 10", "usage: tap X Y (a point of the 720 x 1280 screen)"},
        {"tap 10 1280", "usage: tap X Y (a point of the 720 x 1280 screen)"},
        {"swipe 10 10 10 1300 4", "usage: swipe X1 Y1 X2 Y2 STEPS (both points on the 720 x 1280 screen)"},
        {"swipe -5 10 10 10 4", "usage: swipe X1 Y1 X2 Y2 STEPS (both points on the 720 x 1280 screen)"},
        {"swipe 10 10 20 20 2 keep", "usage: swipe X1 Y1 X2 Y2 STEPS [hold] (STEPS at least 1)"},
        {"release", "usage: release (after a swipe ... hold)"},
        {"clock 9999-12-31T23:00:00-05:00", "(with its offset the time leaves the calendar)"},
        {"clock 0001-01-01T01:00:00+02:00", "(with its offset the time leaves the calendar)"},
        {"screenshot " + dir.Str(), "usage: screenshot FILE.png (cannot write '" + dir.Str() + "'"},
        {"screenshot " + (dir.Path() / "missing" / "shot.png").string(), "usage: screenshot FILE.png (cannot write"},
        {"screenshot /dev/full", "usage: screenshot FILE.png (cannot write '/dev/full': Couldn't write /dev/full: No space left"},
    };
    std::string script = "frames 1\n";
    for (const Case& c : cases) script += c.line + "\n";
    script += "dump DriverTest/Status\n";
    auto r = RunProcess(LEXORA_EXECUTABLE, Args(dir), script);
    EXPECT_EQ(r.exitCode, 1) << r.err;
    for (size_t i = 0; i < cases.size(); ++i) {
        // The error line of that script line.
        const std::string tag = "lexora: script line " + std::to_string(i + 2) + ": usage: ";
        // Cuts out the message of exactly this script line. Several cases share a usage text, so a
        // search through the whole error output could be satisfied by another case.
        const size_t at = r.err.find(tag);
        ASSERT_NE(at, std::string::npos) << cases[i].line << "\n" << r.err;
        const std::string line = r.err.substr(at, r.err.find('\n', at) - at);
        EXPECT_NE(line.find(cases[i].error), std::string::npos) << cases[i].line << "\n" << line;
    }
    EXPECT_EQ(JsonLines(r.out).size(), 1u);  // the run went on
    // A failed screenshot must not create the folder it was pointed at.
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "missing"));

    // A script that is a folder is refused as unreadable.
    auto folder = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--script", dir.Str(), "--data-dir", (dir.Path() / "data").string()});
    EXPECT_EQ(folder.exitCode, 2);
    EXPECT_NE(folder.err.find("usage: --script FILE (the script '" + dir.Str() + "' is a folder)"), std::string::npos) << folder.err;
}

// The clock at the calendar's last second, and frames after it: the clock stops at the edge, nothing
// throws out of a frame.
TEST(DriverTest, TheClockStopsAtTheCalendarsEdge) {
    TempDir dir;
    // The second clock is 09:59 in UTC, yet one minute from the edge in its own offset, and the
    // waits below add up to 65 seconds, more than that minute. The third starts at the opposite
    // end of the calendar.
    for (const char* clock : {"clock 9999-12-31T23:59:59Z", "clock 9999-12-31T23:59:00+14:00", "clock 0001-01-01T00:00:00Z"}) {
        auto r = RunProcess(LEXORA_EXECUTABLE, Args(dir), std::string(clock) + "\nframes 120\nwait 5\npause\nwait 60\nresume\nframes 2\n");
        EXPECT_EQ(r.exitCode, 0) << clock << "\n" << r.err;
        EXPECT_EQ(r.err.find("out_of_range"), std::string::npos) << clock << "\n" << r.err;
        // An exception in a hook is logged while the frame goes on, so an exit code of 0 would not
        // rule one out; the log has to be searched too.
        EXPECT_EQ(r.err.find("[Exception]"), std::string::npos) << clock << "\n" << r.err;
    }
}

TEST(DriverTest, ScreenshotShowsTheDrawnText) {
    TempDir dir;
    std::string png = (dir.Path() / "shot.png").string();
    auto r = RunProcess(LEXORA_EXECUTABLE, Args(dir), "frames 1\nscreenshot " + png + "\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    SDL_Surface* loaded = IMG_Load(png.c_str());
    ASSERT_TRUE(loaded) << IMG_GetError();
    // Converted to four bytes a pixel in the order red, green, blue, alpha, whatever format the
    // PNG was loaded in, because the loop below reads the bytes directly.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    EXPECT_EQ(s->w, 720);
    EXPECT_EQ(s->h, 1280);
    // The title's band holds many shades: glyph edges over the background.
    std::set<uint32_t> shades;
    for (int y = 90; y < 170; ++y) {
        for (int x = 100; x < 620; x += 3) {
            // Rows are stepped by pitch and not by width * 4, since a surface may pad its rows.
            const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            shades.insert(static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2]);
        }
    }
    // A flat band would give a single shade and hard-edged letters very few, so more than 20 needs
    // smoothed glyph edges.
    EXPECT_GT(shades.size(), 20u);
    SDL_FreeSurface(s);
}

TEST(DriverTest, WindowOpensDrawsAFrameAndClosesUnderXvfb) {
    // A machine without the virtual display skips the test instead of failing it.
    if (!lexora::testing::OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    lexora::testing::Xvfb xvfb;
    ASSERT_TRUE(xvfb.Running());
    TempDir dir;
    // There is no script here, so the frame limit is what ends the run. SDL's dummy audio driver
    // spares the test a sound device.
    auto r = RunProcess(LEXORA_EXECUTABLE, {"--scene", "DriverTest", "--frames", "5", "--data-dir", dir.Str()}, {},
                        {{"DISPLAY", xvfb.Display()}, {"SDL_AUDIODRIVER", "dummy"}});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("window opened"), std::string::npos) << r.err;
    // The number of graphics belongs to the DriverTest scene, so adding or removing one there
    // changes this text.
    EXPECT_NE(r.err.find("first frame drawn (8 graphics)"), std::string::npos) << r.err;
}

// Runs the driver in the test's own process, so a test can reach the main-thread queue, the random
// generator and the scene objects that the commands act on.
class DriverInProcessTest : public lexora::testing::EngineOnlyTest {};

TEST_F(DriverInProcessTest, SettleWaitsForResultsOfOtherThreadsRunningAFrameForEach) {
    std::ostringstream out, err;
    engine::ScriptDriver driver(Eng(), out, err);
    // Holds the worker back until the frame count has been read, so that its result cannot arrive
    // before the measurement begins.
    std::atomic<bool> go{false};
    std::vector<std::thread> workers;
    int ran = 0, chained = 0;
    // Announced before the thread starts. If the worker announced it itself, settle could look
    // first, find nothing outstanding and return too early.
    engine::MainThread::Expect();
    workers.emplace_back([&] {
        while (!go) std::this_thread::yield();
        engine::MainThread::PostExpected([&] {
            ++ran;
            // A result that hands more work over keeps the wait going.
            engine::MainThread::Expect();
            // This runs inside settle, on the thread that calls Execute, so growing the list here
            // does not collide with the join loop, which starts after Execute has returned.
            workers.emplace_back([&] { engine::MainThread::PostExpected([&] { ++chained; }); });
        });
    });
    const int64_t before = engine::Time::FrameCount();
    go = true;
    EXPECT_TRUE(driver.Execute("settle 10", 1)) << err.str();
    // By now the list holds two threads. Both must be joined, since destroying a std::thread that
    // is still joinable ends the program.
    for (auto& w : workers) w.join();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(chained, 1);
    EXPECT_EQ(engine::Time::FrameCount() - before, 2);  // one frame per result, none while waiting
    EXPECT_TRUE(driver.Execute("settle", 2));           // nothing outstanding: at once

    engine::MainThread::Expect();  // a result that never comes
    EXPECT_FALSE(driver.Execute("settle 0.05", 3));
    EXPECT_NE(err.str().find("script line 3: settle: 1 results still outstanding after 0.05 s"), std::string::npos) << err.str();
    // Answers the Expect above with a result that has nothing to run, so that the shared count is
    // not left open after the test.
    engine::MainThread::PostExpected(nullptr);
    EXPECT_FALSE(driver.Execute("settle soon", 4));
}

TEST_F(DriverInProcessTest, CommandsTheGameAddsGetTheirWordsAndReportTheirErrors) {
    std::ostringstream out, err;
    engine::ScriptDriver driver(Eng(), out, err);
    std::vector<std::string> got;
    // A command receives the words after its name and returns its error text; an empty string
    // means success. The driver adds the line number and the command's name in front.
    engine::ScriptDriver::AddCommand("note", [&](const std::vector<std::string>& args) -> std::string {
        if (args.empty()) return "usage: note WORD ...";
        got.insert(got.end(), args.begin(), args.end());
        return "";
    });
    EXPECT_TRUE(driver.Execute("note a b", 1));
    EXPECT_FALSE(driver.Execute("note", 2));
    // The failed second line added nothing; these two words come from the first.
    EXPECT_EQ(got, (std::vector<std::string>{"a", "b"}));
    EXPECT_NE(err.str().find("script line 2: note: usage: note WORD ..."), std::string::npos) << err.str();
    // A command that throws on its argument fails its line instead of ending the run.
    engine::ScriptDriver::AddCommand("scroll", [](const std::vector<std::string>& args) -> std::string {
        (void)std::stof(args.at(0));
        return "";
    });
    // std::stof throws on "down". The driver turns that into a failed line whose message carries
    // the exception's text, and the next line still works.
    EXPECT_FALSE(driver.Execute("scroll down", 3));
    EXPECT_TRUE(driver.Execute("scroll 12.5", 4));
    EXPECT_NE(err.str().find("script line 3: scroll: failed: stof"), std::string::npos) << err.str();
}

TEST_F(DriverInProcessTest, RandomSeedsTheSharedGeneratorSoTheDrawsRepeat) {
    std::ostringstream out, err;
    engine::ScriptDriver driver(Eng(), out, err);
    // Eight draws from a range of a million make it practically impossible for two different seeds
    // to give the same list by chance.
    auto draws = [] {
        std::vector<int> got;
        for (int k = 0; k < 8; ++k) got.push_back(engine::Random::Range(0, 1000000));
        return got;
    };
    ASSERT_TRUE(driver.Execute("random 7", 1)) << err.str();
    const std::vector<int> first = draws();
    ASSERT_TRUE(driver.Execute("random 7", 2));
    // Equal only if the second seeding starts the sequence anew; without it these would be draws 9
    // to 16 of the first run.
    EXPECT_EQ(draws(), first);
    ASSERT_TRUE(driver.Execute("random 8", 3));
    EXPECT_NE(draws(), first);
    // In turn: no seed, a negative one, a fraction, a word, and one word too many.
    for (const char* bad : {"random", "random -1", "random 1.5", "random x", "random 1 2"}) {
        EXPECT_FALSE(driver.Execute(bad, 4)) << bad;
    }
    EXPECT_NE(err.str().find("script line 4: usage: random SEED (a whole number from 0)"), std::string::npos) << err.str();
}

TEST_F(DriverInProcessTest, AQuotedPathNamesNodesWithSpacesInTheirNames) {
    std::ostringstream out, err;
    engine::ScriptDriver driver(Eng(), out, err);
    engine::GameObject* root = engine::CreateUINode("Root");
    engine::CreateUINode("Say \"hi\"", engine::CreateUINode("Scroll View", root));
    EXPECT_TRUE(driver.Execute(R"(dump "Root/Scroll View")", 1)) << err.str();
    // Quotes may enclose just a part of the path, and a backslash keeps a quote inside a name.
    EXPECT_TRUE(driver.Execute(R"(dump Root/"Scroll View"/"Say \"hi\"")", 2)) << err.str();
    const auto lines = JsonLines(out.str());
    // The first dump prints Scroll View and its child, the second the child alone, which makes
    // three lines.
    ASSERT_EQ(lines.size(), 3u) << out.str();
    EXPECT_EQ(lines[0]["path"], "Root/Scroll View");
    EXPECT_EQ(lines[1]["path"], "Root/Scroll View/Say \"hi\"");
    EXPECT_EQ(lines[2]["path"], "Root/Scroll View/Say \"hi\"");

    // Unquoted, the name is two words; an open quote is refused as such.
    EXPECT_FALSE(driver.Execute("dump Root/Scroll View", 3));
    EXPECT_FALSE(driver.Execute(R"(press "Root/Scroll View)", 4));
    // Dump takes one path at most, so the second word brings up its usage text instead of a search
    // for "Root/Scroll".
    EXPECT_NE(err.str().find("script line 3: usage: dump [PATH]"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("script line 4: a quoted word is not closed"), std::string::npos) << err.str();
}

}  // namespace
