// The dictionary page opened by name through the page manager, against a real server on loopback: the
// compressed request, the rendered reply, the error views, a reply after closing, the German and French
// look-ups, and the report row.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <sstream>

#include "DictionaryFixture.h"
#include "analytics/BQAnalyReport.h"
#include "app/helpers/FixedSettings.h"
#include "app/helpers/LocalizationAdapter.h"
#include "data/archive/PlayerData.h"
#include "engine/Gzip.h"
#include "engine/driver/ScriptDriver.h"
#include "engine/ui/ScrollRect.h"
#include "ui/framework/pages/PagesFixture.h"
#include "ui/framework/widgets/WidgetComponents.h"
#include "word/ui/DeDictionaryTextParser.h"
#include "word/ui/DictionaryPage.h"
#include "word/ui/FrDictionaryTextParser.h"
#include "word/ui/WordUiComponents.h"

using namespace lexora;
using lexora::testing::LoopbackHttpServer;

namespace {

using Reply = LoopbackHttpServer::Reply;

// Expected right after each "<" that comes from a definition's own text, so that a served tag such
// as <b> appears as characters and is not read as markup.
const std::string kZw = "\xE2\x80\x8B";
const std::string kWordnik = "<size=30> </size>\n<size=30><color=#4F4D55D1>powered by Wordnik\n</color></size>";

// The word stands here in lower case, as in the reply. With no definitions the heading is followed
// directly by the credit.
std::string Found(const std::string& word, const std::string& definitions) {
    return "<size=20> </size>\n<size=80>" + word + "</size>\n" + definitions + kWordnik;
}
// The number and the part of speech belong to the text passed in, as in "1.(noun)A small feline.".
std::string Definition(const std::string& text) { return "<size=24> </size>\n<size=41>" + text + "</size>\n"; }
// The credit is repeated here instead of taken from kWordnik, because under a missing word it is
// set in size 45, not 30.
std::string Missing(const std::string& word) {
    return "<size=60> </size>\n<size=60>" + word +
           "</size>\n<size=24> </size>\n<size=41>Sorry, the explanation of this word hasn't been included in the "
           "dictionary.</size>\n<size=30> </size>\n<size=45><color=#4F4D55D1>powered by Wordnik\n</color></size>";
}

// Each test starts with the home page open and a settings file of its own. The usual order is to
// queue the replies in a server, point the settings at it with UseServer, open the page, run
// Settle and then read the page's views and the server's requests.
class DictionaryPageTest : public lexora::testing::UiPagesTest {
protected:
    DictionaryPageTest() {
        RegisterWidgetComponents();
        RegisterHelperComponents();
        RegisterWordUiComponents();
        // The rows of the page table have to be there before OpenUI can find a page by its name.
        Row("Dictionary", false, false, 0, "", 0.7f, false, "UI/Dictionary/Dictionary");
        Page("Home", true);
        MakeUiRoot();
        manager->OpenUI("Home");
        Frames(1);
        settingsPath = dir_.Str() + "/settings.json";
        // The variable only names the file. Its content is written by UseServer, which also makes
        // the settings read it.
        setenv(FixedSettings::EnvironmentVariable, settingsPath.c_str(), 1);
        // The report rows are shared by the whole process, so rows of earlier tests would
        // otherwise be counted too.
        BQAnalyReport::Clear();
    }
    ~DictionaryPageTest() override {
        // The variable goes first; a reload with it still set would read this test's file again
        // and carry its server address into the next test.
        unsetenv(FixedSettings::EnvironmentVariable);
        FixedSettings::Reload();
    }
    // The extra settings go in with the server's own and can replace them, such as another host
    // address or a null key. The reload comes after the write, or the page would still use the
    // settings of the server before.
    void UseServer(const LoopbackHttpServer& server, const nlohmann::json& extra = nlohmann::json::object()) {
        lexora::testing::WriteDictionarySettings(settingsPath, server, extra);
        FixedSettings::Reload();
    }
    DictionaryPage* Open(std::vector<std::string> words) {
        // The cast gives null both when no page opens and when another kind of page does. The
        // check here does not stop the test, so callers have to test the pointer before using it.
        auto* page = dynamic_cast<DictionaryPage*>(manager->OpenUI("Dictionary", std::move(words)));
        EXPECT_TRUE(page);
        return page;
    }
    // Runs frames until every request has come back and been handled (the driver's settle).
    void Settle() {
        std::ostringstream out, err;
        engine::ScriptDriver driver(Eng(), out, err);
        // When the driver cannot settle, its own error text is printed with the failure.
        EXPECT_TRUE(driver.Execute("settle 20", 1)) << err.str();
    }
    static std::string Desc(DictionaryPage* page, size_t i = 0) {
        engine::Text* text = page->DescriptionText(i);
        // A missing block gives a text of its own, so that a test expecting an empty description
        // cannot pass just because there is no block.
        return text ? text->text() : "<no text>";
    }
    // A view that is unset or already destroyed counts as not shown.
    static bool Shown(const engine::Handle<engine::GameObject>& view) { return view && view->ActiveSelf(); }

