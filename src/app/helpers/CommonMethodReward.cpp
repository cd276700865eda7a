// The reward page, network tip, screen questions and scene and file tools of CommonMethod.
#include <algorithm>
#include <filesystem>
#include <memory>

#include "app/core/Callback.h"
#include "app/core/FeatureGates.h"
#include "app/core/Log.h"
#include "app/core/ReportSink.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/ConfigData.h"
#include "app/helpers/GameTools.h"
#include "app/helpers/LocalLanguage.h"
#include "app/helpers/ThemeCatalog.h"
#include "app/items/ItemGrantTable.h"
#include "app/items/ItemIds.h"
#include "app/time/TimerTrigger.h"
#include "data/archive/DataManager.h"
#include "data/records/ThemeConfig.h"
#include "engine/Application.h"
#include "engine/LayerMask.h"
#include "platform/Reachability.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/GameRewardParam.h"

namespace lexora {

namespace {

// Both sides depend on this one name: OpenRewardPage opens the page under it, and
// WaitForRewardPageClose compares the closed page's name with it.
constexpr const char* kRewardPage = "GameReward";

GameRewardParam RewardParam(int rewardID, int rewardCount, PropFrom propFrom) {
    // Themes are looked up only for counts up to 1, zero and negative included. A theme id with
    // count 2 therefore takes the plain item form, and so does a count of 1 whose id has no theme
    // row.
    const ThemeConfig* theme = rewardCount <= 1 ? ThemeCatalog::Current().GetThemeConfigByID(rewardID) : nullptr;
    if (theme) return GameRewardParam(*theme, propFrom, LocalLanguage::Instance()->Item(70045), 0);
    return GameRewardParam(rewardID, rewardCount, propFrom, 0);
}

}  // namespace

void CommonMethod::OpenRewardPage(GameRewardParam param) {
    // Set here, at the one point where all reward pages of this class are opened, so it replaces
    // any gain id the parameter already carried.
    param.gainId = ItemGrantTable::NewGainId(false);
    PageManager::Instance()->OpenUI(kRewardPage, param);
}

void CommonMethod::ShowReward(int rewardID, int rewardCount, PropFrom propFrom) {
    OpenRewardPage(RewardParam(rewardID, rewardCount, propFrom));
}

void CommonMethod::ShowReward(int rewardID, int rewardCount, PropFrom propFrom, bool canDouble, AdAddress address,
                              const std::string& owedRecord) {
    // The three extra fields have to be in place before OpenRewardPage hands the parameter to the
    // page. The shorter overload leaves them at the defaults of GameRewardParam.
    GameRewardParam param = RewardParam(rewardID, rewardCount, propFrom);
    param.canDouble = canDouble;
    param.address = address;
    param.owedRecord = owedRecord;
    OpenRewardPage(std::move(param));
}

engine::Routine CommonMethod::WaitForRewardPageClose() {
    // Listener and routine share the flag on the heap, so a copy of the listener that outlives the
    // routine's frame still writes to valid memory.
    auto showing = std::make_shared<bool>(true);
    auto listener = Callback<std::string, PageBase*>::Make([showing](const std::string& name, PageBase*) {
        if (name == kRewardPage) *showing = false;
    });
    // Unregisters also when the routine is stopped or its host goes away.
    struct Registration {
        // Kept as a member because the destructor has to unregister the same callback that the
        // constructor registered.
        Callback<std::string, PageBase*> callback;
        explicit Registration(Callback<std::string, PageBase*> c) : callback(std::move(c)) {
            PageManager::RegisterUiClosedEvent(callback);
        }
        ~Registration() { PageManager::UnRegisterUiClosedEvent(callback); }
    } registration(listener);
    while (*showing) co_await engine::NextFrame();
}

bool CommonMethod::CheckAddFBAndAppleLoginReward(PropFrom propFrom) {
    DataManager* data = DataManager::Instance();
    // True means the reward is still open, and it is also the default, so an archive without this
    // entry can claim it. The result false tells the caller that nothing was granted.
    if (!data->GetBool("IsFbReward", true)) return false;
    // The grant comes before the flag is cleared, so a stop between the two steps leaves the claim
    // open instead of losing the coins.
    AddItem({.id = kCoinItemId, .count = 300, .from = propFrom});
    data->SetBool("IsFbReward", false);
    // The action runs after this call has returned, so it captures propFrom by value.
    auto show = std::make_shared<TimerTrigger>(0.5f, [propFrom] {
        GameRewardParam param(kCoinItemId, 300, propFrom, 0);
        param.needAddProp = false;  // already granted
        OpenRewardPage(std::move(param));
    });
    show->Run();
    // Without a player record the event reports level 0.
    int level = DataManager::Player ? DataManager::Player->PlayLevel : 0;
    ReportSink::Current().LogCustomEvent("fblogin_getreward",
                                          {{"version", GameTools::Version()}, {"levelNum", std::to_string(level)}});
    return true;
}

bool CommonMethod::CheckNetWorkAvailableAndPopTips() {
    if (!platform::Reachability::NotReachable()) return true;
    // The values follow the field order of WindowTipsRequest: title 70071, content 70070, button
    // 70067. All three are plain ints, so the compiler would not notice a swap. The null callback
    // means the tip has no action to run.
    PageManager::Instance()->OpenUI("UIWindowTips", WindowTipsRequest{70071, 70070, 70067, "HD_Texture_Tips", "NoNetWork", nullptr, false});
    return false;
}

bool CommonMethod::IsGuiding() {
    static const char* const kGuidePages[] = {"UIGuideSwipe", "UIGuideHint", "UIGuideShuffle", "UIGuideShop", "UIGuideExtraWord"};
    const std::string current = PageManager::Instance()->GetCurrentUIName();
    // Compares the text, not the pointers, and needs an exact match. Only the current page counts,
    // so a guide page lying under another page gives false.
    return std::any_of(std::begin(kGuidePages), std::end(kGuidePages), [&](const char* p) { return current == p; });
}

bool CommonMethod::IsShowAchiviment() { return FeatureGates::Ask(FeatureGate::AchievementLimitTimeShown); }

void CommonMethod::OpenAppStore() { engine::Application::OpenURL(ConfigData::GoogleStoreURL()); }

bool CommonMethod::DeviceHigherThan16_9() {
    // Height over width, so it is meant for portrait sizes: 1080 x 2400 gives about 2.22 and is
    // true, 1080 x 1920 equals 16:9 and is false. A width of 0 makes GetPercent return 1, which is
    // false too.
    return GetPercent(static_cast<float>(engine::Screen::Height()), static_cast<float>(engine::Screen::Width())) > 16.0f / 9.0f;
}

void CommonMethod::ChangeAllChildLayer(engine::GameObject* go, int layer) {
    // Ends quietly for a null object; the layer number itself is not checked here.
    if (!go) return;
    go->SetLayer(layer);
    for (engine::GameObject* child : go->Children()) ChangeAllChildLayer(child, layer);
}

void CommonMethod::SetLayerRecursively(engine::GameObject* obj, std::string_view layerName) {
    int layer = engine::LayerMask::NameToLayer(layerName);
    // A negative number stands for an unknown name. It is caught before the first object is
    // touched, so the tree is never left partly changed.
    if (layer < 0) {
        Log::Error("SetLayerRecursively: no layer named " + std::string(layerName));
        return;
    }
    ChangeAllChildLayer(obj, layer);
}

void CommonMethod::DelectDir(const std::string& srcPath) {
    namespace fs = std::filesystem;
    // The try block surrounds the whole loop, so the first failure leaves the remaining entries in
    // place. A folder that does not exist throws when the iterator is made and is logged the same
    // way.
    try {
        for (const auto& entry : fs::directory_iterator(srcPath)) {
            if (entry.is_directory()) {
                fs::remove_all(entry.path());
            } else {
                fs::remove(entry.path());
            }
        }
    } catch (const std::exception& e) {
        Log::Exception(e);
    }
}

std::string CommonMethod::GetFilePathWithoutExtension(const std::string& pPath) {
    std::string path = pPath;
    // Done before the search, so that a backslash counts as a folder separator below.
    std::replace(path.begin(), path.end(), '\\', '/');
    size_t slash = path.rfind('/');
    size_t dot = path.rfind('.');
    // The dot must lie after the last slash, otherwise it belongs to a folder: "a.b/c" stays as it
    // is. Only the last extension goes, so "a/b.tar.gz" becomes "a/b.tar".
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) path.erase(dot);
    return path;
}

}  // namespace lexora
