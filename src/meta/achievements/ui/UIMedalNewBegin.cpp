#include "meta/achievements/ui/UIMedalNewBegin.h"

#include "data/archive/UPlayerPrefs.h"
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
    const int64_t seconds = left.ticks > 0 ? static_cast<int64_t>(left.TotalSeconds()) : 0;
    shownSeconds = static_cast<int>(std::min<int64_t>(seconds, INT32_MAX));
    if (UICountDown* c = countDown.Get()) c->Show(shownSeconds, "", {});
}

void UIGuideAchievement::OnAwake() {
    if (!offsetRoot) offsetRoot = Child(gameObject(), "Panel/Pointer");
    if (engine::Button* b = ButtonOf(Child(gameObject(), "CloseButton"))) b->onClick.AddListener(this, [this] { Close(); });
}

void UIGuideAchievement::OnOpened(bool) {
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
    const engine::Vec3 target = space->InverseTransformPoint(pages->GetGuidePos(kPageName));
    const engine::Vec3 pointerInSpace = space->InverseTransformPoint(pointer->Position());
    moved->SetLocalPosition(moved->LocalPosition() + (target - pointerInSpace));
}

}  // namespace lexora
