// Fuzzes the game server's replies as the game reads them: the first byte picks the reader, the rest is
// the reply body. Every reply record must read back the same after it is written again (a record that
// decodes differently the second time would change the player's state on a resend); the reply gate
// takes only replies with an integer server time; version texts compare antisymmetrically.
//
// With LEXORA_FUZZ_WRITE_SEEDS=DIR the target writes each reply record with all its fields into DIR
// (the seeds in fuzz/corpus/server_messages were made so, beside replies taken from the tests).
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/core/MesageReceive.h"
#include "online/IPLocationManager.h"
#include "framework/net/MessageJson.h"
#include "framework/net/NetworkMsgHelper.h"
#include "online/ServerConfigManager.h"
#include "framework/net/ServerMessages.h"
#include "support/FuzzEngine.h"

namespace {

using namespace lexora;

template <class T>
void RoundTrip(const std::string& body) {
    std::optional<T> first = FromJson<T>(body);
    if (!first) return;
    const std::string written = ToJson(*first);
    std::optional<T> second = FromJson<T>(written);
    fuzz::Check(second.has_value(), "a written reply record does not read back");
    fuzz::Check(ToJson(*second) == written, "a reply record reads back differently");
}

// The input that reads the record of case n: its selector, then the record with every field.
template <class T>
void Seed(const std::string& dir, int n) {
    std::ofstream(dir + "/record-" + std::to_string(n) + ".json") << static_cast<char>('0' + n) << ToJson(T{});
}

void WriteSeeds(const std::string& dir) {
    Seed<SCServerConfig>(dir, 0), Seed<SCChampionshipConfig>(dir, 1), Seed<SCLoginMsg>(dir, 2);
    Seed<AuthCustomTokenData>(dir, 3), Seed<SCCompensationMsg>(dir, 4), Seed<SCDoReward>(dir, 5);
    Seed<SCEnterGroupMsg>(dir, 6), Seed<SCGetCurChampAwardAndRank>(dir, 7), Seed<SCGetFriendsData>(dir, 8);
    Seed<SCGetPersonalRankList>(dir, 9), Seed<SCGetWeeklyChampionshipReward>(dir, 10), Seed<SCGetWeeklyRankList>(dir, 11);
    Seed<SCJoinWeeklyChampionship>(dir, 12), Seed<SCNickNameGetEffect>(dir, 13), Seed<SCRanklistMsg>(dir, 14);
    Seed<SCUploadScore>(dir, 15), Seed<SCUpdateWeeklyChampionship>(dir, 16), Seed<SCCanDownloadResource>(dir, 17);
    Seed<MesageReceive>(dir, 18), Seed<SCUpdateWeeklyV2Championship>(dir, 22), Seed<SCNickNameUpdateEffect>(dir, 23);
}

void Gate(const std::string& body) {
    bool answered = false, failed = false;
    NetworkMsgHelper::OnReply("fuzz", body, [&](const std::string&) { answered = true; },
                              [&](const std::string&) { failed = true; });
    fuzz::Check(answered != failed, "a reply is neither answered nor failed");
    if (answered) {
        nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
        fuzz::Check(j.is_object() && j["serverTime"].is_number_integer(), "a reply without server time was answered");
    }
}

void Versions(const std::string& text) {
    const size_t cut = text.find('\n');
    const std::string a = text.substr(0, cut), b = cut == std::string::npos ? "" : text.substr(cut + 1);
    const std::optional<int> ab = ServerConfigManager::CompareVersions(a, b);
    const std::optional<int> ba = ServerConfigManager::CompareVersions(b, a);
    fuzz::Check(ab.has_value() == ba.has_value(), "a version pair compares one way only");
    if (ab) fuzz::Check((*ab > 0) == (*ba < 0) && (*ab == 0) == (*ba == 0), "version comparison is not antisymmetric");
    if (auto aa = ServerConfigManager::CompareVersions(a, a)) fuzz::Check(*aa == 0, "a version differs from itself");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::StartEngine();
    if (const char* dir = std::getenv("LEXORA_FUZZ_WRITE_SEEDS")) WriteSeeds(dir);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::Input in = fuzz::Input::Of(data, size);
    const std::string body(in.rest);
    switch (in.selector % 24) {
        case 0: RoundTrip<SCServerConfig>(body); break;
        case 1: RoundTrip<SCChampionshipConfig>(body); break;
        case 2: RoundTrip<SCLoginMsg>(body); break;
        case 3: RoundTrip<AuthCustomTokenData>(body); break;
        case 4: RoundTrip<SCCompensationMsg>(body); break;
        case 5: RoundTrip<SCDoReward>(body); break;
        case 6: RoundTrip<SCEnterGroupMsg>(body); break;
        case 7: RoundTrip<SCGetCurChampAwardAndRank>(body); break;
        case 8: RoundTrip<SCGetFriendsData>(body); break;
        case 9: RoundTrip<SCGetPersonalRankList>(body); break;
        case 10: RoundTrip<SCGetWeeklyChampionshipReward>(body); break;
        case 11: RoundTrip<SCGetWeeklyRankList>(body); break;
        case 12: RoundTrip<SCJoinWeeklyChampionship>(body); break;
        case 13: RoundTrip<SCNickNameGetEffect>(body); break;
        case 14: RoundTrip<SCRanklistMsg>(body); break;
        case 15: RoundTrip<SCUploadScore>(body); break;
        case 16: RoundTrip<SCUpdateWeeklyChampionship>(body); break;
        case 17: RoundTrip<SCCanDownloadResource>(body); break;
        case 18: RoundTrip<MesageReceive>(body); break;
        case 19: Gate(body); break;
        case 20: Versions(body); break;
        case 21: IPLocationManager::IPToLong(body); break;
        case 22: RoundTrip<SCUpdateWeeklyV2Championship>(body); break;
        default: RoundTrip<SCNickNameUpdateEffect>(body); break;
    }
    return 0;
}
