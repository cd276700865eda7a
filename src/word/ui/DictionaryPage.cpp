/*
 * Fills one text block per word with definitions, either from a single service request or from
 * fetched wiki pages. OnAwake finds the views by name. OnBeginOpen then takes the words, makes the
 * missing blocks and sends the request, whose outcome ends in the definitions, the error view or
 * the unknown-word view. The blocks have to exist before an answer is rendered, because word i is
 * written into block i. The German and French routines are separate paths: they share Fetch and
 * the loading view with each other and write into the first block only.
 */
#include "word/ui/DictionaryPage.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "analytics/AnalyticsApi.h"
#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/ConfigData.h"
#include "app/helpers/FixedSettings.h"
#include "engine/assets/Template.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "online/AccountApi.h"
#include "app/helpers/WordText.h"
#include "word/ui/DeDictionaryTextParser.h"
#include "word/ui/DictionaryText.h"
#include "word/ui/FrDictionaryTextParser.h"

namespace lexora {

namespace {

constexpr const char* kDescription = "Text_Des_1";
constexpr const char* kPoweredBy = "powered by Wordnik\n";

void SetActive(const engine::Handle<engine::GameObject>& go, bool active) {
    if (go) go->SetActive(active);
}

// A setting of zero or less counts as unset, so neither the service request nor the page fetches
// are started with a zero or negative limit.
int TimeoutSeconds() {
    int seconds = FixedSettings::GetInt(DictionaryPage::TimeoutSetting, DictionaryPage::DefaultTimeoutSeconds);
    return seconds > 0 ? seconds : DictionaryPage::DefaultTimeoutSeconds;
}

// A network or HTTP error, as the look-ups count failures.
bool Failed(const platform::HttpResponse& r) { return !r.ok || r.status >= 400; }

// Waits for a fetched response. The predicate holds a plain reference: a closure that owns something
// must not be a temporary of a co_await expression (g++ 12 destroys such temporaries twice).
engine::WaitUntil Arrival(const std::optional<platform::HttpResponse>& slot) {
    // The slot is captured by reference, so it must outlive the wait. The look-ups ensure this by
    // keeping Fetch's shared pointer in a local of the coroutine.
    return engine::WaitUntil([&slot] { return slot.has_value(); });
}

// The client's error text, if any, and the status code.
std::string Describe(const platform::HttpResponse& r) {
    // A reply that arrived with an error code gives just "status 404"; a request that failed in
    // the client puts its error text in front, as in "timeout, status 0".
    return (r.ok ? std::string() : r.error + ", ") + "status " + std::to_string(r.status);
}

}  // namespace

// --- Set-up and opening ----------------------------------------------------------------------------------

engine::GameObject* DictionaryPage::FindDeepChild(engine::GameObject* aParent, const std::string& aName) {
    // A slash path is tried from every object visited, since each recursion begins with FindChild.
    // "Title/Text" is therefore found at any depth, while the comparison with a child's own name
    // serves single names. Dead children are skipped together with everything below them.
    if (!aParent) return nullptr;
    if (engine::GameObject* direct = aParent->FindChild(aName)) return direct;
    for (size_t i = 0; i < aParent->ChildCount(); ++i) {
        engine::GameObject* child = aParent->GetChild(i);
        if (!child->IsAlive()) continue;
        if (child->Name() == aName) return child;
        if (engine::GameObject* found = FindDeepChild(child, aName)) return found;
    }
    return nullptr;
}

void DictionaryPage::OnAwake() {
    engine::GameObject* bg = gameObject()->FindChild("Panel/BG_Max");
    if (!bg) {
        Log::Error("DictionaryPage: the template has no Panel/BG_Max");
        return;
    }
    if (engine::GameObject* title = FindDeepChild(bg, "Title/Text")) tittle = title->GetComponent<engine::Text>();
    aGameObj = FindDeepChild(bg, "Scroll View/Viewport/Content/Img_Violet_Bg");
    m_errorObj = FindDeepChild(bg, "Text_Error_Des");
    m_loadingObj = FindDeepChild(bg, "Image_Loading");
    m_unknownWord = FindDeepChild(bg, "UnkuownWord");
    // The template's own block becomes block 0. MakeBlocks copies it for further words, and the
    // error view and both wiki look-ups address it by that index.
    if (aGameObj) mBlocks.emplace_back(aGameObj);
}

engine::Text* DictionaryPage::DescriptionText(size_t i) const {
    // An index without a block, or a block that is gone, gives null, so callers test the result
    // before they set text.
    if (i >= mBlocks.size() || !mBlocks[i]) return nullptr;
    engine::GameObject* text = FindDeepChild(mBlocks[i].Get(), kDescription);
    return text ? text->GetComponent<engine::Text>() : nullptr;
}

void DictionaryPage::OnBeginOpen(bool) {
    const auto* words = pageParam.As<std::vector<std::string>>();
    // A missing parameter or one of another type counts as an empty list. The opening then stops
    // after hiding the error and loading views, and no request is sent.
    m_passedDatas = words ? *words : std::vector<std::string>();
    SetActive(m_errorObj, false);
    SetActive(m_loadingObj, false);
    if (m_passedDatas.empty()) return;

    if (m_passedDatas.size() == 1) {
        if (tittle) tittle->SetText(DictionaryText::EscapeRichText(DictionaryText::ToUpper(m_passedDatas[0])));
        // One word: its block scrolls its own text, and the outer view (which pages between the blocks
        // of several words) stays still.
        if (aGameObj) {
            engine::GameObject* above = aGameObj->Parent();
            // The search for the outer view starts at the block's parent. Started at the block
            // itself, it could find the block's own ScrollRect and switch that one off instead.
            if (auto* outer = above ? above->GetComponentInParent<engine::ScrollRect>() : nullptr) outer->SetEnabled(false);
            if (auto* own = aGameObj->GetComponent<engine::ScrollRect>()) own->SetEnabled(true);
        }
        if (engine::Text* text = DescriptionText(0)) {
            engine::LayoutRebuilder::ForceRebuildLayoutImmediate(text->gameObject()->GetComponent<engine::RectTransform>());
        }
    }
    // This has to come before the request: RenderReply skips a word that has no block, so its
    // definition would not be shown.
    MakeBlocks();
    if (CommonMethod::IsPlayNewMainLevelOrMasterLevel() || CommonMethod::IsPlayDailyLevel()) {
        AnalyticsApi::Current().PutBlackSpot(wordtext::Join(m_passedDatas, ','));
    }
    SetActive(m_loadingObj, true);
    SetActive(m_errorObj, false);
    RequestWordMeaning(m_passedDatas);
    m_animationFinished = true;
    if (m_requestedObjs) RenderReply(*m_requestedObjs);
}

// Adds only the blocks that are missing: three words with one block present make two copies.
// Existing blocks are kept when there are fewer words. If a copy fails the loop ends, and the
// remaining words stay without a block.
void DictionaryPage::MakeBlocks() {
    engine::GameObject* first = aGameObj.Get();
    if (!first) return;
    while (mBlocks.size() < m_passedDatas.size()) {
        engine::GameObject* copy = engine::Instantiate(first, first->Parent());
        if (!copy) break;
        // The copy's scale is reset to 1 and its depth to 0, while x and y stay as the copy came.
        copy->SetLocalScale(engine::Vec3(1, 1, 1));
        engine::Vec3 p = copy->LocalPosition();
        copy->SetLocalPosition(engine::Vec3(p.x, p.y, 0));
        mBlocks.emplace_back(copy);
    }
}

// --- Service request -------------------------------------------------------------------------------------

void DictionaryPage::RequestWordMeaning(const std::vector<std::string>& words) {
    // A word that is not valid UTF-8 goes with U+FFFD in place of its bad bytes.
    const std::string body =
        nlohmann::json{{"words", words}}.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // The callbacks can run long after this call, so they hold a handle instead of a bare pointer.
    // They check that the page still exists and also that it is open, because a closed page may
    // live on.
    engine::Handle<DictionaryPage> self(this);
    try {
        AccountApi::Current().PostJsonNew(
            ConfigData::DictionaryURL(), body,
            [self](const std::string& reply) {
                if (self && self->isOpen) self->OnRequestSuccess(reply);
            },
            [self](const std::string& error) {
                if (self && self->isOpen) self->OnRequestError(error);
            },
            TimeoutSeconds());
    } catch (const std::exception& e) {
        Log::Exception(e);
        // A request that throws while being started calls neither callback here, so the error view
        // is raised directly. Without this the loading view would stay on.
        OnRequestError(e.what());
    }
}

// Sorts the answer into three outcomes. An empty body or a non-zero code goes to the error view, a
// body that does not parse goes to the unknown-word view, and a parsed reply with code 0 carries
// definitions.
void DictionaryPage::OnRequestSuccess(const std::string& body) {
    if (!m_loadingObj) return;
    if (body.empty()) {
        OnRequestError("respone code -101");
        return;
    }
    std::string why;
    std::optional<TressleServerDicData> reply = TressleServerDicData::Parse(body, &why);
    if (!reply) {
        Log::Error("DictionaryPage: unreadable reply: " + why);
        ShowUnknownWord();
        return;
    }
    if (reply->code != 0) {
        OnRequestError("respone code " + std::to_string(reply->code));
        return;
    }
    if (!m_animationFinished) {
        m_requestedObjs = std::move(reply->data);
        return;
    }
    RenderReply(reply->data);
}

void DictionaryPage::OnRequestError(const std::string& error) {
    if (!m_errorObj) return;
    Log::Error("DictionaryPage: the definition request failed: " + error);
    SetActive(m_errorObj, true);
    SetActive(m_loadingObj, false);
    // The error view says it in the player's words; the client's error text (a missing key, a refused
    // connection) is for the log only.
    if (engine::Text* text = DescriptionText(0)) text->SetText("");
}

void DictionaryPage::ShowUnknownWord() {
    SetActive(m_unknownWord, true);
    SetActive(m_loadingObj, false);
}

void DictionaryPage::RenderReply(const std::vector<TressleServerDicWord>& data) {
    m_requestedObjs.reset();
    m_handledFinishRequestAnsher = true;
    SetActive(m_loadingObj, false);
    try {
        for (size_t i = 0; i < m_passedDatas.size(); ++i) {
            // Only the asked word is lower-cased; the reply's words are compared as they come.
            // "Apple" finds an entry "apple" but not one spelled "Apple". The first matching entry
            // wins if the reply holds duplicates, and without a match RenderWord gets null and
            // writes its apology text.
            const std::string asked = DictionaryText::ToLower(m_passedDatas[i]);
            const TressleServerDicWord* entry = nullptr;
            for (const TressleServerDicWord& candidate : data) {
                if (candidate.word == asked) {
                    entry = &candidate;
                    break;
                }
            }
            if (engine::Text* text = DescriptionText(i)) text->SetText(RenderWord(m_passedDatas[i], entry));
        }
    } catch (const std::exception& e) {
        Log::Exception(e);
        ShowUnknownWord();
    }
}

std::string DictionaryPage::RenderWord(const std::string& askedWord, const TressleServerDicWord* entry) {
    // Escaping comes after the case mapping, and only the word is escaped. Escaping the finished
    // string would break the size and colour tags added around it.
    const std::string word = DictionaryText::EscapeRichText(DictionaryText::ToLower(askedWord));
    if (!entry) {
        return "<size=60> </size>\n<size=60>" + word +
               "</size>\n<size=24> </size>\n<size=41>Sorry, the explanation of this word hasn't been included in the "
               "dictionary.</size>\n<size=30> </size>\n<size=45><color=#4F4D55D1>" +
               kPoweredBy + "</color></size>";
    }
    std::string out = "<size=20> </size>\n<size=80>" + word + "</size>\n";
    for (size_t i = 0; i < entry->definitions.size(); ++i) {
        const TressleServerDicWordDef& def = entry->definitions[i];
        out += "<size=24> </size>\n<size=41>";
        // Numbers start at 1 and no space is added between the parts: a first definition "a fruit"
        // with the name "noun" reads "1.(noun)a fruit".
        out += std::to_string(i + 1);
        out += '.';
        if (auto name = def.pos.find("name"); name != def.pos.end()) {
            out += '(';
            out += DictionaryText::EscapeRichText(name->second);
            out += ')';
        }
        out += DictionaryText::EscapeRichText(def.txt);
        out += "</size>\n";
    }
    out += "<size=30> </size>\n<size=30><color=#4F4D55D1>" + std::string(kPoweredBy) + "</color></size>";
    return out;
}

// --- German and French look-ups --------------------------------------------------------------------------

std::shared_ptr<std::optional<platform::HttpResponse>> DictionaryPage::Fetch(const std::string& url) {
    // The slot is owned jointly by the waiting routine and the callback. If the routine ends
    // early, a late response still has somewhere to be written. The timeout is converted to
    // milliseconds, so 15 s is passed as 15000.
    auto slot = std::make_shared<std::optional<platform::HttpResponse>>();
    platform::HttpClient::Get(url, TimeoutSeconds() * 1000L, [slot](const platform::HttpResponse& r) { *slot = r; });
    return slot;
}

void DictionaryPage::ShowLoading() {
    SetActive(m_loadingObj, true);
    SetActive(m_errorObj, false);
}

engine::Routine DictionaryPage::SearchingWordsDe() {
    // The text is held by handle because it can be destroyed while the routine is suspended, so it
    // is tested again after each wait before it is written.
    engine::Handle<engine::Text> text(DescriptionText(0));
    if (m_passedDatas.empty() || !text) co_return;
    const std::string first = m_passedDatas[0];
    // All the words go into one page name, joined by commas: "Haus" and "Baum" ask for
    // "haus,baum". The heading above the meanings shows the first word alone.
    const std::string word = DictionaryText::ToLower(wordtext::Join(m_passedDatas, ','));
    const std::string poweredBy = FrDictionaryTextParser::POWERD_BY;
    auto url = [](const std::string& w) {
        // The word is one path segment, whatever it holds.
        return ConfigData::DictionaryURLDe() + platform::HttpClient::Escape(w) + ConfigData::DictionaryDeSuffix;
    };
    auto parsed = [&](const std::string& body) {
        std::string result = DeDictionaryTextParser::Parse(first, body, poweredBy);
        return result == DeDictionaryTextParser::NoBedeutungen ? std::string(DataNotUpload) : result;
    };
    ShowLoading();

    auto lower = Fetch(url(word));
    co_await Arrival(*lower);
    // Page names can differ by case, so a failed "haus" is followed by "Haus". If that fails as
    // well, the error is logged and the text stays as it was.
    if (Failed(**lower)) {
        auto title = Fetch(url(DictionaryText::ToTitleCase(word)));
        co_await Arrival(*title);
        if (Failed(**title)) {
            Log::Error("DictionaryPage: German page of " + word + ": " + Describe(**title));
        } else if (text) {
            text->SetText(parsed((*title)->body));
        }
    } else if ((*lower)->status == 200) {
        std::string result = DeDictionaryTextParser::Parse(first, (*lower)->body, poweredBy);
        // The raw marker is compared here instead of going through parsed, since a lower-case page
        // without meanings must lead to a second fetch and not yet to the "not upload" text.
        if (result != DeDictionaryTextParser::NoBedeutungen) {
            if (text) text->SetText(result);
        } else if (text) {
            // No meanings under the lower-case word: the title-case page, hidden until it is in.
            text->gameObject()->SetLocalScale(engine::Vec3(0, 0, 0));
            auto title = Fetch(url(DictionaryText::ToTitleCase(word)));
            co_await Arrival(*title);
            if (!text) co_return;
            if (Failed(**title)) {
                Log::Error("DictionaryPage: German page of " + word + ": " + Describe(**title));
                text->SetText(DataNotUpload);
            } else {
                text->SetText(parsed((*title)->body));
            }
            // Both outcomes above reach this line, so the text hidden for the second fetch becomes
            // visible again whether it holds meanings or the fallback.
            text->gameObject()->SetLocalScale(engine::Vec3(1, 1, 1));
        }
    }
    SetActive(m_loadingObj, false);
}

engine::Routine DictionaryPage::SearchingWordsFr() {
    engine::Handle<engine::Text> text;
    if (aGameObj) {
        if (engine::GameObject* direct = aGameObj->FindChild(kDescription)) text = direct->GetComponent<engine::Text>();
    }
    if (m_passedDatas.empty()) co_return;
    const std::string word = DictionaryText::ToLower(m_passedDatas[0]);
    ShowLoading();
    // One attempt of the French look-up: where to ask, the spelling to ask for, and which kind of
    // page the parser is told to expect.
    struct Stage {
        std::string base;
        std::string word;
        bool dictionary;
    };
    const std::string title = DictionaryText::ToTitleCase(word);
    // The order is the priority, as the first usable page ends the loop. For "paris" the
    // dictionary is asked for "paris", "Paris" and "PARIS", and then the encyclopedia for "Paris".
    const Stage stages[] = {{ConfigData::DictionaryURLFr(), word, true},
                            {ConfigData::DictionaryURLFr(), title, true},
                            {ConfigData::DictionaryURLFr(), DictionaryText::ToUpper(word), true},
                            {ConfigData::WikiPediaURLFr(), title, false}};
    std::string result;
    for (const Stage& stage : stages) {
        // Attempts run one after another, each with its own time limit. At the default of 15 s,
        // four unanswered requests can keep the loading view up for about a minute.
        auto reply = Fetch(stage.base + platform::HttpClient::Escape(stage.word) + ConfigData::DictionaryFrSuffix);
        co_await Arrival(*reply);
        const platform::HttpResponse& r = **reply;
        if (Failed(r)) {
            Log::Error("DictionaryPage: French page of " + stage.word + ": " + Describe(r));
            continue;
        }
        if (r.status != 200) continue;
        std::optional<std::string> parsed = FrDictionaryTextParser::Parse(stage.word, r.body, stage.dictionary);
        // A page that parses to nothing counts as a miss, just like a failed fetch, and the next
        // spelling is tried. The not-found text appears only when every attempt has missed.
        if (parsed && !parsed->empty()) {
            result = std::move(*parsed);
            break;
        }
    }
    SetActive(m_loadingObj, false);
    if (text) text->SetText(result.empty() ? std::string(FrenchNotFound) : result);
}

}  // namespace lexora
