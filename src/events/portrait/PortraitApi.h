// What other folders may ask of the portrait collection and the lucky climb: the acorns the event lays
// on word levels, the play page's collect counter, the home page's entrances, tutorials and pop-ups, and
// the level-complete view's entry, flights and pop-ups. The portrait collection installs it from its
// Register function; until then it is absent.
#pragma once

#include <utility>
#include <vector>

#include "app/core/Port.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "ui/framework/pages/PageParam.h"

namespace engine {
class GameObject;
}

namespace lexora {

class PortraitApi : public Port<PortraitApi> {
public:
    // Open at all; unlocked for the player's level; shown on the play page (it restores a level's saved
    // acorns); its collect output is open (it takes output from the level in play).
    virtual bool IsOpen() = 0;
    virtual bool IsUnLock() = 0;
    virtual bool ShownInPlay() = 0;
    virtual bool OutputIsOpened() = 0;
    // --- The acorns of word levels ---
    // Laying acorns on new main and endless levels now; the running activity's id; how many to lay in a
    // level of that many answers.
    virtual bool Collecting() = 0;
    virtual int ActivityId() = 0;
    virtual int OutputCount(int levelId, int answers) = 0;
    // Acorns owned; adds the free acorns once (when they were never given).
    virtual int GetAcornNum() = 0;
    virtual void SetAcornCount(int count) = 0;
    // Opens the event's page (from the play page's collect counter).
    virtual void OpenPage() = 0;
    // What the report rows carry: the window's id (-1 without one), the current case (0 without one) and
    // the acorns held.
    struct ReportValues {
        int eventId = -1;
        int themeId = 0;
        int acorns = 0;
    };
    virtual ReportValues PortraitReportValues() = 0;
    // The same of the tile activity's copy.
    virtual ReportValues MiniGameReportValues() { return {}; }
    // The portrait event's first entry of the running tile activity is done (the tile add levels then
    // leave the tile map).
    virtual bool GetFirstEnterIsComplete() = 0;
    // The tile map's acorn mini-game: its current case is complete, an acorn gift can be opened (10
    // acorns), and how many acorn gifts wait (acorns div 10).
    // The copy runs (the tile activity is open in a play mode that hosts it).
    virtual bool MiniGameIsOpen() { return false; }
    virtual bool MiniGameCaseComplete() = 0;
    virtual bool MiniGameCanOpenGift() = 0;
    virtual int MiniGameGiftTips() = 0;
    // --- The tile start page's portrait entrance (on its host node) ---
    // The bar and red dot before the acorns just won; the acorns' flight into it and the bar's count-up
    // (a routine that ends when the flight has landed); the sweep when the page has finished opening.
    virtual void TileEntranceRefresh(engine::GameObject* /*host*/, int /*addAcornCount*/) {}
    virtual engine::Routine TileEntranceFly(engine::GameObject* /*host*/, int /*addAcornCount*/) { co_return; }
    virtual void TileEntranceAnimation(engine::GameObject* /*host*/) {}
    // The area of the entrance that the map's add-level guide highlights (nullptr without one).
    virtual engine::GameObject* TileEntranceGuideArea(engine::GameObject* /*host*/) { return nullptr; }

    // --- The level-complete view ---
    // The event's pop-ups are due; clears the flag and saves the event's archive.
    virtual bool NeedPopups() = 0;
    virtual void ClearPopups() = 0;
    // The level's acorns are to fly into the entry (open, unlocked, the level carries acorns, no wait
    // running, the case not complete); the collect-finish tutorial is due (it opens on
    // E_CollectItemAnimFinish).
    virtual bool FlyCollectItems() = 0;
    virtual bool CollectFinishGuideDue() = 0;
    virtual void RefreshSucceedEntry(engine::GameObject* entry, bool immediately) = 0;
    virtual void BeginRefreshSucceedEntry(engine::GameObject* entry) = 0;
    virtual void ShowEntryEffect(engine::GameObject* entry, bool shown) = 0;

    // --- The home page ---
    virtual void HomePageRefresh(engine::GameObject* entrance) = 0;
    // The portrait pack entrance hides itself.
    virtual void TryShowHomePagePack(engine::GameObject* packEntrance) = 0;
    // Tutorials: the level in play is the one carried over from the previous event; a chip is owned; the
    // parameter of "UIGuidePortraitsresult", pointing at the position.
    virtual bool CheckIsRemainLevel() = 0;
    virtual bool ExistAnyChip() = 0;
    virtual PageParam GuidePortraitResultParams(engine::Vec3 targetPosition) = 0;

    // --- The head icons of the profile ---
    // Avatars given whole: their portrait records (of the tile activity's event with miniGame) take all
    // their chips, and the archive is saved when one changed. Puts a portrait avatar on through the
    // event's own record; false when the event does not own that avatar (the profile then wears it).
    virtual void CompleteAvatarChips(const std::vector<int>& /*avatarIds*/, bool /*miniGame*/) {}
    virtual bool ApplyPortrait(int /*avatarId*/) { return false; }
    // The last portrait the events put on, as (serial, avatar id); the serial grows with each, 0 for none.
    virtual std::pair<int, int> LastApplied() { return {0, 0}; }
    // The avatars of every complete portrait, in record order: the word game's (false), then the tile
    // activity's (true).
    virtual std::vector<std::pair<int, bool>> CompletePortraitAvatars() { return {}; }

    class Absent;
};

class PortraitApi::Absent : public PortraitApi {
public:
    bool IsOpen() override { return false; }
    bool IsUnLock() override { return false; }
    bool ShownInPlay() override { return false; }
    bool OutputIsOpened() override { return false; }
    bool Collecting() override { return false; }
    int ActivityId() override { return 0; }
    int OutputCount(int, int) override { return 0; }
    int GetAcornNum() override { return 0; }
    void SetAcornCount(int) override {}
    void OpenPage() override {}
    ReportValues PortraitReportValues() override { return {}; }
    bool MiniGameCaseComplete() override { return true; }
    bool MiniGameCanOpenGift() override { return false; }
    int MiniGameGiftTips() override { return 0; }
    bool GetFirstEnterIsComplete() override { return false; }
    bool NeedPopups() override { return false; }
    void ClearPopups() override {}
    bool FlyCollectItems() override { return false; }
    bool CollectFinishGuideDue() override { return false; }
    void RefreshSucceedEntry(engine::GameObject*, bool) override {}
    void BeginRefreshSucceedEntry(engine::GameObject*) override {}
    void ShowEntryEffect(engine::GameObject*, bool) override {}
    void HomePageRefresh(engine::GameObject*) override {}
    void TryShowHomePagePack(engine::GameObject*) override {}
    bool CheckIsRemainLevel() override { return false; }
    bool ExistAnyChip() override { return false; }
    PageParam GuidePortraitResultParams(engine::Vec3) override { return {}; }
};

}  // namespace lexora
