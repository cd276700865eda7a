// The board's swipe input and word check: a swipe selects a straight run of adjacent cells from the
// cell it began on; lifting the finger checks the spelled word against the remaining answers, the
// found answers, the level's bonus words and the word list.
#include <algorithm>
#include <cmath>

#include "app/audio/AudioManager.h"
#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/pages/PageManager.h"
#include "app/core/FindWordParam.h"
#include "word/GameController.h"
#include "word/LevelAnalyData.h"
#include "word/LevelData.h"
#include "word/MapData.h"
#include "app/helpers/WordText.h"
#include "word/ui/UiGameMenu.h"

namespace lexora {

namespace {

// Clamps the count to 8 and adds it to word_hover_0, so the enum must list the hover sounds one
// after another: 3 selected cells give word_hover_0 + 3, and 12 give word_hover_0 + 8.
AudioName HoverSound(size_t selected) {
    const int n = static_cast<int>(std::min<size_t>(selected, 8));
    return static_cast<AudioName>(static_cast<int>(AudioName::word_hover_0) + n);
}

int Sign(int v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

}  // namespace

// Climbs from the hit object through its parents to the nearest Cell, so a hit on a child of a
// cell resolves to that cell. Null, or an object without a parent, gives null.
Cell* GameController::CellUnder(engine::GameObject* go) {
    if (!go || !go->Parent()) return nullptr;
    for (engine::GameObject* o = go; o; o = o->Parent()) {
        if (Cell* cell = o->GetComponent<Cell>()) return cell;
    }
    return nullptr;
}

Cell* GameController::BoardCellUnder(engine::GameObject* go) const {
    // An erased cell waiting for the pool is no longer part of the board.
    Cell* cell = CellUnder(go);
    // OnGrid is tested first so that At is only asked for a position on the grid. The identity
    // test then rejects a cell whose position is now empty or held by another cell.
    return cell && OnGrid(cell->PosX, cell->PosY) && At(cell->PosX, cell->PosY) == cell ? cell : nullptr;
}

bool GameController::LocalPointOnBoard(const engine::PointerEventData& e, engine::Vec2* local) const {
    const engine::RectTransform* rect = engine::RectTransform::Of(cellRoot.Get());
    return rect && engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, e.position, e.pressEventCamera(), local);
}

void GameController::OnPointerDown(engine::PointerEventData& e) {
    if (!mapSizeConfig) return;
    engine::Vec2 local;
    if (!LocalPointOnBoard(e, &local)) return;
    // Ignores a press more than half a cell below the centre of the first row. With that row at
    // -200 and a cell height of 90, anything under -245 is dropped.
    if (local.y < mapSizeConfig->RowPosArray.front() - mapSizeConfig->CellHeight / 2) return;
    // Recorded even when the press lands on no cell: OnDrag drops the events of other pointers,
    // and it can still begin the swipe once this one reaches a cell.
    CurPointerId = e.pointerId;
    if (Cell* cell = BoardCellUnder(e.pointerCurrentRaycast.gameObject)) {
        firstSelectCell = cell;
        LastSelectCell = cell;
        BeginSwipe(cell);
    }
}

// Appends to selectedList and selectChar without clearing them, so both must be empty on entry.
// CheckWord and ClearSelection leave them that way.
void GameController::BeginSwipe(Cell* cell) {
    originSelectCell = cell;
    IsMouseDown = true;
    selectedList.push_back(cell);
    selectChar += wordtext::ToUtf8(cell->Character);
    if (UiGameMenu* page = uiGame.Get()) page->OnSelectChar(selectChar, false, false);
    cell->SetHoverState(true, false, 0);
    UpdateSwipeTrail();
    AudioManager::Instance()->PlaySound(AudioName::word_hover_0);
}

void GameController::OnDrag(engine::PointerEventData& e) {
    if (e.pointerId != CurPointerId || !mapSizeConfig) return;
    engine::GameObject* under = e.pointerCurrentRaycast.gameObject;
    if (!under) return;
    Cell* cellUnder = BoardCellUnder(under);
    // In strict mode the drag counts only over this controller's own object or over something with
    // a Cell higher up in its hierarchy. The search starts at the parent, so a Cell on the hit
    // object itself is not enough.
    if (isStrict && under != gameObject() && !(under->Parent() && CellUnder(under->Parent()))) return;
    // A press that began off the cells starts its swipe here, at the first cell the finger
    // reaches.
    if (!IsMouseDown && cellUnder) {
        firstSelectCell = cellUnder;
        LastSelectCell = cellUnder;
        BeginSwipe(cellUnder);
    }
    if (!firstSelectCell) return;

    engine::Vec2 local;
    if (!LocalPointOnBoard(e, &local)) return;
    int targetX = 0, targetY = 0;
    TransformPointRelativeToMap2Pos(local, targetX, targetY);
    const engine::Vec3 firstPos = firstSelectCell->gameObject()->LocalPosition();
    const float dx = local.x - firstPos.x;
    const float dy = local.y - firstPos.y;
    Cell* target = firstSelectCell;
    const int x0 = firstSelectCell->PosX, y0 = firstSelectCell->PosY;
    // The larger offset from the first cell picks the axis, and a tie goes to the row. An offset
    // of (60, -80) selects along the column with step -1.
    if (std::fabs(dy) > std::fabs(dx)) {
        const int step = dy > 0 ? 1 : -1;
        // Walks from the first cell towards the finger and stops at the board's edge or at an
        // empty position, so the run never jumps a gap. Starting in row 2 with the finger over row
        // 5 and row 4 empty, the target is the cell in row 3.
        for (int y = y0; OnGrid(x0, y) && At(x0, y); y += step) {
            target = At(x0, y);
            if (y == targetY) break;
        }
    } else {
        const int step = dx > 0 ? 1 : -1;
        for (int x = x0; OnGrid(x, y0) && At(x, y0); x += step) {
            target = At(x, y0);
            if (x == targetX) break;
        }
    }
    // Drag events arrive far more often than the target changes; this test keeps the sound and the
    // rebuild of the selection to one per new target.
    if (target != LastSelectCell) HoverTo(target);
    LastSelectCell = target;
}

// Turns a point in the board's local space into a column and a row, clamped to the board. The
// positions must rise in steps of one cell size. With columns at 50, 150 and 250 and a width of
// 100, low is 0, so x = 170 gives 1 and x = 320 gives 2.
void GameController::TransformPointRelativeToMap2Pos(engine::Vec2 p, int& targetX, int& targetY) const {
    targetX = targetY = 0;
    if (!mapSizeConfig) return;
    auto index = [](float v, const std::vector<float>& positions, float size) {
        if (positions.empty()) return 0;
        const float low = positions.front() - size / 2;
        if (v >= positions.back() + size / 2) return static_cast<int>(positions.size()) - 1;
        if (v <= low) return 0;
        return static_cast<int>(std::floor((v - low) / size));
    };
    targetX = index(p.x, mapSizeConfig->ColumnPosArray, mapSizeConfig->CellWidth);
    targetY = index(p.y, mapSizeConfig->RowPosArray, mapSizeConfig->CellHeight);
}

// Rebuilds the whole selection from originSelectCell instead of extending it, so moving the finger
// back shortens the run, and a change of direction leaves no cell of the old one behind.
void GameController::HoverTo(Cell* target) {
    // Played before the list is cleared, so the pitch follows the size of the previous run: going
    // from 3 cells to 4 plays word_hover_0 + 3.
    AudioManager::Instance()->PlaySound(HoverSound(selectedList.size()));
    for (Cell* cell : selectedList) cell->SetHoverState(false, false, 0);
    selectedList.clear();
    selectChar.clear();
    Cell* origin = originSelectCell;
    if (!origin) return;
    const int ox = origin->PosX, oy = origin->PosY;
    // The comparison is strict, so a target equal to the origin counts as vertical with 0 steps
    // and selects just that cell. From origin (2, 3) to target (5, 3), sx is 1 and steps is 3,
    // which gives four cells.
    isHorizontal = std::abs(target->PosY - oy) < std::abs(target->PosX - ox);
    const int sx = isHorizontal ? Sign(target->PosX - ox) : 0;
    const int sy = isHorizontal ? 0 : Sign(target->PosY - oy);
    const int steps = isHorizontal ? std::abs(target->PosX - ox) : std::abs(target->PosY - oy);
    for (int i = 0; i <= steps; ++i) {
        const int x = ox + sx * i, y = oy + sy * i;
        if (!OnGrid(x, y) || !At(x, y)) break;
        AddHoverCell(At(x, y));
    }
    UpdateSwipeTrail();
    if (UiGameMenu* page = uiGame.Get()) page->OnSelectChar(selectChar, false, false);
}

// Has to be called after each change of selectedList, as it reads only the two ends of the run.
// The band is created on first use and afterwards hidden or moved, not rebuilt.
void GameController::UpdateSwipeTrail() {
    engine::GameObject* root = cellRoot.Get();
    if (!root) return;
    if (selectedList.empty() || !selectedList.front() || !selectedList.back()) {
        if (engine::GameObject* trail = swipeTrail.Get()) trail->SetActive(false);
        return;
    }
    engine::GameObject* trail = swipeTrail.Get();
    if (!trail) {
        trail = engine::CreateUINode("SwipeTrail", root);
        auto* image = trail->AddComponent<engine::Image>();
        image->LoadSprite("Art/Common/Pill");
        image->SetType(engine::Image::Type::Sliced);
        image->SetRaycastTarget(false);
        swipeTrail = trail;
    }
    // Behind the cells, so that it shows as a band around the selected run and never over a letter.
    trail->SetAsFirstSibling();
    trail->SetActive(true);
    const engine::Vec3 a = selectedList.front()->gameObject()->LocalPosition();
    const engine::Vec3 b = selectedList.back()->gameObject()->LocalPosition();
    const float cellW = mapSizeConfig ? mapSizeConfig->CellWidth : 98, cellH = mapSizeConfig ? mapSizeConfig->CellHeight : 92;
    const bool vertical = std::fabs(b.y - a.y) > std::fabs(b.x - a.x);
    const float thickness = (vertical ? cellW : cellH) * 1.18f;
    // The distance between the end cells' centres plus one thickness lets the band reach half a
    // thickness past each centre. For three cells in a row at 100 by 100, that is 200 + 118 = 318.
    // A single cell gives a square of one thickness.
    const float length = std::hypot(b.x - a.x, b.y - a.y) + thickness;
    if (auto* rt = trail->GetComponent<engine::RectTransform>()) {
        rt->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {length, thickness});
    }
    trail->SetLocalPosition({(a.x + b.x) / 2, (a.y + b.y) / 2, 0});
    // The size above is always laid out along x; a vertical run gets its direction from this
    // rotation alone.
    trail->SetLocalEulerAngles({0, 0, vertical ? 90.0f : 0.0f});
    if (auto* image = trail->GetComponent<engine::Image>()) {
        engine::Color c = selectedList.front()->cellHoverColor;
        c.a = 0.75f;
        image->SetColor(c);
    }
}

