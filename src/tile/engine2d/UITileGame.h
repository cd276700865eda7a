// The 2D tile play page ("UITileGameMain"): one level of the 2D tile game. It creates the rule of the
// play mode (a mode without a rule logs and closes the page), has the board built from the level's
// layout or, coming back from the page history with the same layout saved, from the save; it owns the
// board list, the hand and the recall area, saves the board after every change (one preference flush a
// save), keeps the play clock (app pauses excluded) and runs the success and failure routines.
//
// It opens with a UiTileGameParam from the hub's level entry, or from the driver with words: "3"
// (level 3), "level 3" or "board 30051". A level of the week plays the board the hub draws for it;
// outside a week the level's layout id is the first entry of the shipped table row's Chessboard.
//
// Hand layout values (slot offset, slot count, match size) belong to the page: the rule sets them at
// every opening.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/assets/Asset.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "tile/TileLevelConfig.h"
#include "tile/TileLevelParams.h"
#include "tile/engine2d/BlockCreate.h"
#include "tile/engine2d/TileBoardSave.h"
#include "tile/engine2d/TileGameRuleBase.h"
#include "tile/engine2d/Withdraw.h"
#include "ui/framework/pages/PageBase.h"
#include "engine/assets/BoundFields.h"

namespace lexora {

class MoveRoot;
class PropRoot;

class UITileGame : public PageBase {
public:
    static constexpr const char* PageKey = "UITileGameMain";
    static constexpr const char* SuccessPage = "UITileGameSuccess";
    static constexpr const char* SlotFullPage = "UITileSlotFull";
    static constexpr const char* ShopPage = "LexoraShop";
    // The match effect and the card-flip effect.
    static constexpr const char* EffectStarsTemplate = "UI/TileGame/Components/EffectStars";
    static constexpr const char* EffectFlipTemplate = "UI/TileGame/Components/EffectFlip";

    void OnBeginOpen(bool pIsBack) override;
    // Plays the level (1-based; 0 for a board opened by id) on the layout of the board id: the opening
    // after the page parameter is read.
    void Open(int level, std::shared_ptr<const DataAsset> layout, int boardId, bool pIsBack);
    void OnOpened(bool pIsBack) override;
    void OnBeginClose() override;
    void OnClosed() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool hasFocus) override { hasFocus_ = hasFocus; }

    // The back button: ignored while a prop is in use; else the clock stops and the rule asks.
    void OnClickGoBack();
    // Leaves the level for the page it was opened from (the clock's stretch is kept).
    void Back();
    // The shop button: ignored while a prop is in use; else the shop.
    void OnClickShopBtn();
    // Coins spent elsewhere: the label shows the count less the cost.
    void OnGoldChanged(int cost);
    // Developer control: the level won as it stands (no heart owed, the save cleared).
    void TestSuccess();

    // The layout id of the 1-based level: the hub's board while the week holds the level, else the
    // shipped level table's; none without a table or row.
    static std::optional<int> LevelChessboard(int levelIndex);

    // --- For rules and props ---
    TileGameRuleBase* Rule() const { return rule_.get(); }
    BlockCreate* Builder() const { return builder_.get(); }
    const std::vector<BaseBlock*>& Blocks() const { return blocks; }
    const UiTileGameParam& Param() const { return mParam; }
    int LayoutId() const { return layoutId_; }
    int PlayMode() const { return playMode_; }
    engine::GameObject* SelectedBlocksRoot() const { return host_.selectedBlocksRoot; }
    bool HasFocus() const { return hasFocus_; }

