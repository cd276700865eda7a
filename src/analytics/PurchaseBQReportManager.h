// The purchase report data. Start-up task 55 initialises it.
#pragma once

#include "app/core/Singleton.h"

namespace lexora {

class PurchaseBQReportManager : public Singleton<PurchaseBQReportManager> {
public:
    void Init() { initialized = true; }
    bool initialized = false;
};

}  // namespace lexora
