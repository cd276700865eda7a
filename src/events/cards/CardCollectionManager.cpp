/*
 * Draws the cards of granted packs from a weighted pool, settles them against the cards already
 * held and keeps the results in the archive. GrantPacks runs the whole path: it creates the packs,
 * files them under a gain id and settles them, turning repeated cards into stars. Init loads the
 * catalogue and pack sizes; RefreshData then loads the saved state and builds the themes in play,
 * which need that catalogue. The lists in memory are the working copy, and each has a save
 * function that rewrites its whole text. The event manager supplies the activity id and the active
 * themes, and a changed id discards the saved state.
 */
#include "events/cards/CardCollectionManager.h"

#include <algorithm>
#include <charconv>

#include "analytics/AnalyticsApi.h"
#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "app/helpers/ConstantData.h"
#include "app/startup/GameManager.h"
#include "data/archive/DataManager.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/Debug.h"
#include "engine/Random.h"
#include "events/cards/CollectionEventManager.h"

namespace lexora {

namespace {

DataManager& Archive() { return *DataManager::Instance(); }

CollectionEventManager& Event() { return *CollectionEventManager::Instance(); }

// Accepts a text only if all of it is one integer: "12a", " 12", "+5", an empty text and a number
// too large for 64 bits all give no value.
std::optional<int64_t> StrictInt(std::string_view text) {
    int64_t v = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return v;
}

// For configuration values that must be right: anything but a 32-bit integer throws, and the
// message names its source.
int32_t StrictInt32(const std::string& text, const std::string& what) {
    std::optional<int64_t> v = StrictInt(text);
    if (!v || *v < INT32_MIN || *v > INT32_MAX) throw CardCollectionError("Input string was not in a correct format: " + what + " \"" + text + "\"");
    return static_cast<int32_t>(*v);
}

// A saved comma list; a piece that is no integer is logged and left out, so one damaged entry costs only
// itself.
std::vector<int32_t> ReadIdList(const std::string& key) {
    const std::string text = Archive().GetString(key, "");
    std::vector<int32_t> ids;
    // Returns before the loop, which would otherwise report the empty text as one damaged piece.
    if (text.empty()) return ids;
    size_t start = 0;
    // The comparison includes the end, so the piece after a trailing comma is seen too: "3,,7,"
    // gives 3 and 7 and logs two empty pieces.
    while (start <= text.size()) {
        const size_t comma = text.find(',', start);
        const std::string piece = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        std::optional<int64_t> v = StrictInt(piece);
        if (v && *v >= INT32_MIN && *v <= INT32_MAX) {
            ids.push_back(static_cast<int32_t>(*v));
        } else {
            Log::Error("CardCollectionManager: " + key + " holds \"" + piece + "\", which is no card id; left out");
        }
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return ids;
}

// An empty list becomes "", which ReadIdList reads back as an empty list.
std::string JoinIds(const std::vector<int32_t>& ids) {
    std::string s;
    for (size_t i = 0; i < ids.size(); ++i) s += (i ? "," : "") + std::to_string(ids[i]);
    return s;
}

// A saved JSON text; "" or a text that does not parse (logged) gives null.
nlohmann::json ReadJson(const std::string& key) {
    const std::string text = Archive().GetString(key, "");
    if (text.empty()) return nullptr;
    // With exceptions turned off, a broken text comes back as a discarded value instead of
    // throwing.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        Log::Error("CardCollectionManager: " + key + " does not read as JSON; started empty");
        return nullptr;
    }
    return j;
}

bool Contains(const std::vector<int32_t>& list, int32_t id) { return std::find(list.begin(), list.end(), id) != list.end(); }

}  // namespace

// --- Pool -------------------------------------------------------------------------------------------

void CardPool::Append(int32_t card, int64_t weight) {
    // Skipping weights of 0 and below keeps the ends strictly rising, which the binary search in
    // At relies on.
    if (weight <= 0) return;
    cards.push_back(card);
    // Each entry stores where its share ends: weights 5 and 3 give the ends 5 and 8.
    ends.push_back(Length() + weight);
}

int32_t CardPool::At(int64_t index) const {
    // Finds the first end above the index: with ends 5 and 8, indexes 0 to 4 give the first card
    // and 5 to 7 the second. An index of 8 lies past the pool and gives 0.
    auto it = std::upper_bound(ends.begin(), ends.end(), index);
    return it == ends.end() ? 0 : cards[static_cast<size_t>(it - ends.begin())];
}

std::vector<int32_t>& CardCollectionManager::PageNewCardIds() {
    // One list for the whole process, which outlives the manager; Dispose therefore empties it by
    // hand.
    static std::vector<int32_t> ids;
    return ids;
}

// --- Start-up ---------------------------------------------------------------------------------------

void CardCollectionManager::Init() {
    // A second Init reloads the data without registering the listeners again.
    if (!listening_) {
        EventDispatcher::AddEventListener(EventKey::E_LOADED_ONLINE_DB, this, &CardCollectionManager::refreshCardInfos);
        EventDispatcher::AddEventListener(EventKey::E_CollectionEventOpen, this, &CardCollectionManager::refreshCardInfos);
        listening_ = true;
    }
    const std::string guarantee = ConstantData::Instance()->GetConstantData(ConstantID::E_GuaranteedConfig);
    // The constant holds two numbers joined by '&': "30&50" means a threshold of 30 and an extra
    // weight of 50. Without the '&' the second part is empty and StrictInt32 throws.
    const size_t amp = guarantee.find('&');
    threshold_ = StrictInt32(guarantee.substr(0, amp), "constant 39");
    additionalWeight_ = StrictInt32(amp == std::string::npos ? std::string() : guarantee.substr(amp + 1), "constant 39");
    refreshCardInfos();
}

void CardCollectionManager::Dispose() {
    // The listeners hold this object, so they have to go before the singleton does.
    if (listening_) {
        EventDispatcher::RemoveEventListener(EventKey::E_LOADED_ONLINE_DB, this, &CardCollectionManager::refreshCardInfos);
        EventDispatcher::RemoveEventListener(EventKey::E_CollectionEventOpen, this, &CardCollectionManager::refreshCardInfos);
        listening_ = false;
    }
    PageNewCardIds().clear();
    Singleton<CardCollectionManager>::Dispose();
}

void CardCollectionManager::refreshCardInfos() {
    std::vector<CardInfo> cards;
    for (const auto& row : Archive().SelectConfigArrayT<CardConfig>({"cardId"}, {">"}, {Value(0)}, {})) cards.emplace_back(*row);
    // Swapped in only when the new list is complete.
    allCards_ = std::move(cards);
    for (int k = 0; k < 4; ++k) {
        auto item = Archive().GetItemConfigById(kPackItems[k]);
        // A missing item gives an empty text, which StrictInt32 refuses with the item's number in
        // the message.
        cardPackSize_[k] = StrictInt32(item ? item->Param1 : std::string(), "Param1 of item " + std::to_string(kPackItems[k]));
    }
    // Before the first RefreshData there is no loaded state to serve; RefreshData builds the
    // themes itself at its end.
    if (loaded_) rebuildActiveCollections();
}

void CardCollectionManager::rebuildActiveCollections() {
    const std::vector<int32_t> themes = Event().GetActiveCardCollectionIds();
    activeCardCollections_.clear();
    for (const auto& row : Archive().SelectConfigArrayT<CollectionEventCardConfig>({"themeId"}, {">"}, {Value(0)}, {})) {
        if (!Contains(themes, row->themeId)) continue;
        CardCollection theme(*row);
        // A card the catalogue does not know could be drawn but never shown or counted: it leaves the
        // theme with its weight, before any pack is drawn.
        for (size_t k = 0; k < theme.CardIds.size();) {
            // The index moves on only past a card that stays, because erasing brings the next card
            // to the same place.
            if (findCard(theme.CardIds[k])) {
                ++k;
                continue;
            }
            Log::Error("CardCollectionManager: theme " + std::to_string(theme.CollectionId) + " names card " +
                       std::to_string(theme.CardIds[k]) + ", which has no CardConfig row; left out of the theme");
            theme.CardIds.erase(theme.CardIds.begin() + static_cast<long>(k));
            // Ids and weights are paired by position, so both lose the same index; otherwise every
            // later card would take its neighbour's weight.
            theme.CardWeights.erase(theme.CardWeights.begin() + static_cast<long>(k));
        }
        activeCardCollections_.push_back(std::move(theme));
    }
}

// Replaces everything in memory with the saved state of the current activity. Damaged entries are
// dropped one by one, so the rest of a list survives.
void CardCollectionManager::RefreshData() {
    SQLite3Batch batch(Archive().LocalSQLite3Operate.get());
    const int32_t activity = Event().ActivityID();
    curCacheActivityId_ = Archive().GetInt(kCacheEventId, 0);
    // The saved texts belong to another activity: they are emptied before anything is read, so no
    // pack, card or claim carries over.
    if (curCacheActivityId_ != activity) {
        for (const char* key : {kPacks, kSettle, kHold, kNew, kRepeat, kClaimed}) Archive().SetString(key, "");
        Archive().SetLong(kGuaranteed, 0);
        curCacheActivityId_ = activity;
        Archive().SetInt(kCacheEventId, activity);
    }
    cardPacks_.clear();
    if (nlohmann::json packs = ReadJson(kPacks); packs.is_array()) {
        for (const auto& p : packs) {
            if (std::optional<CardPack> pack = CardPack::FromJson(p)) cardPacks_.push_back(std::move(*pack));
        }
    }
    gainIdToCardPackIds_.clear();
    if (nlohmann::json settle = ReadJson(kSettle); settle.is_object()) {
        for (const auto& [key, ids] : settle.items()) {
            std::optional<int64_t> gain = StrictInt(key);
            // JSON object keys are texts, so the gain id is parsed back here; an entry with a bad
            // key or without a list is skipped.
            if (!gain || !ids.is_array()) continue;
            std::vector<int64_t>& list = gainIdToCardPackIds_[static_cast<int32_t>(*gain)];
            for (const auto& id : ids) {
                if (id.is_number_integer()) list.push_back(id.get<int64_t>());
            }
        }
    }
    holdCardIds_ = ReadIdList(kHold);
    newCardIds_ = ReadIdList(kNew);
    gainIdToRepeatCount_.clear();
    if (nlohmann::json repeat = ReadJson(kRepeat); repeat.is_object()) {
        for (const auto& [key, stars] : repeat.items()) {
            std::optional<int64_t> gain = StrictInt(key);
            if (gain && stars.is_number_integer()) gainIdToRepeatCount_[static_cast<int32_t>(*gain)] = stars.get<int32_t>();
        }
    }
    collectionsClaimed_.clear();
    if (nlohmann::json claimed = ReadJson(kClaimed); claimed.is_array()) {
        for (const auto& id : claimed) {
            if (id.is_number_integer()) collectionsClaimed_.push_back(id.get<int32_t>());
        }
    }
    // The counter is stored with its activity id (counter + id x 100000), in 64 bits.
    const int64_t stored = Archive().GetLong(kGuaranteed, 0);
    // For activity 12 and a counter of 7 the stored number is 1200007: dividing by 100000 gives
    // 12, and taking 1200000 off leaves 7. The counter must stay below 100000 for this to hold.
    if (stored / kActivityFactor == activity) {
        guaranteedCountCache_ = stored - int64_t{activity} * kActivityFactor;
    } else {
        // A counter stored under another id starts again at 0 and is saved at once under the
        // current one.
        guaranteedCountCache_ = 0;
        saveGuaranteedCount();
    }
    // This list is not saved; after a load, ids already in use are recognised by the pack and
    // repeat maps.
    generatedGainIds_.clear();
    // From here on a configuration refresh rebuilds the themes, and GenerateGainId may hand out
    // ids.
    loaded_ = true;
    rebuildActiveCollections();
}

// --- Saving -----------------------------------------------------------------------------------------

void CardCollectionManager::saveCardPacksCache() {
    nlohmann::ordered_json all = nlohmann::ordered_json::array();
    for (const CardPack& p : cardPacks_) all.push_back(p.ToJson());
    Archive().SetString(kPacks, all.dump());
}

void CardCollectionManager::saveSettleCache() {
    nlohmann::ordered_json map = nlohmann::ordered_json::object();
    // Ids are written as text keys, the form RefreshData parses.
    for (const auto& [gain, ids] : gainIdToCardPackIds_) map[std::to_string(gain)] = ids;
    Archive().SetString(kSettle, map.dump());
}

void CardCollectionManager::saveHoldCache() { Archive().SetString(kHold, JoinIds(holdCardIds_)); }

void CardCollectionManager::saveNewCache() { Archive().SetString(kNew, JoinIds(newCardIds_)); }

void CardCollectionManager::saveRepeatCache() {
    nlohmann::ordered_json map = nlohmann::ordered_json::object();
    for (const auto& [gain, stars] : gainIdToRepeatCount_) map[std::to_string(gain)] = stars;
    Archive().SetString(kRepeat, map.dump());
}

void CardCollectionManager::saveClaimedCache() { Archive().SetString(kClaimed, nlohmann::json(collectionsClaimed_).dump()); }

void CardCollectionManager::saveGuaranteedCount() {
    // Packs counter and activity id into one number, the counterpart of the split in RefreshData.
    // The factor is widened to 64 bits before multiplying.
    Archive().SetLong(kGuaranteed, guaranteedCountCache_ + int64_t{Event().ActivityID()} * kActivityFactor);
}

void CardCollectionManager::clearAllCaches() {
    // Empties the lists in memory only; the saved texts and the guarantee counter are left as they
    // are.
    cardPacks_.clear();
    gainIdToCardPackIds_.clear();
    holdCardIds_.clear();
    newCardIds_.clear();
    gainIdToRepeatCount_.clear();
    collectionsClaimed_.clear();
}

// --- Gain ids ---------------------------------------------------------------------------------------

int32_t CardCollectionManager::GenerateGainId(bool forceGetCard) {
    // Returns 0 before the data is loaded or while nothing is being collected, unless the caller
    // forces an id.
    if (!forceGetCard && (!loaded_ || !Event().IsInCollecting())) return 0;
    const int64_t seconds = GameManager::ServerSeconds();
    // Keeps the last eight digits of the server's seconds: 1700000123 gives 123.
    int32_t id = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(seconds))) % 100000000;
    // 0 means "no packs are handed out": it is never handed out as an id. An id whose packs were
    // evicted keeps its repeat stars: it is not handed out again either, so those stay its own.
    while (id == 0 || gainIdToCardPackIds_.count(id) || gainIdToRepeatCount_.count(id) || Contains(generatedGainIds_, id)) ++id;
    engine::Debug::Log("Card collection manager Generate GainId: " + std::to_string(id));
    // Remembered at once, because an id has no packs yet when it is handed out; a second call in
    // the same second then moves on to the next number.
    generatedGainIds_.push_back(id);
    return id;
}

