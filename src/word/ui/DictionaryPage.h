// The dictionary page ("Dictionary"): the definitions of the words it is opened with, as rich text, one
// block per word. Opened by name with a std::vector<std::string> of the words (the answer list passes
// the word the player tapped). It asks the game server's word-definition service for all of them in
// one request; the German and French look-ups read Wiktionary's (and French Wikipedia's) pages instead
// and are started by whoever chooses them, not by the page.
//
// A reply or a page that comes after the page has closed changes nothing. The service request times
// out after the fixed setting DictionaryTimeoutSeconds (15 s when unset) and then shows the error view.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/ui/Text.h"
#include "platform/HttpClient.h"
#include "ui/framework/pages/PageBase.h"
#include "word/ui/TressleServerDicData.h"

namespace lexora {

class DictionaryPage : public PageBase {
public:
    static constexpr const char* TimeoutSetting = "DictionaryTimeoutSeconds";
    static constexpr int DefaultTimeoutSeconds = 15;
    // Shown in place of a German page without meanings.
    static constexpr const char* DataNotUpload = "<size=30> </size>\n<size=41>Data not upload.</size>";
    static constexpr const char* FrenchNotFound =
        "<size=40>\nOups! Il semble que ce soit un mot sp\xC3\xA9" "cial, car je ne le trouve pas dans le dictionnaire...</size>";

    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;

    // Sends the service request for the words (as given, not lower-cased).
    void RequestWordMeaning(const std::vector<std::string>& words);
    // The German and French look-ups of the words, into the first block (routines over several frames).
    engine::Routine SearchingWordsDe();
    engine::Routine SearchingWordsFr();

    // The first object of that name below the parent: a direct child (or slash path) first, then depth
    // first through the children in order; null when there is none.
    static engine::GameObject* FindDeepChild(engine::GameObject* aParent, const std::string& aName);
    // The text of one block: the asked word and its reply entry's definitions, or the "not included"
    // text when the reply has no entry for it. Text from the reply is escaped for the renderer, and a
    // definition without a part of speech is shown without one.
    static std::string RenderWord(const std::string& askedWord, const TressleServerDicWord* entry);

    // The block of word i's description text (block 0 is the template's own).
    engine::Text* DescriptionText(size_t i) const;

    engine::Handle<engine::Text> tittle;
    engine::Handle<engine::GameObject> aGameObj;
    engine::Handle<engine::GameObject> m_errorObj;
    engine::Handle<engine::GameObject> m_loadingObj;
    engine::Handle<engine::GameObject> m_unknownWord;

    std::vector<std::string> m_passedDatas;
    bool m_animationFinished = false;
    bool m_handledFinishRequestAnsher = false;
    // A reply that came before the page was shown, rendered when it is.
    std::optional<std::vector<TressleServerDicWord>> m_requestedObjs;

private:
    void OnRequestSuccess(const std::string& body);
    void OnRequestError(const std::string& error);
    void RenderReply(const std::vector<TressleServerDicWord>& data);
    void ShowUnknownWord();
    void MakeBlocks();
    // Only the views of a running look-up: loading shown, error hidden.
    void ShowLoading();
    // A GET whose response lands in the returned slot (on the main thread).
    static std::shared_ptr<std::optional<platform::HttpResponse>> Fetch(const std::string& url);

    std::vector<engine::Handle<engine::GameObject>> mBlocks;
};

}  // namespace lexora
