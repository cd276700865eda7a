/*
 * Behaviour of the portrait tutorial pages, built on a base that binds the close button they
 * share. A page sets itself up again each time it begins to open, and a page that runs a tween
 * kills it on closing. Tween callbacks hold a handle to the page instead of a raw pointer, and
 * check that it still resolves and is open before they close it.
 */
#include "events/portrait/PortraitGuides.h"

#include "app/audio/AudioManager.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "events/portrait/PortraitPageParams.h"
#include "word/WordGameApi.h"

namespace lexora {

namespace {

// Five intervals of one second each: the checks fall 1, 2, 3, 4 and 5 seconds after opening, none
// at the moment of opening.
constexpr int kCollectChecks = 5;

// A handle that resolves to nothing is skipped, so a template may leave a node unbound.
void MoveTo(const engine::Handle<engine::GameObject>& node, engine::Vec3 world) {
    if (engine::GameObject* o = node.Get()) o->SetPosition(world);
}

}  // namespace

void PortraitGuidePage::OnAwake() {
    PageBase::OnAwake();
    if (engine::Button* b = closeBtn.Get()) {
        b->onClick.AddListener(this, [this] {
            // The listener is added once and outlives a single opening, so a tap while the page is
            // not open is ignored.
            if (isOpen) Close();
        });
    }
}

// --- "UIGuidePortraits1" ------------------------------------------------------------------------------

void UIGuidePortrait::OnAwake() {
    PortraitGuidePage::OnAwake();
    if (engine::Button* b = bgBtn.Get()) b->onClick.AddListener(this, [this] { OnClickPanel(); });
}

void UIGuidePortrait::OnBeginOpen(bool pIsBack) {
    PortraitGuidePage::OnBeginOpen(pIsBack);
    // The last fade left the flag set and the panel at alpha 0; without this reset a reopened page
    // would be invisible and deaf to taps.
    closing_ = false;
    if (engine::Button* b = bgBtn.Get()) {
        if (auto* g = b->gameObject()->GetComponent<engine::CanvasGroup>()) g->alpha = 1;
    }
}

void UIGuidePortrait::OnClickPanel() {
    // Further taps during the 0.3 second fade are dropped, so only one fade runs per opening.
    if (closing_) return;
    closing_ = true;
    engine::Button* b = bgBtn.Get();
    auto* group = b ? b->gameObject()->GetComponent<engine::CanvasGroup>() : nullptr;
    // Without a CanvasGroup there is nothing to fade, so the page closes at once.
    if (!group) {
        Close();
        return;
    }
    engine::Handle<UIGuidePortrait> self(this);
    fade_ = engine::Tweens::Fade(group, 0, 0.3f).OnComplete([self] {
        if (UIGuidePortrait* page = self.Get(); page && page->isOpen) page->Close();
    });
}

void UIGuidePortrait::OnClosed() {
    // The close button can end the page in mid-fade, so the tween must not run on.
    fade_.Kill();
    PortraitGuidePage::OnClosed();
}

// --- "UIGuidePortraitsCollect" ------------------------------------------------------------------------

void UIGuidePortraitsCollect::OnBeginOpen(bool pIsBack) {
    PortraitGuidePage::OnBeginOpen(pIsBack);
    // Drops the checks of an earlier opening, which would otherwise run beside the new ones.
    m_seq.Kill();
    engine::Handle<UIGuidePortraitsCollect> self(this);
    m_seq = engine::Tweens::NewSequence();
    for (int i = 0; i < kCollectChecks; ++i) {
        m_seq.AppendInterval(1);
        m_seq.AppendCallback([self] {
            UIGuidePortraitsCollect* page = self.Get();
            if (page && page->isOpen && WordGameApi::Current().IsInGameSucceed()) page->Close();
        });
    }
}

void UIGuidePortraitsCollect::OnClosed() {
    m_seq.Kill();
    PortraitGuidePage::OnClosed();
}

// --- Pointing guides ----------------------------------------------------------------------------------

void UIGuidePortraitResult::OnBeginOpen(bool pIsBack) {
    PortraitGuidePage::OnBeginOpen(pIsBack);
    const auto* p = pageParam.As<UIGuidePortraitResultParam>();
    // Without a parameter of this type the nodes keep the template's positions.
    if (!p) return;
    const engine::Vec3 target = p->targetPos;
    MoveTo(shadow, target);
    // For a target at (3, 2, 0) the arrow goes to (3, 3, 0) and the message to height 4.5, while
    // the message keeps its own x and z.
    MoveTo(arrowPos, engine::Vec3(target.x, target.y + 1, target.z));
    if (engine::GameObject* m = message.Get()) {
        const engine::Vec3 at = m->Position();
        m->SetPosition(engine::Vec3(at.x, target.y + 2.5f, at.z));
    }
}

void UIGuidePortraitHome2::OnBeginOpen(bool pIsBack) {
    PortraitGuidePage::OnBeginOpen(pIsBack);
    const auto* p = pageParam.As<UIGuidePortraitHome2Param>();
    if (!p) return;
    // Shadow and arrow share the exact target here, with no offset for the arrow.
    MoveTo(shadow, p->targetPos);
    MoveTo(arrowPos, p->targetPos);
}

// The close button is a field of the base only, so each page names PortraitGuidePage as its base.
void RegisterPortraitGuides() {
    engine::ComponentRegistry& r = engine::ComponentRegistry::Instance();
    r.Register<PortraitGuidePage>("PortraitGuidePage").Base<PageBase>();
    r.Register<UIGuidePortrait>("UIGuidePortrait").Base<PortraitGuidePage>();
    r.Register<UIGuidePortraitsCollect>("UIGuidePortraitsCollect").Base<PortraitGuidePage>();
    r.Register<UIGuidePortraitResult>("UIGuidePortraitResult")
        .Base<PortraitGuidePage>();
    r.Register<UIGuidePortraitHome>("UIGuidePortraitHome").Base<PortraitGuidePage>();
    r.Register<UIGuidePortraitHome2>("UIGuidePortraitHome2")
        .Base<PortraitGuidePage>();
    r.Register<UIGuidePortraitExtraChip>("UIGuidePortraitExtraChip").Base<PortraitGuidePage>();
}

}  // namespace lexora
