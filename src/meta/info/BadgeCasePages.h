// The two full pages of the badge case.
//
// "UIBadgeCase": the badges the player owns as cells (latest pick first), under four category toggles
// (all, holiday, achievement, limited by the item's Param2); "Panel/No" when a list is empty. It listens
// to E_RefreshInfoList for its whole life.
//
// "UIBadgeCaseNew": the tab's case, group and sub-group layout as a page with a close button; every case
// is built at creation (the four toggles reach the first four), later only the marks refresh.
#pragma once

#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Routine.h"
#include "engine/assets/BoundFields.h"
#include "meta/info/BadgeCaseModel.h"
#include "meta/info/BadgeCasePage.h"
#include "ui/framework/pages/PageBase.h"

namespace engine {
class GameObject;
class Image;
class ScrollRect;
class Text;
class Toggle;
}  // namespace engine

namespace lexora {

// One owned badge's cell of "UIBadgeCase": icon, name, New (a pick within 24 hours), Favourite, gem.
class UIBadgeCell {
public:
    using Click = std::function<void(int id, const std::vector<std::string>& pickTime, const std::string& extral, int count)>;
    UIBadgeCell(engine::GameObject* obj, int achiveId, std::string extral, std::vector<std::string> pickTime, int count, Click clickHandler);
    void OnClick();

    engine::Handle<engine::GameObject> ui;
    int achiveId = 0;
    std::string extral;
    int count = 0;
    std::vector<std::string> pickTime;

private:
    void InitUI();
    Click clickCallback;
};

class UIBadgeCase : public PageBase {
public:
    static constexpr const char* kPageName = "UIBadgeCase";
    static constexpr int kOwnedCountTextId = 70181;
    static constexpr int kTitleTextId = 74105;
    static constexpr int kNoBadgeTextId = 74106;
    static constexpr int bigFont = 44;
    static constexpr int smallFont = 42;

    ~UIBadgeCase() override;
    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    void OnClosed() override;
    void OnDestroy() override;
    void RefreshInfoList();
    void ShowDetail(int archivId, const std::vector<std::string>& pickTime, const std::string& extral, int count);

    const std::vector<std::unique_ptr<UIBadgeCell>>& cells() const { return showCellList; }
    const badgecase::CaseLists& lists() const { return lists_; }
    bool noShown() const;

private:
    void OnCaseChanged(int index, bool on);
    void ShowList(int index);
    void ReSetToggle();
    void DeleteAndClearAllCells();

    engine::GameObject* ui_cell = nullptr;
    engine::Text* badgeNumDes = nullptr;
    engine::GameObject* NoGO = nullptr;
    engine::GameObject* ScrollViewGO = nullptr;
    engine::ScrollRect* ScrollRectTrans = nullptr;
    std::vector<engine::Toggle*> toggles;
    std::vector<engine::Text*> labels;
    std::vector<engine::Image*> caseImageList;
    std::vector<std::unique_ptr<UIBadgeCell>> showCellList;
    badgecase::CaseLists lists_;
    bool listening_ = false;
};

class UIBadgeCaseNew : public PageBase {
public:
    static constexpr const char* kPageName = "UIBadgeCaseNew";
    static constexpr int kTitleTextId = 74107;

    ~UIBadgeCaseNew() override;
    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    void OnOpened(bool pIsBack) override;
    void OnBeginClose() override;
    void OnDestroy() override;
    void RefreshInfoList();

    std::vector<BadgeGradient> listColor;
    const BadgeCaseBuilder& builder() const { return builder_; }
    int builtCases() const { return static_cast<int>(pages.size()); }
    int SelectedCase() const { return selected_; }
    engine::DateTime openTick;

private:
    engine::Routine InitToggle();
    void OnCaseChanged(int index, bool on);
    void Listen(bool on);

    BadgeCaseBuilder builder_;
    std::vector<engine::Handle<engine::GameObject>> pages;
    std::vector<engine::Image*> caseImageList;
    int selected_ = -1;
    bool listening_ = false;

    LEXORA_FIELDS(UIBadgeCaseNew, listColor);
};

}  // namespace lexora
