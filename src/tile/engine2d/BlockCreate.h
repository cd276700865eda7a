// The board builder of the 2D tile game: turns a layout asset (or a saved board checked against it)
// into tile records, fits the board into the 1080 x 1920 reference screen, creates one view per tile,
// computes which tile covers which, orders the views for drawing, lets the board fall in and saves the
// remaining tiles.
//
// Decisions where the description leaves room:
// - Layout pass, second estimate (scale above 1): the residue is r = H - ((maxY - minY) + blockHeight * s),
//   the same bracketing as the first estimate, so both measure the board's height plus one tile.
// - Draw order: the queue hands out the uncovered record with the smallest row first (the ordering by
//   CreateData::CompareTo read as "a precedes b when a.CompareTo(b) > 0"); equal rows go by tile index,
//   so the order depends on the board only. Sorts are stable; cover lists keep board order.
// - A saved board is used only when every saved tile names an index of the layout once, with that
//   tile's cell and floor and a card kind below the face count; otherwise it is discarded (logged and
//   cleared) and the level starts anew. Cards are not compared with the layout's deal: the shuffle and
//   the mahjong re-deal move them.
// - The tile size is given to TileGameUtils at every Init, so a board always uses its own mode's size.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "tile/engine2d/TileLayoutAsset.h"
#include "tile/engine2d/TileRecords.h"

namespace lexora {

class BaseBlock;
class UITileGame;

// What the builder reads of its play page (values of the page template) and writes back.
struct TileBoardHost {
    UITileGame* page = nullptr;               // the play page the views report to; none for records only
    engine::GameObject* showRoot = nullptr;   // parent of the board's views; none builds records only
    std::vector<BaseBlock*>* blocks = nullptr;  // the page's board list, shared
    engine::GameObject* selectedBlocksRoot = nullptr;  // the hand's tiles (none until the page has a hand)
    engine::GameObject* recallAreaRoot = nullptr;      // the recall area's tiles
    int playMode = 0;
    bool canShowBanner = false;
    int flipSelected = -1;  // the saved flip selection (play mode 1)
    int faceCount = 20;     // the page's face pictures
    float distance_m = 40;
    float noBannerBoardMoveDownY = 100;
    float maxScale = 1.3f;
    float darkToLightDelayTime = 0.1f;
    float darkXDelayTime = 0.05f;
    float darkZDelayTime = 0.03f;
    float scrollDelayTime = 0.02f;
    float blockDropTime = 0.45f;
    engine::Vec2 boardCenterPos;  // written by the layout pass
};

struct TileBoardRegion {
    float maxY = 0;
    float minY = 0;
    float minX = 0;
    float maxX = 0;
};

class BlockCreate {
public:
    static constexpr int compLightBlockCounts = 45;
    static constexpr float REFERENCE_RESOLUTION_X = 1080;
    static constexpr float REFERENCE_RESOLUTION_Y = 1920;
    static constexpr float REFERENCE_DISTANCE_BELOW = 549;  // 585 - 3 * the recall area's offset (12)
    static constexpr float REFERENCE_DISTANCE_ABOVE = 200;
    static constexpr float delta = 0.01f;
    static constexpr const char* BlockTemplate = "UI/TileGame/Components/NormalBlock";
    // The save of an unfinished board: where it is kept and what it held.
    struct Save {
        virtual ~Save() = default;
        virtual std::optional<std::vector<CacheBlockData>> Load() = 0;
        virtual void Store(const std::vector<CacheBlockData>& blocks) = 0;
        // Forgets the saved board (a discarded save).
        virtual void Discard() = 0;
    };

    BlockCreate(TileBoardHost* host, std::shared_ptr<const DataAsset> data, int iconNumber, int scale, int reDealCardNew,
                Save* save = nullptr);

