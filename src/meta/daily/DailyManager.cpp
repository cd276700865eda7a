#include "meta/daily/DailyManager.h"

#include "app/core/EventDispatcher.h"

namespace lexora {

void DailyManager::FinishDailyLevel() {
    finishedDates.push_back(currentPlayDate);
    EventDispatcher::TriggerEvent(EventKey::E_FinishDailyLevel, currentPlayDate);
}

}  // namespace lexora
