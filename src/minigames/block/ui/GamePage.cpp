#include "minigames/block/ui/GamePage.h"

#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "minigames/block/GameManager.h"
#include "minigames/block/PuzzleDrop.h"

namespace lexora::block {

namespace {

constexpr engine::Color kEmptyCell{0.86f, 0.83f, 0.76f, 1};
constexpr engine::Color kPieceBack{0.97f, 0.94f, 0.86f, 1};
constexpr engine::Color kSelectedBack{1.0f, 0.85f, 0.45f, 1};
constexpr engine::Color kGem{1, 1, 1, 1};

engine::Image* MakeSquare(const std::string& name, engine::GameObject* parent, engine::Vec2 position, float size,
                          engine::Color color, bool raycast) {
    engine::GameObject* node = engine::CreateUINode(name, parent);
    node->GetComponent<engine::RectTransform>()->Set({0, 1}, {0, 1}, {0, 1}, position, {size, size});
    engine::Image* image = node->AddComponent<engine::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(raycast);
    return image;
}

engine::Color WithAlpha(engine::Color c, float a) {
    c.a = a;
    return c;
}

}  // namespace

void GamePage::OnAwake() {
    PageBase::OnAwake();
    if (engine::GameObject* root = board.Get()) {
        for (int y = 0; y < ChessboardData::CHESSBOARD_SIZE; ++y) {
            for (int x = 0; x < ChessboardData::CHESSBOARD_SIZE; ++x) {
                const std::string name = "Cell_" + std::to_string(x) + "_" + std::to_string(y);
                engine::Image* cell = MakeSquare(name, root, {x * kCellStep + 2, -(y * kCellStep + 2)}, kCellStep - 4, kEmptyCell, true);
                engine::Button* button = cell->gameObject()->AddComponent<engine::Button>();
                button->onClick.AddListener(this, [this, x, y] { DropOnCell({x, y}); });
                mCells.emplace_back(cell);
                engine::Image* gem = MakeSquare("Gem", cell->gameObject(), {24, -24}, 28, kGem, false);
                gem->gameObject()->SetActive(false);
                mGems.emplace_back(gem);
            }
        }
    }
    if (engine::GameObject* row = pieces.Get()) {
        const float slot = 5 * kPieceCellStep + 40;
        for (int i = 0; i < PuzzlesRootData::PUZZLES_COUNT; ++i) {
            engine::Image* back = MakeSquare("Piece" + std::to_string(i), row, {i * (slot + 20), 0}, slot, kPieceBack, true);
            engine::Button* button = back->gameObject()->AddComponent<engine::Button>();
            button->onClick.AddListener(this, [this, i] { SelectPiece(i); });
            mPieceBacks.emplace_back(back);
            for (int y = 0; y < PuzzleData::MAX_SIZE; ++y) {
                for (int x = 0; x < PuzzleData::MAX_SIZE; ++x) {
                    mPieceCells.emplace_back(MakeSquare("Cell_" + std::to_string(x) + "_" + std::to_string(y), back->gameObject(),
                                                        {20 + x * kPieceCellStep, -(20 + y * kPieceCellStep)}, kPieceCellStep - 3,
                                                        kEmptyCell, false));
                }
            }
        }
    }
}

void GamePage::OnOpened(bool pIsBack) {
    PageBase::OnOpened(pIsBack);
    Refresh();
    GameManager::Instance()->RunStartGameAction();
}

void GamePage::RegisterEvents() {
    EventDispatcher::AddEventListener(EventKey::E_StartGame, this, &GamePage::OnStartGame);
    EventDispatcher::AddEventListener(EventKey::E_PuzzleItemPlaced, this, &GamePage::OnPuzzleItemPlaced);
    EventDispatcher::AddEventListener(EventKey::E_GameOver, this, &GamePage::OnGameOver);
    EventDispatcher::AddEventListener(EventKey::E_StartNewRound, this, &GamePage::Refresh);
    EventDispatcher::AddEventListener(EventKey::E_ChangeCurrentScore, this, &GamePage::Refresh);
}

void GamePage::UnregisterEvents() {
    EventDispatcher::RemoveEventListener(EventKey::E_StartGame, this, &GamePage::OnStartGame);
    EventDispatcher::RemoveEventListener(EventKey::E_PuzzleItemPlaced, this, &GamePage::OnPuzzleItemPlaced);
    EventDispatcher::RemoveEventListener(EventKey::E_GameOver, this, &GamePage::OnGameOver);
    EventDispatcher::RemoveEventListener(EventKey::E_StartNewRound, this, &GamePage::Refresh);
    EventDispatcher::RemoveEventListener(EventKey::E_ChangeCurrentScore, this, &GamePage::Refresh);
}

void GamePage::OnStartGame(GameModeType, bool, int32_t) {
    GameManager::Instance()->PuzzleHolder().SetLocked(true);
    mSelected = -1;
    SetStatus("Tap a piece, then a cell");
    Refresh();
}

void GamePage::OnPuzzleItemPlaced(int32_t, const PuzzleData&, const EraseInfo&, bool) {
    GameManager* game = GameManager::Instance();
    if (game->RotateMode()) game->SetRotateMode(false);
    Refresh();
}

void GamePage::OnGameOver(GameModeType mode, bool success) {
    Log::Error(std::string("Block game over: ") + GameModeTypeName(mode) + (success ? " won" : " lost") + " with " +
               std::to_string(GameManager::Instance()->CurrentScore()) + " points");
    SetStatus(success ? "Level complete!" : "No piece fits: game over");
    Refresh();
}

void GamePage::SelectPiece(int index) {
    GameManager* game = GameManager::Instance();
    PuzzleItemData* item = game->PuzzlesRoot().GetPuzzleItemData(index);
    mSelected = game->GameStart() && item && !item->IsEmpty() ? index : -1;
    Refresh();
}

bool GamePage::DropOnCell(Vector2Int cell) {
    GameManager* game = GameManager::Instance();
    PuzzleItemData* item = mSelected >= 0 ? game->PuzzlesRoot().GetPuzzleItemData(mSelected) : nullptr;
    mSelected = -1;
    if (!item || item->IsEmpty() || !game->GameStart()) {
        Refresh();
        return false;
    }
    const bool fits = DropPuzzle(*item, cell);
    if (!fits && game->GameStart()) SetStatus("It does not fit there");
    Refresh();
    return fits;
}

void GamePage::SetStatus(const std::string& text) {
    if (engine::Text* status = statusText.Get()) status->SetText(text);
}

std::string GamePage::TargetLine() const {
    GameMode* mode = GameManager::Instance()->CurrentGameMode();
    if (auto* score = dynamic_cast<GameMode_Journey_AchieveScore*>(mode)) return "Target " + std::to_string(score->Target);
    if (auto* collect = dynamic_cast<GameMode_Journey_CollectProp*>(mode)) {
        std::string line = "Gems";
        for (int i = 0; i < GameMode_Journey_CollectProp::kGemKinds; ++i) {
            const auto k = static_cast<size_t>(i);
            if (collect->Target[k] > 0) line += "  " + std::to_string(i + 1) + ": " + std::to_string(collect->Current[k]) + "/" + std::to_string(collect->Target[k]);
        }
        return line;
    }
    if (auto* erase = dynamic_cast<GameMode_Journey_EraseCellsCount*>(mode)) {
        return "Cells " + std::to_string(erase->Current) + "/" + std::to_string(erase->Target) + ", pieces " +
               std::to_string(erase->GetResiduePuzzlesCount());
    }
    return "Endless";
}

void GamePage::Refresh() {
    GameManager* game = GameManager::Instance();
    const ChessboardData& data = game->Board();
    for (int y = 0; y < ChessboardData::CHESSBOARD_SIZE; ++y) {
        for (int x = 0; x < ChessboardData::CHESSBOARD_SIZE; ++x) {
            const auto i = static_cast<size_t>(x + ChessboardData::CHESSBOARD_SIZE * y);
            if (i >= mCells.size()) break;
            const CellData* cell = data.GetCellData(x, y);
            if (engine::Image* image = mCells[i].Get()) {
                image->SetColor(cell->IsFilled(false) ? CellData::GetCellColor(cell->OriginalColorID()) : kEmptyCell);
            }
            if (engine::Image* gem = mGems[i].Get()) gem->gameObject()->SetActive(cell->HasAnnexe());
        }
    }
    for (int slot = 0; slot < static_cast<int>(mPieceBacks.size()); ++slot) {
        PuzzleItemData* item = game->PuzzlesRoot().GetPuzzleItemData(slot);
        if (engine::Image* back = mPieceBacks[static_cast<size_t>(slot)].Get()) back->SetColor(slot == mSelected ? kSelectedBack : kPieceBack);
        for (int y = 0; y < PuzzleData::MAX_SIZE; ++y) {
            for (int x = 0; x < PuzzleData::MAX_SIZE; ++x) {
                engine::Image* image = mPieceCells[static_cast<size_t>(slot * 25 + x + PuzzleData::MAX_SIZE * y)].Get();
                if (!image) continue;
                const bool filled = item && item->IsCellFilled(x, y);
                image->SetColor(filled ? CellData::GetCellColor(item->PuzzleColorId) : WithAlpha(kEmptyCell, 0));
            }
        }
    }
    if (engine::Text* score = scoreText.Get()) score->SetText("Score " + std::to_string(game->CurrentScore()));
    if (engine::Text* target = targetText.Get()) target->SetText(TargetLine());
}

}  // namespace lexora::block
