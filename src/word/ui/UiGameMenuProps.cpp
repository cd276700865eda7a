// The play page's props: the prop bar's three buttons (board hint, shuffle, answer-list hint) and which
// of them show, the board hint that marks the next answer's letters one by one on the grid, the
// answer-list hint that opens letters in the answer list, the bees that open whole answers, the free
// letter of the time-limited hint, the manual shuffle, the exchange-gift button, the endless gift's
// entrance, and the rewarded props flying onto the bar.
#include <algorithm>
#include <cmath>

#include "analytics/AnalyticsApi.h"
#include "app/audio/AudioManager.h"
#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "app/core/WireListener.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/ConstantData.h"
#include "app/helpers/GameTools.h"
#include "app/items/ItemIds.h"
#include "app/resources/ObjectGroupManager.h"
#include "app/resources/ResourcesManager.h"
#include "app/time/TimerTrigger.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/archive/TimeLimitPropManager.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "home/HomeApi.h"
#include "meta/competition/CompetitionApi.h"
#include "meta/offers/OffersApi.h"
#include "ui/framework/pages/InputLockManager.h"
#include "ui/framework/pages/PageFactory.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/UGUIUtility.h"
#include "ui/framework/widgets/UICountDown.h"
#include "ui/framework/widgets/UIFlyObject.h"
#include "word/Cell.h"
#include "word/GameController.h"
#include "word/GameSceneController.h"
#include "word/LevelAnalyData.h"
#include "word/LevelData.h"
#include "word/MapData.h"
#include "word/WordReports.h"
#include "app/helpers/WordText.h"
#include "word/ui/TextBgAdapter.h"
#include "word/ui/UIBeeIcon.h"
#include "word/ui/UiAnswerNew.h"
#include "word/ui/UiGameMenu.h"
#include "ui/framework/widgets/PageParts.h"

