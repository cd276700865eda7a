// The touch handling of one offered piece: it tells a tap from a drag (TapDragTracker) and hands the
// page the begin, move and end of a drag and every tap. Taps are possible only while CanClick (the
// rotate mode on a piece that can turn); otherwise a press lifts the piece at once.
#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/ui/EventSystem.h"
#include "minigames/block/ui/DragGeometry.h"

namespace lexora::block {

class PuzzleItemInputListener : public engine::Component,
                                public engine::IPointerDownHandler,
                                public engine::IPointerUpHandler,
                                public engine::IBeginDragHandler,
                                public engine::IDragHandler,
                                public engine::IEndDragHandler {
public:
    using Callback = std::function<void(engine::PointerEventData*)>;
    Callback OnClickCallback, OnBeginDragCallback, OnDragCallback, OnEndDragCallback;
    bool CanClick = false;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnBeginDrag(engine::PointerEventData&) override {}
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData&) override {}
    void Update() override;
    void OnDisable() override { mTracker.Up(); }

private:
    void Run(const Callback& callback, engine::PointerEventData* e) {
        if (callback) callback(e);
    }

    TapDragTracker mTracker;
    engine::PointerEventData mPointerDownEventData;
};

}  // namespace lexora::block
