/*
 * Runs the new-period pop-up and the guide overlay. The pop-up wires its buttons in OnAwake; each
 * opening clears the prompt flag and turns the manager's remaining time into whole seconds for the
 * countdown. The overlay stores its key on opening, then PlaceOverEntry moves the pointer's group
 * to the place the page manager gives. KeepTipOnScreen comes last, because it measures the tip
 * where that move has put it.
 */
#include "meta/achievements/ui/UIMedalNewBegin.h"

#include <optional>

#include "data/archive/UPlayerPrefs.h"
#include "engine/Application.h"
#include "engine/ui/ScreenBounds.h"
#include "engine/ui/Selectable.h"
#include "meta/achievements/AchivimentManager.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/UICountDown.h"
#include "word/WordGameApi.h"

namespace lexora {

namespace {

engine::Handle<engine::GameObject> Child(engine::GameObject* root, std::string_view path) {
    return engine::Handle<engine::GameObject>(root ? root->FindChild(path) : nullptr);
}

engine::Button* ButtonOf(const engine::Handle<engine::GameObject>& go) { return go ? go->GetComponent<engine::Button>() : nullptr; }

}  // namespace

void UIMedalNewBegin::OnAwake() {
    engine::GameObject* root = gameObject();
    textTip = Child(root, "Panel/TextTip");
    LevelButton = Child(root, "Panel/PlayButton");
    close = Child(root, "Panel/CloseButton");
    engine::GameObject* timer = root->FindChild("Panel/Banner/Time/TimeCountDown");
    countDown = engine::Handle<UICountDown>(timer ? timer->GetComponent<UICountDown>() : nullptr);
    if (engine::Button* b = ButtonOf(close)) b->onClick.AddListener(this, [this] { Close(); });
    if (engine::Button* b = ButtonOf(LevelButton)) {
        b->onClick.AddListener(this, [this] {
            Close();
            WordGameApi::Current().PlayCurrentLevel(true, false);
        });
    }
}

void UIMedalNewBegin::OnBeginOpen(bool) {
    AchivimentManager::NewTaskPromptFlag = false;
    engine::TimeSpan left(0);
    if (AchivimentManager* m = AchivimentManager::CurrentInstance()) m->GetNewestEntryAchivimentInfo(left);
    // No manager, or a span of zero or less, gives 0. The cast drops fractions: 90.9 seconds show
    // as 90.
    const int64_t seconds = left.ticks > 0 ? static_cast<int64_t>(left.TotalSeconds()) : 0;
    // Capped before narrowing, since a very long span has more seconds than an int holds.
    shownSeconds = static_cast<int>(std::min<int64_t>(seconds, INT32_MAX));
    if (UICountDown* c = countDown.Get()) c->Show(shownSeconds, "", {});
}

void UIGuideAchievement::OnAwake() {
    // A pointer bound in the template wins; the path is the fallback.
    if (!offsetRoot) offsetRoot = Child(gameObject(), "Panel/Pointer");
    if (engine::Button* b = ButtonOf(Child(gameObject(), "CloseButton"))) b->onClick.AddListener(this, [this] { Close(); });
}

void UIGuideAchievement::OnOpened(bool) {
    // Stored before the placement, so the guide counts as seen even when PlaceOverEntry returns
    // early.
    UPlayerPrefs::SetInt(AchivimentManager::kGuideKey, 2);
    PlaceOverEntry();
}

void UIGuideAchievement::PlaceOverEntry() {
    PageManager* pages = PageManager::CurrentInstance();
    engine::GameObject* pointer = offsetRoot.Get();
    engine::GameObject* moved = pointer ? pointer->Parent() : nullptr;
    if (!pages || !pointer || !moved) return;
    // The pointer's group moves (not the page's full-screen close area), so that the pointer sits over
    // the entry; its tip goes with it.
    engine::GameObject* space = moved->Parent() ? moved->Parent() : gameObject();
    // Both points go into the space of the group's parent, where the group's local position is
    // measured, so their difference can be added to it. With the target at (100, 300) and the
    // pointer at (40, -20), the group moves by (60, 320) and carries the pointer onto the target.
    const engine::Vec3 target = space->InverseTransformPoint(pages->GetGuidePos(kPageName));
    const engine::Vec3 pointerInSpace = space->InverseTransformPoint(pointer->Position());
    moved->SetLocalPosition(moved->LocalPosition() + (target - pointerInSpace));
    KeepTipOnScreen(moved->FindChild("Tip"), pointer);
}

void UIGuideAchievement::KeepTipOnScreen(engine::GameObject* tip, engine::GameObject* pointer) {
    if (!tip || !tip->Parent()) return;
    engine::GameObject* space = tip->Parent();
    const auto bounds = [tip] {
        engine::Rect r;
        return engine::ScreenBounds(tip, &r) ? std::optional<engine::Rect>(r) : std::nullopt;
    };
    // Without measurable bounds the tip stays where it is.
    std::optional<engine::Rect> r = bounds();
    if (!r) return;
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    // An entry low on the screen: the tip goes above the pointer in place of below it.
    const engine::Vec3 pointerAt = space->InverseTransformPoint(pointer->Position());
    const engine::Vec3 tipAt = tip->LocalPosition();
    if (r->yMin() < 0 && tipAt.y < pointerAt.y) {
        // Mirrors the tip's height about the pointer: pointer at 50 and tip at -150 give 250,
        // again 200 away. The bounds are then measured anew, as the old rectangle no longer fits.
        tip->SetLocalPosition(engine::Vec3(tipAt.x, 2 * pointerAt.y - tipAt.y, tipAt.z));
        r = bounds();
        if (!r) return;
    }
    // What still sticks out is pushed back onto the screen (screen pixels, y up).
    float dx = 0, dy = 0;
    // On a 1080 wide screen a right edge at 1130 gives -50. The left edge is tested first, so a
    // tip that sticks out on both sides is lined up on the left; likewise the bottom goes before
    // the top.
    if (r->xMin() < 0) dx = -r->xMin();
    else if (r->xMax() > width) dx = width - r->xMax();
    if (r->yMin() < 0) dy = -r->yMin();
    else if (r->yMax() > height) dy = height - r->yMax();
    if (dx == 0 && dy == 0) return;
    const engine::Vec3 from = tip->Position();
    // Subtracting two converted points cancels the space's own position and leaves the pure shift
    // in local units; at a scale of 2, 30 becomes 15.
    const engine::Vec3 shift = space->InverseTransformPoint(from + engine::Vec3(dx, dy, 0)) - space->InverseTransformPoint(from);
    tip->SetLocalPosition(tip->LocalPosition() + shift);
}

}  // namespace lexora
