// The cloud module "PortraitData": every save mirrors the record's text, the local value is the stored
// text (none before the first save), and taking the cloud copy checks it, stores it, drops its acorns,
// excess chips and counters, marks the tutorials seen when it owns chips, and merges it with the tables.
#include <gtest/gtest.h>

#include "events/portrait/PortraitSyncHelper.h"
#include "events/portrait/PortraitFixture.h"

namespace lexora::testing {
namespace {

// Drives PortraitSyncHelper directly, without the sync manager, on top of the started portrait
// event. Local saves are watched through the fixture's recorded cloud sink, while TakeCloud plays
// the other direction by handing over a node and confirming it. The checks compare the live
// record, the stored text and the tutorial flags, which can differ from one another after a copy
// is taken.
class PortraitCloudTest : public PortraitTest {
protected:
    // Retrieval comes first and the confirmation applies it. The helper gets the node's address,
    // and a temporary passed by the caller lives until both calls have returned.
    static void TakeCloud(PortraitSyncHelper& helper, const nlohmann::json& node) {
        helper.OnRetrievalRemoteData(&node);
        helper.OnComfirmUseRemoteData();
    }
    static const char* const kGuides[5];
};

const char* const PortraitCloudTest::kGuides[5] = {"GuideFirstCollect", "GuidePortraitHomeStepOne", "GuidePortraitInfo", "GuideCollectFinish",
                                                   "GuideCollectTip"};

TEST_F(PortraitCloudTest, EverySaveMirrorsTheRecordAndNothingLeavesBeforeTheFirstSave) {
    PortraitSyncHelper helper;
    EXPECT_EQ(helper.moudle(), "PortraitData");
    EXPECT_TRUE(helper.GetLocalSyncData().is_null());
    Open(Row(1));  // a new window saves
    // Exactly one upload, so opening the window saved once.
    ASSERT_EQ(cloud.size(), 1u);
    EXPECT_EQ(cloud[0], Manager().Record().ToJson());
    EXPECT_EQ(helper.GetLocalSyncData(), (nlohmann::json{{"portraitDataJson", Manager().Record().ToJson()}}));
}

TEST_F(PortraitCloudTest, TheCloudCopyReplacesTheRecordWithoutItsAcornsAndCountsTheTutorialsSeen) {
    Open(Row(1));
    // This is a copy, so the edits below leave the live record alone until the cloud node is
    // taken.
    PortraitArchiveCache remote = Manager().Record();
    remote.PortraitList[0].existChip = 3;
    remote.PortraitList[0].inUse = true;
    remote.PortraitList.pop_back();  // the special portrait missing: merged back in
    remote.AcornCount = 17;
    remote.ExcessChip = 6;
    remote.CdCounter = 2;
    remote.Safety = 3;
    PortraitSyncHelper helper;
    TakeCloud(helper, {{"portraitDataJson", remote.ToJson()}});
    EXPECT_EQ(Chips(100701), 3);
    EXPECT_EQ(Manager().LastPortraitID(), 100701);
    EXPECT_EQ(Manager().Record().AcornCount, 0);
    EXPECT_EQ(Manager().Record().ExcessChip, 0);
    EXPECT_EQ(Manager().Record().CdCounter, 0);
    EXPECT_EQ(Manager().Record().Safety, 0);
    EXPECT_EQ(Manager().Record().PortraitList.size(), 39u) << "the copy's entries and the catalogue's it lacked";
    // The entry removed from the copy comes back at the end of the list, after the ones the copy
    // brought.
    EXPECT_EQ(Manager().Record().PortraitList.back().caseID, 9);
    // The stored text still says 17 acorns while the live record says 0; the two agree again only
    // after a save.
    EXPECT_EQ(UPlayerPrefs::GetString(PortraitManager::kArchiveKey), remote.ToJson()) << "stored as it came until the next save";
    for (const char* key : kGuides) EXPECT_EQ(UPlayerPrefs::GetInt(key, 0), 1) << key;
}

TEST_F(PortraitCloudTest, ACopyWithoutChipsLeavesTheTutorialsAndAnEmptyOrDamagedOneChangesNothing) {
    Open(Row(1));
    // Gives the local record chips, so that the 0 expected after taking the empty record proves a
    // replacement.
    SetChips({2});
    PortraitSyncHelper helper;
    PortraitArchiveCache empty;
    TakeCloud(helper, {{"portraitDataJson", empty.ToJson()}});
    // The flags follow the chips in the copy, not the 2 chips owned locally before it was taken.
    for (const char* key : kGuides) EXPECT_EQ(UPlayerPrefs::GetInt(key, 0), 0) << key;
    EXPECT_EQ(Chips(100701), 0);

    // The empty but valid record wiped the chips, so they are set and saved again as the baseline
    // for the refused nodes.
    SetChips({2});
    const std::string local = UPlayerPrefs::GetString(PortraitManager::kArchiveKey);
    // In turn: empty text, a missing key, a node that is no object, a class rate of 99, and text
    // that does not parse. The unparsable one comes last, and the check after the loop expects its
    // text under kDamagedKey.
    for (const nlohmann::json& node : {nlohmann::json{{"portraitDataJson", ""}}, nlohmann::json{{"other", 1}}, nlohmann::json(5),
                                       nlohmann::json{{"portraitDataJson", "{\"PortraitList\":[{\"classRate\":99}]}"}},
                                       nlohmann::json{{"portraitDataJson", "[broken"}}}) {
        TakeCloud(helper, node);
        EXPECT_EQ(Chips(100701), 2) << node.dump();
        EXPECT_EQ(UPlayerPrefs::GetString(PortraitManager::kArchiveKey), local) << node.dump();
    }
    EXPECT_EQ(UPlayerPrefs::GetString(PortraitManager::kDamagedKey), "[broken") << "the refused text is kept aside";
    // A null node followed by a confirmation must also leave the record as it is, even on a helper
    // that has already handled other nodes.
    helper.OnRetrievalRemoteData(nullptr);
    helper.OnComfirmUseRemoteData();
    EXPECT_EQ(Chips(100701), 2);
}

}  // namespace
}  // namespace lexora::testing