int32_t CardCollectionManager::GetCardPackSize(int32_t propId) const {
    for (int k = 0; k < 4; ++k) {
        // Item and size share an index; refreshCardInfos fills the sizes in the same order.
        if (kPackItems[k] == propId) return cardPackSize_[k];
    }
    throw CardCollectionError("Invalid card pack ID: " + std::to_string(propId));
}

int64_t CardCollectionManager::getRandomCardPackId() const {
    for (;;) {
        const int64_t id = engine::Random::Range(0, 1000000);
        // Packs are found, replaced and removed by id alone, so an id already in the list is drawn
        // again.
        if (std::none_of(cardPacks_.begin(), cardPacks_.end(), [id](const CardPack& p) { return p.Id == id; })) return id;
    }
}

CardPack CardCollectionManager::CreateCardPackByPropId(int32_t propId) {
    const int32_t n = GetCardPackSize(propId);
    CardPack pack;
    pack.Id = getRandomCardPackId();
    pack.ActivityId = Event().ActivityID();
    pack.PropId = propId;
    // Throws on an empty pool, which is why the pack joins the list only afterwards. The pack list
    // itself is saved when the pack is settled.
    pack.CardIds = drawCards(n);
    cardPacks_.push_back(pack);
    return pack;
}

void CardCollectionManager::AddSettleCache(int32_t gainId, const std::vector<int64_t>& cardPackIds) {
    // Removes at most one old entry per call, and only when the map already holds more than the
    // limit.
    if (gainIdToCardPackIds_.size() > kMaxPendingGainIds) {
        auto evict = gainIdToCardPackIds_.begin();
        // The gain id being filled is passed over, or its own earlier packs would be dropped.
        if (evict->first == gainId) ++evict;
        if (evict != gainIdToCardPackIds_.end()) {
            for (int64_t id : evict->second) {
                if (!removeCardPackById(id)) engine::Debug::Log("Failed to remove card pack with id: " + std::to_string(id));
            }
            gainIdToCardPackIds_.erase(evict);
        }
    }
    std::vector<int64_t>& list = gainIdToCardPackIds_[gainId];
    // A gain id used again adds to its packs instead of replacing them.
    list.insert(list.end(), cardPackIds.begin(), cardPackIds.end());
    saveSettleCache();
}

