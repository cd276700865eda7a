/*
 * Supplies the default item behaviour, writing the given index into the label if there is one.
 */
#include "ui/framework/widgets/ScrollMoveItem.h"

#include <string>

#include "engine/GameObject.h"

namespace lexora {

void ScrollMoveItem::Init(int Id) {
    M_Id = Id;
    if (text) text->SetText(std::to_string(Id));
}

void ScrollMoveItem::Init(int Id, std::any pContext) {
    // Runs before context is stored, so an override of Init(int) does not see the new context yet.
    Init(Id);
    context = std::move(pContext);
}

void ScrollMoveItem::ItemUpdate(int Id) {
    if (text) text->SetText(std::to_string(Id));
}

void ScrollMoveItem::Remove() {
    if (gameObject()) engine::Destroy(gameObject());
}

}  // namespace lexora
