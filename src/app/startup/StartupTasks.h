// The start-up queue's tasks and the ticks of the running game, both lists the composition root gives in
// their one fixed order (src/main/StartupTaskList.cpp); what start-up asks of the features is
// StartupServices.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Routine.h"

namespace lexora {

class GApplication;

// A task's wait: the queue waits for the routine it returns after the task's action ran.
class InitWaittingInterface {
public:
    virtual ~InitWaittingInterface() = default;
    virtual engine::Routine WattingInit() = 0;
};

// A task's pre-check: the task waits, a frame at a time, until it returns true.
using PreWaitingForPerformInitAction = std::function<bool()>;

// One task of the start-up queue: its name (the manager step it runs), its action, the optional
// pre-check and wait, and its weight on the progress bar.
struct StartupTask {
    std::string name;
    std::function<void()> act;
    PreWaitingForPerformInitAction preCheck;
    InitWaittingInterface* wait = nullptr;
    int weight = 1;
    // The resource initialisation: its failure offers the retry-download page.
    bool resourceInit = false;
};

// What the server said at start-up, as the start-up steps read it.
struct ServerConfigState {
    bool done = false;
    bool success = false;
    int64_t serverTime = 0;  // milliseconds since 1970
    bool needUpdateApp = false;
    std::string announcement;
    std::string adTraceTipMode;
};

class StartupTasks {
public:
    using ListMaker = std::function<std::vector<StartupTask>(GApplication&)>;

    // The tasks in their fixed order, made for the application that runs them (none until given).
    static void SetList(ListMaker make);
    static std::vector<StartupTask> MakeList(GApplication& app);
    // A tick of every 5 s once start-up is done, after those added before it.
    static void AddFiveSecondTick(std::function<void()> tick);
    static const std::vector<std::function<void()>>& FiveSecondTicks();
    static void Clear();
};

}  // namespace lexora