std::vector<int64_t> CardCollectionManager::CheckCardPacksByGainId(int32_t gainId) const {
    // 0 stands for no packs, so asking for it is an error; an unknown id merely gives an empty
    // list.
    if (gainId == 0) throw CardCollectionError("GainId cannot be 0");
    auto found = gainIdToCardPackIds_.find(gainId);
    if (found == gainIdToCardPackIds_.end()) {
        engine::Debug::Log("No card pack found for GainId: " + std::to_string(gainId));
        return {};
    }
    return found->second;
}

void CardCollectionManager::SettleCardPackByGainId(int32_t gainId) {
    const std::vector<int64_t> ids = CheckCardPacksByGainId(gainId);
    SQLite3Batch batch(Archive().LocalSQLite3Operate.get());
    int32_t total = 0;
    for (int64_t id : ids) {
        CardPack pack = GetCardPackById(id);
        // A pack counts once: settling the same gain id again passes over it and credits nothing.
        if (pack.IsCollected) continue;
        const int32_t stars = checkAndAddCardsByPack(pack);
        total += stars;
        // The pack's stars are credited with the pack, before its report rows: nothing after it can lose
        // them or credit them twice.
        Event().GainStar(stars);
        // Adds up over all packs of the gain id, and over later grants under the same id.
        gainIdToRepeatCount_[gainId] += stars;
        saveRepeatCache();
        // Taken after the whole pack went in, so every report row of one pack carries the same
        // held count.
        const int32_t held = static_cast<int32_t>(holdCardIds_.size());
        for (size_t j = 0; j < pack.CardIds.size(); ++j) {
            const CardInfo card = GetCardById(pack.CardIds[j]);
            const bool repeat = j < pack.IsRepeat.size() && pack.IsRepeat[j];
            AnalyticsApi::Current().PutCollectionEventGetCard(GetCardCollectionIdByCardId(card.CardId), card.CardId, held, repeat ? 1 : 0,
                                                             repeat ? card.StarCount : 0);
        }
    }
    if (total == 0) {
        // Recorded also when nothing repeated.
        Event().GainStar(0);
        // Leaves an existing number alone: settling again with nothing new keeps the stars
        // recorded earlier.
        gainIdToRepeatCount_.try_emplace(gainId, 0);
        saveRepeatCache();
    }
}

