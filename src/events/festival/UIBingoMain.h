// The bingo page "UIBingoMain" and its parts: the board view, the progress slider, the starter-token
// pop-up "UIBingoRewardPopup" and the tutorial walk. A spin is decided and saved first (one press, one
// transaction, BingoGameDataManager::SpinPress); the page then only replays the results, board batch by
// board batch: the flash run, the unlocking, the harvests, the slider and its stage reward pages, the
// bingo celebration and the slide to the next board. Reward pages never grant. Every routine that
// locks input holds an InputLockGuard, so a page closed mid-routine gives every lock back.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "data/records/BingoGameTempData.h"
#include "events/festival/BingoTypes.h"
#include "events/festival/FestivalGameInfo.h"
#include "ui/framework/messages/Popup.h"
#include "ui/framework/pages/PageBase.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace lexora {

class UICountDown;
class UIBingoMain;

// One saved board on the page: n x n spin cells with a reward cell ending every row, column and the
// diagonal. The shown cell states lag the saved ones until the page unlocks a batch.
class BingoBoardView : public engine::Component {
public:
    static constexpr float kBoardWidth = 600;
    // Flash run settings (the board template may change them).
    float timeExpansion = 1;
    int flashCount = 2;
    float duration = 2;

    void InitUI(int tempDataId, const BingoGameInfo& gameInfo);
    void OnDestroy() override;
    // Every spin cell shown in its saved state.
    void Refresh();
    bool IsFinished() const;
    int sizeType() const { return tempData ? tempData->sizeType : 0; }
    int TempDataId() const { return bingoBoardId; }
    pos SpecialPos() const { return specialPos; }
    // The shown state of a spin cell (BingoSpinCellState code).
    int ShownState(const pos& cell) const;

    engine::Routine FlashCellAnim(pos target);
    engine::Routine Unlock(std::vector<pos> cells);
    engine::Routine GetFinalRewardAnimation();
    engine::Routine MoveOut();
    engine::Routine MoveIn();
    // Taps on the board skip a running flash run.
    void SkipFlash();
    bool Flashing() const { return flashing_; }

    std::shared_ptr<BingoGameTempData> tempData;
    BingoGameInfo gameInfo;

private:
    void SetCell(const pos& cell, int state, bool highlight = false);

    int bingoBoardId = 0;
    pos specialPos{-1, -1};
    std::vector<std::vector<int>> currentPanel;  // saved codes
    std::vector<std::vector<int>> shown;         // shown codes
    std::vector<std::vector<engine::Handle<engine::Image>>> spinCells;
    engine::Handle<engine::GameObject> movePanel;
    bool flashing_ = false, skipRequested_ = false;
};

// The festival's spin count against its progress stages; stage gifts open as a batch crosses them.
class BingoProgressSlider : public engine::Component {
public:
    void RefreshUI();
    // Animates the fill by addValue spins, presenting every stage crossed with its reward page (which
    // grants nothing); the callback gets the festival tokens of each stage after its page closed.
    engine::Routine RefreshUIWithAnimator(int addValue, std::function<void(int)> rewardCallBack);
    // Shows the last stage's gift box again and the fill at the shown spins.
    void ResetPos();
    // Runs the fill to the bar's end over 2 s under an input lock, the last gift box shown only with
    // showGift (the tutorial puts its own copy there).
    engine::Routine GuideAnimation(bool showGift);
    // The last stage's gift box on the bar, or none.
    engine::GameObject* LastGift() const;
    bool isFinish() const;
    int ShownSpins() const { return sliderStatisticsValue; }
    int CurrentStageIndex() const { return currentStageIndex; }
    const std::vector<int>& StageKeys() const { return keys_; }
    // The stages whose reward pages this bar presented, in order.
    const std::vector<int>& Presented() const { return presented_; }

    engine::Handle<engine::Image> fill;
    engine::Handle<engine::Text> label;
    engine::Handle<engine::GameObject> gifts;

private:
    void ShowFill(float value);
    void ShowGifts();
    std::vector<int> keys_;
    std::vector<int> presented_;
    int currentStageIndex = -1;
    int sliderStatisticsValue = 0;

    LEXORA_FIELDS(BingoProgressSlider, fill, label, gifts);
};

// The progress bar's tutorial overlay: a copy of the last stage's gift at the bar's end, the bubble
// previewing that stage's rewards, and the button that ends the step, each shown in turn.
class UIBingoSliderGuide : public engine::Component {
public:
    void Awake() override;
    // Places the gift copy over the bar's last gift box.
    void PlaceGift(engine::GameObject* lastGift);
    // The gift, 0.6 s later the bubble (rewards not yet got), 1 s later the button.
    engine::Routine GuideAnimation();

    engine::Handle<engine::GameObject> gift;
    engine::Handle<Popup> popup;
    engine::Handle<engine::GameObject> button;

    LEXORA_FIELDS(UIBingoSliderGuide, gift, popup, button);
};

// The tutorial walk of the bingo page: steps 2, 3, 4, 5, 9, 10, 6; progress lives in the global bingo
// record, so a new component resumes where the last one stopped.
class BingoGuideProcess : public engine::Component {
public:
    static inline bool isInGuide = false;
    static constexpr const char* GUIDE_SLIDER = "UI/BingoGame/Guide/UIBingoSliderGuide";
    static constexpr const char* GUIDE_SPIN = "UI/BingoGame/Guide/UIBingoSpinGuide";
    static constexpr const char* GUIDE_SPIN_MAGNIFICATION = "UI/BingoGame/Guide/UIBingoSpinMagnificationGuide";
    static constexpr const char* GUIDE_SPIN_2 = "UI/BingoGame/Guide/UIBingoSpin2Guide";
    static constexpr const char* GUIDE_TASK_ENTRANCE = "UI/BingoGame/Guide/UIBingoTaskEntranceGuide";