    // What a language look-up of one word did: the first block afterwards and the pages it asked for.
    struct LookUp {
        // Both flags start at the value the tests reject, so a run that returns early because the
        // page did not open cannot pass.
        bool loadingWhileRunning = false;
        bool loadingAfter = true;
        std::string text;
        engine::Vec3 scale;
        std::vector<std::string> targets;
    };
    // Opens the page on the word (its own service request answered 404), runs the look-up against
    // these page replies, then closes the page.
    LookUp RunLookUp(const std::string& word, const std::vector<Reply>& replies, engine::Routine (DictionaryPage::*search)()) {
        LookUp result;
        // Replies are used up in order. The 404 is for the request the page sends by itself on
        // opening, and the look-up's replies queue behind it.
        LoopbackHttpServer server({{404, ""}});
        for (const Reply& reply : replies) server.Add(reply);
        UseServer(server);
        DictionaryPage* page = Open({word});
        if (!page) return result;
        // The page's own request has to be over before the look-up starts, or the two would
        // compete for the queued replies and the loading view could not be put down to the
        // look-up.
        Settle();
        page->StartRoutine((page->*search)());
        // No frame has run since the routine was started, so the look-up must show the loading
        // view before its first wait.
        result.loadingWhileRunning = Shown(page->m_loadingObj);
        Settle();
        result.loadingAfter = Shown(page->m_loadingObj);
        // Text and scale are copied out while the page is open, since closing it takes its objects
        // away.
        result.text = Desc(page);
        result.scale = page->DescriptionText(0)->gameObject()->LocalScale();
        auto requests = server.Requests();
        // Request 0 is the page's own post to the dictionary service; the look-up's addresses
        // start at 1.
        for (size_t i = 1; i < requests.size(); ++i) result.targets.push_back(requests[i].target);
        page->Close();
        Frames(2);
        return result;
    }

    std::string settingsPath;
};

TEST_F(DictionaryPageTest, PostsTheTappedWordCompressedAndRendersTheReply) {
    LoopbackHttpServer server({{200,
                                R"({"code": 0, "message": "ok", "data": [{"word": "apple", "definitions": [
                                     {"xref": "x", "src": "ahd", "txt": "The fruit of a rose-family tree.", "pos": {"name": "noun"}, "label": []},
                                     {"txt": "A <b>bold</b> guess", "pos": {"name": "noun"}}]}]})",
                                "application/json", true}});
    UseServer(server);
    lexora::testing::LogCapture log;
    DictionaryPage* page = Open({"Apple"});
    ASSERT_TRUE(page);
    // The loading view has to be up as soon as the page is opened, before a frame has run.
    EXPECT_TRUE(Shown(page->m_loadingObj));
    Settle();

    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    const auto& r = requests[0];
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.target, "/dictionary");
    EXPECT_EQ(r.Header("content-type"), "application/json; charset=utf-8");
    EXPECT_EQ(r.Header("authorization"), "Api-Key " + lexora::testing::kDictionaryKey);
    EXPECT_EQ(r.Header("content-encoding"), "gzip");
    // The client may offer further encodings, so only the presence of gzip is checked.
    EXPECT_NE(r.Header("accept-encoding").find("gzip"), std::string::npos);
    EXPECT_EQ(engine::Gzip::Decompress(r.body), R"({"words":["Apple"]})");  // as passed, not lower-cased

    // One word takes three forms: it is sent as "Apple", titled "APPLE" and headed "apple" in its
    // block.
    EXPECT_EQ(page->tittle->text(), "APPLE");
    // One word: its block scrolls its text; the view that pages between blocks stays still.
    EXPECT_TRUE(page->aGameObj->GetComponent<engine::ScrollRect>()->Enabled());
    EXPECT_FALSE(page->gameObject()->FindChild("Panel/BG_Max/Scroll View")->GetComponent<engine::ScrollRect>()->Enabled());
    // Definitions are numbered from 1 in the order of the reply. Fields such as xref and src leave
    // no trace in the text, and both the opening and the closing tag of the second definition are
    // broken up.
    EXPECT_EQ(Desc(page), Found("apple", Definition("1.(noun)The fruit of a rose-family tree.") +
                                             Definition("2.(noun)A <" + kZw + "b>bold<" + kZw + "/b> guess")));
    EXPECT_TRUE(page->m_handledFinishRequestAnsher);
    EXPECT_FALSE(Shown(page->m_loadingObj));
    EXPECT_FALSE(Shown(page->m_errorObj));
    EXPECT_FALSE(Shown(page->m_unknownWord));
    EXPECT_FALSE(log.Contains(lexora::testing::kDictionaryKey));
}

