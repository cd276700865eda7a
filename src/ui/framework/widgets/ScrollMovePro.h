// A recycling vertical list: only as many item objects as fit in the view plus four exist; while the
// player scrolls they are moved and re-labelled, so lists of any length cost a fixed number of objects.
//
// Rows are one pitch (the item template's height plus the vertical spacing) apart, row centres at
// (startSpace + pitch * (row + 0.5)) from the content's origin, upward when P_FromBottomToTop.
// A scroll event moves the pool by one row as the list's rule says; when the content moved further
// than one row since the last event (a fast drag), the pool then catches up row by row, so the view is
// never left without items.
#pragma once

#include <any>
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/framework/widgets/ScrollMoveItem.h"
#include "engine/assets/BoundFields.h"

namespace lexora {

class ScrollMovePro : public engine::Component {
public:
    bool P_FromBottomToTop = true;
    float P_StartSpace = 0;
    float P_EndSpace = 0;
    // Items per row (enters only the content height).
    int P_Group_ItemNum = 1;
    // Least number of rows counted for the content height.
    int P_MinGroupNum = 2;
    engine::Vec2 P_Spacing;
    engine::Handle<engine::GameObject> P_Prefab;
    engine::Handle<engine::ScrollRect> P_ScrollRect;
    engine::Handle<engine::RectTransform> P_GridRect;
    // Handed to every item at Init.
    std::any context;

    void Awake() override;
    void OnEnable() override;

    void Init(int ItemCount, std::function<void(int)> OnUpdateCallback, int StartIndex = 0,
              std::function<void()> OnButtonCallback = {}, std::any pContext = {});
    // Lays the list out for a new item count from a data index (-1 keeps the position). Returns the
    // first index when ItemCount is 0 (the pool is only re-labelled), else 0.
    int Reset(int ItemCount, int StartIndex, float CurPosY = 0);
    // Re-labels every pooled item from the first index on.
    void RefreshData();
    int GetTopIndex() const { return M_UpIndex; }
    int GetBottomIndex() const { return M_BotomIndex; }

    // State, read by item classes and tests.
    engine::Vec2 ItemSize() const { return M_ItemSize; }
    int ItemCount() const { return M_ItemCount; }
    int GroupCount() const { return M_GroupCount; }
    int CurMoveIndex() const { return M_CurMoveIndex; }
    int PoolSize() const { return M_InstantiatCount; }
    float GridRectHeight() const { return M_GridRectHeight; }
    const std::vector<engine::Handle<ScrollMoveItem>>& Items() const { return M_ItemList; }
    std::function<void(int)> M_OnUpdateCallback;
    std::function<void()> M_OnButtonCallback;

    void OnScrollValueChanged(engine::Vec2 value);

private:
    void ResetInstantiat(int count);
    void UpdateListviewPos(bool isMoveUp);
    void UpdateItem(ScrollMoveItem* Item, int RowId);
    bool StepTowardStart();
    bool StepTowardEnd();

    engine::Vec2 M_ItemSize;
    int M_ItemCount = 0;
    int M_GroupCount = 0;
    int M_CurMoveIndex = 0;
    int M_UpIndex = 0;
    int M_BotomIndex = 0;
    int M_InstantiatCount = 0;
    float M_GridRectHeight = 0;
    bool M_IsInstantiat = false;
    engine::Vec2 M_Position;
    std::vector<engine::Handle<ScrollMoveItem>> M_ItemList;
    int M_Factor = -1;

    LEXORA_FIELDS(ScrollMovePro, P_FromBottomToTop, P_StartSpace, P_EndSpace, P_Group_ItemNum, P_MinGroupNum,
                  P_Spacing, P_Prefab, P_ScrollRect, P_GridRect);
};

}  // namespace lexora