namespace lexora {

namespace {

// Runs each prop from its click or reward to its effect on the board and the page. Buttons call
// back into the page, which changes the board's records, starts a routine for the show and saves
// the map so that a restart keeps what was opened. The board hint carries its progress in
// curAnswer, curAnswerIndex and promptList, which SyncHintedAnswer ties to the board's next
// answer. Reward flights end in callbacks checked against mClaimSerial, and bee flights are
// checked against mLevelSerial. Routines look their objects up again after waits, since a level
// can end while they sleep.
constexpr int kBoardHint = 10002;
constexpr int kShuffle = 10003;
constexpr int kAnswerListHint = 10011;
constexpr int kBee = 10013;
constexpr int kTimeLimitHint = 20002;
// The props that own a button on the bar. The bee and the time-limited hint are not among them, so
// showing and hiding the bar leaves them alone.
constexpr int kAllProps[] = {kBoardHint, kShuffle, kAnswerListHint};

constexpr const char* kPromptTrail = "Effect/PromptTrail";
// Used for the trail's flight, for the wait before the letter is marked, and for how long the
// trail lingers afterwards. The first two must stay equal for the letter to light up as the trail
// arrives.
constexpr float kPromptTrailTime = 0.3f;
// The completing letter's answer is taken this long after the letter is marked.
constexpr float kTakeAnswerDelay = 0.2f;
// Marked letters picked up at level start, at most.
constexpr int kMarkedLetterLimit = 20;
// An upper bound on the rounds of PickHint3Word, which leaves earlier once enough letters are
// picked.
constexpr int kPickPasses = 199;
// Answers opened with their first letter first (in the first pass).
constexpr int kFirstLetterTargets = 3;
constexpr float kHint3ParticleLife = 1.5f;
constexpr float kTimeLimitShowTime = 0.5f;
constexpr float kRewardLetterDelay = 0.5f;
constexpr float kExchangeFlyDelay = 2;
constexpr float kRewardEntryDoneDelay = 0.3f;
constexpr float kBeeRewardDoneTime = 1.0f;
constexpr float kBeeLetterScaleTime = 0.15f;
constexpr float kBeeCoinScale = 1.5f;
constexpr float kBeeCoinPayDelay = 0.55f;
// Offsets of the bee's path in page units (a hundredth of the canvas' world scale).
constexpr float kBeeSideStep = 70;
constexpr float kBeeFlyOutLength = 500;
// The share of the way from the bee's start to the hole at which the path has its middle point.
constexpr float kPathShare = 0.618f;
constexpr const char* kGuideBeePage = "UIGuideBee";
constexpr int kGuideBeePriority = 2;

// Letter i of the answer on the grid: its reading direction from the first letter.
std::pair<int, int> LetterPlace(const WordAnswer& a, int i) {
    // Right and Left move along x, Up and Down along y, and Up is the direction of growing y. For
    // a Left answer starting at (4, 2), letter 2 is at (2, 2). Index 0 is the first letter in
    // reading order, whatever the direction.
    switch (a.Orientation) {
        case WordOrientation::Right: return {a.PosX + i, a.PosY};
        case WordOrientation::Up: return {a.PosX, a.PosY + i};
        case WordOrientation::Left: return {a.PosX - i, a.PosY};
        case WordOrientation::Down: return {a.PosX, a.PosY - i};
    }
    return {a.PosX, a.PosY};
}

// A reward's display object that can fade is made transparent; one that cannot is hidden.
void MakeTransparent(engine::GameObject* go) {
    if (!go) return;
    // Fading keeps the object active, so its owner can still find it and clean it up.
    if (auto* group = go->GetComponent<engine::CanvasGroup>()) {
        group->alpha = 0;
    } else {
        go->SetActive(false);
    }
}

// A pooled effect goes back to its group after the delay (the page's timer).
void ReleaseLater(const std::string& group, engine::GameObject* go, float delay, engine::Component* owner) {
    if (!go) return;
    // The delayed release holds a handle, so an object destroyed meanwhile is not handed back to
    // the pool.
    engine::Handle<engine::GameObject> handle(go);
    CommonMethod::DoAfterTime(delay, [group, handle] {
        if (engine::GameObject* g = handle.Get()) ObjectGroupManager::Instance()->ReleaseGameObject(group, g);
    }, owner);
}

int Stock(int propId) {
    // Without a loaded player the stock reads as zero, which makes a prop look used up instead of
    // failing.
    const PlayerData* player = DataManager::Player.get();
    return player ? player->GetPropCount(propId) : 0;
}

}  // namespace

// --- The prop bar ------------------------------------------------------------------------------------------

void UiGameMenu::CreateProps() {
    engine::GameObject* bar = gameObject()->FindChild("Panel/Props/Root");
    ConstantData* constants = ConstantData::Instance();
    engine::Handle<UiGameMenu> self(this);
    // The helper captures locals by reference and is only called inside this method. The action it
    // builds outlives the method, so that one copies the page handle and the method pointer
    // instead.
    auto add = [&](int id, bool (UiGameMenu::*use)(), E_FunctionConfig unlock) {
        auto action = [self, use] {
            UiGameMenu* page = self.Get();
            return page && (page->*use)();
        };
        propDict[id] = std::make_unique<UiPropItem>(bar, id, action, constants->GetFunctionUnlockLevel(unlock));
    };
    add(kBoardHint, &UiGameMenu::OnPromptBtnClicked, E_FunctionConfig::E_Spyglass_Level);
    add(kShuffle, &UiGameMenu::OnShuffleBtnClicked, E_FunctionConfig::E_Shuffle_Level);
    add(kAnswerListHint, &UiGameMenu::OnHint3Clicked, E_FunctionConfig::E_Hint_Level);

    // The reward claim's flights into the bar. Each tells the claim it was started for when it is done;
    // a flight of a claim already replaced by another counts for nothing.
    auto landed = [self] {
        // The serial is read when the flight starts, because the entries below call landed at that
        // moment and not when they are registered.
        const int serial = self ? self->mClaimSerial : 0;
        return [self, serial] {
            if (UiGameMenu* page = self.Get(); page && page->mClaimSerial == serial) page->RewardMoveToTargetPositonEnd();
        };
    };
    for (int id : kAllProps) {
        rewardFlights[id] = [self, id, landed](const PropLocalData&, engine::GameObject* icon, engine::Vec3 start) {
            if (UiGameMenu* page = self.Get()) page->PropMoveToPropIconPos(start, id, icon, landed());
        };
    }
    // The bee entry passes the whole record on, since its Count tells how many bees are left over
    // for the stock.
    rewardFlights[kBee] = [self, landed](const PropLocalData& record, engine::GameObject* icon, engine::Vec3 start) {
        if (UiGameMenu* page = self.Get()) page->HanldeBeeProp(record, icon, start, landed());
    };
    rewardFlights[kTimeLimitHint] = [self, landed](const PropLocalData&, engine::GameObject* icon, engine::Vec3) {
        if (UiGameMenu* page = self.Get()) page->UseTimeLimitProp(icon, landed());
    };
}

void UiGameMenu::InitLevelProps() {
    if (GameController* board = gameController.Get()) {
        // The board calls PlaceHint2Letters through this registration. ResetProps removes it with
        // an equal object and method pair, so the two have to name the same method.
        board->RegisterPlaceHint2LettersEliminatedAction(GameController::PlaceHint2Letters(this, &UiGameMenu::PlaceHint2Letters));
    }
    if (UIBeeIcon* icon = beeIcon.Get()) icon->Init(this);
    // The page stays open from level to level: the free label follows the level now in play.
    RefreshPropCountObj();
    SetRewardVideoIcon();
}

void UiGameMenu::ResetProps() {
    if (GameController* board = gameController.Get(); board && mBoardListening) {
        board->UnRegisterPlaceHint2LettersEliminatedAction(GameController::PlaceHint2Letters(this, &UiGameMenu::PlaceHint2Letters));
    }
    // The routines of the previous level stop with the reset; what they would have put back is put back.
    promptList.clear();
    curAnswer.reset();
    curAnswerIndex = 0;
    // The waiting routine would have set this back to true after its last wait. Stopped early it
    // cannot, and the page would stay in the middle of a hint.
    hint2AfterEffect = true;
    isPlayExchangeAni = false;
}

// One list serves both adding and removing, so a listener entered here is also taken off again.
void UiGameMenu::RegisterPropListeners(bool add) {
    WireListener(add, EventKey::E_RefreshPropsActiveState, this, &UiGameMenu::SetPropsActive);
    WireListener(add, EventKey::E_ExchangeSuccess, this, &UiGameMenu::SetExchangeGift);
    WireListener(add, EventKey::E_LOADED_ONLINE_DB, this, &UiGameMenu::OnRefershCfg);
    WireListener(add, EventKey::E_FIREBASE_SYNC_SUCCESS, this, &UiGameMenu::OnRefershCfg);
    WireListener(add, EventKey::E_Refresh_First_Instanll_APK_TIME, this, &UiGameMenu::OnRefershCfg);
    WireListener(add, EventKey::E_UseBeeProp, beeIcon.Get(), &UIBeeIcon::OnUseBeeProp);
    WireListener(add, EventKey::E_GainBeePropNeedRefreshPropCount, beeIcon.Get(), &UIBeeIcon::OnGainBeeProp);
}

void UiGameMenu::OnRefershCfg() { RefreshPropCountObj(); }

UiPropItem* UiGameMenu::GetPropItem(int InPropId) const {
    auto it = propDict.find(InPropId);
    // An item whose button object is missing counts as absent, so callers can use the result's
    // RectTrans without another check for it.
    return it != propDict.end() && it->second->RectTrans() ? it->second.get() : nullptr;
}

void UiGameMenu::ShowProp(const std::vector<int>& InPropId) {
    for (int id : InPropId) {
        if (UiPropItem* item = GetPropItem(id)) item->SetActive(true);
    }
}

void UiGameMenu::HideProp(const std::vector<int>& InPropId) {
    for (int id : InPropId) {
        if (UiPropItem* item = GetPropItem(id)) item->SetActive(false);
    }
}

void UiGameMenu::SetPropsActive() {
    HomeApi::Current().CheckLevelGuideActive();
    DataManager* data = DataManager::Instance();
    if (data->GetBool("GuideLevelsActive", true)) {
        // During the guided levels everything is hidden first and each prop has to earn its place
        // again, so the result does not depend on what was showing before.
        HideProp({std::begin(kAllProps), std::end(kAllProps)});
        const PlayerData* player = DataManager::Player.get();
        const int current = player ? player->CurrentLevel : 0;
        const ConstantData* constants = ConstantData::Instance();
        // A prop shows once its tutorial has been shown or its level is behind the player.
        auto introduced = [&](const char* guideKey, E_FunctionConfig unlock) {
            // With an unlock level of 5, a player on level 5 sees the button only after the
            // tutorial, and from level 6 on in any case.
            return !data->GetBool(guideKey, true) || current > constants->GetFunctionUnlockLevel(unlock);
        };
        if (introduced("GuideSpyglass", E_FunctionConfig::E_Spyglass_Level)) ShowProp({kBoardHint});
        if (introduced("GuideShuffle", E_FunctionConfig::E_Shuffle_Level)) ShowProp({kShuffle});
        if (introduced("GuideHint", E_FunctionConfig::E_Hint_Level)) ShowProp({kAnswerListHint});
    } else {
        ShowProp({std::begin(kAllProps), std::end(kAllProps)});
    }
    SetExchangeGift();
    // Comes after the buttons are set, because the background is chosen from which of them are
    // active.
    SetPropBackground();
}

void UiGameMenu::SetPropBackground() {
    auto shown = [this](int id) {
        const UiPropItem* item = GetPropItem(id);
        return item && item->IsActive();
    };
    engine::GameObject* three = threePropsBG.Get();
    engine::GameObject* two = twoPropsBG.Get();
    if (!shown(kShuffle)) {
        SetShown(three, false);
        SetShown(two, false);
        return;
    }
    if (shown(kBoardHint)) {
        SetShown(two, true);
        SetShown(three, false);
    }
    // Tested after the board hint so that the wide background wins when all three buttons show.
    if (shown(kAnswerListHint)) {
        SetShown(two, false);
        SetShown(three, true);
    }
}

void UiGameMenu::RefreshPropCountObj() {
    for (auto& [id, item] : propDict) item->RefreshCountObj();
}

void UiGameMenu::ShakeProp() {
    // The board is told even if there is no button to shake.
    if (GameController* board = gameController.Get()) board->Guideanswer = 1;
    // The prop-consume task's prop while its button shows, else the board hint.
    const std::optional<int> asked = CompetitionApi::Current().PropTaskProp();
    UiPropItem* item = GetPropItem(asked.value_or(kBoardHint));
    engine::GameObject* button = item ? item->RectTrans() : nullptr;
    if (!button) return;
    // A shake still running is ended first, so that the new punch does not start from a scale the
    // old one has bent.
    engine::Tweens::Kill(button, true);
    engine::Tweens::PunchScale(button, engine::Vec3(0.15f, 0.15f, 0), 0.5f, 6);
}

void UiGameMenu::SetRewardVideoIcon() {
    engine::GameObject* entrance = ADVideoTVButton.Get();
    if (!entrance) return;
    const std::optional<EndlessGiftEntrance> gift = OffersApi::Current().EndlessGift();
    if (!gift) {
        entrance->SetActive(false);
        return;
    }
    // Exactly one of the three icons shows. An unpaid gift with 3 of 3 steps done can be received,
    // with 2 of 3 it shows as free, and a gift that needs 0 steps also counts as free. A paid one
    // shows the sale icon whatever its progress.
    const bool receive = !gift->paid && gift->needed > 0 && gift->progress == gift->needed;
    SetShown(entrance->FindChild("TipIcon/SaleIcon"), gift->paid);
    SetShown(entrance->FindChild("TipIcon/ReceiveIcon"), receive);
    SetShown(entrance->FindChild("TipIcon/FreeIcon"), !gift->paid && !receive);
    entrance->SetActive(true);
    SetShown(entrance->FindChild("Free"), true);
    engine::GameObject* time = entrance->FindChild("Free/Time");
    if (!time) return;
    UICountDown* countDown = time->GetComponent<UICountDown>();
    // The countdown is added once and reused on later calls, which only start it with the current
    // end time.
    if (!countDown) {
        countDown = time->AddComponent<UICountDown>();
        countDown->timeText = time->GetComponent<engine::Text>();
    }
    engine::Handle<engine::GameObject> shown(entrance);
    countDown->Show(gift->endTime, [shown] { SetShown(shown.Get(), false); }, true);
}

// --- Rewarded props flying onto the bar --------------------------------------------------------------------

void UiGameMenu::GetOldPropCount() {
    // Has to run before the reward is added to the player's stock: RefreshPropCount later counts
    // from these values up to the stock.
    oldHint1Count = Stock(kBoardHint);
    oldHint2Count = Stock(kAnswerListHint);
    oldShuffleCount = Stock(kShuffle);
}

engine::Vec3 UiGameMenu::GetMoveTargetPos(int propId) const {
    // The result is a world position, as the flights need. If the object is missing it is the
    // world origin.
    const std::string path = propId == kBee ? "Panel/BeeIconBg" : "Panel/Props/Root/" + std::to_string(propId);
    const engine::GameObject* target = gameObject()->FindChild(path);
    return target ? target->Position() : engine::Vec3();
}

void UiGameMenu::PropMoveToPropIconPos(engine::Vec3 bornPos, int propId, engine::GameObject* propGo, std::function<void()> done) {
    // Ids other than the answer-list hint and the shuffle fall through to the board hint's count.
    const int old = propId == kAnswerListHint ? oldHint2Count : propId == kShuffle ? oldShuffleCount : oldHint1Count;
    // Without the reward's object the prop's own icon flies from the start point and goes at the end.
    const bool own = !propGo;
    // bornPos is a place in the page's local space and is used only for an icon made here. An
    // object handed in flies from wherever it already is.
    if (own) {
        propGo = ResourcesManager::Instance()->Instantiate("UI/Prop/" + std::to_string(propId), gameObject(), true);
        if (propGo) propGo->SetLocalPosition(bornPos);
    }
    if (propGo) {
        engine::Tweens::Scale(propGo, propTargetScale, propMoveTime);
        engine::Tweens::Move(propGo, GetMoveTargetPos(propId), propMoveTime);
    }
    engine::Handle<UiGameMenu> self(this);
    engine::Handle<engine::GameObject> flown(propGo);
    // Timed by the page instead of by the tween's end, so the count and the callback also come
    // when no object could be made. The caller waits for done.
    CommonMethod::DoAfterTime(propMoveTime, [self, flown, own, propId, old, done] {
        UiGameMenu* page = self.Get();
        if (!page) return;
        if (engine::GameObject* go = flown.Get()) {
            if (own) {
                // An icon made here is destroyed, while the reward's own object is only made
                // invisible, because whoever passed it in still holds it.
                engine::Destroy(go);
            } else {
                MakeTransparent(go);
            }
        }
        page->PlayPropCollectAnimation(propId);
        page->RefreshPropCount(propId, old);
        CommonMethod::DoAfterTime(kRewardEntryDoneDelay, done, page);
    }, this);
}

void UiGameMenu::PlayPropCollectAnimation(int propId) {
    if (UiPropItem* item = GetPropItem(propId)) item->PlayCollectAnimtion();
    AudioManager::Instance()->PlaySound(AudioName::btn_click);
}

void UiGameMenu::RefreshPropCount(int propId, int oldCount) {
    if (UiPropItem* item = GetPropItem(propId)) item->RefreshCountWithAni(oldCount, Stock(propId));
}

// --- Board hint --------------------------------------------------------------------------------------------

void UiGameMenu::SyncHintedAnswer() {
    GameController* board = gameController.Get();
    if (!board) return;
    // The serial tells two next answers apart even when their text is the same. While it matches,
    // the progress is kept and the next hint goes on where the last one stopped.
    if (curAnswer && board->NextAnswer && curAnswerSerial == board->nextAnswerSerial) return;
    // A new next answer starts at its first letter; the marks of an earlier one stay on the grid.
    curAnswerIndex = 0;
    curAnswer = board->NextAnswer;
    curAnswerSerial = board->nextAnswerSerial;
    promptList.clear();
}

bool UiGameMenu::OnPromptBtnClicked() {
    RefreshLastOperationTime();
    GameController* board = gameController.Get();
    // Checked before anything is counted or started, so a click without a next answer or on an
    // inactive page returns false and changes only the time of the last operation.
    if (!board || !board->NextAnswer || !gameObject()->ActiveInHierarchy()) return false;
    LevelAnalyData::Instance()->UseHint1();
    SyncHintedAnswer();
    const UiPropItem* button = GetPropItem(kBoardHint);
    StartRoutine(PromptTask(button ? button->RectTrans() : nullptr));
    return true;
}

// Marks one more letter per run. For a five-letter answer with two letters marked, the walk picks
// those two up, the trail marks the third, and the run ends. When the fifth is marked the answer
// is taken as if it had been swiped.
engine::Routine UiGameMenu::PromptTask(engine::GameObject* pEffectPosition) {
    engine::Handle<engine::GameObject> trailStart(pEffectPosition);
    engine::Handle<GameController> boardHandle(gameController);
    GameController* board = boardHandle.Get();
    if (!board) co_return;
    SyncHintedAnswer();
    if (!curAnswer) co_return;
    // A copy, because curAnswer can be replaced or reset while the routine waits.
    const WordAnswer answer = *curAnswer;
    const int length = wordtext::U16Length(answer.Answer);
    // Letters marked already join the list without effects; the walk ends at the answer's last letter.
    while (curAnswerIndex < length) {
        const auto [x, y] = LetterPlace(answer, curAnswerIndex);
        if (!board->HasCellHintActive(x, y)) break;
        promptList.emplace_back(board->GetCell(x, y));
        ++curAnswerIndex;
    }
    std::optional<InputLockGuard> lock;
    // The lock lives in an optional so that it can be released before the end. On an early
    // co_return its destructor releases it.
    lock.emplace();
    if (curAnswerIndex < length) {
        const auto [x, y] = LetterPlace(answer, curAnswerIndex);
        Cell* target = board->GetCell(x, y);
        // An answer that points at an empty place is logged and given up before any effect, with
        // the progress left as it was.
        if (!target) {
            Log::Error("PromptTask: no letter at (" + std::to_string(x) + "," + std::to_string(y) + ") for " + answer.ToString());
            co_return;
        }
        engine::GameObject* from = trailStart.Get();
        // The trail is decoration: without a start object or an effect the wait and the mark
        // follow just the same.
        if (engine::GameObject* trail = from ? ResourcesManager::Instance()->Instantiate(kPromptTrail, from, true) : nullptr) {
            trail->SetLocalPosition(engine::Vec3());
            trail->SetLocalScale(engine::Vec3::One());
            const engine::Vec3 to = target->gameObject()->Position();
            engine::Handle<engine::GameObject> handle(trail);
            // The trail keeps its own depth and takes only x and y from the letter.
            engine::Tweens::Move(trail, engine::Vec3(to.x, to.y, trail->Position().z), kPromptTrailTime).OnComplete([handle] {
                CommonMethod::DoAfterTime(kPromptTrailTime, [handle] {
                    if (engine::GameObject* t = handle.Get()) engine::Destroy(t);
                });
            });
        }
        co_await engine::WaitSeconds(kPromptTrailTime);
        // The board is looked up again after each wait, because the scene may have closed in the
        // meantime.
        if (!(board = boardHandle.Get())) co_return;
        AudioManager::Instance()->PlaySound(AudioName::hint);
        promptList.emplace_back(board->SetPromptActive(x, y, true));
        ++curAnswerIndex;
    }
    // The list holds the letters marked earlier as well as the new one, so its size reaches the
    // length with the last letter, also when all of them were marked before this run.
    if (static_cast<int>(promptList.size()) >= length) {
        co_await engine::WaitSeconds(kTakeAnswerDelay);
        if (!(board = boardHandle.Get())) co_return;
        GameController::CellList cells;
        for (const auto& cell : promptList) {
            // A cell counts only if the grid still has it at the place it names. One that was
            // eliminated or recycled during the wait is dropped, and the length check below then
            // refuses the answer.
            if (Cell* c = cell.Get(); c && board->GetCell(c->PosX, c->PosY) == c) cells.push_back(c);
        }
        // The progress is emptied before the answer is handed over, so code reached from
        // HandleAnswer finds no marks of an answer already taken.
        promptList.clear();
        curAnswerIndex = 0;
        if (static_cast<int>(cells.size()) == length) {
            const bool horizontal = answer.Orientation == WordOrientation::Right || answer.Orientation == WordOrientation::Left;
            // Up and Left read against the direction the board takes as normal for a column and a
            // row, so a Left answer is passed as horizontal and reversed, and a Right one as
            // horizontal only.
            const bool reverse = answer.Orientation == WordOrientation::Up || answer.Orientation == WordOrientation::Left;
            board->HandleAnswer(horizontal, reverse, cells, answer.Answer);
        } else {
            Log::Error("PromptTask: the letters of " + answer.Answer + " left the board before it was taken");
        }
    }
    // A won level keeps no save of its own (the level's finish clears it).
    if ((board = boardHandle.Get()) && !board->isOnSucceed) board->SaveCurrentMapData();
    // Released before the exchange animation starts, since that one takes a lock of its own.
    lock.reset();
    // The second point is tried only when the first call returns false.
    if (!wordreports::FirstReportPoint("gh_hint1_use1")) wordreports::FirstReportPoint("gh_hint1_use2");
    StartIfActive(PlayExchangeAni(), nullptr);
}

// Rebuilds the progress from marks already on the grid, without effects. It stops at the first
// unmarked letter, so the next hint continues there: with letters 0, 1 and 3 marked the index ends
// at 2.
void UiGameMenu::PlaceHintAnswer() {
    SyncHintedAnswer();
    GameController* board = gameController.Get();
    if (!board || !curAnswer) return;
    const int length = wordtext::U16Length(curAnswer->Answer);
    for (int n = 0; n < kMarkedLetterLimit && curAnswerIndex < length; ++n) {
        const auto [x, y] = LetterPlace(*curAnswer, curAnswerIndex);
        if (!board->HasCellHintActive(x, y)) break;
        promptList.emplace_back(board->GetCell(x, y));
        ++curAnswerIndex;
    }
}

void UiGameMenu::SetPromptState(const std::optional<std::string>& InAnswer) {
    if (promptList.empty()) return;
    // When the hinted answer itself was found its marks have done their work. For another answer,
    // or none, they are set again.
    if (InAnswer && curAnswer && *InAnswer == curAnswer->Answer) {
        ClearPromptState();
        return;
    }
    // The marks stay on their letters wherever the grid has moved them.
    const GameController* board = gameController.Get();
    for (const auto& handle : promptList) {
        Cell* cell = handle.Get();
        if (cell && board && board->GetCell(cell->PosX, cell->PosY) == cell) cell->SetPromptActive(true);
    }
}

void UiGameMenu::ClearPromptState() {
    for (const auto& handle : promptList) {
        if (Cell* cell = handle.Get()) cell->SetPromptActive(false);
    }
    // Starting again from index 0 is right because the marks are off by now; curAnswer stays, so
    // the next hint goes to the same answer if the board still has it next.
    promptList.clear();
    curAnswerIndex = 0;
}

// --- Answer-list hint --------------------------------------------------------------------------------------

bool UiGameMenu::CanUseHint3() const {
    const GameController* board = gameController.Get();
    if (!board || !levelData || !levelData->MapData) return false;
    const std::vector<std::string>& found = board->FoundAnswerList();
    for (const std::string& answer : levelData->MapData->allAnswers()) {
        if (std::find(found.begin(), found.end(), answer) != found.end()) continue;
        auto record = board->topWordHintInfoDic.find(answer);
        // An answer without a record has had no letter opened yet, so a single such answer is
        // enough. Found answers are passed over, because opening their letters would give nothing.
        if (record == board->topWordHintInfoDic.end() || !record->second.IsAllHint()) return true;
    }
    return false;
}

// Fills the map with slot indexes per answer and returns whether there are any. It only chooses;
// the records change in Hint3Task, so a pick that is not used costs nothing. With no readable
// answer on the board it gives up at once.
bool UiGameMenu::PickHint3Word(OrderedMap<std::string, std::vector<int>>& wordHintTargetLetters) {
    OrderedMap<std::string, std::vector<int>>& picks = wordHintTargetLetters;
    picks.Clear();
    GameController* board = gameController.Get();
    if (!board || !levelData || !levelData->MapData) return false;
    const std::vector<WordAnswer> readable = board->FindAllAnswerNew();
    if (readable.empty()) return false;
    const auto& records = board->topWordHintInfoDic;
    auto hasHiddenLetter = [&](const std::string& answer) {
        auto record = records.find(answer);
        // No record means that every slot is still hidden.
        return record == records.end() || !record->second.GetHiddenSlots().empty();
    };
    // Readable answers with a hidden letter, longest first; then, in level order, the others.
    std::vector<std::string> targets;
    for (const WordAnswer& a : readable) {
        if (hasHiddenLetter(a.Answer)) targets.push_back(a.Answer);
    }
    // A stable sort keeps answers of equal length in the board's order.
    std::stable_sort(targets.begin(), targets.end(),
                     [](const std::string& a, const std::string& b) { return wordtext::U16Length(a) > wordtext::U16Length(b); });
    const std::vector<std::string>& found = board->FoundAnswerList();
    for (const std::string& answer : levelData->MapData->allAnswers()) {
        const bool isReadable = std::any_of(readable.begin(), readable.end(), [&](const WordAnswer& a) { return a.Answer == answer; });
        const bool isFound = std::find(found.begin(), found.end(), answer) != found.end();
        if (!isReadable && !isFound && hasHiddenLetter(answer)) targets.push_back(answer);
    }

    // Each pass gives one letter to each of the first few targets, so the letters spread over
    // several words. With two targets and five letters to give, the first word gets three and the
    // second two.
    const int perPass = std::min(fillTargetWordsCount, static_cast<int>(targets.size()));
    int picked = 0;
    for (int pass = 0; pass < kPickPasses; ++pass) {
        for (int j = 0; j < perPass; ++j) {
            const std::string& target = targets[static_cast<size_t>(j)];
            std::vector<int>& letters = picks[target];
            std::vector<int> candidates;
            auto record = records.find(target);
            if (record != records.end()) {
                candidates = record->second.GetHiddenSlots();
            } else {
                for (int i = 0; i < wordtext::U16Length(target); ++i) candidates.push_back(i);
            }
            // The records do not change during the pick, so letters chosen in earlier passes have
            // to be taken out here or they could be drawn twice.
            std::erase_if(candidates, [&](int i) { return std::find(letters.begin(), letters.end(), i) != letters.end(); });
            if (candidates.empty()) {
                if (j == perPass - 1) {
                    Log::Error("PickHint3Words: Last word has no left Slots");
                    return !picks.empty();
                }
                continue;
            }
            // In the first pass the leading targets open their first hidden slot; the choices
            // after that are random among what is left.
            const bool first = pass == 0 && j < kFirstLetterTargets;
            letters.push_back(first ? candidates.front()
                                    : candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))]);
            // The count covers all words together, not each one.
            if (++picked >= fillBulletLetterCount) return !picks.empty();
        }
    }
    return !picks.empty();
}