    // Reads the layout (new level) or the saved board, then lays the board out. Returns false when a
    // saved board was asked for and discarded (the layout was read instead).
    bool Init(bool pIsNewLevel, bool pIsBack, bool pIsSpecial);
    void DoAction(bool needDropAnimation);
    void SortBlocks(std::vector<BaseBlock*>& pBlocks);
    void BlockSortOrder();
    void AddBlock(CreateData& pCreateData, bool needDropAnimation);
    // A view of the record in the hand or in the recall area (bound and initialised, not on the board
    // list); none without that area.
    BaseBlock* AddBlockToSelectArea(CreateData& pCreateData);
    BaseBlock* AddBlockToProp1Area(CreateData& pCreateData);
    // After the shuffle moved a view to another cell: the record of that cell and floor takes the view
    // and its shown card, and the view takes the record's cell, floor, kind of tile and index.
    void ResetCreateBlocksSortItemData(const PosData& pData, BaseBlock* pBlock);
    // Views for every record (with the fall), and the cover graph and order again after props.
    void CreateBlock();
    void RestorePropAfterCreate();
    void ParseLevelDataForMajiang(const DataAsset&) {}
    BaseBlock* GetBlock(int pPosId, int pFloor) const;
    void RemoveItemFromCreateBlocksSort(BaseBlock* pBlock);
    CreateData* GetCreateDataWithBlock(BaseBlock* pBlock);
    void SetBlockSortPropShowState(BaseBlock* pBlock, bool pPropShow);
    // The remaining board, in draw order, as it is saved; stored through the save when there is one.
    std::vector<CacheBlockData> SaveBlockDataArchive();

    // Numbers the records for drawing and sorts them deepest first (no views needed).
    static void OrderRecords(std::vector<CreateData>& records);
    // The board root's vertical shift from the overflow below and above the free band (positive values
    // stick out): a board that does not fit sticks out equally at both ends; one that fits shares the
    // free height between top and bottom in the ratio of the spacing shares.
    static float VerticalShift(float bottomOverflow, float topOverflow, float topShare, float bottomShare);
    // Where a record's view lies under the board root at the board scale.
    engine::Vec3 LocalPositionOf(int posId, int floor, bool isLook, float scale) const;
    // Checks a save against the layout; the reason when it does not fit.
    static bool SaveFitsLayout(const std::vector<CacheBlockData>& saved, const DataAsset& layout, int faceCount,
                               std::string* why);

    const TileBoardHost& Host() const { return *host_; }
    int PlayMode() const { return host_->playMode; }
    float BlockDropTime() const { return host_->blockDropTime; }
    const DataAsset& LevelData() const { return *levelData; }
    engine::Vec3 BoardRootPosition() const { return boardRootPosition_; }

    std::vector<CreateData> createBlocksSort;
    std::vector<CreateData> recordAllBlocksPosAndFloor;
    float topDisPercent = 1;
    float middleDisPercent = 1;
    float bottomDisPercent = 1;
    float blockScaleInBoard = 1;
    int dropOffsetY = 2000;
    float lightCardBottomEdgePos = 0;
    float offsetDarkY = 0;
    float distanceBelow = 0;
    float distanceAbove = 0;
    float boardWidth = 0;
    float offsetM = 0;
    int iconNumber = 0;
    bool isBack = false;
    bool isSpecial = false;
    bool newReDealCard = false;

private:
    void SetTileSize();
    void ReadSpacing();
    void ParseLevelData();
    // False when the save was discarded.
    bool ParseCacheLevelData();
    void SetBlockScale();
    float GetLightCardBottomEdgePos() const;
    TileBoardRegion GetBoardRegion(float scale) const;
    void DoDropAnimation();
    std::vector<CreateData> RecordsFromLayout() const;
    BaseBlock* MakeView(CreateData& record, engine::GameObject* parent);

    TileBoardHost* host_;
    std::shared_ptr<const DataAsset> levelData;
    Save* save_;
    engine::Vec3 boardRootPosition_;
};

}  // namespace lexora
