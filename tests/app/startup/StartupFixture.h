// A fresh engine with the game's scenes; the process-wide state goes with the one reset around a test.
#pragma once

#include <filesystem>
#include <fstream>

#include "analytics/BQAnalyReport.h"
#include "app/core/EventDispatcher.h"
#include "app/core/SingletonPool.h"
#include "app/startup/GApplication.h"
#include "app/startup/GameScenes.h"
#include "app/startup/LaunchScreen.h"
#include "app/time/TimeUtils.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "platform/NativeBridge.h"
#include "online/ServerConfigManager.h"
#include "platform/ConsentService.h"
#include "platform/Device.h"
#include "main/FeatureRegistration.h"
#include "support/EngineFixture.h"
#include "ui/framework/messages/MessageComponents.h"
#include "ui/framework/pages/PageComponents.h"
#include "ui/framework/widgets/WidgetComponents.h"

namespace lexora::testing {

class StartupTest : public EngineTest {
protected:
    StartupTest() {
        // The asset store's bundle manifest, which the first start-up task reads.
        std::filesystem::path manifest = std::filesystem::path(options_.assetsDir) / "Bundles" / "manifest.json";
        std::filesystem::create_directories(manifest.parent_path());
        std::ofstream(manifest) << R"({"atlases": []})";
        // The two roots the game enters with.
        std::filesystem::create_directories(manifest.parent_path() / "UI" / "Root");
        std::ofstream(manifest.parent_path() / "UI" / "Root" / "UIRoot.prefab.json") << R"({"name": "UIRoot"})";
        std::ofstream(manifest.parent_path() / "UI" / "Root" / "Root.prefab.json") << R"({"name": "Root"})";
        // The launch screen as packaged.
        std::filesystem::create_directories(manifest.parent_path() / "UI" / "Launch");
        std::filesystem::copy_file(std::filesystem::path(LEXORA_BUILD_ASSETS) / "Bundles" / "UI" / "Launch" / "LaunchScreen.prefab.json",
                                   manifest.parent_path() / "UI" / "Launch" / "LaunchScreen.prefab.json",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // A new start of the process within a test: the device's stand-ins fresh (the bridge's device facts
    // and the consent answers read again), then the one reset and the features wired again.
    static void ResetProcessState() {
        platform::ResetDevice();
        RegisterFeatures();
    }
    void StartGame() {
        RegisterGameScenes(Eng());
        RegisterPageComponents();
        RegisterWidgetComponents();
        RegisterMessageComponents();
        Eng().LoadSceneNow("Game");
    }
    GApplication* App() { return GApplication::CurrentInstance(); }
    LaunchScreen* Launch() {
        engine::GameObject* go = engine::GameObject::Find("GApplication/LaunchScreen");
        return go ? go->GetComponent<LaunchScreen>() : nullptr;
    }
    // Runs frames until the predicate holds (at most max frames); returns whether it held.
    template <class P>
    bool RunUntil(P pred, int max = 2000) {
        for (int i = 0; i < max; ++i) {
            if (pred()) return true;
            Frames(1);
        }
        return pred();
    }
};

}  // namespace lexora::testing
