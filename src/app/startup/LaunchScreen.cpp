#include "app/startup/LaunchScreen.h"

#include <algorithm>
#include <cstdio>

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "online/NativeBridge.h"

namespace lexora {

namespace {

// "yyyy/M/dd HH:mm:ss" read strictly: one or two month digits, two digits for the other fields.
// A text that does not parse gives 1970-01-01.
engine::DateTime ParseStyleTime(int year, const std::string& monthDayTime) {
    const engine::DateTime epoch(1970, 1, 1);
    const std::string& t = monthDayTime;
    size_t i = 0;
    auto number = [&](size_t minDigits, size_t maxDigits, int* out) {
        size_t begin = i;
        int v = 0;
        while (i < t.size() && i - begin < maxDigits && t[i] >= '0' && t[i] <= '9') v = v * 10 + (t[i++] - '0');
        *out = v;
        return i - begin >= minDigits;
    };
    auto expect = [&](char c) { return i < t.size() && t[i++] == c; };
    int mo, d, h, mi, sec;
    bool ok = number(1, 2, &mo) && expect('/') && number(2, 2, &d) && expect(' ') && number(2, 2, &h) &&
              expect(':') && number(2, 2, &mi) && expect(':') && number(2, 2, &sec) && i == t.size();
    if (!ok || !engine::DateTime::IsValid(year, mo, d, h, mi, sec)) return epoch;
    return engine::DateTime(year, mo, d, h, mi, sec);
}

// 32-bit FNV-1a as eight hex digits: identifies a device in a support request without showing its id.
std::string ShortDigest(const std::string& text) {
    uint32_t h = 2166136261u;
    for (unsigned char c : text) {
        h ^= c;
        h *= 16777619u;
    }
    char buf[9];
    std::snprintf(buf, sizeof buf, "%08x", h);
    return buf;
}

}  // namespace

int LaunchScreen::SelectStyle(const std::vector<LaunchScreenStyle>& styles, engine::DateTime now) {
    for (size_t i = 0; i < styles.size(); ++i) {
        engine::DateTime start = ParseStyleTime(now.Year(), styles[i].startTime);
        engine::DateTime end = ParseStyleTime(now.Year(), styles[i].endTime);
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
        background = styles[style].background;
        logo = styles[style].logo;
    }
    slider = 0;
    ShowFeedPanel();
}

void LaunchScreen::ShowFeedPanel() {
    versionInfo = "v" + engine::Application::Version() + "." + ShortDigest(NativeBridge::GetUserId());
}

void LaunchScreen::Update() {
    if (mCurrentProgress < mTargetProgress) {
        mCurrentProgress = std::min(mCurrentProgress + engine::Time::DeltaTime() * sliderIncreaseSpeed, mTargetProgress);
        slider = mCurrentProgress;
    }
    if (mCurrentProgress >= 1.0f) engine::Destroy(gameObject());
}

}  // namespace lexora
