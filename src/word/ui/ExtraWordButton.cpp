/*
 * Counts the bonus words a player finds, moves through reward stages and hands out a bee when a
 * stage is full. Init loads the stage and the total, brings the two into line and starts
 * listening; Uninit stops it. Each found bonus word raises the total and starts FoundBonusWord,
 * which advances the stage, plays the animations and then pays the reward. Several of these
 * routines can overlap, and they share the total, the stage and the flag for the full animation.
 */
#include "word/ui/ExtraWordButton.h"

#include <cstdlib>

#include "analytics/AnalyticsApi.h"
#include "app/audio/AudioManager.h"
#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "app/items/ItemIds.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/framework/pages/PageManager.h"
#include "app/core/FindWordParam.h"
#include "word/GameController.h"
#include "word/GameSceneController.h"
#include "word/ui/UiGameMenu.h"

namespace lexora {

namespace {

// The stage used outside main and master levels, or without a player. It counts from 0 and names
// no item amounts.
ExtraWordConfig FixedStage() {
    ExtraWordConfig c;
    c.Id = 0;
    c.MinWordNum = 0;
    c.WordNum = ExtraWordButton::kFixedStageWords;
    c.ItemIDA = ExtraWordButton::kBee;
    c.ItemNumA = 0;
    c.ItemIDB = kCoinItemId;
    c.ItemNumB = 0;
    return c;
}

GameController* Board() {
    GameSceneController* scene = GameSceneController::CurrentInstance();
    return scene ? scene->GetGameController() : nullptr;
}

}  // namespace

void ExtraWordButton::Awake() {
    if (auto* button = GetComponent<engine::Button>()) {
        engine::Handle<ExtraWordButton> self(this);
        button->onClick.AddListener(this, [self] {
            if (ExtraWordButton* b = self.Get()) b->OnExtraBtnClicked();
        });
    }
}

// The dispatcher was given a bare pointer to this object, so the listener has to go before the
// object does.
void ExtraWordButton::OnDestroy() { Uninit(); }

// The query names no sort order, yet callers take the final row as the last stage, so they depend
// on rows arriving in ascending order.
std::vector<ExtraWordConfig> ExtraWordButton::StageRows() {
    std::vector<ExtraWordConfig> rows;
    for (const auto& row : DataManager::Instance()->SelectConfigArrayT<ExtraWordConfig>({"Id"}, {">"}, {Value(0)}, {})) {
        if (row) rows.push_back(*row);
    }
    return rows;
}

// Changes only the player's data. Callers must reload mConfig afterwards, because
// GetExtraWordConfig reads the stage back from there.
void ExtraWordButton::StoreStage(int id) {
    if (PlayerData* player = DataManager::Player.get()) player->OnSyncOne(2, Value(static_cast<int32_t>(id)));
}

ExtraWordConfig ExtraWordButton::GetExtraWordConfig() {
    if (!CommonMethod::IsPlayNewMainLevelOrMasterLevel() || !DataManager::Player) return FixedStage();
    const int id = DataManager::Player->ExtraRewardId;
    if (auto row = DataManager::Instance()->SelectConfigById<ExtraWordConfig>(id, true)) return *row;
    const std::vector<ExtraWordConfig> rows = StageRows();
    if (rows.empty()) {
        Log::Error("ExtraWordConfig has no stage row; bonus words earn nothing");
        ExtraWordConfig none = FixedStage();
        none.Id = id;
        return none;
    }
    // Past the table every stage repeats the last row.
    const ExtraWordConfig& last = rows.back();
    ExtraWordConfig c;
    c.Id = id;
    // Continues the table in equal steps: if the last row is stage 10, starting at 100 words and
    // needing 20, stage 12 starts at 100 + 20 * 2 = 140.
    c.MinWordNum = last.MinWordNum + last.WordNum * (id - last.Id);
    c.WordNum = last.WordNum;
    c.ItemIDA = kBee;
    c.ItemNumA = last.ItemNumA;
    c.ItemIDB = kCoinItemId;
    c.ItemNumB = last.ItemNumB;
    return c;
}

void ExtraWordButton::Init(UiGameMenu* gameMenu) {
    uiGameMenu = gameMenu;
    mIsPlayingFullAnimation = false;
    mConfig = GetExtraWordConfig();
    mTotalFoundCount = DataManager::Player ? DataManager::Player->GetExtraWordTotalCount() : 0;
    // Needs the total read just above, and may replace mConfig, so it has to run before the slider
    // is drawn.
    HandleExchangeConfig();
    const bool sliderShown = CommonMethod::IsPlayDailyLevel() || CommonMethod::IsPlayNewMainLevelOrMasterLevel();
    if (engine::Image* fill = slider.Get(); fill && fill->gameObject()->Parent()) fill->gameObject()->Parent()->SetActive(sliderShown);
    SetSlider(-1, -1);
    // Init may run again without Uninit; the flag keeps one word from being counted twice.
    if (!mListening) {
        EventDispatcher::AddEventListener(EventKey::FindWord, this, &ExtraWordButton::OnFindWord);
        mListening = true;
    }
}

void ExtraWordButton::Uninit() {
    if (!mListening) return;
    EventDispatcher::RemoveEventListener(EventKey::FindWord, this, &ExtraWordButton::OnFindWord);
    mListening = false;
}

void ExtraWordButton::HandleExchangeConfig() {
    const std::vector<ExtraWordConfig> rows = StageRows();
    if (rows.empty() || !DataManager::Player) return;
    bool matched = false;
    for (const ExtraWordConfig& row : rows) {
        // The upper bound is exclusive: a row starting at 10 and needing 5 covers totals 10 to 14,
        // and 15 belongs to the next.
        if (mTotalFoundCount >= row.MinWordNum && mTotalFoundCount < row.MinWordNum + row.WordNum) {
            StoreStage(row.Id);
            mConfig = GetExtraWordConfig();
            matched = true;
        }
    }
    if (matched) return;
    const ExtraWordConfig& last = rows.back();
    if (last.WordNum <= 0) {
        Log::Error("ExtraWordConfig: the last stage row " + std::to_string(last.Id) + " needs no words; the stage stays");
        return;
    }
    const int a = mTotalFoundCount - last.MinWordNum;
    const int before = DataManager::Player->ExtraRewardId;
    if (a >= 1) {
        // With ten rows, the last starting at 100 and needing 20, a total of 145 gives a = 45 and
        // n = 2, hence stage 12. This holds when the row ids run from 1 without gaps.
        const int n = a / last.WordNum;
        if (n < 1) return;
        StoreStage(static_cast<int>(rows.size()) + n);
    } else {
        StoreStage(before - std::abs(a) / last.WordNum);
    }
    if (DataManager::Player->ExtraRewardId != before) mConfig = GetExtraWordConfig();
}

void ExtraWordButton::SetSlider(int pCurrentCount, int pTotalCount) {
    // A negative count or a total below 1 stands for the current stage's own numbers. The text
    // beside the bar is independent of both: it shows how many words the player data holds.
    const int current = pCurrentCount < 0 ? mTotalFoundCount - mConfig.MinWordNum : pCurrentCount;
    const int total = pTotalCount < 1 ? mConfig.WordNum : pTotalCount;
    if (engine::Image* fill = slider.Get()) {
        fill->SetFillAmount(total != 0 ? static_cast<float>(current) / static_cast<float>(total) : 0.0f);
    }
    if (engine::Text* text = countText.Get()) {
        std::optional<std::vector<std::string>> words = DataManager::Player ? DataManager::Player->GetExtraWord() : std::nullopt;
        text->SetText(words ? std::to_string(words->size()) : "0");
    }
}

void ExtraWordButton::ShowExtraRepeatAnim() {
    if (engine::Animator* a = animator.Get()) a->SetTrigger("repeat");
}

void ExtraWordButton::SetCanvasHigh() {
    if (engine::Canvas* c = canvas.Get()) c->overrideSorting = true;
}

void ExtraWordButton::SetCanvasNormal() {
    if (engine::Canvas* c = canvas.Get()) c->overrideSorting = false;
}

void ExtraWordButton::OnExtraBtnClicked() {
    PageManager* pages = PageManager::Instance();
    if (pages->GetCurrentUIName() == kPageName) {
        pages->CloseCurrentPage();
    } else {
        pages->OpenUI(kPageName);
    }
}

void ExtraWordButton::OnFindWord(const FindWordParam& param) {
    if (param.wordType != WordType::Bonus) return;
    ++mTotalFoundCount;
    if (DataManager::Player) DataManager::Player->AddExtraWord(param.word);
    StartRoutine(FoundBonusWord());
}

engine::Routine ExtraWordButton::FoundBonusWord() {
    // Both numbers are taken before the stage moves on, so the bar can still show the old stage as
    // full: start 10, need 5 and total 15 give 5 of 5.
    const int current = mTotalFoundCount - mConfig.MinWordNum;
    const int need = mConfig.WordNum;
    const bool full = current >= need;
    if (full) {
        // The stage advances before the first wait, so words found during the animations are
        // measured against the new stage.
        StoreStage(mConfig.Id + 1);
        mConfig = GetExtraWordConfig();
    }
    if (!mIsPlayingFullAnimation) {
        co_await engine::WaitSeconds(FLY_ANIM_TIME);
        if (engine::Animator* a = animator.Get()) a->SetTrigger("add");
    }
    // While the full animation plays, an ordinary word leaves the bar alone; the routine playing
    // it redraws the bar from the current total afterwards, unless the level has been won.
    if (!full && mIsPlayingFullAnimation) co_return;
    SetSlider(current, need);
    if (!full) co_return;

    mIsPlayingFullAnimation = true;
    if (engine::Animator* a = animator.Get()) a->SetTrigger("full");
    co_await engine::WaitSeconds(kFullAnimationTime);
    mIsPlayingFullAnimation = false;

    GameController* board = Board();
    // Checked after the animation, since the level may have been won meanwhile. The bee then goes
    // into stock instead of opening answers.
    if (board && board->isOnSucceed) {
        AddBeeToStock();
        co_return;
    }
    GiveStageReward();
    SetSlider(-1, -1);
}

void ExtraWordButton::GiveStageReward() {
    GameController* board = Board();
    // The stage just entered decides how many answers its bee opens.
    const int count = mConfig.ItemNumA;
    std::vector<WordAnswer> answers = board ? board->GetBeeAnswers(count) : std::vector<WordAnswer>();
    UiGameMenu* page = uiGameMenu.Get();
    // With no board, no page or no answers left to open, the bee is kept for later instead of
    // being spent.
    if (!answers.empty() && page) {
        AnalyticsApi& analytics = AnalyticsApi::Current();
        analytics.PutGetReward(PropFrom::ExtraWord, kBee, static_cast<int>(answers.size()));
        analytics.PutPropConsume("beehint_bonus", 0);
        page->UseFreeBeeProp(gameObject()->Position(), count, answers);
        return;
    }
    // The bee is booked before its flight starts, so it is not lost if the routine is cut short.
    AddBeeToStock();
    StartRoutine(FlyBeeToCounter());
}

void ExtraWordButton::AddBeeToStock() {
    CommonMethod::AddItems({PropLocalData(kBee, 1)}, PropFrom::ExtraWord, true, true, true, "", "", true, 0, false);
}

engine::Routine ExtraWordButton::FlyBeeToCounter() {
    co_await engine::WaitSeconds(0.5f);
    // The page is looked up after the wait, as it may have gone in that half second.
    if (UiGameMenu* page = uiGameMenu.Get()) page->JumpBeeToCounter(gameObject()->Position());
}

}  // namespace lexora
