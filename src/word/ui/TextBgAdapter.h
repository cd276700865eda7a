// One answer of the answer list: a row of letter holes whose letters stay hidden until the answer is
// found or the answer-list hint opens them, the bee coins the bee drops on them, and the breathing
// white frame round the answer the play page points at. The whole word's text carries the tap that
// opens its definition.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class Animator;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace lexora {

class AnswerItem;

class TextBgAdapter : public engine::Component {
public:
    static constexpr int kWordFontSize = 48;
    static constexpr float kLetterFontShare = 0.83f;

    void Awake() override;
    void LateUpdate() override;

    // Builds one hole per letter of the answer, each pHoleSize wide; gives the row's width.
    float ShowHoleState(const std::string& pAnswer, int pHoleSize, float space);
    // Whole-word text emptied, not found, frame breathing stopped.
    void Reset();
    void ShowAnswer(bool isAni);
    void ShakeAnswer();
    void Hide();
    int GetFontSize() const;
    // The hole at the index, null past the last letter.
    engine::GameObject* GetHoleTrans(int index) const;
    int HoleCount() const { return static_cast<int>(answerHoles.size()); }

    // The answer-list hint's letters: one more letter, or all up to the index at once.
    void ShowHint2Letter(int needShowLetterIndex);
    void PlaceHint2Letter(int needShowLetterIndex);
    // Bee coins: on one hole, or on every hole but the first (a bee answer restored).
    void ShowBeeIcon(int index);
    void PlaceBeeAnswer();

    // The white frame: shown with a breathing phase (offset from its resting size and direction).
    void ShowWhiteFrame(engine::Vec2 startSpace, bool isAdd);
    void HideWhiteFrame();
    // The frame's offset from its resting size and its direction; answers whether the frame is on.
    bool GetBreathWhiteFrameCurWidth(engine::Vec2& startSpace, bool& isAdd) const;
    // Whether the breath is growing (for tests of its turns).
    bool BreathExpanding() const { return isBreathExpand; }
    bool WhiteFrameOn() const;

    bool AnswerFound() const { return answerFound; }
    const std::string& Answer() const { return answer; }
    // The letter shown by a hole: scale 1 when shown.
    bool LetterShown(int index) const;

    int _showLetterIndex = 0;
    float startAmplitude = 0.5f;
    float breathSpeed = 3.5f;
    float whiteFrameBreathHeightDiff = 4;
    float HintScaleTime = 0.15f;

private:
    void CheckLetterCoin(int index);
    engine::Text* HoleText(int index) const;
    void SetFrameSize(engine::Vec2 size);

    std::string answer;
    bool answerFound = false;
    std::vector<std::string> AnswerChars;
    std::vector<bool> hint2Marked;
    std::vector<bool> beeMarked;
    std::vector<engine::Handle<engine::GameObject>> answerHoles;

    bool isBreath = false;
    bool isBreathExpand = true;
    float whiteFrameHorizontalSpace = 0;
    float whiteFrameBreathWidthDelta = 0;
    float whiteFrameBreathHeightDelta = 0;
    // Frames of a half breath and the position in them (0: the frame's own size).
    int breathFrames_ = 1;
    int breathStep_ = 0;
    engine::Vec2 whiteFrameSizeDeltaTemp;
    engine::Vec2 whiteFrameOriginSizeDelta;

    engine::Handle<engine::GameObject> holeContent;
    engine::Handle<engine::GameObject> holeTemplate;
    engine::Handle<engine::GameObject> answerRoot;
    engine::Handle<engine::GameObject> answerFull;
    engine::Handle<engine::Text> wordText;
    engine::Handle<AnswerItem> wordItem;
    engine::Handle<engine::Animator> frameAnimator;
    engine::Handle<engine::RectTransform> frameRect;
    engine::Handle<engine::Animator> animator;

    LEXORA_FIELDS(TextBgAdapter, startAmplitude, breathSpeed, whiteFrameBreathHeightDiff, HintScaleTime);
};

}  // namespace lexora
