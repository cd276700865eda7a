// The bonus-word list (page "ExtraWord"), opened from the bonus-word button: the bonus words of the
// level and, in main and endless levels, the stage slider with the bee it earns. The panel grows out of
// its arrow, which points at the button.
#pragma once

#include <vector>

#include "engine/Object.h"
#include "ui/framework/pages/PageBase.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine

namespace lexora {

class UiExtraWord : public PageBase {
public:
    // The list's layout measures are those of a 1080 x 1920 screen, drawn on our 720 x 1280 one.
    static constexpr float kReference = 720.0f / 1080.0f;
    static constexpr float kTallPanel = 1120 * kReference;
    static constexpr float kShortPanel = 640 * kReference;
    // With the bee line and without: the title's top offset, the title word's and the close button's
    // heights.
    static constexpr float kTitleTop[2] = {0, 203 * kReference};
    static constexpr float kTitleWordY[2] = {-33 * kReference, 174.45f * kReference};
    static constexpr float kCloseY[2] = {20 * kReference, 215.73f * kReference};

    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    void OnBeginClose() override;

    // The word texts made so far (the first ones show the words).
    const std::vector<engine::Handle<engine::Text>>& WordItems() const { return mExtraWordItems; }

private:
    void SetBeeInfoShown(bool shown);
    void FillList();

    engine::Handle<engine::RectTransform> panelTransform;
    engine::Handle<engine::RectTransform> arrowTransform;
    engine::Handle<engine::Image> slider;
    engine::Handle<engine::Text> goldCount;
    engine::Handle<engine::ScrollRect> scrollRect;
    engine::Handle<engine::GameObject> itemRoot;
    engine::Handle<engine::Text> itemAsset;
    engine::Handle<engine::GameObject> beeInfoGo;
    engine::Handle<engine::RectTransform> title;
    engine::Handle<engine::RectTransform> titleWord;
    engine::Handle<engine::RectTransform> clostBtnRt;
    std::vector<engine::Handle<engine::Text>> mExtraWordItems;
};

}  // namespace lexora
