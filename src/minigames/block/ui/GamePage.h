// The page "UIBlockGamePage" on which a block game is played: the board, the three offered pieces, the
// top bar (UITopRoot: the score or the level's target), the task sign (UITaskSign), the three props of
// the tile activity and a status line. The page flies the task sign's items and the collected gems to
// their targets in the top bar, and lays the line beams (UIEraseEffect) over erased lines.
//
// Input: a piece is dragged onto the board (PuzzleItemInputListener tells a tap from a drag; the
// board position of the drag is DragGeometry's mapping, the board drawn at kCellStep per 100 units).
// A tap on a piece in rotate mode turns it; otherwise a tap selects it and a tap on a board cell then
// drops it there, as a drag onto that cell would.
//
// The page starts the game the manager handed it from its opened step, when its listeners are in
// place. At every start it locks the hold slot, which this page does not use, and lays the fixed first
// round of the tile activity's levels 1 and 2; after every placement it spends the rotate prop of a
// turned placement and switches the rotate mode off. A won level is settled with the tile activity
// (owed heart, interstitial, progress) and opens its success page; a lost one opens the failure
// pop-up "UITileSlotFull" in its block mode; a page that is not part of the game leaves the result on
// the status line.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <random>
#include <utility>
#include <vector>

#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "minigames/block/GameMode.h"
#include "minigames/block/GameModeType.h"
#include "minigames/block/Vector2Int.h"
#include "minigames/block/ui/GemFlight.h"
#include "ui/framework/pages/PageBase.h"
#include "engine/assets/BoundFields.h"
#include "tile/TileEnginesApi.h"

namespace engine {
class Image;
class PointerEventData;
class Text;
}  // namespace engine

namespace lexora::block {

class CellData;
class EraseInfo;
class PuzzleData;
class PuzzleItemData;
class UIEraseEffect;
class UIItem;
class UITaskSign;
class UITopRoot;

class GamePage : public PageBase {
public:
    static constexpr const char* kPageName = "UIBlockGamePage";
    static constexpr float kCellStep = 80;
    static constexpr float kPieceCellStep = 30;
    // The tile activity's block props.
    static constexpr int kShuffle = 19024;
    static constexpr int kRotate = 19025;
    static constexpr int kBomb = 19026;
    static constexpr const char* kSuccessPage = "UITileGameSuccess";
    static constexpr const char* kFailedPage = "UITileSlotFull";
    static constexpr int kBlockFailedMode = static_cast<int>(SlotFullPageMode::BlockFailed);
    static constexpr float kSuccessWaitSeconds = 1.5f;
    static constexpr float kBombSeconds = 2.5f;

    // The picture of gem id (1 to 5) or of block colour id (0 to 6): one set serves both.
    static std::string GemPicture(int id);
    // A cell's gem in place of its block: the gem's picture, half-transparent in a placement preview,
    // and "x N" for more than one (no cell: no gem shown).
    static void DrawGem(engine::Image* gem, engine::Text* count, const CellData* cell);

    // The first round of the tile activity's level (shapes by catalogue key); none at other levels.
    static std::vector<int64_t> FixedFirstRound(int playingLevelIndex);

    void OnAwake() override;
    void OnDestroy() override;
    void Update() override;
    void OnOpened(bool pIsBack) override;
    void OnClosed() override;
    void RegisterEvents() override;
    void UnregisterEvents() override;

    void OnBeginOpen(bool pIsBack) override;
    void OnStartGame(GameModeType mode, bool isNewGame, int32_t level);
    void OnPuzzleItemPlaced(int32_t number, const PuzzleData& shape, const EraseInfo& eraseInfo, bool rotated);
    void OnGameOver(GameModeType mode, bool success);
    void OnEraseAll(const EraseInfo& erase);
    // A new round's pieces pop in one after the other.
    void OnStartNewRound();
    // The gems an erase collected fly from their cells to the level's target.
    void OnCollectMove(const std::vector<std::pair<int32_t, int32_t>>& collected);
    void Refresh();

    // Selects offered piece 0 to 2 (an empty slot selects nothing).
    void SelectPiece(int index);
    // Drops the selected piece with its top-left corner on the cell; false when it does not fit there.
    bool DropOnCell(Vector2Int cell);
    int SelectedPiece() const { return mSelected; }

    // The drag of offered piece `slot`, as its input listener hands it on.
    void OnPieceBeginDrag(int slot, engine::PointerEventData* pointer);
    void OnPieceDrag(int slot, engine::PointerEventData* pointer);
    void OnPieceEndDrag(int slot, engine::PointerEventData* pointer);
    void OnPieceClick(int slot);
    // The board cell the dragged piece's top-left corner maps to at the pointer; (-1, -1) off the board.
    Vector2Int BoardPositionOf(const engine::PointerEventData& pointer, const PuzzleData& shape) const;

