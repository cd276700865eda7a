// The bonus-word button of the play page: the number of bonus words found in the level and a slider
// that fills towards the next stage of the bonus-word table; a full stage in a main or endless level
// earns a free bee that opens answers. A tap opens (or, when open, closes) the bonus-word list
// "ExtraWord".
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "word/WordGameConfigs.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class Animator;
class Canvas;
class Image;
class Text;
}  // namespace engine

namespace lexora {

class FindWordParam;
class UiGameMenu;

class ExtraWordButton : public engine::Component {
public:
    static constexpr const char* kPageName = "ExtraWord";
    // The "add" trigger waits for the word's letters to land.
    static constexpr float FLY_ANIM_TIME = 0.5f;
    static constexpr float kFullAnimationTime = 2.67f;
    // The fixed stage of levels that are neither new main levels nor endless levels.
    static constexpr int kFixedStageWords = 99999;
    static constexpr int kBee = 10013;

    void Awake() override;
    void OnDestroy() override;

    // Set up for a level: the current stage realigned with the bonus words found so far.
    void Init(UiGameMenu* gameMenu);
    void Uninit();
    // The stage the player is in (extrapolated past the table's last row).
    static ExtraWordConfig GetExtraWordConfig();
    // A negative current count: the count within the stage; a total below 1: the stage's size.
    void SetSlider(int pCurrentCount, int pTotalCount);
    void ShowExtraRepeatAnim();
    // The button stays above the bonus-word list while that is open.
    void SetCanvasHigh();
    void SetCanvasNormal();
    void OnExtraBtnClicked();

    const ExtraWordConfig& CurrentConfig() const { return mConfig; }
    int TotalFoundCount() const { return mTotalFoundCount; }
    bool IsPlayingFullAnimation() const { return mIsPlayingFullAnimation; }

    // Set on the template.
    engine::Handle<engine::Canvas> canvas;
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::Image> slider;
    engine::Handle<engine::Text> countText;

private:
    static std::vector<ExtraWordConfig> StageRows();
    static void StoreStage(int id);
    void HandleExchangeConfig();
    void OnFindWord(const FindWordParam& param);
    engine::Routine FoundBonusWord();
    // The stage's bee: to answers of the board, or to the stock when the board has none for it.
    void GiveStageReward();
    void AddBeeToStock();
    engine::Routine FlyBeeToCounter();

    int mTotalFoundCount = 0;
    ExtraWordConfig mConfig;
    engine::Handle<UiGameMenu> uiGameMenu;
    bool mIsPlayingFullAnimation = false;
    bool mListening = false;

    LEXORA_FIELDS(ExtraWordButton, canvas, animator, slider, countText);
};

}  // namespace lexora
