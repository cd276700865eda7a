#include "support/EngineFixture.h"

#include "app/core/Registrations.h"
#include "main/FeatureRegistration.h"
#include "platform/Device.h"
#include "ui/framework/messages/MessageComponents.h"
#include "ui/framework/pages/PageComponents.h"
#include "ui/framework/widgets/WidgetComponents.h"

namespace lexora::testing {

EngineTest::EngineTest() {
    // Each test plays on a new device: the stand-ins keep their state for the whole process (signed in,
    // the bridge's device id of an earlier test's data folder), and a new folder must start as a first
    // start does. The game's own state goes with the one reset RegisterFeatures makes.
    platform::ResetDevice();
    // The game's wiring of its features into the core, as the composition root makes it: the core's page
    // components first, since the features' pages name PageBase as their base type (and its Close as the
    // method their buttons call).
    RegisterPageComponents();
    RegisterWidgetComponents();
    RegisterMessageComponents();
    RegisterFeatures();
}

EngineTest::~EngineTest() {
    // The one reset ends every test, and the device goes back to a new one, so nothing a test left
    // reaches the next test, a fixture of its own or not.
    engine_.reset();
    Registrations::ResetAll();
    platform::ResetDevice();
}

}  // namespace lexora::testing