// Keeps selectedList and selectChar in step, one letter per cell. CheckWord relies on this, since
// it compares some lists by cells and others by text.
void GameController::AddHoverCell(Cell* cell) {
    selectedList.push_back(cell);
    selectChar += wordtext::ToUtf8(cell->Character);
    cell->SetHoverState(true, false, 0);
}

// Drops the selection without judging it. The list is emptied before UpdateSwipeTrail, which hides
// the band when it finds no cells. IsMouseDown is left as it is, so lifting the finger afterwards
// can still run CheckWord, which then finds zero cells and counts nothing.
void GameController::ClearSelection() {
    selectedList.clear();
    UpdateSwipeTrail();
    selectChar.clear();
    firstSelectCell = LastSelectCell = originSelectCell = nullptr;
}

void GameController::OnPointerUp(engine::PointerEventData&) {
    firstSelectCell = nullptr;
    LastSelectCell = nullptr;
    CurPointerId = 0;
    // A press that never reached a cell ends here. The pointers cleared above are not needed by
    // the check, which works from selectedList, selectChar and isHorizontal.
    if (!IsMouseDown) return;
    IsMouseDown = false;
    CheckWord();
}

// Compares cell by cell in swipe order, so a word swiped backwards matches only if the list holds
// that spelling. InOutString is empty whenever the result is false. A null list simply matches
// nothing, which CheckWord uses when there are no bonus words.
bool GameController::CheckStrContainInList(const CellList& InCellList, std::vector<std::string>* InStringList,
                                           std::string& InOutString, bool InIsRemoveFromList) {
    InOutString.clear();
    if (InCellList.empty() || !InStringList) return false;
    for (auto it = InStringList->begin(); it != InStringList->end(); ++it) {
        // Compared as UTF-16 because a cell holds one such character; the byte length of the UTF-8
        // text would not match the number of cells for letters outside ASCII.
        const std::u16string word = wordtext::ToU16(*it);
        if (word.size() != InCellList.size()) continue;
        bool same = true;
        for (size_t i = 0; i < word.size() && same; ++i) same = InCellList[i]->Character == word[i];
        if (!same) continue;
        // Copied before the erase, which destroys the element and invalidates the iterator; the
        // return right after it ends the loop.
        InOutString = *it;
        if (InIsRemoveFromList) InStringList->erase(it);
        return true;
    }
    return false;
}

