/*
 * Answers other folders' questions about the word game by looking up the current scene, board or
 * level map at the moment of the call and passing the request on; the service holds no state of
 * its own. Board() and LevelMap() return null outside a level, and the methods built on them then
 * fall back to 0, false, an empty result or no action. Level-flow commands instead go through the
 * Instance() accessors without a null check. Some session counters are statics on GameController,
 * so they can be changed with no board present.
 */
#include "word/WordGameService.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenBounds.h"
#include "word/EndlessLevelManager.h"
#include "word/GameController.h"
#include "word/Cell.h"
#include "word/GameSceneController.h"
#include "app/core/IntertitialAdTriggerId.h"
#include "word/LevelAnalyData.h"
#include "word/LevelData.h"
#include "word/LevelManager.h"
#include "word/LevelOutputData.h"
#include "word/MapData.h"
#include "word/UILevelText.h"
#include "word/WordAnswer.h"
#include "word/ui/UiGameMenu.h"
#include "word/ui/UiGameSucceed.h"
#include "word/ui/UIProp.h"

namespace lexora {

namespace {

// The board in play and its level's map; none outside a level.
GameController* Board() {
    // Resolved afresh on every call rather than cached, so callers work on whatever scene and
    // board are current. The pointer is borrowed and should not be kept across frames or level
    // changes.
    GameSceneController* scene = GameSceneController::CurrentInstance();
    return scene ? scene->GetGameController() : nullptr;
}

// Needs both a scene and its CurrentLevelData. The map stays owned by the level data, so the
// returned pointer is good only while that data holds it.
const MapData* LevelMap() {
    GameSceneController* scene = GameSceneController::CurrentInstance();
    if (!scene || !scene->CurrentLevelData) return nullptr;
    return scene->CurrentLevelData->MapData.get();
}

}  // namespace

// --- Level flow --------------------------------------------------------------------------------------------

void WordGameService::PlayCurrentLevel(bool needOpenMenu, bool needShowRate) {
    LevelManager::Instance()->PlayCurrentLevel(needOpenMenu, needShowRate);
}

// A null label, or one without a UILevelText component, is left as it is.
void WordGameService::SetLatestLevelText(engine::GameObject* label) {
    if (UILevelText* text = label ? label->GetComponent<UILevelText>() : nullptr) text->SetLatestLevelText();
}

// Passes the scene's own EnterLevelTrigger() as the last argument, where EnterFirstLevel passes a
// fixed -1; that argument is the only difference between the two entries.
void WordGameService::InitLevel(const LevelConfig& row) {
    GameSceneController::Instance()->InitLevel(row, true, GameSceneController::EnterLevelTrigger());
}

void WordGameService::EnterFirstLevel(const LevelConfig& row) { GameSceneController::Instance()->InitLevel(row, true, -1); }

// The counter is a class-wide static, so the reset works with or without a board and outlasts any
// single GameController.
void WordGameService::ResetContinuousLevels() { GameController::continuousLevelNum = 0; }

void WordGameService::CountShopClick() { ++GameController::clickShopNum; }

void WordGameService::ClearInShop() { GameSceneController::Instance()->IsInShop = false; }

void WordGameService::CountShopPageOpened() { LevelAnalyData::Instance()->OpenShop(); }

// ShowInter on the scene yields a routine, so it is started on the scene itself and this call
// returns without waiting for the advert.
void WordGameService::ShowInter(int trigger) {
    GameSceneController* scene = GameSceneController::Instance();
    scene->StartRoutine(scene->ShowInter(trigger));
}

// Unlike ShowInter above, the routine is handed back instead of being started here; the caller has
// to run it and can wait for its end.
engine::Routine WordGameService::ShowFocusInterstitial() {
    return GameSceneController::Instance()->ShowInter(static_cast<int>(IntertitialAdTriggerId::Focus));
}

void WordGameService::NoMoney() { LevelAnalyData::Instance()->NoMoney(); }

void WordGameService::EndlessLevelFinished() { EndlessLevelManager::Instance()->EndlessLevelFinish(); }

void WordGameService::EndlessUnlocked() { EndlessLevelManager::Instance()->SetNeedShowBeginPage(true); }

// A zero vector stands for "no level-complete view found", so callers can't tell that case from a
// real position at the origin.
engine::Vec3 WordGameService::SucceedGuidePosition(const std::string& uiname) {
    UiGameSucceed* succeed = engine::FindObjectOfType<UiGameSucceed>();
    return succeed ? succeed->GetGuidePos(uiname) : engine::Vec3();
}

// --- The board in play ---------------------------------------------------------------------------------------

bool WordGameService::HasBoard() { return Board() != nullptr; }

// Nullopt covers both a missing board and a board that has no size configuration, which lets
// callers tell "unknown" from a real size of zero.
std::optional<WordGameApi::BoardCellSize> WordGameService::CellSize() {
    const MapSizeConfig* size = Board() ? Board()->GetMapSizeConfig() : nullptr;
    return size ? std::optional<BoardCellSize>({size->CellScale, size->CellWidth, size->CellHeight}) : std::nullopt;
}

// Gives a zero vector without a board; ask HasBoard() first where that would be mistaken for a
// real cell position.
engine::Vec3 WordGameService::GetCellPosition(int column, int row) { return Board() ? Board()->GetCellPosition(column, row) : engine::Vec3(); }

void WordGameService::SetClickEnable(bool enable) {
    if (GameController* board = Board()) board->SetClickEnable(enable);
}

void WordGameService::EnableStrictArea(bool on) {
    if (GameController* board = Board()) board->EnableStrictArea(on);
}

bool WordGameService::InNotFoundAnswer(const std::string& word) { return Board() && Board()->InNotFoundAnswer(word); }

// Finds the first and last cell of an answer that is still to be found and can be read on the
// board now. Nullopt means there is no board, the word is not among the unfound answers, or
// FindAllAnswerNew() does not list it. When the word is listed more than once, the first entry
// wins.
std::optional<WordGameApi::AnswerPlace> WordGameService::ReadableAnswerPlace(const std::string& word) {
    GameController* board = Board();
    if (!board || !board->InNotFoundAnswer(word)) return std::nullopt;
    for (const WordAnswer& answer : board->FindAllAnswerNew()) {
        if (answer.Answer != word) continue;
        // The end cell lies length - 1 steps from the start, because the start cell holds the
        // first letter. For "CAT" at (2, 5) reading Down, last is 2, dx is 0 and dy is -1, so the
        // end is (2, 3); rows grow upwards, which is why Down subtracts.
        const int last = static_cast<int>(answer.Answer.size()) - 1;
        const int dx = answer.Orientation == WordOrientation::Right ? 1 : answer.Orientation == WordOrientation::Left ? -1 : 0;
        const int dy = answer.Orientation == WordOrientation::Up ? 1 : answer.Orientation == WordOrientation::Down ? -1 : 0;
        return AnswerPlace{answer.PosX, answer.PosY, answer.PosX + dx * last, answer.PosY + dy * last};
    }
    return std::nullopt;
}

// The action is registered on the current board only. Without a board the call is dropped, not
// remembered for the next one, so callers must register once a board exists.
void WordGameService::RegisterAnswerEliminatedAction(const AnswerEliminated& action) {
    if (GameController* board = Board()) board->RegisterAnswerEliminatedAction(action);
}

// Goes to the board that is current now, which need not be the one the action was registered on if
// the board has changed in between.
void WordGameService::UnRegisterAnswerEliminatedAction(const AnswerEliminated& action) {
    if (GameController* board = Board()) board->UnRegisterAnswerEliminatedAction(action);
}

// The prop bar's button of the id on the play page in use.
std::optional<engine::Vec3> WordGameService::PropButtonPosition(int propId) {
    // The button is found by its place in the page's hierarchy: prop 3 is looked up as
    // "Panel/Props/Root/3". Renaming those nodes makes this return nullopt without any error.
    GameSceneController* scene = GameSceneController::CurrentInstance();
    UiGameMenu* page = scene ? scene->GamePage() : nullptr;
    engine::GameObject* button = page ? page->gameObject()->FindChild("Panel/Props/Root/" + std::to_string(propId)) : nullptr;
    // A button that exists but lies off the screen counts as absent, so a caller never gets a
    // position the player can't see.
    if (!button || !engine::LiesOnScreen(button)) return std::nullopt;
    return button->Position();
}

void WordGameService::UseProp(int propId, bool free, bool fromAdFlyIcon) {
    if (GameController* board = Board()) board->UseProp(propId, free, fromAdFlyIcon);
}

void WordGameService::BeeAdRewarded() {
    if (GameController* board = Board()) board->BeeAdCallBack();
}

// Either list is enough: answers in the bee's list count as shown even when the found list is
// still empty.
bool WordGameService::AnyAnswerShown() {
    const GameController* board = Board();
    return board && (!board->BeeAnswerList().empty() || !board->FoundAnswerList().empty());
}

int WordGameService::ContinueWrongTimes() { return Board() ? Board()->continueWrongTimes : 0; }

std::optional<WordGameApi::CellCocoonView> WordGameService::CellCocoon(const Cell* cell) {
    if (!cell) return std::nullopt;
    // The count is filled in whatever it is, including 0; nullopt is kept for a null cell.
    CellCocoonView view;
    view.count = cell->Cocoon;
    // Measures the cocoon picture when the cell has one and otherwise the cell itself, so position
    // and width come from the same object.
    const engine::GameObject* image = cell->cocoonImg ? cell->cocoonImg->gameObject() : cell->gameObject();
    view.position = image->Position();
    const engine::RectTransform* rect = engine::RectTransform::Of(image);
    // Rect width is in local units, so it is multiplied by the accumulated scale of the parents:
    // 80 wide at a scale of 0.5 gives 40. An object without a RectTransform gives 0.
    view.width = (rect ? rect->Width() : 0) * image->LossyScale().x;
    return view;
}

// Nullopt means the level has no collect data at all, which differs from a level whose collected
// count is still 0. The kind crosses the interface as a plain int.
std::optional<WordGameApi::CollectOutput> WordGameService::LevelCollectOutput() {
    const MapData* map = LevelMap();
    const LevelOutputData* output = map ? map->LevelOutputData.get() : nullptr;
    if (!output) return std::nullopt;
    return CollectOutput{static_cast<int>(output->GetCellCollectType()), output->OutputCollectedCount(), output->OutputTotalCount()};
}

void WordGameService::ClearCollectItems() {
    GameController* board = Board();
    if (!board) return;
    // Walks the full grid by column and row; GetCell may give null for a position, and such
    // positions are skipped.
    for (int x = 0; x < GameController::kColumns; ++x) {
        for (int y = 0; y < GameController::kRows; ++y) {
            if (Cell* cell = board->GetCell(x, y)) cell->ClearCollectItem();
        }
    }
}

// --- The level in play as the report rows read it ------------------------------------------------------------

std::vector<std::string> WordGameService::FoundAnswers() { return Board() ? Board()->FoundAnswerList() : std::vector<std::string>(); }

std::vector<std::string> WordGameService::LevelAnswers() {
    const MapData* map = LevelMap();
    return map ? map->allAnswers() : std::vector<std::string>();
}

// Uses FindAllAnswer(), while ReadableAnswerPlace goes through FindAllAnswerNew(). The entries are
// the ToString() texts of the answers, not necessarily the bare words, so compare them with
// LevelAnswers() with care.
std::vector<std::string> WordGameService::SwipeableAnswers() {
    std::vector<std::string> out;
    if (GameController* board = Board()) {
        for (const WordAnswer& answer : board->FindAllAnswer()) out.push_back(answer.ToString());
    }
    return out;
}

int WordGameService::AnswerKnowCount() { return Board() ? Board()->AnswerKnowCount() : 0; }

int WordGameService::ReverseAnswerKnowCount() { return Board() ? Board()->ReverseAnswerKnowCount() : 0; }

// Reads the level map, not the board, so it depends on the level data being present; nullopt keeps
// "no level" apart from any real stage text.
std::optional<std::string> WordGameService::LevelStage() {
    const MapData* map = LevelMap();
    return map ? std::optional<std::string>(map->GameStep()) : std::nullopt;
}

int WordGameService::BlackSpotPage() { return Board() ? Board()->BlackSpotPage() : 0; }

int WordGameService::PassLevelTimes() { return Board() ? Board()->PassLevelTimes() : 0; }

int WordGameService::AnswerThisTime() { return Board() ? Board()->AnswerThisTime() : 0; }

int WordGameService::AutoShuffleTimes() { return Board() ? Board()->AutoShuffleTimes : 0; }

// Reported from the board's EliminateTime, as Combo() below is from continueTime; changing how the
// board counts either field changes the reported figure.
int WordGameService::SwipeTimes() { return Board() ? Board()->EliminateTime : 0; }

int WordGameService::Combo() { return Board() ? Board()->continueTime : 0; }

int WordGameService::GuideAnswer() { return Board() ? Board()->Guideanswer : 0; }

// Without a board both lists still hold three zeros instead of being empty, so a reader that takes
// three entries from each keeps working.
std::pair<std::vector<int>, std::vector<int>> WordGameService::Top3AnswerCostTime() {
    if (GameController* board = Board()) return board->GetTop3AnswerCostTime();
    return {{0, 0, 0}, {0, 0, 0}};
}

int WordGameService::SlideWrongWordsInter() { return LevelAnalyData::Instance()->GetSlideWrongWordsInter(); }

int WordGameService::ShopClickTimes() { return LevelAnalyData::Instance()->ClickShopBtnTimes(); }

int WordGameService::NoMoneyTimes() { return LevelAnalyData::Instance()->GetNoMoneyTime(); }

// A null view or one without a UIProp component shows nothing, and the caller is not told.
void WordGameService::ShowRewardProp(engine::GameObject* view, const PropLocalData& prop) {
    if (UIProp* shown = view ? view->GetComponent<UIProp>() : nullptr) shown->ShowProp(prop);
}

// Searches from the object through its parents for a UiGameMenu; null means the object does not
// sit under a play page, or that no object was given.
engine::GameObject* WordGameService::PlayPageAbove(const engine::GameObject* go) {
    const UiGameMenu* menu = go ? go->GetComponentInParent<UiGameMenu>() : nullptr;
    return menu ? menu->gameObject() : nullptr;
}

}  // namespace lexora
