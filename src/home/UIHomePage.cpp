/*
 * Builds and refreshes the home screen and reacts to changes in the features around it. Features
 * are reached through their Api classes, and where IfInstalled() gives null the entrance is hidden
 * or left alone. OnUpdateUI is the central pass: it sets the entrances' state, tries the pop-ups
 * and lays out the side columns, and opening, a removed cover page and a finished sync all lead to
 * it. Listeners come in groups with different lifetimes, and OnDestroy detaches them all.
 */
#include "home/UIHomePage.h"

#include <cstdint>

#include <nlohmann/json.hpp>

#include "app/audio/AudioManager.h"
#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "app/core/ReportSink.h"
#include "app/helpers/CommonMethod.h"
#include "app/startup/GameManager.h"
#include "app/items/RewardRecovery.h"
#include "app/helpers/ConstantData.h"
#include "app/resources/ResourcesManager.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/archive/TimeLimitPropManager.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/Debug.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/Template.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ads/AdvertsApi.h"
#include "events/cards/CardCollectionApi.h"
#include "events/festival/FestivalApi.h"
#include "events/mining/MiningApi.h"
#include "events/luckyclimb/LuckyClimbApi.h"
#include "events/portrait/PortraitApi.h"
#include "meta/achievements/AchievementsApi.h"
#include "meta/competition/CompetitionApi.h"
#include "meta/daily/DailyApi.h"
#include "meta/passes/PassesApi.h"
#include "meta/profile/ProfileApi.h"
#include "online/AccountApi.h"
#include "shop/ShopApi.h"
#include "tile/TileApi.h"
#include "word/WordGameApi.h"
#include "app/core/WireListener.h"
#include "home/UIHomePageParams.h"
#include "platform/Reachability.h"
#include "ui/framework/pages/PageFactory.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/AnimatedSlider.h"
#include "ui/framework/widgets/ButtonPopUpAnimation.h"
#include "ui/framework/widgets/UICountDown.h"
#include "ui/framework/widgets/UIFlyObject.h"
#include "ui/framework/widgets/PageParts.h"

