/*
 * Drives the weekly level map, from building its sections to the steps that follow an opening. An
 * opening rebuilds the map if the week or its last level changed, places the plane and the acorn
 * marker, then either leaves the flow to an add-level guide or calls onEnableContinue. That method
 * compares showingLevelId with the level to show and starts a flight, or goes straight to the
 * guides and the tower check. showingLevelId is static, so the plane's place outlives the page
 * object, while LateUpdate streams sections in only when isInitialized is set.
 */
#include "tile/UITileGameStart.h"

#include <algorithm>
#include <cmath>

#include "ads/AdvertsApi.h"
#include "app/audio/AudioManager.h"
#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/LocalLanguage.h"
#include "app/helpers/ConstantData.h"
#include "app/resources/ResourcesManager.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/Debug.h"
#include "engine/anim/Animator.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "events/portrait/PortraitApi.h"
#include "shop/ShopApi.h"
#include "tile/TileGameManager.h"
#include "tile/TowerTopEntrance.h"
#include "tile/TowerTopManager.h"
#include "tile/UIMapSection.h"
#include "tile/guide/UITileGameGuide.h"
#include "ui/framework/pages/InputLockManager.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/UICountDown.h"
#include "tile/TileApi.h"

namespace lexora {

namespace {

TileGameManager& Hub() { return *TileGameManager::Instance(); }

// Parsed from the constants at each call. The value 2 is the one this page tells apart: it skips
// the tower pages and the acorn flight after a win.
int SuccessContinue() { return CommonMethod::TryParseInt(ConstantData::Instance()->GetConstantData(ConstantID::E_TileGameSuccessContinue)); }

// On the heap so that the count can be moved into a coroutine and outlive the function that took
// it; destroying or resetting the pointer gives the count back.
std::unique_ptr<InputLockGuard> TakeLock() { return std::make_unique<InputLockGuard>(); }

}  // namespace

// The map is built here once, and SetUpMap records its week and last level, so the first
// OnBeginOpen builds it again only if one of them has changed since.
void UITileGameStart::OnAwake() {
    PageBase::OnAwake();
    SetUpMap();
    if (engine::Button* b = startButton.Get()) b->onClick.AddListener(this, [this] { OnClickStart(); });
    if (engine::Button* b = closeButton.Get()) b->onClick.AddListener(this, [this] { OnClickClose(); });
    if (engine::Button* b = helpButton.Get()) b->onClick.AddListener(this, [this] { OnClickHelp(); });
}

void UITileGameStart::RegisterEvents() { EventDispatcher::AddEventListener(EventKey::E_LOADED_ONLINE_DB, this, &UITileGameStart::refreshLevelMap); }

void UITileGameStart::UnregisterEvents() {
    EventDispatcher::RemoveEventListener(EventKey::E_LOADED_ONLINE_DB, this, &UITileGameStart::refreshLevelMap);
}

// --- Map --------------------------------------------------------------------------------------------

int UITileGameStart::NeedToShowLevelId() const {
    TileGameManager& hub = Hub();
    // The upper bound is raised to the first level because std::clamp needs its low bound not
    // above its high one. With levels 1 to 30 and a current index of 31, the result is 30.
    return std::clamp(hub.CurLevelIndex(), hub.BeginLevelIndex(), std::max(hub.BeginLevelIndex(), hub.EndLevelIndex()));
}

int UITileGameStart::ShownLevelCount() const {
    // In a mode with add levels the map ends before them until their introduction, then with the stage
    // reached; every other week shows its normal levels.
    TileGameManager& hub = Hub();
    if (!hub.CurModelIsOpen()) return hub.GetLevelConfigNormalLength();
    if (hub.IsAddLevelSpecial()) return hub.GetTileConfigShouldLength();
    return UPlayerPrefs::GetBool(TileGameManager::kGuideAddLevelInit, true) ? hub.GetLevelConfigFirstAddLevelInitLength()
                                                                           : hub.GetLevelConfigCurNormalLength();
}

// Full sections count with their whole height, and a started one up to the slot of its last level.
// With 23 levels that is the y of slot 2 plus two section heights plus kTopSpace; with 20 levels
// the slot part is 0, which also avoids the index -1.
float UITileGameStart::calculateContentHeight() const {
    const int n = ShownLevelCount();
    const std::vector<engine::Vec2> slots = UIMapSection::GetPositions();
    const float a = n % 10 == 0 ? 0 : slots[static_cast<size_t>(n % 10 - 1)].y;
    return a + static_cast<float>(n / 10) * UIMapSection::kSectionHeight + kTopSpace;
}

// Gives the content offset that brings a map height to 750, the middle of the 1500 high view.
// Offsets run from 0 at the bottom down to minus the content height: height 2000 gives -1250 on a
// map at least that tall, while height 400 would give 350 and is held at 0.
float UITileGameStart::FocusY(float height) const {
    return std::clamp(kFocusHeight - height, -calculateContentHeight(), 0.0f);
}

float UITileGameStart::MapTopY() const {
    // The top of the map at the top of the view; a map lower than the view stays at its bottom.
    return std::min(kViewHeight - calculateContentHeight(), 0.0f);
}

engine::RectTransform* UITileGameStart::Content() const {
    engine::ScrollRect* scroll = mapScrollRect.Get();
    return scroll ? scroll->content.Get() : nullptr;
}

float UITileGameStart::ContentY() const {
    engine::RectTransform* content = Content();
    return content ? content->AnchoredPosition().y : 0;
}

void UITileGameStart::SetContentY(float y) {
    if (engine::RectTransform* content = Content()) content->SetAnchoredPosition({content->AnchoredPosition().x, y});
}

// Sections are made on first request and then found again by id, so asking for a level's position
// can create a section that is not in view. Such a section enters mapSections but not
// showingMapSections. The pointers hold until ClearMap destroys the sections, and the result is
// null when the template cannot supply one.
UIMapSection* UITileGameStart::getOrInitSection(int sectionId) {
    for (UIMapSection* section : mapSections) {
        if (section->SectionId == sectionId) return section;
    }
    engine::RectTransform* content = Content();
    engine::GameObject* root = content ? content->gameObject()->FindChild("MapSectionRoot") : nullptr;
    engine::GameObject* go = ResourcesManager::Instance()->Instantiate(kSectionPath, root ? root : gameObject());
    UIMapSection* section = go ? go->GetComponent<UIMapSection>() : nullptr;
    if (!section) {
        Log::Error(std::string("UITileGameStart: the section template ") + kSectionPath + " has no UIMapSection");
        return nullptr;
    }
    section->Init(sectionId);
    mapSections.push_back(section);
    return section;
}

UIMapItem* UITileGameStart::getMapItemByLevelIndex(int levelIndex) {
    // Level indices start at 1 and section ids at 0: level 10 lies in section 0, level 11 in
    // section 1.
    UIMapSection* section = getOrInitSection((levelIndex - 1) / 10);
    return section ? section->GetLevelItemByIndex(levelIndex) : nullptr;
}

// Sections created just for a position lookup are passed over here; LateUpdate refreshes them when
// it takes them into view.
void UITileGameStart::Refresh() {
    for (UIMapSection* section : showingMapSections) {
        if (!section->items.empty()) section->RefreshItemState();
    }
}

// The lists and the two edge pointers must be emptied together with the objects, or LateUpdate and
// Refresh would reach destroyed sections. Map items fetched earlier are invalid afterwards too.
void UITileGameStart::ClearMap() {
    for (UIMapSection* section : mapSections) engine::Destroy(section->gameObject());
    mapSections.clear();
    showingMapSections.clear();
    topSection = bottomSection = nullptr;
}

void UITileGameStart::BuildMap() {
    ClearMap();
    if (engine::RectTransform* content = Content()) content->SetSizeDelta({1000, calculateContentHeight()});
    // The section of the level to show first; its neighbours stream in as the map scrolls.
    UIMapSection* first = getOrInitSection((NeedToShowLevelId() - 1) / 10);
    // Both edge pointers are still null from ClearMap here, which keeps LateUpdate idle when no
    // section could be made.
    if (!first) return;
    showingMapSections.push_back(first);
    topSection = bottomSection = first;
}

void UITileGameStart::PlaceAirplane() {
    // showingLevelId is -1 before the first map has been set up, so the lookup starts at level 1
    // at the lowest.
    UIMapItem* item = getMapItemByLevelIndex(std::max(1, showingLevelId));
    if (!item) return;
    const engine::Vec2 p = item->GetLevelPosition();
    if (auto* rect = airplane ? engine::RectTransform::Of(airplane.Get()) : nullptr) rect->SetAnchoredPosition(p);
    SetContentY(FocusY(p.y));
}

// Compares the edges of the outermost shown sections with the view and extends the map by at most
// one section a frame. The top edge is tested first, so a gap at the bottom waits until the top is
// filled.
void UITileGameStart::LateUpdate() {
    if (!isInitialized || !topSection || !bottomSection) return;
    const float contentY = ContentY();
    const float topY = topSection->gameObject()->LocalPosition().y + contentY;
    const float bottomY = bottomSection->gameObject()->LocalPosition().y + contentY;
    auto add = [this](UIMapSection* section, bool above) {
        // A section may have been made long before it comes into view, and Refresh skipped it
        // until now, so its items catch up with the current state here.
        section->RefreshItemState();
        if (above) {
            section->gameObject()->SetAsFirstSibling();
        } else {
            section->gameObject()->SetAsLastSibling();
        }
        // Keeps a section from being listed twice, which would make Refresh update its items
        // twice.
        if (std::find(showingMapSections.begin(), showingMapSections.end(), section) == showingMapSections.end()) {
            showingMapSections.push_back(section);
        }
    };
    if (topY + UIMapSection::kSectionHeight < kViewHeight) {
        const int levels = static_cast<int>(Hub().GetAllLevelConfigs().size());
        // With 25 levels the quotient is 2, so section 2 may still be added above section 1, but
        // nothing above section 2.
        if (levels / 10 < topSection->SectionId + 1) return;
        if (UIMapSection* section = getOrInitSection(topSection->SectionId + 1)) {
            add(section, true);
            topSection = section;
        }
    } else if (bottomY > 0) {
        if (bottomSection->SectionId == 0) return;
        if (UIMapSection* section = getOrInitSection(bottomSection->SectionId - 1)) {
            add(section, false);
            bottomSection = section;
        }
    }
}

// --- Opening ----------------------------------------------------------------------------------------

void UITileGameStart::RefreshTowerEntrance() {
    TowerTopManager* tower = Hub().towerTop.get();
    TowerTopEntrance* entrance = towerTopEntrance.Get();
    if (!entrance) return;
    entrance->gameObject()->SetActive(tower && tower->IsOpen());
    entrance->SetRedPoint();
}

void UITileGameStart::RefreshPortraitEntrance() {
    engine::GameObject* host = portraitEntrance.Get();
    if (!host) return;
    TileGameManager& hub = Hub();
    TowerTopManager* tower = hub.towerTop.get();
    // Without a tower (or with the tower closed in the add-level stage) the entrance takes its place.
    TowerTopEntrance* towerEntrance = towerTopEntrance.Get();
    // Only the anchored position is copied, so the host takes the tower entrance's place under its
    // own parent.
    if (towerEntrance && (!tower || (!tower->IsOpen() && hub.IsAddLevelSpecial()))) {
        if (auto* from = engine::RectTransform::Of(towerEntrance->gameObject()); from && engine::RectTransform::Of(host)) {
            engine::RectTransform::Of(host)->SetAnchoredPosition(from->AnchoredPosition());
        }
    }
    PortraitApi& portrait = PortraitApi::Current();
    // Special add levels show the entrance on their own. Otherwise the mini-game must be open, the
    // first add level must be showable, and neither the case nor the first entry may be complete.
    const bool shown = (portrait.MiniGameIsOpen() && hub.IsCanShowAddLevel(hub.GetLevelConfigFirstAddLevelInitLength() + 1) &&
                        !portrait.MiniGameCaseComplete() && !portrait.GetFirstEnterIsComplete()) ||
                       hub.IsAddLevelSpecial();
    host->SetActive(shown);
    if (shown) portrait.TileEntranceRefresh(host, startParams ? startParams->AddAcornCount : 0);
}

// Builds the map first, because the later steps look up items on it, then settles showingLevelId
// and showingMaxLevelId, and places the plane last. A showingLevelId of -1 means that no place has
// been chosen yet.
void UITileGameStart::SetUpMap(bool rebuild) {
    TileGameManager& hub = Hub();
    // Holds LateUpdate back until the plane is placed, since that also moves the content whose
    // edges LateUpdate measures.
    isInitialized = false;
    BuildMap();
    // OnBeginOpen compares these two values with the hub's to decide whether the kept map still
    // fits.
    builtEventId_ = hub.EventId();
    // The last level's index stands in for the level list: a changed list with the same last index
    // does not count as new in that comparison.
    builtLevels_ = hub.EndLevelIndex();
    const int show = NeedToShowLevelId();
    if (showingLevelId == -1) {
        showingLevelId = show;
        if (rebuild) {
            // The plane waits before the add levels while their guide is to come.
            if (hub.CanGuideAddLevel() && FirstEntryIncomplete() && showingLevelId > hub.GetLevelConfigNormalLength()) {
                showingLevelId = hub.GetLevelConfigNormalLength();
            }
        } else if (hub.CurModelIsOpen() && hub.IsAddLevelStageFirst(show) != 0 && hub.IsHaveAddLevel() &&
                   UPlayerPrefs::GetBool(TileGameManager::kAddLevelInitStageFirst, true) && show == hub.GetLevelConfigNormalLength() + 1) {
            // The add stage right after every normal level: the plane flies onto it at the first opening.
            showingLevelId = show - 1;
        }
    } else if (!rebuild && SuccessContinue() == 2) {
        // Levels that go straight on: the introduction of add levels already passed is not offered.
        if (hub.CanGuideAddLevelInit() && FirstEntryIncomplete() &&
            hub.MaxReachLevelIndex() > hub.GetLevelConfigFirstAddLevelInitLength() + 1 &&
            UPlayerPrefs::GetBool(TileGameManager::kGuideAddLevelInit, true)) {
            UPlayerPrefs::SetBool(TileGameManager::kGuideAddLevelInit, false);
            // Clearing the flag changes what ShownLevelCount returns, so the content height
            // computed by the first BuildMap no longer fits.
            BuildMap();
        }
        if (!hub.Guides().CanGuideActivityOpen()) hub.Guides().Set(TileGuide::QuickEnterLevel, false);
    }
    // A reached maximum that has dropped, for instance from 12 to 5, pulls the revealed level down
    // with it.
    if (showingMaxLevelId == -1 || showingMaxLevelId > hub.MaxReachLevelIndex()) showingMaxLevelId = hub.MaxReachLevelIndex();
    // After this line the plane stands on the level to show or before it, so what remains after a
    // new build is at most a forward flight.
    if (showingLevelId > show) showingLevelId = show;
    PlaceAirplane();
    isInitialized = true;
}

bool UITileGameStart::FirstEntryIncomplete() const { return !PortraitApi::Current().GetFirstEnterIsComplete(); }

void UITileGameStart::PlaceAcornMarker() {
    engine::GameObject* marker = acornTrans.Get();
    if (!marker) return;
    TileGameManager& hub = Hub();
    // The first add level follows directly on the initial stretch: with a length of 20 it is level
    // 21.
    const int first = hub.GetLevelConfigFirstAddLevelInitLength() + 1;
    // Hidden with special add levels, in a week without add levels, once the case was complete at the
    // week's first entry, and once the add levels show.
    const bool hidden = hub.IsAddLevelSpecial() || !hub.CurModelIsOpen() || !hub.IsHaveAddLevel() || first > hub.EndLevelIndex() ||
                        !FirstEntryIncomplete() || hub.IsCanShowAddLevel(first);
    marker->SetActive(!hidden);
    if (hidden) return;
    UIMapItem* item = getMapItemByLevelIndex(first);
    if (auto* rect = engine::RectTransform::Of(marker); rect && item) rect->SetAnchoredPosition(item->GetLevelPosition());
    // The acorn stands in its place again (the introduction's flight took it away).
    if (engine::GameObject* icon = marker->ChildCount() > 0 ? marker->GetChild(0) : nullptr) {
        icon->SetLocalPosition(engine::Vec3::Zero());
        icon->SetLocalScale(engine::Vec3::One());
    }
    // This replaces the scroll that PlaceAirplane has just set, so the marker has to be placed
    // after the plane.
    if (hub.CanGuideAddLevel()) SetContentY(MapTopY());
}

// Order matters here: the map is brought up to date before anything is placed on it, and
// startParams is set before RefreshPortraitEntrance reads the acorn count from it.
void UITileGameStart::OnBeginOpen(bool pIsBack) {
    PageBase::OnBeginOpen(pIsBack);
    TileGameManager& hub = Hub();
    // The page is kept between openings (its map and the plane's flight from where it stood); a new
    // week or a new level list builds the map again, as a new page object would.
    if (builtEventId_ != hub.EventId() || builtLevels_ != hub.EndLevelIndex()) SetUpMap();
    if (IsPlayMode(hub.PlayMode(), TilePlayMode::Screw) && titleText) titleText->SetText(LocalLanguage::Instance()->Item(95163));
    EventDispatcher::TriggerEvent<EventKey::E_PortraitMiniGameRefresh>();
    hub.TileScene = "Tile_LevelMap";
    if (UICountDown* countDown = timeCountDown.Get()) countDown->Show(hub.EndDateTime(), {}, false, "Finished");
    RefreshTowerEntrance();
    {
        // Covers just the setup. The count goes back at the end of the block, and onEnableContinue
        // takes one of its own.
        InputLockGuard lock;
        hub.JoinActivity();
        AudioManager::Instance()->PlayMusic(MusicName::Tile_Popups_bgm, false, false);
        ShopApi::Current().SetScene(kShopScene);
        hub.TileScene = "Tile_LevelMap";
        PlaceAirplane();
        PlaceAcornMarker();
        auto given = pageParam.Share<TileGameStartParams>();
        // Without a parameter the page opens as a normal one with no acorns won, so startParams is
        // non-null from here on.
        startParams = given ? given : std::make_shared<TileGameStartParams>(OpenReason::Normal, -1, 0);
    }
    RefreshPortraitEntrance();
    // When a guide is due it takes over the flow, and onEnableContinue is left to the end of that
    // guide's path, as in AddLevelInitStart.
    if (!RouteAddLevelGuides()) onEnableContinue();
}

void UITileGameStart::OnOpened(bool pIsBack) {
    PageBase::OnOpened(pIsBack);
    AdvertsApi::Current().SetBannerActive(true, "UITileGameStart.OnOpened");
}

void UITileGameStart::OnBeginClose() {
    AdvertsApi::Current().SetBannerActive(false, "UITileGameStart.OnBeginClose");
    // The sequences stop with the page; their guards give their counts of the input lock back.
    StopAllRoutines();
    // The acorn flight is a tween sequence and not a routine, so StopAllRoutines does not reach
    // it, and its callback could still reveal the entrance.
    acornFlight_.Kill();
    // A guide still up goes with the page; its flag stays pending, so the next opening offers it again.
    for (engine::GameObject* child : gameObject()->Children()) {
        if (child->GetComponent<UITileGameGuide>()) engine::Destroy(child);
    }
    // The count is zeroed along with the overlays; a leftover value would make onEnableContinue
    // skip the tower check at the next opening.
    isGuiding = 0;
    PageBase::OnBeginClose();
}

void UITileGameStart::refreshLevelMap() {
    // A closed page ignores the new tables; OnBeginOpen notices a changed week or last level by
    // itself.
    if (!isOpen) return;
    {
        InputLockGuard lock;
        RefreshTowerEntrance();
        SetUpMap(true);
        PlaceAcornMarker();
    }
    // The opening's own flow is running or done: guides still to show come at the next opening.
    RefreshPortraitEntrance();
}

// Picks the next step from the plane's place: behind the target it flies forward and goes on to
// the tower steps, ahead of it it flies back, and on it the guides come at once. The lines after
// the branches do not wait for a started flight to land.
void UITileGameStart::onEnableContinue() {
    auto lock = TakeLock();
    const int target = NeedToShowLevelId();
    if (showingLevelId < target) {
        // The lock moves into the coroutine, so input stays blocked without a gap from here until
        // the plane has landed.
        StartRoutine(Sequence(true, std::move(lock)));
    } else if (showingLevelId > target) {
        StartRoutine(airplaneMove(false, std::move(lock)));
    } else {
        Refresh();
        // Given back before tryShowGuide so that this page's count does not block the taps a guide
        // waits for.
        lock.reset();
        tryShowGuide();
        // A guide on screen goes first; the tower page or the acorn flight would otherwise start
        // over it.
        if (isGuiding < 1) StartRoutine(CheckTowerTop());
    }
    if (Hub().AllLevelFinished() && startButton) {
        if (engine::GameObject* text = startButton->gameObject()->FindChild("Text")) {
            if (auto* label = text->GetComponent<engine::Text>()) label->SetText("Finished");
        }
    }
    if (Hub().EnterTileUI) Hub().EnterTileUI();
    if (engine::GameObject* host = portraitEntrance.Get(); host && host->ActiveSelf()) PortraitApi::Current().TileEntranceAnimation(host);
}

// --- Sequences --------------------------------------------------------------------------------------

engine::Routine UITileGameStart::Sequence(bool isLevelPass, std::unique_ptr<InputLockGuard> handed) {
    co_await airplaneMove(isLevelPass, std::move(handed));
    TowerTopEntrance* entrance = towerTopEntrance.Get();
    if (entrance && entrance->gameObject()->ActiveSelf()) {
        {
            InputLockGuard lock;
            co_await entrance->ShowBalloon();
        }
        // Clearing the flag here makes the test on the next line fail, so the tower page does not
        // open in this mode.
        if (SuccessContinue() == 2) UPlayerPrefs::SetBool(TowerTopManager::kFirst, false);
        if (UPlayerPrefs::GetBool(TowerTopManager::kFirst, true)) PageManager::Instance()->OpenUI("UITowerTop");
    }
    co_await CheckTowerTop();
}

// Flies level by level to the target read at the start. showingLevelId moves on before each hop,
// because airplaneMoveTo unlocks the item of that level once the hop's time is over.
engine::Routine UITileGameStart::airplaneMove(bool isLevelPass, std::unique_ptr<InputLockGuard> handed) {
    const int target = NeedToShowLevelId();
    const int movePointCount = std::abs(showingLevelId - target);
    const int step = isLevelPass ? 1 : -1;
    const AudioName audio = isLevelPass ? AudioName::Tile_Plane_Advance : AudioName::Tile_Plane_GetBack;
    lastFlight.clear();
    co_await engine::WaitSeconds(1);
    AudioManager::Instance()->PlaySound(audio, 1, false);
    // The whole flight shares half a second: 5 levels take 0.1 s each, one level takes the full
    // 0.5 s. The test avoids a division by zero when there is nothing to fly.
    const float time = movePointCount > 0 ? 0.5f / static_cast<float>(movePointCount) : 0;
    for (int i = 0; i < movePointCount; ++i) {
        showingLevelId += step;
        // Three hops run InSine, Linear, OutSine, so the flight speeds up once and slows down
        // once. A single hop is InSine, as the first test wins.
        const engine::Ease ease = i == 0 ? engine::Ease::InSine : i == movePointCount - 1 ? engine::Ease::OutSine : engine::Ease::Linear;
        lastFlight.push_back({showingLevelId, time, ease});
        UIMapItem* item = getMapItemByLevelIndex(showingLevelId);
        if (!item) break;
        co_await airplaneMoveTo(item->GetLevelPosition(), time, ease);
    }
    AudioManager::Instance()->StopAudio(audio);
    // Also covers a flight cut short by a missing item: the plane's level still ends on the
    // target, so the next opening does not repeat the flight.
    showingLevelId = target;
    showingMaxLevelId = std::max(showingMaxLevelId, showingLevelId);
    // Runs after both static levels are final, so the items can draw the state reached by the
    // flight.
    Refresh();
    co_await engine::WaitSeconds(0.5f);
    // The page's count, handed over before the flight, goes back now.
    handed.reset();
    tryShowGuide();
}

engine::Routine UITileGameStart::airplaneMoveTo(engine::Vec2 target, float time, engine::Ease ease) {
    auto* plane = airplane ? engine::RectTransform::Of(airplane.Get()) : nullptr;
    // Centres the map on the plane first, in case the player had scrolled away from it.
    if (plane) SetContentY(FocusY(plane->AnchoredPosition().y));
    if (plane) engine::Tweens::AnchorPos(plane, target, time).SetEase(ease);
    if (engine::RectTransform* content = Content()) {
        // Same time and ease as the plane's own tween, so the plane keeps its height in the view
        // except where FocusY is clamped. Naming the content as target lets ScrollContent stop
        // this tween.
        engine::Tweens::To([this] { return ContentY(); }, [this](float y) { SetContentY(y); }, FocusY(target.y), time)
            .SetEase(ease)
            .SetTarget(content);
    }
    co_await engine::WaitSeconds(time);
    if (UIMapItem* item = getMapItemByLevelIndex(showingLevelId)) item->UnlockLevel();
}

// Does at most one thing: an unclaimed tower reward opens the tower page, otherwise newly won
// acorns fly. If the tower comes first, AddAcornCount is left untouched.
engine::Routine UITileGameStart::CheckTowerTop() {
    TowerTopManager* tower = Hub().towerTop.get();
    const int c = SuccessContinue();
    if (c != 2 && tower && tower->IsOpen() && tower->NeedGetReward()) {
        PageManager::Instance()->OpenUI("UITowerTop", TowerTopParam{false});
        co_await engine::NextFrame();
        co_return;
    }
    // The acorns just won fly into the portrait entrance, and its bar counts them in.
    engine::GameObject* host = portraitEntrance.Get();
    const int acorns = startParams ? startParams->AddAcornCount : 0;
    // In a week without a tower, a pending checkpoint gift holds the acorns back. An acorn count
    // above 0 also implies that startParams is set, which the write after the flight relies on.
    if (c != 2 && (tower || Hub().CheckPointGifts().empty()) && acorns > 0 && host && host->ActiveSelf() &&
        !PortraitApi::Current().MiniGameCaseComplete()) {
        InputLockGuard lock;
        co_await PortraitApi::Current().TileEntranceFly(host, acorns);
        // Zeroed after the flight so that a later check in the same opening does not fly the same
        // acorns again.
        startParams->AddAcornCount = 0;
        co_await engine::WaitSeconds(0.5f);
        co_return;
    }
    co_await engine::NextFrame();
}

void UITileGameStart::ScrollContent(float y, float time, engine::Ease ease) {
    engine::RectTransform* content = Content();
    if (!content) return;
    // Two tweens on the same content would overwrite each other's y every frame, so the earlier
    // one has to go first.
    engine::Tweens::Kill(content);
    engine::Tweens::To([this] { return ContentY(); }, [this](float v) { SetContentY(v); }, y, time).SetEase(ease).SetTarget(content);
}

// Called at the end of the acorn's flight: the marker has to vanish in the same step as the
// entrance appears, since the acorn seems to turn into it.
void UITileGameStart::RevealPortraitEntrance() {
    if (engine::GameObject* marker = acornTrans.Get()) marker->SetActive(false);
    engine::GameObject* host = portraitEntrance.Get();
    if (!host) return;
    host->SetActive(true);
    PortraitApi::Current().TileEntranceRefresh(host, startParams ? startParams->AddAcornCount : 0);
    engine::GameObject* first = host->ChildCount() > 0 ? host->GetChild(0) : nullptr;
    if (auto* animator = first ? first->GetComponent<engine::Animator>() : nullptr) animator->Play("Portrait");
}

engine::Routine UITileGameStart::AddLevelInitStart() {
    {
        InputLockGuard lock;
        engine::GameObject* marker = acornTrans.Get();
        engine::GameObject* icon = marker && marker->ChildCount() > 0 ? marker->GetChild(0) : nullptr;
        engine::GameObject* host = portraitEntrance.Get();
        // The callback holds a handle and not the bare pointer, so it does nothing if the page is
        // gone when it fires.
        engine::Handle<UITileGameStart> self(this);
        acornFlight_.Kill();
        acornFlight_ = engine::Tweens::NewSequence();
        if (icon && host) {
            // The move takes the full second; shrinking starts at 0.25 s and lasts 0.75 s, so both
            // end together at 1.0 s, when the callback fires.
            acornFlight_.Insert(0, engine::Tweens::Move(icon, host->Position(), kAcornFlight))
                .Insert(0.25f, engine::Tweens::Scale(icon, 0.0f, kAcornFlight - 0.25f));
        }
        // Inserted even when the icon or the host is missing, so the marker is hidden and the flow
        // continues without the flight.
        acornFlight_.InsertCallback(kAcornFlight, [self] {
            if (UITileGameStart* page = self.Get()) page->RevealPortraitEntrance();
        });
        // 1.1 s lies 0.1 s behind the callback, so the entrance is revealed before the map changes
        // its height.
        co_await engine::WaitSeconds(kAcornWait);
        // The introduction is done: the map holds the levels of the stage reached.
        Refresh();
        // Only the height is set anew; the sections stay, and LateUpdate adds further ones as the
        // larger map scrolls.
        if (engine::RectTransform* content = Content()) content->SetSizeDelta({1000, calculateContentHeight()});
        SetContentY(MapTopY());
        float planeY = 0;
        if (UIMapItem* item = getMapItemByLevelIndex(std::max(1, showingLevelId))) {
            planeY = item->GetLevelPosition().y;
            if (auto* rect = airplane ? engine::RectTransform::Of(airplane.Get()) : nullptr) rect->SetAnchoredPosition(item->GetLevelPosition());
        }
        ScrollContent(FocusY(planeY), kPlaneScroll, engine::Ease::InOutExpo);
        co_await engine::WaitSeconds(kPlaneScroll);
    }
    // Outside the block, so the introduction's count is back before onEnableContinue takes its
    // own.
    onEnableContinue();
}

engine::Routine UITileGameStart::tryOpenGifts() {
    // An optional lets the count be returned before the gift opens, while the coroutine is still
    // running; an early return gives it back as well.
    std::optional<InputLockGuard> lock(std::in_place);
    co_await engine::WaitSeconds(0.5f);
    const std::vector<int> gifts = Hub().CheckPointGifts();
    if (gifts.empty()) co_return;
    const int first = gifts.front();
    Log::Debug("tryOpenGifts levelIndex:" + std::to_string(first));
    // Null when the level's node is of another kind; the routine then waits out its time and ends
    // without opening anything.
    auto* item = dynamic_cast<UIMapItemCheck*>(getMapItemByLevelIndex(first));
    // 0.4 s for each level between plane and gift: from level 12 to level 7 the scroll takes 2 s.
    const float d = static_cast<float>(std::abs(showingLevelId - first)) * 0.4f;
    if (item) {
        if (engine::RectTransform* content = Content()) {
            engine::Tweens::To([this] { return ContentY(); }, [this](float y) { SetContentY(y); }, FocusY(item->GetLevelPosition().y), d)
                .SetTarget(content);
        }
    }
    // The map may be rebuilt during the scroll (new tables): the node is asked for again by its handle.
    engine::Handle<UIMapItemCheck> node(item);
    co_await engine::WaitSeconds(d);
    lock.reset();
    if (UIMapItemCheck* target = node.Get()) target->OpenGift();
}

// --- Buttons ----------------------------------------------------------------------------------------

void UITileGameStart::OnClickStart() {
    AudioManager::Instance()->PlaySound(AudioName::Tile_Click, 1, false);
    // In Flip mode a finished map makes the start button do nothing but click; other modes pass on
    // to EnterLevel even then.
    if (IsPlayMode(Hub().PlayMode(), TilePlayMode::Flip) && Hub().AllLevelFinished()) return;
    Hub().EnterLevel();
}

void UITileGameStart::OnClickClose() {
    AudioManager::Instance()->PlaySound(AudioName::Tile_Click, 1, false);
    PageManager::Instance()->BackToHomeUI();
}

void UITileGameStart::OnClickHelp() { PageManager::Instance()->OpenUI("UITileRules"); }

}  // namespace lexora
