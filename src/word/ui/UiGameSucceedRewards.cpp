// The level-complete view's widgets and the steps of Open that are not settlements: the level-gift and
// theme sliders with the rewards they pay when full, the next-level button, the watch-advert button,
// the time-limited hint and bee display, the daily calendar, the tile, festival and mining pop-ups and
// entrances, the theme and info buttons and the refresh of the entries.
#include "app/audio/AudioManager.h"
#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/ConstantData.h"
#include "app/helpers/LocalLanguage.h"
#include "app/items/RewardRecovery.h"
#include "app/resources/ResourcesManager.h"
#include "app/time/TimerTrigger.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/archive/TimeLimitPropManager.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "ads/AdvertsApi.h"
#include "app/helpers/ThemeCatalog.h"
#include "events/festival/FestivalApi.h"
#include "events/mining/MiningApi.h"
#include "app/core/ReportSink.h"
#include "events/portrait/PortraitApi.h"
#include "meta/daily/DailyApi.h"
#include "meta/passes/PassesApi.h"
#include "platform/Reachability.h"
#include "tile/TileApi.h"
#include "ui/framework/pages/PageBase.h"
#include "ui/framework/pages/PageFactory.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/AnimatedSlider.h"
#include "ui/framework/widgets/ButtonPopUpAnimation.h"
#include "engine/StringFormat.h"
#include "ui/framework/widgets/GameRewardParam.h"
#include "ui/framework/widgets/UGUIUtility.h"
#include "ui/framework/widgets/UICountDown.h"
#include "word/GameSceneController.h"
#include "word/LevelManager.h"
#include "word/UILevelText.h"
#include "word/ui/UiGameMenu.h"
#include "word/ui/UiGameSucceed.h"