// Without an open word list the answer is false, so CheckWord treats the swipe as a wrong word.
bool GameController::IsInLexicon(const std::string& word) {
    const std::shared_ptr<SQLite3Operate>& db = DataManager::Instance()->LexiconSQLite3Operate;
    if (!db || !db->IsOpen()) return false;
    // The statement is prepared once per connection (a downloaded word list brings a new one).
    if (db != mLexiconDb || !mLexiconQuery.Valid()) {
        // The old statement is released while mLexiconDb still refers to the connection it was
        // prepared on, because an SQLite statement has to be finalized before its connection
        // closes.
        mLexiconQuery = SQLite3Query();
        mLexiconDb = db;
        mLexiconQuery = db->Prepare("SELECT 1 FROM Lexicon WHERE Word = ? LIMIT 1");
    }
    return mLexiconQuery.Exists({Value(word)});
}

// Judges the swipe by the first test that matches: remaining answer, found answer, known bonus
// word, wrong word, and last a new bonus word. The order matters, because a word in several lists
// is handled only as the earliest of them.
void GameController::CheckWord() {
    // Every preference the check writes goes to disk once, at its end.
    UPlayerPrefs::SaveBatch batch;
    const std::string text = selectChar;
    const size_t n = selectedList.size();
    bool countsAsAnswer = false;
    for (Cell* cell : selectedList) cell->SetHoverState(false, true, 0);
    UiGameMenu* page = uiGame.Get();
    // Only runs of three or more cells are judged and counted. Two cells just shake, and a single
    // cell does neither.
    if (n >= 3 && levelData) {
        ++DetermineNum;
        ++EliminateTime;
        // Reverse means the run goes towards a lower PosX or a higher PosY. From (4, 2) to (3, 2)
        // it is true, from (4, 2) to (4, 1) false.
        const bool reverse = selectedList[1]->PosX < selectedList[0]->PosX || selectedList[1]->PosY > selectedList[0]->PosY;
        std::string word;
        std::optional<std::vector<std::string>> bonusWords =
            DataManager::Player ? DataManager::Player->GetExtraWord() : std::nullopt;
        // The last argument is false, so the word is still among the remaining answers when
        // HandleAnswer runs.
        if (CheckStrContainInList(selectedList, &Map().remainAnswers, word, false)) {
            AudioManager::Instance()->PlaySound(AudioName::eliminate);
            // Within this check only a remaining answer ends the run of wrong swipes; repeated
            // answers and bonus words leave it as it is.
            continueWrongTimes = 0;
            ++correctNum;
            HandleAnswer(isHorizontal, reverse, selectedList, word);
            countsAsAnswer = true;
        } else if (std::find(foundAnswerList.begin(), foundAnswerList.end(), text) != foundAnswerList.end()) {
            ++correctNum;
            if (page) page->ShakeAnswer(text);
        } else if (CheckStrContainInList(selectedList, bonusWords ? &*bonusWords : nullptr, word, false)) {
            // A repeated bonus word adds to the wrong slides of the level's statistics, but not to
            // continueWrongTimes or the saved wrong count.
            LevelAnalyData::Instance()->SlideWrongWord();
            if (!bonusTip) {
                PageManager::Instance()->ShowToast(kRepeatedBonusWordToast, word);
                bonusTip = true;
            }
            if (CommonMethod::IsPlayDailyLevel()) {
                ShowDailySpyglass(selectedList);
            } else {
                AudioManager::Instance()->PlaySound(AudioName::repeated_extra_word);
                if (page) page->ShowExtraRepeatAnim();
                ++correctNum;
                for (Cell* cell : selectedList) cell->PlayAnim(Cell::CellAnim::ShakeExtraWord);
            }
            countsAsAnswer = true;
        } else if (levelData->LevelID() == kFirstLevel || !IsInLexicon(text)) {
            OnSlideWrongWord();
            const auto shake = isHorizontal ? Cell::CellAnim::ShakeHorizontal : Cell::CellAnim::ShakeVertical;
            for (Cell* cell : selectedList) cell->PlayAnim(shake);
        } else {
            LevelAnalyData::Instance()->SlideRightExtraWord();
            AudioManager::Instance()->PlaySound(AudioName::correct_word);
            ++ExtraWordCount;
            ++correctNum;
            if (page) page->PlayExtralWordFlyAnim(selectedList, isHorizontal, text);
            UPlayerPrefs::SetInt("step", UPlayerPrefs::GetInt("step") + 1);
            EventDispatcher::TriggerEvent<EventKey::FindWord>(FindWordParam(text, WordType::Bonus, reverse, isHorizontal));
            SaveFoundWordsInMaxNormalLevel(text);
            if (CommonMethod::IsPlayDailyLevel()) ShowDailySpyglass(selectedList);
            countsAsAnswer = true;
        }
    } else if (n == 2) {
        const auto shake = isHorizontal ? Cell::CellAnim::ShakeHorizontal : Cell::CellAnim::ShakeVertical;
        for (Cell* cell : selectedList) cell->PlayAnim(shake);
    }
    // Fetched from the handle again, so that a page that went away during the calls above is not
    // used.
    if ((page = uiGame.Get())) {
        page->SetPromptState(std::nullopt);
        page->OnSelectChar(text, true, countsAsAnswer);
    }
    // Cleared last because the branches above still read the cells, and cleared in any case
    // because the next BeginSwipe appends to both.
    selectChar.clear();
    selectedList.clear();
    UpdateSwipeTrail();
}

// Raises the run of wrong swipes before sending it, so the third wrong swipe in a row reports 3.
// The persistent count is raised and saved only in the modes tested below; elsewhere just the
// counts in memory change.
void GameController::OnSlideWrongWord() {
    LevelAnalyData::Instance()->SlideWrongWord();
    addRecordComboInfo();
    AudioManager::Instance()->PlaySound(AudioName::error_word);
    ++continueWrongTimes;
    ++wrongTimesTotal;
    EventDispatcher::TriggerEvent<EventKey::E_SwipeWrongWord>(static_cast<int32_t>(continueWrongTimes));
    if (CommonMethod::IsPlayNewMainLevelOrMasterLevel()) {
        ++persistentWrongTimes;
        UPlayerPrefs::SetInt("MaxNormalLevelWrongTimes", persistentWrongTimes);
    } else if (CommonMethod::IsPlayDailyLevel()) {
        ++persistentWrongTimes;
        SaveDailyWrongTimes();
    }
}

}  // namespace lexora