// Gives the reason a pack cannot be granted as a text, or "" if it can, so a caller can ask
// without catching an exception.
std::string CardCollectionManager::PackRefusal(int32_t propId) const {
    try {
        GetCardPackSize(propId);
    } catch (const CardCollectionError& e) {
        return e.what();
    }
    // Looks at the plain pool, without the extra weight the guarantee might add.
    if (createCardPool().Length() <= 0) {
        return "CardCollectionManager: no card can be drawn (no theme in play, or every weight 0); item " + std::to_string(propId) +
               " is not granted";
    }
    return "";
}

void CardCollectionManager::GrantPacks(int32_t propId, int32_t count, int32_t gainId) {
    GetCardPackSize(propId);  // an unknown kind throws before anything changes
    if (count <= 0) return;
    if (std::string refusal = PackRefusal(propId); !refusal.empty()) throw CardCollectionError(refusal);
    // One transaction for the whole grant: a restart finds every pack settled with its stars, or none.
    SQLite3Batch batch(Archive().LocalSQLite3Operate.get());
    // The order matters: a pack must exist and be filed under the gain id before settling can find
    // it. The gain id must not be 0, which makes the settling throw.
    std::vector<int64_t> ids;
    for (int32_t i = 0; i < count; ++i) ids.push_back(CreateCardPackByPropId(propId).Id);
    AddSettleCache(gainId, ids);
    SettleCardPackByGainId(gainId);
}

