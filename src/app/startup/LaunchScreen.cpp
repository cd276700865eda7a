/*
 * Shows the launch artwork, version line and progress bar while start-up runs. Awake picks a
 * seasonal style by the local date and applies its sprites over the template's own. Update then
 * moves mCurrentProgress towards mTargetProgress frame by frame, and the screen destroys its own
 * object once the bar is full.
 */
#include "app/startup/LaunchScreen.h"

#include <algorithm>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "app/helpers/CommonMethod.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/assets/AssetStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "platform/NativeBridge.h"

namespace lexora {

namespace {

// A style time of the given year; a text that does not parse gives 1970-01-01.
engine::DateTime ParseStyleTime(int year, const std::string& monthDayTime) {
    return CommonMethod::TryParseDateTime(std::to_string(year) + "/" + monthDayTime, "yyyy/M/dd HH:mm:ss");
}

// 32-bit FNV-1a as eight hex digits: identifies a device in a support request without showing its id.
std::string ShortDigest(const std::string& text) {
    uint32_t h = 2166136261u;
    for (unsigned char c : text) {
        h ^= c;
        h *= 16777619u;
    }
    char buf[9];
    // Padded with leading zeros to eight digits; the ninth byte of the buffer holds the
    // terminator.
    std::snprintf(buf, sizeof buf, "%08x", h);
    return buf;
}

// Puts a style's sprite on an image; a sprite that is not packaged leaves the template's own look
// (rather than a placeholder over the whole screen).
void ApplyStyleSprite(engine::Image* image, const std::string& path) {
    if (!image || path.empty()) return;
    if (!engine::AssetStore::Get().Exists(engine::AssetStore::BundlePath(path), engine::AssetType::Sprite)) {
        engine::Debug::LogWarning("LaunchScreen: no sprite '" + path + "'; the default artwork stays");
        return;
    }
    image->LoadSprite(path);
}

}  // namespace

bool LaunchScreenStyle::FromJson(const nlohmann::ordered_json& j, LaunchScreenStyle* out, std::string* error) {
    if (!j.is_object()) {
        *error = "a launch screen style is an object";
        return false;
    }
    // Fields are collected in a local style and moved to the output only at the end, so a failed
    // parse leaves *out unchanged. A missing key keeps the field's default, and unknown keys are
    // ignored.
    LaunchScreenStyle style;
    for (auto [key, field] : {std::pair{"startTime", &style.startTime}, std::pair{"endTime", &style.endTime},
                              std::pair{"background", &style.background}, std::pair{"logo", &style.logo}}) {
        if (!j.contains(key)) continue;
        if (!j[key].is_string()) {
            *error = std::string("launch screen style field '") + key + "' is not a string";
            return false;
        }
        *field = j[key].get<std::string>();
    }
    *out = std::move(style);
    return true;
}

nlohmann::ordered_json LaunchScreenStyle::ToJson() const {
    return {{"startTime", startTime}, {"endTime", endTime}, {"background", background}, {"logo", logo}};
}

int LaunchScreen::SelectStyle(const std::vector<LaunchScreenStyle>& styles, engine::DateTime now) {
    // The first matching entry wins, so where periods overlap, the order of the list decides.
    for (size_t i = 0; i < styles.size(); ++i) {
        engine::DateTime start = ParseStyleTime(now.Year(), styles[i].startTime);
        engine::DateTime end = ParseStyleTime(now.Year(), styles[i].endTime);
        // Styles carry no year, so an end before its start means the period crosses New Year. For
        // 12/20 to 1/05, on 25 December the end moves to next year, and on 3 January the start
        // moves back to last year; both dates match. In June the start also moves back, but the
        // end has passed, so nothing matches.
        if (end < start) {
            if (now < start) {
                start = start.AddYears(-1);
            } else {
                end = end.AddYears(1);
            }
        }
        if (start <= now && now <= end) return static_cast<int>(i);
    }
    return -1;
}

void LaunchScreen::Awake() {
    engine::DateTime now = engine::Clock::LocalNow();
    int style = SelectStyle(styles, now);
    if (style >= 0) {
        ApplyStyleSprite(background.Get(), styles[style].background);
        ApplyStyleSprite(logo.Get(), styles[style].logo);
    }
    // Set without notifying, so moving the bar from code does not raise the slider's change event.
    if (engine::Slider* bar = slider.Get()) bar->SetValueWithoutNotify(0);
    ShowFeedPanel();
}

void LaunchScreen::ShowFeedPanel() {
    if (engine::Text* text = versionInfo.Get()) {
        text->SetText("v" + engine::Application::Version() + "." + ShortDigest(platform::NativeBridge::GetUserId()));
    }
}

void LaunchScreen::Update() {
    if (mCurrentProgress < mTargetProgress) {
        // Capped at the target, so a long frame cannot overshoot: from 0.58 with a step of 0.05
        // and a target of 0.6, the bar stops at 0.6.
        mCurrentProgress = std::min(mCurrentProgress + engine::Time::DeltaTime() * sliderIncreaseSpeed, mTargetProgress);
        if (engine::Slider* bar = slider.Get()) bar->SetValueWithoutNotify(mCurrentProgress);
    }
    // Tests the shown progress, not the target, so the bar has to run its full length before the
    // screen goes. After that, GApplication's handles to the screen and its panels come up empty.
    if (mCurrentProgress >= 1.0f) engine::Destroy(gameObject());
}

}  // namespace lexora