bool UiGameMenu::OnHint3Clicked() {
    RefreshLastOperationTime();
    GameController* board = gameController.Get();
    OrderedMap<std::string, std::vector<int>> picks;
    // The pick comes before the check for an active page, and any failure returns false before the
    // hint is marked as used.
    if (!board || !PickHint3Word(picks) || !gameObject()->ActiveInHierarchy()) {
        Log::Error("PickHint3Words : There is no more hint Letter!!!");
        return false;
    }
    // This also switches the white frame on: WhiteFrameInUse is false for the whole level until it
    // is set.
    board->isHint3UsedInThisLevel = 1;
    StartRoutine(Hint3Task(std::move(picks)));
    return true;
}

// The picks are taken by value, since the click handler's map is gone once the routine first
// waits. The work comes in steps: record and save, trails, bursts, letters, then the white frame.
engine::Routine UiGameMenu::Hint3Task(OrderedMap<std::string, std::vector<int>> dic) {
    AudioManager::Instance()->PlaySound(AudioName::hint_thunder);
    hint2AfterEffect = false;
    struct Letter {
        engine::Handle<TextBgAdapter> item;
        int index;
    };
    std::vector<Letter> letters;
    GameController* board = gameController.Get();
    UiAnswerNew* list = uiAnswer.Get();
    const UiPropItem* button = GetPropItem(kAnswerListHint);
    engine::GameObject* from = button ? button->RectTrans() : nullptr;
    ObjectGroupManager* pools = ObjectGroupManager::Instance();
    for (auto& [answer, indexes] : dic) {
        TextBgAdapter* item = list ? list->GetAnswerItem(answer) : nullptr;
        TopWordHintInfo* record = nullptr;
        if (board) {
            auto it = board->topWordHintInfoDic.find(answer);
            // The first letter opened in an answer creates its record, so that the flag has
            // somewhere to go and the save includes it.
            if (it == board->topWordHintInfoDic.end()) it = board->topWordHintInfoDic.emplace(answer, TopWordHintInfo(answer)).first;
            record = &it->second;
        }
        for (int index : indexes) {
            // The flag is set before any effect and whether or not the answer has an item on the
            // page, so the save holds the letter even if its show is cut short.
            if (record) record->SetHintFlag(index);
            letters.push_back({item, index});
            engine::GameObject* trail = from ? pools->ObtainHint3TrailParticlePrefab() : nullptr;
            if (!trail) continue;
            UGUIUtility::SetCusParent(trail, from->Parent(), false, false, false);
            trail->SetPosition(from->Position());
            trail->SetActive(true);
            engine::GameObject* hole = item ? item->GetHoleTrans(index) : nullptr;
            if (!hole) {
                // Without a hole to fly to, the trail stays at the button and goes back to the
                // pool on its own timer.
                ReleaseLater("Hint3TrailParticle", trail, kHint3ParticleLife, this);
                continue;
            }
            engine::Handle<UiGameMenu> self(this);
            engine::Handle<engine::GameObject> handle(trail);
            engine::Tweens::Move(trail, hole->Position(), Hint3TrailEffectFlyTime).OnComplete([self, handle] {
                if (UiGameMenu* page = self.Get()) ReleaseLater("Hint3TrailParticle", handle.Get(), kHint3ParticleLife, page);
            });
        }
    }
    // From here on the opened letters survive a restart.
    if (board) board->SaveCurrentMapData();
    co_await engine::WaitSeconds(Hint3ExposedParticleWait);

    for (const Letter& letter : letters) {
        // Items and holes are resolved again after the wait. A letter whose item has gone is left
        // out of the show, but its record stays.
        TextBgAdapter* item = letter.item.Get();
        engine::GameObject* hole = item ? item->GetHoleTrans(letter.index) : nullptr;
        engine::GameObject* burst = hole ? pools->ObtainHint3ParticlePrefab() : nullptr;
        if (!burst) continue;
        UGUIUtility::SetCusParent(burst, hole, false, false, false);
        burst->SetActive(true);
        ReleaseLater("Hint3Particle", burst, kHint3ParticleLife, this);
    }
    co_await engine::WaitSeconds(Hint3LetterWait);

    for (const Letter& letter : letters) {
        if (TextBgAdapter* item = letter.item.Get()) item->ShowHint2Letter(letter.index);
    }
    co_await engine::WaitSeconds(Hint3WhiteFrameWait);
    hint2AfterEffect = true;
    // The newly set hint flag takes effect here: the frames appear only after the letters have
    // opened.
    TryMoveWhiteFrame();
    StartIfActive(PlayExchangeAni(), nullptr);
}

