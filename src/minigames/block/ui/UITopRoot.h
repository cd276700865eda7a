// The block page's top bar and the journey modes' target views.
//
// UITopRoot shows what the game is about: the score (counting up after every change, the line and
// board-clear bonuses 0.8 s later) and the best score in the normal mode; the level and the mode's own
// target view in the journey modes: UIAchieveScore (the score toward its target, on a bar), UICollectProp
// (one UICollectItem per gem kind asked for, with what is still missing, 1.5 s after a change so the gems
// have flown) and UIEraseCells (the cells erased of the target and the pieces left). The page registers
// and unregisters its listeners with its own.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "minigames/block/GameMode.h"
#include "minigames/block/GameModeType.h"
#include "minigames/block/ui/ScoreCountUp.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class Animator;
class Button;
class Image;
class Text;
}  // namespace engine

namespace lexora::block {

class EraseInfo;
class PuzzleData;
class UIEraseCells;

class UIAchieveScore : public engine::Component {
public:
    static constexpr float kAnimTime = 0.2f;

    // The score shown is the smaller of the score and the target; at init it is set at once, otherwise
    // the text and the bar run to it in 0.2 s.
    void SetContent(int pCurrent, int tTarget, bool pIsInit);
    int ShownScore() const { return mShown; }

    // Set on the template.
    engine::Handle<engine::Image> currSlider;
    engine::Handle<engine::Text> currText, targetText;
    float mAnimTime = kAnimTime;
    int mCurrentScore = 0;

private:
    void Draw(int shown, float fill);
    engine::Routine Run(int from, int to, float fillFrom, float fillTo);
    engine::RoutineHandle mRun;
    int mShown = 0;
    float mFill = 0;

    LEXORA_FIELDS(UIAchieveScore, currSlider, currText, targetText);
};

class UICollectItem : public engine::Component {
public:
    void SetCollectItem(const std::string& pSprite, int pCount);
    // The gems still missing; below 1 the done mark over a half-transparent icon.
    void SetCount(int pCount);

    // Set on the template.
    engine::Handle<engine::Image> IconImage;
    engine::Handle<engine::Text> CountText;
    engine::Handle<engine::GameObject> Complete;

    LEXORA_FIELDS(UICollectItem, IconImage, CountText, Complete);
};

class UICollectProp : public engine::Component {
public:
    static constexpr int kItems = GameMode_Journey_CollectProp::kGemKinds;
    static constexpr float kGlowWait = 3.0f;
    static constexpr float kGlowSeconds = 1.5f;

    // Item 1 is the template's; items 2 to 5 are copies of it, hidden.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Item i shows only for a gem the level asks for, with what is still missing.
    void SetContent(const std::array<int32_t, kItems>& pCurrent, const std::array<int32_t, kItems>& pTarget, bool pIsInit);
    // A won game: 3 s later the items' animations and the glow, for 1.5 s.
    void OnGameOver(GameModeType mode, bool isSuccess);

    // Set on the template.
    engine::Handle<UICollectItem> CollectItem;
    engine::Handle<engine::GameObject> glowEffect;
    std::vector<engine::Handle<UICollectItem>> CollectItems;

private:
    void MakeItems();
    engine::Routine GlowRoutine();
    std::vector<engine::GameObject*> AnimationHolders() const;
    bool listening_ = false;

    LEXORA_FIELDS(UICollectProp, CollectItem, glowEffect);
};

class UITopRoot : public engine::Component {
public:
    static constexpr float kCollectDelayTime = 1.5f;
    static constexpr int kOpenColumnAnimStreakCount = 2;

    void Init() {}
    void RegisterEvents();
    void UnregisterEvents();

    void OnStartGame(GameModeType mode, bool isNewGame, int32_t level);
    void OnCurrentScoreChange();
    void OnEraseAll(const EraseInfo& erase);
    void OnPuzzleItemPlaced(int32_t number, const PuzzleData& shape, const EraseInfo& eraseInfo, bool rotated);
    void OnStartNewRound();
    // Only the current mode's views show.
    void RefreshState();
    void SetItemContent(bool pIsStart, bool pisNewGame);
    // The score the normal mode's text shows now.
    int ShownScore() const { return mScoreShown; }

    // Set on the template.
    engine::Handle<engine::Text> levelText, maxScoreText, currentScoreText;
    engine::Handle<engine::Animator> effectColumnAnim;
    engine::Handle<engine::Button> setBut, returnBut;
    engine::Handle<UIAchieveScore> uiAchieveScore;
    engine::Handle<UICollectProp> uiCollectProp;
    engine::Handle<UIEraseCells> uiEraseCells;
    GameModeType mCurrGameModeType = GameModeType::Normal;
    float mCollectDelayTime = kCollectDelayTime;
    int mOpenColumnAnimStreakCount = kOpenColumnAnimStreakCount;

private:
    void SetScoreShown(int value);
    void SetBestShown(int value);
    void ShowColumn(bool shown);
    engine::Routine ScoreRoutine(ScoreCountUp plan, int bestFrom, int bestTo);
    engine::Routine CollectDelay();
    engine::Routine FadeColumn();
    engine::RoutineHandle mScoreRun;
    engine::RoutineHandle mCollectDelayTween;
    int mScoreShown = 0;
    int mBestShown = 0;
    bool listening_ = false;

    LEXORA_FIELDS(UITopRoot, levelText, maxScoreText, currentScoreText, effectColumnAnim, setBut, returnBut,
                  uiAchieveScore, uiCollectProp, uiEraseCells);
};

}  // namespace lexora::block
