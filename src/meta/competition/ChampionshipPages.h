// The championship as the player sees it:
// - UIChampionshipEntry: the entry on the home page and in the level-complete view (countdown, rank);
// - "UIChampionshipRank": the room ranking, one UIChampionRankItem per row (badges on the top places,
//   the place's rewards), the own row pinned by HoverCell while it is out of view;
// - "UITourReward": the place reached and its unclaimed reward, claimed with one button;
// - UIChampionRewardBanner: the same claim as a banner inside the ranking page;
// - "UITourChooseName": a new nick name, typed through the nick name's character rule and cut to 15.
//
// Other players' names draw as plain text (markup off, capped by the name widget); an empty name shows
// "Player", never an id. Avatars come from the packaged pictures by id: a row's picture address is
// never fetched.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "meta/competition/ChampionshipPageRules.h"
#include "framework/net/ServerMessages.h"
#include "ui/framework/pages/PageBase.h"
#include "ui/framework/widgets/ActivityEntrance.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine

namespace lexora {

class UICountDown;
class UICrownShowComponent;

class UIChampionshipEntry : public ActivityEntrance {
public:
    void Awake() override;
    // Shown again with its page: the entry draws the championship as it is now (joined since, ended).
    void OnEnable() override;
    void OnDestroy() override;

    bool HasCollcetProgress() const override;
    bool HasBeginRefreshSucceedProgress() const override { return beginRefreshSucceed_; }
    void SetHasBeginRefreshSucceedProgress(bool value) override { beginRefreshSucceed_ = value; }
    void RefreshProgressInSucceed() override { Refresh(); }
    int GetCollectNum() override;
    int GetMultipleNum() override { return 1; }
    std::shared_ptr<engine::Sprite> GetCollectItemIconSprite() override { return nullptr; }

    void Refresh();
    void OnClickEntry();

    // What the entry shows, for the automation driver.
    nlohmann::ordered_json DriverState() const;

private:
    void Listen();
    void OnStateChanged();

    engine::Handle<engine::GameObject> bg_, button_, countDownGo_, rankGo_, endGo_;
    engine::Handle<engine::Text> rankText_, champId_;
    engine::Handle<UICountDown> countDown_;
    bool listening_ = false;
    bool refreshing_ = false;
    bool beginRefreshSucceed_ = false;
};

class UIChampionRankItem : public engine::Component {
public:
    void Refresh(const ChampRankEntry& row);
    void OnClick();
    void SetSelfName();

    bool isSelf = false;
    // Name colours of the own row and of others (both red until the template sets them).
    engine::Color selfColor{1, 0, 0, 1};
    engine::Color otherColor{1, 0, 0, 1};
    int Rank() const { return rank_; }
    int ShownBadge() const;
    const std::string& ShownName() const { return shownName_; }
    int RewardViews() const { return rewardViews_; }

protected:
    engine::GameObject* Find(const char* path) const;
    virtual void ShowRewards(int rank);

private:
    int rank_ = 0;
    int rewardViews_ = 0;
    std::string shownName_;
    std::string uuid_;

    LEXORA_FIELDS(UIChampionRankItem, selfColor, otherColor);
};

// A ranking row of the badge championship: the place's crown points as a number (their reward object
// shown while the season runs) and its items behind a gift button, shown in the row's tips.
class UIMedalRankItem : public UIChampionRankItem {
public:
    void Awake() override;
    void OnGiftClicked();
    const std::map<int, int>& Rewards() const { return rewards; }
    int ShownTips() const;

protected:
    void ShowRewards(int rank) override;

private:
    std::map<int, int> rewards;
};

// The pinned copy of the chosen row (the own one) over the scroll view's viewport: shown at the bottom
// edge while the row is below the view, at the top edge while above, gone while the row is in view.
class HoverCell : public engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;
    // 1-based row of the list content; 0 chooses nothing.
    void SetChooseIndex(int index);
    engine::GameObject* GetCopyCell() const { return copyChosen_.Get(); }
    champpages::PinSide Pinned() const { return pinned_; }
    // Re-evaluates the pin (the scroll view's change handler).
    void OnValueChanged();

private:
    engine::Routine InitAfterCellLoad(int index);
    void ShowCopyChosen(float y);
    void DestroyCopy();
    engine::GameObject* Content() const;
    engine::RectTransform* Viewport() const;

