#include "home/UiMain.h"

#include "app/helpers/CommonMethod.h"
#include "app/helpers/LocalLanguage.h"
#include "engine/anim/Animator.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "ui/framework/messages/ToastType2.h"
#include "ui/framework/pages/PageManager.h"

namespace lexora {

engine::Tween UiMain::Show(const engine::Handle<engine::GameObject>& button, bool shown, bool clickable) {
    engine::GameObject* go = button.Get();
    if (!go) return {};
    engine::Tween fade;
    if (auto* group = go->GetComponent<engine::CanvasGroup>()) {
        engine::Tweens::Kill(group);
        fade = engine::Tweens::Fade(group, shown ? 1.0f : 0.0f, kButtonFadeTime);
    }
    if (auto* graphic = go->GetComponent<engine::Graphic>()) graphic->SetRaycastTarget(shown && clickable);
    return fade;
}

void UiMain::SetShopButtonActive(bool active) {
    Show(shopButton, shopShown = active);
    if (shopEffect) shopEffect->SetActive(active);
}

void UiMain::SetShopButtonActiveTemp(bool active) {
    engine::Tween fade = Show(shopButton, active, false);
    if (shopEffect) shopEffect->SetActive(active);
    if (active) return;
    // The coin counter's parts come back once the fade-out has ended (not when a new fade cut it short).
    engine::Handle<UiMain> self(this);
    auto showGold = [self] {
        if (UiMain* bar = self.Get()) bar->SetGoldBtnAndBgAndAddImageIsShow(true);
    };
    if (fade) {
        fade.OnComplete(showGold);
    } else {
        showGold();
    }
}

void UiMain::SetShopButtonEnable(bool active) {
    if (engine::GameObject* go = shopButton.Get()) {
        if (auto* graphic = go->GetComponent<engine::Graphic>()) graphic->SetRaycastTarget(active);
    }
}

void UiMain::SetGoldBtnAndBgAndAddImageIsShow(bool isShow) {
    for (auto* part : {&goldBg, &goldButtonImage, &goldPlus}) {
        if (*part) (*part)->SetActive(isShow);
    }
}

void UiMain::SetWindZoneActive(bool active) {
    if (windZone) windZone->SetActive(active);
}

int32_t UiMain::GetCupScore() const {
    engine::Text* text = cupScoreText.Get();
    return text ? CommonMethod::TryParseInt(text->text()) : 0;
}

void UiMain::SetToastScales(bool toastLine) {
    if (engine::Text* line = toastText.Get()) line->gameObject()->SetLocalScale(engine::Vec3::One() * (toastLine ? 1.0f : 0.0f));
    if (ToastType2* panel = toastType2.Get()) panel->gameObject()->SetLocalScale(engine::Vec3::One() * (toastLine ? 0.0f : 1.0f));
}

void UiMain::SetToast2Flag(bool on) {
    ToastType2* panel = toastType2.Get();
    if (!panel) return;
    if (auto* animator = panel->GetComponent<engine::Animator>()) {
        animator->SetBool("on", on);
    } else if (!on) {
        panel->gameObject()->SetLocalScale(engine::Vec3());
    }
}

void UiMain::ShowToast(int32_t InId, const std::string& InParams) {
    const std::string text = CommonMethod::ReplaceAll(LocalLanguage::Instance()->Item(InId), "{0}", InParams);
    engine::Text* toast = toastText.Get();
    if (!toast) return;
    toast->SetText(text);
    toast->gameObject()->SetActive(true);
    SetToastScales(true);
    toastTimer_.Kill();
    engine::Handle<engine::Text> line(toast);
    toastTimer_ = engine::Tweens::DelayedCall(kToastTime, [line] {
        if (engine::Text* t = line.Get()) t->gameObject()->SetActive(false);
    }).SetTarget(this);
}

void UiMain::ShowToast2(int32_t InId, int32_t InTitleId, const std::string& InTitleParams, engine::GameObject* icon,
                        const std::vector<std::string>& InParams) {
    ToastType2* panel = toastType2.Get();
    if (!panel) return;
    panel->ShowToast(InId, InTitleId, InTitleParams, icon, InParams);
    SetToastScales(false);
    SetToast2Flag(true);
    toastTimer_.Kill();
    engine::Handle<UiMain> self(this);
    toastTimer_ = engine::Tweens::DelayedCall(kToast2Time, [self] {
        if (UiMain* bar = self.Get()) bar->SetToast2Flag(false);
    }).SetTarget(this);
}

void UiMain::OnBackClick() { PageManager::Instance()->CloseCurrentPage(); }

}  // namespace lexora
