// Hands the begin-drag, drag and end-drag events of its object to callbacks.
#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/ui/EventSystem.h"

namespace lexora {

// Each of the three handlers passes its event by reference to the matching std::function, which
// the owner assigns. The callbacks are independent of one another, and one left empty is skipped,
// because calling an empty std::function throws. Assigning a callback again replaces the previous
// one.
class ImageDrageComponent : public engine::Component,
                            public engine::IBeginDragHandler,
                            public engine::IDragHandler,
                            public engine::IEndDragHandler {
public:
    std::function<void(engine::PointerEventData&)> OnBeginDragImage;
    std::function<void(engine::PointerEventData&)> OnEndDragImage;
    std::function<void(engine::PointerEventData&)> OnDragImage;

    void OnBeginDrag(engine::PointerEventData& e) override {
        if (OnBeginDragImage) OnBeginDragImage(e);
    }
    void OnDrag(engine::PointerEventData& e) override {
        if (OnDragImage) OnDragImage(e);
    }
    void OnEndDrag(engine::PointerEventData& e) override {
        if (OnEndDragImage) OnEndDragImage(e);
    }
};

}  // namespace lexora