namespace lexora {

namespace {

constexpr const char* kHome = "UIHomePage";
constexpr int kBeeItem = 10013;
constexpr int kTimeLimitHint = 20002;

// Looks at the object's own switch, not at its parents', so it can be true while the page itself
// is inactive.
bool Visible(const engine::Handle<engine::GameObject>& go) { return go && go->ActiveSelf(); }

// An unset handle gives a default Vec3, the same value GetGuidePos returns for a name it does not
// know.
engine::Vec3 PositionOf(const engine::Handle<engine::GameObject>& go) { return go ? go->Position() : engine::Vec3(); }

// 0 while there is no player data, so a comparison with a positive unlock level treats the feature
// as locked.
int CurrentLevel() { return DataManager::Player ? DataManager::Player->CurrentLevel : 0; }

}  // namespace

// Accepts a listed name, matched exactly and with its case, or plain digits equal to the value of
// a listed member. "Tile_Event_Page", "-1" and "5x" all give nullopt, and so does a number that no
// member has.
std::optional<DeepLinkValueString> ParseDeepLinkValue(const std::string& value) {
    static const std::pair<const char*, DeepLinkValueString> kNames[] = {
        {"NONE", DeepLinkValueString::NONE},
        {"tile_event_page", DeepLinkValueString::tile_event_page},
        {"jam_lexora_event_page", DeepLinkValueString::jam_lexora_event_page},
        {"bingo_event_page", DeepLinkValueString::bingo_event_page},
        {"tournament_event_page", DeepLinkValueString::tournament_event_page},
    };
    for (auto& [name, member] : kNames) {
        if (value == name) return member;
    }
    // A number names the member of that value.
    if (value.empty() || value.find_first_not_of("0123456789") != std::string::npos || value.size() > 9) {
        return std::nullopt;
    }
    // At most nine digits get here, so the largest number is 999999999. It fits an int, and
    // std::stoi cannot throw.
    const int number = std::stoi(value);
    for (auto& [name, member] : kNames) {
        if (static_cast<int>(member) == number) return member;
    }
    return std::nullopt;
}

// --- Creation and start ----------------------------------------------------------------------------------

void UIHomePage::OnAwake() {
    FlyCrownFlag = false;
    PageBase::OnAwake();
    if (logoRoot) ResourcesManager::Instance()->Instantiate("UI/Common/Logo", logoRoot.Get(), false);
    infoBtn = gameObject()->FindChild("Panel/Bottom/Root/Info");
    rankListButton = gameObject()->FindChild("Panel/Bottom/Root/RankListButton");
    if (rankListButton) {
        // Stays hidden until RefreshRankListButton has checked the competitions and the player's
        // level. The red point is switched on beforehand and stays so until
        // RefreshRankListRedPoint finds competitions to judge by.
        rankListButton->SetActive(false);
        if (engine::GameObject* red = rankListButton->FindChild("RedPoint")) red->SetActive(true);
    }
    // Event entrances start hidden and wait for a refresh to show them, so one whose feature is
    // absent does not flash up first.
    for (auto* entrance : {&tileGameEntrance, &festivalEntrance, &miniBPEntry, &miningEntry, &collectionEventEntry,
                           &mtLuckEventEntry}) {
        SetShown(*entrance, false);
    }
    // The theme and profile pages are the profile feature's; the theme button waits for its page too.
    if (!ProfileApi::IfInstalled()) {
        SetShown(themeButton, false);
        SetShown(infoBtn, false);
    } else if (!PageFactory::HasPage("UITheme")) {
        SetShown(themeButton, false);
    }
    // The info button opens the info page: it waits for the page's row.
    if (!PageFactory::HasPage("UIInfoNew")) SetShown(infoBtn, false);
    if (auto* achievements = AchievementsApi::IfInstalled(); achievements && achivimentRoot) {
        achievements->AddMedalEntryController(achivimentRoot.Get());
    }
    // Has to follow the hiding above: Visible then leaves out the buttons that were switched off,
    // and no animation is played on them.
    if (themeBtnPopUpAnimation && Visible(themeButton)) themeBtnPopUpAnimation->PlayAni(ButtonPopUpAni::ThemeBtn, 0.6f);
    if (infoBtnPopUpAnimation && Visible(infoBtn)) infoBtnPopUpAnimation->PlayAni(ButtonPopUpAni::InfoButton, 0.6f);
    SetFbButtonState();
    GrantPendingRewards();
    if (auto* adverts = AdvertsApi::IfInstalled()) adverts->SetFirstEnterTime();
}

void UIHomePage::GrantPendingRewards() { RewardRecovery::GrantPending(); }

// Runs each frame, so an entrance that a feature switches on or off by itself is picked up too.
// When the visible set is unchanged, the layout stops at its comparison.
void UIHomePage::LateUpdate() {
    PageBase::LateUpdate();
    LayoutEntranceColumns();
}

namespace {

// The column area in the 720 x 1280 reference space, from the top: below the top bar, above the row of
// the prop task and the treasure chest.
constexpr float kColumnTop = 125.f;
// Together with kColumnTop this leaves 1005 - 125 = 880 units for the entries of a column.
constexpr float kColumnBottom = 1005.f;
// Room under an entrance for its timer or label, and above the medal entry for its timer.
constexpr float kBelowEntrance = 38.f;
constexpr float kAboveMedal = 28.f;
// The columns' centres from the screen's centre: timers wider than the entrance stay on the screen.
constexpr float kColumnX = 265.f;
// Half of the 1280 reference height. It turns a distance from the top into a y measured upward
// from the centre: 125 from the top becomes 640 - 125 = 515.
constexpr float kHalfHeight = 640.f;

}  // namespace

// Collects the visible children of both columns, compares them with the last layout and only then
// places them from the top down. The comparison covers which entries are visible and their order,
// not their sizes, so a changed size alone does not lead to a new layout.
void UIHomePage::LayoutEntranceColumns() {
    std::vector<engine::GameObject*> shown;
    std::vector<std::vector<engine::GameObject*>> columns;
    for (const char* name : {"Panel/Left", "Panel/Right"}) {
        engine::GameObject* column = gameObject()->FindChild(name);
        std::vector<engine::GameObject*> entries;
        if (column) {
            for (engine::GameObject* child : column->Children()) {
                if (!child->ActiveSelf()) continue;
                // The medal entry's holder stays on; its view shows only while a mission runs.
                if (child == achivimentRoot.Get()) {
                    engine::GameObject* view = child->FindChild("AchivimentEntry/Root");
                    if (!view || !view->ActiveSelf()) continue;
                }
                entries.push_back(child);
            }
        }
        shown.insert(shown.end(), entries.begin(), entries.end());
        // The null marks the end of a column. Without it, A and B on the left would give the same
        // list as A on the left and B on the right, and the move would go unnoticed.
        shown.push_back(nullptr);
        columns.push_back(std::move(entries));
    }
    if (shown == laidOut_) return;
    // The stored pointers serve only for the comparison above, so an entry destroyed later is not
    // touched through them.
    laidOut_ = shown;
    for (size_t side = 0; side < columns.size(); ++side) {
        const float x = side == 0 ? -kColumnX : kColumnX;
        float total = 0;
        for (engine::GameObject* entry : columns[side]) {
            auto* rect = entry->GetComponent<engine::RectTransform>();
            total += (rect ? rect->SizeDelta().y : 0) + kBelowEntrance + (entry == achivimentRoot.Get() ? kAboveMedal : 0);
        }
        // Shrinks a column that is too long and never enlarges one. Three entries of height 120
        // need 3 * (120 + 38) = 474 and keep scale 1; eight need 1264 and get 880 / 1264, about
        // 0.70.
        const float scale = total > kColumnBottom - kColumnTop ? (kColumnBottom - kColumnTop) / total : 1.f;
        float y = kColumnTop;
        for (engine::GameObject* entry : columns[side]) {
            auto* rect = entry->GetComponent<engine::RectTransform>();
            if (!rect) continue;
            const float height = rect->SizeDelta().y;
            if (entry == achivimentRoot.Get()) y += kAboveMedal * scale;
            // y is the entry's top edge, so half its scaled height is added to reach the centre. A
            // first entry of height 120 at scale 1 lands at 640 - (125 + 60) = 455.
            rect->SetAnchoredPosition(engine::Vec2(x, kHalfHeight - (y + height * scale / 2)));
            entry->SetLocalScale(engine::Vec3(scale, scale, 1));
            // The margin shrinks with the entry. Unscaled margins would push a shrunk column past
            // kColumnBottom.
            y += (height + kBelowEntrance) * scale;
        }
    }
}

void UIHomePage::Start() {
    engine::Debug::Log("[HomePage] : start");
    // The championship's start-up requests; nothing to ask for without a championship.
    if (CompetitionApi::IfInstalled()) champRequest_ = StartRoutine(StartRequestChamp());
}

// Asks again every 300 seconds until one of the two configurations has arrived and the
// championship login is done. Both features are looked up anew in each round, so no pointer is
// held across the long wait, and the routine ends if the competitions are gone.
engine::Routine UIHomePage::StartRequestChamp() {
    while (true) {
        auto* competitions = CompetitionApi::IfInstalled();
        auto* online = AccountApi::IfInstalled();
        if (!competitions) co_return;
        const bool configured = online && (online->GetChampionshipConfigSuccess() || online->GetConfigSuccess());
        if (configured && competitions->IsChampLogin()) {
            engine::Debug::Log("[HomePage] StartRequestChamp is over");
            co_return;
        }
        competitions->GetChampionConfig();
        if (online) {
            // Login and server configuration are requested only while they are still missing; the
            // championship configuration above is requested in each round.
            if (!competitions->IsChampLogin()) online->StartLogin2();
            if (!online->GetChampionshipConfigSuccess()) online->GetServerChampionshipConfig();
        }
        co_await engine::WaitSeconds(300);
    }
}

// --- Opening and closing -----------------------------------------------------------------------------------

void UIHomePage::OnBeginOpen(bool pIsBack) {
    engine::Debug::Log("[HomePage] : OnBeginOpen");
    // Holds the pages shown during one visit, so it is emptied before OnPageOpened is registered
    // and starts to fill it again.
    shownThisVisit_.clear();
    AudioManager::Instance()->PlayMusic(MusicName::main_bgm);
    // Stays attached until OnBeginClose. The second group follows RegisterEvents and
    // UnregisterEvents instead, so an event belongs in the group whose lifetime it needs.
    WireFirstGroup(true);
    PageManager::RegisterUiOpenedEvent(CallbackFor<std::string, PageBase*>(this, &UIHomePage::OnPageOpened));
    if (auto* shop = ShopApi::IfInstalled()) shop->SetScene(0);
    // Goes before OnUpdateUI so that a link is acted on before tryShowPopups runs.
    HandleDeepLink();
    OnUpdateUI();
}

void UIHomePage::RegisterEvents() {
    if (auto* button = moreGame ? moreGame->GetComponent<engine::Button>() : nullptr) {
        // Clearing first leaves one handler however often this runs. It also drops listeners that
        // other code has put on this button.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(this, [this] { OnMoreGameClick(); });
    }
    ListenBee(true);
    WireSecondGroup(true);
}

void UIHomePage::OnOpened(bool pIsBack) {
    RunOpeningChecks();
    // Done here and not in checkUIItemState, because it plays the button's pop-up animation, which
    // would otherwise restart with each refresh.
    RefreshRankListButton();
    AdvertsApi::Current().SetBannerActive(true, "UIHomePage.OnOpened");
}

void UIHomePage::UnregisterEvents() {
    if (auto* button = moreGame ? moreGame->GetComponent<engine::Button>() : nullptr) button->onClick.RemoveAllListeners();
    ListenBee(false);
    WireSecondGroup(false);
}

void UIHomePage::OnBeginClose() {
    AdvertsApi::Current().SetBannerActive(false, "UIHomePage.OnBeginClose");
    WireFirstGroup(false);
    PageManager::UnRegisterUiOpenedEvent(CallbackFor<std::string, PageBase*>(this, &UIHomePage::OnPageOpened));
    // UnregisterEvents asks for the same. ListenBee ignores a repeated request, so the order of
    // the two hooks does not matter.
    ListenBee(false);
    if (auto* competitions = CompetitionApi::IfInstalled()) competitions->ClearOldCurrentStageId();
    SetShown(beeGo, false);
}

void UIHomePage::OnCoverPageRemove(const std::string& pPageName) {
    // Applies only when the gift was not taken (GiftIsGet is 0). The stored day comes from the
    // server-based local time, not directly from the device clock.
    if (pPageName == "DailyReward" && UPlayerPrefs::GetInt("GiftIsGet", 0) == 0) {
        // Set aside for the day: a request queued while it was open goes with it.
        UPlayerPrefs::SetString(kDailyGiftSetAside,
                                CommonMethod::DateTimeToShortString(GameManager::Instance()->LocalTimeConvertFromServerTime().Date()));
        // Takes off one request per call until -1 reports that none is left, so duplicates in the
        // queue go as well.
        while (PageManager::Instance()->RemoveOpenTask("DailyReward") != -1) {
        }
    }
    // Runs for whichever page was removed, since its visit may have changed what the entrances
    // show.
    OnUpdateUI();
}

void UIHomePage::OnDestroy() {
    // Destruction need not follow a regular close, so the groups that OnBeginClose and
    // UnregisterEvents detach are detached here again. The kept listeners, which closing leaves in
    // place, come off here.
    WireFirstGroup(false);
    WireSecondGroup(false);
    WireKeptListeners(false);
    PageManager::UnRegisterUiOpenedEvent(CallbackFor<std::string, PageBase*>(this, &UIHomePage::OnPageOpened));
    ListenBee(false);
}

// These handlers can run while the page is closed, so what they call must not depend on the page
// being on screen.
void UIHomePage::WireKeptListeners(bool on) {
    WireListener(on, EventKey::E_FB_LOGOUT, this, &UIHomePage::OnFbLogout);
    WireListener(on, EventKey::E_RefreshHomeUI, this, &UIHomePage::OnRefreshHomeUI);
    WireListener(on, EventKey::E_AchivimentSystemInitOk, this, &UIHomePage::OnAchivimentSystemInitOk);
}

void UIHomePage::WireFirstGroup(bool on) {
    // The kept listeners stay while the page is closed; each is attached once per page object.
    if (on && !keptListenersAttached_) {
        keptListenersAttached_ = true;
        WireKeptListeners(true);
    }
    // One list serves both attaching and detaching, so a listener added here is also removed. Give
    // each one the same key and method in both directions.
    WireListener(on, EventKey::E_FIREBASE_LOGIN_AUTH, this, &UIHomePage::OnFirebaseLoginAuth);
    WireListener(on, EventKey::E_FIREBASE_SYNC_SUCCESS, this, &UIHomePage::OnUpdateUI);
    WireListener(on, EventKey::E_BattlePassInitFinish, this, &UIHomePage::OnBattlePassInitFinish);
    WireListener(on, EventKey::E_LOADED_ONLINE_DB, this, &UIHomePage::RefreshMoreGame);
    WireListener(on, EventKey::E_PersonalTreasureChestInitFinish, this, &UIHomePage::OnPersonalTreasureChestInitFinish);
    WireListener(on, EventKey::E_ButterflyOpen, this, &UIHomePage::OnButterflyOpen);
    WireListener(on, EventKey::E_ButterflyClosed, this, &UIHomePage::OnButterflyClosed);
    for (EventKey key : {EventKey::E_PortraitOpen, EventKey::E_PortraitClose}) {
        WireListener(on, key, this, &UIHomePage::OnPortraitChanged);
    }
    for (EventKey key : {EventKey::E_MiniBPOpen, EventKey::E_MiniBPClose}) {
        WireListener(on, key, this, &UIHomePage::OnMiniPassChanged);
    }
    for (EventKey key : {EventKey::E_CollectionEventOpen, EventKey::E_CollectionEventClose}) {
        WireListener(on, key, this, &UIHomePage::OnCardCollectionChanged);
    }
    for (EventKey key : {EventKey::E_MtLuckEventOpen, EventKey::E_MtLuckEventClose}) {
        WireListener(on, key, this, &UIHomePage::OnLuckyClimbChanged);
    }
}

void UIHomePage::WireSecondGroup(bool on) {
    WireListener(on, EventKey::E_HeadFrameFlyFinish, this, &UIHomePage::OnHeadFrameFlyFinish);
    WireListener(on, EventKey::E_SwitchFbButton, this, &UIHomePage::SetFbButtonState);
    for (EventKey key : {EventKey::E_TileGameOpen, EventKey::E_TileGameClose}) {
        WireListener(on, key, this, &UIHomePage::OnTileGameChanged);
    }
    for (EventKey key : {EventKey::E_FestivalActivityOpen, EventKey::E_FestivalActivityClose}) {
        WireListener(on, key, this, &UIHomePage::OnFestivalChanged);
    }
    WireListener(on, EventKey::E_AfterBingoTaskItemClaimed, this, &UIHomePage::OnAfterBingoTaskItemClaimed);
    WireListener(on, EventKey::E_RefreshRankList, this, &UIHomePage::RefreshRankListRedPoint);
}

void UIHomePage::ListenBee(bool on) {
    PlayerData* player = DataManager::Player.get();
    // Without player data nothing is registered and beeListened_ keeps its value, so a later call
    // can still attach. A repeated request for the same state also ends here, which keeps the
    // registration single.
    if (!player || on == beeListened_) return;
    if (!beeChanged_) {
        // The callback holds a handle instead of this, so a change that arrives after the page is
        // destroyed does nothing. It is built once because unregistering has to pass the same
        // callback.
        engine::Handle<UIHomePage> self(this);
        beeChanged_ = SyncBase::DlgtPropertyChanged([self](const Value&, const Value&) {
            if (UIHomePage* page = self.Get()) page->RefreshBee();
        });
    }
    beeListened_ = on;
    if (on) {
        player->RegisterPropCountChanged(kBeeItem, beeChanged_);
    } else {
        player->UnRegisterPropCountChanged(kBeeItem, beeChanged_);
    }
}

// --- Deep link ---------------------------------------------------------------------------------------------

void UIHomePage::HandleDeepLink() {
    auto* params = pageParam.As<UIHomePageParams>();
    if (!params) return;
    const std::string value = params->deepLinkValue;
    engine::Debug::Log("[HomePage] deeplink : " + value);
    if (value.empty()) return;
    // The link counts as open only if the tile entrance may be shown and the current play mode is
    // one of those listed for it. Otherwise the result is only logged.
    auto tileLink = [this](const char* name, std::initializer_list<int> modes) {
        auto* tile = TileApi::IfInstalled();
        bool open = false;
        if (tile && tile->CanShowEntrance()) {
            const int mode = tile->PlayMode();
            for (int m : modes) open = open || m == mode;
        }
        if (open) checkTileGame(-2);
        engine::Debug::Log(std::string("[HomePage] ") + name + (open ? " is open" : " is not open"));
    };
    std::optional<DeepLinkValueString> link = ParseDeepLinkValue(value);
    // A value that cannot be parsed takes the NONE branch and is logged as not supported.
    switch (link.value_or(DeepLinkValueString::NONE)) {
        case DeepLinkValueString::tile_event_page:
            tileLink("tile_event_page", {0, 6});
            break;
        case DeepLinkValueString::jam_lexora_event_page:
            tileLink("jam_lexora_event_page", {5});
            break;
        case DeepLinkValueString::bingo_event_page:
            engine::Debug::Log("[HomePage] check bingo_event_page");
            checkFestivalState(-2);
            break;
        case DeepLinkValueString::tournament_event_page:
            engine::Debug::Log("[HomePage] check tournament_event_page");
            // The tournament link is held to the same test that TourStartDue offers elsewhere, so
            // it cannot start the tutorial a second time once its flag is false.
            if (TourStartDue()) {
                EventDispatcher::TriggerEvent<EventKey::E_GUIDE_TOUR_START>();
                engine::Debug::Log("[HomePage] tournament_event_page is open");
            } else {
                engine::Debug::Log("[HomePage] tournament_event_page is not open");
            }
            break;
        case DeepLinkValueString::NONE:
            engine::Debug::Log("[HomePage] deeplink : " + value + " not support");
            break;
    }
    // Emptied after handling, also for an unsupported value, so that opening the page again with
    // the same parameter object does not follow the link twice.
    params->deepLinkValue.clear();
}

bool UIHomePage::TourStartDue() const {
    auto* competitions = CompetitionApi::IfInstalled();
    // GuideTourStart reads as true while nothing is stored, so the tutorial remains due until
    // false is written.
    return competitions && DataManager::Instance()->GetBool("GuideTourStart", true) && competitions->IsOnProgressing() &&
           competitions->IsSystemOpened() && competitions->IsShowChampion();
}

// --- Refresh -------------------------------------------------------------------------------------------------

void UIHomePage::OnUpdateUI() {
    checkUIItemState();
    tryShowPopups();
    // The entrances the checks showed or hid take their places before a queued tutorial reads them.
    LayoutEntranceColumns();
}

// Features reached through Current() are called without a null test, those through IfInstalled()
// only after one. Keep to that split when adding an entrance.
void UIHomePage::checkUIItemState() {
    ProfileApi::Current().RefreshHead(infoEntry.Get());
    WordGameApi::Current().SetLatestLevelText(levelText.Get());
    AchievementsApi::Current().SetAchievementState();
    AdvertsApi::Current().RefreshTVIcon(adTVIcon.Get());
    MiningApi::Current().RefreshEntryState(miningEntry.Get());
    if (UICountDown* countDown = timeLimitProp.Get()) {
        const int seconds = TimeLimitPropManager::Instance()->GetRemainSeconds(kTimeLimitHint);
        // With less than a second left the countdown is hidden. Otherwise its object is activated
        // before Show, so the countdown starts on an active object.
        if (seconds < 1) {
            countDown->gameObject()->SetActive(false);
        } else {
            countDown->gameObject()->SetActive(true);
            countDown->Show(seconds);
        }
    }
    RefreshDaily();
    RefreshMoreGame();
    SetShown(uIPropTaskButton, CompetitionApi::Current().IsViewPropTaskBtn());
    RefreshBee();
    RefreshTheme();
    if (portraitEntry) PortraitApi::Current().HomePageRefresh(portraitEntry.Get());
    RefreshTileEntrance();
    RefreshRankListRedPoint();
    RefreshCrown();
    RefreshMiniPassEntrance();
    if (collectionEventEntry) CardCollectionApi::Current().RefreshEntrance(collectionEventEntry.Get());
    if (mtLuckEventEntry) LuckyClimbApi::Current().RefreshEntrance(mtLuckEventEntry.Get());
}

void UIHomePage::RefreshDaily() {
    auto* daily = DailyApi::IfInstalled();
    if (!daily) {
        SetShown(dailyButton, false);
        return;
    }
    // The unlock state is refreshed before it is read, and further down the play date is corrected
    // before the day cell is drawn. Changing this order could show the state of an earlier
    // refresh.
    daily->RefreshUnlockInfo();
    if (!daily->Unlocked()) {
        SetShown(dailyButton, false);
        return;
    }
    daily->CorrectCurrentPlayDate();
    SetShown(dailyButton, true);
    daily->ShowDayCell(dailyState.Get());
    SetShown(dailyNew, !daily->TodayLevelCompleted());
    if (auto* popUp = dailyButton ? dailyButton->GetComponent<ButtonPopUpAnimation>() : nullptr) {
        popUp->PlayAni(ButtonPopUpAni::DailyButton, 0);
    }
}

void UIHomePage::RefreshMoreGame() {
    auto* profile = ProfileApi::IfInstalled();
    // SetFbButtonState hides this button as well, so whichever of the two ran last decides what is
    // seen.
    SetShown(moreGame, FbShowIndex == 2 && profile && profile->HasRecommendItems());
}

void UIHomePage::RefreshBee() {
    // Reads the count afresh, because both the full refresh and the change callback come here. No
    // player data counts as zero bees and hides the object.
    const int bees = DataManager::Player ? DataManager::Player->GetBee() : 0;
    engine::GameObject* bee = beeGo.Get();
    if (!bee) return;
    if (bees <= 0) {
        bee->SetActive(false);
        return;
    }
    bee->SetActive(true);
    if (engine::GameObject* ani = bee->FindChild("BeeAni")) {
        if (auto* skeleton = ani->GetComponent<engine::SkeletonAnimation>()) skeleton->SetAnimation(0, "flight2", true);
    }
    if (engine::GameObject* label = bee->FindChild("Text")) {
        if (auto* text = label->GetComponent<engine::Text>()) text->SetText(std::to_string(bees));
    }
}

void UIHomePage::RefreshTheme() {
    auto* profile = ProfileApi::IfInstalled();
    AnimatedSlider* slider = themeSlider.Get();
    std::optional<ProfileApi::ThemeProgress> progress =
        profile ? profile->GetThemeProgress(CurrentLevel()) : std::nullopt;
    // The slider is shown only when there is progress to display; without the profile feature it
    // is hidden.
    if (slider) slider->gameObject()->SetActive(progress.has_value());
    if (!slider || !progress) return;
    engine::GameObject* textParent = slider->text ? slider->text->gameObject()->Parent() : nullptr;
    if (progress->allMainLevelThemeUnlocked) {
        // Equal values fill the bar completely, and the text's parent is hidden as there is no
        // further step to count.
        slider->SetProgress(progress->maxProgress, progress->maxProgress);
        if (textParent) textParent->SetActive(false);
    } else {
        // The bar shows one less than the current value: with currentProgress 4 and maxProgress 10
        // it stands at 3 of 10, and with 1 it is empty.
        slider->SetProgress(progress->currentProgress - 1, progress->maxProgress);
        if (textParent) textParent->SetActive(true);
    }
}

void UIHomePage::RefreshTileEntrance() {
    auto* tile = TileApi::IfInstalled();
    // True only when tile is not null, which is what permits the call through tile below. Being
    // offline hides the entrance whatever the feature says.
    const bool shown = tile && !platform::Reachability::NotReachable() && tile->CanShowEntrance();
    SetShown(tileGameEntrance, shown);
    if (shown) tile->RefreshEntrance(tileGameEntrance.Get());
}

void UIHomePage::RefreshRankListButton() {
    engine::GameObject* button = rankListButton.Get();
    if (!button) return;
    // The rank list is the competitions' page.
    if (!CompetitionApi::IfInstalled() ||
        CurrentLevel() < ConstantData::Instance()->GetFunctionUnlockLevel(E_FunctionConfig::E_RankList_Unlock_Level)) {
        button->SetActive(false);
        return;
    }
    button->SetActive(true);
    if (auto* popUp = button->GetComponent<ButtonPopUpAnimation>()) popUp->PlayAni(ButtonPopUpAni::RankListButton, 0);
}

void UIHomePage::RefreshRankListRedPoint() {
    engine::GameObject* red = rankListButton ? rankListButton->FindChild("RedPoint") : nullptr;
    auto* competitions = CompetitionApi::IfInstalled();
    if (!red || !competitions) return;
    // A new, unfinished week brings the point back even after the list was opened. Otherwise
    // openedRankList, set in OnRankListClick, turns it off at the next refresh.
    const bool newWeek = competitions->IsNewWeek() && !competitions->IsFinished();
    red->SetActive(competitions->IsWeeklyContestAvailable() && (!openedRankList || newWeek));
}

void UIHomePage::RefreshCrown() {
    auto* competitions = CompetitionApi::IfInstalled();
    engine::Image* crown = crownRoot.Get();
    if (!competitions || !crown) return;
    std::optional<SeasonCrown> season = competitions->CurSeasonData();
    // Without season data the crown keeps its present state; a season with level 0 hides it.
    if (!season) return;
    crown->gameObject()->SetActive(season->crownLevel > 0);
    if (season->crownLevel > 0) crown->SetSprite(competitions->GetSmallCrownIcon(season->seasonId, season->crownLevel));
}

void UIHomePage::RefreshMiniPassEntrance() {
    auto* passes = PassesApi::IfInstalled();
    // Settling counts as shown too, so the entrance does not vanish as soon as the pass stops
    // being open.
    const bool shown = passes && (passes->MiniPassIsOpening() || passes->MiniPassIsInSettle());
    SetShown(miniBPEntry, shown);
    if (shown) passes->RefreshMiniPassEntrance(miniBPEntry.Get(), true, false);
}

// Switches all three buttons off and then shows at most one login button. The moreGame button
// stays off until RefreshMoreGame runs.
void UIHomePage::SetFbButtonState() {
    SetShown(fbButton, false);
    SetShown(fbButton1, false);
    SetShown(moreGame, false);
    auto* online = AccountApi::IfInstalled();
    if (!online || UPlayerPrefs::GetBool("IsFbLogin", false)) return;
    // The choice depends on whether a Facebook login was made before: fbButton if so, fbButton1 if
    // not. OnSignInClick asks the same question.
    SetShown(online->IsFbHadLogin() ? fbButton : fbButton1, true);
}

// --- Crown ---------------------------------------------------------------------------------------------------

void UIHomePage::CheckCrownState() {
    auto* competitions = CompetitionApi::IfInstalled();
    if (!competitions) return;
    // While a crown flight is pending the exchange page waits: only UIFlyCrown opens here, and
    // FlyCrown opens the exchange at its end. Opening both would put one page over the other's
    // animation.
    if (!FlyCrownFlag && competitions->TrigerTourEndExchange()) {
        PageManager::Instance()->OpenUI("UIExchange");
        competitions->ClearTourEndExchange();
    }
    if (FlyCrownFlag) {
        // Cleared before the page opens, so the flight is requested once.
        FlyCrownFlag = false;
        PageManager::Instance()->OpenUI("UIFlyCrown");
    }
}

void UIHomePage::OnPageOpened(std::string pageName, PageBase* page) {
    // The flight starts from the page's opened event, not from the OpenUI call, so UIFlyCrown is
    // already there when the routine begins.
    if (pageName == "UIFlyCrown") StartRoutine(FlyCrown());
    PageManager* pages = PageManager::Instance();
    // Records a page only if it is not a full page and opened while this page is the current full
    // page. Each name goes in once per visit.
    if (page && !page->isFullPage() && pages->GetCurrentFullPage() == this && !ShownThisVisit(pageName)) {
        shownThisVisit_.push_back(pageName);
    }
}

engine::Routine UIHomePage::FlyCrown() {
    // The page can be destroyed during a wait or before the flight's callback runs, so both test
    // this handle before they touch a member.
    engine::Handle<UIHomePage> self(this);
    PageManager::Instance()->SetTransparentShadowActive(true);
    auto* competitions = CompetitionApi::IfInstalled();
    std::optional<SeasonCrown> season =
        competitions ? competitions->CurSeasonData() : std::nullopt;
    const int seasonId = season ? season->seasonId : 0;
    const int level = season ? season->crownLevel : 0;
    if (engine::Image* crown = crownRoot.Get()) {
        if (competitions) crown->SetSprite(competitions->GetSmallCrownIcon(seasonId, level));
        // Hidden during the flight; the DoFly callback shows it again when the copy arrives, so
        // two crowns are not seen at once.
        crown->gameObject()->SetActive(false);
    }
    engine::Handle<engine::GameObject> clone;
    if (UIFlyObject* fly = flyObject.Get()) {
        // A copy flies, so the original flyObject keeps its place for the next flight.
        clone = engine::Instantiate(fly->gameObject(), fly->gameObject()->Parent());
        clone->SetActive(true);
        engine::Tweens::Scale(clone.Get(), 1.0f, 0.1f);
        // The icon object is needed only for its picture. The sprite is handed to the copy before
        // the icon is destroyed, and a missing icon leaves the copy with the picture it has.
        engine::GameObject* icon = competitions ? competitions->GetCrownIcon(seasonId, level) : nullptr;
        engine::GameObject* iconImage = icon ? icon->FindChild("Image") : nullptr;
        auto* picture = iconImage ? iconImage->GetComponent<engine::Image>() : nullptr;
        if (auto* flying = clone->GetComponent<UIFlyObject>(); flying && picture) flying->SetSprite(picture->sprite());
        if (icon) engine::Destroy(icon);
    }
    co_await engine::WaitSeconds(1);
    if (!self) {
        PageManager::Instance()->SetTransparentShadowActive(false);
        co_return;
    }
    if (UIFlyObject* flying = clone ? clone->GetComponent<UIFlyObject>() : nullptr) {
        flying->DoFly(nullptr, [self] {
            UIHomePage* page = self.Get();
            if (!page) return;
            engine::GameObject* effect = page->infoBtn ? page->infoBtn->FindChild("effect_wangguan_baodian") : nullptr;
            if (effect) {
                effect->SetActive(true);
                if (auto* animator = effect->GetComponent<engine::Animator>()) animator->SetTrigger("On");
            }
            if (engine::Image* crown = page->crownRoot.Get()) crown->gameObject()->SetActive(true);
        });
        // Runs alongside the flight and halves the copy over 2 seconds, inside the 2.5 seconds
        // waited below.
        engine::Tweens::Scale(clone.Get(), engine::Vec3(0.5f, 0.5f, 1), 2.0f);
    }
    AudioManager::Instance()->PlaySound(AudioName::coronate);
    co_await engine::WaitSeconds(2.5f);
    PageManager* pages = PageManager::Instance();
    for (const auto& open : pages->ActivePages()) {
        if (open && open->PageName() == "UIFlyCrown") {
            open->Close();
            // Leaves the loop straight after Close, because closing may change the list that is
            // being walked.
            break;
        }
    }
    pages->SetTransparentShadowActive(false);
    // Makes up for the exchange that CheckCrownState held back. Clearing the trigger afterwards
    // keeps it from opening again.
    if (competitions && competitions->TrigerTourEndExchange()) {
        pages->OpenUI("UIExchange");
        competitions->ClearTourEndExchange();
    }
}

// --- Event reactions -------------------------------------------------------------------------------------------

void UIHomePage::OnFbLogout() { SetFbButtonState(); }

void UIHomePage::OnFirebaseLoginAuth() {
    if (auto* word = WordGameApi::IfInstalled()) word->SetLatestLevelText(levelText.Get());
    SetFbButtonState();
}

void UIHomePage::OnBattlePassInitFinish() { CheckBattlePass(); }

void UIHomePage::OnPersonalTreasureChestInitFinish() { CheckTreasureChest(); }

// A narrower pass than OnUpdateUI: it does not itself call tryShowPopups or the column layout.
// Entrances that change here get their places in the next LateUpdate.
void UIHomePage::OnRefreshHomeUI() {
    CheckWheel();
    AchievementsApi::Current().SetAchievementState();
    CheckBattlePass();
    RefreshMoreGame();
    SetShown(attButton, AccountApi::Current().IsShowATTInHomePage());
    CompetitionApi::Current().RefreshChampionshipEntrance(uIChampionshipEntry.Get());
    SetShown(uIPropTaskButton, CompetitionApi::Current().IsViewPropTaskBtn());
    CheckTreasureChest();
    RefreshBee();
    RefreshTheme();
}

void UIHomePage::OnAchivimentSystemInitOk() { CheckDailySignInGift(); }

void UIHomePage::OnButterflyOpen(int32_t) {
    CheckButterflies();
    CheckButterflyTutorial();
}

void UIHomePage::OnButterflyClosed(int32_t) { CheckButterflies(); }

void UIHomePage::OnPortraitChanged() {
    if (auto* portraits = PortraitApi::IfInstalled(); portraits && portraitEntry) portraits->HomePageRefresh(portraitEntry.Get());
}

void UIHomePage::OnMiniPassChanged() { RefreshMiniPassEntrance(); }

void UIHomePage::OnCardCollectionChanged() {
    if (auto* cards = CardCollectionApi::IfInstalled(); cards && collectionEventEntry) {
        cards->RefreshEntrance(collectionEventEntry.Get());
    }
    CheckCardCollection();
}

void UIHomePage::OnLuckyClimbChanged() {
    if (auto* climb = LuckyClimbApi::IfInstalled(); climb && mtLuckEventEntry) climb->RefreshEntrance(mtLuckEventEntry.Get());
}

void UIHomePage::OnHeadFrameFlyFinish() {
    SetShown(infoButtonEffect, true);
    if (auto* animator = infoBtn ? infoBtn->GetComponent<engine::Animator>() : nullptr) animator->SetTrigger("Pressed");
}

void UIHomePage::OnTileGameChanged() {
    checkTileGame(-1);
    RefreshTileEntrance();
}

void UIHomePage::OnFestivalChanged() { checkFestivalState(-1); }

void UIHomePage::OnAfterBingoTaskItemClaimed() {
    auto* festival = FestivalApi::IfInstalled();
    engine::GameObject* entrance = festivalEntrance.Get();
    // Asks for ActiveInHierarchy and not ActiveSelf, so the slider animation is also left out when
    // a parent of the entrance is off.
    if (!festival || !entrance || !entrance->ActiveInHierarchy()) return;
    festival->RefreshEntrance(entrance);
    StartRoutine(festival->AnimSlider(entrance));
}

// --- Buttons -----------------------------------------------------------------------------------------------------

void UIHomePage::OnPlayClick() {
    if (auto* word = WordGameApi::IfInstalled()) word->PlayCurrentLevel(true, false);
}

void UIHomePage::OnDailyClick() {
    auto* daily = DailyApi::IfInstalled();
    if (!daily) return;
    // A finished level leads to the calendar, an unfinished one is played directly. The event
    // below is logged in both cases.
    if (daily->CurrentLevelCompleted()) {
        PageManager::Instance()->OpenUI("DailyCalendar");
    } else {
        daily->Play(daily->CurrentPlayDateString());
    }
    ReportSink::Current().LogCustomEvent("gh_playchallenge", {});
}

void UIHomePage::OnThemeClick() {
    if (ProfileApi::IfInstalled()) PageManager::Instance()->OpenUI("UITheme");
}

void UIHomePage::OnInfoClick() {
    // Repeats the conditions under which OnAwake leaves the button visible, so a click cannot ask
    // for a page that has no row.
    if (ProfileApi::IfInstalled() && PageFactory::HasPage("UIInfoNew")) PageManager::Instance()->OpenUI("UIInfoNew");
}

void UIHomePage::OnAttClick() { PageManager::Instance()->OpenUI("UIAppAdTrace3"); }

void UIHomePage::OnSignInClick() {
    auto* online = AccountApi::IfInstalled();
    if (!online) return;
    PageManager::Instance()->OpenUI(online->IsFbHadLogin() ? "UISignInChoice" : "ProgressSync_Connect");
}

void UIHomePage::OnMoreGameClick() { PageManager::Instance()->OpenUI("UIAppRecommend"); }

void UIHomePage::OnRankListClick() {
    auto* online = AccountApi::IfInstalled();
    if (online && online->CanOpenRankList()) {
        // Set only when the list really opens, so a player who gets the tip below keeps the red
        // point.
        openedRankList = true;
        PageManager::Instance()->OpenUI("UIRankList");
        return;
    }
    WindowTipsRequest tips;
    tips.titleTextId = 70071;
    tips.showCloseButton = true;
    const std::string minVersion = online ? online->RankMinVersion() : std::string();
    // An empty version, which is also the result without the account feature, leads to the
    // connection tip. A given version leads to the download tip, whose callback opens the app
    // store.
    if (minVersion.empty()) {
        tips.contentTextId = 70070;
        tips.buttonTextId = 70067;
        tips.icon = "HD_Texture_Tips_Wifi";
    } else {
        tips.contentTextId = 70331;
        tips.buttonTextId = 70332;
        tips.icon = "HD_Texture_Tips_Download";
        tips.callback = [] { CommonMethod::OpenAppStore(); };
    }
    PageManager::Instance()->OpenUI("UIWindowTips", tips);
}

// --- Offered to others ---------------------------------------------------------------------------------------------

engine::Vec3 UIHomePage::GetGuidePos(const std::string& uiname) const {
    // Positions are read at the moment of the call, so the columns have to be laid out before a
    // tutorial asks; OnUpdateUI ends with that step. A default Vec3 is returned for both an
    // unknown name and an unset entrance, so the caller cannot tell the two apart.
    if (uiname == "UIGuideAchievement") return PositionOf(achivimentRoot);
    if (uiname == "UIGuideTourStart") return PositionOf(uIChampionshipEntry);
    if (uiname == "UIGuideButterflyEntry") return PositionOf(butterFlyEntry);
    if (uiname == "UIGuideButterflyStart") return PositionOf(infoBtn);
    if (uiname == "UIMiniBP_GuideActivityOpen") return PositionOf(miniBPEntry);
    if (uiname == "UIMiningStartGuide") return PositionOf(miningEntry);
    if (uiname == "UICollectionEventGuideActivityOpen") return PositionOf(collectionEventEntry);
    return engine::Vec3();
}

engine::Vec3 UIHomePage::InfoBtnTran() const { return PositionOf(infoBtn); }

}  // namespace lexora