    void Awake() override;
    void OnDestroy() override;
    void StartGuide(UIBingoMain* bingoMain);
    static bool IsFinish();
    const std::vector<int>& ListToGuide() const { return listToGuide; }

private:
    engine::Routine Walk();
    engine::Routine RunStep(int id);
    engine::Routine rulesGuide();
    engine::Routine sliderGuide();
    engine::Routine getTokenGuide();
    engine::Routine spinGuide(int id, const char* overlay, const char* page);
    engine::Routine spinMagnificationGuide();
    engine::Routine taskEntranceGuide();
    // Completes a step: the counter, then the finish record.
    static void Complete(int id);
    engine::GameObject* Overlay(const char* path);

    UIBingoMain* bingoMain = nullptr;
    std::vector<int> listToGuide;
    std::vector<int> ended_;  // step routines that ran to their end in this component
    bool walking_ = false;
};

class UIBingoMain : public PageBase {
public:
    static constexpr const char* kPageName = "UIBingoMain";
    static inline bool IsGetAcorn = false;
    static inline bool IsSkipAnim = false;
    // The current board view.
    static inline BingoBoardView* BingoBoard = nullptr;

    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    void OnOpened(bool pIsBack) override;
    void OnBeginClose() override;
    void OnClosed() override;
    void OnCoverPageRemove(const std::string& pPageName) override;
    void RegisterEvents() override;
    void UnregisterEvents() override;
    void OnDestroy() override;

    void Spin();
    void ChangeMagification();
    void SetGear(int gear);
    int selectedMagnificationGear() const;
    bool IsInSettlement() const { return isInSettlement; }
    BingoProgressSlider* BingoSlider() const { return bingoProgressSlider.Get(); }
    // The displayed token count.
    int DisplayedTokens() const;
    engine::GameObject* SpinButtonObject() const;
    engine::GameObject* MagnificationButtonObject() const;
    engine::GameObject* TaskButtonObject() const;
    // Grants the festival's starter tokens once (the grant and its "given" mark in one transaction);
    // false when they were given already.
    static bool GrantStarterTokens();
    // Opens the starter-token pop-up and waits until the bingo page is the current page again.
    engine::Routine ShowStarterPopup();

    std::function<void()> settleCallback;

    engine::Handle<engine::Text> tokenHoldText, spinButtonText, redPoint, spinConsumeText, magnificationText;
    engine::Handle<engine::Button> closeButton, helpButton, spinButton, shopButton, taskPageButton, magnificationButton;
    engine::Handle<engine::GameObject> bingoBoardRoot, redPointBadge, magnificationMessage;
    engine::Handle<BingoProgressSlider> bingoProgressSlider;
    engine::Handle<BingoGuideProcess> bingoGuideProcess;
    engine::Handle<UICountDown> countDown;

private:
    BingoBoardView* MakeBoard(int tempDataId, bool shown);
    void refreshUI();
    void refreshTokenHold();
    void checkButtonState();
    void setMagnificationText();
    int getLeftSpinCount() const;
    void refreshTokenHoldWithAnim(int addValue, float duration);
    engine::Routine refreshTokenHoldAnim(int addValue, float duration);
    engine::Routine SettlementMultiTask(int count);
    engine::Routine settlementSubTask(BingoBoardView* board, std::vector<BingoSpinResultData> results);
    engine::Routine refreshBoardWithAnim(BingoBoardView* oldBoard, BingoBoardView* newBoard);
    engine::Routine getReward(std::vector<PropLocalData> rewards, bool needRefreshToken);
    engine::Routine ShowGuidesTask();
    // Opens the day's check-in when it can be taken and the network is reachable.
    void OpenCheckInReward();
    // The task button's count of claimable tasks: its first animated child shows while there are any.
    void ShowTaskCount();
    // The task button's trail, shown while some task is still to be finished or claimed.
    void ShowTaskTrail(bool on);
    engine::GameObject* TaskButtonAni() const;
    engine::Routine ShowHint();

    bool isInSettlement = false;
    engine::RoutineHandle hint_;
    // At the next server midnight a finished tutorial brings up the new day's check-in.
    engine::RoutineHandle midnight_;

    LEXORA_FIELDS(UIBingoMain, tokenHoldText, spinButtonText, redPoint, spinConsumeText, magnificationText,
                  closeButton, helpButton, spinButton, shopButton, taskPageButton, magnificationButton, bingoBoardRoot,
                  redPointBadge, magnificationMessage, bingoProgressSlider, bingoGuideProcess, countDown);
};

// The starter-token pop-up: the count and the count-down; its claim shows the tokens (already granted)
// on the reward page and closes the pop-up.
class UIBingoRewardPopup : public PageBase {
public:
    void OnBeginOpen(bool pIsBack) override;
    void RegisterEvents() override;
    void UnregisterEvents() override;
    void ClickClaim();

    engine::Handle<engine::Text> candyCount;
    engine::Handle<engine::Button> claimButton;
    engine::Handle<UICountDown> countDown;

    LEXORA_FIELDS(UIBingoRewardPopup, candyCount, claimButton, countDown);
};

// The leftover-token tip page: the token count; its button pays the settlement once (the button is
// disabled and the page closes on the first press).
class UIBingoFinishTips : public PageBase {
public:
    void OnBeginOpen(bool pIsBack) override;
    void RegisterEvents() override;
    void UnregisterEvents() override;
    void OnClosed() override;
    void ClickButton();

    engine::Handle<engine::Text> message, count;
    engine::Handle<engine::GameObject> Icon;
    engine::Handle<engine::Button> button;

    LEXORA_FIELDS(UIBingoFinishTips, message, count, Icon, button);
};

}  // namespace lexora
