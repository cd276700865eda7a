// Jumps a scroll view so that the item with a given index is at the start of the view.
#pragma once

#include "engine/Component.h"
#include "engine/ui/ScrollRect.h"
#include "engine/assets/BoundFields.h"

namespace lexora {

class ScrollViewTool : public engine::Component {
public:
    engine::Handle<engine::ScrollRect> scrollRect;
    float padding = 0;
    float itemSize = 0;
    float spacing = 0;
    bool log = true;

    void Awake() override;
    // Moves the content by padding + (itemSize + spacing) x index along the scroll axis, at most to the
    // end of the content; nothing moves when the content is not larger than its viewport.
    void MoveToIndex(int pIndex);

private:
    bool mIsVertical = true;

    LEXORA_FIELDS(ScrollViewTool, scrollRect, padding, itemSize, spacing, log);
};

}  // namespace lexora
