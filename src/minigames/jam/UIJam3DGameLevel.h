// The page "UIJam3DGameLevel" over the scene "Jam" while a jam level is played: the tile activity's
// level number, one node per map of the chain (marked up to the current map), the coins with a shop
// button, a go-back button, the three jam props and the field itself (JamFieldView). It reports the
// level's progress, runs the two first-time tutorials and hands success and failure to the tile
// activity's pages: the success page, or the continue page "UITileSlotFull" in the jam's mode 10.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"
#include "ui/framework/pages/PageBase.h"
#include "engine/assets/BoundFields.h"
#include "tile/TileEnginesApi.h"

namespace engine {
class Text;
}

namespace lexora::jam {

// The map progress row: one copy of the node template per map; child 1 of a node is its reached mark,
// child 2 its link to the next node.
class LevelNodeControl : public engine::Component {
public:
    engine::Handle<engine::GameObject> node;
    void Init(int levelNumber);
    // Marks the nodes up to and including pIndex.
    void SetIndex(int pIndex);
    int NodeCount() const { return static_cast<int>(nodes_.size()); }
    bool Marked(int i) const;
    bool Linked(int i) const;
    std::string TypeName() const override { return "LevelNodeControl"; }

private:
    std::vector<engine::Handle<engine::GameObject>> nodes_;

    LEXORA_FIELDS(LevelNodeControl, node);
};

// A picture of the tray coloured like the real one: one graphic per pictured place. A view that
// carries it (a tip or a failure pop-up) decides where it shows.
class TipReplace : public engine::Component {
public:
    // The colours pictured when the tray's places do not match the picture's.
    static constexpr int kFallbackColours[] = {2, 2, 4, 4, 1, 1, 3};
    std::vector<engine::Handle<engine::Graphic>> meshes;
    void Start() override;
    std::string TypeName() const override { return "TipReplace"; }
};

class UIJam3DGameLevel : public PageBase {
public:
    static constexpr const char* kPageName = "UIJam3DGameLevel";
    static constexpr const char* kSlotFullPage = "UITileSlotFull";
    static constexpr const char* kSuccessPage = "UITileGameSuccess";
    static constexpr const char* kPropPackPage = "UITilePropPack";
    static constexpr const char* kShopPage = "LexoraShop";
    static constexpr int kShuffle = 19027;
    static constexpr int kReplace = 19028;
    static constexpr int kRevert = 19029;
    static constexpr int kGoBackMode = static_cast<int>(SlotFullPageMode::GoBack);
    static constexpr int kJamFailedMode = static_cast<int>(SlotFullPageMode::Jam3DFailed);
    static constexpr const char* kGuideRulesKey = "Jam3DGuideRules";
    static constexpr const char* kGuidePropsKey = "Jam3DGuideProps";
    static constexpr const char* kGuideRules = "UI/Jam/UIJamGuideRules";
    static constexpr const char* kGuideProps = "UI/Jam/UIJamGuideProps";

    // Set on the template.
    engine::Handle<engine::GameObject> close, propRoot, replace, revert, shuffle, shopBtn, field;
    engine::Handle<engine::Text> levelText, goldText, replaceCount, revertCount, shuffleCount;
    engine::Handle<LevelNodeControl> levelNode;

    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    void OnOpened(bool pIsBack) override;
    void OnBeginClose() override;
    void OnClosed() override;
    void RegisterEvents() override;
    void UnregisterEvents() override;

    // The prop buttons' handler: the action runs when the store holds the prop, and one is spent only
    // when it succeeded; without the prop the prop pack opens (when the activity allows its shop).
    void OnClickProp(int propId);
    void OnGoldChanged(int32_t cost);
    void OnLevelSuccess(int32_t level);
    void OnLevelFailed(int32_t level);
    void OnSubLevelSuccess(int32_t level);
    void OnClickClose();
    // The open page, or nullptr.
    static UIJam3DGameLevel* Current();
    // The level reward shown on the success page: the level's total reward when the level is at or
    // beyond the furthest reached, none for a replay.
    static std::vector<std::pair<int, int>> GetLevelReward(int levelIndex);
    // The plain figures a rules tutorial taps: of the standing or resting figures in cell order, those
    // of the colour of the last one, from the end.
    static std::vector<int> RulesTutorialCells();
    // The pages the page asked to open, in order, with their parameters (shown by the driver's "jam
    // state"; a page that is not part of the game is asked for all the same).
    struct Asked {
        std::string page;
        std::string param;
    };
    const std::vector<Asked>& AskedPages() const { return asked_; }
    // The three prop buttons' counts.
    void RefreshProps();

    void OnApplicationFocus(bool hasFocus) override { hasFocus_ = hasFocus; }

private:
    void TryShowGuide();
    void ShowRulesGuide();
    void ShowPropsGuide();
    engine::Routine SuccessRoutine();
    double PlayTimeSinceBegin() const;
    bool OpenPage(const std::string& page, PageParam param);

    engine::DateTime playBeginTime_;
    bool hasFocus_ = true;
    std::vector<Asked> asked_;

    LEXORA_FIELDS(UIJam3DGameLevel, close, propRoot, levelText, levelNode, replace, revert, shuffle, replaceCount,
                  revertCount, shuffleCount, shopBtn, goldText, field);
};

}  // namespace lexora::jam
