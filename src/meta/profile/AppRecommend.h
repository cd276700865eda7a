// The app recommendation: the other apps of the game's makers (AppRecommendConfig of the static
// configuration), the manager that keeps the rows offered on this platform, and the page
// "UIAppRecommend" listing their banners, each opening its app's store address.
//
// The rows may come from a downloaded configuration: a banner's template name must be a plain name and
// its address an https address of a known store host, or the row is skipped (logged).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/core/Singleton.h"
#include "data/records/SyncBase.h"
#include "engine/Object.h"
#include "ui/framework/pages/PageBase.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace lexora {

class AppRecommendConfig : public SyncBase {
    LEXORA_SYNC_RECORD(AppRecommendConfig)
public:
    int32_t Id = 0;
    std::string BannerIcon;  // the banner template under "UI/MoreGame/"
    int32_t Os = 0;          // 0: this platform
    std::string DownloadLink;
    int32_t Visiable = 0;  // 1: offered
    std::string TagId;
    std::string ProductName;
};
LEXORA_SYNC_COLUMNS(AppRecommendConfig, SyncColumn::Of(0, "Id", &AppRecommendConfig::Id),
                    SyncColumn::Of(1, "BannerIcon", &AppRecommendConfig::BannerIcon),
                    SyncColumn::Of(2, "Os", &AppRecommendConfig::Os),
                    SyncColumn::Of(3, "DownloadLink", &AppRecommendConfig::DownloadLink),
                    SyncColumn::Of(4, "Visiable", &AppRecommendConfig::Visiable),
                    SyncColumn::Of(5, "TagId", &AppRecommendConfig::TagId),
                    SyncColumn::Of(6, "ProductName", &AppRecommendConfig::ProductName))

class AppRecommendManager : public Singleton<AppRecommendManager> {
public:
    ~AppRecommendManager() override;
    // Loads the rows and reloads them after every downloaded configuration.
    void Init();
    void Dispose() override;
    // The loaded rows with Visiable 1 and Os 0, in table order.
    std::vector<AppRecommendConfig> GetRecommendItems() const;
    // Whether a row may be shown: a plain template name and an https store address.
    static bool Acceptable(const AppRecommendConfig& row);
    void SetConfigsForTest(std::vector<AppRecommendConfig> rows) { configs = std::move(rows); }

    std::vector<AppRecommendConfig> configs;

private:
    void Load();
    bool listening_ = false;
};

class UIAppRecommend : public PageBase {
public:
    static constexpr const char* kPageName = "UIAppRecommend";
    static constexpr const char* kBannerRoot = "UI/MoreGame/";
    static constexpr int kMaxVisible = 3;

    // The list's visible height: 70 and, over the first three banners, each height and the spacing.
    static float VisibleHeight(const std::vector<float>& heights, float spacing);
    // Whether banner i lies wholly inside the visible area at the content's vertical position.
    static bool WhollyVisible(float contentY, float topPadding, float spacing, const std::vector<float>& heights, size_t i,
                              float maskHeight);

    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    void OnValueChanged(float pos_x, float pos_y);

    // For the driver and the tests.
    const std::vector<AppRecommendConfig>& Shown() const { return list; }
    const std::vector<int>& Reported() const { return bqUploadedList; }
    float MaskHeight() const { return maskHeight; }
    void ClickBanner(size_t index);

    engine::Handle<engine::RectTransform> contentTran;
    std::string iconName = "and";

private:
    std::vector<AppRecommendConfig> list;
    std::vector<engine::Handle<engine::GameObject>> banners_;
    float maskHeight = 0;
    float topPadding = 0;
    float spacing = 0;
    std::vector<float> contentHeightList;
    std::vector<int> bqUploadedList;
};

}  // namespace lexora
