// A simple reward cell: the item's icon and "x<count>".
#pragma once

#include "data/archive/ArchiveRecords.h"
#include "engine/Component.h"
#include "engine/assets/BoundFields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace lexora {

class UIRewardItem : public engine::Component {
public:
    engine::Handle<engine::Image> mIcon;
    engine::Handle<engine::Text> mCountText;

    // Shows the object, the item's icon sprite ("UI/Prop/<id>") and "x" + count; the child "Image" is
    // scaled to 0.7 for the bee (10013) and 0.75 for coins (10010).
    void Show(int pIconId, int pCount);
    void Show(const PropLocalData& data) { Show(data.Id, data.Count); }

    LEXORA_FIELDS(UIRewardItem, mIcon, mCountText);
};

}  // namespace lexora
