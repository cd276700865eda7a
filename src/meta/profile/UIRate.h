// The rating prompt ("Rate"): five stars and one button. Four or five stars lead to the app's own store
// page (and the prompt is never offered again), one to three to the feedback mail. The level flow opens
// it before the next level and starts that level once it has closed.
#pragma once

#include <string>
#include <vector>

#include "engine/Object.h"
#include "ui/framework/pages/PageBase.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace lexora {

enum class GuideRateResult { close = 0, ok = 1, submit = 2 };

class UIRate : public PageBase {
public:
    static constexpr const char* kPageName = "Rate";
    static constexpr int kHighText = 70569;
    static constexpr int kLowText = 70008;
    static const char* ResultName(GuideRateResult result);

    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    void OnOpened(bool pIsBack) override;
    void OnBeginClose() override;

    // Star pStarIndex (0-based) tapped.
    void OnClickRateStarNew(int pStarIndex);
    // The older handler: lights the static stars 0 to the index and sets the rating only.
    void OnClickRateStar(int pStarIndex);
    void OnClickRateButton();

    int StarCount() const { return static_cast<int>(starsLightAni.size()); }
    int Rate() const { return mRate; }
    GuideRateResult Result() const { return mResult; }
    // The animated stars' "Show" values, and the button's label.
    std::vector<bool> ShownStars() const { return shown_; }
    std::string ButtonLabel() const;

    std::vector<engine::Handle<engine::Image>> starsLight;
    std::vector<engine::Handle<engine::GameObject>> starsLightAni;
    engine::Handle<engine::Text> btnText;

private:
    void ShowStar(int index, bool show);
    void SetLabel();

    int mRate = 0;
    GuideRateResult mResult = GuideRateResult::close;
    std::vector<bool> shown_;
};

}  // namespace lexora
