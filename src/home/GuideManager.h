// The tutorial manager: decides when each tutorial is due and hands its page to the page framework,
// mostly through the pop-up queue. Created by its start-up task and alive for the whole run, it listens
// to level starts, won levels, opened pages and a few feature events, and reads persistent flags named
// "Guide..." (in the archive's key-value table, some in the player preferences) that say either "still
// to show" or "already shown". The word game's tutorials are the overlays UIGuide...; the other pages
// belong to their features and are only opened from here. A page without a UISystemConfig row belongs
// to a feature that is not part of the game: it is not queued.
//
// A listener that is due once is attached at start-up only while its flag says "still to show" and
// removes itself once it has acted.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/core/Callback.h"
#include "app/core/Singleton.h"
#include "engine/Math.h"
#include "ui/framework/pages/PageParam.h"

namespace lexora {

class FindWordParam;
class FinishLevelParam;
class PageBase;

class GuideManager : public Singleton<GuideManager> {
public:
    static constexpr const char* kGamePage = "UIGameMenu";
    static constexpr const char* kHomePage = "UIHomePage";
    static constexpr int kFirstDailyLevel = 100001;

    // The start-up task: attaches the listeners and works out whether the rating prompt may become due.
    void Init();
    void Dispose() override;

    // Opens the bee tutorial when the player owns a bee and has not seen it; true when it does.
    bool TryShowBeeGuide();
    // The rating prompt is due.
    bool NeedShowRate();
    // Ends the level tutorials' window once the current level is past its last level.
    void CheckLevelGuidActive();
    // The portrait collect-finish tutorial is due.
    bool CheckPortraitCollectFinishGuide();
    void TryShowShopGuide();
    // Queues the tutorial over the play page now when it is on top, else when it is on top again.
    void OpenGuideUI(const std::string& pageName);
    // A prop tutorial (shuffle, hint, spyglass): opened like the others, but only while the play page
    // has the prop's button placed on the screen, where its flight ends.
    void OpenPropGuide(const std::string& pageName, int propId);
    static constexpr int kSpyglassProp = 10002, kShuffleProp = 10003, kHintProp = 10011;
    // Queues the championship start tutorial over the home page now or when it opens next.
    void OpenGuideUITourStar(const std::string& pageName);

    // --- Event handlers ---
    void OnLevelStartAnimFinish();
    void OnLevelSuccess(const FinishLevelParam& param);
    void OnPageOpened(const std::string& name, PageBase* page);
    void OnInterStartShow();
    void OnFindWord(const FindWordParam& param);
    void OnGuideTourStart();
    void OnGuideTourCup();
    void OnGuideTourChangeName();
    void OnGuideInfoChangeName();
    void OnCollectItemAchieve();
    void OnCollectItemAnimFinish(engine::Vec3 position);
    void OnGuidePortraitHomeOne();
    void OnGuideChipCollect();

    bool mRateUnlocked = false;
    std::vector<int> mRateShowLevels;

private:
    // A tutorial's page exists in this game (its UISystemConfig row).
    static bool Configured(const std::string& pageName);
    static std::string CurrentFullPageName();
    // AddOpenTask with the configured priority, for a page that exists.
    static void Queue(const std::string& pageName, PageParam param = {}, const std::string& fullPage = "");
    void Unwire();
    // Page callbacks waiting for the play page or the home page, by serial.
    void Wait(int32_t eventKey, const std::string& pageName, bool forHome);
    void OnWaitingPage(int serial, const std::string& name);

    struct Waiting {
        int32_t eventKey = 0;
        std::string pageName;
        bool forHome = false;
        Callback<std::string, PageBase*> callback;
    };
    std::map<int, Waiting> waiting_;
    int nextWait_ = 0;
    bool wired_ = false;
};

}  // namespace lexora
