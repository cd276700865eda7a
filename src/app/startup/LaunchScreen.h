// The start-up overlay: seasonal artwork chosen by date, the version line and the progress bar, on
// the template "UI/Launch/LaunchScreen". The bar moves toward the target set by start-up at
// sliderIncreaseSpeed units per second; when it reaches 1 the launch screen's object (with the notice
// box, tracking panel and retry page) goes.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Object.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class Image;
class Slider;
class Text;
}  // namespace engine

namespace lexora {

class LaunchScreenStyle {
public:
    // Month, day and time of day, in the form that follows the year in "yyyy/M/dd HH:mm:ss".
    std::string startTime;
    std::string endTime;
    // Sprite paths for the background and logo images.
    std::string background;
    std::string logo;

    // Template form: {"startTime": "12/20 00:00:00", "endTime": "1/05 23:59:59", "background": path,
    // "logo": path}.
    static bool FromJson(const nlohmann::ordered_json& j, LaunchScreenStyle* out, std::string* error);
    nlohmann::ordered_json ToJson() const;
};

class LaunchScreen : public engine::Component {
public:
    // Where the scene "Game" finds the overlay.
    static constexpr const char* TemplatePath = "UI/Launch/LaunchScreen";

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
    engine::Handle<engine::Image> background;
    engine::Handle<engine::Image> logo;
    engine::Handle<engine::Slider> slider;  // the bar, 0 to 1
    engine::Handle<engine::Text> versionInfo;
    float sliderIncreaseSpeed = 1;

private:
    float mCurrentProgress = 0;
    float mTargetProgress = 0;

    LEXORA_FIELDS(LaunchScreen, styles, background, logo, slider, versionInfo, sliderIncreaseSpeed);
};

}  // namespace lexora
