/*
 * Computes an item's offset from fixed sizes rather than from the item objects, and moves the
 * content there directly.
 */
#include "ui/framework/widgets/ScrollViewTool.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/Layout.h"

namespace lexora {

void ScrollViewTool::Awake() {
    if (scrollRect) mIsVertical = scrollRect->vertical;
}

void ScrollViewTool::MoveToIndex(int pIndex) {
    if (!scrollRect || !scrollRect->content) return;
    engine::RectTransform* content = scrollRect->content.Get();
    // The heights and widths read below must reflect items added or removed just before this call.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    engine::RectTransform* view = scrollRect->viewport ? scrollRect->viewport.Get() : scrollRect->rectTransform();
    if (!view) return;
    float room = mIsVertical ? content->Height() - view->Height() : content->Width() - view->Width();
    if (room <= 0) return;
    // With 600 of room, padding 10, size 100 and spacing 10, index 3 gives 340, while index 7
    // gives 780 and is held at 600.
    float offset = std::min(room, padding + (itemSize + spacing) * static_cast<float>(pIndex));
    content->gameObject()->SetLocalPosition(mIsVertical ? engine::Vec3(0, offset, 0) : engine::Vec3(offset, 0, 0));
}

}  // namespace lexora
