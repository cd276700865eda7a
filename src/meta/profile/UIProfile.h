// The profile page "UIProfile": the nick name input, the avatar pane (eight passes over the head icon
// lists) and the frame pane (sorted frame tasks; wear, take off, unlock marks).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/anim/Animator.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "meta/profile/HeadViews.h"
#include "meta/profile/ProfileApi.h"
#include "ui/framework/widgets/UINameInput.h"
#include "ui/framework/pages/PageBase.h"

namespace lexora {

class UIProfile : public PageBase {
public:
    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    void OnClosed() override;

    void OnSelectPage(int selected);
    void OnOKClicked();
    void OnCloseBtnClicked() { Close(); }
    void OnClickHeadFrame(UIHeadFrameCell& cell);
    void OnClickHeadIcon(UIHeadIconCell& cell);

    // What the page shows (the driver's state and tests).
    int CurSelected() const { return curSelected; }
    std::vector<int> AvatarOrder() const;
    std::vector<std::string> FrameOrder() const;
    UINameInput* NameInput() const { return InputName.Get(); }

    // The avatar order of the eight passes over the manager's lists (de-duplicated by id).
    static std::vector<int> AvatarPasses(const HeadIconManager& icons);
    // The frame order: earned tasks first, the later unlock first, then the row id.
    static void SortFrames(std::vector<TaskInfoCell>& tasks);
    // The toast of a frame not yet earned.
    static std::string FrameLockedText(const TaskInfoCell& task);
    // The wheel's frame hint: the picture of the frame whose chip the open wheel offers while the frame
    // still lacks a chip; none (no hint) without an open stage or chip, for a complete frame, or when
    // the frame's picture does not load.
    static std::shared_ptr<engine::Sprite> WheelFrameHintPicture(ProfileWheelApi& wheel, const HeadFrameManager& frames);

private:
    void InitHeadFrameUI();
    void InitHeadIconUI();
    void RefreshRedFlags();
    void ClearFrameCells();
    void ClearIconCells();
    void ShowWheelFrameHint();
    void ScrollToTop();
    void PlayUnlockAnimation();

    engine::Handle<engine::GameObject> ui_cell, ui_IconCell, CaseToggle, btnAvatar, btnFrame, btnReturn, headGO, headFrameGO, tipsObj,
        tipsIcon, headFrameRedFlag, headIconRedFlag, ScrollRectTransHeadFrame, ScrollRectTransHead, OKButton;
    engine::Handle<engine::Animator> selectedAni;
    engine::Handle<UINameInput> InputName;
    int curSelected = 0;
    std::vector<std::unique_ptr<UIHeadFrameCell>> fameShowCellList;
    std::vector<std::unique_ptr<UIHeadIconCell>> iconShowCellList;
};

}  // namespace lexora
