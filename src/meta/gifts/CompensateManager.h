// Server compensation: at start-up the manager asks the cloud function "common-compensation" for this
// device's compensation (a form post of "deviceId") and holds a granted one (code 0) in the preference
// "CompensateArchiveCache" until the player claims it on the page "UICompensateGift", which the home page
// queues while one waits.
//
// The reply is taken only from an https address or from this machine. A claimed compensation is
// remembered by its grant id (or, from a server without ids, by its content) in
// "CompensateClaimedKeys": the same grant answered again at a later start pays nothing. The claim's grant
// and the note of its key in the archive ("CompensateAppliedKeys") are one archive transaction, marked
// in the preferences after it (and at the next start when the game ended in between), and acknowledged
// to the server ("common-compensation-claimed").
// Values are bounded: only known item ids with positive counts, a level up to the server's highest.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/core/Singleton.h"
#include "data/archive/ArchiveRecords.h"
#include "data/records/MedalOwned.h"
#include "meta/gifts/CompensateData.h"

namespace lexora {

// What a claim applied, for the reward page: the display entries (items, the level, crown points, the
// frame, the endless index), the themes listed and the medals.
struct CompensationApplied {
    std::vector<PropLocalData> display;
    std::vector<int> themes;
    std::vector<MedalOwned> medals;
    bool levelSkipped = false;
};

class CompensateManager : public Singleton<CompensateManager> {
public:
    static constexpr const char* kCacheKey = "CompensateArchiveCache";
    static constexpr const char* kClaimedKeys = "CompensateClaimedKeys";
    // The archive's note of the claims whose grant was committed (a JSON list of claim keys).
    static constexpr const char* kAppliedKeys = "CompensateAppliedKeys";
    static constexpr const char* kFunction = "common-compensation";
    static constexpr const char* kAckFunction = "common-compensation-claimed";
    // Display-only item ids of the reward page.
    static constexpr int kLevelEntry = 5000002, kCrownEntry = 5000004, kEndlessEntry = 5000005;
    static constexpr int kMaxCount = 1'000'000;

    // Loads the cache, then asks the server.
    void Init();
    // A reply body of the request (code 0: held unless that grant was claimed already).
    void OnReply(const std::string& body);

    std::optional<CompensateArchiveCache> GetCompensateArchiveCache() const;
    CompensateArchiveCache SaveCompensateArchiveCache(const ServerCompensateData& data, bool isRewardSuccess);
    const std::optional<CompensateArchiveCache>& HeldCache() const { return m_compensateArchiveCache; }
    // A compensation is held and not claimed.
    bool IsNeedGive() const;
    bool WasClaimed(const ServerCompensateData& data) const;

    // Claims the held compensation: applies it with the archive's note, marks it claimed and acknowledges it. None when none
    // waits (a second claim pays nothing).
    std::optional<CompensationApplied> Claim();

    // The parts of a compensation, each empty when its lists do not pair up.
    static std::vector<PropLocalData> CompensateParsePropString(const std::string& ids, const std::string& counts, char separator);
    static std::vector<int> CompensateTryParseListInt(const std::string& text, char separator);
    static std::vector<MedalOwned> ParseMedalOwnedString(const std::string& ids, const std::string& counts,
                                                         const std::string& extras, char separator);
    // Applies the data (items, level, endless index, themes, segment, medals, crown points, frame).
    static CompensationApplied Apply(const ServerCompensateData& data);

private:
    void MarkClaimed(const ServerCompensateData& data);

    std::optional<CompensateArchiveCache> m_compensateArchiveCache;
};

}  // namespace lexora