// Puts letters opened earlier back on the list from the board's records, without effects. Answers
// that have no item are skipped.
void UiGameMenu::PlaceHintLetter() {
    const GameController* board = gameController.Get();
    const UiAnswerNew* list = uiAnswer.Get();
    if (!board || !list) return;
    for (const auto& [answer, record] : board->topWordHintInfoDic) {
        TextBgAdapter* item = list->GetAnswerItem(answer);
        if (!item) continue;
        for (int index : record.GetExposedSlots()) item->ShowHint2Letter(index);
    }
}

void UiGameMenu::PlaceHint2Letters(const std::string& hint2Word, int needShowLetterIndex) {
    if (TextBgAdapter* item = uiAnswer ? uiAnswer->GetAnswerItem(hint2Word) : nullptr) item->PlaceHint2Letter(needShowLetterIndex);
}

// --- Bees --------------------------------------------------------------------------------------------------

bool UiGameMenu::BeeTutorialPending() const {
    // Without a bee tutorial in the game the bees do not wait for it.
    const PageManager* pages = PageManager::Instance();
    // The tutorial counts as pending only if its page is configured and has not been marked as
    // done.
    const bool tutorialExists = pages->Factory() && pages->Factory()->GetPageConfig(kGuideBeePage);
    return tutorialExists && !DataManager::Instance()->GetBool("GuideBee", false);
}

