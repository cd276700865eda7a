// A text that counts down whole seconds on unscaled time (a paused game does not stop it), or to a
// moment of the server clock, then shows an end text and calls back.
//
// Counting: "m:ss" style with the hours only from an hour up ("01:15", "1:02:05"); with the
// day-and-hour format the time left on the server clock ("1d 5h" or "03:04:05"). The text changes at
// most once a second. While the object is inactive the seconds left do not decrease.
#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/assets/BoundFields.h"
#include "engine/ui/Text.h"

namespace lexora {

class UICountDown : public engine::Component {
public:
    engine::Handle<engine::Text> timeText;
    // Language text id of the end text.
    int finishTextID = 0;

    void Update() override;

    // Counts down the seconds; endStr (when not empty) wins over finishTextID at the end.
    void Show(int pSeconds, const std::string& endStr = "", std::function<void()> pOnCountDownOver = {});
    // Counts down to a moment of the server clock; a moment already past ends at once.
    void Show(engine::DateTime pFinishTime, std::function<void()> pOnCountDownOver, bool pIsDayHourFormat = false,
              const std::string& endStr = "");
    // Ends the count-down now: the end text (or a hidden object when it is empty), then the callback.
    void CountDownOver();
    void Hide();
    // Stops counting and shows a fixed text, which also replaces every later end text.
    void CodeSetEndTimeText(const std::string& text);

    bool Finished() const { return mFinished; }
    double RemainSeconds() const { return mRemainSeconds; }

    // The plain format of whole seconds: "mm:ss", with "h:" in front from 3600 seconds up.
    static std::string FormatSeconds(int seconds);

private:
    void SetTimeText(const std::string& value);

    double mRemainSeconds = 0;
    int mShownSeconds = 0;
    bool mFinished = false;
    std::function<void()> mOnCountDownOver;
    std::string endDesc;
    bool isDayHourFormat = false;
    engine::DateTime finishTime;
    std::string codeSetEndTimeText;

    LEXORA_FIELDS(UICountDown, timeText, finishTextID);
};

}  // namespace lexora
