// The reward pages and the play page's reward claim over the packaged game: a reward page opened through the page manager, item rows of
// kinds the shipped item table lacks, the rewarded videos of scripted adverts, and the get-reward
// report records the grants put.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "PlayPageFixture.h"
#include "app/core/EventDispatcher.h"
#include "app/items/ItemGrantTable.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/records/ConfigRecords.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/GameRewardParam.h"
#include "word/ScriptedFeatures.h"
#include "word/ui/UIProp.h"

namespace lexora::testing {

class RewardTest : public PlayPageTest {
protected:
    struct Report {
        PropFrom from;
        std::map<int, int> items;
    };

    RewardTest() {
        Frames(60);  // the first level's start is over
        ItemGrantTable::SetReportFactory([this](PropFrom from, const std::string&, const std::string&) {
            return std::make_unique<Recorder>(this, from);
        });
        scripted::Adverts& hooks = Scripted<scripted::Adverts>();
        hooks.rewardedVideoReady = [this] { return videoReady; };
        hooks.showRewardVideo = [this](AdAddress a) { videos.push_back(a); };
        hooks.adClicked = [this](AdAddress a) { clicks.push_back(a); };
    }

    // An item row of the kind (the shipped table has no medals, chips or card packs).
    static void ItemRow(int id, ItemType type, int nameId = 0) {
        auto row = std::make_shared<ItemConfig>();
        row->Id = id;
        row->Type = static_cast<int>(type);
        row->NameId = nameId;
        DataManager::Instance()->itemConfigs[id] = row;
    }
    template <class P>
    P* Open(const std::string& name, std::shared_ptr<GameRewardParam> param) {
        return dynamic_cast<P*>(PageManager::Instance()->OpenUI(name, param));
    }
    bool IsOpen(const std::string& name) const { return PageManager::Instance()->CheckPageIsOpen(name); }
    // The advert layer's answer to the page's video: the reward (when earned) and the close.
    void FinishVideo(AdAddress placement, bool rewarded) {
        if (rewarded) EventDispatcher::TriggerEvent<EventKey::E_ADVideoGetReward>(placement);
        EventDispatcher::TriggerEvent<EventKey::E_AD_Video_Closed>(placement);
    }
    PlayerData& Player() const { return *DataManager::Player; }

    bool videoReady = true;
    std::vector<AdAddress> videos;
    std::vector<AdAddress> clicks;
    std::vector<Report> reports;

private:
    class Recorder : public RewardReport {
    public:
        Recorder(RewardTest* test, PropFrom from) : test_(test), report_{from, {}} {}
        void AddProp(int id, int count) override { report_.items[id] += count; }
        void Put() override { test_->reports.push_back(report_); }

    private:
        RewardTest* test_;
        Report report_;
    };
};

}  // namespace lexora::testing