bool UiGameMenu::TryShowBeeGuide() {
    return BeeTutorialPending() && HomeApi::Current().TryShowBeeGuide();
}

bool UiGameMenu::CanUseBee() const {
    const GameController* board = gameController.Get();
    // Bees from the stock fly only into an untouched level: none may have opened an answer yet and
    // no answer may have been found.
    return Stock(kBee) >= 1 && !BeeTutorialPending() && board && board->BeeAnswerList().empty() && board->FoundAnswerList().empty();
}

engine::Routine UiGameMenu::UseBeeProp() {
    // When no bees can be used, the flag holds the level start only if the tutorial has really
    // opened. One frame passes before the routine ends.
    if (!CanUseBee()) {
        // The bee tutorial, when it opens now, holds the level start until its bees have flown.
        GameSceneController::Instance()->IsFlyingBee = TryShowBeeGuide();
        co_await engine::NextFrame();
        co_return;
    }
    GameSceneController::Instance()->IsFlyingBee = true;
    co_await engine::EndOfFrame();
    std::optional<InputLockGuard> lock;
    lock.emplace();
    GameController* board = gameController.Get();
    const std::vector<WordAnswer> picked = board ? board->GetBeeAnswers(-1) : std::vector<WordAnswer>();
    if (!picked.empty()) {
        // The stock pays for the answers picked, not for all bees owned: with five bees and three
        // answers found for them, three are taken. The charge comes before the flight and the save
        // after it has started.
        if (PlayerData* player = DataManager::Player.get()) player->UseBeeProp(static_cast<int32_t>(picked.size()));
        co_await engine::WaitSeconds(0.5f);
        const UIBeeIcon* counter = beeIcon.Get();
        const engine::GameObject* origin = counter ? counter->gameObject() : beeIconBg.Get();
        BeeFlyToAnswer(picked, origin ? origin->Position() : engine::Vec3());
        if ((board = gameController.Get())) board->SaveCurrentMapData();
    }
    // Covers the flight in, the stay and the flight out. The input lock is held for that time,
    // even when nothing was picked.
    co_await engine::WaitSeconds(BEE_FLY_TO_ANSWER + BEE_STAY_TIME + BEE_FLY_OUT);
    lock.reset();
    GameSceneController::Instance()->IsFlyingBee = false;
}

