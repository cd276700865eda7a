/*
 * Keeps a small pool of item objects in row order and reuses them for a longer list. Reset sizes
 * the content, chooses the index range and hands over to ResetInstantiat, which rebuilds the pool
 * only when its size changes. Scroll events then shift the range row by row, moving one item from
 * one end of the pool to the other each time. Throughout, pool slot i shows data index M_UpIndex +
 * i, so the indices and the item order must change together.
 */
#include "ui/framework/widgets/ScrollMovePro.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Debug.h"
#include "engine/assets/Template.h"

namespace lexora {

void ScrollMovePro::Awake() {
    engine::Vec2 size;
    if (P_Prefab) {
        // The template itself stays hidden; its copies are activated one by one when the pool is
        // built.
        P_Prefab->SetActive(false);
        if (auto* rect = P_Prefab->GetComponent<engine::RectTransform>()) size = {rect->Width(), rect->Height()};
    }
    M_ItemSize = size + P_Spacing;
    M_ItemList.clear();
    M_Position = {};
    M_UpIndex = M_BotomIndex = M_InstantiatCount = 0;
    M_Factor = P_FromBottomToTop ? -1 : 1;
    if (P_ScrollRect) {
        // The listener holds a handle instead of a raw this, so an event arriving after the list
        // is destroyed is ignored.
        engine::Handle<ScrollMovePro> self(this);
        P_ScrollRect->onValueChanged.AddListener(this, [self](engine::Vec2 v) {
            if (self) self->OnScrollValueChanged(v);
        });
    }
}

void ScrollMovePro::OnEnable() { Reset(M_ItemCount, M_UpIndex, 0); }

void ScrollMovePro::Init(int ItemCount, std::function<void(int)> OnUpdateCallback, int StartIndex,
                         std::function<void()> OnButtonCallback, std::any pContext) {
    engine::Debug::Log("[ScrollMoveView]  INIT");
    M_OnUpdateCallback = std::move(OnUpdateCallback);
    context = std::move(pContext);
    // An empty button callback keeps the one set before, whereas the update callback and context
    // are always replaced.
    if (OnButtonCallback) M_OnButtonCallback = std::move(OnButtonCallback);
    if (ItemCount > 0) Reset(ItemCount, StartIndex, 0);
}

int ScrollMovePro::Reset(int ItemCount, int StartIndex, float) {
    M_ItemCount = ItemCount;
    if (ItemCount == 0) {
        RefreshData();
        return M_UpIndex;
    }
    const float pitch = M_ItemSize.y;
    const int perRow = std::max(1, P_Group_ItemNum);
    // Rounds up to whole rows: 7 items at 3 per row give (7 + 2) / 3 = 3, then P_MinGroupNum sets
    // the lower bound.
    M_GroupCount = std::max((ItemCount + perRow - 1) / perRow, P_MinGroupNum);
    if (P_GridRect) M_Position = P_GridRect->AnchoredPosition();
    float viewHeight = 0;
    if (P_ScrollRect && P_ScrollRect->rectTransform()) viewHeight = P_ScrollRect->rectTransform()->Height();
    // A view of 500 with a pitch of 120 needs ceil(4.17) = 5 items, plus 4 spare makes 9; the next
    // line caps this at the item count.
    int n = (pitch > 0 ? static_cast<int>(std::ceil(viewHeight / pitch)) : 0) + 4;
    n = std::min(n, ItemCount);
    // Pulls a late start back so that the pool ends on the last item: 20 items, a pool of 9 and
    // start 15 give 11. A start of -1 passes through unchanged and selects the branch that keeps
    // the current index.
    int s = StartIndex + n > ItemCount ? ItemCount - n : StartIndex;
    if (s != -1) {
        if (P_GridRect) {
            engine::Vec2 position = P_GridRect->AnchoredPosition();
            P_GridRect->SetAnchoredPosition({position.x, pitch * static_cast<float>(s)});
            M_GridRectHeight = P_StartSpace + pitch * static_cast<float>(M_GroupCount) + P_EndSpace;
            P_GridRect->SetSizeWithCurrentAnchors(engine::Axis::Vertical, M_GridRectHeight);
            M_Position = P_GridRect->AnchoredPosition();
        }
    } else {
        s = M_UpIndex;
    }
    M_UpIndex = std::max(0, s);
    M_BotomIndex = M_UpIndex + n - 1;
    ResetInstantiat(n);
    return 0;
}

void ScrollMovePro::ResetInstantiat(int count) {
    // A pool of the right size is reused: its items get no new Init, only the re-labelling below.
    if (count != M_InstantiatCount) {
        // Stops a nested call, such as an item's Init resetting the list, from rebuilding the pool
        // while it is being filled.
        if (M_IsInstantiat) return;
        M_IsInstantiat = true;
        for (auto& item : M_ItemList) {
            if (item) item->Remove();
        }
        M_ItemList.clear();
        {
            engine::GameObject* parent = P_GridRect ? P_GridRect->gameObject() : gameObject();
            for (int i = 0; i < count && P_Prefab; ++i) {
                engine::GameObject* copy = engine::Instantiate(P_Prefab.Get(), parent);
                if (!copy) continue;
                copy->SetActive(true);
                copy->SetName(std::to_string(i));
                M_ItemList.emplace_back(copy->GetComponent<ScrollMoveItem>());
            }
        }
        for (size_t i = 0; i < M_ItemList.size(); ++i) {
            // Init receives the pool slot, not the data index; the data index follows through
            // ItemUpdate when RefreshData runs at the end.
            if (M_ItemList[i]) M_ItemList[i]->Init(static_cast<int>(i), context);
        }
        M_IsInstantiat = false;
        M_InstantiatCount = count;
    }
    RefreshData();
}

void ScrollMovePro::RefreshData() {
    for (size_t i = 0; i < M_ItemList.size(); ++i) {
        if (M_ItemList[i]) UpdateItem(M_ItemList[i].Get(), M_UpIndex + static_cast<int>(i));
    }
}

void ScrollMovePro::UpdateItem(ScrollMoveItem* Item, int RowId) {
    engine::GameObject* go = Item->gameObject();
    go->SetName(std::to_string(RowId));
    engine::Vec3 p = go->LocalPosition();
    // Half a pitch leads to the row's centre: start space 10, pitch 100 and row 2 give 260, placed
    // at -260 when rows run downward and at +260 when they run upward.
    float y = (P_StartSpace + M_ItemSize.y * (static_cast<float>(RowId) + 0.5f)) * static_cast<float>(-M_Factor);
    go->SetLocalPosition({p.x, y, 0});
    Item->ItemUpdate(RowId);
}

bool ScrollMovePro::StepTowardStart() {
    // Both indices move first, because UpdateListviewPos labels the moved item with the new one.
    // Stepping back from 5..13 gives 4..12, and the last item becomes row 4.
    --M_UpIndex;
    --M_BotomIndex;
    UpdateListviewPos(false);
    return true;
}

bool ScrollMovePro::StepTowardEnd() {
    ++M_UpIndex;
    ++M_BotomIndex;
    UpdateListviewPos(true);
    return true;
}

void ScrollMovePro::OnScrollValueChanged(engine::Vec2) {
    // The row below is found by dividing by the pitch, so a pitch of zero or less has to stop
    // here.
    if (!P_GridRect || M_ItemSize.y <= 0 || M_ItemList.empty()) return;
    M_Position = P_GridRect->AnchoredPosition();
    // Row at the start edge of the view; M_Factor makes the scrolled distance positive in either
    // direction, and overscroll before the first row counts as row 0.
    const int b = std::max(0, static_cast<int>(std::floor(M_Position.y * static_cast<float>(M_Factor) / M_ItemSize.y)));
    M_CurMoveIndex = b;
    if (M_UpIndex >= 1 && b <= M_UpIndex + 1) {
        StepTowardStart();
    } else if (b >= 2 && M_BotomIndex < M_ItemCount - 1) {
        StepTowardEnd();
    } else {
        return;
    }
    // Catching up after a move of more than one row: the pool rests with its first index at b - 2
    // or b - 1, where the rule above leaves it after a slow scroll.
    while (M_UpIndex < b - 2 && M_BotomIndex < M_ItemCount - 1) StepTowardEnd();
    while (M_UpIndex >= 1 && M_UpIndex > b - 1) StepTowardStart();
}

void ScrollMovePro::UpdateListviewPos(bool isMoveUp) {
    if (M_ItemList.empty()) return;
    if (isMoveUp) {
        auto item = M_ItemList.front();
        M_ItemList.erase(M_ItemList.begin());
        M_ItemList.push_back(item);
        if (item) UpdateItem(item.Get(), M_BotomIndex);
    } else {
        auto item = M_ItemList.back();
        M_ItemList.pop_back();
        M_ItemList.insert(M_ItemList.begin(), item);
        if (item) UpdateItem(item.Get(), M_UpIndex);
    }
}

}  // namespace lexora