TEST_F(DictionaryPageTest, EachWordGetsItsBlockAndItsFirstExactEntry) {
    // Entries match the asked word in lower case, exactly; the first of two entries wins; a definition
    // without a part of speech is shown without one instead of losing the reply.
    LoopbackHttpServer server({{200, R"({"code": 0, "data": [
        {"word": "cat", "definitions": [{"txt": "A small feline.", "pos": {"name": "noun"}}]},
        {"word": "cat", "definitions": [{"txt": "second entry", "pos": {"name": "noun"}}]},
        {"word": "DOG", "definitions": [{"txt": "capital entry", "pos": {"name": "noun"}}]},
        {"word": "emu", "definitions": []},
        {"word": "yak", "definitions": [{"txt": "A wild ox.", "pos": {}}, {"txt": "Chatter.", "pos": null},
                                        {"txt": "To talk.", "pos": {"name": 3}}, {"pos": {"name": "verb"}}]}]})"}});
    UseServer(server);
    DictionaryPage* page = Open({"CAT", "dog", "Emu", "yak"});
    ASSERT_TRUE(page);
    Settle();
    // All four words travel in one request, not in one each.
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(engine::Gzip::Decompress(server.Requests()[0].body), R"({"words":["CAT","dog","Emu","yak"]})");
    EXPECT_EQ(page->tittle->text(), "");  // only one word is a title
    // The scrolling is the other way round than with one word: the outer view moves between the
    // blocks and the blocks stay still.
    EXPECT_FALSE(page->aGameObj->GetComponent<engine::ScrollRect>()->Enabled());
    EXPECT_TRUE(page->gameObject()->FindChild("Panel/BG_Max/Scroll View")->GetComponent<engine::ScrollRect>()->Enabled());
    // The first block's parent holds the blocks of all the words, in the order asked.
    engine::GameObject* content = page->aGameObj->Parent();
    ASSERT_EQ(content->ChildCount(), 4u);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(content->GetChild(i)->LocalScale(), engine::Vec3(1, 1, 1));
    EXPECT_EQ(Desc(page, 0), Found("cat", Definition("1.(noun)A small feline.")));
    // The word asked for is "dog" and the entry says "DOG", so they do not match and the word
    // counts as missing.
    EXPECT_EQ(Desc(page, 1), Missing("dog"));
    // An entry without definitions still counts as found: the heading and the credit appear,
    // without the sentence that says sorry.
    EXPECT_EQ(Desc(page, 2), Found("emu", ""));
    // An empty part of speech, a null one and one whose name is a number all leave out the
    // brackets. The last definition has no text but keeps its number and its part of speech.
    EXPECT_EQ(Desc(page, 3), Found("yak", Definition("1.A wild ox.") + Definition("2.Chatter.") + Definition("3.To talk.") +
                                              Definition("4.(verb)")));
    EXPECT_FALSE(Shown(page->m_unknownWord));
    EXPECT_FALSE(Shown(page->m_errorObj));
}

TEST_F(DictionaryPageTest, AWordThatIsNotUtf8GoesWithAReplacementCharacter) {
    LoopbackHttpServer server({{200, R"({"code": 0, "data": []})"}});
    UseServer(server);
    // The last byte begins a longer UTF-8 sequence that never follows. The JSON library by default
    // throws when it writes such a string, so the word has to be mended before it can be sent.
    DictionaryPage* page = Open({"caf\xE9"});  // Latin-1, not UTF-8
    ASSERT_TRUE(page);
    Settle();
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(engine::Gzip::Decompress(server.Requests()[0].body), "{\"words\":[\"caf\xEF\xBF\xBD\"]}");
    // The block shows the mended word too, and an empty list of entries makes it a missing word,
    // not a failed request.
    EXPECT_EQ(Desc(page), Missing("caf\xEF\xBF\xBD"));
}