std::vector<CardPack> CardCollectionManager::GetCardPacksByIds(const std::vector<int64_t>& ids) const {
    std::vector<CardPack> packs;
    // A single unknown id throws, so the result is complete or there is none.
    for (int64_t id : ids) packs.push_back(GetCardPackById(id));
    return packs;
}

CardPack CardCollectionManager::GetCardPackById(int64_t id) const {
    for (const CardPack& p : cardPacks_) {
        if (p.Id == id) return p;
    }
    throw CardCollectionError("Card pack id is invalid: " + std::to_string(id));
}

int32_t CardCollectionManager::GetCardPackStarCount(int64_t cardPackId) const {
    const CardPack pack = GetCardPackById(cardPackId);
    int32_t sum = 0;
    // Goes by the flags set when the pack was settled, not by what is held now: cards of 2, 3 and
    // 5 stars with the first and last repeated give 7. An unsettled pack has no flags and gives 0.
    for (size_t j = 0; j < pack.CardIds.size() && j < pack.IsRepeat.size(); ++j) {
        if (pack.IsRepeat[j]) sum += GetCardById(pack.CardIds[j]).StarCount;
    }
    return sum;
}

int32_t CardCollectionManager::RepeatCount(int32_t gainId) const {
    auto found = gainIdToRepeatCount_.find(gainId);
    // 0 means either an unknown gain id or one settled without repeats.
    return found == gainIdToRepeatCount_.end() ? 0 : found->second;
}

