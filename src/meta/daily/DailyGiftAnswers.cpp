// The gifts' questions of the daily interface, answered by the home gifts.
#include "meta/daily/DailyService.h"
#include "meta/gifts/GiftsApi.h"

namespace lexora {

PageParam DailyService::GetCanReceiveConfig() { return GiftsApi::Current().GetCanReceiveConfig(); }

PageParam DailyService::CompensationToGive() { return GiftsApi::Current().CompensationToGive(); }

}  // namespace lexora
