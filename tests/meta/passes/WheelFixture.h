// The lucky wheel over the packaged databases: the data manager started, the server clock in a week of
// 2026, the player past the wheel's unlock level, and the neighbours the wheel asks faked: the chips of
// the head frames and icons (held and needed), the advert row of the player's segment and the worn
// frame. Draws are seeded.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdvertsApi.h"
#include "app/core/FinishLevelParam.h"
#include "app/items/ItemGrantTable.h"
#include "support/PackagedDataFixture.h"
#include "meta/passes/wheel/WheelManager.h"
#include "meta/passes/wheel/WheelRegistration.h"
#include "meta/profile/ProfileApi.h"

namespace lexora::testing {

struct WheelNeighbours {
    // Frame id -> chips held and needed; chip id -> frame id.
    std::map<int, ProfileApi::ChipProgress> frames{{500001, {0, 3}}, {500002, {0, 3}}};
    std::map<int, int> frameOfChip{{500101, 500001}, {500102, 500002}};
    std::map<int, ProfileApi::ChipProgress> icons;
    std::map<int, int> iconOfChip;
    std::optional<AdvertsApi::WheelAdSettings> ad = AdvertsApi::WheelAdSettings{"0,1,0,0,1,0,0,0", "0,1,0,0,1,0,0,0", "1,1,1,1,1,1,1,1", 3};
    std::vector<int> worn;
};

class WheelFakeProfile : public ProfileApi::Absent {
public:
    explicit WheelFakeProfile(std::shared_ptr<WheelNeighbours> n) : n_(std::move(n)) {}
    bool IsHeadFrameChip(int id) override { return n_->frameOfChip.count(id) != 0; }
    bool IsHeadIconChip(int id) override { return n_->iconOfChip.count(id) != 0; }
    std::optional<ChipProgress> FrameChips(int frameId) override {
        auto it = n_->frames.find(frameId);
        return it == n_->frames.end() ? std::nullopt : std::optional<ChipProgress>(it->second);
    }
    std::optional<ChipProgress> HeadIconChips(int iconId) override {
        auto it = n_->icons.find(iconId);
        return it == n_->icons.end() ? std::nullopt : std::optional<ChipProgress>(it->second);
    }
    void WearHeadFrame(int frameId) override { n_->worn.push_back(frameId); }

private:
    std::shared_ptr<WheelNeighbours> n_;
};

class WheelFakeAdverts : public AdvertsApi::Absent {
public:
    explicit WheelFakeAdverts(std::shared_ptr<WheelNeighbours> n) : n_(std::move(n)) {}
    std::optional<WheelAdSettings> WheelAdRow() override { return n_->ad; }

private:
    std::shared_ptr<WheelNeighbours> n_;
};

class WheelTest : public PackagedDataTest {
protected:
    WheelTest() {
        n = std::make_shared<WheelNeighbours>();
        RegisterWheel();
        InstallFakes();
        Player().CurrentLevel = 40100;
        Player().PlayLevel = 40100;
        // Monday 12 January 2026: week 106 after the base date, wheel 3 (frame 500001).
        SetServerTime(Utc(2026, 1, 12, 10));
        M().SeedForTest(7);
        M().Init();
    }
    void InstallFakes() {
        ProfileApi::Install(std::make_shared<WheelFakeProfile>(n));
        AdvertsApi::Install(std::make_shared<WheelFakeAdverts>(n));
        ItemGrantTable::SetFrameOfChip([n = n](int chip) {
            auto it = n->frameOfChip.find(chip);
            return it == n->frameOfChip.end() ? 0 : it->second;
        });
    }

    static engine::DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
        return engine::DateTime(y, mo, d, h, mi, s, 0, engine::DateTimeKind::Utc);
    }
    static WheelManager& M() { return *WheelManager::Instance(); }

    // Replaces the week's row (wheel 3) by one with these columns changed ("column = value, ...").
    void ChangeRow(const std::string& assignments) {
        ChangeConfig("UPDATE WheelConfig SET " + assignments + " WHERE Id = 3;");
        EventDispatcher::TriggerEvent<EventKey::E_LOADED_ONLINE_DB>();
    }
    void WinLevel(LevelMode mode = LevelMode::Main) {
        FinishLevelParam p;
        p.levelMode = mode;
        M().OnLevelFinish(p);
    }
    int Stored(const char* key) { return Archive().GetInt(key, -1); }

    std::shared_ptr<WheelNeighbours> n;
};

}  // namespace lexora::testing
