/*
 * Turns the configured rows of other apps into a scrollable list of banners and reports which were
 * seen or clicked. The manager reads the rows from the static configuration, drops those whose
 * banner name or address fails its checks, and reads them again after each downloaded
 * configuration. The page copies the offered rows when it opens, builds one banner per row and
 * sizes the scroll view to them. From then on a row, its height, its banner and its reported flag
 * share one index, which scrolling and clicking rely on.
 */
#include "meta/profile/AppRecommend.h"

#include <algorithm>

#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "app/core/ReportSink.h"
#include "app/resources/ResourcesManager.h"
#include "data/archive/DataManager.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

namespace lexora {

namespace {

// Compared whole with the host that HttpsHost returns, so entries must be lower case and a
// subdomain of one of them does not match.
constexpr const char* kStoreHosts[] = {"play.google.com", "apps.apple.com", "appgallery.huawei.com", "galaxystore.samsung.com"};

// The name is appended to kBannerRoot to form a resource path. Without slashes and dots it cannot
// lead out of that folder; an empty name is refused too.
bool PlainName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

// The host of an https address; "" when the address is not one.
std::string HttpsHost(const std::string& url) {
    const std::string scheme = "https://";
    if (url.compare(0, scheme.size(), scheme) != 0) return "";
    const size_t end = url.find_first_of("/?#", scheme.size());
    std::string host = url.substr(scheme.size(), end == std::string::npos ? std::string::npos : end - scheme.size());
    // No user part and no port: the host alone.
    if (host.find_first_of("@:") != std::string::npos) return "";
    std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return host;
}

// Action 1 is sent when a banner has come wholly into view, action 2 when it is clicked.
void ReportPageshow(int action, const AppRecommendConfig& row) {
    ReportSink::Current().PutPageshow(action, "AppRecommend", row.ProductName, "");
}

}  // namespace

// --- Manager ------------------------------------------------------------------------------------------------

AppRecommendManager::~AppRecommendManager() { Dispose(); }

// Also run by the destructor; the flag keeps a second call from removing the listener again.
void AppRecommendManager::Dispose() {
    if (listening_) {
        EventDispatcher::RemoveEventListener(EventKey::E_LOADED_ONLINE_DB, this, &AppRecommendManager::Load);
        listening_ = false;
    }
    Singleton<AppRecommendManager>::Dispose();
}

// May be called repeatedly: the rows are read each time, but the listener is added once, so one
// downloaded configuration causes one reload.
void AppRecommendManager::Init() {
    Load();
    if (!listening_) {
        EventDispatcher::AddEventListener(EventKey::E_LOADED_ONLINE_DB, this, &AppRecommendManager::Load);
        listening_ = true;
    }
}

bool AppRecommendManager::Acceptable(const AppRecommendConfig& row) {
    if (!PlainName(row.BannerIcon)) return false;
    const std::string host = HttpsHost(row.DownloadLink);
    return std::any_of(std::begin(kStoreHosts), std::end(kStoreHosts), [&](const char* known) { return host == known; });
}

// Starts from an empty list because it also serves as the event handler; otherwise every reload
// would append the rows again.
void AppRecommendManager::Load() {
    configs.clear();
    for (const auto& row : DataManager::Instance()->SelectConfigArrayT<AppRecommendConfig>({"Id", "Os"}, {">", "="},
                                                                                           {Value(0), Value(0)}, {"AND"})) {
        if (!row) continue;
        if (!Acceptable(*row)) {
            Log::Error("AppRecommendConfig " + std::to_string(row->Id) + " skipped: its banner name or store address is not allowed");
            continue;
        }
        configs.push_back(*row);
    }
}

// Returns copies, so a page that is open keeps its rows when a reload replaces configs. Os is
// tested again because configs can be set without going through Load.
std::vector<AppRecommendConfig> AppRecommendManager::GetRecommendItems() const {
    std::vector<AppRecommendConfig> out;
    for (const AppRecommendConfig& row : configs) {
        if (row.Visiable == 1 && row.Os == 0) out.push_back(row);
    }
    return out;
}

// --- Page -----------------------------------------------------------------------------------------------------

float UIAppRecommend::VisibleHeight(const std::vector<float>& heights, float spacing) {
    float height = 70;
    // Four banners of 200 with spacing 10 give 70 + 3 * 210 = 700; the fourth is reached by
    // scrolling. No banners give 70.
    for (size_t i = 0; i < heights.size() && i < static_cast<size_t>(kMaxVisible); ++i) height += heights[i] + spacing;
    return height;
}

bool UIAppRecommend::WhollyVisible(float contentY, float topPadding, float spacing, const std::vector<float>& heights, size_t i,
                                   float maskHeight) {
    // Positions run downwards as negative numbers from the top edge of the mask. With contentY 0,
    // padding 20, spacing 10, heights of 200 and a mask of 700, banner 1 spans -230 to -430 and is
    // visible, while banner 3 spans -650 to -850 and is not. Touching an edge does not count.
    float top = contentY - topPadding - spacing * static_cast<float>(i);
    for (size_t j = 0; j < i; ++j) top -= heights[j];
    return top < 0 && top - heights[i] > -maskHeight;
}

void UIAppRecommend::OnAwake() {
    if (engine::GameObject* content = gameObject()->FindChild("Panel/Scroll View/Viewport/Content")) {
        contentTran = content->GetComponent<engine::RectTransform>();
    }
    if (engine::GameObject* scroll = gameObject()->FindChild("Panel/Scroll View")) {
        if (auto* rect = scroll->GetComponent<engine::ScrollRect>()) {
            rect->onValueChanged.AddListener(this, [this](engine::Vec2 pos) { OnValueChanged(pos.x, pos.y); });
        }
    }
    engine::GameObject* close = gameObject()->FindChild("Panel/Title/CloseButton");
    if (auto* button = close ? close->GetComponent<engine::Button>() : nullptr) button->onClick.AddListener(this, [this] { Close(); });
}

// Rebuilds the list on every opening. The old banners are destroyed immediately because the loop
// waits for the child count to fall.
void UIAppRecommend::OnBeginOpen(bool) {
    engine::GameObject* content = contentTran ? contentTran->gameObject() : nullptr;
    if (!content) return;
    while (content->ChildCount() > 0) engine::DestroyImmediate(content->GetChild(content->ChildCount() - 1));
    list.clear();
    banners_.clear();
    contentHeightList.clear();
    bqUploadedList.clear();
    for (const AppRecommendConfig& row : AppRecommendManager::Instance()->GetRecommendItems()) {
        engine::GameObject* banner = ResourcesManager::Instance()->Instantiate(kBannerRoot + row.BannerIcon, content);
        // Skipped before anything is appended, so the parallel lists stay aligned.
        if (!banner) {
            Log::Error("UIAppRecommend: no banner template " + row.BannerIcon + "; the row is skipped");
            continue;
        }
        // A template may carry several icon children; all are hidden and only the one named
        // iconName is shown.
        for (size_t i = 0; i < banner->ChildCount(); ++i) banner->GetChild(i)->SetActive(false);
        if (engine::GameObject* icon = banner->FindChild(iconName)) icon->SetActive(true);
        auto* button = banner->GetComponent<engine::Button>();
        if (!button) button = banner->AddComponent<engine::Button>();
        // The position the row is about to take in list, not its place in the configuration, since
        // skipped rows leave no gap.
        const size_t index = list.size();
        button->onClick.AddListener(this, [this, index] { ClickBanner(index); });
        auto* rect = banner->GetComponent<engine::RectTransform>();
        contentHeightList.push_back(rect ? rect->SizeDelta().y : 0);
        bqUploadedList.push_back(0);
        list.push_back(row);
        banners_.emplace_back(banner);
    }
    auto* layout = content->GetComponent<engine::VerticalLayoutGroup>();
    topPadding = layout ? static_cast<float>(layout->padding.top) : 0;
    spacing = layout ? layout->spacing : 0;
    // Needs the heights of all banners and the layout's spacing, hence after the loop. The result
    // is both the scroll view's height and the limit used by WhollyVisible.
    maskHeight = VisibleHeight(contentHeightList, spacing);
    if (engine::GameObject* scroll = gameObject()->FindChild("Panel/Scroll View")) {
        if (auto* rect = scroll->GetComponent<engine::RectTransform>()) rect->SetSizeWithCurrentAnchors(engine::Axis::Vertical, maskHeight);
    }
}

// The scroll position passed in is ignored; the content's own offset is used because the heights
// are in the same units.
void UIAppRecommend::OnValueChanged(float, float) {
    const float contentY = contentTran ? contentTran->AnchoredPosition().y : 0;
    for (size_t i = 0; i < list.size(); ++i) {
        // One view report per banner and opening; OnBeginOpen resets the flags.
        if (bqUploadedList[i] == 1) continue;
        if (!WhollyVisible(contentY, topPadding, spacing, contentHeightList, i, maskHeight)) continue;
        ReportPageshow(1, list[i]);
        bqUploadedList[i] = 1;
    }
}

void UIAppRecommend::ClickBanner(size_t index) {
    if (index >= list.size()) return;
    engine::Application::OpenURL(list[index].DownloadLink);
    ReportPageshow(2, list[index]);
}

}  // namespace lexora
