/*
 * Keeps the top bar in step with the game. Events lead to UITopRoot's SetItemContent, which reads
 * the current mode's state afresh and updates the view for that mode. At a start, or while the bar
 * is inactive, scores are drawn at once; otherwise they count up in routines from the number last
 * shown, and a running count is stopped before a new one begins. The streak column is switched
 * separately, by placements and new rounds.
 */
#include "minigames/block/ui/UITopRoot.h"

#include <algorithm>

#include "app/core/EventDispatcher.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Template.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "minigames/block/ChessboardData.h"
#include "minigames/block/EraseInfo.h"
#include "minigames/block/GameManager.h"
#include "minigames/block/ui/BlockWidgets.h"
#include "tile/TileApi.h"
#include "ui/framework/widgets/PageParts.h"

namespace lexora::block {

namespace {

// The bar's fill from 0 to 1: 30 of 120 gives 0.25 and 150 of 100 is held at 1. A target of 0 or
// less counts as reached, which also avoids the division.
float FillOf(int shown, int target) {
    return target > 0 ? std::clamp(static_cast<float>(shown) / static_cast<float>(target), 0.0f, 1.0f) : 1.0f;
}

}  // namespace

// --- UIAchieveScore ---

void UIAchieveScore::Draw(int shown, float fill) {
    // Remembered on each draw, so that a count that interrupts another goes on from the number on
    // the screen.
    mShown = shown;
    mFill = fill;
    if (engine::Text* text = currText.Get()) text->SetText("Score " + std::to_string(shown));
    if (engine::Image* bar = currSlider.Get()) bar->SetFillAmount(fill);
}

void UIAchieveScore::SetContent(int pCurrent, int tTarget, bool pIsInit) {
    // The score shown is held at the target: 120 of 100 shows as 100.
    mCurrentScore = std::min(pCurrent, tTarget);
    if (engine::Text* text = targetText.Get()) text->SetText("Target " + std::to_string(tTarget));
    const float fill = FillOf(mCurrentScore, tTarget);
    // Stopped ahead of both branches below; a run left going would overwrite the values drawn here
    // on its next frame.
    if (mRun.IsRunning()) StopRoutine(mRun);
    if (pIsInit || !gameObject()->ActiveInHierarchy()) {
        Draw(mCurrentScore, fill);
        return;
    }
    mRun = StartRoutine(Run(mShown, mCurrentScore, mFill, fill));
}

engine::Routine UIAchieveScore::Run(int from, int to, float fillFrom, float fillTo) {
    // With both ends the same the plan has no second run, so the whole count lies within its first
    // 0.2 s.
    const ScoreCountUp plan{from, to, to};
    for (float t = 0; t < mAnimTime; t += engine::Time::DeltaTime()) {
        // Stretches those 0.2 s over mAnimTime: halfway through, the plan is asked for 0.1 s, and
        // a count from 10 to 21 shows 15, rounded down from 15.5. The fill moves evenly alongside.
        Draw(plan.ValueAt(t * ScoreCountUp::kFirstSeconds / mAnimTime), fillFrom + (fillTo - fillFrom) * (t / mAnimTime));
        co_await engine::NextFrame{};
    }
    // The loop ends without drawing its last moment, so the exact end values are set here. With an
    // mAnimTime of 0 this is the only draw.
    Draw(to, fillTo);
}

// --- UICollectItem ---

void UICollectItem::SetCollectItem(const std::string& pSprite, int pCount) {
    // The picture is loaded only when its name changes, so setting the same item again costs no
    // load.
    if (engine::Image* icon = IconImage.Get(); icon && icon->spriteName() != pSprite) icon->LoadSprite(pSprite);
    SetCount(pCount);
}

void UICollectItem::SetCount(int pCount) {
    // The count is what is still to be collected, so 0 or less means done: the icon goes to half
    // alpha, the number hides and the mark shows.
    const bool done = pCount < 1;
    if (engine::Image* icon = IconImage.Get()) icon->SetColor(done ? engine::Color{1, 1, 1, 0.5f} : engine::Color{1, 1, 1, 1});
    if (engine::Text* text = CountText.Get()) {
        text->SetText(std::to_string(pCount));
        text->gameObject()->SetActive(!done);
    }
    if (engine::GameObject* mark = Complete.Get()) mark->SetActive(done);
}

// --- UICollectProp ---

void UICollectProp::Awake() { MakeItems(); }

void UICollectProp::MakeItems() {
    // Awake and SetContent both come here, and a filled list ends the call, so the copies are made
    // once.
    if (!CollectItems.empty()) return;
    UICollectItem* first = CollectItem.Get();
    if (!first) return;
    CollectItems.emplace_back(first);
    for (int i = 2; i <= kItems; ++i) {
        engine::GameObject* copy = engine::Instantiate(first->gameObject(), gameObject());
        copy->SetName("Item" + std::to_string(i));
        auto* item = copy->GetComponent<UICollectItem>();
        // Each copy draws with its own material, so a shine on one stays on it.
        if (engine::Image* icon = item ? item->IconImage.Get() : nullptr) {
            icon->SetMaterial(icon->material() ? std::make_shared<engine::Material>(*icon->material()) : std::make_shared<engine::Material>());
        }
        // Copies start hidden; SetContent shows those that have a target.
        copy->SetActive(false);
        // Added even when the copy has no such component, so that later indices still match the
        // targets. Users of the list check for null.
        CollectItems.emplace_back(item);
    }
}

void UICollectProp::OnEnable() {
    // The flag keeps the listener from being added twice, and lets OnDisable be called again, as
    // OnDestroy does, without a second removal.
    if (listening_) return;
    EventDispatcher::AddEventListener(EventKey::E_GameOver, this, &UICollectProp::OnGameOver);
    listening_ = true;
}

void UICollectProp::OnDisable() {
    if (!listening_) return;
    EventDispatcher::RemoveEventListener(EventKey::E_GameOver, this, &UICollectProp::OnGameOver);
    listening_ = false;
}

void UICollectProp::OnDestroy() { OnDisable(); }

void UICollectProp::SetContent(const std::array<int32_t, kItems>& pCurrent, const std::array<int32_t, kItems>& pTarget, bool pIsInit) {
    // Covers a call that comes before Awake.
    MakeItems();
    for (size_t i = 0; i < CollectItems.size() && i < static_cast<size_t>(kItems); ++i) {
        UICollectItem* item = CollectItems[i].Get();
        if (!item) continue;
        item->gameObject()->SetActive(pTarget[i] != 0);
        // Collecting more than the target gives a negative number, such as 5 - 7 = -2, which
        // SetCount treats as done.
        const int missing = pTarget[i] - pCurrent[i];
        if (pIsInit) {
            // The pictures are set at the start of a game; later updates change only the counts.
            item->SetCollectItem(GemSprite(static_cast<int>(i) + 1), missing);
        } else {
            item->SetCount(missing);
        }
    }
}

// The holder is the parent of an item's animator, the object that GlowRoutine switches on and off
// around the effect.
std::vector<engine::GameObject*> UICollectProp::AnimationHolders() const {
    std::vector<engine::GameObject*> holders;
    for (const auto& handle : CollectItems) {
        UICollectItem* item = handle.Get();
        if (!item) continue;
        if (auto* animator = item->GetComponentInChildren<engine::Animator>(true)) {
            if (engine::GameObject* parent = animator->gameObject()->Parent()) holders.push_back(parent);
        }
    }
    return holders;
}

void UICollectProp::OnGameOver(GameModeType, bool isSuccess) {
    // The glow is for a win, and only while this view is active, since it is run as a routine.
    if (!isSuccess || !gameObject()->ActiveInHierarchy()) return;
    StartRoutine(GlowRoutine());
}

engine::Routine UICollectProp::GlowRoutine() {
    co_await engine::WaitSeconds{kGlowWait};
    for (size_t i = 0; i < CollectItems.size(); ++i) {
        UICollectItem* item = CollectItems[i].Get();
        // Items without a target were hidden by SetContent and get no effect.
        if (!item || !item->gameObject()->ActiveSelf()) continue;
        if (auto* animator = item->GetComponentInChildren<engine::Animator>(true)) {
            if (engine::GameObject* parent = animator->gameObject()->Parent()) parent->SetActive(true);
        }
    }
    if (engine::GameObject* glow = glowEffect.Get()) glow->SetActive(true);
    co_await engine::WaitSeconds{kGlowSeconds};
    // The handle is read again after the wait instead of keeping the earlier pointer across it.
    if (engine::GameObject* glow = glowEffect.Get()) glow->SetActive(false);
    // Goes over the whole list, shown or not, so a holder switched on above is switched off even
    // if its item was hidden during the wait.
    for (engine::GameObject* holder : AnimationHolders()) holder->SetActive(false);
}

// --- UITopRoot ---

void UITopRoot::RegisterEvents() {
    // Makes a repeated call harmless: without the flag an event could reach the bar twice. Events
    // added here must also be removed in UnregisterEvents.
    if (listening_) return;
    listening_ = true;
    EventDispatcher::AddEventListener(EventKey::E_StartGame, this, &UITopRoot::OnStartGame);
    EventDispatcher::AddEventListener(EventKey::E_ChangeCurrentScore, this, &UITopRoot::OnCurrentScoreChange);
    EventDispatcher::AddEventListener(EventKey::E_StartNewRound, this, &UITopRoot::OnStartNewRound);
    EventDispatcher::AddEventListener(EventKey::E_PuzzleItemPlaced, this, &UITopRoot::OnPuzzleItemPlaced);
    EventDispatcher::AddEventListener(EventKey::E_EraseAll, this, &UITopRoot::OnEraseAll);
}

void UITopRoot::UnregisterEvents() {
    if (!listening_) return;
    listening_ = false;
    EventDispatcher::RemoveEventListener(EventKey::E_StartGame, this, &UITopRoot::OnStartGame);
    EventDispatcher::RemoveEventListener(EventKey::E_ChangeCurrentScore, this, &UITopRoot::OnCurrentScoreChange);
    EventDispatcher::RemoveEventListener(EventKey::E_StartNewRound, this, &UITopRoot::OnStartNewRound);
    EventDispatcher::RemoveEventListener(EventKey::E_PuzzleItemPlaced, this, &UITopRoot::OnPuzzleItemPlaced);
    EventDispatcher::RemoveEventListener(EventKey::E_EraseAll, this, &UITopRoot::OnEraseAll);
}

void UITopRoot::OnStartGame(GameModeType, bool isNewGame, int32_t) {
    RefreshState();
    // The true marks a start, so the views take their values at once instead of counting towards
    // them.
    SetItemContent(true, isNewGame);
}

void UITopRoot::OnCurrentScoreChange() {
    if (GameManager::Instance()->GameStart()) SetItemContent(false, false);
}

void UITopRoot::OnEraseAll(const EraseInfo&) { SetItemContent(false, false); }

void UITopRoot::OnPuzzleItemPlaced(int32_t, const PuzzleData&, const EraseInfo& eraseInfo, bool) {
    GameManager* game = GameManager::Instance();
    if (game->CurrentGameModeType() != GameModeType::Normal) return;
    // The streak must exceed the threshold and the placement must have erased something: with a
    // threshold of 2 the column opens at a streak of 3.
    if (eraseInfo.eraseCellsCount() > 0 && game->StreakTimes() > mOpenColumnAnimStreakCount) {
        ShowColumn(true);
        if (engine::Animator* column = effectColumnAnim.Get()) column->Play("ScoreColumn2_diffuse");
    }
}

void UITopRoot::OnStartNewRound() {
    // While the streak is still above the threshold the column stays; otherwise it fades and
    // FadeColumn hides it.
    if (GameManager::Instance()->StreakTimes() > mOpenColumnAnimStreakCount) return;
    engine::Animator* column = effectColumnAnim.Get();
    if (!column) return;
    column->Play("ScoreColumn2_fade");
    if (gameObject()->ActiveInHierarchy()) StartRoutine(FadeColumn());
}

engine::Routine UITopRoot::FadeColumn() {
    // Gives the fade time to play; hiding the column at once would cut it off.
    co_await engine::WaitSeconds{0.3f};
    ShowColumn(false);
}

void UITopRoot::ShowColumn(bool shown) {
    if (engine::Animator* column = effectColumnAnim.Get()) column->gameObject()->SetActive(shown);
}

void UITopRoot::RefreshState() {
    mCurrGameModeType = GameManager::Instance()->CurrentGameModeType();
    const int mode = static_cast<int>(mCurrGameModeType);
    // Mode 0 is the normal game, 1 collecting, 2 reaching a score and 3 erasing cells. At most one
    // of these three views shows, and none in the normal game.
    SetShown(uiAchieveScore.Get(), mode == 2);
    SetShown(uiCollectProp.Get(), mode == 1);
    SetShown(uiEraseCells.Get(), mode == 3);
    // The score texts: the normal game's, which the score mode's view also writes.
    SetShown(maxScoreText.Get(), mode == 0 || mode == 2);
    SetShown(currentScoreText.Get(), mode == 0 || mode == 2);
    const bool journey = mode != 0;
    SetShown(setBut.Get(), !journey);
    SetShown(returnBut.Get(), journey);
    SetShown(levelText.Get(), journey);
    if (engine::Text* text = levelText.Get(); text && journey) {
        text->SetText("Level " + std::to_string(TileApi::Current().PlayingLevelIndex()));
    }
}

void UITopRoot::SetScoreShown(int value) {
    mScoreShown = value;
    if (engine::Text* text = currentScoreText.Get()) text->SetText("Score " + std::to_string(value));
}

void UITopRoot::SetBestShown(int value) {
    mBestShown = value;
    if (engine::Text* text = maxScoreText.Get()) text->SetText("Best " + std::to_string(value));
}

// Counts the score to its end first and only then the best score, so the two numbers do not run
// together. Equal best values mean there is no second count.
engine::Routine UITopRoot::ScoreRoutine(ScoreCountUp plan, int bestFrom, int bestTo) {
    for (float t = 0; t < plan.Duration(); t += engine::Time::DeltaTime()) {
        SetScoreShown(plan.ValueAt(t));
        co_await engine::NextFrame{};
    }
    SetScoreShown(plan.full);
    if (bestFrom == bestTo) co_return;
    const ScoreCountUp best{bestFrom, bestTo, bestTo};
    for (float t = 0; t < ScoreCountUp::kSecondSeconds; t += engine::Time::DeltaTime()) {
        // The best score's plan also has a single run of 0.2 s, stretched here over 0.3 s: at 0.15
        // s it is asked for 0.1 s, which is halfway.
        SetBestShown(best.ValueAt(t * ScoreCountUp::kFirstSeconds / ScoreCountUp::kSecondSeconds));
        co_await engine::NextFrame{};
    }
    SetBestShown(bestTo);
}

engine::Routine UITopRoot::CollectDelay() {
    co_await engine::WaitSeconds{mCollectDelayTime};
    // The mode is looked up after the wait, so the counts are the latest ones; if the game has
    // moved to another mode the cast gives null and nothing is drawn.
    if (auto* collect = dynamic_cast<GameMode_Journey_CollectProp*>(GameManager::Instance()->CurrentGameMode())) {
        if (UICollectProp* view = uiCollectProp.Get()) view->SetContent(collect->Current, collect->Target, false);
    }
}

void UITopRoot::SetItemContent(bool pIsStart, bool) {
    GameManager* game = GameManager::Instance();
    // Before a game has started there is no state to show, so the bar is left as it is.
    if (!game->GameStart()) return;
    mCurrGameModeType = game->CurrentGameModeType();
    GameMode* mode = game->CurrentGameMode();
    const bool running = gameObject()->ActiveInHierarchy();
    switch (mCurrGameModeType) {
        case GameModeType::Normal: {
            const int current = game->CurrentScore();
            const int best = GameManager::BestScore();
            // Two runs would write the same texts in turn, so the old one ends first; the new one
            // picks up from mScoreShown and mBestShown.
            if (mScoreRun.IsRunning()) StopRoutine(mScoreRun);
            if (pIsStart || !running) {
                SetScoreShown(current);
                SetBestShown(best);
                ShowColumn(game->StreakTimes() > mOpenColumnAnimStreakCount);
                break;
            }
            const GameBaseData& data = game->BaseData();
            // From 100 to 150 with bonuses of 30, the count reaches 120 at 0.2 s, holds until 1.0
            // s and reaches 150 at 1.3 s.
            const ScoreCountUp plan = ScoreCountUp::WithBonus(mScoreShown, current, data.AddScoreWhenErase, data.AddScoreWhenEraseAll);
            // The best score runs only when the current score has reached it: with 500 shown and
            // both now 520 it counts from 500 to 520. Otherwise both ends are the shown value and
            // ScoreRoutine stops after the score.
            mScoreRun = StartRoutine(ScoreRoutine(plan, mBestShown, current >= best ? best : mBestShown));
            // This only opens the column; closing it during play is left to OnStartNewRound.
            if (game->StreakTimes() > mOpenColumnAnimStreakCount) ShowColumn(true);
            break;
        }
        case GameModeType::Journey_CollectProp: {
            auto* collect = dynamic_cast<GameMode_Journey_CollectProp*>(mode);
            UICollectProp* view = uiCollectProp.Get();
            if (!collect || !view) break;
            // A new change restarts the wait, so several changes close together lead to one update
            // of the view.
            if (mCollectDelayTween.IsRunning()) StopRoutine(mCollectDelayTween);
            if (pIsStart || !running) {
                view->SetContent(collect->Current, collect->Target, pIsStart);
            } else {
                mCollectDelayTween = StartRoutine(CollectDelay());
            }
            break;
        }
        case GameModeType::Journey_AchieveScore: {
            auto* score = dynamic_cast<GameMode_Journey_AchieveScore*>(mode);
            if (score && uiAchieveScore.Get()) uiAchieveScore->SetContent(game->CurrentScore(), score->Target, pIsStart);
            break;
        }
        case GameModeType::Journey_EraseCellsCount: {
            auto* erase = dynamic_cast<GameMode_Journey_EraseCellsCount*>(mode);
            UIEraseCells* view = uiEraseCells.Get();
            if (!erase || !view) break;
            // The start also sets the picture; later calls pass only the numbers.
            if (pIsStart) {
                view->SetContent(GemSprite(ChessboardData::ColorsId), erase->Current, erase->Target, erase->GetResiduePuzzlesCount());
            } else {
                view->SetContent(erase->Current, erase->Target, erase->GetResiduePuzzlesCount());
            }
            break;
        }
    }
}

}  // namespace lexora::block
