// The page "UIScrewGameLevel" over the scene "Screw": coins, the level title, back and shop, and the
// three props of the mode (extra slot 19036, hammer 19037, extra box 19038, from the tile activity's
// prop store). It decides when the game takes taps (only while it is the one open page), runs the
// first-level and prop tutorials, spends a prop only when the package reports that it worked, and turns
// the package's success and failure into the tile activity's level flow: the success page, or the
// failure pop-up "UITileSlotFull" in its screw mode (14).
#pragma once

#include <string>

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

class UIScrewGameLevel : public PageBase {
public:
    static constexpr const char* kPageName = "UIScrewGameLevel";
    static constexpr int kExtraSlot = 19036;
    static constexpr int kHammer = 19037;
    static constexpr int kExtraBox = 19038;
    static constexpr const char* kSuccessPage = "UITileGameSuccess";
    static constexpr const char* kSlotFullPage = "UITileSlotFull";
    static constexpr int kScrewFailedMode = static_cast<int>(SlotFullPageMode::ScrewFailed);
    static constexpr int kGoBackMode = static_cast<int>(SlotFullPageMode::GoBack);
    static constexpr const char* kGuideRulesKey = "ScrewGuideRules";
    static constexpr const char* kGuidePropsKey = "ScrewGuideProps";
    static constexpr int kGuidePropGift = 2;

    engine::Handle<engine::GameObject> backBtn, shopBtn, extraSlot, hammer, extraBox;
    engine::Handle<engine::Text> goldText, levelText, statusText;

    bool hammerIsEnable = false;
    bool pageActive = false;
    bool guideRule = false;
    bool extraSlotIsFree = false;

    static UIScrewGameLevel* Current();

    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    void OnOpened(bool pIsBack) override;
    void RegisterEvents() override;
    void UnregisterEvents() override;
    void OnBeginClose() override;
    void OnClosed() override;
    void Update() override;
    void OnDestroy() override;

    void OnUseExtraSlot();
    void OnUseExtraSlotNoCheck();
    void OnUseHammer();
    void OnUseExtraBox();
    void OnExtraSlotComplete();
    void OnHammerComplete();
    void OnExtraBoxComplete();
    void OnGoldChanged(int32_t cost);
    void OnReadyToSuccess();
    void OnSuccess();
    void OnFailed();
    float SavePlayTime();
    void TryShowGuide();
    void TryShowGuideRule();
    void TryShowGuideProps();
    ScrewGuide* Guide() const;

    // What the page asked of the game, for the driver: the results it heard and the last page it opened
    // (or asked for when the page is not part of the game) with its parameter.
    struct Record {
        int readyToSuccess = 0;
        int success = 0;
        int failed = 0;
        std::string lastPage;
        std::string lastParam;
    };
    static Record& Heard();

private:
    engine::Routine Success();
    void RefreshProps();
    void OpenPropPack(int buyAddress);
    void OnBack();
    void SetStatus(const std::string& text);
    static void OpenPage(const std::string& page, PageParam param);

    engine::DateTime playBeginTime_;
    engine::Handle<engine::GameObject> guide_;
    bool locked_ = false;

    LEXORA_FIELDS(UIScrewGameLevel, backBtn, shopBtn, goldText, levelText, statusText, extraSlot, hammer, extraBox);
};

}  // namespace lexora::screw
