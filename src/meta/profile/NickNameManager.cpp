/*
 * Keeps track of which name effect each player has and draws names with it. The player's own
 * effect lives in the archive and other players' in a cache filled from server replies;
 * GetNickNameEffect joins both with the end dates that Init reads from the item table. Changes are
 * stored first and then announced by event, upon which UINickName widgets ask for the effect again
 * and redraw. Init has to run before an effect other than 0 can show or be reported, since an id
 * without an entry in the end-date map counts as no effect.
 */
#include "meta/profile/NickNameManager.h"

#include <algorithm>
#include <charconv>

#include <nlohmann/json.hpp>

#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "app/helpers/ConfigData.h"
#include "app/resources/ResourcesManager.h"
#include "app/startup/GameManager.h"
#include "data/archive/DataManager.h"
#include "data/records/ConfigRecords.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "meta/profile/HeadFrameManager.h"
#include "meta/profile/ProfileAccount.h"
#include "online/AccountApi.h"
#include "framework/net/MessageJson.h"
#include "framework/net/NetworkMsgHelper.h"
#include "framework/net/ServerMessages.h"

namespace lexora {

namespace {

constexpr int64_t kDayMs = 24LL * 3600 * 1000;

// "updateEffect": the effect this device was granted. The server is to record grants itself: the
// request carries the login's credential, and the server must not take the end on trust.
struct UpdateEffectRequest : CSNickNameUpdateEffect {
    Text sessionToken;
    template <class V>
    void Visit(V& v) {
        // The base fields are visited first, so the request keeps everything of the plain message
        // and gains the token.
        CSNickNameUpdateEffect::Visit(v);
        v("sessionToken", sessionToken);
    }
};

}  // namespace

// Measured on the server's clock, so changing the device's time does not age the cache. An entry
// is still good at the exact millisecond of its expiry.
bool LocalEffectInfo::isExpired() const { return NickNameManager::ServerMilliseconds() > expiretime; }

int64_t NickNameManager::ServerMilliseconds() { return GameManager::ServerSeconds() * 1000; }

int64_t NickNameManager::EndMilliseconds(const std::string& text) {
    const std::optional<engine::DateTime> parsed = HeadFrameManager::ParseStartTime(text);
    if (!parsed) return -1;
    // Ticks are 100 ns units, 10,000 to a millisecond: a time one day after the epoch is
    // 864,000,000,000 ticks and gives 86,400,000 ms.
    return (parsed->Ticks() - engine::DateTime::UnixEpochTicks) / engine::TimeSpan::TicksPerMillisecond;
}

void NickNameManager::Init() {
    nickNameEffectDic.clear();
    // Effect 0 stands for the plain name and has no end. ClearRemoteData depends on this entry
    // too, because SendUpdateEffect refuses an id that is not in the map.
    nickNameEffectDic[0] = -1;
    for (const auto& row : DataManager::Instance()->GetItemConfigsByType(30)) {
        const int64_t end = EndMilliseconds(row->Param1);
        // The text "-1" is the regular way to write an effect without an end, so it is not
        // reported.
        if (end < 0 && row->Param1 != "-1") Log::Error("NickNameManager: the end of effect " + std::to_string(row->Id) + " does not read: " + engine::Debug::Escape(row->Param1));
        nickNameEffectDic[row->Id] = end;
    }
    // Sent directly, because RequestEffects leaves out the player's own id.
    SendGetEffect({ProfileAccount::UserId()});
}

bool NickNameManager::GainNickNameEffect(int effectId) {
    // The archive is written before the event goes out, as the widgets read it back through
    // GetNickNameEffect while redrawing. The new style shows at once, without waiting for the
    // server's reply.
    DataManager::Instance()->SetInt(kSelfKey, effectId);
    SendUpdateEffect(effectId);
    EventDispatcher::TriggerEvent<EventKey::E_RefreshNickNameEffectSingle>(ProfileAccount::UserId());
    return true;
}

void NickNameManager::ClearRemoteData(std::function<void(bool ok)> done) {
    DataManager::Instance()->SetInt(kSelfKey, 0);
    // done is handed on to the request and may be called much later, or before this method returns
    // if the request cannot be made.
    SendUpdateEffect(0, std::move(done));
    EventDispatcher::TriggerEvent<EventKey::E_RefreshNickNameEffectSingle>(ProfileAccount::UserId());
}

// Returns an id that can be drawn now, or 0. For other players the cache's own age is not checked
// here: an entry more than a day old is still shown until a new answer replaces it, and only the
// effect's end date can turn it off. The end itself still counts as valid: with an end of 5000,
// the effect shows at 5000 and is gone at 5001.
int NickNameManager::GetNickNameEffect(const std::string& uuid) const {
    int id = 0;
    if (uuid == ProfileAccount::UserId()) {
        id = DataManager::Instance()->GetInt(kSelfKey, 0);
    } else if (auto it = playersEffectDic.find(uuid); it != playersEffectDic.end()) {
        id = it->second.effectid;
    }
    auto end = nickNameEffectDic.find(id);
    if (end == nickNameEffectDic.end()) return 0;
    if (end->second == -1 || end->second >= ServerMilliseconds()) return id;
    return 0;
}

void NickNameManager::RequestEffects(const std::vector<std::string>& uuids) {
    const std::string self = ProfileAccount::UserId();
    std::vector<std::string> ids;
    for (const std::string& uuid : uuids) {
        if (uuid.empty() || uuid == self) continue;
        auto cached = playersEffectDic.find(uuid);
        if (cached != playersEffectDic.end() && !cached->second.isExpired()) continue;
        // The insert both tests and marks the id, which also removes duplicates within this one
        // list. The mark stays until a reply or an error arrives in SendGetEffect.
        if (!askingIds.insert(uuid).second) continue;  // queued, asked, or earlier in this list
        ids.push_back(uuid);
    }
    // Cuts the list into batches: 45 ids give 20, 20 and 5. The min keeps the last slice from
    // running past the end.
    for (size_t i = 0; i < ids.size(); i += kBatch) {
        getEffectQueue.emplace_back(ids.begin() + static_cast<std::ptrdiff_t>(i),
                                    ids.begin() + static_cast<std::ptrdiff_t>(std::min(ids.size(), i + kBatch)));
    }
    if (!ids.empty()) StartRoutine(RunQueue());
}

engine::Routine NickNameManager::RunQueue() {
    while (!getEffectQueue.empty()) {
        // The batch leaves the queue before it is sent and before the routine pauses.
        // RequestEffects may add batches during the pause, and another routine working on the same
        // queue cannot send this one twice.
        std::vector<std::string> batch = std::move(getEffectQueue.front());
        getEffectQueue.pop_front();
        SendGetEffect(batch);
        co_await engine::NextFrame{};
    }
}

void NickNameManager::SendGetEffect(const std::vector<std::string>& ids) {
    CSNickNameGetEffect request;
    for (const std::string& id : ids) request.ids.emplace_back(id);
    // The reply can arrive after the manager is gone, so the callbacks hold a handle and test it
    // instead of capturing this.
    engine::Handle<NickNameManager> self(this);
    NetworkMsgHelper::SendMsg(
        ConfigData::NewFunctionURL("getEffect"), request,
        [self, ids](const std::string& body) {
            if (NickNameManager* manager = self.Get()) {
                // Released before the reply is handled, because OnGetEffect raises an event whose
                // listeners may want to ask for the same ids again.
                for (const std::string& id : ids) manager->askingIds.erase(id);
                manager->OnGetEffect(body);
            }
        },
        [self, ids](const std::string& error) {
            if (NickNameManager* manager = self.Get()) {
                // A failed request releases its ids as well; otherwise those players could not be
                // asked for again.
                for (const std::string& id : ids) manager->askingIds.erase(id);
            }
            Log::Warning("Get Effect Error : " + error);
        },
        0);
}

void NickNameManager::OnGetEffect(const std::string& body) {
    // With exceptions turned off, malformed text gives a discarded value, which is tested next.
    const nlohmann::json reply = nlohmann::json::parse(body, nullptr, false);
    if (reply.is_discarded() || !reply.is_object()) return Log::Error("Get Effect Error : the reply is not JSON");
    const std::string self = ProfileAccount::UserId();
    auto effects = reply.find("effects");
    if (effects != reply.end() && effects->is_array()) {
        for (const nlohmann::json& e : *effects) {
            if (!e.is_object()) continue;
            const std::string uuid = e.value("uuid", std::string());
            // A missing id, or one that is not an integer, is taken as 0, the plain name.
            const int id = e.contains("id") && e["id"].is_number_integer() ? e["id"].get<int>() : 0;
            if (uuid.empty()) continue;
            if (uuid == self) {
                // The server's answer overwrites the locally stored effect, including with 0.
                DataManager::Instance()->SetInt(kSelfKey, id);
                EventDispatcher::TriggerEvent<EventKey::E_RefreshNickNameEffectSingle>(self);
            } else {
                // A player with effect 0 is cached too, so players without an effect are not asked
                // for again on each request. Players absent from the reply get no entry and remain
                // open to the next request.
                playersEffectDic[uuid] = LocalEffectInfo{uuid, id, ServerMilliseconds() + kDayMs};
            }
        }
    }
    // Sent once after the whole list, so that widgets redraw with all the new entries in place. It
    // goes out even when the reply holds no effects.
    EventDispatcher::TriggerEvent<EventKey::E_RefreshNickNameEffectAll>();
}

// When given, done is called on each way out: with false for an unknown effect or a failed
// request, otherwise with the server's verdict. The callbacks do not use the manager, so they need
// no handle to it.
void NickNameManager::SendUpdateEffect(int effectId, std::function<void(bool ok)> done) {
    auto end = nickNameEffectDic.find(effectId);
    if (end == nickNameEffectDic.end()) {
        // An effect without an end date in the map: telling the server "no end" would be wrong.
        Log::Error("Update Effect Error! the effect " + std::to_string(effectId) + " has no end date");
        if (done) done(false);
        return;
    }
    UpdateEffectRequest request;
    request.id = effectId;
    request.begin = ServerMilliseconds();
    request.end = end->second;
    const std::string token = AccountApi::Current().SessionToken();
    // Without a session the field is left unset instead of being sent as an empty text.
    if (!token.empty()) request.sessionToken = token;
    NetworkMsgHelper::SendMsg(
        ConfigData::NewFunctionURL("updateEffect"), request,
        [done](const std::string& reply) {
            const std::optional<SCBaseMsg> base = FromJson<SCBaseMsg>(reply);
            // A reply that arrives is not yet a success: it must also parse and carry result code
            // 0.
            const bool ok = base && base->resultCode == 0;
            if (ok) {
                engine::Debug::Log("Update Effect Successfully!");
            } else {
                Log::Error("Update Effect Error! " + reply);
            }
            if (done) done(ok);
        },
        [done](const std::string&) {
            Log::Error("Update Effect Error!");
            if (done) done(false);
        },
        0);
}

// --- UINickName ---------------------------------------------------------------------------------------

void UINickName::Awake() {
    EventDispatcher::AddEventListener(EventKey::E_RefreshNickNameEffectAll, this, &UINickName::OnAll);
    EventDispatcher::AddEventListener(EventKey::E_RefreshNickNameEffectSingle, this, &UINickName::OnSingle);
    // Whether an effect has ended depends on the server's time, so a newly received time can
    // change what should be drawn.
    EventDispatcher::AddEventListener(EventKey::E_RecieveServerTime, this, &UINickName::OnServerTime);
    listening_ = true;
}

void UINickName::OnDestroy() {
    // The removals must mirror Awake and are skipped if Awake never ran.
    if (!listening_) return;
    EventDispatcher::RemoveEventListener(EventKey::E_RefreshNickNameEffectAll, this, &UINickName::OnAll);
    EventDispatcher::RemoveEventListener(EventKey::E_RefreshNickNameEffectSingle, this, &UINickName::OnSingle);
    EventDispatcher::RemoveEventListener(EventKey::E_RecieveServerTime, this, &UINickName::OnServerTime);
    listening_ = false;
}

void UINickName::OnAll() { Redraw(); }
void UINickName::OnSingle(std::string id) {
    // Only widgets showing that player redraw; the All event covers the rest.
    if (id == uuid) Redraw();
}
void UINickName::OnServerTime(int64_t) { Redraw(); }

void UINickName::SetSelfName() {
    // The uuid has to be set along with the name, since Redraw chooses the effect by it.
    uuid = ProfileAccount::UserId();
    name = ProfileAccount::LocalName();
    Redraw();
}

void UINickName::SetOtherName(const std::string& pUuid, const std::string& pName) {
    uuid = pUuid;
    name = pName;
    Redraw();
}

engine::Text* UINickName::Text() const {
    engine::GameObject* plain = gameObject()->FindChild("0");
    return plain ? plain->GetComponentInChildren<engine::Text>(true) : nullptr;
}

namespace {

// At most that many characters (UTF-8 sequences kept whole).
std::string Shown(const std::string& name, size_t maxChars) {
    size_t chars = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a character and are not counted. The cut falls
        // before the first byte of the character after the limit: with a limit of 2, "aéb" takes 4
        // bytes and is cut at index 3, leaving "aé" whole.
        if ((static_cast<unsigned char>(name[i]) & 0xC0) == 0x80) continue;
        if (chars++ == maxChars) return name.substr(0, i);
    }
    return name;
}

void ShowText(engine::Text* label, const std::string& text) {
    if (!label) return;
    // Names come from players, so markup in them must appear as typed and not style the label.
    label->SetSupportRichText(false);
    label->SetText(text);
}

}  // namespace

