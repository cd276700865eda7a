#include "meta/profile/HeadFrameManager.h"

#include "app/core/EventDispatcher.h"
#include "data/archive/DataManager.h"

namespace lexora {

int HeadFrameManager::GetLeftNumByFrameID(const std::string& frameId) const {
    auto it = tasks.find(frameId);
    if (it == tasks.end() || it->second.unlocked || it->second.readyToUnlock) return 0;
    return it->second.target - it->second.collected;
}

void HeadFrameManager::ChipTask(const std::string& frameId, int chipNum, PropFrom) {
    auto it = tasks.find(frameId);
    if (it == tasks.end() || it->second.unlocked || it->second.readyToUnlock) return;
    it->second.collected += chipNum;
    if (it->second.collected >= it->second.target) it->second.readyToUnlock = true;
}

void HeadFrameManager::WearHeadFrame(const std::string& frameId) {
    auto it = tasks.find(frameId);
    if (it == tasks.end() || !it->second.readyToUnlock) return;
    it->second.readyToUnlock = false;
    it->second.unlocked = true;
    selectedFrame = frameId;
    DataManager::Instance()->SetString("HeadFrameIcon", frameId);
    EventDispatcher::TriggerEvent(EventKey::E_RefreshHeadFrameIcon);
}

}  // namespace lexora
