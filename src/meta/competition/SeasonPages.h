// The crown seasons' views:
// - UICrownShowComponent: a season's banner, name, dates, state, points, the crown slider and the crown
//   track (UICrownScrollView over one UICrownCell per crown level, on the snapping scroller); after a
//   claim it plays the crown gain, one slider fill per level gained, and flags the home page's crown
//   flight;
// - the season tab of the info page (SeasonSubtubData, TournamentSeasonPage): the seasons with their
//   state texts and the crown show component; opening it completes the ended seasons, whose cups fly
//   to the cup count;
// - the small pages "UITourSeasonHelpTips" and "UIFlyCrown".
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "meta/competition/ChampionshipPageRules.h"
#include "meta/competition/TournamentSeasonData.h"
#include "meta/info/InfoApi.h"
#include "ui/framework/pages/PageBase.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace lexora {

class AnimatedSlider;
class CrownConfig;
class SnapScroller;
class UICrownShowComponent;

// One crown level on the track. Its crown picture is made once per season shown, never per frame.
class UICrownCell : public engine::Component {
public:
    static inline int lastAnnounced = -1;
    void OnUpdateContent(const CrownConfig& row, int seasonId);
    // position: the cell's place on the track, 0.5 in the middle.
    void UpdatePosition(float position);
    void OnEnable() override;
    int Index() const { return index_; }

private:
    int index_ = 0;
    int seasonShown_ = -1;
    float last_ = -1;
    float current_ = -1;
    engine::Handle<engine::GameObject> crown_;
};

class UICrownScrollView : public engine::Component {
public:
    static constexpr float kAutoScrollDelay = 1.5f;
    static constexpr float kCellSpacing = 200;
    static constexpr float kCellStep = 0.25f;  // normalised distance between neighbouring cells

    void Awake() override;
    void Update() override;
    void SetOwner(UICrownShowComponent* owner) { owner_ = owner; }
    // One cell per crown row (the cell's index is its crown level).
    void UpdateData(const std::vector<int>& levels, int seasonId);
    void JumpTo(int index);
    void ScrollTo(int index, float duration);
    void UpdatePosition(float position);
    int SelectedIndex() const;
    float Position() const;
    bool Dragging() const { return isDrag_; }

    bool Lock = false;
    std::optional<TournamentSeasonData> SeasonData;

private:
    SnapScroller* Scroller() const;
    void UpdateHighlight();

    UICrownShowComponent* owner_ = nullptr;
    std::vector<engine::Handle<UICrownCell>> cells_;
    int updates_ = 0;
    bool isStopMoving_ = true;
    bool isDrag_ = false;
    float delay_ = kAutoScrollDelay;
};

class UICrownShowComponent : public engine::Component {
public:
    static constexpr const char* kBgFolder = "Art/UI/Seasons/StarLeagueBg/";
    static constexpr float kStepTime = 0.1f;

    // Name colours of the states coming soon, in progress and ended (set on the template).
    engine::Color comingSoonColor{0.6f, 0.6f, 0.6f, 1};
    engine::Color inProgressColor{0.3f, 0.8f, 0.4f, 1};
    engine::Color endedColor{0.9f, 0.5f, 0.2f, 1};
    float sliderTime = 0.3f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Open(const TournamentSeasonData& data);
    engine::Routine OpenOnTourRewarded(TournamentSeasonData seasonData);
    engine::Color GetColor(int state) const;
    void OnUpdatePosition(float position);
    void OnCrownCellEnterMiddlePosition(int32_t index);

    bool Fading() const { return isFading_; }
    bool UpgradeRunning() const { return isUpgradeAniRunning_; }
    const std::vector<champpages::CrownGainStep>& LastGain() const { return lastGain_; }
    nlohmann::ordered_json DriverState() const;

private:
    void Thresholds(int level);
    void ShowText(const TournamentSeasonData& data);
    void ShowBg(int seasonId, const std::string& bg, bool animate);
    void SetSlider(int value, int total);
    void ShowSlider(bool shown);
    void ShowPoints(int points);
    void Listen(bool on);

    engine::Handle<engine::Image> banner_, change_, stateImage_;
    engine::Handle<engine::Text> seasonText_, dateText_, stateText_, pointText_;
    engine::Handle<AnimatedSlider> slider_;
    engine::Handle<UICrownScrollView> scroll_;
    engine::Handle<engine::GameObject> flyTemplate_;
    int CurLvlNeedPoint = 0;
    int NextLvlNeedPoint = 0;
    std::optional<TournamentSeasonData> showSeason_;
    int shownSeasonId_ = -1;
    bool isFading_ = false;
    bool isUpgradeAniRunning_ = false;
    bool listening_ = false;
    std::vector<champpages::CrownGainStep> lastGain_;
};

class SeasonSubtubData : public InfoSubtubDataBase {
public:
    static constexpr int kFunctionId = 14;
    using InfoSubtubDataBase::InfoSubtubDataBase;
    bool ActivityIsRuning() override { return true; }
    bool ActivityHasCollected() override { return true; }
};

class TournamentSeasonPage : public InfoPageBase {
public:
    static constexpr const char* kCellPictureFolder = "Art/UI/Seasons/StarLeagueBg/";

    void OnBeginOpen(bool pIsBack) override;
    void OnOpened(bool pIsBack) override;
    void OnClosed() override;

    void SwitchSeason(int id);
    void JumpToCurSeason();
    bool isDebugEffect = false;

    nlohmann::ordered_json DriverState() const;

protected:
    void OnAwake() override;

private:
    void OnCrownCellEnter(int32_t index);
    void ShowCups(int cups);
    // Completes the ended seasons; their cups fly to the cup count.
    engine::Routine CompleteSeasons();

    engine::Handle<engine::GameObject> list_, template_, scrollArea_, curCell_;
    engine::Handle<UICrownShowComponent> crownShow_;
    std::vector<engine::Handle<engine::GameObject>> cells_;
    bool listening_ = false;
    int cupsGained_ = 0;
};

class UITourSeasonHelpTips : public PageBase {
public:
    void OnAwake() override;
};

class UIFlyCrown : public PageBase {
public:
    void OnBeginOpen(bool pIsBack) override;
};


}  // namespace lexora
