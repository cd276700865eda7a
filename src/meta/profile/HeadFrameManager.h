// The head frames and their chip tasks.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "app/core/Singleton.h"

namespace lexora {

enum class PropFrom : int32_t;

class HeadFrameManager : public Singleton<HeadFrameManager> {
public:
    struct ChipTaskState {
        int target = 0;
        int collected = 0;
        bool unlocked = false;        // not yet unlocked: collecting
        bool readyToUnlock = false;
    };
    void Init() { initialized = true; }
    // Chips still missing for the frame's chip task while it is not unlocked; 0 otherwise.
    int GetLeftNumByFrameID(const std::string& frameId) const;
    void ChipTask(const std::string& frameId, int chipNum, PropFrom propFrom);
    // Selects the frame when its task is ready to unlock ("HeadFrameIcon", E_RefreshHeadFrameIcon).
    void WearHeadFrame(const std::string& frameId);
    // The frame whose configuration has this chip id; 0 when none.
    int GetFrameIDByChipID(int chipId) const {
        auto it = frameOfChip.find(chipId);
        return it == frameOfChip.end() ? 0 : it->second;
    }
    std::map<std::string, ChipTaskState> tasks;
    std::map<int, int> frameOfChip;
    std::string selectedFrame;
    bool initialized = false;
};

}  // namespace lexora
