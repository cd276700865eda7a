/*
 * Reads the segment settings from a JSON preference and turns their compact texts into numbers.
 * Load parses the settings and then calls SubVipLevel, which fills the shared userPayTags table
 * that GetVipPlayerTag searches. That table must be built before a tag is asked for, and the play
 * reset empties it again.
 */
#include "data/archive/PlayerTagOnLineData.h"

#include <stdexcept>

#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "data/archive/UPlayerPrefsObject.h"
#include "app/core/ClassState.h"

namespace lexora {

using nlohmann::ordered_json;

void to_json(ordered_json& j, const PlayerTagOnLineData& d) {
    j = ordered_json{{"HighiapToCampaign", d.HighiapToCampaign},
                     {"CampaignToFreeCondition", d.CampaignToFreeCondition},
                     {"BusinessTags", d.BusinessTags}};
}

void from_json(const ordered_json& j, PlayerTagOnLineData& d) {
    // A find on a JSON array or number simply finds nothing, so without this check such a value
    // would pass as settings made up of defaults.
    if (!j.is_object()) throw std::invalid_argument("PlayerTagOnLineData must be a JSON object");
    for (auto [name, member] : {std::pair{"HighiapToCampaign", &d.HighiapToCampaign},
                                std::pair{"CampaignToFreeCondition", &d.CampaignToFreeCondition},
                                std::pair{"BusinessTags", &d.BusinessTags}}) {
        auto it = j.find(name);
        // A missing or null member keeps its default; a member of another type makes get throw.
        if (it != j.end() && !it->is_null()) *member = it->get<std::string>();
    }
}

PlayerTagOnLineData PlayerTagOnLineData::Load() {
    PlayerTagOnLineData data = UPlayerPrefs::GetObject<PlayerTagOnLineData>(kPrefsKey, PlayerTagOnLineData{});
    data.SubVipLevel();
    return data;
}

void PlayerTagOnLineData::LoadOnLineData(const std::function<void(PlayerTagOnLineData)>&) {}

void PlayerTagOnLineData::SubVipLevel() const {
    // The table is static, which is why a const method can rebuild it. Clearing first drops bands
    // of earlier settings, which TryAdd would otherwise keep.
    userPayTags.Clear();
    for (const std::string& item : CommonMethod::TryParseListString(BusinessTags, ';')) {
        if (item.empty()) continue;
        std::vector<std::string> nameAndBand = CommonMethod::TryParseListString(item, ':');
        if (nameAndBand.size() != 2) continue;
        std::vector<std::string> band = CommonMethod::TryParseListString(nameAndBand[1], ',');
        if (band.size() != 2) continue;
        std::array<int, 2> bounds{CommonMethod::TryParseInt(band[0]), CommonMethod::TryParseInt(band[1])};
        // A name given twice keeps its first band.
        if (!userPayTags.TryAdd(nameAndBand[0], bounds)) Log::Error("PlayerTagOnLineData: pay tag given twice: " + item);
    }
}

// Numbers are taken by position and the names are not checked: "level:70;installDays:3" gives {70,
// 3}, and swapped items would give swapped numbers. A missing item leaves 0.
std::array<int, 2> PlayerTagOnLineData::Condition(const std::string& text) {
    std::array<int, 2> numbers{0, 0};
    std::vector<std::string> items = CommonMethod::TryParseListString(text, ';');
    for (size_t i = 0; i < numbers.size() && i < items.size(); ++i) {
        std::vector<std::string> parts = CommonMethod::TryParseListString(items[i], ':');
        if (parts.size() < 2) {
            Log::Error("PlayerTagOnLineData: no number in the condition item " + items[i]);
            continue;
        }
        numbers[i] = CommonMethod::TryParseInt(parts[1]);
    }
    return numbers;
}

std::string PlayerTagOnLineData::GetVipPlayerTag(int usdCnet) {
    for (const auto& [name, band] : userPayTags) {
        // Bands are in dollars and the amount in cents. The low end is excluded and the high end
        // included, so 1500 is pay_low and 1501 is pay_mid with the default bands. The products
        // are 64-bit because a large configured bound could overflow an int.
        if (int64_t{band[0]} * 100 < usdCnet && usdCnet <= int64_t{band[1]} * 100) return name;
    }
    Log::Exception(std::runtime_error("Unknown VIPPlayer Level:" + std::to_string(usdCnet)));
    return "pay_low";
}

namespace {
// The initializer exists for its side effects: it registers the clearing of the table at a play
// reset and a check that the table is empty.
const bool kTagsListed = (Registrations::AddPlayReset([] { PlayerTagOnLineData::userPayTags.Clear(); }),
                          WatchStateBy("PlayerTagOnLineData::userPayTags", [] { return PlayerTagOnLineData::userPayTags.size() == 0; }), true);
}  // namespace

}  // namespace lexora
