// The player's info page "UIInfoNew": the head (icon, frame, red dot) and the name with its effect at
// the top, which lead to the profile page; below, a row of tabs made from InfoSubtubConfig, each showing
// the sub-page of one feature (InfoApi.h). Every opening chooses the first tab again: the running
// feature with the lowest PrivateShow (row order among equals), else the first always-shown tab.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "meta/info/InfoApi.h"
#include "ui/framework/pages/PageBase.h"

namespace engine {
class Button;
class GameObject;
class HorizontalLayoutGroup;
class Image;
class RectTransform;
class ToggleGroup;
}  // namespace engine

namespace lexora {

class ToggleExtend;

class UIInfoNew : public PageBase {
public:
    static constexpr const char* kPageName = "UIInfoNew";
    static constexpr int toggleLabelNormalMaxSize = 32;
    static constexpr int toggleLabelSelectMaxSize = 39;

    ~UIInfoNew() override;
    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    void OnOpened(bool pIsBack) override;
    void OnCoveredByOtherPage() override;
    void OnCoverPageRemove(const std::string& pPageName) override;
    void OnBeginClose() override;
    void OnClosed() override;
    void OnDestroy() override;

    // One data object of a usable row and its tab (none until the tab is first offered).
    struct Subtub {
        std::unique_ptr<InfoSubtubDataBase> data;
        ToggleExtend* tab = nullptr;
    };
    const std::vector<Subtub>& subtubs() const { return infoSubtubDic; }
    InfoSubtubDataBase* showingPage() const { return showingPage_; }
    // The sub-pages loaded so far, in loading order.
    const std::vector<InfoPageBase*>& activityPages() const { return activityPages_; }
    // The separators in use, the template first.
    const std::vector<engine::Image*>& clapBoards() const { return clapBoards_; }
    // Switches a tab on as a tap would (the driver's "info tab").
    bool SelectTab(int eventId);
    float offset() const { return offset_; }

private:
    void LoadSubtubData();
    void ApplyBottomInset();
    void ShowHeader();
    void ChooseAndOpenFirstTab(bool isBack);
    ToggleExtend* CreateTab(InfoSubtubDataBase* data);
    void OnTabChanged(InfoSubtubDataBase* data, ToggleExtend* tab, bool on);
    bool EnsureLoaded(InfoSubtubDataBase* data);
    void LayOutTabs();
    void OnRefreshName();

    std::vector<Subtub> infoSubtubDic;
    std::vector<InfoPageBase*> activityPages_;
    InfoSubtubDataBase* showingPage_ = nullptr;
    std::vector<engine::Image*> clapBoards_;
    float offset_ = -1;
    bool listening_ = false;

    engine::GameObject* headRoot = nullptr;
    engine::GameObject* UName = nullptr;
    engine::Button* ModifyNameBtn = nullptr;
    engine::Button* modifyIconBtn = nullptr;
    engine::Button* backBtn = nullptr;
    engine::GameObject* subPageRoot = nullptr;
    ToggleExtend* toggleTemp = nullptr;
    engine::GameObject* toggleRoot = nullptr;
    engine::ToggleGroup* toggleGroup = nullptr;
    engine::Image* clapBoard = nullptr;
    engine::RectTransform* bottomPanelRectTran = nullptr;
};

}  // namespace lexora
