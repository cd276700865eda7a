// The player segment a server compensation raises the player to.
#include "app/core/Log.h"
#include "data/archive/PlayerTagOnLineData.h"
#include "data/archive/UPlayerPrefs.h"
#include "shop/PlayerBehaiverData.h"
#include "shop/ShopService.h"
#include "shop/UserTypeManager.h"

namespace lexora {

void ShopService::CompensateUserTag(int tag) {
    // Only a defined segment above the current one.
    if (tag < static_cast<int>(PlayerTag::unknown) || tag > static_cast<int>(PlayerTag::pay_superhuge)) return;
    const PlayerTag next = static_cast<PlayerTag>(tag);
    if (tag <= static_cast<int>(UserTypeManager::Instance().GetUserTag())) return;
    const std::string name = PlayerTagName(next);
    if (tag > static_cast<int>(PlayerTag::user_pay)) {
        // A paying segment comes with a payment of its band's lower bound (in cents, plus one).
        if (PlayerTagOnLineData::userPayTags.size() == 0) PlayerTagOnLineData::Load();
        const std::array<int, 2>* band = PlayerTagOnLineData::userPayTags.Find(name);
        const int price = band ? (*band)[0] * 100 + 1 : 0;
        PlayerBehaiverData::instance().UserBuy("COMPENSATE", price);
    }
    UPlayerPrefs::SetString("FirstPlayerTag", name);
    UserTypeManager::Instance().ChangeType(next, false);
    Log::Info("Compensation: player segment raised to " + name);
}

}  // namespace lexora
