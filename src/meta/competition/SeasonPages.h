// The crown seasons' views:
// - UICrownShowComponent: a season's banner, name, dates, state, points, the crown slider and the crown
//   track (UICrownScrollView over one UICrownCell per crown level, on the snapping scroller); after a
//   claim it plays the crown gain, one slider fill per level gained, and flags the home page's crown
//   flight;
// - the season tab of the info page (SeasonSubtubData, TournamentSeasonPage): the seasons with their
//   state texts and the crown show component; opening it completes the ended seasons, whose cups fly
//   to the cup count;
// - the stand-alone season page "UITourSeason" (UITournamentSeason), the same list over every season row;
// - the season banner of the older info page "UIInfo" (UIInfoSeasonBanner): the season to complete, else
//   the current one, its unlock tutorial and the completion whose cups fly to the page's cup count;
// - the small pages "UITourSeasonHelpTips", "UIFlyCrown", "UITourSeasonGuide" (UITourSeasonGuideParam)
//   and "UITourNewSeasonPrompt".
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/core/ListenerLifetime.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "meta/competition/ChampionshipPageRules.h"
#include "meta/competition/TournamentSeasonData.h"
#include "meta/info/InfoApi.h"
#include "ui/framework/pages/PageBase.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace lexora {

class AnimatedSlider;
class CrownConfig;
class SnapScroller;
class UICrownScrollView;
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

// What the crown track's cells are told of: the track and the component that owns it.
struct UICrownScrollViewContext {
    UICrownScrollView* scrollView = nullptr;
    UICrownShowComponent* owner = nullptr;
};

class UICrownScrollView : public engine::Component {
public:
    static constexpr float kAutoScrollDelay = 1.5f;
    static constexpr float kCellSpacing = 200;
    static constexpr float kCellStep = 0.25f;  // normalised distance between neighbouring cells

    void Awake() override;
    void Update() override;
    void SetContext(const UICrownScrollViewContext& context) { context_ = context; }
    const UICrownScrollViewContext& Context() const { return context_; }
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

    UICrownScrollViewContext context_;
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

    LEXORA_FIELDS(UICrownShowComponent, comingSoonColor, inProgressColor, endedColor, sliderTime);
};

class SeasonSubtubData : public InfoSubtubDataBase {
public:
    static constexpr int kFunctionId = 14;
    using InfoSubtubDataBase::InfoSubtubDataBase;
    bool ActivityIsRuning() override { return true; }
    bool ActivityHasCollected() override { return true; }
};

// The season list both season pages show: one cell per season row with its picture, name, dates, state
// and crown; a coming-soon season other than the current one is masked and cannot be chosen.
class SeasonList : public ListenerLifetime {
public:
    // Finds the list, its scroll area, the cell template (hidden) and the crown show component.
    void Find(engine::GameObject* root);
    // allRows: every row, the cells of rows switched off hidden, pictures set once; otherwise only the
    // rows switched on, pictures set at every opening, leftover cells hidden. A cell's tap calls onPick.
    void Fill(bool allRows, const std::string& pictureOwner, const std::function<void(int)>& onPick);
    // Scrolls the list to the current season's cell.
    void JumpToCurSeason();
    void Listen(bool on);
    UICrownShowComponent* CrownShow() const { return crownShow_.Get(); }
    nlohmann::ordered_json DriverState() const;

private:
    void OnCrownCellEnter(int32_t index);

    engine::Handle<engine::GameObject> list_, template_, scrollArea_, curCell_;
    engine::Handle<UICrownShowComponent> crownShow_;
    std::vector<engine::Handle<engine::GameObject>> cells_;
    bool listening_ = false;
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
    void ShowCups(int cups);
    // Completes the ended seasons; their cups fly to the cup count.
    engine::Routine CompleteSeasons();

    SeasonList list_;
    int cupsGained_ = 0;

    LEXORA_FIELDS(TournamentSeasonPage, isDebugEffect);
};

// "UITourSeason": every season row in a list (rows switched off stay hidden) above the crown show
// component; choosing a season shows it there.
class UITournamentSeason : public PageBase {
public:
    static constexpr const char* kPageName = "UITourSeason";
    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    void OnOpened(bool pIsBack) override;
    void OnClosed() override;

    void SwitchSeason(int id);
    void JumpToCurSeason() { list_.JumpToCurSeason(); }
    bool isDebugEffect = false;
    nlohmann::ordered_json DriverState() const;

private:
    SeasonList list_;

    LEXORA_FIELDS(UITournamentSeason, isDebugEffect);
};

// The season banner of the older info page: shows the season waiting to be completed, else the current
// one (crown, name, dates, cups) or, before the seasons unlock, the level that unlocks them; a tap opens
// "UITourSeason". After the page opened, the unlock tutorial once, then the season completion.
class UIInfoSeasonBanner : public InfoEntranceBase {
public:
    static constexpr float kCrownFlyTime = 0.7f;
    static constexpr const char* kCupIconPath = "Panel/Number/Championships/Image";
    static constexpr const char* kCupCountPath = "Panel/Number/Championships/Text";
    // "Unlocks at level {0}".
    static constexpr int kUnlockTextId = 70225;

    void Awake() override;
    void Refresh() override;
    engine::Routine AfterOpened(const std::string& pageName) override;
    nlohmann::ordered_json DriverState() const override;

private:
    void ShowSeason(const TournamentSeasonData& data);
    engine::Routine CompleteSeasons(const std::string& pageName);
    engine::GameObject* PageRoot() const;
    engine::Text* CupCount() const;

    engine::Handle<engine::GameObject> crownRoot_, curCrown_;
    int curSeasonId_ = -1;
    int lastCups_ = 0;
    int shownSeasonId_ = 0;
};

struct UITourSeasonGuideParam {
    engine::Vec3 targetPos;
};

// "UITourSeasonGuide": the shadow's hole and the arrow on the season entry the opener points at.
class UITourSeasonGuide : public PageBase {
public:
    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
};

// "UITourNewSeasonPrompt": a new season has begun; its button closes it.
class UITourNewSeasonPrompt : public PageBase {
public:
    void OnAwake() override;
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
