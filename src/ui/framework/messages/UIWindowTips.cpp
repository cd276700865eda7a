/*
 * Drives a message window that is filled from one of two parameter types or by a direct Init call;
 * both ways end in Init, which sets the widgets and stores the callback in action. A claim
 * normally closes the page at once. For the tipsFrom value BREAK_ICE it starts BreakIceFly
 * instead, which moves an effect, raises the gift event and leaves the closing to a timer.
 */
#include "ui/framework/messages/UIWindowTips.h"

#include "app/core/EventDispatcher.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/LocalLanguage.h"
#include "app/resources/ResourcesManager.h"
#include "app/time/TimerTrigger.h"
#include "engine/Time.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/UGUIUtility.h"

namespace lexora {

namespace {
// Accepts a std::string or a C string, since any_cast matches the exact stored type and a literal
// put into std::any is held as const char*. A missing key, another type or a null pointer gives an
// empty text.
std::string TextOf(const WindowTipsParams& params, const char* key) {
    auto it = params.find(key);
    if (it == params.end()) return "";
    if (auto* s = std::any_cast<std::string>(&it->second)) return *s;
    if (auto* c = std::any_cast<const char*>(&it->second)) return *c ? *c : "";
    return "";
}
}  // namespace

void UIWindowTips::OnAwake() {
    engine::GameObject* root = gameObject();
    title = UGUIUtility::FindComponent<engine::Text>(root, "Tips_bg/Title/Text");
    contentTips = UGUIUtility::FindComponent<engine::Text>(root, "Tips_bg/Text");
    IconImage = UGUIUtility::FindComponent<engine::Image>(root, "Tips_bg/Icon");
    claimButton = UGUIUtility::FindComponent<engine::Button>(root, "Tips_bg/Button");
    closeBtn = UGUIUtility::FindComponent<engine::Button>(root, "Tips_bg/Close");
    claimButtonText = UGUIUtility::FindComponent<engine::Text>(root, "Tips_bg/Button/Text");
    // The listeners capture a handle instead of a bare this, so a click after the page is gone
    // does nothing.
    engine::Handle<UIWindowTips> self(this);
    if (claimButton) claimButton->onClick.AddListener(this, [self] {
            if (self) self->OnClickClaimButton();
        });
    if (closeBtn) closeBtn->onClick.AddListener(this, [self] {
            if (self) self->OnClickClostBtn();
        });
}

void UIWindowTips::OnBeginOpen(bool) {
    // A parameter of neither type falls through both branches and leaves the window as it is, for
    // the caller to fill.
    if (auto* params = pageParam.As<WindowTipsParams>()) {
        WindowTipsCallback callback;
        auto it = params->find(CallBack);
        if (it != params->end()) {
            if (auto* c = std::any_cast<WindowTipsCallback>(&it->second)) callback = *c;
        }
        Init(TextOf(*params, Title), TextOf(*params, Content), TextOf(*params, BtnText), TextOf(*params, IconStr),
             TextOf(*params, TipsFrom), std::move(callback), false);
    } else if (auto* request = pageParam.As<WindowTipsRequest>()) {
        LocalLanguage* texts = LocalLanguage::Instance();
        WindowTipsCallback callback;
        // The adapter drops the page and the flag, which the request's callback does not take. It
        // is made only for a set callback: a lambda around an empty function would pass the test
        // on action and throw when called.
        if (request->callback) callback = [done = request->callback](PageBase*, bool) { done(); };
        Init(texts->Item(request->titleTextId), texts->Item(request->contentTextId), texts->Item(request->buttonTextId),
             request->icon, request->tipsFrom, std::move(callback), request->showCloseButton);
    }
}

void UIWindowTips::Init(const std::string& pTitle, const std::string& content, const std::string& btnText,
                        const std::string& iconStr, const std::string& pTipsFrom, WindowTipsCallback callback,
                        bool isShowCloseBtn) {
    if (title) title->SetText(pTitle);
    if (contentTips) contentTips->SetText(content);
    if (claimButtonText) claimButtonText->SetText(btnText);
    action = std::move(callback);
    tipsFrom = pTipsFrom;
    if (IconImage) {
        // Held by the page, so closing the page releases it; a missing sprite keeps its name for the
        // placeholder drawing.
        const std::string path = std::string(TIPS_ICON_PATH) + "/" + iconStr;
        IconImage->SetSprite(ResourcesManager::Instance()->Load<engine::Sprite>(path, AssetOwner(this)));
        if (IconImage->sprite()) {
            // The native size comes from the sprite, so it is applied only when one was loaded.
            IconImage->SetNativeSize();
        } else {
            IconImage->SetSpriteName(path);
        }
    }
    if (closeBtn) closeBtn->gameObject()->SetActive(isShowCloseBtn);
}

void UIWindowTips::OnClickClaimButton() {
    if (tipsFrom == BREAK_ICE && claimButton) {
        // Locked for the whole flight, so a second tap cannot start another effect and routine.
        // The timer at the end of BreakIceFly unlocks it.
        claimButton->SetInteractable(false);
        engine::GameObject* effect =
            ResourcesManager::Instance()->Instantiate(BREAK_ICE_EFFECT, claimButton->gameObject(), true);
        if (effect) {
            effect->SetAsLastSibling();
            effect->SetLocalPosition({});
        }
        StartRoutine(BreakIceFly(effect));
    } else {
        Close();
    }
    if (action) {
        // The callback runs on the tap itself, without waiting for the flight. It is called
        // through a copy because it receives the page and may call Init, which overwrites action.
        auto callback = action;
        callback(this, true);
    }
}

// The effect is passed as a handle and tested at each use: if it failed to load or is destroyed on
// the way, the routine still runs its time, raises the event and closes the page.
engine::Routine UIWindowTips::BreakIceFly(engine::Handle<engine::GameObject> effect) {
    // The trail moves to the top bar's gift tip, linearly on game time.
    const engine::Vec3 from = effect ? effect->Position() : engine::Vec3();
    const engine::Vec3 to = PageManager::Instance()->GetGiftTipPos();
    float elapsed = 0;
    while (elapsed < BREAK_ICE_FLY_TIME) {
        co_await engine::NextFrame();
        elapsed += engine::Time::DeltaTime();
        // After 0.15 of the 0.3 seconds the trail is halfway. The min stops a long last frame from
        // overshooting: 0.36 / 0.3 = 1.2 is cut to 1.
        if (effect) effect->SetPosition(engine::Vec3::Lerp(from, to, std::min(elapsed / BREAK_ICE_FLY_TIME, 1.0f)));
    }
    EventDispatcher::TriggerEvent<EventKey::E_IsShowGift>(true);
    engine::Handle<UIWindowTips> self(this);
    // The page stays for one more timer run after the trail arrives. The effect is destroyed
    // before the page is tested, so its removal does not depend on the page still existing.
    closeTimer = TimerBase::RegisterTimerTrigger(
        BREAK_ICE_FLY_TIME,
        [self, effect] {
            if (effect) engine::Destroy(effect.Get());
            if (!self) return;
            if (self->claimButton) self->claimButton->SetInteractable(true);
            self->Close();
        },
        0.1f, this);
    closeTimer->Run();
}

void UIWindowTips::OnClickClostBtn() { Close(); }

}  // namespace lexora
