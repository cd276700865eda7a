// The mini pass's cloud module "MiniBpData": a first sync without the module uploads the local record at
// once (an absent paid-claims key as a JSON null); every write uploads its one member; confirming the
// cloud writes the four members over the local texts and the manager reads them afresh; a module that
// does not read leaves the local texts, and so a bought track, as they are.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "meta/passes/minipass/MiniBPSyncHelper.h"
#include "framework/sync/FirebaseSyncManager.h"
#include "meta/passes/MiniPassFixture.h"
#include "support/EngineOnlyFixture.h"

namespace lexora::testing {
namespace {

using nlohmann::json;
using M = MiniBPManager;

class MiniPassCloudTest : public MiniPassTest {
protected:
    MiniPassCloudTest() { FirebaseSyncManager::Instance(); }
    static const std::deque<UploadData>& Queue() { return FirebaseSyncManager::Instance()->uploadQueue(); }
    static std::vector<std::string> Keys() {
        std::vector<std::string> keys;
        for (const UploadData& u : Queue()) keys.push_back(u.key);
        return keys;
    }
    static const UploadData* Last(const std::string& key) {
        const UploadData* found = nullptr;
        for (const UploadData& u : Queue()) {
            if (u.key == key) found = &u;
        }
        return found;
    }
};

TEST_F(MiniPassCloudTest, AFirstSyncWithoutTheModuleUploadsTheLocalRecordAtOnce) {
    Open(Row(7));
    Manager().SetTokenCount(30);
    MiniBPSyncHelper helper;
    EXPECT_EQ(helper.moudle(), "MiniBpData");
    EXPECT_EQ(helper.ver(), 1);
    helper.OnRetrievalRemoteData(nullptr);
    const UploadData* whole = Last("MiniBpData");
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->data, (json{{"MiniBP_TokenCounts", R"({"7":30})"},
                                 {"MiniBP_BasicRewardCollected_Records", ""},
                                 {"MiniBP_PayRewardCollected_Records", nullptr},
                                 {"MiniBP_PayedRecord", ""}}));
    // Every later write uploads only its member.
    Manager().SetTokenCount(31);
    const UploadData* tokens = Last("MiniBpData/MiniBP_TokenCounts");
    ASSERT_NE(tokens, nullptr);
    EXPECT_EQ(tokens->data, R"({"7":31})");
    Buy();
    ASSERT_NE(Last("MiniBpData/MiniBP_PayedRecord"), nullptr);
    EXPECT_EQ(Last("MiniBpData/MiniBP_PayedRecord")->data, R"({"7":"com.lexora.minipass"})");
    // A null member reads back as the empty text.
    std::optional<MiniBPSyncData> back = MiniBPSyncData::FromJson(whole->data);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->MiniBP_PayRewardCollected_Records, std::optional<std::string>(""));
}

TEST_F(MiniPassCloudTest, ConfirmingTheCloudOverwritesTheFourTextsAndTheManagerReadsThemAfresh) {
    Open(Row(7));
    Thresholds({10, 25, 45});
    Manager().SetTokenCount(5);
    EXPECT_EQ(Manager().TokenCount(), 5);
    MiniBPSyncHelper helper;
    const json module = {{"MiniBP_TokenCounts", R"({"7":30,"3":2})"},
                         {"MiniBP_BasicRewardCollected_Records", "[70001]"},
                         {"MiniBP_PayRewardCollected_Records", nullptr},
                         {"MiniBP_PayedRecord", R"({"7":"com.lexora.minipass"})"}};
    helper.OnRetrievalRemoteData(&module);
    helper.OnComfirmUseRemoteData();
    EXPECT_EQ(Archive().GetString(M::kTokenCountKey, "x"), R"({"7":30,"3":2})");
    EXPECT_EQ(Archive().GetString(M::kPayRecordKey, "x"), "");
    EXPECT_EQ(Manager().TokenCount(), 30);
    EXPECT_TRUE(Manager().CheckIsBasicCollected(1));
    EXPECT_TRUE(Manager().IsPayedForReward());
}

TEST_F(MiniPassCloudTest, AModuleThatDoesNotReadKeepsTheLocalTextsAndTheBoughtTrack) {
    Open(Row(7));
    Buy();
    Manager().SetTokenCount(12);
    for (const json& bad : {json("not a record"), json{{"MiniBP_TokenCounts", 5}, {"MiniBP_PayedRecord", "{}"}}, json::array()}) {
        MiniBPSyncHelper helper;
        LogCapture log;
        helper.OnRetrievalRemoteData(&bad);
        EXPECT_TRUE(log.Contains("MiniBPSyncData")) << bad.dump();
        EXPECT_FALSE(helper.remoteData.has_value());
        helper.OnComfirmUseRemoteData();
        EXPECT_TRUE(Manager().IsPayedForReward()) << bad.dump();
        EXPECT_EQ(Manager().TokenCount(), 12) << bad.dump();
    }
}

}  // namespace
}  // namespace lexora::testing
