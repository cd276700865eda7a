// Base of every page and pop-up: a component at the root of the page's template. The page manager
// drives the opening and closing protocol (parameter, open flags, the four page events, top-bar set-up,
// background mask) and calls the hooks that pages override. Pages close themselves through Close(),
// which hands them to the manager.
//
// Opening: isOpen, parameter, SetMainUIButtons, OnBeginOpen, E_PageBeginOpen, RegisterEvents, Show
// (OnBeginShow .. OnShowed), OnOpened, isOpened, E_PageOpened.
// Closing: flags cleared, UnregisterEvents, OnBeginClose, E_PageBeginClose, Hide (OnBeginHide ..
// OnHided), OnClosed, E_PageClosed.
#pragma once

#include <memory>
#include <string>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/tween/Tween.h"
#include "ui/framework/pages/AnimationUI.h"
#include "ui/framework/pages/PageParam.h"
#include "ui/framework/pages/UISystemConfig.h"

namespace engine {
class GameObject;
class Image;
}

namespace lexora {

class PageBase : public AnimationUI {
public:
    void OnBeginShow(bool pPlayAnimation) override;
    void OnBeginHide(bool pPlayAnimation) override;

    // Once, right after the factory made the page (not when a cached page is reused).
    virtual void OnAwake() {}
    virtual void OnBeginOpen(bool pIsBack) {}
    virtual void OnOpened(bool pIsBack) {}
    virtual void OnBeginClose() {}
    // Releases what the resource manager loaded with this page as owner; overrides call the base.
    virtual void OnClosed();
    virtual void OnReopen() {}
    // Applies the row's top-bar flags "setting&back&shop&map&info&cup"; empty changes nothing.
    virtual void SetMainUIButtons(const std::string& InParams);
    virtual void RegisterEvents() {}
    virtual void UnregisterEvents() {}
    // On the current page when a pop-up opens over it.
    virtual void OnCoveredByOtherPage() {}
    // On the page that becomes the top page when the pop-up over it closes.
    virtual void OnCoverPageRemove(const std::string& pPageName) {}
    // False keeps this pop-up from coming back from history with its full page.
    virtual bool IsStillNeedBackByCloseOther() { return true; }

    // Manager only.
    engine::Routine OpenPage(PageParam pPageParam, bool pPlayAnimation, bool pIsBack);
    engine::Routine ClosePage(bool pPlayAnimation);
    void Init(std::shared_ptr<UISystemConfig> pPageConfig);
    void PageAwake() { OnAwake(); }
    void Reopen(PageParam pPageParam);

    // Closes this page through the page manager.
    void Close();
    // Makes the page the last child of its parent, drawn above its siblings.
    void MoveToFront();
    // Fades the background mask to MaskAlpha (showing) or 0 (hiding), over the enter or leave time when
    // animated, at once otherwise; not waited for.
    void SetMask(bool pShow, bool pPlayAnimation);

    bool isFullPage() const { return pageConfig && pageConfig->CloseOtherPage; }
    bool saveToHistory() const { return pageConfig && pageConfig->CanBack; }
    bool alwaysInMemory() const { return pageConfig && pageConfig->NeedCache; }
    // The row's name (the page object's name).
    std::string PageName() const { return pageConfig ? pageConfig->Name : std::string(); }

    bool isOpen = false;
    bool isOpened = false;
    PageParam pageParam;
    std::shared_ptr<UISystemConfig> pageConfig;

    // The background mask; none when the row's MaskAlpha is below 0.
    engine::Image* PageMask() const { return mPageMask.Get(); }
    // The opacity the mask is going to: the row's MaskAlpha while the page shows, else 0.
    float MaskTarget() const { return mMaskTarget; }

protected:
    engine::Handle<engine::Image> mPageMask;

private:
    // Sizes the mask to the UI area, centred on the page.
    void FitMaskToScreen();
    engine::Tween mMaskFade;
    float mMaskTarget = 0;
};

}  // namespace lexora
