// Around the board: the butterfly cocoons, the answers reserved for bees, the daily spyglass, the two
// reminders (the prop bar shakes after 35 s without progress, the gift icon every 40 s) and the level's
// play statistics.
#include <algorithm>
#include <numeric>

#include "analytics/AnalyticsApi.h"
#include "events/butterfly/ButterflyApi.h"
#include "app/audio/AudioManager.h"
#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "app/resources/ResourcesManager.h"
#include "app/startup/GameManager.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/records/ConfigRecords.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/anim/Animator.h"
#include "engine/tween/Tweens.h"
#include "ui/framework/pages/PageManager.h"
#include "word/GameController.h"
#include "word/LevelData.h"
#include "word/MapData.h"
#include "app/helpers/WordText.h"
#include "word/ui/UiGameMenu.h"

namespace lexora {

// --- Cocoons ---------------------------------------------------------------------------------------------

void GameController::GenerateCocoon() {
    if (!levelData) return;
    MapData& map = Map();
    ButterflyApi& butterfly = ButterflyApi::Current();
    // A pending clear request is taken before the activity check below, so old cocoons go from
    // both the map data and the cells on screen even when the event is not active for this player.
    if (butterfly.TakeClearRequest()) {
        for (MapCellData& cell : map.cellsData) {
            cell.cocoon = 0;
            if (Cell* c = GetCell(cell.column, cell.row)) c->SetCocoon(0);
        }
    }
    if (!butterfly.ActiveForPlayer()) return;
    const bool laid = std::any_of(map.cellsData.begin(), map.cellsData.end(), [](const MapCellData& c) { return c.cocoon != 0; });
    // New cocoons are laid only on a board that carries none and still has every answer to find. A
    // level re-entered after its first found answer therefore gets no fresh ones.
    if (laid || !CommonMethod::IsPlayNewMainLevelOrMasterLevel() || map.remainAnswers.size() != map.allAnswers().size()) return;
    const int answers = static_cast<int>(map.allAnswers().size());
    const int count = butterfly.CocoonCount(answers);
    std::vector<const MapCellData*> free;
    for (const MapCellData& c : map.cellsData) free.push_back(&c);
    // Draws without replacement: a picked cell leaves the free list, so it cannot be chosen twice,
    // and the loop ends early when count is larger than the number of cells.
    for (int k = 0; k < count && !free.empty(); ++k) {
        const int pick = engine::Random::Range(0, static_cast<int>(free.size()));
        const MapCellData* chosen = free[static_cast<size_t>(pick)];
        free.erase(free.begin() + pick);
        if (Cell* c = GetCell(chosen->column, chosen->row)) c->SetCocoon(1);
    }
    // The loop above sets the cocoons through the cells and does not write map.cellsData itself,
    // so the save has to follow it.
    SaveCurrentMapData();
    butterfly.FirstCocoonsLaid();
}

// The stored cocoon is shown only while the event lets this player collect and the level is of the
// right kind; otherwise the cell gets 0, which also wipes what a reused cell showed before. The
// map data keeps its value.
void GameController::PlaceCocoon(const MapCellData& mapCellData, Cell* cell) {
    if (!cell) return;
    const bool collecting = ButterflyApi::Current().CollectableForPlayer() && CommonMethod::IsPlayNewMainLevelOrMasterLevel();
    cell->SetCocoon(collecting ? mapCellData.cocoon : 0);
}

// --- Bees ------------------------------------------------------------------------------------------------

void GameController::SortAnswerForBee(std::vector<WordAnswer>& answers) {
    // Lower groups come first: 4 or 5 letters give 0, 7 or more give 2, and the rest (up to 3, or
    // 6) give 1.
    auto group = [](const WordAnswer& a) {
        const int n = wordtext::U16Length(a.Answer);
        if (n == 4 || n == 5) return 0;
        return n >= 7 ? 2 : 1;
    };
    // The stable sort keeps answers of one group in the order in which the board scan found them.
    std::stable_sort(answers.begin(), answers.end(), [&](const WordAnswer& a, const WordAnswer& b) { return group(a) < group(b); });
}

// Picks readable answers for the bees and records their texts in beeAnswerList, which
// IsBeeCoinAnswer looks up. A target of -1 starts a new list and works out the number itself;
// another target caps the number directly and adds to the list already there.
std::vector<WordAnswer> GameController::GetBeeAnswers(int targetNum) {
    std::vector<WordAnswer> readable = levelData ? FindAllAnswer() : std::vector<WordAnswer>{};
    int count = 0;
    if (targetNum == -1) {
        beeAnswerList.clear();
        const int all = levelData ? static_cast<int>(Map().allAnswers().size()) : 0;
        // The cap grows with the level: 3 answers give 1, 4 give 4 / 2 - 1 = 1, and 10 give 4.
        const int bySize = all < 4 ? 1 : all / 2 - 1;
        PlayerData* player = DataManager::Player.get();
        auto bee = DataManager::Instance()->GetItemConfigById(PlayerData::kBee);
        const int byItem = bee ? CommonMethod::TryParseInt(bee->Param1) : 0;
        // The smallest limit wins: bees owned, answers readable now, level size and the item's own
        // parameter. A missing player or item row counts as 0, so nothing is picked.
        count = std::min({player ? player->GetBee() : 0, static_cast<int>(readable.size()), bySize, byItem});
    } else {
        count = std::min(targetNum, static_cast<int>(readable.size()));
    }
    SortAnswerForBee(readable);
    std::vector<WordAnswer> picked;
    for (int i = 0; i < count; ++i) {
        const WordAnswer& a = readable[static_cast<size_t>(i)];
        // The same text can be readable at two places, and an earlier call may have reserved it
        // already. Such an answer is passed over but still uses up one of the count turns, so the
        // result can be shorter than count.
        if (IsBeeCoinAnswer(a.Answer)) continue;
        beeAnswerList.push_back(a.Answer);
        picked.push_back(a);
    }
    return picked;
}

bool GameController::IsBeeCoinAnswer(const std::string& InAnswer) const {
    return std::find(beeAnswerList.begin(), beeAnswerList.end(), InAnswer) != beeAnswerList.end();
}

// Bees from an advert ask for 2 answers and so keep the existing reservations. With no answer
// picked it returns before any reward is reported; otherwise the reported reward is the number
// actually picked.
void GameController::BeeAdCallBack() {
    std::vector<WordAnswer> answers = GetBeeAnswers(2);
    if (answers.empty()) return;
    AnalyticsApi& analytics = AnalyticsApi::Current();
    analytics.PutGetReward(PropFrom::BeeAd, PlayerData::kBee, static_cast<int>(answers.size()));
    analytics.PutPropConsume("beehint_BeeAd", 0);
    if (UiGameMenu* page = uiGame.Get()) page->UseFreeBeeProp(page->gameObject()->Position(), 2, answers);
}

// --- Daily spyglass --------------------------------------------------------------------------------------

void GameController::ShowDailySpyglass(const CellList& pCells) {
    if (pCells.empty() || !cellRoot) return;
    engine::GameObject* effect = ResourcesManager::Instance()->Instantiate(DAILY_SPYGLASS_EFFECT, cellRoot.Get(), true);
    if (!effect) return;
    // Effect and routine are both remembered so that StopDailySpyglasses can end a run midway, for
    // instance when the board is shuffled.
    mDailySpyglassEffects.push_back(effect);
    mDailySpyglassRoutines.push_back(PageManager::Instance()->StartRoutine(DailySpyglass(pCells, effect)));
}

engine::Routine GameController::DailySpyglass(CellList cells, engine::Handle<engine::GameObject> effect) {
    // The routine runs on the page manager: the board and the cells are checked after every wait.
    engine::Handle<GameController> self(this);
    // Handles replace the raw cell pointers for everything after the first wait, since a cell may
    // be destroyed in the meantime. The raw list is used only up to that wait.
    std::vector<engine::Handle<Cell>> swiped(cells.begin(), cells.end());
    const float n = static_cast<float>(cells.size());
    for (auto& column : cellArray) {
        for (Cell* cell : column) {
            if (!cell) continue;
            if (std::find(cells.begin(), cells.end(), cell) == cells.end()) {
                // The time passed covers the whole sweep: the opening animation plus one move per
                // step. For 4 swiped cells that is 3 moves, because the spyglass starts on the
                // first cell.
                cell->PlayDailyDarkAnim((n - 1) * DAILY_MOVE_ONE_CELL_TIME + DAILY_SPYGLASS_SHOW_ANIM_TIME);
            }
        }
    }
    for (size_t i = 0; i < cells.size(); ++i) {
        cells[i]->SetHoverState(true, false, 0);
        // The times are staggered along the swipe. The first cell gets the opening animation plus
        // one move, which is when the spyglass reaches the second cell.
        cells[i]->SetHoverState(false, true, static_cast<float>(i + 1) * DAILY_MOVE_ONE_CELL_TIME + DAILY_SPYGLASS_SHOW_ANIM_TIME);
    }
    if (engine::GameObject* e = effect.Get()) {
        engine::GameObject* first = cells.front()->gameObject();
        if (engine::GameObject* image = e->FindChild("Image")) image->SetLocalScale(first->LocalScale());
        e->SetLocalPosition(first->LocalPosition());
        e->SetActive(true);
    }
    co_await engine::WaitSeconds(DAILY_SPYGLASS_SHOW_ANIM_TIME);

    bool found = false;
    for (size_t i = 0; i < swiped.size(); ++i) {
        GameController* board = self.Get();
        Cell* cell = swiped[i].Get();
        // A cell erased meanwhile has left the board: the spyglass ends without a result.
        if (!board || !cell || board->GetCell(cell->PosX, cell->PosY) != cell) {
            if (engine::GameObject* e = effect.Get()) engine::Destroy(e);
            co_return;
        }
        // The answers are searched again for each cell, so a change on the board during the waits
        // is taken into account.
        if (board->IsCellInCurrentAnswers(cell, board->FindAllAnswer())) {
            found = true;
            // A cell already marked by a hint still counts as a success, but it gets no second
            // mark and no sound.
            if (!cell->HintFind && !cell->DailyHintFind) {
                cell->SetDailyPromtActive(true);
                CommonMethod::DoAfterTime(
                    Cell::DAILY_PROMPT_EFFECT_TIME, [] { AudioManager::Instance()->PlaySound(AudioName::get_prop); }, board);
            }
        }
        // No move follows the last cell, so the result animation starts at once.
        if (i + 1 == swiped.size()) break;
        Cell* next = swiped[i + 1].Get();
        engine::GameObject* e = effect.Get();
        // The move lasts exactly as long as the wait after it, so the spyglass arrives just as the
        // next cell is tested.
        if (e && next) engine::Tweens::LocalMove(e, next->gameObject()->LocalPosition(), DAILY_MOVE_ONE_CELL_TIME);
        co_await engine::WaitSeconds(DAILY_MOVE_ONE_CELL_TIME);
    }
    if (engine::GameObject* e = effect.Get()) {
        if (engine::Animator* a = e->GetComponent<engine::Animator>()) a->SetTrigger(found ? "Success" : "Fail");
    }
    co_await engine::WaitSeconds(DAILY_SPYGLASS_RESULT_TIME);
    if (engine::GameObject* e = effect.Get()) engine::Destroy(e);
    GameController* board = self.Get();
    // Only a successful run has marked cells, so only then is a save needed. The event after it is
    // raised even if the board is gone by now, whereas the early exit in the loop raises none.
    if (found && board) board->SaveCurrentMapData();
    EventDispatcher::TriggerEvent<EventKey::E_DailySpyglassFinished>(found);
}

// The routines are stopped before their effects are destroyed. A stopped run does not raise
// E_DailySpyglassFinished.
void GameController::StopDailySpyglasses() {
    for (engine::RoutineHandle& routine : mDailySpyglassRoutines) routine.Stop();
    for (auto& effect : mDailySpyglassEffects) {
        if (engine::GameObject* e = effect.Get()) engine::DestroyImmediate(e);
    }
    mDailySpyglassRoutines.clear();
    mDailySpyglassEffects.clear();
}

// --- Reminders -------------------------------------------------------------------------------------------

void GameController::RefreshShakeTime() {
    if (!uiGame) return;
    // Clamped: a clock at the calendar's end must not stop the level's start.
    mShakeTime = shakeTimerBeginTime.AddClamped(engine::TimeSpan::FromSeconds(SHAKE_PROP_TIEM));
    // One task serves all refreshes: a running task reads mShakeTime again after each second, so
    // moving the time is enough to postpone the shake.
    if (!mShakeTask.IsRunning()) mShakeTask = StartRoutine(ShakePropTask());
}

void GameController::RefreshGifttipTime() {
    mGifttipTime = giftTimerBeginTime.AddClamped(engine::TimeSpan::FromSeconds(GIFT_TIP_TIME));
    if (!mGifttipTask.IsRunning()) mGifttipTask = StartRoutine(GifttipTask());
}

engine::Routine GameController::ShakePropTask() {
    // At least one wait: at the calendar's end the clamped time is already reached, and the reminder
    // must not restart itself without end.
    do co_await engine::WaitSeconds(1);
    while (GameManager::ServerTime() < mShakeTime);
    // The handle is emptied first, because RefreshShakeTime below starts the next task only when
    // none is running, and this routine has not ended yet.
    mShakeTask = {};
    if (UiGameMenu* page = uiGame.Get()) page->ShakeProp();
    shakeTimerBeginTime = GameManager::ServerTime();
    RefreshShakeTime();
}

engine::Routine GameController::GifttipTask() {
    do co_await engine::WaitSeconds(1);
    while (GameManager::ServerTime() < mGifttipTime);
    mGifttipTask = {};
    EventDispatcher::TriggerEvent<EventKey::E_GiftTipsShake>();
    // The next interval counts from now, so the gift reminder repeats for as long as the board's
    // routines run.
    giftTimerBeginTime = GameManager::ServerTime();
    RefreshGifttipTime();
}

// --- Statistics ------------------------------------------------------------------------------------------

int GameController::PassLevelTimes() const {
    int sum = 0;
    for (const auto& [index, seconds] : mFindAnswerCostTimes) sum += seconds;
    return sum;
}

// Returns the three longest answer times, longest first, with their indexes in the matching slots.
// Unused slots stay 0 in both lists, so an index of 0 with 0 seconds means no entry.
std::pair<std::vector<int>, std::vector<int>> GameController::GetTop3AnswerCostTime() const {
    std::vector<int> indexes(3, 0), seconds(3, 0);
    for (const auto& [index, time] : mFindAnswerCostTimes) {
        for (size_t slot = 0; slot < 3; ++slot) {
            // An equal time does not displace an earlier entry. Times of 5, 9 and 7 give 5,0,0,
            // then 9,5,0, then 9,7,5; each insertion pushes the shortest one out.
            if (time <= seconds[slot]) continue;
            indexes.insert(indexes.begin() + static_cast<std::ptrdiff_t>(slot), index);
            seconds.insert(seconds.begin() + static_cast<std::ptrdiff_t>(slot), time);
            indexes.pop_back();
            seconds.pop_back();
            break;
        }
    }
    return {indexes, seconds};
}

}  // namespace lexora