    // The back button: a running game is saved first, then the activity's leave pop-up opens (mode
    // GoBack); without that pop-up the level is left for the home page.
    void OnclickReturnButton();
    static constexpr int kGoBackMode = static_cast<int>(SlotFullPageMode::GoBack);

    // The props: a count of 0 spends and changes nothing.
    void OnClickShuffle();
    void OnClickRotate();
    void OnClickBomb();
    // Erases the whole board, then tests the finish after the banner (the bomb and a revive).
    void ExecuteBomb();
    // The failure pop-up's revive: with a bomb held, the ended game goes on (one bomb spent) on an
    // emptied board with a fresh round; false, and nothing changed, without a bomb or an ended game.
    bool ReviveWithBomb();
    // The open play page; nullptr when none is open.
    static GamePage* Current();
    void RefreshProps();
    // The rewards the success page shows for the tile level: its total reward on a first clear, none on
    // a replay.
    static std::vector<std::pair<int, int>> GetLevelReward(int levelIndex);
    // The tile activity's stored play time plus the seconds since the page's last opening, stored and
    // returned.
    double SavePlayTime();

    // Tutorials: the overlay templates and their player preferences (1 until shown).
    static constexpr const char* kGuideAchieveScore = "UI/Block/UIBlockGuideAchieveScore";
    static constexpr const char* kGuideGem = "UI/Block/UIBlockGuideGem";
    static constexpr const char* kGuideProps = "UI/Block/UIBlockGuideProps";
    static constexpr const char* kGuideRulesAchieveScoreKey = "BlockGuideRulesAchieveScore";
    static constexpr const char* kGuideRulesGemKey = "BlockGuideRulesGem";
    static constexpr const char* kGuidePropsKey = "BlockGuideProps";
    static constexpr float kGuideWaitSeconds = 3;
    static constexpr int kGuidePropGift = 2;
    enum class Guide { AchieveScore, Gem, Props };
    // The tutorials whose conditions hold at the tile activity's current level (each once).
    static std::vector<Guide> GuidesDue(int curLevelIndex, int closeGuideLevelIndex);
    // Restricts offered piece i to one board position (above 8: nowhere) and marks that place on the
    // board; ResetLimit lifts the restriction.
    void LimitPuzzleCanPlacePosition(int puzzleIndex, int x, int y);
    void ResetLimit(int puzzleIndex);

    // Set on the template.
    // The pictures of the board's cells, the placed blocks (tinted by their colour) and the pieces'
    // holders, named by the page template.
    std::string cellPicture, blockPicture, holderPicture;
    engine::Handle<engine::GameObject> board;
    engine::Handle<engine::GameObject> pieces;
    engine::Handle<UITopRoot> topRoot;
    engine::Handle<engine::Text> statusText;
    engine::Handle<engine::GameObject> shuffle;
    engine::Handle<engine::GameObject> rotate;
    engine::Handle<engine::GameObject> bomb;
    engine::Handle<engine::GameObject> emptyAllRoot;
    engine::Handle<engine::GameObject> backButton;
    // The task sign: the journey level's target announced at the start of a game.
    engine::Handle<UITaskSign> taskSign;
    // The placement effects: the streak badge and its number, the score popup, the encouragement word
    // and the layer of the line beams (over the board, its top-left corner at the board's), whose
    // template is eraseEffect.
    engine::Handle<engine::GameObject> comboRoot;
    engine::Handle<engine::Text> comboTimesText;
    engine::Handle<engine::GameObject> addScoreRoot;
    engine::Handle<engine::Text> addScoreText;
    engine::Handle<engine::GameObject> encourageRoot;
    engine::Handle<engine::Text> encourageText;
    engine::Handle<engine::GameObject> eraseEffectShowRoot;
    engine::Handle<UIEraseEffect> eraseEffect;
    // The arrival sparkle of the flights (a particle effect, hidden; copied for each arrival).
    engine::Handle<engine::GameObject> taskOrdinary;
    static constexpr float kBeamSeconds = 1.5f;
    static constexpr float kPopupSeconds = 1.0f;
    static constexpr float kBadgeSeconds = 1.0f;
    static constexpr float kComboPopupWait = 0.6f;

private:
    void SetStatus(const std::string& text);
    void WireProps();
    PuzzleItemData* DraggableItem(int slot) const;
    // The dragged piece back in its slot: at once, or gliding back in the pick-up time.
    void ResetDraggedCells(int slot, bool glide);
    void ScalePieceCells(int slot, float scale, float seconds);
    static constexpr float kPickUpSeconds = 0.2f;  // the pick-up and the glide back
    static constexpr float kSignIconSize = 64;  // the task sign's item pictures
    static constexpr const char* kShinePicture = "Art/Effects/Shine";  // the light of a target's shine
    static constexpr float kLiftedCellScale = 0.9f;  // a lifted piece's cells, against their rest
    static constexpr engine::Vec2 kPieceRest{20, -20};  // the cells' place in the slot
    // The dragged piece's cells follow the finger: centred on it sideways and lifted above it.
    void MoveByPointer(int slot, const PuzzleItemData& item, const engine::PointerEventData& pointer);
    void SpendProp(int propId);
    engine::Routine SuccessRoutine();
    engine::Routine PopInRoutine();
    // Where a flight of the current mode lands in the top bar: the collect view's icon of gem index
    // (0 to 4), the erase view's icon or the score bar; the target line when the view is missing.
    engine::GameObject* FlightTarget(int index) const;
    // The top bar's icons: the erase target's, and the collect target's of a gem kind (0-based).
    engine::GameObject* EraseCellsIcon() const;
    engine::GameObject* CollectItemIcon(int index) const;
    // The score mode's view, where its flights land.
    engine::GameObject* ScoreTarget() const;
    // A task sign's item flies to its target as the sign fades: a copy of its icon.
    void FlySignItem(UIItem* item, int index);
    // Stops the sign's flights still running, removes their copies and shows their targets.
    void EndSignFlights();
    std::vector<engine::RoutineHandle> mSignFlights;
    engine::Routine SignFlightRoutine(engine::Handle<engine::GameObject> flyer, engine::Handle<engine::GameObject> target, bool hideTarget, float r);
    engine::Routine GemFlightRoutine(engine::Handle<engine::GameObject> flyer, engine::Handle<engine::GameObject> target, GemFlight::Copy copy,
                                     int type, float r);
    // The arrival sparkle, a copy of the page's sparkle template under the flying copy.
    void Sparkle(engine::GameObject* copy);
    // The target's shine after an arrival; a newer shine of the same target takes over.
    void Shine(engine::GameObject* target);
    engine::Routine ShineRoutine(engine::Handle<engine::GameObject> target);
    // The placement effects.
    void PlayPlacementEffects(const EraseInfo& erase);
    void StopEffects();
    void StopEffectsAtEnd();
    void StartEffect(engine::Routine routine);
    engine::Routine BeamsRoutine(std::vector<int> rows, std::vector<int> columns);
    engine::Routine EmptyAllRoutine(int bonus);
    engine::Routine StreakRoutine(int score, int streak, engine::Vec2 anchor);
    engine::Routine ScorePopupRoutine(int score, int combo, engine::Vec2 anchor, float wait);
    engine::Routine ShakeRoutine();
    engine::Vec2 CellAnchor(int cell) const;
    UIEraseEffect* TakeBeam();
    void TryShowGuide();
    engine::Routine GuideRoutine(Guide guide);
    void OnGuidePlaced(int32_t number, const PuzzleData& shape, const EraseInfo& eraseInfo, bool rotated);
    engine::Routine BombRoutine();
    static bool OpenPage(const std::string& page, PageParam param);

