// The page "UIBlockGamePage" on which a block game is played, for now in a plain form: the board, the
// three offered pieces, the score with the level's target, and a status line. A tap on an offered piece
// selects it; a tap on a board cell then drops it there, the cell taking the piece's top-left corner,
// as a drag of the piece onto that cell would.
//
// The page starts the game the manager handed it from its opened step, when its listeners are in
// place. At every start it locks the hold slot, which this page does not use, and after every placement
// it switches the rotate mode off.
#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "minigames/block/GameModeType.h"
#include "minigames/block/Vector2Int.h"
#include "ui/framework/pages/PageBase.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace lexora::block {

class EraseInfo;
class PuzzleData;

class GamePage : public PageBase {
public:
    static constexpr const char* kPageName = "UIBlockGamePage";
    static constexpr float kCellStep = 80;
    static constexpr float kPieceCellStep = 30;

    void OnAwake() override;
    void OnOpened(bool pIsBack) override;
    void RegisterEvents() override;
    void UnregisterEvents() override;

    void OnStartGame(GameModeType mode, bool isNewGame, int32_t level);
    void OnPuzzleItemPlaced(int32_t number, const PuzzleData& shape, const EraseInfo& eraseInfo, bool rotated);
    void OnGameOver(GameModeType mode, bool success);
    void Refresh();

    // Selects offered piece 0 to 2 (an empty slot selects nothing).
    void SelectPiece(int index);
    // Drops the selected piece with its top-left corner on the cell; false when it does not fit there.
    bool DropOnCell(Vector2Int cell);
    int SelectedPiece() const { return mSelected; }

    // Set on the template.
    engine::Handle<engine::GameObject> board;
    engine::Handle<engine::GameObject> pieces;
    engine::Handle<engine::Text> scoreText;
    engine::Handle<engine::Text> targetText;
    engine::Handle<engine::Text> statusText;

private:
    void SetStatus(const std::string& text);
    std::string TargetLine() const;

    std::vector<engine::Handle<engine::Image>> mCells;     // [x + 8 * y]
    std::vector<engine::Handle<engine::Image>> mGems;      // [x + 8 * y]
    std::vector<engine::Handle<engine::Image>> mPieceBacks;  // [slot]
    std::vector<engine::Handle<engine::Image>> mPieceCells;  // [slot * 25 + x + 5 * y]
    int mSelected = -1;
};

}  // namespace lexora::block
