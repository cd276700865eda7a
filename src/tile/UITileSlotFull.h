// The continue host page "UITileSlotFull": opened by the engines when a tile level is lost or left,
// with a UITileSlotFullParam whose mode names the situation. It builds the mode's pop-up (PopupFactory),
// lends it its title, texts and two buttons, and lays out the progress strip above it: the levels
// around the level being played, or on the tower's confirmation showing the floors around the current
// one with the remaining failures as balloons.
//
// It also opens from the driver: "open UITileSlotFull MODE" (a mode number), and from an engine that
// passes a JSON object ({"mode": 9}).
#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "tile/TilePopup.h"
#include "ui/framework/pages/PageBase.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace lexora {

// A node of the progress strip: a level (or tower floor) with its segment of the bar.
class ProgressNode : public engine::Component {
public:
    void SetNodeIndex(int index);
    void SetIsCurrentNode();
    void ShowGift();
    void Show();
    void Hide();
    void IsFirst(bool isFill) { SetShape(0, isFill); }
    void IsMid(bool isFill) { SetShape(1, isFill); }
    void IsEnd(bool isFill) { SetShape(2, isFill); }
    void ShowFloor(bool isReward, bool withGift, int floor);

    // Set on the template.
    engine::Handle<engine::Text> levelText;
    engine::Handle<engine::Image> firstImage, midImage, endImage;
    engine::Handle<engine::Image> firstImageBg, midImageBg, endImageBg;
    engine::Handle<engine::GameObject> openedEffect;
    engine::Handle<engine::GameObject> gift;
    engine::Handle<engine::GameObject> floor;

private:
    void SetShape(int shape, bool isFill);

    LEXORA_FIELDS(ProgressNode, levelText, firstImage, midImage, endImage, firstImageBg, midImageBg, endImageBg,
                  openedEffect, gift, floor);
};

// What one node of the strip shows.
struct StripNode {
    enum Shape { First = 0, Mid = 1, End = 2 };
    int index = 0;
    bool shown = false;
    Shape shape = Mid;
    bool filled = false;
    bool current = false;    // level mode: the level being played
    bool reward = false;     // a gift floor
    bool giftShown = false;  // a gift floor not collected yet
};

class UITileSlotFull : public PageBase {
public:
    static constexpr const char* kPageName = "UITileSlotFull";

    // The strip of that many nodes: node i stands for index current - 2 + i, shown within (first, end].
    static std::vector<StripNode> LayoutStrip(int nodeCount, int current, int end, const std::vector<int>& gifts,
                                              const std::vector<int>& opened, bool floorMode, int first);

    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    void OnOpened(bool pIsBack) override;
    void OnBeginClose() override;
    void OnDestroy() override;

    PopupBase* Popup() const { return popup_.get(); }
    SlotFullPageMode Mode() const { return mode; }
    const std::shared_ptr<UITileSlotFullParam>& Param() const { return mParam; }
    void ClickLeft();
    void ClickRight();

    // Set on the template.
    std::vector<engine::Handle<ProgressNode>> nodes;
    engine::Handle<engine::GameObject> plane;
    engine::Handle<engine::GameObject> balloon;

private:
    void SetNode(int current, int end, const std::vector<int>& gifts, const std::vector<int>& opened, bool floorMode, int first);

    std::shared_ptr<UITileSlotFullParam> mParam;
    SlotFullPageMode mode = SlotFullPageMode::NormalFailed;
    // Shared so that a click carried out while the page reopens keeps its pop-up alive.
    std::shared_ptr<PopupBase> popup_;

    LEXORA_FIELDS(UITileSlotFull, nodes, plane, balloon);
};

}  // namespace lexora
