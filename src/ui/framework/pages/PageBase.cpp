/*
 * Runs the life of a page on top of the show and hide transitions. OpenPage and ClosePage set the
 * flags, call the hooks and raise an event at the start and end of each phase, while the begin
 * hooks of showing and hiding also drive the dimming mask. Init must run before the first opening,
 * since it stores the configuration and creates the mask.
 */
#include "ui/framework/pages/PageBase.h"

#include <array>

#include "app/core/EventDispatcher.h"
#include "app/helpers/CommonMethod.h"
#include "app/resources/ResourcesManager.h"
#include "engine/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/pages/PageManager.h"

namespace lexora {

PageHistory::PageHistory(const PageBase& page)
    : pageName(page.PageName()), isFullPage(page.isFullPage()), pageParam(page.pageParam) {}

void PageBase::Init(std::shared_ptr<UISystemConfig> pPageConfig) {
    pageConfig = std::move(pPageConfig);
    if (!pageConfig) return;
    gameObject()->SetName(pageConfig->Name);
    // A negative alpha means no mask node at all, whereas 0 still creates one that stays
    // transparent.
    if (pageConfig->MaskAlpha >= 0) {
        // A node of its own behind the page's content, so that every page's mask covers the screen
        // whatever the template's root (a root that draws a picture of its own, or one of no size).
        engine::GameObject* node = engine::CreateUINode("PageMask", gameObject());
        node->SetAsFirstSibling();
        mPageMask = node->AddComponent<engine::Image>();
        mPageMask->SetColor(engine::Color(0, 0, 0, 0));
        FitMaskToScreen();
    }
}

void PageBase::FitMaskToScreen() {
    engine::Image* mask = mPageMask.Get();
    auto* rect = mask ? engine::RectTransform::Of(mask->gameObject()) : nullptr;
    if (!rect) return;
    // Centred on the page, which stands centred on the page root, and as large as the UI area.
    PageManager* pages = PageManager::CurrentInstance();
    const engine::Rect area = pages ? pages->GetUIRect() : engine::Rect();
    // Without a page manager, or with an empty UI area, the mask falls back to 720 x 1280 instead
    // of collapsing to nothing.
    const engine::Vec2 size = area.width > 0 && area.height > 0 ? engine::Vec2(area.width, area.height) : engine::Vec2(720, 1280);
    rect->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
}

void PageBase::OnBeginShow(bool pPlayAnimation) {
    AnimationUI::OnBeginShow(pPlayAnimation);
    MoveToFront();
    SetMask(true, pPlayAnimation);
}

void PageBase::OnBeginHide(bool pPlayAnimation) {
    AnimationUI::OnBeginHide(pPlayAnimation);
    SetMask(false, pPlayAnimation);
}

// Releases what was loaded with this page as owner. An override has to call this version, or those
// assets stay held after the close.
void PageBase::OnClosed() { ResourcesManager::Instance()->ReleaseAssets(AssetOwner(this)); }

void PageBase::SetMainUIButtons(const std::string& InParams) {
    if (InParams.empty()) return;
    std::vector<std::string> parts = CommonMethod::TryParseListString(InParams, '&');
    std::array<bool, 6> on{};
    // "1&0&1" switches on the first and third buttons and switches the other three off. Parts
    // beyond the sixth are ignored; an empty string returned earlier and changes no button.
    for (size_t i = 0; i < on.size() && i < parts.size(); ++i) on[i] = CommonMethod::TryParseInt(parts[i]) == 1;
    PageManager::Instance()->SetMainUIButton(on[0], on[1], on[2], on[3], on[4], on[5], false);
}

engine::Routine PageBase::OpenPage(PageParam pPageParam, bool pPlayAnimation, bool pIsBack) {
    engine::Handle<PageBase> self(this);
    isOpen = true;
    // Stored before OnBeginOpen, because the pages read their parameter in that hook.
    pageParam = std::move(pPageParam);
    SetMainUIButtons(pageConfig ? pageConfig->mainUIButton : std::string());
    OnBeginOpen(pIsBack);
    EventDispatcher::TriggerEvent<EventKey::E_PageBeginOpen>(gameObject()->Name(), static_cast<PageBase*>(this));
    RegisterEvents();
    co_await Show(pPlayAnimation);
    // The page can be destroyed while its animation plays, so nothing of it is used before this
    // test.
    if (!self) co_return;
    OnOpened(pIsBack);
    isOpened = true;
    EventDispatcher::TriggerEvent<EventKey::E_PageOpened>(gameObject()->Name(), static_cast<PageBase*>(this));
}

engine::Routine PageBase::ClosePage(bool pPlayAnimation) {
    engine::Handle<PageBase> self(this);
    // Both flags fall and the events are unregistered before the leave animation, so a page on its
    // way out already counts as closed and no longer reacts.
    isOpen = false;
    isOpened = false;
    UnregisterEvents();
    OnBeginClose();
    EventDispatcher::TriggerEvent<EventKey::E_PageBeginClose>(gameObject()->Name(), static_cast<PageBase*>(this));
    co_await Hide(pPlayAnimation);
    if (!self) co_return;
    OnClosed();
    EventDispatcher::TriggerEvent<EventKey::E_PageClosed>(gameObject()->Name(), static_cast<PageBase*>(this));
}

// Reuses the page with a new parameter: it comes to the front and gets OnReopen, with no
// animation, flag change or open event.
void PageBase::Reopen(PageParam pPageParam) {
    pageParam = std::move(pPageParam);
    MoveToFront();
    OnReopen();
}

void PageBase::Close() { PageManager::Instance()->ClosePage(this); }

void PageBase::MoveToFront() { gameObject()->SetAsLastSibling(); }

void PageBase::SetMask(bool pShow, bool pPlayAnimation) {
    engine::Image* mask = mPageMask.Get();
    if (!mask) return;
    // Fitted again on each show, as the UI area may have changed since Init.
    if (pShow) FitMaskToScreen();
    // pageConfig needs no test, because a mask exists only after Init received a configuration.
    // With a MaskAlpha of 0.7 and an enter time of 0.3, an animated show fades to 0.7 over 0.3
    // seconds; without animation the duration is 0.
    const float alpha = pShow ? pageConfig->MaskAlpha : 0.0f;
    const float duration = pPlayAnimation ? GetAnimationTime(pShow) : 0.0f;
    mMaskTarget = alpha;
    if (PageManager* pages = PageManager::CurrentInstance()) pages->DimTopBarWithMasks(duration);
    // A fade still running from an opposite call would go on writing its own alpha over the new
    // one.
    mMaskFade.Kill();
    if (duration > 0) {
        mMaskFade = engine::Tweens::Fade(mask, alpha, duration);
    } else {
        mask->SetAlpha(alpha);  // at once, not on the next tween update
    }
}

}  // namespace lexora
