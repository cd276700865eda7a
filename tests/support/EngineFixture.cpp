#include "support/EngineFixture.h"

#include "main/FeatureRegistration.h"
#include "platform/GoogleLoginPlugin.h"
#include "platform/NativeBridge.h"
#include "platform/SocialSdk.h"
#include "ui/framework/messages/MessageComponents.h"
#include "ui/framework/pages/PageComponents.h"
#include "ui/framework/widgets/WidgetComponents.h"

namespace lexora::testing {

EngineTest::EngineTest() {
    // The sign-in stand-ins keep their state for the whole process: each test starts signed out.
    platform::SocialSdk::Reset();
    platform::GoogleLoginPlugin::Reset();
    // So does the native bridge: the device id it holds is the one of an earlier test's data folder,
    // and a new folder must get (and store) its own, as at a first start.
    platform::NativeBridge::Reset();
    // The game's wiring of its features into the core, as the composition root makes it: the core's page
    // components first, since the features' pages name PageBase as their base type (and its Close as the
    // method their buttons call).
    RegisterPageComponents();
    RegisterWidgetComponents();
    RegisterMessageComponents();
    RegisterFeatures();
}

}  // namespace lexora::testing