void UiGameMenu::UseFreeBeeProp(engine::Vec3 beeBornPos, int targetNum, std::optional<std::vector<WordAnswer>> tWordAnswers) {
    if (BeeTutorialPending()) {
        // The bees are put aside and the tutorial is queued instead; the stored number and answers
        // wait there until they are cleared.
        SetExtraWordConfig(targetNum, std::move(tWordAnswers));
        PageManager::Instance()->AddOpenTask(kGuideBeePage, {}, "", kGuideBeePriority);
        return;
    }
    GameController* board = gameController.Get();
    // Answers passed in are used as they are, even if the list is empty, which then sends no bee.
    // Only without a list is the board asked.
    const std::vector<WordAnswer> answers = tWordAnswers ? *tWordAnswers : board ? board->GetBeeAnswers(targetNum) : std::vector<WordAnswer>();
    BeeFlyToAnswer(answers, beeBornPos);
    if (board) board->SaveCurrentMapData();
    ClearExtraWordConfig();
}

void UiGameMenu::BeeFlyToAnswer(const std::vector<WordAnswer>& targetFreeAnswers, engine::Vec3 beeBornPos) {
    UiAnswerNew* list = uiAnswer.Get();
    engine::GameObject* panel = panelTransform.Get();
    // The path's offsets scale with the page.
    const float unit = panel ? panel->LossyScale().x : 1.0f;
    // Counts only bees really sent, since answers without a first hole are skipped before it
    // rises. The last one to leave the page reports the end.
    auto flying = std::make_shared<int>(0);
    engine::Handle<UiGameMenu> self(this);
    const int serial = mLevelSerial;
    for (const WordAnswer& a : targetFreeAnswers) {
        TextBgAdapter* item = list ? list->GetAnswerItem(a.Answer) : nullptr;
        engine::GameObject* firstHole = item ? item->GetHoleTrans(0) : nullptr;
        if (!firstHole) continue;
        const engine::Vec3 B = beeBornPos;
        const engine::Vec3 T = firstHole->Position();
        // The middle point lies 61.8 percent of the way. From y = 0 to y = 1000 it is at 618, and
        // the path passes through about 247, 618 and 847 before it reaches the hole.
        const float M = B.y + kPathShare * (T.y - B.y);
        const float H = B.z + kPathShare * (T.z - B.z);
        engine::GameObject* bee = beePrefab ? beePrefab->Instantiate(gameObject()) : nullptr;
        // An empty object takes the place of a missing prefab, so that the landing, the letter and
        // the end of the flight still happen.
        if (!bee) bee = engine::GameObject::Create("Bee", gameObject());
        bee->SetPosition(B);
        const std::vector<engine::Vec3> path = {{B.x + kBeeSideStep * unit, B.y + 0.4f * (M - B.y), B.z},
                                                {B.x + kPathShare * (T.x - B.x), M, H},
                                                {T.x - kBeeSideStep * unit, M + 0.6f * (T.y - M), H},
                                                T};
        ++*flying;
        engine::Handle<engine::GameObject> beeHandle(bee);
        engine::Handle<TextBgAdapter> answerItem(item);
        // Cut in UTF-16 and converted back, because the first byte of a non-ASCII letter is not a
        // letter.
        const std::string letter = wordtext::ToUtf8(wordtext::ToU16(a.Answer).substr(0, 1));
        const engine::Vec3 out(T.x + kBeeFlyOutLength * unit, T.y, T.z);
        auto landed = [self, beeHandle, answerItem, letter, out, flying, serial] {
            UiGameMenu* page = self.Get();
            engine::GameObject* b = beeHandle.Get();
            TextBgAdapter* target = answerItem.Get();
            if (!page || !b) return;
            engine::GameObject* hole = target ? target->GetHoleTrans(0) : nullptr;
            // If the level has changed since take-off the letter and burst are left out, but the
            // bee still flies on and is counted down.
            if (hole && page->mLevelSerial == serial) {
                if (page->beeBurstPrefab) page->beeBurstPrefab->Instantiate(hole);
                if (auto* text = UGUIUtility::FindComponent<engine::Text>(hole, "Text")) {
                    text->SetText(letter);
                    engine::Tweens::Scale(text->gameObject(), 1.0f, kBeeLetterScaleTime);
                }
                AudioManager::Instance()->PlaySound(AudioName::eliminate);
            }
            // Flying on along the row, the bee drops a coin on every hole it passes but the first.
            engine::Tweens::Move(b, out, page->BEE_FLY_OUT)
                .OnUpdate([beeHandle, answerItem] {
                    engine::GameObject* flyer = beeHandle.Get();
                    TextBgAdapter* row = answerItem.Get();
                    if (!flyer || !row) return;
                    for (int i = 1; i < row->HoleCount(); ++i) {
                        engine::GameObject* h = row->GetHoleTrans(i);
                        // A hole is passed once its x is no longer to the right of the bee. Every
                        // update looks at all holes, so none is missed when a slow frame carries
                        // the bee over several.
                        if (!h || h->Position().x > flyer->Position().x) continue;
                        engine::GameObject* beeCoin = h->FindChild("HD_Bee_Bee_Coin");
                        engine::GameObject* coin = h->FindChild("Coin");
                        // Both coin objects must exist and be off, which stops an update from
                        // giving a hole its coin a second time.
                        if (beeCoin && coin && !beeCoin->ActiveSelf() && !coin->ActiveSelf()) row->ShowBeeIcon(i);
                    }
                })
                .OnComplete([self, beeHandle, flying] {
                    if (engine::GameObject* flyer = beeHandle.Get()) engine::Destroy(flyer);
                    UiGameMenu* p = self.Get();
                    // Counted when the flight out ends, not on arrival, so the last bee to leave
                    // clears the scene's flag.
                    if (--*flying == 0 && p) p->OnBeeFlyOver();
                });
        };
        engine::Tweens::Path(bee, path, BEE_FLY_TO_ANSWER, engine::PathType::CatmullRom, engine::PathMode::Full3D, 10)
            .SetEase(beeFlyToAnswerEase)
            .OnComplete(landed);
        engine::Tweens::Scale(bee, engine::Vec3(0.5f, 0.5f, 1), BEE_FLY_TO_ANSWER);
    }
}

