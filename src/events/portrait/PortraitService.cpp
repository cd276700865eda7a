/*
 * Answers PortraitApi calls from the rest of the game by forwarding them to the object that owns
 * the state. Questions about the word-game event go to PortraitManager, output counts to
 * BasicOutputManager and the tile activity's questions to PortraitMiniGameManager. Calls that take
 * a game object first look up the entrance component on it and do nothing, or return null, when
 * there is none. The avatar methods work on both collections through their shared base
 * PortraitEventCore. The service has no state of its own, so nothing here needs resetting between
 * games.
 */
#include "events/portrait/PortraitService.h"

#include "events/portrait/BasicOutputManager.h"
#include "events/portrait/PortraitManager.h"
#include "events/portrait/PortraitPageParams.h"
#include "data/archive/UPlayerPrefs.h"
#include "events/portrait/PortaritPackEntry.h"
#include "events/portrait/UIPortraitEntry.h"
#include "events/portrait/tileactivity/PortraitMiniGameEntrance.h"
#include "events/portrait/tileactivity/PortraitMiniGameManager.h"
#include "ui/framework/pages/PageManager.h"

namespace lexora {

namespace {
// Dereferences without a null test, so every caller relies on Instance() giving a real object.
PortraitManager& Manager() { return *PortraitManager::Instance(); }
}  // namespace

bool PortraitService::IsOpen() { return Manager().IsOpen(); }

bool PortraitService::IsUnLock() { return Manager().IsUnLock(); }

bool PortraitService::ShownInPlay() { return Manager().IsShowInGamePlay(); }

bool PortraitService::OutputIsOpened() { return BasicOutputManager::Instance()->IsOpened(); }

bool PortraitService::Collecting() { return BasicOutputManager::Instance()->IsOpened(); }

int PortraitService::ActivityId() { return Manager().CurOpenID(); }

// Both arguments go through unchanged: levelId must be the level's table id, not the number a
// player sees.
int PortraitService::OutputCount(int levelId, int answers) {
    // The table's ranges are level ids (main levels from 40000, endless levels above 9000000).
    return BasicOutputManager::Instance()->GetBasicOutputCount(levelId, answers);
}

int PortraitService::GetAcornNum() { return Manager().GetAcornNum(); }

void PortraitService::SetAcornCount(int count) { Manager().SetAcornCount(count); }

void PortraitService::OpenPage() {
    PageManager* pages = PageManager::CurrentInstance();
    // Without a page manager or a running event the call is silently dropped, so callers need not
    // test first.
    if (!pages || !Manager().IsOpen()) return;
    UIPortraitEventPageParam param;
    param.btnIsBack = true;
    param.checkGiftFirst = true;
    pages->OpenUI("UIPortraitEventPage", param);
}

PortraitApi::ReportValues PortraitService::PortraitReportValues() {
    PortraitManager& m = Manager();
    ReportValues v;
    v.eventId = m.CurOpenID();
    auto row = m.GetCurrentCaseConfig();
    // A theme of 0 means that no case is current; the event id and the acorn count are still
    // filled in.
    v.themeId = row ? row->Id : 0;
    v.acorns = m.GetAcornNum();
    return v;
}

// Same shape as PortraitReportValues, but read from the tile activity's copy, so the two reports
// never mix their counters.
PortraitApi::ReportValues PortraitService::MiniGameReportValues() {
    PortraitMiniGameManager& m = *PortraitMiniGameManager::Instance();
    ReportValues v;
    v.eventId = m.CurOpenID();
    auto row = m.GetCurrentCaseConfig();
    v.themeId = row ? row->Id : 0;
    v.acorns = m.GetAcornNum();
    return v;
}

bool PortraitService::GetFirstEnterIsComplete() { return PortraitMiniGameManager::Instance()->GetFirstEnterIsComplete(); }

bool PortraitService::MiniGameIsOpen() { return PortraitMiniGameManager::Instance()->IsOpen(); }

bool PortraitService::MiniGameCaseComplete() { return PortraitMiniGameManager::Instance()->IsCurCaseComplete; }

bool PortraitService::MiniGameCanOpenGift() { return PortraitMiniGameManager::Instance()->CanOpenGift(); }

int PortraitService::MiniGameGiftTips() { return PortraitMiniGameManager::Instance()->GetTipsNum(); }

void PortraitService::TileEntranceRefresh(engine::GameObject* host, int addAcornCount) {
    if (PortraitMiniGameEntrance* e = PortraitMiniGameEntrance::On(host)) e->SetSlider(addAcornCount, false);
}

// A coroutine that ends at once when the host has no entrance, so a caller may await it without
// asking first.
engine::Routine PortraitService::TileEntranceFly(engine::GameObject* host, int addAcornCount) {
    PortraitMiniGameEntrance* e = PortraitMiniGameEntrance::On(host);
    if (!e) co_return;
    // The entrance can be destroyed while the flight is awaited. The handle is asked again
    // afterwards, and the slider moves only if the component still exists; using the raw pointer
    // after the await could touch a dead object.
    engine::Handle<PortraitMiniGameEntrance> entrance(e);
    co_await e->FlyAcron();
    if (PortraitMiniGameEntrance* landed = entrance.Get()) landed->SetSlider(addAcornCount, true);
}

void PortraitService::TileEntranceAnimation(engine::GameObject* host) {
    if (PortraitMiniGameEntrance* e = PortraitMiniGameEntrance::On(host)) e->Animation();
}

engine::GameObject* PortraitService::TileEntranceGuideArea(engine::GameObject* host) {
    PortraitMiniGameEntrance* e = PortraitMiniGameEntrance::On(host);
    return e ? e->speialGuideImage.Get() : nullptr;
}

bool PortraitService::NeedPopups() { return Manager().NeedPopups(); }

void PortraitService::ClearPopups() { Manager().ClearPopups(); }

bool PortraitService::CheckIsRemainLevel() { return Manager().CheckIsRemainLevel(); }

bool PortraitService::ExistAnyChip() { return Manager().ExistAnyChip(); }

bool PortraitService::FlyCollectItems() { return Manager().SucceedNeedFlyCollectItem(); }

// Due only when the finish flag is still 0, the tip flag is already 1, the event is open and
// unlocked, and the tile guide page is not showing. Both flags default to 0, so a new player is
// not due. A missing page manager counts as the page being closed. The method only reads the
// flags; setting GuideCollectFinish is left to others.
bool PortraitService::CollectFinishGuideDue() {
    PortraitManager& m = Manager();
    PageManager* pages = PageManager::CurrentInstance();
    return UPlayerPrefs::GetInt("GuideCollectFinish", 0) == 0 && m.IsOpen() && m.IsUnLock() &&
           !(pages && pages->CheckPageIsOpen("UITileGameGuideActivityOpen")) && UPlayerPrefs::GetInt("GuideCollectTip", 0) == 1;
}

// This and the next four methods share one pattern: On() finds the component on the given object,
// and a null result turns the call into a no-op.
void PortraitService::RefreshSucceedEntry(engine::GameObject* entry, bool immediately) {
    if (UIPortraitEntry* e = UIPortraitEntry::On(entry)) e->Refresh(immediately);
}

void PortraitService::BeginRefreshSucceedEntry(engine::GameObject* entry) {
    if (UIPortraitEntry* e = UIPortraitEntry::On(entry)) e->BeginRefresh();
}

void PortraitService::ShowEntryEffect(engine::GameObject* entry, bool shown) {
    if (UIPortraitEntry* e = UIPortraitEntry::On(entry)) e->ShowEffect(shown);
}

void PortraitService::HomePageRefresh(engine::GameObject* entrance) {
    if (UIPortraitEntry* e = UIPortraitEntry::On(entrance)) e->HomePageRefresh();
}

void PortraitService::TryShowHomePagePack(engine::GameObject* packEntrance) {
    if (PortaritPackEntry* e = PortaritPackEntry::On(packEntrance)) e->TryShowHomePagePack();
}

PageParam PortraitService::GuidePortraitResultParams(engine::Vec3 targetPosition) { return UIGuidePortraitResultParam{targetPosition}; }

// The profile's avatar list puts a portrait on through the collection that owns it (which wears it as
// the head icon); false when neither does.
bool PortraitService::ApplyPortrait(int avatarId) {
    // The casts give both pointers one common type, which the braced list needs. The order
    // matters: the word-game collection is asked first, and if both held the same avatar id only
    // that one would put it on.
    for (PortraitEventCore* core : {static_cast<PortraitEventCore*>(PortraitManager::Instance()),
                                    static_cast<PortraitEventCore*>(PortraitMiniGameManager::Instance())}) {
        if (core->GetItemDataByAvatarID(avatarId)) {
            core->ApplyPortrait(avatarId, 0, false);
            return true;
        }
    }
    return false;
}

std::pair<int, int> PortraitService::LastApplied() { return PortraitEventCore::LastApplied(); }

// Avatars the profile unlocked whole: their entries in the matching record take all their chips, and that
// record is saved once when one changed.
void PortraitService::CompleteAvatarChips(const std::vector<int>& avatarIds, bool miniGame) {
    PortraitEventCore* core = miniGame ? static_cast<PortraitEventCore*>(PortraitMiniGameManager::Instance())
                                       : static_cast<PortraitEventCore*>(PortraitManager::Instance());
    bool changed = false;
    for (int id : avatarIds) {
        // The pointer leads into the collection's own record, so the assignment below changes the
        // saved data in place. For example, an entry with 3 of 8 chips becomes 8 of 8 and marks
        // the record as changed; one already at 8 of 8 or an unknown id is skipped.
        PortraitItemData* entry = core->GetItemDataByAvatarID(id);
        if (!entry || entry->existChip == entry->chipSynthetiseNum) continue;
        entry->existChip = entry->chipSynthetiseNum;
        changed = true;
    }
    // Saving after the loop keeps it to one write, and so one upload, however many avatars
    // changed; with no change nothing is written.
    if (changed) core->SavePortraitArchiveCache();
}

std::vector<std::pair<int, bool>> PortraitService::CompletePortraitAvatars() {
    std::vector<std::pair<int, bool>> out;
    // The flag beside each collection has the same meaning as CompleteAvatarChips' miniGame
    // argument. Results list the word-game portraits first, then the tile activity's, each in
    // record order.
    const std::pair<PortraitEventCore*, bool> cores[] = {{PortraitManager::Instance(), false}, {PortraitMiniGameManager::Instance(), true}};
    for (const auto& [core, miniGame] : cores) {
        for (const PortraitItemData& entry : core->Record().PortraitList) {
            if (entry.IsComplete()) out.emplace_back(entry.PortraitID, miniGame);
        }
    }
    return out;
}

}  // namespace lexora
