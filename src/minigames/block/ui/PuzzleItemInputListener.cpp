/*
 * Passes presses, moves and frame time to the tracker and turns its answers into the begin, drag,
 * end and click callbacks.
 */
#include "minigames/block/ui/PuzzleItemInputListener.h"

#include "engine/Time.h"

namespace lexora::block {

void PuzzleItemInputListener::OnPointerDown(engine::PointerEventData& e) {
    // Kept as a copy because the drag may begin later, from Update or OnDrag, and its begin
    // callback still gets the press itself.
    mPointerDownEventData = e;
    if (mTracker.Down(CanClick)) Run(OnBeginDragCallback, &mPointerDownEventData);
}

void PuzzleItemInputListener::Update() {
    if (mTracker.Tick(engine::Time::DeltaTime())) Run(OnBeginDragCallback, &mPointerDownEventData);
}

void PuzzleItemInputListener::OnDrag(engine::PointerEventData& e) {
    if (!mTracker.PointerDown()) return;
    if (mTracker.Move()) Run(OnBeginDragCallback, &mPointerDownEventData);
    Run(OnDragCallback, &e);
}

void PuzzleItemInputListener::OnPointerUp(engine::PointerEventData& e) {
    if (!mTracker.PointerDown()) return;
    if (mTracker.Up()) Run(OnEndDragCallback, &e);
    Run(OnClickCallback, &e);
}

}  // namespace lexora::block