void UiGameMenu::OnBeeFlyOver() {
    if (GameSceneController* scene = GameSceneController::CurrentInstance()) scene->IsFlyingBee = false;
}

void UiGameMenu::CollectBeeCoin(const std::string& InAnswer) {
    const engine::Vec3 target = PageManager::Instance()->GetShopCoinPos();
    if (TextBgAdapter* item = uiAnswer ? uiAnswer->GetAnswerItem(InAnswer) : nullptr) {
        // Starts at 1 because the bee leaves no coin on the first hole, where it opens the letter.
        for (int i = 1; i < item->HoleCount(); ++i) {
            engine::GameObject* hole = item->GetHoleTrans(i);
            if (!hole) continue;
            if (engine::GameObject* beeCoin = hole->FindChild("HD_Bee_Bee_Coin")) {
                beeCoin->SetActive(true);
                if (auto* a = beeCoin->GetComponent<engine::Animator>()) a->SetBool("Jump", true);
            }
            engine::GameObject* coin = beeCoinPrefab ? beeCoinPrefab->Instantiate(gameObject()) : nullptr;
            if (!coin) coin = engine::GameObject::Create("BeeCoin", gameObject());
            coin->SetPosition(hole->Position());
            // The flying coin is placed at once but stays hidden while the coin in the hole jumps,
            // and appears when that is over.
            coin->SetActive(false);
            engine::Handle<engine::GameObject> handle(coin);
            CommonMethod::DoAfterTime(BEE_COIN_JUMP_TIME, [handle, target] {
                engine::GameObject* c = handle.Get();
                if (!c) return;
                c->SetActive(true);
                engine::Tweens::Scale(c, kBeeCoinScale, BEE_COIN_FLY_TIME);
                engine::Tweens::Move(c, target, BEE_COIN_FLY_TIME).OnComplete([handle] {
                    EventDispatcher::TriggerEvent<EventKey::E_BlinkGoldIcon>();
                    if (engine::GameObject* g = handle.Get()) engine::Destroy(g);
                });
            }, this);
        }
    }
    // Paid once for the whole answer, outside the loop, so the sum does not depend on how many
    // coins could be shown or whether the answer has an item.
    AddCoinNum(InAnswer, kBeeCoinPayDelay);
}

void UiGameMenu::AddCoinNum(const std::string& InAnswer, float time) {
    const std::string answer = InAnswer;
    // The callback holds only a copy of the answer and is given no owner, so the payment uses
    // nothing of the page.
    CommonMethod::DoAfterTime(time, [answer] {
        auto bee = DataManager::Instance()->GetItemConfigById(kBee);
        const int perLetter = bee ? CommonMethod::TryParseInt(bee->Param2) : 0;
        // One share for each letter but the first: a five-letter answer at 2 coins per letter pays
        // 8. A missing item entry gives 0, and then nothing is added.
        const int coins = perLetter * (wordtext::U16Length(answer) - 1);
        if (coins > 0) CommonMethod::AddItem({.id = kCoinItemId, .count = coins, .from = PropFrom::BeehintCoin});
        EventDispatcher::TriggerEvent<EventKey::E_RefreshGoldCount>();
    });
}

void UiGameMenu::HanldeBeeProp(PropLocalData data, engine::GameObject* beePropGo, engine::Vec3 bornPos, std::function<void()> done) {
    if (!beeWordAnswer.empty()) AnalyticsApi::Current().PutPropConsume("beehint_EndlessGift", 0);
    // The bees need a world position. An object on the reward page already has one, while bornPos
    // is local to this page and has to be converted.
    const engine::Vec3 start = beePropGo ? beePropGo->Position() : gameObject()->TransformPoint(bornPos);
    UseFreeBeeProp(start, static_cast<int>(beeWordAnswer.size()), beeWordAnswer);
    engine::Handle<UiGameMenu> self(this);
    if (data.Id == kBee && data.Count > 0) {
        // The bees no answer was found for go to the stock: the counter counts them in.
        EventDispatcher::TriggerEvent<EventKey::E_GainBeePropNeedRefreshPropCount>(static_cast<int32_t>(data.Count));
        // Remembers whose object it is: one passed in must survive the flight, one made here is
        // destroyed by BeeCollect.
        const bool given = beePropGo != nullptr;
        engine::GameObject* prop = beePropGo;
        if (!prop) {
            prop = ResourcesManager::Instance()->Instantiate("UI/Prop/10013", gameObject(), true);
            if (prop) {
                prop->SetLocalScale(propTargetScale);
                prop->SetLocalPosition(bornPos);
            }
        }
        engine::Handle<engine::GameObject> flown(prop);
        // The icon first rests for one propMoveTime and then BeeCollect needs another for the
        // move, so done comes after both and the closing delay.
        CommonMethod::DoAfterTime(propMoveTime, [self, flown, given, done] {
            if (UiGameMenu* page = self.Get()) page->BeeCollect(flown.Get(), given, done);
        }, this);
        return;
    }
    // With nothing left for the stock there is no flight to the counter. The object just
    // disappears, and done follows after a fixed time.
    MakeTransparent(beePropGo);
    CommonMethod::DoAfterTime(kBeeRewardDoneTime, done, this);
}

void UiGameMenu::BeeCollect(engine::GameObject* prop, bool dontDestroy, std::function<void()> done) {
    if (prop) {
        engine::Tweens::Scale(prop, propTargetScale, propMoveTime);
        engine::Tweens::Move(prop, GetMoveTargetPos(kBee), propMoveTime);
    }
    engine::Handle<UiGameMenu> self(this);
    engine::Handle<engine::GameObject> flown(prop);
    CommonMethod::DoAfterTime(propMoveTime, [self, flown, dontDestroy, done] {
        if (engine::GameObject* go = flown.Get()) {
            // The reward page's copy is destroyed by the claim later.
            if (dontDestroy) {
                MakeTransparent(go);
            } else {
                engine::Destroy(go);
            }
        }
        AudioManager::Instance()->PlaySound(AudioName::btn_click);
        if (UiGameMenu* page = self.Get()) CommonMethod::DoAfterTime(kRewardEntryDoneDelay, done, page);
    }, this);
}

