#include "support/EngineFixture.h"

#include "main/FeatureRegistration.h"
#include "platform/GoogleLoginPlugin.h"
#include "platform/SocialSdk.h"

namespace lexora::testing {

EngineTest::EngineTest() {
    // The sign-in stand-ins keep their state for the whole process: each test starts signed out.
    platform::SocialSdk::Reset();
    platform::GoogleLoginPlugin::Reset();
    // The game's wiring of its features into the core, as the composition root makes it.
    RegisterFeatures();
}

}  // namespace lexora::testing
