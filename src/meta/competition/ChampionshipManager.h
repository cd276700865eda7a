// The championship.
#pragma once

#include <memory>

#include "app/core/Singleton.h"

namespace lexora {

class TimerTrigger;

class ChampionshipManager : public Singleton<ChampionshipManager> {
public:
    // Start-up task 43: starts the never-ending timer whose every 0.1 s step is the manager's update.
    void Init();
    // One 0.1 s step of the championship (the timer's per-step callback).
    void TimerUpdate(float remaining);
    void Dispose() override;

    bool IsChampLogin = false;
    bool initialized = false;

private:
    std::shared_ptr<TimerTrigger> updateTimer_;
};

}  // namespace lexora
