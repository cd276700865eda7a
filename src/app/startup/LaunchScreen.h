// The start-up overlay: seasonal artwork chosen by date, the version line and the progress bar.
// The bar moves toward the target set by start-up at sliderIncreaseSpeed units per second; when it
// reaches 1 the launch screen's object (with the notice box, tracking panel and retry page) goes.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/DateTime.h"

namespace lexora {

class LaunchScreenStyle {
public:
    // Month, day and time of day, in the form that follows the year in "yyyy/M/dd HH:mm:ss".
    std::string startTime;
    std::string endTime;
    std::string background;
    std::string logo;
};

class LaunchScreen : public engine::Component {
public:
    void Awake() override;
    void Update() override;

    void SetTargetProgress(float p) { mTargetProgress = p; }
    void AddTargetProgress(float p) { mTargetProgress += p; }
    float TargetProgress() const { return mTargetProgress; }
    float CurrentProgress() const { return mCurrentProgress; }
    // The version line: "v", the app version, "." and a short digest of the device's user id.
    void ShowFeedPanel();
    // The style that applies at a local time, or none (-1).
    static int SelectStyle(const std::vector<LaunchScreenStyle>& styles, engine::DateTime now);

    std::vector<LaunchScreenStyle> styles;
    std::string background = "UI/Launch/launch_bg";
    std::string logo = "UI/Launch/logo";
    float slider = 0;  // the bar's value, 0 to 1
    std::string versionInfo;
    float sliderIncreaseSpeed = 1;

private:
    float mCurrentProgress = 0;
    float mTargetProgress = 0;
};

}  // namespace lexora
