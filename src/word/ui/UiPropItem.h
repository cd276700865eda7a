// One prop button of the play page's prop bar (board hint 10002, shuffle 10003, answer-list hint 10011):
// it shows the owned count, or the coin price (the free label on the level that introduces the prop),
// and on a press runs the prop's use and pays for it: one from the stock when the player owns some,
// else the price in coins, else the player goes to the free-prop advert or to the shop.
//
// A use is paid only when it did something: the use action answers whether it marked or opened
// letters or changed the grid, and a use that did nothing is neither charged, reported nor announced.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/records/ConfigRecords.h"
#include "data/records/SyncBase.h"
#include "engine/Object.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class ParticleSystem;
class Text;
}  // namespace engine

namespace lexora {

class MapCellData;

class UiPropItem {
public:
    // Answers whether the use did something.
    using UseAction = std::function<bool()>;

    static constexpr float kCountRunTime = 0.5f;

    // The button is the child of InParent named by the id in decimal.
    UiPropItem(engine::GameObject* InParent, int InPropPropId, UseAction InUsePropAction, int unlimitedUseOfLevel);
    ~UiPropItem();
    UiPropItem(const UiPropItem&) = delete;
    UiPropItem& operator=(const UiPropItem&) = delete;

    // One use: free (the prop's first level, an advert) or paid from the stock or with coins.
    void UseProp(bool isFreeProp, bool isAdFlyIcon);
    void UpdatePropCount(int InCount);
    // Shows the count, or the price with the coin icon, or the free label.
    void RefreshCountObj();
    // The count text runs from the source to the target in 0.5 s, then shows the stock.
    void RefreshCountWithAni(int sourceCount, int targetCount);
    void SetActive(bool InActive);
    bool IsActive() const;
    void PlayCollectAnimtion();
    // E_UseProp with the coins paid.
    void LogUseItem(bool isCostCoin);
    // The prop is free on the player's current level when that is the level that introduces it.
    bool GetUnlimitedUse() const;
    // Whether a letter moved: lists of different lengths, or one place holding different letters.
    static bool MapIsDifferent(const std::vector<MapCellData>& pOldCellsData, const std::vector<MapCellData>& pNewCellsData);

    int PropId() const { return propId; }
    int PropPrice() const { return cfg ? cfg->Price : 0; }
    int PropCount() const { return propCount; }
    engine::GameObject* RectTrans() const { return rectTrans.Get(); }
    engine::Text* CountText() const { return countText.Get(); }
    engine::Text* CoastText() const { return coastText.Get(); }

private:
    void OnPressed();
    // The consume row of a use of the kind, for the levels whose props are reported.
    void PutPropConsume(const std::string& type) const;
    // The coins ran short: the free-prop advert when it may be offered, else the shop.
    void OnShortOfCoins();

    engine::Handle<engine::GameObject> rectTrans;
    engine::Handle<engine::Button> btn;
    engine::Handle<engine::GameObject> countGameObj;
    engine::Handle<engine::Text> countText;
    engine::Handle<engine::GameObject> coastGameObj;
    engine::Handle<engine::Text> coastText;
    engine::Handle<engine::GameObject> coastGoldObj;
    engine::Handle<engine::GameObject> freeObj;
    engine::Handle<engine::ParticleSystem> particleSystem;
    engine::Handle<engine::Animator> propAnimtor;
    int propId = 0;
    std::shared_ptr<ItemConfig> cfg;
    int propCount = 0;
    UseAction usePropAction;
    int unlimitedUseOfLevel = 0;
    int clickListener = -1;
    SyncBase::DlgtPropertyChanged countChanged;
    // Gone with the item: callbacks that outlive it do nothing.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace lexora
