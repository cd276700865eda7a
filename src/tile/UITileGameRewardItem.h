// The tile activity's reward cell: an icon, a count in the rich "x N" form, and the grey, claimed
// ("Get") and star marks of the shared reward view, whose icon holder, grey material and marks it
// reuses. The map's reward previews are made of it.
//
// UITileGameSettlement is the settlement component of the tile level's result: it has no fields and
// does nothing.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "ui/framework/widgets/RewardItem.h"

namespace lexora {

class UITileGameRewardItem : public RewardItem {
public:
    static constexpr float kIconScale = 0.23f;

    using RewardItem::SetCount;
    using RewardItem::SetIcon;

    // The icon's own image off; the object placed at the holder's centre, scaled to 0.23.
    void SetIcon(engine::GameObject* iconObj);
    // "<size=15>x</size><size=30>N</size>"; a cell without its count text logs that it is missing.
    void SetCount(int count);
};

class UITileGameSettlement : public engine::Component {};

}  // namespace lexora