namespace lexora {

namespace {

// Passed to TimeLimitPropManager as the id of the prop whose remaining seconds decide whether the
// countdown shows.
constexpr int kTimeLimitHint = 20002;
// This id and the two after it are looked up in LocalLanguage; the two gift texts are format
// strings that receive the level count.
constexpr int kThemeRewardTitle = 70045;
constexpr int kChapterGiftTips = 70902;
constexpr int kEndlessGiftTips = 70903;
constexpr const char* kRewardPage = "GameReward";

// An empty handle is passed over, so callers may toggle widgets without checking that they are
// there.
void SetActive(const engine::Handle<engine::GameObject>& go, bool active) {
    if (engine::GameObject* g = go.Get()) g->SetActive(active);
}

void Play(AudioName sound) { AudioManager::Instance()->PlaySound(sound); }

void Trigger(engine::Animator* animator, const char* trigger) {
    if (animator) animator->SetTrigger(trigger);
}

}  // namespace

// --- Level-gift slider ----------------------------------------------------------------------------------

void UiGameSucceed::SetLevelSliderActive(bool pActive) { SetActive(levelGiftPanel, pActive); }

// Puts the bar at its value from before this win, so that IncreaseLevelGiftSlider has a distance
// to animate. With a before value of 3, a current value of 4 and a total of 5, it stands at 3 of 5
// here and moves to 4 of 5 later.
void UiGameSucceed::InitLevelGiftSlider() {
    if (AnimatedSlider* slider = levelGiftSlider.Get()) slider->SetProgress(mParam.levelRewardBeforeValue, mParam.levelRewardTotalLevelCount);
}

// Fills the bar, then opens the gift if this win completed it. The payout hangs on
// levelRewardCanCollect alone: with animations off or the slider missing, the fill is passed over
// and the reward still follows.
engine::Routine UiGameSucceed::IncreaseLevelGiftSlider() {
    if (mParam.levelRewardCanCollect && effectSlider) {
        effectSlider->SetActive(true);
        // The delayed call captures a copy of the handle, not a raw pointer, so a glow object that
        // is gone by then is simply ignored.
        engine::Handle<engine::GameObject> glow = effectSlider;
        CommonMethod::DoAfterTime(0.5f, [glow] { SetActive(glow, false); }, this);
    }
    if (AnimatedSlider* slider = levelGiftSlider.Get(); slider && PlayCurrentSettleAni) {
        co_await slider->ChangeProgress(mParam.levelRewardCurrentValue, static_cast<int>(AudioName::progress_appear));
    }
    if (!mParam.levelRewardCanCollect) co_return;
    Trigger(giftAnim.Get(), "CollectNew");
    Play(AudioName::sfx_dailyreward_gift);
    // Holds the reward page back until the box has had its opening time; without the wait the page
    // would cover the animation.
    co_await engine::WaitSeconds(GIFT_BOX_OPEN_ANIM_TIME);
    co_await ShowLevelReward();
}

// Builds the item list from the id and count strings, which are parsed together with a comma as
// separator, and hands the page and a fallback grant to WaitForReward.
engine::Routine UiGameSucceed::ShowLevelReward() {
    std::vector<PropLocalData> items = CommonMethod::ParsePropString(mParam.levelRewardIDs, mParam.levelRewardCounts, ',');
    GameRewardParam param(items, PropFrom::Chapter, 0);
    // What the gift is for: the chapter whose levels are all won, or the run of endless levels.
    param.tips = engine::StringFormat::Format(LocalLanguage::Instance()->Item(mParam.isEndlessLevel ? kEndlessGiftTips : kChapterGiftTips),
                                              mParam.levelRewardTotalLevelCount);
    // Raised before the event, so that listeners of E_FinishChapter already see a reward in
    // progress. WaitForReward sets it again for callers that come without this step.
    mIsShowingReward = true;
    EventDispatcher::TriggerEvent<EventKey::E_FinishChapter>();
    // Named, not temporaries of the wait: the reward is granted here when its page cannot show it.
    const std::string page = kRewardPage;
    // The win recorded the gift as owed; its grant clears that record in the same archive transaction.
    std::function<void()> grant = [items] {
        // The batch lasts until the lambda returns, so it must be declared before both writes.
        // Were they split, a stop in between could leave the items given and the gift still
        // recorded as owed.
        SQLite3Batch batch(DataManager::Instance()->LocalSQLite3Operate.get());
        CommonMethod::AddItems(items, PropFrom::Chapter);
        RewardRecovery::Clear();
    };
    co_await WaitForReward(page, param, grant);
}

// Common path of the gift and theme rewards. Either the page opens and this waits for it to close,
// or OpenUI returns null and grantWhenNotShown runs at once; the two never both happen here.
// pageName is a reference held across the wait, so the caller's string must outlive it.
engine::Routine UiGameSucceed::WaitForReward(const std::string& pageName, PageParam param, std::function<void()> grantWhenNotShown) {
    mIsShowingReward = true;
    if (!PageManager::Instance()->OpenUI(pageName, std::move(param))) {
        // The page grants on its claim; without it nothing of the reward may be lost.
        Log::Error("UiGameSucceed: the reward page " + pageName + " cannot open; the reward is granted without it");
        // An empty function is accepted and means there is nothing to grant.
        if (grantWhenNotShown) grantWhenNotShown();
        // No page was opened whose closing could be waited for, so the flag is lowered here before
        // returning.
        mIsShowingReward = false;
        co_return;
    }
    co_await WaitOpenedUIClose();
}

// --- Theme slider ---------------------------------------------------------------------------------------

bool UiGameSucceed::HasNextTheme() const { return !mParam.isEndlessLevel && mParam.themeRewardTotalLevelCount > 0; }

// Sets the starting state that IncreaseThemeSlider animates from. Endless levels get a full bar
// without a caption, main levels with a theme ahead get the value from before the win, and in the
// remaining case the bar is hidden.
void UiGameSucceed::InitThemeSlider() {
    AnimatedSlider* slider = themeSlider.Get();
    if (!slider) return;
    // Without a theme ahead the bar has nothing to count towards.
    slider->gameObject()->SetActive(mParam.isEndlessLevel || HasNextTheme());
    if (mParam.isEndlessLevel) {
        slider->SetProgress(1, 1);
        SetActive(themeCaption, false);
        return;
    }
    // Keeps a total of zero from reaching SetProgress.
    if (!HasNextTheme()) return;
    slider->SetProgress(mParam.themeRewardBeforeValue, mParam.themeRewardTotalLevelCount);
    // The caption goes only when both hold: this theme is collected and no main-level theme is
    // left to unlock. One of them alone keeps it visible.
    SetActive(themeCaption, !(mParam.themeRewardIsCollected && mParam.allMainLevelThemeUnlocked));
}

// Moves the bar to the value after this win, pays the theme if it is due, then sets the bar up for
// the following theme. Endless levels leave at once, because HasNextTheme is false for them.
engine::Routine UiGameSucceed::IncreaseThemeSlider() {
    if (!HasNextTheme()) co_return;
    SetActive(themeCaption, true);
    if (AnimatedSlider* slider = themeSlider.Get(); slider && PlayCurrentSettleAni) {
        co_await slider->ChangeProgress(mParam.themeRewardCurrentValue, static_cast<int>(AudioName::progress_increase));
    }
    if (!mParam.themeRewardCanCollect()) co_return;
    Play(AudioName::progress_full);
    // Relies on themeToCollect being set whenever themeRewardCanCollect() holds. The copy keeps
    // the theme independent of mParam during the waits that follow.
    const ThemeConfig theme = *mParam.themeToCollect;
    co_await ShowThemeReward(theme);
    // Read after the reward page has closed, so the bar is rebuilt for the level the player now
    // stands at; without player data the level just won is used.
    const int current = DataManager::Player ? DataManager::Player->CurrentLevel : mParam.levelConfig.Id;
    ThemeCatalog& themes = ThemeCatalog::Current();
    // Past the last common theme there is no progress to ask for, so a finished 1 of 1 stands in:
    // the bar stays full and the caption is hidden below.
    const ThemeProgress progress = themes.IsPastLastCommonTheme(current) ? ThemeProgress{1, 1, true, true} : themes.GetThemeProgress(current);
    if (AnimatedSlider* slider = themeSlider.Get()) {
        slider->gameObject()->SetActive(progress.maxProgress > 0);
        // The current step counts as done only when collected is set. An uncollected 3 of 10 shows
        // as 3 + 0 - 1 = 2, while the finished 1 of 1 shows as 1 + 1 - 1 = 1, a full bar.
        if (progress.maxProgress > 0) slider->SetProgress(progress.currentProgress + (progress.collected ? 1 : 0) - 1, progress.maxProgress);
    }
    if (progress.allMainLevelThemeUnlocked) SetActive(themeCaption, false);
}

// Same route as the level gift, but the fallback unlocks the theme instead of adding items. Only
// the id is captured, so the lambda does not depend on this routine's parameter.
engine::Routine UiGameSucceed::ShowThemeReward(ThemeConfig pThemeConfig) {
    GameRewardParam param(pThemeConfig, PropFrom::Chapter, LocalLanguage::Instance()->Item(kThemeRewardTitle), 0);
    const int themeId = pThemeConfig.Id;
    const std::string page = kRewardPage;
    std::function<void()> unlock = [themeId] { ThemeCatalog::Current().UnlockTheme(themeId, true); };
    co_await WaitForReward(page, param, unlock);
}

// --- Next-level button ----------------------------------------------------------------------------------

engine::Routine UiGameSucceed::ShowLevelButton() {
    SetActive(levelButton, true);
    // The button first carries the level just won; the label changes to the latest level only
    // after the press animation is triggered, so the player sees the number move on.
    if (UILevelText* label = levelButtonText.Get()) label->SetLastLevelText(mParam.levelConfig);
    if (engine::CanvasGroup* group = levelButtonGroup.Get()) {
        if (PlayCurrentSettleAni) {
            group->alpha = 0;
            engine::Tweens::Fade(group, 1, 0.5f);
            // Slightly longer than the 0.5 second fade, so the button is fully visible before it
            // plays its press.
            co_await Wait(0.6f);
        } else {
            // A fade still running would go on writing alpha and undo the value set next.
            engine::Tweens::Kill(group);
            group->alpha = 1;
        }
    }
    if (engine::GameObject* button = levelButton.Get()) Trigger(button->GetComponent<engine::Animator>(), "Pressed");
    SetActive(levelButtonEffect, true);
    if (UILevelText* label = levelButtonText.Get()) label->SetLatestLevelText();
    Play(AudioName::progress_full);
}

void UiGameSucceed::OnClickLevelButton() {
    // While the button is held, a press is only remembered in levelButtonPressedWhileHeld; no
    // level starts from this call.
    if (levelButtonHeld) {
        levelButtonPressedWhileHeld = true;
        return;
    }
    if (bTestFlyMedal) {
        TestFlyMedal();
        return;
    }
    // Lowered before the level starts; OnClickThemeButton is the place here that raises it.
    GameSceneController::Instance()->IsInGameSucceed = false;
    // The rating guide's stored wish ("GuideRateShow").
    const bool needShowRate = DataManager::Instance()->GetBool("GuideRateShow", false);
    LevelManager::Instance()->PlayCurrentLevel(false, needShowRate);
}

// --- Watch-advert button, time-limited hint and bee ------------------------------------------------------

void UiGameSucceed::TryShowWatchADButton() {
    AdvertsApi& adverts = AdvertsApi::Current();
    // Leaves the button as it is when no video can be offered, so the showing is counted only when
    // the button really appears.
    if (!adverts.CanShowLevelFinishVideo()) return;
    SetActive(watchADButton, true);
    if (engine::Text* text = watchADGoldCountText.Get()) text->SetText("+" + std::to_string(adverts.LevelFinishVideoGoldCount()));
    adverts.CountLevelFinishVideoButton();
}

void UiGameSucceed::OnclickWatchADButton() {
    AdvertsApi::Current().ShowRewardVideo(AdAddress::levelcomplete);
    // Hidden with the click itself, so the same button cannot ask for a second video.
    SetActive(watchADButton, false);
}

// The two displays are independent, and the waits depend on what there is to show. With no hint
// time and 3 bees there is only the final 0.27 seconds; with both it is 0.57 seconds; with neither
// the routine finishes without waiting.
engine::Routine UiGameSucceed::ShowTimeLimitAndBeeProp() {
    const int remain = TimeLimitPropManager::Instance()->GetRemainSeconds(kTimeLimitHint);
    if (remain > 0) {
        co_await engine::WaitSeconds(0.3f);
        if (UICountDown* countDown = timeLimitProp.Get()) {
            countDown->gameObject()->SetActive(true);
            countDown->Show(remain);
        }
    }
    // Missing player data counts as no bees, which hides the icon.
    const int bees = DataManager::Player ? DataManager::Player->GetBee() : 0;
    SetActive(beeIcon, bees > 0);
    if (bees > 0 && beeIcon) {
        if (auto* text = UGUIUtility::FindComponent<engine::Text>(beeIcon.Get(), "Text")) text->SetText(std::to_string(bees));
        if (auto* bee = UGUIUtility::FindComponent<engine::SkeletonAnimation>(beeIcon.Get(), "BeeAni")) bee->SetAnimation(0, "flight2", true);
    }
    if (remain > 0 || bees > 0) {
        Trigger(timeLimitPropAnimator.Get(), "Show");
        co_await engine::WaitSeconds(0.27f);
    }
}

// The first argument is not used; the label is simply overwritten with the new count.
void UiGameSucceed::OnBeeCountChanged(int, int InCurValue) {
    if (auto* text = beeIcon ? UGUIUtility::FindComponent<engine::Text>(beeIcon.Get(), "Text") : nullptr) text->SetText(std::to_string(InCurValue));
}

// --- Daily level ----------------------------------------------------------------------------------------

engine::Routine UiGameSucceed::PlayDailyFinishSound() {
    // Three sounds half a second apart. The routine ends as the last one starts, one second in,
    // and does not wait for it to finish.
    Play(AudioName::progress_appear);
    co_await engine::WaitSeconds(0.5f);
    Play(AudioName::progress_increase);
    co_await engine::WaitSeconds(0.5f);
    Play(AudioName::progress_full);
}

engine::Routine UiGameSucceed::ShowDailyCalendar() {
    co_await engine::WaitSeconds(WaitForDailyIconShow);
    PageManager* pages = PageManager::Instance();
    // If the day object cannot be created only its flight is lost; the sound and the calendar page
    // still follow after the same delays.
    if (engine::GameObject* day = ResourcesManager::Instance()->Instantiate(kDailyFinishAnim, pages->pageRoot.Get(), true)) {
        DailyApi::Current().ShowDayCell(day);
        // The callback resolves the handle when it runs, so a day object destroyed earlier is not
        // destroyed twice.
        engine::Handle<engine::GameObject> handle(day);
        AddFlyingObjects(day, [handle] {
            if (engine::GameObject* d = handle.Get()) engine::Destroy(d);
        });
    }
    co_await engine::WaitSeconds(WaitForDailyStarAppear);
    Play(AudioName::get_prop);
    co_await engine::WaitSeconds(WaitForOpenDailyCalendar);
    pages->OpenUI("DailyCalendar", true);
}

// --- Tile activity, festival and mining ------------------------------------------------------------------

void UiGameSucceed::tryShowTileGameEntrance() {
    TileApi& tile = TileApi::Current();
    // Being offline hides the entrance even when the activity itself would allow it.
    if (platform::Reachability::NotReachable() || !tile.CanShowEntrance()) {
        SetActive(tileGameEntrance, false);
        return;
    }
    SetActive(tileGameEntrance, true);
    tile.RefreshEntrance(tileGameEntrance.Get());
}

// Opens at most one tile page and waits for it to close. shown may be null, and the early returns
// leave it untouched, so the caller has to give it a starting value.
engine::Routine UiGameSucceed::checkTileGame(bool* shown) {
    TileApi& tile = TileApi::Current();
    if (!tile.CanJoinActivity()) co_return;
    PageManager* pages = PageManager::Instance();
    std::string page;
    PageParam param;
    // The guide is offered up to and including its closing level. With a closing index of 12 it
    // opens at level 10 or 12. At 13 nothing opens: CanGuideClickEntrance still being true also
    // rules out the new-activity branch.
    if (tile.CanGuideClickEntrance() && tile.CloseGuideLevelIndex() >= tile.CurLevelIndex()) {
        co_await engine::WaitSeconds(0.1f);
        page = "UITileGameGuideActivityOpen";
        param = TileApi::Current().GuideActivityOpenParams(tileGameEntrance.Get());
    } else if (!tile.CanGuideClickEntrance() && tile.IsAnotherNewActivity()) {
        switch (tile.PlayMode()) {
            case 3: page = "UITileGameNewStart_3D"; break;
            case 4: page = "UIBlockGameNewStart"; break;
            case 5: page = "UIJam3DGameNewStart"; break;
            default: page = "UITileGameNewStart"; break;
        }
    } else {
        co_return;
    }
    pages->RemoveOpenTask(page);
    // The result is kept before the wait and tells only that the page opened, not what the player
    // did on it.
    const bool opened = pages->OpenUI(page, std::move(param)) != nullptr;
    co_await WaitOpenedUIClose();
    if (shown) *shown = opened;
}

void UiGameSucceed::tryShowFestivalEntrance() {
    FestivalApi& festival = FestivalApi::Current();
    // Runs on each call for a joined, unsettled festival, so this method belongs to a win and is
    // no plain redraw; RefreshFestivalEntrence updates the entrance without recording a level.
    if (festival.IsJoinedAndNotSettled()) festival.RecordAccomplishedLevel();
    const bool shown = festival.IsJoinedAndNotEnd() || festival.CanJoin();
    SetActive(festivalEntrance, shown);
    if (shown) festival.RefreshEntrance(festivalEntrance.Get());
}

void UiGameSucceed::RefreshFestivalEntrence() {
    FestivalApi& festival = FestivalApi::Current();
    if (!festivalEntrance || !festivalEntrance->ActiveInHierarchy()) return;
    festival.RefreshEntrance(festivalEntrance.Get());
    // Started as a routine of its own, so the caller does not wait for the slider to finish.
    StartRoutine(festival.AnimSlider(festivalEntrance.Get()));
}

// Two stored flags carry the introduction across wins. The bingo pop-up shows once and sets
// FestivalGuideEntrance; a later pass, with the festival joined and at least one level
// accomplished, shows the entrance guide and clears that flag.
engine::Routine UiGameSucceed::checkFestivalEntrance() {
    FestivalApi& festival = FestivalApi::Current();
    DataManager* data = DataManager::Instance();
    PageManager* pages = PageManager::Instance();
    engine::GameObject* entrance = festivalEntrance.Get();
    if (festival.IsJoinedAndNotEnd()) {
        if (data->GetBool("FestivalGuideEntrance", false) && festival.GetAccomplishLevel() >= 1) {
            co_await engine::EndOfFrame();
            pages->RemoveOpenTask("UIFestivalGuideEntrance");
            pages->OpenUI("UIFestivalGuideEntrance", FestivalApi::Current().GuideEntranceParams(entrance));
            data->SetBool("FestivalGuideEntrance", false);
            co_await WaitOpenedUIClose();
        }
        FestivalApi::Current().TryGuideStepOne(festivalEntrance.Get());
    } else if (festival.CanJoin()) {
        // The default of true lets the first pop-up appear for an archive that has never stored
        // the flag. It is turned off before the page opens, so the pop-up is not offered again
        // even if the player leaves while it is up.
        if (data->GetBool("BingoCanGuidePopUp", true) && festival.GetAccomplishLevel() == 0) {
            data->SetBool("BingoCanGuidePopUp", false);
            pages->OpenUI("UIBingoPopup");
            data->SetBool("FestivalGuideEntrance", true);
            co_await WaitOpenedUIClose();
        } else if (festival.GetAccomplishLevel() > 0) {
            // Levels are already accomplished but the festival is not joined, so it is joined
            // directly, without the pop-up.
            festival.JoinGame();
        }
    } else {
        SetActive(festivalEntrance, false);
    }
    // Reached on every path, so the caller resumes a frame later even when nothing was shown.
    co_await engine::NextFrame();
}

engine::Routine UiGameSucceed::CheckMiningPopup() {
    MiningApi& mining = MiningApi::Current();
    if (!mining.ActivityIsRunning() || DataManager::Instance()->GetBool("MiningGame_StartPopup", false)) co_return;
    PageManager* pages = PageManager::Instance();
    // Asked once and kept, so the page check and the opening below work from the same answer.
    const bool firstOpen = mining.FirstOpenActivity();
    // Without its start page the pop-up is not part of the game: nothing shows and nothing is given.
    if (!PageFactory::HasPage(firstOpen ? "UIMiningStartGuide" : "UIMiningStart")) co_return;
    if (firstOpen) {
        // Sets the count to 2 instead of adding to it, and does so before the page opens. The
        // report repeats the same 2, so the two numbers must be changed together.
        mining.SetLollipopCount(2);
        ReportSink::Current().PutMiningLollipopOutput(3, 2);
        // Without a mining entry the guide receives the zero position.
        pages->OpenUI("UIMiningStartGuide", miningEntry ? miningEntry->Position() : engine::Vec3());
    } else {
        pages->OpenUI("UIMiningStart");
    }
    co_await WaitOpenedUIClose();
}

// --- State refresh and the other buttons -----------------------------------------------------------------

void UiGameSucceed::UpdateState(float time, bool fromGameMenu) {
    // Until parameters have arrived, mParam describes no level, so nothing may be drawn from it.
    if (!mHasParam) return;
    PassesApi& passes = PassesApi::Current();
    PortraitApi& portraits = PortraitApi::Current();
    // A new main level refreshes the wheel, pass and portrait entries, and a daily level hides the
    // portrait and pass ones. Any other level leaves these three as they are and runs only the
    // common refresh below.
    if (mParam.isNewMainLevel) {
        passes.RefreshWheelEntrance(wheelEntry.Get(), nullptr);
        passes.RefreshMiniPassEntrance(miniBPEntry.Get(), true, true);
        if (fromGameMenu) {
            portraits.RefreshSucceedEntry(portraitEntry.Get(), true);
        } else {
            portraits.BeginRefreshSucceedEntry(portraitEntry.Get());
        }
    } else if (CommonMethod::IsPlayDailyLevel()) {
        SetActive(portraitEntry, false);
        SetActive(miniBPEntry, false);
    }
    MiningApi::Current().RefreshEntryState(miningEntry.Get());
    RefreshButtonAni(time);
    UpdateButterfly();
    if (festivalEntrance && festivalEntrance->ActiveInHierarchy()) FestivalApi::Current().RefreshEntrance(festivalEntrance.Get());
}

void UiGameSucceed::RefreshButtonAni(float time) {
    const UiGameMenu* page = uiGameMenu.Get();
    // The pop-up animations play only while this view is active and the menu page is open;
    // otherwise the call has no effect.
    if (!gameObject()->ActiveInHierarchy() || !page || !page->isOpen) return;
    // Missing player data counts as level 0, which keeps the info button back for any unlock level
    // above 0. The theme button has no level condition.
    const int currentLevel = DataManager::Player ? DataManager::Player->CurrentLevel : 0;
    // A button shows only when the page it opens is part of the game.
    if (ButtonPopUpAnimation* info = infoBtnPopUpAnimation.Get();
        info && PageFactory::HasPage(kInfoPage) && currentLevel >= ConstantData::Instance()->GetFunctionUnlockLevel(E_FunctionConfig::E_24)) {
        info->PlayAni(ButtonPopUpAni::InfoButton, time);
    }
    if (ButtonPopUpAnimation* theme = themeBtnPopUpAnimation.Get(); theme && PageFactory::HasPage(kThemePage)) {
        theme->PlayAni(ButtonPopUpAni::ThemeBtn, time);
    }
}

void UiGameSucceed::OnClickThemeButton() {
    GameSceneController::Instance()->IsInGameSucceed = true;
    PageManager::Instance()->OpenUI(kThemePage);
}

void UiGameSucceed::OnClickInfoBtn() { PageManager::Instance()->OpenUI(kInfoPage); }

// Maps a guide page's name to the position of the entry it points at. An unknown name and an empty
// entry both give the zero vector, so the caller cannot tell the two apart.
engine::Vec3 UiGameSucceed::GetGuidePos(const std::string& uiname) const {
    auto at = [](const engine::Handle<engine::GameObject>& go) { return go ? go->Position() : engine::Vec3(); };
    if (uiname == "UIGuideButterflyEntry") return at(butterFlyEntry);
    if (uiname == "UIMiniBP_GuideRewardCollect") return at(miniBPEntry);
    if (uiname == "UIMiningStartGuide") return at(miningEntry);
    return engine::Vec3();
}

}  // namespace lexora