int32_t CardCollectionManager::checkAndAddCardsByPack(CardPack& pack) {
    // Does nothing for a pack already collected, so its cards and stars cannot be added twice.
    if (pack.IsCollected || pack.IsEmpty()) return 0;
    pack.IsCollected = true;
    pack.IsRepeat.clear();
    int32_t sum = 0;
    std::vector<int32_t>& pageNew = PageNewCardIds();
    for (int32_t id : pack.CardIds) {
        // The held list grows inside the loop, so a card twice in one pack repeats itself: if it
        // is new and worth 4 stars, the first copy is added and the second yields 4.
        if (CardIsHolded(id)) {
            sum += GetCardById(id).StarCount;
            pack.IsRepeat.push_back(true);
            engine::Debug::Log("Card " + std::to_string(id) + " is already in the card holder");
        } else {
            holdCardIds_.push_back(id);
            newCardIds_.push_back(id);
            // A card can leave the held list and be won again, so the page's list checks for
            // duplicates itself.
            if (!Contains(pageNew, id)) pageNew.push_back(id);
            pack.IsRepeat.push_back(false);
        }
    }
    pack.ConvertStarCount = sum;
    saveHoldCache();
    saveNewCache();
    // The caller worked on a copy; the stored pack is replaced by the settled one, which moves to
    // the end of the list.
    std::erase_if(cardPacks_, [&](const CardPack& p) { return p.Id == pack.Id; });
    cardPacks_.push_back(pack);
    saveCardPacksCache();
    return sum;
}

