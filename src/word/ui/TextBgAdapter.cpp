/*
 * Builds a row of letter holes for an answer, opens letters in it and moves its frame.
 * ShowHoleState comes first: it rebuilds the letters, holes, hint marks and bee marks as parallel
 * lists and measures the sizes the frame works from. The hint and bee methods set their marks and
 * let CheckLetterCoin decide whether a hole with both turns into a letter coin. ShowWhiteFrame
 * starts the breath, LateUpdate moves it a step per frame, and GetBreathWhiteFrameCurWidth reads
 * the phase in the form ShowWhiteFrame takes, so another row can go on from it.
 */
#include "word/ui/TextBgAdapter.h"

#include <algorithm>
#include <cmath>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Template.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/framework/widgets/UGUIUtility.h"
#include "app/helpers/WordText.h"
#include "word/ui/AnswerItem.h"

namespace lexora {

namespace {

constexpr const char* kBeeCoin = "HD_Bee_Bee_Coin";
constexpr const char* kCoin = "Coin";

void SetSize(engine::GameObject* go, engine::Vec2 size) {
    if (auto* rect = engine::RectTransform::Of(go)) rect->SetSizeDelta(size);
}

void SetAnimatorBool(engine::GameObject* go, const char* name, bool value) {
    if (!go) return;
    if (auto* animator = go->GetComponent<engine::Animator>()) animator->SetBool(name, value);
}

}  // namespace

void TextBgAdapter::Awake() {
    engine::GameObject* root = gameObject();
    holeContent = root->FindChild("HoleContent");
    holeTemplate = root->FindChild("AnswerHole");
    answerRoot = root->FindChild("AnswerRoot");
    answerFull = root->FindChild("AnswerRoot/Answerfull");
    wordText = UGUIUtility::FindComponent<engine::Text>(root, "AnswerRoot/Answerfull/Text");
    wordItem = UGUIUtility::FindComponent<AnswerItem>(root, "AnswerRoot/Answerfull/Text");
    frameAnimator = UGUIUtility::FindComponent<engine::Animator>(root, "AnswerRoot/Line_A");
    frameRect = UGUIUtility::FindComponent<engine::RectTransform>(root, "AnswerRoot/Line_A/Line");
    animator = GetComponent<engine::Animator>();
}

float TextBgAdapter::ShowHoleState(const std::string& pAnswer, int pHoleSize, float space) {
    // The children are looked up in Awake. A row filled before the engine has woken it would work
    // with empty handles, so the lookup is run here.
    if (!HasAwoken()) Awake();
    AnswerChars.clear();
    hint2Marked.clear();
    beeMarked.clear();
    answerHoles.clear();
    answer = pAnswer;
    if (engine::Text* text = wordText.Get()) {
        text->SetText(pAnswer);
        text->SetFontSize(kWordFontSize);
    }
    if (AnswerItem* item = wordItem.Get()) item->EnableClick(false);

    engine::GameObject* row = holeContent.Get();
    if (row) {
        row->SetActive(true);
        // The holes of the previous answer go first, or the row would hold both answers.
        UGUIUtility::ClearChild(row);
    }
    const float hole = static_cast<float>(pHoleSize);
    for (char16_t unit : wordtext::ToU16(pAnswer)) {
        const std::string letter = wordtext::ToUtf8(unit);
        engine::GameObject* made = row && holeTemplate ? engine::Instantiate(holeTemplate.Get(), row) : nullptr;
        if (made) {
            made->SetActive(true);
            made->SetLocalScale(engine::Vec3::One());
            if (auto* text = UGUIUtility::FindComponent<engine::Text>(made, "Text")) {
                text->SetText(letter);
                // The cast cuts the fraction off: a hole of 48 gives 39.84, so size 39.
                text->SetFontSize(static_cast<int>(hole * kLetterFontShare));
                // A hidden letter is one at scale zero, not an inactive object. The hint grows it
                // to 1, and LetterShown reads the same scale.
                text->gameObject()->SetLocalScale(engine::Vec3::Zero());
            }
        }
        // The four lists grow together, even when no hole could be made. One index therefore fits
        // them all, and a missing hole is a null handle.
        AnswerChars.push_back(letter);
        hint2Marked.push_back(false);
        beeMarked.push_back(false);
        answerHoles.emplace_back(made);
    }

    const float width = static_cast<float>(AnswerChars.size()) * hole;
    SetSize(row, engine::Vec2(width, hole));
    SetSize(gameObject(), engine::Vec2(width, hole));
    SetSize(answerRoot.Get(), engine::Vec2(width, hole));
    // The whole word is laid out at a height of 64 and scaled to the hole. Five letters at 48 give
    // width 240 and k = 0.75: the size is 320 by 64, which scales back to 240 by 48.
    const float k = hole / 64.0f;
    if (engine::GameObject* full = answerFull.Get()) {
        SetSize(full, engine::Vec2(k > 0 ? width / k : 0, 64));
        full->SetLocalScale(engine::Vec3(k, k, 1));
    }
    // The space is split between rest and breath. With startAmplitude 0.5, space 20 and width 240,
    // the frame rests at 250, and the other 10 become whiteFrameHorizontalSpace.
    const float frame = startAmplitude * space + width;
    if (engine::RectTransform* rect = frameRect.Get()) {
        if (k < 1) {
            rect->SetSizeDelta(engine::Vec2(frame, hole + 10));
            rect->gameObject()->SetLocalScale(engine::Vec3::One());
        } else {
            // From a hole of 64 up the frame object is enlarged 1.2 times, so its width is divided
            // by the same factor: a frame of 300 is set to 250 and still spans 300.
            rect->SetSizeDelta(engine::Vec2(frame / 1.2f, 64));
            rect->gameObject()->SetLocalScale(engine::Vec3(1.2f, 1.2f, 1));
        }
        // The resting size is read back after either branch; the breath is added to it and
        // HideWhiteFrame returns to it.
        whiteFrameOriginSizeDelta = rect->SizeDelta();
    }
    whiteFrameSizeDeltaTemp = whiteFrameOriginSizeDelta;
    whiteFrameHorizontalSpace = (1 - startAmplitude) * space;
    if (auto* rect = engine::RectTransform::Of(row)) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    return width;
}

// Holes and marks stay as they are. ShowHoleState does not clear answerFound, so a row taken over
// for another answer needs this call as well.
void TextBgAdapter::Reset() {
    if (!HasAwoken()) Awake();
    if (engine::Text* text = wordText.Get()) text->SetText("");
    answerFound = false;
    isBreath = false;
    isBreathExpand = true;
}

void TextBgAdapter::ShowAnswer(bool isAni) {
    if (AnswerItem* item = wordItem.Get()) item->EnableClick(true);
    for (int i = 0; i < HoleCount(); ++i) {
        if (engine::Text* text = HoleText(i)) {
            // A hint may still be growing this letter. Its tween is stopped first, or it would go
            // on writing the scale set below.
            engine::Tweens::Kill(text->gameObject());
            text->gameObject()->SetLocalScale(engine::Vec3::One());
        }
    }
    if (engine::Animator* a = animator.Get()) a->SetBool(isAni ? "Scale" : "Scalewait", true);
    answerFound = true;
}

void TextBgAdapter::ShakeAnswer() {
    if (engine::Animator* a = animator.Get()) a->SetTrigger("Shake");
}

void TextBgAdapter::Hide() {
    gameObject()->SetActive(false);
    if (engine::Text* text = wordText.Get()) text->SetText("");
}

int TextBgAdapter::GetFontSize() const {
    const engine::Text* text = wordText.Get();
    return text ? text->fontSize() : kWordFontSize;
}

engine::GameObject* TextBgAdapter::GetHoleTrans(int index) const {
    return index >= 0 && index < HoleCount() ? answerHoles[static_cast<size_t>(index)].Get() : nullptr;
}

engine::Text* TextBgAdapter::HoleText(int index) const {
    return UGUIUtility::FindComponent<engine::Text>(GetHoleTrans(index), "Text");
}

bool TextBgAdapter::LetterShown(int index) const {
    const engine::Text* text = HoleText(index);
    // The margin allows for rounding at the end of a tween. A letter halfway through growing, at
    // 0.5, still counts as hidden.
    return text && text->gameObject()->LocalScale().x > 0.999f;
}

void TextBgAdapter::ShowHint2Letter(int needShowLetterIndex) {
    if (needShowLetterIndex == -1 || AnswerChars.empty()) return;
    // -1 means no letter. An index past the end is taken as the last one, so 9 on a five-letter
    // answer opens index 4; the check below catches the other negative numbers.
    const int i = std::min(needShowLetterIndex, static_cast<int>(AnswerChars.size()) - 1);
    if (i < 0) return;
    _showLetterIndex = i;
    hint2Marked[static_cast<size_t>(i)] = true;
    // With a bee coin in the hole the letter appears on the coin instead, so its own text is not
    // grown.
    if (beeMarked[static_cast<size_t>(i)]) {
        CheckLetterCoin(i);
    } else if (engine::Text* text = HoleText(i)) {
        engine::Tweens::Scale(text->gameObject(), 1.0f, HintScaleTime);
    }
}

void TextBgAdapter::PlaceHint2Letter(int needShowLetterIndex) {
    if (needShowLetterIndex == -1 || AnswerChars.empty()) return;
    const int i = std::min(needShowLetterIndex, static_cast<int>(AnswerChars.size()) - 1);
    if (i < 0) return;
    // Starts at the last index opened, not at the first letter: with _showLetterIndex 1 and i = 3,
    // holes 1 to 3 are opened and marked, without a tween.
    for (int k = std::max(_showLetterIndex, 0); k <= i; ++k) {
        if (engine::Text* text = HoleText(k)) text->gameObject()->SetLocalScale(engine::Vec3::One());
        hint2Marked[static_cast<size_t>(k)] = true;
    }
    // Runs after the marks are set, since a coin needs both. It also hides again the text of a
    // letter opened above whose hole the bee has marked.
    for (int k = 0; k < static_cast<int>(AnswerChars.size()); ++k) CheckLetterCoin(k);
    _showLetterIndex = i;
}

void TextBgAdapter::ShowBeeIcon(int index) {
    engine::GameObject* hole = GetHoleTrans(index);
    if (!hole) return;
    if (engine::GameObject* coin = hole->FindChild(kBeeCoin)) {
        coin->SetActive(true);
        SetAnimatorBool(coin, "Idle", true);
    }
    // The first hole can show the bee's coin but is never marked, so it does not turn into a
    // letter coin. PlaceBeeAnswer leaves it out in the same way.
    if (index > 0) beeMarked[static_cast<size_t>(index)] = true;
    CheckLetterCoin(index);
}

void TextBgAdapter::PlaceBeeAnswer() {
    // A restored bee answer has its first letter open; the bee's coins begin at the second hole.
    if (engine::Text* text = HoleText(0)) text->gameObject()->SetLocalScale(engine::Vec3::One());
    for (int i = 1; i < HoleCount(); ++i) {
        if (engine::GameObject* coin = GetHoleTrans(i) ? GetHoleTrans(i)->FindChild(kBeeCoin) : nullptr) {
            coin->SetActive(true);
            SetAnimatorBool(coin, "Idle", true);
        }
        beeMarked[static_cast<size_t>(i)] = true;
    }
    for (int i = 0; i < static_cast<int>(AnswerChars.size()); ++i) CheckLetterCoin(i);
}

// May be called in either order of hint and bee, and more than once: it does nothing until both
// marks are set, and a repeat sets the same end state.
void TextBgAdapter::CheckLetterCoin(int index) {
    const size_t n = std::min({AnswerChars.size(), hint2Marked.size(), beeMarked.size()});
    if (index < 0 || static_cast<size_t>(index) >= n) return;
    const size_t i = static_cast<size_t>(index);
    if (!hint2Marked[i] || !beeMarked[i]) return;
    engine::GameObject* hole = GetHoleTrans(index);
    if (!hole) return;
    if (engine::GameObject* coin = hole->FindChild(kBeeCoin)) coin->SetActive(false);
    if (engine::Text* text = HoleText(index)) {
        // The letter may be growing from the hint. Without stopping the tween it would come back
        // beside the one on the coin.
        engine::Tweens::Kill(text->gameObject());
        text->gameObject()->SetLocalScale(engine::Vec3::Zero());
    }
    if (engine::GameObject* coin = hole->FindChild(kCoin)) {
        coin->SetActive(true);
        if (auto* text = UGUIUtility::FindComponent<engine::Text>(coin, "Text")) text->SetText(AnswerChars[i]);
    }
}

bool TextBgAdapter::WhiteFrameOn() const {
    const engine::Animator* a = frameAnimator.Get();
    return a && a->GetBool("On");
}

void TextBgAdapter::ShowWhiteFrame(engine::Vec2 startSpace, bool isAdd) {
    engine::Animator* a = frameAnimator.Get();
    // A frame that is already on keeps its own phase; the one passed in is dropped.
    if (!a || a->GetBool("On")) return;
    a->SetBool("On", true);
    isBreath = true;
    isBreathExpand = isAdd;
    // Steps per frame so that a half cycle takes breathSpeed times half the frame rate in frames. The
    // position is counted in whole steps, so a half cycle turns after exactly that many frames (a sum
    // of float steps can stay just below the end and take a frame more).
    const int rate = engine::Application::TargetFrameRate() > 0 ? engine::Application::TargetFrameRate() : 60;
    const float frames = breathSpeed * static_cast<float>(rate / 2);
    // At 60 frames per second and breathSpeed 3.5 this is 3.5 * 30 = 105 frames. The minimum of 1
    // keeps the divisions by breathFrames_ from dividing by zero.
    breathFrames_ = std::max(1, static_cast<int>(std::lround(frames)));
    whiteFrameBreathHeightDelta = whiteFrameBreathHeightDiff / static_cast<float>(breathFrames_);
    whiteFrameBreathWidthDelta = whiteFrameHorizontalSpace / static_cast<float>(breathFrames_);
    // The phase handed over by another item, as a step.
    const float span = whiteFrameHorizontalSpace > 0 ? whiteFrameHorizontalSpace : whiteFrameBreathHeightDiff;
    const float along = whiteFrameHorizontalSpace > 0 ? startSpace.x : startSpace.y;
    // The width gives the phase when the frame widens at all, otherwise the height does. An offset
    // of 5 in a span of 10 is half of 105 steps, 52.5, rounded to 53; the clamp holds offsets from
    // a row with a wider span within range.
    breathStep_ = span > 0 ? std::clamp(static_cast<int>(std::lround(along / span * breathFrames_)), 0, breathFrames_) : 0;
    // The frame first takes the exact offset handed over, so there is no jump at the change; the
    // next LateUpdate goes on from the rounded step.
    SetFrameSize(whiteFrameOriginSizeDelta + startSpace);
}

void TextBgAdapter::HideWhiteFrame() {
    if (engine::Animator* a = frameAnimator.Get()) a->SetBool("On", false);
    isBreath = false;
    isBreathExpand = true;
    breathStep_ = 0;
    SetFrameSize(whiteFrameOriginSizeDelta);
}

bool TextBgAdapter::GetBreathWhiteFrameCurWidth(engine::Vec2& startSpace, bool& isAdd) const {
    // An offset instead of a size, because rows differ in width. It is filled in even when the
    // frame is off, so the caller has to look at the result first.
    startSpace = whiteFrameSizeDeltaTemp - whiteFrameOriginSizeDelta;
    isAdd = isBreathExpand;
    return WhiteFrameOn();
}

void TextBgAdapter::SetFrameSize(engine::Vec2 size) {
    // The size is kept here as well as on the rect, so the phase can be read without one.
    whiteFrameSizeDeltaTemp = size;
    if (engine::RectTransform* rect = frameRect.Get()) rect->SetSizeDelta(size);
}

void TextBgAdapter::LateUpdate() {
    if (!isBreath) return;
    const engine::Vec2 origin = whiteFrameOriginSizeDelta;
    if (isBreathExpand) {
        breathStep_ = std::min(breathStep_ + 1, breathFrames_);
        // The direction turns in the frame that reaches the end, so an end lasts one frame: 104,
        // 105, 104 at the top and 1, 0, 1 at the bottom.
        if (breathStep_ >= breathFrames_) isBreathExpand = false;
    } else {
        breathStep_ = std::max(breathStep_ - 1, 0);
        if (breathStep_ <= 0) isBreathExpand = true;
    }
    // The ends are exact: the origin at step 0, the full breath at the last step.
    const float at = static_cast<float>(breathStep_) / static_cast<float>(breathFrames_);
    SetFrameSize(origin + engine::Vec2(whiteFrameHorizontalSpace * at, whiteFrameBreathHeightDiff * at));
}

}  // namespace lexora
