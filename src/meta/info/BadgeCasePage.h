// The badge case: the info page's tab of function 10 (BadgeSubtubData, BadgeCasePage) and the shared
// building of case pages that the full page "UIBadgeCaseNew" uses too.
//
// Every badge the case structure lists is a cell, owned or not: four case toggles, below the selected
// case its groups (a title each) and their sub-groups (a shelf of cells with "owned/listed"). An owned
// badge shows its medal with the ring of its level, a gem with its count from two copies, New when its
// oldest kept pick is later than the page's previous opening, Favourite for "FavourAchiveId"; a tap
// opens "UIBadgeShow", whose favourite change (E_RefreshInfoList) refreshes the cells at once.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/DateTime.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "meta/achievements/AchievementsApi.h"
#include "meta/info/InfoApi.h"
#include "ui/framework/widgets/Gradient.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class GameObject;
class ScrollRect;
class Text;
class Toggle;
}  // namespace engine

namespace lexora {

class BadgeSubtubData : public InfoSubtubDataBase {
public:
    using InfoSubtubDataBase::InfoSubtubDataBase;
    // A timed achievement period runs (or waits for its claim).
    bool ActivityIsRuning() override;
    bool ActivityHasCollected() override { return true; }
};

// A group's look: its title's background and its sub-groups' subtitle colour.
struct ImagePair {
    std::string titleBg;  // a sprite path ("Art/...")
    engine::Color32 subTitleBgColor{255, 255, 255, 255};
    static bool FromJson(const nlohmann::ordered_json& j, ImagePair* out, std::string* error);
    nlohmann::ordered_json ToJson() const;
};
// A sub-group's gradient colours.
struct BadgeGradient {
    engine::Color32 up{255, 255, 255, 255};
    engine::Color32 down{255, 255, 255, 255};
    static bool FromJson(const nlohmann::ordered_json& j, BadgeGradient* out, std::string* error);
    nlohmann::ordered_json ToJson() const;
};

// Builds case pages from the tree and keeps their cells' marks; one per view.
class BadgeCaseBuilder {
public:
    struct Options {
        bool groupTitleSprite = true;   // the tab: title sprite and subtitle colour from imagePairs
        bool subGroupName = false;      // the full page: the sub-group's name shows
        bool gradientOnShelf = false;   // the full page: the gradient on the shelf, by sub-group index
        std::string counterPath = "SubTitleBg/Text_number";
        bool rewriteCounters = true;    // the tab rewrites the counters at each refresh
        bool medalOwner = true;         // medal views hold their pictures under the page
    };
    struct Shelf {
        int subGroupId = 0;
        engine::Handle<engine::GameObject> subGroup;
        std::vector<engine::Handle<engine::GameObject>> cells;
        std::vector<int> ids;
    };

    void Init(engine::Component* owner, Options options, std::vector<ImagePair> looks, std::vector<BadgeGradient> colours);
    // Finds the templates under the page root and hides them.
    bool FindTemplates(engine::GameObject* root);
    // One case page built under the scroll view's content.
    engine::GameObject* CreatePage(const badge::Case& c);
    // The cells' marks brought up to date.
    void RefreshMedal(const engine::DateTime& openTick);
    // Each highlight image takes the size of its sub-group (tab) or its shelf (full page).
    void RefreshHighLightImageLayout(bool shelfSize);

    const std::vector<Shelf>& shelves() const { return medalListInGroup; }
    engine::ScrollRect* scrollRect = nullptr;

private:
    void OnBadgeTap(int id);

    engine::Component* owner_ = nullptr;
    Options options_;
    std::vector<ImagePair> imagePairs;
    std::vector<BadgeGradient> listColor;
    engine::GameObject* tab1Mould = nullptr;
    engine::GameObject* tab2Mould = nullptr;
    engine::GameObject* tab3Mould = nullptr;
    engine::GameObject* medalMould = nullptr;
    engine::GameObject* ownedMedalTran = nullptr;
    std::vector<Shelf> medalListInGroup;
    std::vector<engine::Handle<engine::GameObject>> needFixedTrans;
};

class BadgeCasePage : public InfoPageBase {
public:
    static constexpr int kCaseToggles = 4;
    static constexpr int bigFont = 50;
    static constexpr int smallFont = 50;
    static inline const engine::Color32 bigColor{72, 72, 72, 255};
    static inline const engine::Color32 smallColor{127, 127, 127, 255};

    ~BadgeCasePage() override;
    void OnBeginOpen(bool pIsBack) override;
    void OnOpened(bool pIsBack) override;
    void OnBeginClose(bool hidePage) override;
    void OnDestroy() override;
    void RefreshInfoList();

    std::vector<ImagePair> imagePairs;
    std::vector<BadgeGradient> listColor;

    // For the driver and the tests.
    const BadgeCaseBuilder& builder() const { return builder_; }
    int SelectedCase() const { return selected_; }
    bool CaseBuilt(int index) const;
    int refreshCount = 0;  // cell refreshes so far
    bool togglesBound() const { return togglesBound_; }
    engine::DateTime openTick;

protected:
    void OnAwake() override;

private:
    engine::Routine InitToggle();
    void OnCaseChanged(int index, bool on);
    void RefreshMedal();
    void Listen(bool on);

    BadgeCaseBuilder builder_;
    std::vector<badge::Case> tab1List;
    std::vector<engine::Handle<engine::GameObject>> pages;
    std::vector<engine::Toggle*> toggles;
    int selected_ = -1;
    bool listening_ = false;
    bool togglesBound_ = false;

    LEXORA_FIELDS(BadgeCasePage, imagePairs, listColor);
};

}  // namespace lexora