// Changes the list in memory only; the caller sees to the saving. False means no pack had the id.
bool CardCollectionManager::removeCardPackById(int64_t id) {
    auto it = std::find_if(cardPacks_.begin(), cardPacks_.end(), [id](const CardPack& p) { return p.Id == id; });
    if (it == cardPacks_.end()) return false;
    cardPacks_.erase(it);
    return true;
}

// --- Cards and themes -------------------------------------------------------------------------------

const CardInfo* CardCollectionManager::findCard(int32_t id) const {
    // The pointer leads into allCards_ and is good only until refreshCardInfos replaces that list.
    for (const CardInfo& c : allCards_) {
        if (c.CardId == id) return &c;
    }
    return nullptr;
}

CardInfo CardCollectionManager::GetCardById(int32_t id) const {
    if (const CardInfo* c = findCard(id)) return *c;
    throw CardCollectionError("Card not found with ID: " + std::to_string(id));
}

std::vector<CardInfo> CardCollectionManager::GetCardsByIds(const std::vector<int32_t>& ids) const {
    std::vector<CardInfo> cards;
    for (int32_t id : ids) cards.push_back(GetCardById(id));
    return cards;
}

bool CardCollectionManager::CardIsHolded(int32_t cardId) const { return Contains(holdCardIds_, cardId); }

bool CardCollectionManager::checkIsNewCard(int32_t id) const { return Contains(newCardIds_, id); }

// Empties the saved list of new cards; the separate list from PageNewCardIds is not touched.
void CardCollectionManager::ClearAllNewCard() {
    newCardIds_.clear();
    saveNewCache();
}

std::vector<int32_t> CardCollectionManager::GetActiveCardCollectionIds() const {
    std::vector<int32_t> ids;
    for (const CardCollection& c : activeCardCollections_) ids.push_back(c.CollectionId);
    return ids;
}

CardCollection CardCollectionManager::GetCardCollectionByCollectionId(int32_t themeId) const {
    for (const CardCollection& c : activeCardCollections_) {
        if (c.CollectionId == themeId) return c;
    }
    // A theme not in play gives an empty collection instead of an error, so the counts built on it
    // come out as 0.
    return {};
}

CardCollection CardCollectionManager::GetCardCollectionByCardId(int32_t cardId) const {
    // A card named by several themes is answered with the first of them.
    for (const CardCollection& c : activeCardCollections_) {
        if (Contains(c.CardIds, cardId)) return c;
    }
    return {};
}

bool CardCollectionManager::CheckCardCollectionIsAllHeld(int32_t collectionId) const {
    const CardCollection theme = GetCardCollectionByCollectionId(collectionId);
    // Also true for a collection without cards, which includes a theme that is not in play.
    return std::all_of(theme.CardIds.begin(), theme.CardIds.end(), [this](int32_t id) { return CardIsHolded(id); });
}

bool CardCollectionManager::CheckIsGoldCard(int32_t cardId) const { return Contains(GetCardCollectionByCardId(cardId).GoldenCards, cardId); }

int32_t CardCollectionManager::GetCardHoldCountByCollectionId(int32_t themeId) const {
    const CardCollection theme = GetCardCollectionByCollectionId(themeId);
    return static_cast<int32_t>(std::count_if(theme.CardIds.begin(), theme.CardIds.end(), [this](int32_t id) { return CardIsHolded(id); }));
}

int32_t CardCollectionManager::GetAllCardCountByCollectionId(int32_t themeId) const {
    return static_cast<int32_t>(GetCardCollectionByCollectionId(themeId).CardIds.size());
}

int32_t CardCollectionManager::GetAllCardHoldCount() const {
    int32_t n = 0;
    // Counts by theme: a held card of an inactive theme is left out, and one named by two active
    // themes counts twice, as it does in GetAllCardCount.
    for (const CardCollection& c : activeCardCollections_) n += GetCardHoldCountByCollectionId(c.CollectionId);
    return n;
}