TEST_F(DictionaryPageTest, FailuresShowTheErrorOrUnknownWordView) {
    struct Case {
        const char* name;
        Reply reply;
        bool errorView;
        std::string text;  // the client's error text, which goes to the log (the error view says its own sentence)
    };
    // The first four cases are failed requests and show the error view. In the last three a reply
    // arrives that cannot be used, and the view for an unknown word shows instead. The body of the
    // HTTP 500 case would be acceptable by itself, so the status alone makes it an error.
    const Case cases[] = {
        {"HTTP error", {500, R"({"code": 0, "data": []})"}, true, "HTTP 500"},
        {"empty body", {200, ""}, true, "respone code -101"},
        {"code not 0", {200, R"({"code": 7, "message": "quota"})"}, true, "respone code 7"},
        {"time-out", {200, "{}", "application/json", false, false, true}, true, "Timeout was reached"},
        {"not JSON", {200, "<html>busy</html>"}, false, ""},
        {"no data", {200, R"({"code": 0})"}, false, ""},
        {"bad entry", {200, R"({"code": 0, "data": [{"word": 5}]})"}, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own server and its own page, so no view or reply is left over from the
        // case before.
        LoopbackHttpServer server({c.reply});
        UseServer(server);
        lexora::testing::LogCapture log;
        DictionaryPage* page = Open({"word"});
        ASSERT_TRUE(page);
        Settle();
        // A failed request is not sent a second time.
        EXPECT_EQ(server.Requests().size(), 1u);
        EXPECT_FALSE(Shown(page->m_loadingObj));
        EXPECT_EQ(Shown(page->m_errorObj), c.errorView);
        EXPECT_EQ(Shown(page->m_unknownWord), !c.errorView);
        if (c.errorView) {
            EXPECT_EQ(Desc(page), "");
            EXPECT_TRUE(log.Contains("DictionaryPage: the definition request failed: " + c.text));
        }
        // The flag is set only by a reply that was rendered, so it stays false in both views.
        EXPECT_FALSE(page->m_handledFinishRequestAnsher);
        page->Close();
        Frames(2);
    }
    // Nothing listening: the client's error text, in the log.
    UseServer(LoopbackHttpServer(), {{"ApiHostUrl", "http://127.0.0.1:1/"}});
    lexora::testing::LogCapture log;
    DictionaryPage* page = Open({"word"});
    Settle();
    EXPECT_TRUE(Shown(page->m_errorObj));
    EXPECT_EQ(Desc(page), "");
    EXPECT_TRUE(log.Contains("DictionaryPage: the definition request failed: Couldn't connect to server"));
}

TEST_F(DictionaryPageTest, TheKeyGoesOnlyFromSettingsOverASafeAddressAndIsNeverLogged) {
    // One server serves all the cases, so that the check after the loop covers them together.
    LoopbackHttpServer server;
    struct Case {
        const char* name;
        nlohmann::json settings;
    };
    // In turn: no key at all, a key with lower-case letters, a key with a line break that would
    // start another header, and a good key for a host that is not loopback and would be reached
    // without encryption.
    const Case cases[] = {
        {"no key", {{"DictionaryApiKey", nullptr}}},
        {"lower-case key", {{"DictionaryApiKey", "0123456789abcdef0123456789abcdef"}}},
        {"header in the key", {{"DictionaryApiKey", "0123456789ABCDEF\r\nX-Other: 1234"}}},
        {"plain http elsewhere", {{"ApiHostUrl", "http://dictionary.example/"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseServer(server, c.settings);
        lexora::testing::LogCapture log;
        DictionaryPage* page = Open({"word"});
        ASSERT_TRUE(page);
        Settle();
        // The page still has to end in the error view when nothing is sent, and must not go on
        // loading.
        EXPECT_TRUE(Shown(page->m_errorObj));
        EXPECT_FALSE(Shown(page->m_loadingObj));
        // Both malformed keys begin with these ten digits, so a log line that quotes either of
        // them, even in part, would be noticed.
        EXPECT_FALSE(log.Contains("0123456789"));
        page->Close();
        Frames(2);
    }
    // The page would look the same after a refused request, so only the server can show that
    // nothing went out.
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(DictionaryPageTest, AReplyAfterThePageClosedChangesNothing) {
    // The first reply is held until its page is gone and a new one (whose own request fails) is open.
    Reply held{200, R"({"code": 0, "data": [{"word": "late", "definitions": []}]})"};
    held.hold = true;
    // The replies go out in the order of the requests: the held one belongs to the first page, the
    // 500 to the second.
    LoopbackHttpServer server({held, {500, ""}});
    UseServer(server);
    // A handle turns null when its page is destroyed, which the check after closing relies on; a
    // plain pointer would be left dangling.
    engine::Handle<DictionaryPage> first(Open({"late"}));
    ASSERT_TRUE(first);
    ASSERT_TRUE(server.WaitForRequests(1));  // no frames meanwhile: the page's time-out counts frames
    first->Close();
    Frames(2);
    EXPECT_FALSE(first);
    // The second page asks for the same word, so a late reply that reached it would fit and be
    // rendered. That makes a mix-up visible.
    engine::Handle<DictionaryPage> second(Open({"late"}));
    ASSERT_TRUE(second);
    // The capture starts before the held reply is let go, so it sees whatever the late reply
    // causes.
    lexora::testing::LogCapture log;
    server.Release();
    Settle();
    // Both replies must really have been sent; otherwise the checks below would pass without a
    // late reply ever arriving.
    EXPECT_EQ(server.Answered(), 2);
    EXPECT_FALSE(second->m_handledFinishRequestAnsher);
    EXPECT_TRUE(Shown(second->m_errorObj));
    EXPECT_EQ(Desc(second.Get()), "");
    EXPECT_TRUE(log.Contains("DictionaryPage: the definition request failed: HTTP 500"));
    // A callback that touched the destroyed page would show up here as a logged exception.
    EXPECT_TRUE(log.Of(engine::LogType::Exception).empty());
}

TEST_F(DictionaryPageTest, GermanLookUpTriesTheTitleCasePageAndNeverShowsTheMarker) {
    // The meanings stand between the two headings. The entities spell the number [1], which must
    // not reach the screen.
    const std::string haus = "<p>Bedeutungen:</p>\n<dl><dd>&#91;1&#93; Geb\xC3\xA4ude</dd></dl>\n<p>Herkunft:</p>";
    const std::string none = "<p>Kein Eintrag</p>";
    // The number is cut off but the space after it stays, and a full stop is added. The credit is
    // the constant of the French parser, which the German text uses too.
    const std::string houses = "<size=20> </size>\n<size=80>HAUS</size>\n<size=24> </size>\n<size=41> Geb\xC3\xA4ude.</size>\n"
                               "<size=30> </size>\n<size=30><color=#4F4D55D1>" +
                               std::string(FrDictionaryTextParser::POWERD_BY) + "</color></size>\n<size=30> </size>";
    struct Case {
        const char* name;
        std::vector<Reply> replies;
        std::string shown;
        size_t requests;
    };
    // The title-case page is asked for only when the lower-case one gave no meanings, whether it
    // lacked them or the request failed. If the second page does not help either, the text for
    // missing data is shown.
    const Case cases[] = {
        {"lower-case page", {{200, haus}}, houses, 1},
        {"title-case page after one without meanings", {{200, none}, {200, haus}}, houses, 2},
        {"neither has meanings", {{200, none}, {200, none}}, DictionaryPage::DataNotUpload, 2},
        {"title-case request fails after one without meanings", {{200, none}, {500, ""}}, DictionaryPage::DataNotUpload, 2},
        {"lower-case request fails", {{404, ""}, {200, haus}}, houses, 2},
    };
    const std::vector<std::string> pages = {"/de/wiki/haus?action=render", "/de/wiki/Haus?action=render"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LookUp run = RunLookUp("Haus", c.replies, &DictionaryPage::SearchingWordsDe);
        EXPECT_TRUE(run.loadingWhileRunning);
        EXPECT_FALSE(run.loadingAfter);
        EXPECT_EQ(run.text, c.shown);
        EXPECT_EQ(run.scale, engine::Vec3(1, 1, 1));
        // Only the first addresses of the list are expected: one when the lower-case page is
        // enough, two otherwise.
        EXPECT_EQ(run.targets, std::vector<std::string>(pages.begin(), pages.begin() + static_cast<long>(c.requests)));
    }
}

TEST_F(DictionaryPageTest, LookUpsPutTheWordIntoTheAddressAsOneEncodedSegment) {
    // No replies are queued, so no page gives a meaning and the look-up runs through all its
    // addresses.
    LookUp run = RunLookUp("../a/b?c#d%", {}, &DictionaryPage::SearchingWordsFr);
    ASSERT_EQ(run.targets.size(), 4u);
    // The slashes, the question mark, the hash and the percent sign are all encoded, so none of
    // them can end the segment or begin a query. The dots need no encoding.
    EXPECT_EQ(run.targets[0], "/fr/wiki/..%2Fa%2Fb%3Fc%23d%25?action=render");
    // In title case every letter that follows a sign is raised: a, b, c and d become A, B, C and
    // D. The last address is on the encyclopedia's path, not the dictionary's.
    EXPECT_EQ(run.targets[3], "/frwp/wiki/..%2FA%2FB%3FC%23D%25?action=render");
    run = RunLookUp("a b/c", {}, &DictionaryPage::SearchingWordsDe);
    EXPECT_EQ(run.targets, (std::vector<std::string>{"/de/wiki/a%20b%2Fc?action=render", "/de/wiki/A%20B%2FC?action=render"}));
}

TEST_F(DictionaryPageTest, FrenchLookUpFallsBackStageByStage) {
    // The literal is split after the escape because "a" is also a hexadecimal digit and would be
    // read as part of it.
    const std::string french = "<span class=\"sectionlangue\" id=\"fr\">Fran\xC3\xA7" "ais</span>\n"
                               "<span class=\"titredef\">Nom commun</span>\n<ol><li>Logement.</li></ol>";
    // A page can exist and still have no French section; such a page must not end the search.
    const std::string english = "<span class=\"sectionlangue\" id=\"en\">Anglais</span>";
    const std::string article = "<p>Une <b>maison</b> est un b\xC3\xA2timent.</p>";
    struct Case {
        const char* name;
        std::vector<Reply> replies;
        std::string starts;  // the text shown starts so
    };
    // The second case passes each kind of useless page on its way: an HTTP error, a page in
    // another language and an empty reply. In the third even the article has nothing to show, as
    // it only tells the reader to search.
    const Case cases[] = {
        {"lower case", {{200, french}}, "<size=20> </size>\n<size=80>MAISON</size>\n<size=44> </size>\n<size=60>Nom commun."},
        {"Wikipedia last", {{404, ""}, {200, english}, {204, ""}, {200, article}}, "<size=40>\nUne maison est un b\xC3\xA2timent."},
        {"nothing found", {{500, ""}, {200, english}, {200, ""}, {200, "<p>Cherchez maison</p>"}}, DictionaryPage::FrenchNotFound},
    };
    // The order is lower case, title case and upper case in the dictionary, then the title-case
    // article.
    const std::vector<std::string> all = {"/fr/wiki/maison?action=render", "/fr/wiki/Maison?action=render",
                                          "/fr/wiki/MAISON?action=render", "/frwp/wiki/Maison?action=render"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LookUp run = RunLookUp("MAISON", c.replies, &DictionaryPage::SearchingWordsFr);
        EXPECT_TRUE(run.loadingWhileRunning);
        EXPECT_FALSE(run.loadingAfter);
        // A search backwards from position 0 can match only at the start, so this compares
        // beginnings and leaves out the rest of the text.
        EXPECT_EQ(run.text.rfind(c.starts, 0), 0u) << run.text;
        // Each case queues as many replies as it needs, so their count is also the number of
        // addresses expected.
        EXPECT_EQ(run.targets, std::vector<std::string>(all.begin(), all.begin() + static_cast<long>(c.replies.size())));
    }
}

TEST_F(DictionaryPageTest, LookedUpWordsAreReportedInDailyAndNewLevelsOnly) {
    LoopbackHttpServer server;
    UseServer(server);
    DataManager::Player = std::make_unique<PlayerData>();
    // With 40010 as the current level, 40003 is a replay, 100005 a daily level and 40010 itself
    // the new one.
    DataManager::Player->CurrentLevel = 40010;
    for (int level : {40003, 100005, 40010}) {
        DataManager::Player->PlayLevel = level;
        DictionaryPage* page = Open({"one", "two"});
        ASSERT_TRUE(page);
        Settle();
        page->Close();
        Frames(2);
    }
    std::vector<std::string> words;
    for (const auto& row : BQAnalyReport::Rows()) {
        if (row.table == "BlackSpot") words.push_back(row.fields.at("blackSpotWord"));
    }
    // The words of one page share a row, joined by a comma, so two pages give two equal rows.
    EXPECT_EQ(words, (std::vector<std::string>{"one,two", "one,two"}));  // not in the replayed level 40003
}

}  // namespace
