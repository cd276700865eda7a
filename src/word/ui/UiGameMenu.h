// The play page "UIGameMenu", on which a word level is played; it stays open from level to level. This
// page holds what the board needs of it: the swipe bubble, the theme line, a plain answer list that
// shows the found answers, the bonus words joining the player's list, and the end of each answer's
// display (E_AnswerFlyAndShowFinish). Props, flights, combo pictures and the level-complete view are not
// part of it yet.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Routine.h"
#include "ui/framework/pages/PageBase.h"
#include "word/WordAnswer.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace lexora {

class Cell;
class FindWordParam;
class GameController;
class LevelData;

class UiGameMenu : public PageBase {
public:
    static constexpr const char* kPageName = "UIGameMenu";
    // From an answer's erase to the end of its display in the answer list.
    static constexpr float kAnswerShowTime = 1.4f;
    // A wrong swipe's bubble stays this long after the finger is lifted.
    static constexpr float kBubbleHideTime = 0.7f;

    void OnBeginOpen(bool pIsBack) override;
    void OnBeginClose() override;
    void RegisterEvents() override;
    void UnregisterEvents() override;

    // Prepares the page for the level: the board's listeners, the answer list, the lines cleared.
    void InitLevel(GameController* InController, LevelData* InLevelData);
    void Reset();
    // The level-start title (none on this page).
    engine::Routine PlayStartThemeAnim();
    // The theme line: the level's theme name in capitals, empty in a daily level.
    void ShowTheme();

    // Called by the board.
    void OnSelectChar(const std::string& InChs, bool InIsMouseUp, bool InIsAnswer);
    void ShakeAnswer(const std::string& InAnswer) {}
    void ShowExtraRepeatAnim() {}
    void PlayExtralWordFlyAnim(const std::vector<Cell*>& InWordCells, bool isHorizontal, const std::string& answer) {}
    void SetPromptState(const std::optional<std::string>& InAnswer) {}
    void ShowInterjection(int InContinueTime, double InUseTime) {}
    void OnShuffle() {}
    void PlaceHintLetter() {}

    // The level start after the board's rows (answer list, prop bar, stock bees, time-limited hint and
    // endless-gift guide are not on this page yet).
    void PlaceHintAnswer() {}
    void PlayAnswerAni() {}
    void PlayShowPropAnim() {}
    engine::Routine UseBeeProp() { co_return; }
    engine::Routine TryUseTimeLimitProp() { co_return; }
    engine::Routine EndlessGiftGuide() { co_return; }
    // The win sequence. Without the level-complete view the next level follows after a moment.
    engine::Routine GameSucceed(bool pIsNewMainLevel);
    static constexpr float kNextLevelDelay = 1.5f;

    // Reminders and props (no prop bar on this page yet).
    // Shakes the prop bar (none here) and marks the reminder on the board.
    void ShakeProp();
    // The prop button of the id uses the prop; false when the page has no button for it.
    bool UsePropItem(int InPropId, bool pIsFree, bool pIsAdFlyIcon) { return false; }
    bool CanUseHint3() const { return false; }
    bool Hint2AfterEffect() const { return true; }
    void UseFreeBeeProp(engine::Vec3 beeBornPos, int targetNum, const std::vector<WordAnswer>& answers) {}

    // The board's listeners.
    void OnAnswerFind(const std::string& InAnswer, const std::vector<Cell*>& InWordCells, int pComboTime);
    void PlaceAnswer(const std::string& InAnswer, int level);
    // A new bonus word joins the player's bonus words.
    void OnFindWord(const FindWordParam& param);

    const std::vector<std::string>& ShownAnswers() const { return mShownAnswers; }

    // Set on the template.
    engine::Handle<engine::GameObject> selectRectTrans;
    engine::Handle<engine::Text> selectText;
    engine::Handle<engine::Text> topThemeText;
    engine::Handle<engine::Text> answerText;

private:
    void ShowAnswers();
    void HideBubble();
    engine::Routine AnswerShown(std::string answer);

    engine::Handle<GameController> mGameController;
    LevelData* mLevelData = nullptr;
    std::vector<std::string> mShownAnswers;
    int mBubbleSerial = 0;
};

}  // namespace lexora
