// The mining event's small pages around its board: the start page "UIMiningStart" (a new event runs),
// the start guide "UIMiningStartGuide" (the first event: it points at the entrance), the end page
// "UIMiningEnd", the rules page "UIMiningHelp" and the board guide "UIMiningBoardGuide", four steps over
// the board that dig its first two cells with the player. Every page sends page-show rows named
// "Mining{id:D3}-…" with the action 1 (shown), 2 (main button) or 3 (closed).
#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "ui/framework/pages/PageBase.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace lexora {

class MiningCell;
class UICountDown;

class UIMiningStart : public PageBase {
public:
    static constexpr const char* kPageName = "UIMiningStart";
    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;

    engine::Handle<engine::Button> close, enterLevel;
    engine::Handle<UICountDown> countDown;

    LEXORA_FIELDS(UIMiningStart, close, enterLevel, countDown);
};

class UIMiningEnd : public PageBase {
public:
    static constexpr const char* kPageName = "UIMiningEnd";
    void OnAwake() override;

    engine::Handle<engine::Button> close, enterLevel;

    LEXORA_FIELDS(UIMiningEnd, close, enterLevel);
};

class UIMiningHelp : public PageBase {
public:
    static constexpr const char* kPageName = "UIMiningHelp";
    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;

    engine::Handle<engine::Button> closeButton;

    LEXORA_FIELDS(UIMiningHelp, closeButton);
};

class UIMiningStartGuide : public PageBase {
public:
    static constexpr const char* kPageName = "UIMiningStartGuide";
    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    void OnOpened(bool pIsBack) override;
    // Points at the entrance of the home page or the level-complete view; over any other page it closes.
    void RefreshUIPos();

    engine::Handle<engine::GameObject> shadow, arrow, tip;
    engine::Handle<engine::Button> btn;

    LEXORA_FIELDS(UIMiningStartGuide, shadow, arrow, tip, btn);
};

// The board guide's parameter, made by the board page: the cells at [2, 2] and [1, 2] and where the
// lollipop counter stands.
struct MiningGuideParam {
    engine::Handle<MiningCell> firstCell, secondCell;
    engine::Vec3 lollipopPos;
};

class UIMiningBoardGuide : public PageBase {
public:
    static constexpr const char* kPageName = "UIMiningBoardGuide";
    static constexpr float kHoleSide = 200.2f;
    static constexpr float kHoleTall = 371.8f;

    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;

    // The step to show from the saved finished step and the two cells (saved again at once).
    void CheckGuideStep();
    void SetGuideStateByStep();
    int Step() const { return step; }

    engine::Handle<engine::GameObject> hole, tip, finger;
    engine::Handle<engine::Text> tipText, tapToContinue;
    engine::Handle<engine::Button> fullScreenBtn, tapBtn;

private:
    void ForcedTap();
    void TapAnywhere();
    void FinishStep();
    static void SaveFinishedStep(int finished);
    engine::Routine AfterDig(float pause, bool locked);
    engine::Routine ShowTapToContinue();

    int step = 1;
    MiningGuideParam guideParam;
    std::vector<int> localLanguageIds{70668, 70668, 70669, 70670};

    LEXORA_FIELDS(UIMiningBoardGuide, hole, tip, tipText, fullScreenBtn, tapToContinue, finger, tapBtn);
};

}  // namespace lexora
