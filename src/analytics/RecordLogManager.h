// The log recorder: log files, their upload and the per-frame writer. The files belong to the
// analytics layer; until then it counts what it is asked.
#pragma once

#include <cstdint>

#include "app/core/Singleton.h"
#include "engine/Component.h"

namespace lexora {

class RecordLogManager : public Singleton<RecordLogManager> {
public:
    void Init(engine::Component* host) { initialized = true; }
    void CloseWrite() { ++closeCount; }
    void NeedSendCurrentLogFile() { ++sendRequests; }
    void Update(float deltaTime) override { ++frames; }
    bool initialized = false;
    int closeCount = 0;
    int sendRequests = 0;
    int64_t frames = 0;
};

}  // namespace lexora
