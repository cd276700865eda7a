// A fresh engine on virtual time in a temporary data folder, with the game's features wired into the
// core as the composition root wires them, for tests.
#pragma once

#include "support/EngineOnlyFixture.h"

namespace lexora::testing {

class EngineTest : public EngineOnlyTest {
protected:
    EngineTest();
    // Ends the engine, then the one reset: every port, registry, singleton and class-wide state of the
    // test's game goes before the next test, and the device's stand-ins go back to a new device.
    ~EngineTest() override;
};

}  // namespace lexora::testing