    void BlockTap(BaseBlock* tile);
    void CheckFailure();
    engine::Routine LevelSuccess();
    engine::Routine LevelFailed();
    void FailedPlayOn();
    void FailedRestart();
    void Replay();
    void SaveArchive();
    void ClearArchive();
    // Stored play time plus the running stretch, stored and returned; 0 while the clock is stopped.
    float SavePlayTime();
    // Continues after a page over the level closes: the clock restarts.
    void Continue();
    void RefreshBlocksPosToSelectArea(int insertSlot);
    void RefreshBlocksPosInSelectArea(int index);
    void SetBlockMask();
    void SetBoardBlockMask();
    void SetUseProp1AreaMask();
    int GetRecallAreaBlockNum() const;
    // The recall area's node (above the hand) and the undo of this opening; none before a board is built.
    engine::GameObject* RecallArea() const { return recallArea_.Get(); }
    Withdraw* GetWithdraw() const { return withdraw_.get(); }
    engine::Vec2 GetBoardCenterPos() const { return boardCenterPos; }
    // The match effect at the position (none in the level test mode); it goes once its particles stop.
    void CreateEliminateEffect(engine::Vec3 worldPosition);
    // The card-flip effect under the parent at the position, in the direction, with the face.
    void CreateFlipEffect(engine::Vec3 worldPosition, bool positive, std::shared_ptr<engine::Sprite> sprite,
                          engine::GameObject* parent);
    // Whether a magnet is armed on the props panel.
    bool IsUsingProp() const;
    // Opens a page over the level; false (logged) when the page is not part of the game.
    bool OpenPage(const std::string& page, PageParam param);
    // The routine hosting a flow; none when the page object is inactive.
    void StartFlow(engine::Routine routine);

    // Set on the template: the node scaled from the board's 1080 x 1920 reference screen to the page,
    // under it the board root and the hand.
    engine::Handle<engine::GameObject> screenRoot;
    engine::Handle<engine::GameObject> showRoot;
    engine::Handle<engine::Text> titleText;
    engine::Handle<engine::Text> levelText;
    engine::Handle<engine::Text> goldText;
    engine::Handle<MoveRoot> moveRoot;
    // The props panel: the template's, else made from the panel template at the first opening.
    engine::Handle<PropRoot> propRoot;

    std::vector<BaseBlock*> blocks;
    std::vector<BaseBlock*> displaySelectBlocks;
    std::vector<BaseBlock*> animationBlocks;
    std::vector<std::vector<engine::Handle<BaseBlock>>> needDestroyBlock;
    std::map<int, std::vector<BaseBlock*>> useProp1Blocks;
    // Running match effects.
    std::vector<engine::Handle<engine::ParticleSystem>> blockEffects;
    engine::Vec2 boardCenterPos;
    bool failed = false;

    // Set by the rule at every opening.
    int offsetFactor = -4;
    int handsBlockNum = 7;
    int eliminateCount = 3;
    // Tuning values of the template.
    // The tiles' face pictures by icon index (the page template names them).
    std::vector<std::string> itemSprites;
    // The face picture of an icon index; empty (logged) for an index without one.
    std::string GetBlockIconSprite(int index) const;
    float jumpCurveValue = 0.2f;
    float delayMoveSelectedTime = 0.5f;
    float distance_m = 40;
    float maxScale = 1;
    float noBannerBoardMoveDownY = 0;
    float darkToLightDelayTime = 0.1f;
    float darkXDelayTime = 0.03f;
    float darkZDelayTime = 0.05f;
    float scrollDelayTime = 0.02f;
    float blockDropTime = 0.4f;
    // The shuffle's three phases (seconds).
    float shuffleStart = 0.6f;
    float shuffleStartSpeedUp = 0.4f;
    float shuffleHoming = 0.6f;

    engine::DateTime playBeginTime;
    bool needSavePlayTime = true;

private:
    // Stops the flows, closes the rule and clears the board, hand and recall area.
    void Reset();
    void ClearBoard();
    void ShowTitle(const std::string& text);
    // The recall area above the hand, made on the first opening when the template has none.
    engine::GameObject* MakeRecallArea();
    void DestroyAll(std::vector<BaseBlock*>& list);

    TileBoardHost host_;
    TileBoardSave save_;
    std::unique_ptr<BlockCreate> builder_;
    std::unique_ptr<TileGameRuleBase> rule_;
    std::unique_ptr<Withdraw> withdraw_;
    engine::Handle<engine::GameObject> recallArea_;
    UiTileGameParam mParam;
    int layoutId_ = -1;
    int playMode_ = 0;
    engine::DateTime pauseTime_;
    bool paused_ = false;
    bool hasFocus_ = true;
    bool listening_ = false;

    LEXORA_FIELDS(UITileGame, screenRoot, itemSprites, showRoot, titleText, levelText, goldText, moveRoot,
                  jumpCurveValue, delayMoveSelectedTime, distance_m, maxScale, noBannerBoardMoveDownY,
                  darkToLightDelayTime, darkXDelayTime, darkZDelayTime, scrollDelayTime, blockDropTime, shuffleStart,
                  shuffleStartSpeedUp, shuffleHoming);
};

}  // namespace lexora
