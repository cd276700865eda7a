#include "main/GameRoot.h"

#include "app/core/Log.h"
#include "app/helpers/FixedSettings.h"
#include "app/helpers/LocalizationAdapter.h"
#include "app/startup/GApplication.h"
#include "app/startup/GameScenes.h"
#include "engine/Engine.h"
#include "engine/assets/AssetStore.h"
#include "engine/driver/ScriptDriver.h"
#include "main/FeatureRegistration.h"
#include "main/KillTrialCommand.h"
#include "ui/framework/messages/MessageComponents.h"
#include "ui/framework/pages/PageComponents.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/WidgetComponents.h"

namespace lexora {

namespace {

// The automation driver's "open PAGE [WORD ...]": opens a page by its name, with the words (a
// std::vector<std::string>) as its parameter when there are any.
std::string OpenPageCommand(const std::vector<std::string>& args) {
    if (args.empty()) return "usage: open PAGE [WORD ...]";
    PageManager* pages = PageManager::CurrentInstance();
    if (!pages || !pages->IsInitialized()) return "the page manager is not running yet";
    PageParam param;
    if (args.size() > 1) param = std::vector<std::string>(args.begin() + 1, args.end());
    if (!pages->OpenUI(args[0], param)) return "the page '" + args[0] + "' cannot be made";
    return "";
}

// The bytes of decoded pictures kept for pages opened again, from the setting "TextureCacheBytes".
void ApplyTextureCacheSetting() {
    constexpr int kDefault = static_cast<int>(engine::AssetStore::kDefaultTextureCacheBytes);
    int bytes = FixedSettings::GetInt("TextureCacheBytes", kDefault);
    if (bytes < 0) {
        Log::Error("The setting TextureCacheBytes is negative; the default limit holds");
        bytes = kDefault;
    }
    engine::AssetStore::Get().SetTextureCacheLimit(static_cast<size_t>(bytes));
}

}  // namespace

std::string ComposeGame(engine::Engine& engine) {
    RegisterGameScenes(engine);
    // Page components first: the widget and message pages name PageBase as their base type.
    RegisterPageComponents();
    RegisterWidgetComponents();
    RegisterHelperComponents();
    RegisterMessageComponents();
    // Then the features, on top of the core.
    RegisterFeatures();
    // After the features' reset, which makes the settings be read again: a file that cannot be read is
    // said once.
    ApplyTextureCacheSetting();
    engine::ScriptDriver::AddCommand("open", OpenPageCommand);
    RegisterKillTrialCommand();
    return "Game";
}

bool StartupFailed() { return GApplication::loadingFailed; }

}  // namespace lexora