    int chosenCellIndex_ = 1;
    engine::Handle<engine::GameObject> chosenCell_, copyChosen_;
    champpages::HoverParams params_;
    champpages::PinSide pinned_ = champpages::PinSide::None;
    int listener_ = -1;
    int serial_ = 0;
};

// The claim banner of the ranking page: the place, its description and the unclaimed items; the claim
// hides it and tells the opener whether it went through.
class UIChampionRewardBanner : public engine::Component {
public:
    void Awake() override;
    void Open(std::function<void(bool)> rewardCallback);
    void Close();
    void OnClaimBtnClicked();
    int ShownItems() const { return static_cast<int>(uIProps.size()); }
    nlohmann::ordered_json DriverState() const;

private:
    std::vector<engine::Handle<engine::GameObject>> uIProps;
    std::function<void(bool)> callback_;
    bool claiming_ = false;
};

class UIChampionshipRank : public PageBase {
public:
    static constexpr const char* kPageName = "UIChampionshipRank";

    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    void OnOpened(bool pIsBack) override;
    void OnBeginClose() override;
    void OnClosed() override;
    void OnCoverPageRemove(const std::string& pPageName) override;

    void RefreshRankList(const std::vector<ChampRankEntry>& rows);
    // With an unclaimed reward, the claim banner; a claim that goes through plays the crown gain.
    void ShowRewardBanner();
    UIChampionRewardBanner* RewardBanner() const { return rewardBanner_.Get(); }
    bool Waiting() const { return waiting_; }
    UIChampionRankItem* SelfRankItem() const { return selfRankItem_.Get(); }
    HoverCell* Hover() const { return hover_.Get(); }

    nlohmann::ordered_json DriverState() const;

private:
    void FitPanel();
    void ShowTimeEnd();
    void OnRankList(const std::vector<ChampRankEntry>& rows);
    engine::Routine ScrollPerfectPosRoutine();
    engine::Routine UpgradeCrown();
    void OnCrownCellEnter(int32_t index);
    void OnRefreshInfoName();

    engine::Handle<engine::GameObject> content_, networkError_, itemTemplate_, timeLeftGo_, timeEndGo_, medalBanner_,
        missionDesc_, crownShow_;
    engine::Handle<engine::ScrollRect> scrollRect_;
    engine::Handle<UICountDown> countDown_;
    engine::Handle<UIChampionRankItem> selfRankItem_;
    engine::Handle<HoverCell> hover_;
    engine::Handle<UIChampionRewardBanner> rewardBanner_;
    bool waiting_ = false;
    bool listening_ = false;
    int serial_ = 0;
};

class UITourReward : public PageBase {
public:
    static constexpr const char* kPageName = "UITourReward";
    static constexpr int kDescText = 70129;

    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    void OnClaimBtnClicked();
    bool Claiming() const { return claiming_; }

    nlohmann::ordered_json DriverState() const;

private:
    std::string ReportName() const;

    engine::Handle<engine::GameObject> rewardRoot_, template_;
    engine::Handle<engine::Button> claim_;
    std::vector<engine::Handle<engine::GameObject>> views_;
    bool claiming_ = false;
};

class UINameInput;

// "UITourChooseName": the name field (the nick name's characters, cut to 15 at the end of the edit), its
// clear button and OK, which stores a changed name as the preferred one.
class UITourChooseName : public PageBase {
public:
    static constexpr const char* kPageName = "UITourChooseName";
    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    void OnOKBtnClicked();
    UINameInput* Input() const { return input_.Get(); }

private:
    engine::Handle<UINameInput> input_;
};

// The description of a place: text 70129 with the rank as {0} and the room's size as {1}.
std::string RankDescription(int rank, int total);


}  // namespace lexora
