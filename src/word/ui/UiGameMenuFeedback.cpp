// The play page's answers to swipes: the bubble with the swiped letters, the letters that fly into the
// answer list or the bonus-word button, the revealed answer and the end of its display, the combo
// pictures, the shake of an answer found again, the white frame and the bee a full bonus stage earns.
#include <algorithm>
#include <cmath>
#include <set>

#include "app/audio/AudioManager.h"
#include "app/core/EventDispatcher.h"
#include "app/helpers/CommonMethod.h"
#include "app/resources/ObjectGroupManager.h"
#include "app/time/TimerTrigger.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/framework/widgets/UGUIUtility.h"
#include "word/Cell.h"
#include "word/GameController.h"
#include "word/LevelData.h"
#include "app/helpers/WordText.h"
#include "word/ui/ComboBGEffect.h"
#include "word/ui/ExtraWordButton.h"
#include "word/ui/TextBgAdapter.h"
#include "word/ui/UiAnswerNew.h"
#include "word/ui/UiGameMenu.h"

namespace lexora {

namespace {

// Turns the outcome of a swipe into pooled letters that fly, and reports when the display of an
// answer has ended. A found answer goes from OnAnswerFind through one Bezier flight per letter to
// OnAnswerLettersLanded, which starts the coins, the reveal, the tournament star and finally
// RaiseAnswerShown. Missing objects shorten the picture but not the sequence, because the final
// event has to arrive in any case. Flights remember mLevelSerial and drop their effects when the
// level has changed under them. The white frame follows the answers readable on the board, and its
// methods do nothing until the answer-list hint has been used in the level.
std::string LetterOf(const Cell* cell) { return wordtext::ToUtf8(cell->Character); }

}  // namespace

// The letters of one found answer in the air.
struct UiGameMenu::AnswerFlight {
    std::string answer;
    engine::Handle<TextBgAdapter> item;
    // Letters that have not landed yet. The callback that brings this to zero finishes the answer.
    int flying = 0;
    // The pooled objects to give back on landing; letters the pool could not supply are missing
    // here but are still counted in flying.
    std::vector<engine::Handle<engine::GameObject>> letters;
    bool beeCoins = false;
    // The level serial at take-off, compared on landing to see whether the level is still the
    // same.
    int serial = 0;
};

// --- Geometry --------------------------------------------------------------------------------------

engine::Vec3 UiGameMenu::ToPanel(engine::GameObject* go) const {
    engine::GameObject* panel = panelTransform.Get();
    // A missing object or panel gives the zero point, which is the panel's own origin, so callers
    // need no check.
    if (!go || !panel) return engine::Vec3();
    return panel->InverseTransformPoint(go->Position());
}

// For a point given in another object's local space. If either object is missing the point comes
// back unconverted.
engine::Vec3 UiGameMenu::ToPanel(engine::GameObject* space, engine::Vec3 local) const {
    engine::GameObject* panel = panelTransform.Get();
    if (!space || !panel) return local;
    return panel->InverseTransformPoint(space->TransformPoint(local));
}

// May return null when the pool has nothing to give. Callers fly it all the same, since doBezier
// keeps time without a target.
engine::GameObject* UiGameMenu::ObtainFlyLetter(const std::string& letter, int fontSize) {
    engine::GameObject* fly = ObjectGroupManager::Instance()->ObtainFlyCellPrefab();
    if (!fly) return nullptr;
    UGUIUtility::SetCusParent(fly, panelTransform.Get(), false, false, false);
    if (auto* text = UGUIUtility::FindComponent<engine::Text>(fly, "Root/Character")) {
        text->SetText(letter);
        text->SetFontSize(fontSize);
    }
    return fly;
}

void UiGameMenu::doBezier(engine::GameObject* target, engine::Vec3 startPoint, engine::Vec3 endPoint, engine::Vec3 controlPoint,
                          engine::Ease ease, float time, std::function<void()> complete) {
    // The path's progress is the scale of a timing object, so that the ease shapes it.
    engine::GameObject* timing = engine::GameObject::Create("BezierTiming", gameObject());
    // Zero scale is progress 0, and the tween to 1 is the whole path.
    timing->SetLocalScale(engine::Vec3::Zero());
    engine::Handle<engine::GameObject> clock(timing);
    engine::Handle<engine::GameObject> moved(target);
    engine::Tweens::Scale(timing, 1.0f, time)
        .SetEase(ease)
        .OnUpdate([clock, moved, startPoint, endPoint, controlPoint] {
            engine::GameObject* c = clock.Get();
            engine::GameObject* m = moved.Get();
            // Without a target only the movement is skipped; the timing object runs on and
            // complete is still called, which the letter countdowns rely on.
            if (!c || !m) return;
            const float t = c->LocalScale().x;
            const float u = 1 - t;
            // Quadratic Bezier: the curve starts at startPoint, ends at endPoint and is pulled
            // towards controlPoint. At t = 0.5 the weights are 0.25, 0.5 and 0.25.
            const engine::Vec3 p = startPoint * (u * u) + controlPoint * (2 * t * u) + endPoint * (t * t);
            // Only x and y follow the curve. The target keeps its own z, so the depth given at the
            // start holds for the whole flight.
            m->SetLocalPosition(engine::Vec3(p.x, p.y, m->LocalPosition().z));
        })
        .OnComplete([clock, complete] {
            if (engine::GameObject* c = clock.Get()) engine::Destroy(c);
            if (complete) complete();
        });
}

// --- A found answer ------------------------------------------------------------------------------

void UiGameMenu::OnAnswerFind(const std::string& InAnswer, const std::vector<Cell*>& InWordCells, int pComboTime) {
    if (ComboBGEffect* glow = comboBgEffect.Get()) glow->ShowComboBgEffect(pComboTime);
    UiAnswerNew* list = uiAnswer.Get();
    TextBgAdapter* item = list ? list->GetAnswerItem(InAnswer) : nullptr;
    if (!item) {
        // An answer the list could not lay out still ends its display, so that the win never waits.
        GameController* board = gameController.Get();
        // The bee coin time is added here as in the normal path, so the event comes as late as it
        // would after a real flight.
        const float coins = board && board->IsBeeCoinAnswer(InAnswer) ? kBeeCoinDelay : 0;
        const std::string answer = InAnswer;
        StartIfActive(Wait(WORD_FLY_ANIM_TIME + coins + kAnswerShowAfterLanding, answer), [this, answer] { RaiseAnswerShown(answer); });
        return;
    }
    PlayWordFlyAnimToTopAnswer(InAnswer, InWordCells, item, WORD_FLY_ANIM_TIME);
    StartIfActive(MoveWhiteFrameAfterFindAnswerTask(), nullptr);
    // The collect items set off when the letters are halfway to the list.
    if (CommonMethod::IsPlayNewMainLevelOrMasterLevel()) PlayCollectItemFlyToTop(InWordCells, WORD_FLY_ANIM_TIME / 2);
}

void UiGameMenu::PlayWordFlyAnimToTopAnswer(const std::string& InAnswer, const std::vector<Cell*>& InWordCells,
                                            TextBgAdapter* textBgAdapter, float InAnimTime) {
    GameController* board = gameController.Get();
    const MapSizeConfig* size = board ? board->GetMapSizeConfig() : nullptr;
    const float s = size ? size->CellScale : 1.0f;
    engine::GameObject* itemGo = textBgAdapter->gameObject();
    engine::RectTransform* itemRect = engine::RectTransform::Of(itemGo);
    const float w = itemRect ? itemRect->Width() : 0;
    const float h = itemRect ? itemRect->Height() : 0;

    // The curves bend around controlStartX unless the answer sits right of the panel's centre and
    // the swiped cells average at or right of the grid's origin; then controlStartX1 is used. Cell
    // positions are cut to whole numbers, so 10.7 and 21.2 average to 15.
    float controlX = controlStartX;
    if (!InWordCells.empty()) {
        int sum = 0;
        for (const Cell* cell : InWordCells) sum += static_cast<int>(cell->gameObject()->LocalPosition().x);
        const int meanX = sum / static_cast<int>(InWordCells.size());
        if (ToPanel(itemGo).x > 0 && meanX >= 0) controlX = controlStartX1;
    }

    // Shared by the callbacks of all letters, which land independently and together count flying
    // down.
    auto flight = std::make_shared<AnswerFlight>();
    flight->answer = InAnswer;
    flight->item = textBgAdapter;
    flight->beeCoins = board && board->IsBeeCoinAnswer(InAnswer);
    flight->serial = mLevelSerial;
    // Set to the number of cells before the first flight starts, because each cell gets a flight
    // whether or not it has a letter object.
    flight->flying = static_cast<int>(InWordCells.size());
    if (ChampionshipShown()) champFlyTotal = ChampionshipLocalScore();

    engine::Handle<UiGameMenu> self(this);
    auto landed = [self, flight] {
        if (--flight->flying != 0) return;
        if (UiGameMenu* page = self.Get()) page->OnAnswerLettersLanded(flight);
    };
    // Letters are drawn at kAnswerLetterFont and shrunk or grown to the list's font size; a list
    // font half as large gives 0.5.
    const float letterScale = static_cast<float>(textBgAdapter->GetFontSize()) / static_cast<float>(kAnswerLetterFont);
    engine::GameObject* itemParent = itemGo->Parent();
    const engine::Vec3 itemLocal = itemGo->LocalPosition();
    for (size_t i = 0; i < InWordCells.size(); ++i) {
        const Cell* cell = InWordCells[i];
        const float fi = static_cast<float>(i);
        const engine::Vec3 cellPanel = ToPanel(cell->gameObject());
        engine::Vec3 start = cellPanel + engine::Vec3(40 * s, -20 * s, 0);
        start.z = 1;
        engine::GameObject* letter = ObtainFlyLetter(LetterOf(cell), kAnswerLetterFont);
        if (letter) {
            letter->SetLocalPosition(start);
            letter->SetLocalScale(engine::Vec3(1.3f * s, 1.3f * s, 1));
            flight->letters.emplace_back(letter);
        }
        // The holes are squares as high as the item, laid out from its left edge, which assumes a
        // pivot in the middle. With width 300 and height 60 the first letter lands 120 left of the
        // item's position and the second 60 left.
        const engine::Vec3 end = ToPanel(itemParent, engine::Vec3(itemLocal.x - w / 2 + h / 2 + h * fi, itemLocal.y, itemLocal.z));
        const engine::RectTransform* cellRect = engine::RectTransform::Of(cell->gameObject());
        const float cellWidth = cellRect ? cellRect->Width() : 0;
        // Each further letter bends half a cell width more to the right, which fans the word out
        // in the air. Vertically the control point lies halfway between cell and hole.
        const engine::Vec3 control(controlX + s * cellWidth * fi * 0.5f, (cellPanel.y + end.y) / 2, end.z);
        doBezier(letter, start, end, control, flyTopAnswerEase, InAnimTime, landed);
        if (letter) engine::Tweens::Scale(letter, engine::Vec3(letterScale, letterScale, 1), InAnimTime).SetEase(flyTopAnswerEase);
    }
    // With no cells there is no flight to call landed, so the landing is run directly.
    if (InWordCells.empty()) OnAnswerLettersLanded(flight);
}

void UiGameMenu::OnAnswerLettersLanded(const std::shared_ptr<AnswerFlight>& flight) {
    // The letters go back to the pool before the level check, because they have to be returned
    // even when the flight belongs to an earlier level.
    for (auto& letter : flight->letters) {
        if (engine::GameObject* go = letter.Get()) ObjectGroupManager::Instance()->ReleaseFlyCellPrefab(go);
    }
    flight->letters.clear();
    if (flight->serial != mLevelSerial) return;
    float d = 0;
    if (flight->beeCoins) {
        CollectBeeCoin(flight->answer);
        // Coins push everything after them back by the same delay: the reveal, the star and the
        // final event.
        d = kBeeCoinDelay;
    }
    const std::string answer = flight->answer;
    engine::Handle<TextBgAdapter> item = flight->item;
    StartIfActive(ShowAnswer(item, answer, d), [item] {
        if (TextBgAdapter* adapter = item.Get()) adapter->ShowAnswer(true);
    });
    // A star is owed while fewer have landed than the score asks for. It leaves after the coins
    // and the landing pause.
    if (flyCount < champFlyTotal) StartIfActive(WaitFlyTour(d + kTourAfterLanding, item), nullptr);
    StartIfActive(Wait(d + kAnswerShowAfterLanding, answer), [this, answer] { RaiseAnswerShown(answer); });
}

// The answer is passed by value because the routine reads it after its wait. By then the answer
// may be among the remaining ones again, as after a restart, and it is then left covered. Without
// map data it counts as found.
engine::Routine UiGameMenu::ShowAnswer(engine::Handle<TextBgAdapter> item, std::string InAnswer, float time) {
    co_await engine::WaitSeconds(time);
    const std::vector<std::string>* remain = levelData && levelData->MapData ? &levelData->MapData->remainAnswers : nullptr;
    const bool found = !remain || std::find(remain->begin(), remain->end(), InAnswer) == remain->end();
    if (TextBgAdapter* adapter = item.Get(); adapter && found) adapter->ShowAnswer(true);
}

engine::Routine UiGameMenu::Wait(float t, std::string InAnswer) {
    co_await engine::WaitSeconds(t);
    RaiseAnswerShown(InAnswer);
}

void UiGameMenu::RaiseAnswerShown(const std::string& answer) {
    const UiAnswerNew* list = uiAnswer.Get();
    // A missing list counts as complete, so that the board alone decides. Otherwise both must
    // agree: a full list with one remaining answer on the board still gives false.
    bool allFound = !list || list->AllAnswersFound();
    // The board decides too: answers the list could not lay out still count.
    if (levelData && levelData->MapData) allFound = allFound && levelData->MapData->remainAnswers.empty();
    EventDispatcher::TriggerEvent<EventKey::E_AnswerFlyAndShowFinish>(answer, allFound);
}

void UiGameMenu::PlaceAnswer(const std::string& InAnswer, int) {
    // Only remembered here; PlayAnswerAni reveals the collected items once the list's area is on.
    if (TextBgAdapter* item = uiAnswer ? uiAnswer->GetAnswerItem(InAnswer) : nullptr) foundAnswer.emplace_back(item);
}

void UiGameMenu::PlaceBeeAnswer(const std::string& beeAnswer) {
    if (TextBgAdapter* item = uiAnswer ? uiAnswer->GetAnswerItem(beeAnswer) : nullptr) item->PlaceBeeAnswer();
}

void UiGameMenu::ShakeAnswer(const std::string& InAnswer) {
    if (TextBgAdapter* item = uiAnswer ? uiAnswer->GetAnswerItem(InAnswer) : nullptr) item->ShakeAnswer();
}

void UiGameMenu::ShowExtraRepeatAnim() {
    if (ExtraWordButton* button = extraWordButton.Get()) button->ShowExtraRepeatAnim();
}

// --- A new bonus word -------------------------------------------------------------------------------

void UiGameMenu::PlayExtralWordFlyAnim(const std::vector<Cell*>& InWordCells, bool isHorizontal, const std::string&) {
    // With no letters there is no landing to call FlyTour, so the method ends before anything is
    // set up.
    if (InWordCells.empty()) return;
    GameController* board = gameController.Get();
    const MapSizeConfig* size = board ? board->GetMapSizeConfig() : nullptr;
    const float s = size ? size->CellScale : 1.0f;
    const float cellWidth = size ? size->CellWidth : 0;
    const engine::Vec3 B = ToPanel(extraWordButton ? extraWordButton->gameObject() : nullptr);
    const float delay = isHorizontal ? hBounsLetterDelayTime : vBounsLetterDelayTime;
    const float flyTime = isHorizontal ? hBounsLetterFlyTime : vBounsLetterFlyTime;
    const float delta = isHorizontal ? hBounsLetterDelta : vBounsLetterDelta;
    auto flying = std::make_shared<int>(static_cast<int>(InWordCells.size()));
    const int serial = mLevelSerial;
    engine::Handle<UiGameMenu> self(this);
    for (size_t i = 0; i < InWordCells.size(); ++i) {
        const float fi = static_cast<float>(i);
        engine::Vec3 start = ToPanel(InWordCells[i]->gameObject()) + engine::Vec3(40 * s, -20 * s, 0);
        start.z = 1;
        engine::GameObject* letter = ObtainFlyLetter(LetterOf(InWordCells[i]), kBonusLetterFont);
        if (letter) letter->SetLocalPosition(start);
        float cx;
        if (isHorizontal) {
            // The side the curve swings to depends on where the letter starts relative to the
            // button. A horizontal letter at x = -100 with the button at 200 takes -540, and the
            // control point lies halfway between, at -320.
            cx = start.x < B.x ? -540.0f : B.x;
        } else {
            cx = cellWidth * 1.5f + B.x > start.x ? -690.0f : B.x;
        }
        const engine::Vec3 control((cx + start.x) / 2, start.y, B.z);
        engine::Handle<engine::GameObject> handle(letter);
        auto arrive = [self, handle, flying, serial] {
            if (engine::GameObject* go = handle.Get()) ObjectGroupManager::Instance()->ReleaseFlyCellPrefab(go);
            UiGameMenu* page = self.Get();
            // The last letter to land starts the tournament star, and only if the level is still
            // the one the word was found in.
            if (--*flying == 0 && page && page->mLevelSerial == serial) page->FlyTour();
        };
        // Letters leave one after another: letter i waits delay * i and then flies delta * i
        // longer than the first, so they also arrive spread out.
        CommonMethod::DoAfterTime(delay * fi, [self, handle, start, B, control, flyTime, delta, fi, arrive] {
            UiGameMenu* page = self.Get();
            if (!page) return;
            engine::GameObject* go = handle.Get();
            const engine::Vec3 from = go ? go->LocalPosition() : start;
            page->doBezier(go, from, B, control, page->flyExtralWordEase, flyTime + delta * fi, arrive);
        }, this);
    }
}

// --- The swipe bubble and the combo picture --------------------------------------------------------

void UiGameMenu::HideBubble() {
    // Cancelling the timer as well keeps a pending hide from closing the bubble of a later swipe.
    if (selectedRectTimer) selectedRectTimer->Cancel();
    selectedRectTimer.reset();
    if (engine::Text* text = selectText.Get()) text->SetText("");
    if (engine::GameObject* bubble = selectRectTrans.Get()) bubble->SetActive(false);
}

void UiGameMenu::OnSelectChar(const std::string& InChs, bool InIsMouseUp, bool InIsAnswer) {
    engine::GameObject* bubble = selectRectTrans.Get();
    if (!InIsMouseUp) {
        if (engine::Text* text = selectText.Get()) text->SetText(InChs);
        if (bubble) {
            bubble->SetActive(true);
            const float letters = static_cast<float>(wordtext::U16Length(InChs));
            // The bubble grows by 60 per letter plus 40 of margin, so three letters make it 220
            // wide. Length is counted in UTF-16 units, not bytes, so accented letters do not widen
            // it.
            if (auto* rect = engine::RectTransform::Of(bubble)) rect->SetSizeDelta(engine::Vec2(60 * letters + 40, 120));
        }
        if (selectedRectTimer) selectedRectTimer->Cancel();
        selectedRectTimer.reset();
        return;
    }
    // Answers and single letters close the bubble at once. A word that is no answer plays the
    // bubble's animation and stays until the timer hides it.
    if (InIsAnswer || wordtext::U16Length(InChs) < 2) {
        HideBubble();
    } else {
        if (engine::Animator* a = selectAnim.Get()) a->Play("Bubble");
        if (selectedRectTimer) selectedRectTimer->Cancel();
        engine::Handle<UiGameMenu> self(this);
        selectedRectTimer = std::make_shared<TimerTrigger>(kBubbleHideTime, [self] {
            if (UiGameMenu* page = self.Get()) page->HideBubble();
        }, this);
        selectedRectTimer->Run();
    }
    RefreshLastOperationTime();
}

void UiGameMenu::ShowInterjection(int InContinueTime, double) {
    // The second find in a row shows the first picture, and longer runs stay on the last one. With
    // three pictures, 2 gives index 0, 3 gives 1 and 9 gives 2. A count below 2 or an empty list
    // gives a negative index and shows nothing.
    const int index = std::min(InContinueTime - 2, static_cast<int>(interjection.size()) - 1);
    if (index < 0) return;
    engine::GameObject* picture = interjection[static_cast<size_t>(index)].Get();
    if (!picture) return;
    // Switching it off and on again makes a picture that is still showing start over.
    picture->SetActive(false);
    picture->SetActive(true);
    engine::Handle<engine::GameObject> handle(picture);
    CommonMethod::DoAfterTime(kInterjectionTime, [handle] {
        if (engine::GameObject* p = handle.Get()) p->SetActive(false);
    }, this);
}

void UiGameMenu::OnSwipeWrongWord(int) {
    if (ComboBGEffect* glow = comboBgEffect.Get()) glow->ShowComboBgEffect(0);
}

// --- The answer list at level start and the white frame -------------------------------------------

void UiGameMenu::PlayAnswerAni() {
    if (engine::GameObject* area = gameAnswerContent.Get()) {
        area->SetActive(true);
        if (auto* a = area->GetComponent<engine::Animator>()) a->SetBool("On", true);
    }
    for (auto& item : foundAnswer) {
        if (TextBgAdapter* adapter = item.Get()) adapter->ShowAnswer(true);
    }
    foundAnswer.clear();
    TryMoveWhiteFrame();
}

bool UiGameMenu::WhiteFrameInUse() const {
    const GameController* board = gameController.Get();
    return board && board->isHint3UsedInThisLevel != 0 && uiAnswer;
}

// Reads the size and direction of a frame that is already breathing, so that new frames can join
// in step. The first item that reports one ends the search; with none, the phase is zero and
// growing.
void UiGameMenu::GetBreathWhiteFrameCurSpace(engine::Vec2& startSpace, bool& isEnlarge) const {
    startSpace = engine::Vec2();
    isEnlarge = true;
    if (!uiAnswer) return;
    for (const auto& [answer, item] : uiAnswer->TextBgAdapters()) {
        const TextBgAdapter* adapter = item.Get();
        if (adapter && adapter->GetBreathWhiteFrameCurWidth(startSpace, isEnlarge)) return;
    }
}

namespace {

// Uses the board without a check, so callers must pass WhiteFrameInUse first. A set is enough,
// since only membership is asked for.
std::set<std::string> Findable(GameController* board) {
    std::set<std::string> out;
    for (const WordAnswer& a : board->FindAllAnswerNew()) out.insert(a.Answer);
    return out;
}

}  // namespace

void UiGameMenu::TryMoveWhiteFrame() {
    if (!WhiteFrameInUse() || !levelData || !levelData->MapData) return;
    const std::set<std::string> findable = Findable(gameController.Get());
    engine::Vec2 phase;
    bool enlarge = true;
    // The phase is read before any frame is changed; once the old frames are hidden there might be
    // none left to take it from.
    GetBreathWhiteFrameCurSpace(phase, enlarge);
    for (const std::string& answer : levelData->MapData->allAnswers()) {
        TextBgAdapter* item = uiAnswer->GetAnswerItem(answer);
        if (!item) continue;
        if (findable.count(answer)) {
            item->ShowWhiteFrame(phase, enlarge);
        } else {
            item->HideWhiteFrame();
        }
    }
}

void UiGameMenu::HideWhiteFrame() {
    if (!WhiteFrameInUse()) return;
    const std::set<std::string> findable = Findable(gameController.Get());
    for (const auto& [answer, item] : uiAnswer->TextBgAdapters()) {
        // Only frames of answers that can no longer be read go; the others keep breathing.
        // ShowWhiteFrame is the other half and adds the new ones.
        if (TextBgAdapter* adapter = item.Get(); adapter && !findable.count(answer)) adapter->HideWhiteFrame();
    }
}

void UiGameMenu::ShowWhiteFrame() {
    if (!WhiteFrameInUse()) return;
    const std::set<std::string> findable = Findable(gameController.Get());
    engine::Vec2 phase;
    bool enlarge = true;
    GetBreathWhiteFrameCurSpace(phase, enlarge);
    for (const auto& [answer, item] : uiAnswer->TextBgAdapters()) {
        if (TextBgAdapter* adapter = item.Get(); adapter && findable.count(answer)) adapter->ShowWhiteFrame(phase, enlarge);
    }
}

// Hiding and showing are split by a pause so that the frame appears to move. Both ask the board
// again, so a change during the wait is taken into account.
engine::Routine UiGameMenu::MoveWhiteFrameAfterFindAnswerTask() {
    co_await engine::WaitSeconds(WORD_FLY_ANIM_TIME);
    HideWhiteFrame();
    co_await engine::WaitSeconds(Hint3WhiteFrameMoveAfterFindAnswer);
    ShowWhiteFrame();
}

// --- Bees that do not come from the stock ----------------------------------------------------------

void UiGameMenu::SetExtraWordConfig(int num, std::optional<std::vector<WordAnswer>> wordAnswers) {
    extarWordRewardBeeNum = num;
    extarWoradWordAnswers = std::move(wordAnswers);
}

void UiGameMenu::ClearExtraWordConfig() {
    // -1 means that no bees are waiting for their tutorial.
    extarWordRewardBeeNum = -1;
    extarWoradWordAnswers.reset();
}

// from is a world position, like the target's. Without a counter to jump to the new bee is
// destroyed at once.
void UiGameMenu::JumpBeeToCounter(engine::Vec3 from) {
    engine::GameObject* target = beeIconBg.Get();
    engine::GameObject* bee = beePrefab ? beePrefab->Instantiate(gameObject()) : nullptr;
    if (!bee || !target) {
        if (bee) engine::Destroy(bee);
        return;
    }
    bee->SetPosition(from);
    const engine::Vec3 to = target->Position();
    engine::Handle<engine::GameObject> handle(bee);
    engine::Tweens::Float(0, 1, kBeeJumpTime, [handle, from, to](float t) {
        engine::GameObject* b = handle.Get();
        if (!b) return;
        engine::Vec3 p = from + (to - from) * t;
        // A parabola on top of the straight line: 4t(1 - t) is 0 at both ends and 1 in the middle,
        // so the bee rises by the full kBeeJumpHeight at t = 0.5.
        p.y += kBeeJumpHeight * 4 * t * (1 - t);
        b->SetPosition(p);
    }).SetTarget(bee).OnComplete([handle] {
        AudioManager::Instance()->PlaySound(AudioName::btn_click);
        if (engine::GameObject* b = handle.Get()) engine::Destroy(b);
    });
}

}  // namespace lexora
