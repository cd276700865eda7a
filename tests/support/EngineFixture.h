// A fresh engine on virtual time in a temporary data folder, with the game's features wired into the
// core as the composition root wires them, for tests.
#pragma once

#include "support/EngineOnlyFixture.h"

namespace lexora::testing {

class EngineTest : public EngineOnlyTest {
protected:
    EngineTest();
};

}  // namespace lexora::testing