void UINickName::Redraw() {
    NickNameManager* manager = NickNameManager::CurrentInstance();
    const int effect = manager ? manager->GetNickNameEffect(uuid) : 0;
    const std::string shown = Shown(name, kMaxShown);
    engine::GameObject* root = gameObject();
    bool matched = false;
    for (engine::GameObject* child : root->Children()) {
        int number = 0;
        const std::string& childName = child->Name();
        const auto [end, error] = std::from_chars(childName.data(), childName.data() + childName.size(), number);
        // Both tests are needed: "12a" reads as 12 without an error but stops before the end of
        // the name. The number is then reset to 0, because the partial read has already stored 12.
        if (error != std::errc() || end != childName.data() + childName.size()) {
            Log::Error("UINickName: a child name is not an effect id: " + engine::Debug::Escape(childName));
            number = 0;
        }
        // Only the first child with the wanted number is shown, so two labels with the same number
        // cannot overlap.
        const bool on = number == effect && !matched;
        if (on) matched = true;
        child->SetActive(on);
        engine::Text* label = child->GetComponentInChildren<engine::Text>(true);
        // Hidden labels receive the text as well, so none holds an old name when it is shown
        // later.
        ShowText(label, shown);
        if (on) FitWidth(label);
    }
    if (matched) return;
    const std::string path = "UI/NickNameEffect/" + std::to_string(effect);
    engine::GameObject* made = ResourcesManager::Instance()->Instantiate(path, root, true);
    if (!made) {
        Log::Error("Load NickNameEffect  ID: " + std::to_string(effect) + " error.");
        return;
    }
    ++created_;
    // The name is how later redraws find this label; without it, each redraw with this effect
    // would create another one.
    made->SetName(std::to_string(effect));
    made->SetLocalPosition({0, 0, 0});
    made->SetLocalScale(engine::Vec3::One());
    engine::GameObject* plain = root->FindChild("0");
    auto* madeRect = made->GetComponent<engine::RectTransform>();
    auto* plainRect = plain ? plain->GetComponent<engine::RectTransform>() : nullptr;
    if (madeRect && plainRect) {
        // Placement is copied from the plain label so that the name does not jump when the effect
        // changes. The pivot is the exception and comes from the widget itself.
        madeRect->SetAnchorMin(plainRect->AnchorMin());
        madeRect->SetAnchorMax(plainRect->AnchorMax());
        madeRect->SetSizeDelta(plainRect->SizeDelta());
        madeRect->SetAnchoredPosition(plainRect->AnchoredPosition());
        if (auto* rt = root->GetComponent<engine::RectTransform>()) madeRect->SetPivot(rt->Pivot());
    }
    engine::Text* source = Text();
    engine::Text* label = made->GetComponentInChildren<engine::Text>(true);
    // Only font, layout and touch settings are copied. The label's colour is not touched and stays
    // as the effect's template has it.
    if (source && label) {
        label->SetFont(source->fontName());
        label->SetFontSize(source->fontSize());
        label->SetFontStyle(source->fontStyle());
        label->SetLineSpacing(source->lineSpacing());
        label->SetAlignment(source->alignment());
        label->SetHorizontalOverflow(source->horizontalOverflow());
        label->SetVerticalOverflow(source->verticalOverflow());
        label->SetResizeTextForBestFit(source->resizeTextForBestFit());
        label->SetResizeTextMinSize(source->resizeTextMinSize());
        label->SetResizeTextMaxSize(source->resizeTextMaxSize());
        label->SetRaycastTarget(source->RaycastTarget());
    }
    ShowText(label, shown);
    made->SetActive(true);
    // Measured last, since the preferred width depends on the text and font set above.
    FitWidth(label);
}

void UINickName::FitWidth(engine::Text* label) {
    if (!ShowInInfoPage || !label) return;
    // A name 750 wide gives 600, one 180 wide gives 180. The height is kept.
    const float width = std::min(label->preferredWidth(), kInfoPageMaxWidth);
    if (auto* rt = gameObject()->GetComponent<engine::RectTransform>()) rt->SetSizeDelta({width, rt->SizeDelta().y});
}

}  // namespace lexora
