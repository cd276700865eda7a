// The butterfly tab of the info page (function 25): the tab data, offered once a butterfly was hatched,
// and its sub-page, a recycled scrolling list of every scene (the running one first, then by id from the
// highest) whose rows are the scene list's items (ButterFlySceneItem): picture, name, state and hatch
// progress; a tap on an open scene, or a past one the player hatched in, opens its scene page.
#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "engine/assets/BoundFields.h"
#include "meta/info/InfoApi.h"
#include "ui/framework/widgets/ScrollMoveItem.h"

namespace lexora {

class ButterFlySceneItem;
class ButterflyScene;
class ScrollMovePro;

class ButterflySubtubData : public InfoSubtubDataBase {
public:
    static constexpr int kFunctionId = 25;
    using InfoSubtubDataBase::InfoSubtubDataBase;
    // A scene is active.
    bool ActivityIsRuning() override;
    // Some scene has hatched at least once.
    bool ActivityHasCollected() override;
};

// The list widget (scrollRect) comes from the template with the row template and 25 units between rows.
class ButterflySceneListPage : public InfoPageBase {
public:
    void OnBeginOpen(bool pIsBack) override;

    // The scene shown on a row of the list as ordered at the last opening; null past its end or when the
    // scene is no longer configured.
    ButterflyScene* SceneAt(int index) const;
    int totalNumber() const { return static_cast<int>(butterflyScenes.size()); }
    // The row items in display order (top first).
    std::vector<ButterFlySceneItem*> Items() const;

    engine::Handle<ScrollMovePro> scrollRect;

protected:
    void OnAwake() override;

private:
    // Scene ids, not pointers: the scene manager rebuilds its scenes when configuration or the cloud copy
    // arrives, and the page outlives that.
    std::vector<int> butterflyScenes;

    LEXORA_FIELDS(ButterflySceneListPage, scrollRect);
};

// The list widget's side of a row: shows the scene of the row index it is given on the row's
// ButterFlySceneItem (the list's context is the page).
class ButterflySceneListRow : public ScrollMoveItem {
public:
    void Init(int Id, std::any pContext) override;
    void ItemUpdate(int Id) override;

    engine::Handle<ButterFlySceneItem> item;

private:
    ButterflySceneListPage* Page() const;

    LEXORA_FIELDS(ButterflySceneListRow, item);
};

}  // namespace lexora