// --- Time-limited hint -------------------------------------------------------------------------------------

engine::Routine UiGameMenu::TryUseTimeLimitProp(engine::GameObject* limitPropGo) {
    // The object belongs to the reward page and may be destroyed during the waits below, so it is
    // kept as a handle and looked up again at the end.
    engine::Handle<engine::GameObject> given(limitPropGo);
    const bool own = !limitPropGo;
    if (!TimeLimitPropManager::Instance()->HasTimeLimitProp(kTimeLimitHint)) co_return;
    AnalyticsApi::Current().PutPropConsume("limitItem", 0);
    std::optional<InputLockGuard> lock;
    lock.emplace();
    engine::GameObject* from = limitPropGo;
    // Without a reward object the page shows its own picture for a moment and starts the trail
    // there. It is hidden again after the reveal.
    if (own) {
        SetShown(timeLimitProp.Get(), true);
        co_await engine::WaitSeconds(kTimeLimitShowTime);
        from = timeLimitProp.Get();
    }
    // The same reveal as a bought board hint, with its own lock, save and report points; not charged.
    engine::Routine reveal = PromptTask(from);
    // Waiting for the reveal keeps the picture and the input lock in place until the letter is
    // marked and, if it was the last one, the answer is taken.
    co_await reveal;
    if (own) {
        SetShown(timeLimitProp.Get(), false);
    } else {
        MakeTransparent(given.Get());
    }
    lock.reset();
}

void UiGameMenu::UseTimeLimitProp(engine::GameObject* limitPropGo, std::function<void()> done) {
    engine::Handle<engine::GameObject> given(limitPropGo);
    engine::Handle<UiGameMenu> self(this);
    CommonMethod::DoAfterTime(kRewardLetterDelay, [self, given, done] {
        UiGameMenu* page = self.Get();
        if (!page) return;
        // The lambda captures nothing and takes all it needs as parameters. Parameters are copied
        // into the routine, while captures would be lost with the lambda object as soon as this
        // callback returns.
        auto letter = [](engine::Handle<UiGameMenu> menu, engine::Handle<engine::GameObject> object,
                         std::function<void()> then) -> engine::Routine {
            if (UiGameMenu* m = menu.Get()) {
                engine::Routine reveal = m->TryUseTimeLimitProp(object.Get());
                co_await reveal;
            }
            // Called whether or not the page or the prop was there, so the reward claim does not
            // wait for a letter that was not opened.
            if (then) then();
        };
        page->StartIfActive(letter(self, given, done), done);
    }, this);
}

// --- Shuffle -----------------------------------------------------------------------------------------------

bool UiGameMenu::OnShuffleBtnClicked() {
    RefreshLastOperationTime();
    GameController* board = gameController.Get();
    if (!board) return false;
    LevelAnalyData::Instance()->UseShuffle();
    // The marks are taken off before the letters move, and the progress starts again from the
    // first letter.
    ClearPromptState();
    // The shuffle lays the new grid out before the routine's first wait: the button compares the two.
    board->StartRoutine(board->Shuffle(false));
    return true;
}

void UiGameMenu::OnShuffle() {
    // The new grid can make other answers readable, so the frames are matched to it again.
    TryMoveWhiteFrame();
    StartIfActive(PlayExchangeAni(), nullptr);
}

// --- Exchange gift -----------------------------------------------------------------------------------------

void UiGameMenu::SetExchangeGift() {
    CompetitionApi& exchange = CompetitionApi::Current();
    const bool can = exchange.ExchangeOpen();
    engine::GameObject* root = exchangeGiftRoot.Get();
    SetShown(root, can && !CommonMethod::IsPlayDailyLevel());
    // The old timer goes before anything else is decided, so there is at most one, and none while
    // the exchange is closed.
    if (exchangeTimer) exchangeTimer->Cancel();
    exchangeTimer.reset();
    if (!can) return;
    // A time that has already run out counts as 0, not as a negative length.
    const int seconds = std::max(0, exchange.ExchangeLeftSeconds());
    engine::Handle<engine::Text> text(root ? UGUIUtility::FindComponent<engine::Text>(root, "TimeLimit/Text") : nullptr);
    engine::Handle<engine::GameObject> button(root);
    // The text changes once the time left has dropped a whole second below the value shown last.
    auto lastShown = std::make_shared<float>(-1);
    exchangeTimer = std::make_shared<TimerTrigger>(
        static_cast<float>(seconds), [button] { SetShown(button.Get(), false); },
        [text, lastShown](float left) {
            // The negative start value lets the first call through. After a text for 59.9 seconds
            // the next one comes when 58.9 or less is left, which saves writing the same text
            // every frame.
            if (*lastShown >= 0 && left > *lastShown - 1) return;
            *lastShown = left;
            const double whole = std::floor(std::max(0.0f, left));
            if (engine::Text* t = text.Get()) t->SetText(GameTools::FormatLeftTime(engine::TimeSpan::FromSeconds(whole)));
        },
        this);
    exchangeTimer->Run();
}

engine::Routine UiGameMenu::PlayExchangeAni() {
    if (!CompetitionApi::Current().ExchangeJustOpened() || CommonMethod::IsPlayDailyLevel()) co_return;
    std::optional<InputLockGuard> lock;
    lock.emplace();
    engine::GameObject* root = exchangeGiftRoot.Get();
    SetShown(root, true);
    engine::GameObject* fly = root ? root->FindChild("FlyObject") : nullptr;
    // A copy flies, so the original stays in place as the template for another time.
    engine::GameObject* copy = fly ? engine::Instantiate(fly, fly->Parent()) : nullptr;
    UIFlyObject* flyer = copy ? copy->GetComponent<UIFlyObject>() : nullptr;
    // The flag admits one flight at a time. A second call destroys its copy and goes straight to
    // refreshing the button.
    if (flyer && !isPlayExchangeAni) {
        isPlayExchangeAni = true;
        engine::Handle<engine::GameObject> panel(root->FindChild("panel"));
        engine::Handle<engine::GameObject> timeLimit(root->FindChild("TimeLimit"));
        // The gift's panel and time are hidden while the copy is on its way and come back when it
        // has landed.
        SetShown(panel.Get(), false);
        SetShown(timeLimit.Get(), false);
        copy->SetActive(true);
        engine::Handle<UiGameMenu> self(this);
        engine::Handle<UIFlyObject> flying(flyer);
        CommonMethod::DoAfterTime(kExchangeFlyDelay, [self, flying, panel, timeLimit] {
            UIFlyObject* f = flying.Get();
            if (!f) return;
            f->DoFly(nullptr, [self, panel, timeLimit] {
                if (UiGameMenu* page = self.Get()) page->isPlayExchangeAni = false;
                SetShown(panel.Get(), true);
                SetShown(timeLimit.Get(), true);
            });
        }, this);
        co_await engine::WaitSeconds(flyer->flyTime);
    } else if (copy) {
        engine::Destroy(copy);
    }
    SetExchangeGift();
    // Clearing the mark makes the animation run once per opening, although hints and shuffles all
    // try to start it.
    CompetitionApi::Current().ClearExchangeJustOpened();
    lock.reset();
}

}  // namespace lexora
