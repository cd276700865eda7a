// The how-to-play page ("HowToPlay"): a short row of animated pages, swiped or stepped through with the
// previous and next buttons, one dot per page. Only the page shown animates.
#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/anim/Animator.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "ui/framework/pages/PageBase.h"

namespace lexora {

class UiHowToPlay : public PageBase {
public:
    // Pages the scroll position and the swipe count with; the buttons count the dots.
    static constexpr int pageNum = 3;
    // Horizontal pointer travel (pixels) beyond which a swipe turns the page.
    static constexpr float SwipeDistance = 50;
    // A move covers the distance in this many frames.
    static constexpr float MoveFrames = 15;

    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    void OnOpened(bool pIsBack) override;
    void OnClosed() override;
    void Update() override;

    void NextPageEvent();
    void LastPageEvent();
    void OnBeginDrag(engine::PointerEventData& e);
    void OnDrag(engine::PointerEventData& e);
    void OnEndDrag(engine::PointerEventData& e);

    engine::Handle<engine::Button> closePanelBtn;
    engine::Handle<engine::Button> nextBtn;
    engine::Handle<engine::Button> lastBtn;
    engine::Handle<engine::GameObject> signParent;
    engine::Handle<engine::ScrollRect> scrollRect;

    std::vector<engine::Handle<engine::GameObject>> signs;
    int signCount = 0;
    std::vector<engine::Handle<engine::Animator>> animations;
    int pageIndex = 0;
    float targetPosValue = 0;
    float moveSpeed = 0;
    bool startMove = false;
    engine::Vec2 deltaValue;

private:
    engine::Routine ResetNextFrame();
    void MovePage();
    void ShowPage();
    void ShowSign(int index);
    void SetAnimationsEnabled(bool enabled);
};

}  // namespace lexora