    std::vector<engine::Handle<engine::Image>> mCells;     // [x + 8 * y]
    std::vector<engine::Handle<engine::Image>> mGems;      // [x + 8 * y]
    std::vector<engine::Handle<engine::Text>> mGemCounts;  // [x + 8 * y]
    std::vector<engine::Handle<engine::Image>> mPieceGems;   // [slot * 25 + x + 5 * y]
    std::map<const engine::GameObject*, engine::RoutineHandle> mShines;
    std::vector<engine::Handle<engine::Image>> mPieceBacks;  // [slot]
    std::vector<engine::Handle<engine::Image>> mPieceCells;  // [slot * 25 + x + 5 * y]
    std::vector<engine::Handle<engine::GameObject>> mPieceRoots;  // [slot]: the cells, moved while dragged
    int mSelected = -1;
    int mDragged = -1;
    engine::Handle<engine::GameObject> mRulesGuide;  // the score or gem tutorial waiting for its placement
    bool mGuidePlacedListening = false;
    std::vector<engine::Handle<UIEraseEffect>> mBeams;  // the beam pool: inactive ones are free
    std::vector<engine::RoutineHandle> mEffectRoutines;
    engine::DateTime mPlayBeginTime;  // server time at the last opening
    bool mIsPlayingEncourageSound = false;
    // The erase sweeps: a cell erased is drawn in its block colour until its turn (game time).
    struct Sweep {
        double until = 0;
        engine::Color color;
    };
    std::vector<Sweep> mSweeps;  // [x + 8 * y]
    bool mSweepPending = false;
    std::vector<int> mCellEraseTokens;  // [x + 8 * y]: the page's listeners of the board's cells
    void StopSweeps();
    engine::RoutineHandle mPopIn;
    std::mt19937 mFlightRandom{20271};  // the flights' path kinds: their own, so the deals' draws stay as they are

    LEXORA_FIELDS(GamePage, cellPicture, blockPicture, holderPicture, board, pieces, topRoot, statusText, shuffle,
                  rotate, bomb, emptyAllRoot, backButton, taskSign, comboRoot, comboTimesText, addScoreRoot,
                  addScoreText, encourageRoot, encourageText, eraseEffectShowRoot, eraseEffect, taskOrdinary);
};

}  // namespace lexora::block
