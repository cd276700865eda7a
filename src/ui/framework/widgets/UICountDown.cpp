#include "ui/framework/widgets/UICountDown.h"

#include "app/helpers/GameTools.h"
#include "app/helpers/LocalLanguage.h"
#include "app/startup/GameManager.h"
#include "engine/GameObject.h"
#include "engine/StringFormat.h"
#include "engine/Time.h"

namespace lexora {

std::string UICountDown::FormatSeconds(int seconds) {
    int hours = seconds / 3600;
    int minutes = seconds % 3600 / 60;
    int secs = seconds % 60;
    if (seconds >= 3600) return engine::StringFormat::Format("{0}:{1:D2}:{2:D2}", hours, minutes, secs);
    return engine::StringFormat::Format("{0:D2}:{1:D2}", minutes, secs);
}

void UICountDown::SetTimeText(const std::string& value) {
    if (timeText) timeText->SetText(value);
}

void UICountDown::Update() {
    if (mFinished) return;
    mRemainSeconds -= engine::Time::UnscaledDeltaTime();
    if (mRemainSeconds <= 0) {
        CountDownOver();
        return;
    }
    int whole = static_cast<int>(mRemainSeconds);
    if (whole == mShownSeconds) return;
    mShownSeconds = whole;
    if (!isDayHourFormat) {
        SetTimeText(FormatSeconds(whole));
        return;
    }
    engine::TimeSpan left = finishTime - GameManager::ServerTime();
    SetTimeText(GameTools::FormatLeftTime(left));
    if (left.TotalSeconds() <= 0) CountDownOver();
}

void UICountDown::Show(int pSeconds, const std::string& endStr, std::function<void()> pOnCountDownOver) {
    mOnCountDownOver = std::move(pOnCountDownOver);
    mRemainSeconds = pSeconds;
    endDesc = endStr;
    gameObject()->SetActive(true);
    mFinished = false;
}

void UICountDown::Show(engine::DateTime pFinishTime, std::function<void()> pOnCountDownOver, bool pIsDayHourFormat,
                       const std::string& endStr) {
    finishTime = pFinishTime;
    mOnCountDownOver = pOnCountDownOver;
    endDesc = endStr;
    isDayHourFormat = pIsDayHourFormat;
    double seconds = (finishTime - GameManager::ServerTime()).TotalSeconds();
    if (seconds > 0) {
        Show(static_cast<int>(seconds) + 1, endStr, std::move(pOnCountDownOver));
    } else {
        CountDownOver();
    }
}

void UICountDown::CountDownOver() {
    mFinished = true;
    std::string end = !endDesc.empty() ? endDesc : LocalLanguage::Instance()->Item(finishTextID);
    if (end.empty()) {
        gameObject()->SetActive(false);
    } else {
        SetTimeText(end);
    }
    if (mOnCountDownOver) {
        auto callback = mOnCountDownOver;
        callback();
    }
    if (!codeSetEndTimeText.empty()) {
        gameObject()->SetActive(true);
        SetTimeText(codeSetEndTimeText);
    }
}

void UICountDown::Hide() { gameObject()->SetActive(false); }

void UICountDown::CodeSetEndTimeText(const std::string& text) {
    codeSetEndTimeText = text;
    mFinished = true;
    SetTimeText(text);
}

}  // namespace lexora
