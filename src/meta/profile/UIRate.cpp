/*
 * Shows the rating prompt and leads the player to the store page or the feedback mail, depending
 * on the stars chosen. Opening sets the result to close, and once open all stars are lit; taps
 * then change the rating, and the main button acts on it and sets the result. OnBeginClose reports
 * that result, so close means the button was not used. Ratings count from 1, star indices from 0.
 */
#include "meta/profile/UIRate.h"

#include "analytics/AnalyticsApi.h"
#include "app/helpers/ConfigData.h"
#include "app/helpers/LocalLanguage.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "meta/profile/UINewSet.h"

namespace lexora {

const char* UIRate::ResultName(GuideRateResult result) {
    switch (result) {
        case GuideRateResult::ok: return "ok";
        case GuideRateResult::submit: return "submit";
        default: return "close";
    }
}

void UIRate::OnAwake() {
    // The stars are the children of "Panel/Stars", each with its lit image "Light".
    if (engine::GameObject* stars = gameObject()->FindChild("Panel/Stars")) {
        for (size_t i = 0; i < stars->ChildCount(); ++i) {
            engine::GameObject* star = stars->GetChild(i);
            engine::GameObject* light = star->FindChild("Light");
            if (!light) continue;
            // The index is the star's place among those that have a "Light", not its child number,
            // so it fits both starsLightAni and shown_. If the first child had no light, the
            // second would get index 0.
            const int index = static_cast<int>(starsLightAni.size());
            starsLightAni.emplace_back(light);
            if (auto* image = star->GetComponent<engine::Image>()) starsLight.emplace_back(image);
            if (auto* button = star->GetComponent<engine::Button>()) {
                button->onClick.AddListener(this, [this, index] { OnClickRateStarNew(index); });
            }
        }
    }
    if (engine::GameObject* label = gameObject()->FindChild("Panel/Button/Text")) btnText = label->GetComponent<engine::Text>();
    if (auto* button = gameObject()->FindChild("Panel/Button") ? gameObject()->FindChild("Panel/Button")->GetComponent<engine::Button>() : nullptr) {
        button->onClick.AddListener(this, [this] { OnClickRateButton(); });
    }
    if (auto* close = gameObject()->FindChild("Panel/Close") ? gameObject()->FindChild("Panel/Close")->GetComponent<engine::Button>() : nullptr) {
        close->onClick.AddListener(this, [this] { Close(); });
    }
    // Sized only after all stars are collected, because ShowStar uses one index for both lists.
    shown_.assign(starsLightAni.size(), false);
    for (auto& star : starsLightAni) {
        if (engine::GameObject* go = star.Get()) go->SetActive(false);
    }
    mResult = GuideRateResult::close;
}

void UIRate::ShowStar(int index, bool show) {
    // The flag is written before the handle is tested, so it records the wanted state even when
    // the star's object is gone.
    shown_[static_cast<size_t>(index)] = show;
    engine::GameObject* go = starsLightAni[static_cast<size_t>(index)].Get();
    if (!go) return;
    go->SetActive(show);
    if (auto* animator = go->GetComponent<engine::Animator>()) animator->SetBool("Show", show);
}

void UIRate::SetLabel() {
    // With 5 stars, ratings 4 and 5 give the high text and 1 to 3 the low one. OnClickRateButton
    // uses the same limit, so both must change together or the label no longer fits where the
    // button leads.
    if (btnText) btnText->SetText(LocalLanguage::Instance()->Item(mRate >= StarCount() - 1 ? kHighText : kLowText));
}

void UIRate::OnBeginOpen(bool) {
    mResult = GuideRateResult::close;
    // Cleared on opening and not on an answer, so closing the prompt unrated leaves it false too.
    DataManager::Instance()->SetBool("GuideRateShow", false);
    AnalyticsApi::Current().LogCustomEvent("tutorial_rate_show", {});
}

void UIRate::OnOpened(bool) {
    // The prompt starts at the full rating, so pressing the button without touching a star takes
    // the store branch.
    mRate = StarCount();
    for (int i = 0; i < StarCount(); ++i) ShowStar(i, true);
    SetLabel();
}

void UIRate::OnClickRateStarNew(int pStarIndex) {
    if (pStarIndex < 0 || pStarIndex >= StarCount()) return;
    mRate = pStarIndex + 1;
    for (int i = 0; i <= pStarIndex; ++i) ShowStar(i, true);
    // Only stars still lit are switched off. With 5 lit, a tap on index 2 sets the rating to 3 and
    // hides stars 3 and 4.
    for (int i = pStarIndex + 1; i < StarCount(); ++i) {
        if (shown_[static_cast<size_t>(i)]) ShowStar(i, false);
    }
    SetLabel();
}

void UIRate::OnClickRateStar(int pStarIndex) {
    for (size_t i = 0; i < starsLight.size(); ++i) {
        if (engine::Image* image = starsLight[i].Get()) image->gameObject()->SetActive(static_cast<int>(i) <= pStarIndex);
    }
    mRate = pStarIndex + 1;
}

void UIRate::OnClickRateButton() {
    // This is the result of the mail branch; the store branch replaces it. It has to be set before
    // Close(), as OnBeginClose reports it.
    mResult = GuideRateResult::ok;
    if (mRate >= StarCount() - 1) {
        mResult = GuideRateResult::submit;
        DataManager::Instance()->SetBool("GuideRateGotoStore", true);
        engine::Application::OpenURL(ConfigData::GoogleStoreURL());
    } else {
        UINewSet::OpenMail();
    }
    const int level = DataManager::Player ? DataManager::Player->CurrentLevel : 0;
    AnalyticsApi::Current().LogCustomEvent("fb_mobile_rate", {{"level", std::to_string(level)}, {"max_rating_value", "5"},
                                                              {"content_type", "store"}});
    Close();
}

void UIRate::OnBeginClose() {
    AnalyticsApi::Current().LogCustomEvent("tutorial_rate_finish", {{"rateFinishResult", ResultName(mResult)}});
}

std::string UIRate::ButtonLabel() const { return btnText ? btnText->text() : ""; }

}  // namespace lexora
