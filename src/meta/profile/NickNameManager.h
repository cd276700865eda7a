// Name effects: decorated styles of a nick name won as festival rewards (item type 30), each with an end
// date. The game server keeps every player's current effect: this manager tells it the player's own
// ("updateEffect"), asks for other players' in batches of at most 20 ids, one batch a frame ("getEffect"),
// and caches their answers for a day. UINickName draws a name with its effect.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/core/MonoSingleton.h"
#include "engine/Routine.h"
#include "engine/assets/BoundFields.h"
#include "engine/ui/Text.h"

namespace lexora {

struct LocalEffectInfo {
    std::string uuid;
    int effectid = 0;
    int64_t expiretime = 0;  // ms since 1970: fetched at plus one day
    bool isExpired() const;
};

class NickNameManager : public MonoSingleton<NickNameManager> {
public:
    static constexpr const char* kSelfKey = "FestivalNickNameEffectSelf";
    static constexpr int kBatch = 20;

    // Reads the effects' end dates from the item table and asks for the player's own effect.
    void Init();
    bool GainNickNameEffect(int effectId);
    // The player's own effect set to none, locally and on the game server; done (may be none) hears whether
    // the server confirmed it.
    void ClearRemoteData(std::function<void(bool ok)> done = nullptr);
    int GetNickNameEffect(const std::string& uuid) const;
    // Fetches the effects of the listed players that are not cached (or whose entry is a day old).
    void RequestEffects(const std::vector<std::string>& uuids);

    const std::map<int, int64_t>& EffectEnds() const { return nickNameEffectDic; }
    const std::map<std::string, LocalEffectInfo>& Cached() const { return playersEffectDic; }
    size_t QueuedBatches() const { return getEffectQueue.size(); }
    // For tests: the end-date map without the item table.
    void SetEffectEndsForTest(std::map<int, int64_t> ends) { nickNameEffectDic = std::move(ends); }

    // An item row's end text as ms since 1970, read as it stands (authored in UTC); -1 when it does not read.
    static int64_t EndMilliseconds(const std::string& text);
    static int64_t ServerMilliseconds();

private:
    void SendGetEffect(const std::vector<std::string>& ids);
    void SendUpdateEffect(int effectId, std::function<void(bool ok)> done = nullptr);
    void OnGetEffect(const std::string& body);
    engine::Routine RunQueue();

    std::map<int, int64_t> nickNameEffectDic{{0, -1}};
    std::map<std::string, LocalEffectInfo> playersEffectDic;
    std::deque<std::vector<std::string>> getEffectQueue;
    // Ids queued or asked and not yet answered: a list shown again meanwhile does not ask them again.
    std::set<std::string> askingIds;
};

// The name widget: its children are one label per effect, named by the effect id; "0" is the plain
// label and the style source of new effect labels. Names draw as plain text (markup off), at most
// kMaxShown characters.
class UINickName : public engine::Component {
public:
    static constexpr size_t kMaxShown = 32;
    static constexpr float kInfoPageMaxWidth = 600;

    std::string uuid;
    std::string name;
    bool ShowInInfoPage = false;

    void Awake() override;
    void OnDestroy() override;
    void SetSelfName();
    void SetOtherName(const std::string& pUuid, const std::string& pName);
    engine::Text* Text() const;
    void Redraw();
    // Effect labels made so far (each is made once per widget and effect).
    int CreatedLabels() const { return created_; }

private:
    void OnSingle(std::string id);
    void OnAll();
    void OnServerTime(int64_t ms);
    // With ShowInInfoPage the widget takes the shown label's width, at most kInfoPageMaxWidth.
    void FitWidth(engine::Text* label);
    bool listening_ = false;
    int created_ = 0;

    LEXORA_FIELDS(UINickName, ShowInInfoPage);
};

}  // namespace lexora
