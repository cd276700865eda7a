/*
 * Runs the entrance of the tile activity's portrait event: a bar towards the next box, a red point
 * with the number of boxes ready, a finished mark and an acorn that flies in. The totals come from
 * PortraitMiniGameManager. SetSlider without animation shows the total less a given count, and
 * with animation moves on to the full total, updating the red point when the bar arrives. FlyAcron
 * is a routine that lasts as long as the flight, so a caller can wait for it. A tap opens the box
 * page or the event page.
 */
#include "events/portrait/tileactivity/PortraitMiniGameEntrance.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "events/portrait/PortraitPageParams.h"
#include "events/portrait/tileactivity/PortraitMiniGameManager.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/EntranceHost.h"

namespace lexora {

namespace {

PortraitMiniGameManager& Manager() { return *PortraitMiniGameManager::Instance(); }

constexpr float kFlightTime = 0.5f;
constexpr float kBarTime = 0.3f;

// Any missing link in the lookup gives an empty handle, and the code below skips whatever part it
// stands for.
template <class T>
engine::Handle<T> Find(engine::GameObject* root, const char* path) {
    engine::GameObject* node = root ? root->FindChild(path) : nullptr;
    return engine::Handle<T>(node ? node->GetComponent<T>() : nullptr);
}

engine::Handle<engine::GameObject> Node(engine::GameObject* root, const char* path) {
    return engine::Handle<engine::GameObject>(root ? root->FindChild(path) : nullptr);
}

void Show(const engine::Handle<engine::GameObject>& node, bool shown) {
    if (engine::GameObject* n = node.Get()) n->SetActive(shown);
}

}  // namespace

// The first call adds the component and builds its view; later calls on the same host return that
// component, so the click listener is added only once.
PortraitMiniGameEntrance* PortraitMiniGameEntrance::On(engine::GameObject* host) {
    if (!host) return nullptr;
    if (auto* entrance = host->GetComponent<PortraitMiniGameEntrance>()) return entrance;
    auto* entrance = host->AddComponent<PortraitMiniGameEntrance>();
    entrance->Build(host);
    return entrance;
}

void PortraitMiniGameEntrance::Build(engine::GameObject* host) {
    const EntranceHostParts parts = AdoptEntranceHost(host, kTemplate, kViewName);
    engine::GameObject* view = parts.view;
    entranceBtn = engine::Handle<engine::Button>(parts.button);
    if (engine::Button* b = entranceBtn.Get()) {
        b->onClick.AddListener(this, [this] {
            // The page is requested before the tap animation is triggered, and the animation also
            // plays when the click opens nothing, as with a complete case.
            OnEntranceBtnClick();
            if (engine::Animator* a = ani.Get()) a->SetTrigger("Tan");
        });
    }
    slider = Find<engine::Image>(view, "Bar/Fill");
    redPoint = Node(view, "RedPoint");
    giftNum = Find<engine::Text>(view, "RedPoint/Num");
    finishRoot = Node(view, "Finish");
    flyObj = Node(view, "FlyAcorn");
    speialGuideImage = Node(view, "GuideArea");
    // The animator is taken from the host itself, not from the view below it.
    ani = engine::Handle<engine::Animator>(host->GetComponent<engine::Animator>());
    if (engine::GameObject* fly = flyObj.Get()) {
        // Read before any flight has moved or shrunk the node, since each flight is reset to these
        // values.
        flyStartLocal_ = fly->LocalPosition();
        flyStartScale_ = fly->LocalScale();
        fly->SetActive(false);
    }
}

// A plain limit to 0..1: an empty bar really shows 0 here, unlike UIPortraitEntry's ClampMap,
// which maps to 0.1..0.9.
float PortraitMiniGameEntrance::ClampMap(float p) { return std::clamp(p, 0.0f, 1.0f); }

// count is the number of acorns not to be shown yet and matters only without animation. With 23
// held and a count of 5, the still view has a red point of 1 for 18 acorns; the animated call then
// ends with 2 for all 23.
void PortraitMiniGameEntrance::SetSlider(int count, bool animate) {
    PortraitMiniGameManager& m = Manager();
    const int total = m.GetAcornNum();
    engine::Image* bar = slider.Get();
    if (m.IsCurCaseComplete) {
        Show(redPoint, false);
        // Stops a running bar tween, which would otherwise pull the fill away from the full bar
        // set next.
        barTween_.Kill();
        if (bar) bar->SetFillAmount(1);
        Show(finishRoot, true);
        return;
    }
    Show(finishRoot, false);
    if (!animate) {
        barTween_.Kill();
        if (bar) bar->SetFillAmount(ClampMap(GetProgress(total - count)));
        SetRedPoint(total - count, false);
        return;
    }
    // The fill on show decides below whether the new share can be reached by moving forward.
    const float current = bar ? bar->fillAmount() : 0;
    // The default of a full bar stays for a total that is an exact multiple of ten, such as 10 or
    // 20, where a box has just been filled.
    float target = 1;
    if (total < 10) {
        target = GetProgress(total);
    } else if (total % 10 != 0) {
        // The bar fills up and stays full when the next box's share is below what it showed.
        target = GetProgress(total) >= current ? GetProgress(total) : 1;
    }
    barTween_.Kill();
    engine::Handle<PortraitMiniGameEntrance> self(this);
    // Without a bar there is no tween to wait for, so the red point is updated straight away.
    if (!bar) {
        SetRedPoint(total, false);
        return;
    }
    // The total is captured now, so the red point matches the bar this tween drew even if the
    // manager's number changes meanwhile.
    barTween_ = engine::Tweens::FillAmount(bar, target, kBarTime).OnComplete([self, total] {
        if (PortraitMiniGameEntrance* e = self.Get()) e->SetRedPoint(total, false);
    });
}

void PortraitMiniGameEntrance::SetRedPoint(int count, bool) {
    // Integer division gives the boxes ready: 9 acorns hide the point, 10 show 1 and 23 show 2.
    const bool shown = count / 10 >= 1 && !Manager().IsCurCaseComplete;
    Show(redPoint, shown);
    if (shown && giftNum.Get()) giftNum->SetText(std::to_string(count / 10));
}

engine::Routine PortraitMiniGameEntrance::FlyAcron() {
    engine::GameObject* fly = flyObj.Get();
    if (fly) {
        // Each flight starts from the layout's place and size (the last one ended at the entrance with
        // scale 0, where it would not be seen).
        flight_.Kill();
        fly->SetLocalPosition(flyStartLocal_);
        fly->SetLocalScale(flyStartScale_);
        fly->SetActive(true);
        ++flights_;
        engine::Handle<engine::GameObject> node(fly);
        flight_ = engine::Tweens::NewSequence();
        // The move takes the full 0.5 seconds, the shrink its second half from 0.25, and the node
        // is hidden at the end. The target is the entrance's position at the start of the flight.
        flight_.Insert(0, engine::Tweens::Move(fly, gameObject()->Position(), kFlightTime))
            .Insert(kFlightTime / 2, engine::Tweens::Scale(fly, 0.0f, kFlightTime / 2))
            .InsertCallback(kFlightTime, [node] {
                if (engine::GameObject* n = node.Get()) n->SetActive(false);
            });
    }
    // Waits even when there is no acorn node, so the caller's timing stays the same. Nothing after
    // the wait touches the entrance.
    co_await engine::WaitSeconds(kFlightTime);
}

void PortraitMiniGameEntrance::OnEntranceBtnClick() {
    PortraitMiniGameManager& m = Manager();
    if (m.IsCurCaseComplete) return;
    PageManager* pages = PageManager::CurrentInstance();
    if (!pages) return;
    // A box ready to open goes before the event page. Both pages are given the mini_Game enter
    // type.
    if (m.CanOpenGift()) {
        pages->OpenUI("UIPortraitGift", UIPortraitGiftParam{false, 0, static_cast<int>(PortraitEnterType::mini_Game)});
        return;
    }
    pages->OpenUI("UIPortraitEventMiniGamePage",
                  UIPortraitEventMiniGamePageParam(true, std::nullopt, false, static_cast<int>(PortraitEnterType::mini_Game)));
}

void PortraitMiniGameEntrance::Animation() {
    if (engine::Animator* a = ani.Get()) a->SetTrigger("SaoGuang");
}

float PortraitMiniGameEntrance::Fill() const { return slider.Get() ? slider->fillAmount() : 0; }

bool PortraitMiniGameEntrance::RedPointShown() const { return redPoint.Get() && redPoint->ActiveSelf(); }

// Empty while the red point is hidden, since the text node keeps its last number.
std::string PortraitMiniGameEntrance::RedPointText() const { return RedPointShown() && giftNum.Get() ? giftNum->text() : ""; }

bool PortraitMiniGameEntrance::FinishShown() const { return finishRoot.Get() && finishRoot->ActiveSelf(); }

}  // namespace lexora
