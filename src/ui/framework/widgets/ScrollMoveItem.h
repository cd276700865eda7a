// Base of the items of a recycling list (ScrollMovePro): an item shows the data index it is given.
#pragma once

#include <any>

#include "engine/Component.h"
#include "engine/assets/BoundFields.h"
#include "engine/ui/Text.h"

namespace lexora {

class ScrollMoveItem : public engine::Component {
public:
    // The default label (shows the index).
    engine::Handle<engine::Text> text;
    int M_Id = 0;
    // The list's context, handed over at Init.
    std::any context;

    // Stores the index and shows it.
    virtual void Init(int Id);
    // Init(Id) (an override runs) and keeps the context.
    virtual void Init(int Id, std::any pContext);
    // Shows the index; M_Id is not changed.
    virtual void ItemUpdate(int Id);
    // Destroys the item's object.
    void Remove();

    LEXORA_FIELDS(ScrollMoveItem, text);
};

}  // namespace lexora
