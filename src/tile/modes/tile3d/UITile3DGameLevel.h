// The page "UITile3DGameLevel" over the scene "Tile": level number, clock, goal cards, coins with the
// shop, the four props (magnet 19020, revert 19021, shuffle 19022, freeze 19023 of the tile activity's
// prop store, each spent only once the game has acted) and the close button. It runs the rules guide
// (board 20001) and the props guide, measures play time, and turns the game's success and failure into
// the tile activity's result flow: the success page, or "UITileSlotFull" in its 3D modes (6 a full bar,
// 7 go back, 8 time up).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "ui/framework/pages/PageBase.h"
#include "engine/assets/BoundFields.h"
#include "tile/SlotFullPageMode.h"

namespace engine {
class Text;
}

namespace lexora::screw {
class ScrewGuide;
}

namespace lexora::tile3d {

class UITile3DGameLevel : public PageBase {
public:
    static constexpr const char* kPageName = "UITile3DGameLevel";
    static constexpr int kMagnet = 19020, kRevert = 19021, kShuffle = 19022, kFrozen = 19023;
    static constexpr int kBuyMagnet = 15, kBuyRevert = 16, kBuyShuffle = 17, kBuyFrozen = 18;
    static constexpr const char* kPropPackPage = "UITilePropPack_3D";
    static constexpr const char* kSuccessPage = "UITileGameSuccess";
    static constexpr const char* kSlotFullPage = "UITileSlotFull";
    static constexpr const char* kStartPage = "UITileGameStart_3D";
    static constexpr int kTile3DMode = static_cast<int>(SlotFullPageMode::Tile3D), kGoBack3DMode = static_cast<int>(SlotFullPageMode::GoBack3D),
                         kTile3DTimeupMode = static_cast<int>(SlotFullPageMode::Tile3DTimeup);
    static constexpr const char* kGuideRulesKey = "TileGameGuideTile3DRules";
    static constexpr const char* kGuidePropsKey = "TileGameGuideTile3DProps";
    static constexpr int kGuidePropGift = 2;

    engine::Handle<engine::GameObject> close, propRoot, goalContentRoot, goalCardTemplete, frozenAnimator, shopBtn;
    engine::Handle<engine::GameObject> magnet, revert, shuffle, frozen;
    engine::Handle<engine::Text> countDown, levelText, goldText;

    bool isGuiding = false;
    bool needSavePlayTime = true;
    engine::DateTime playBeginTime;

    static UITile3DGameLevel* Current();

    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    void OnOpened(bool pIsBack) override;
    void RegisterEvents() override;
    void UnregisterEvents() override;
    void OnBeginClose() override;
    void OnClosed() override;
    void Update() override;
    void OnDestroy() override;

    void OnLevelGoalCollect(int level, std::string id);
    void OnLevelSuccess(int level);
    void OnLevelFailed(int level);
    void OnGoldChanged(int32_t cost);
    void Continue();
    float SavePlayTime();
    void RefreshProps();
    void UpdateCard();

    void OnClickMagnet();
    void OnClickRevert();
    void OnClickShuffle();
    void OnClickFrozen();
    void OnBack();
    screw::ScrewGuide* Guide() const;

    // What the page asked of the game, for the driver: the results it heard and the last page it opened
    // (or asked for when the page is not part of the game) with its parameter.
    struct Record {
        int success = 0;
        int failed = 0;
        std::string lastPage;
        std::string lastParam;
    };
    static Record& Heard();

private:
    engine::Routine Success();
    void InitGoalCards(bool isBack);
    engine::Routine CardEntry(std::vector<engine::Handle<engine::GameObject>> row);
    void TryShowGuide();
    void ShowRulesGuide();
    void ShowPropsGuide();
    void EndGuide();
    void OpenPropPack(int buyAddress);
    void ShowFrozen(float from);
    static void OpenPage(const std::string& page, PageParam param);

    std::map<std::string, engine::Handle<engine::GameObject>> cards_;
    engine::Handle<engine::GameObject> guide_;
    engine::RoutineHandle mCardEntry;
    bool listening_ = false;

    LEXORA_FIELDS(UITile3DGameLevel, close, countDown, propRoot, goalContentRoot, goalCardTemplete, levelText, magnet,
                  revert, shuffle, frozen, frozenAnimator, shopBtn, goldText);
};

}  // namespace lexora::tile3d