int32_t CardCollectionManager::GetAllCardCount() const {
    int32_t n = 0;
    for (const CardCollection& c : activeCardCollections_) n += static_cast<int32_t>(c.CardIds.size());
    return n;
}

bool CardCollectionManager::CheckCollectionIsClaimed(int32_t collectionId) const { return Contains(collectionsClaimed_, collectionId); }

bool CardCollectionManager::CheckCollectionIsAllClaimed() const {
    // With no theme in play this is true.
    return std::all_of(activeCardCollections_.begin(), activeCardCollections_.end(),
                       [this](const CardCollection& c) { return CheckCollectionIsClaimed(c.CollectionId); });
}

void CardCollectionManager::ClaimCollection(int32_t collectionId) {
    collectionsClaimed_.push_back(collectionId);
    saveClaimedCache();
}

void CardCollectionManager::ClearAllClaimed() {
    collectionsClaimed_.clear();
    saveClaimedCache();
}

void CardCollectionManager::ClearCardCollectionProgerss() {
    // Only the held cards go; packs, new marks and claims stay.
    holdCardIds_.clear();
    saveHoldCache();
}

void CardCollectionManager::removeCards(const std::vector<int32_t>& ids) {
    // Ids that are not held are passed over, and the list is saved once at the end.
    for (int32_t id : ids) std::erase(holdCardIds_, id);
    saveHoldCache();
}

// --- The draw ---------------------------------------------------------------------------------------

CardPool CardCollectionManager::createCardPool() const {
    CardPool pool;
    for (const CardCollection& theme : activeCardCollections_) {
        // A card in several themes gets an entry for each, so its chances add up.
        for (size_t k = 0; k < theme.CardIds.size() && k < theme.CardWeights.size(); ++k) pool.Append(theme.CardIds[k], theme.CardWeights[k]);
    }
    return pool;
}

std::vector<int32_t> CardCollectionManager::drawCards(int32_t cardCount) {
    CardPool pool = createCardPool();
    // Works on a copy of the counter, so a draw that fails leaves the real one unchanged.
    int64_t counter = guaranteedCountCache_;
    // The counter counts cards, not packs. With a threshold of 30 and a counter of 24, a pack of 5
    // makes 29 and is drawn normally; the next 5 would make 34, so that pack gets the extra weight
    // and the counter returns to 0.
    if (counter + cardCount < threshold_) {
        counter += cardCount;
    } else {
        for (const CardCollection& theme : activeCardCollections_) {
            for (int32_t id : theme.CardIds) {
                // Each card not yet held gets a second entry: with a weight of 10 and an extra of
                // 50 it counts 60. This raises the chance of a new card for the whole pack but
                // does not force one.
                if (!CardIsHolded(id)) pool.Append(id, additionalWeight_);
            }
        }
        counter = 0;
    }
    // Nothing is saved for a pool that cannot be drawn from.
    if (pool.Length() <= 0) throw CardCollectionError("CardCollectionManager: the card pool is empty");
    guaranteedCountCache_ = counter;
    saveGuaranteedCount();
    std::vector<int32_t> cards;
    // The pool is not reduced between draws, so one pack may hold the same card more than once.
    for (int32_t i = 0; i < cardCount; ++i) cards.push_back(drawSingleCard(pool));
    return cards;
}

int32_t CardCollectionManager::drawSingleCard(const CardPool& pool) const {
    const int64_t length = pool.Length();
    if (length <= 0) throw CardCollectionError("CardCollectionManager: the card pool is empty");
    // The engine's uniform range is over int: a longer pool is drawn in two parts.
    if (length <= INT32_MAX) return pool.At(engine::Random::Range(0, static_cast<int>(length)));
    const int64_t high = engine::Random::Range(0, static_cast<int>(length / INT32_MAX + 1));
    // Joins the two parts and wraps what falls past the end: for a length of 3000000000, a high
    // part of 1 and a low part of 1000000000 make 3147483647, which becomes index 147483647.
    const int64_t index = (high * INT32_MAX + engine::Random::Range(0, INT32_MAX)) % length;
    return pool.At(index);
}

}  // namespace lexora
