/*
 * Runs the festival token shop, where packs are bought through ShopApi and coins are swapped for
 * tokens. refreshShopItem fills the rows: it runs on opening, on the server-time event and after a
 * successful purchase, and rereads counts and offers from the managers. A purchase passes from a
 * row's button to BuyProduct, which locks the page, and returns through BuyFinishCallback, which
 * unlocks it. The coin exchange takes no such round trip: Tap calls CoinExchangeToken and turns
 * its result into a message, a page or a reward pop-up.
 */
#include "events/festival/UIBingoShop.h"

#include <algorithm>

#include "analytics/AnalyticsApi.h"
#include "app/audio/AudioManager.h"
#include "app/core/EventDispatcher.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/LocalLanguage.h"
#include "app/time/TimeUtils.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "engine/Debug.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "events/festival/BingoConfigManager.h"
#include "events/festival/BingoGameDataManager.h"
#include "events/festival/FestivalOpenManager.h"
#include "events/festival/FestivalRewardIcon.h"
#include "events/festival/UIBingoMain.h"
#include "ui/framework/messages/Toast.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/GameRewardParam.h"
#include "ui/framework/widgets/UICountDown.h"

namespace lexora {

namespace {

std::string Text(int id) { return LocalLanguage::Instance()->Item(id); }

void Message(int id) {
    if (Toast* toast = Toast::Instance()) toast->ShowMessage(Text(id), 2.5f);
}

void Click() { AudioManager::Instance()->PlaySound(AudioName::btn_click); }

void SetText(const engine::Handle<engine::Text>& h, const std::string& text) {
    if (engine::Text* t = h.Get()) t->SetText(text);
}

// A sold-out or used-up button looks grey; it stays pressable for its message. Its own colour is
// remembered on the grey layer's first use.
void SetGrey(engine::Button* button, bool grey) {
    // The grey look is a translucent child named Grey laid over the button, so the button's own
    // colour is not touched. A button that was never grey gets no layer.
    if (!button) return;
    engine::GameObject* go = button->gameObject();
    engine::GameObject* layer = nullptr;
    for (engine::GameObject* child : go->Children()) {
        if (child->Name() == "Grey") layer = child;
    }
    if (!layer && grey) {
        layer = engine::CreateUINode("Grey", go);
        layer->GetComponent<engine::RectTransform>()->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        auto* image = layer->AddComponent<engine::Image>();
        image->LoadSprite("Art/Common/Rounded");
        image->SetType(engine::Image::Type::Sliced);
        image->SetColor({0.45f, 0.45f, 0.45f, 0.75f});
        // The layer must let presses through to the button beneath, which still has a message to
        // show.
        image->SetRaycastTarget(false);
    }
    if (layer) layer->SetActive(grey);
}

std::string Scene() { return BingoGameDataManager::SceneName(FestivalGameManager::Instance()->FestivalId()); }

}  // namespace

// Only the order id is compared, and the catalogue drives the loop: packs with ids 3, 1, 2 and a
// list of {2, 3} give 3, 2. An id repeated in the list adds nothing.
std::vector<BingoPackOffer> FestivalPacks(const std::vector<BingoPackOffer>& catalogue, const std::vector<int>& orderIds) {
    std::vector<BingoPackOffer> packs;
    for (const BingoPackOffer& pack : catalogue) {
        if (std::find(orderIds.begin(), orderIds.end(), pack.orderId) != orderIds.end()) packs.push_back(pack);
    }
    return packs;
}

CoinExchangeResult CoinExchangeToken() {
    FestivalOpenManager* open = FestivalOpenManager::Instance();
    if (!open->IsJoinedAndNotEnd()) return CoinExchangeResult::NotJoined;
    const FestivalCoinExchangeData exchange = FestivalGameManager::Instance()->ExchangeData();
    BingoGameDataManager* bingo = BingoGameDataManager::Instance();
    PlayerData* player = DataManager::Player.get();
    // With the checks in this order, a player who lacks the coins gets CoinsShort even when the
    // day's limit is also used up.
    if (!player || player->GetBalance() < exchange.ExchangeCoin) return CoinExchangeResult::CoinsShort;
    if (bingo->GetExchangeCount(exchange.EventTokenId) >= exchange.DailyMaxTimes) return CoinExchangeResult::LimitReached;
    // The coins, the day's count and the tokens are one archive transaction: a kill never keeps the
    // price without the tokens, nor the tokens without the price. Tokens follow only a debit that went
    // through.
    bool debited = false;
    int count = 0;
    bingo->Transaction([&] {
        // The debit can still fail after the balance check above, so its own result decides. The
        // lambda writes to locals by reference, and they are read as soon as Transaction returns.
        debited = player->DebitBalance(exchange.ExchangeCoin);
        if (!debited) return;
        bingo->RecordExchange(exchange.EventTokenId);
        count = bingo->GetExchangeCount(exchange.EventTokenId);
        CommonMethod::AddItem({.id = exchange.EventTokenId, .count = exchange.ExchangeToken, .from = PropFrom::Bingo,
                               .customFrom = "Festival-BingoShopCoin-" + std::to_string(count), .scene = Scene()});
    });
    if (!debited) return CoinExchangeResult::CoinsShort;
    AnalyticsApi::Current().PutCoinConsumeNew("FestivalCoin_" + std::to_string(exchange.EventTokenId), exchange.ExchangeCoin);
    AnalyticsApi::Current().PutBingoGetReward("BingoShopCoin-" + std::to_string(count), exchange.EventTokenId, exchange.ExchangeToken,
                                              nullptr, nullptr, 0);
    UIBingoMain::IsGetAcorn = true;
    return CoinExchangeResult::Exchanged;
}

// --- Pack row ------------------------------------------------------------------------------------

void BingoShopItem::SetData(const std::string& discountText, const BingoPackOffer& data,
                            std::function<void(const std::string&)> buyHandler) {
    Data = data;
    leftCount = BingoGameDataManager::Instance()->GetShopItemLeft(data.orderId, data.productId);
    SetGrey(buyBtn.Get(), leftCount < 1);
    SetText(title, Text(data.giftName));
    if (engine::GameObject* d = discount.Get()) d->SetActive(!discountText.empty());
    SetText(discountLabel, discountText);
    SetText(price, data.priceText);
    SetText(left, CommonMethod::GetText(Text(70547), leftCount));
    if (engine::Button* b = buyBtn.Get()) {
        // Refreshes call SetData repeatedly on the same row; without this, one press would run a
        // handler for each past refresh.
        b->onClick.RemoveAllListeners();
        // The handler keeps copies because data refers to a pack in refreshShopItem's local list,
        // which is gone by the time of a press. The count is the one from the last refresh.
        const int leftNow = leftCount;
        const std::string productId = data.productId;
        b->onClick.AddListener(this, [leftNow, productId, buyHandler] {
            Click();
            if (leftNow < 1) {
                Message(70546);
            } else if (buyHandler) {
                buyHandler(productId);
            }
        });
    }
    if (engine::GameObject* root = itemRoot.Get()) {
        for (engine::GameObject* child : root->Children()) engine::Destroy(child);
        for (const PropLocalData& p : data.items) MakeFestivalRewardIcon(p.Id, p.Count, root, 64);
    }
}

// --- Exchange row --------------------------------------------------------------------------------

void BingoShopTokenItem::SetData() {
    const FestivalCoinExchangeData exchange = FestivalGameManager::Instance()->ExchangeData();
    const int count = BingoGameDataManager::Instance()->GetExchangeCount(exchange.EventTokenId);
    SetText(rewardCount, CommonMethod::GetText(Text(70551), exchange.ExchangeToken));
    // The text gets the exchanges already made and the daily maximum, for example 2 and 5, not the
    // number left.
    SetText(leftNum, CommonMethod::GetText(Text(70552), count, exchange.DailyMaxTimes));
    SetText(buttonText, std::to_string(exchange.ExchangeCoin));
    if (UICountDown* c = countDown.Get()) {
        // Formatting tomorrow's time as a short date and parsing it back drops the hours: at 15:30
        // on the 14th this yields 00:00 on the 15th.
        const engine::DateTime tomorrow = CommonMethod::TryParseShortDateTime(
            CommonMethod::DateTimeToShortString(TimeUtils::ServerTime().AddDays(1)));
        c->Show(tomorrow, {}, false, "00:00:00");
    }
    if (engine::Button* b = button.Get()) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener(this, [this] { Tap(); });
        // Grey marks only a used-up limit. A lack of coins leaves the button plain, since Tap then
        // opens a page instead of showing a message.
        SetGrey(b, count >= exchange.DailyMaxTimes);
    }
}

void BingoShopTokenItem::Tap() {
    Click();
    const FestivalCoinExchangeData exchange = FestivalGameManager::Instance()->ExchangeData();
    switch (CoinExchangeToken()) {
        case CoinExchangeResult::NotJoined: Message(70545); return;
        case CoinExchangeResult::CoinsShort: PageManager::Instance()->OpenUI("LexoraShop"); return;
        case CoinExchangeResult::LimitReached: Message(70544); return;
        case CoinExchangeResult::Exchanged: break;
    }
    const int count = BingoGameDataManager::Instance()->GetExchangeCount(exchange.EventTokenId);
    SetText(leftNum, CommonMethod::GetText(Text(70552), count, exchange.DailyMaxTimes));
    GameRewardParam param(exchange.EventTokenId, exchange.ExchangeToken, PropFrom::Bingo, 0);
    // CoinExchangeToken has already added the tokens, so the reward page must only show them;
    // adding them there would pay twice.
    param.needAddProp = false;
    PageManager::Instance()->OpenUI("GameReward", param);
}

// --- Page ----------------------------------------------------------------------------------------

void UIBingoShop::SetInPurchasing(bool on) {
    inPurchasing_ = on;
    if (engine::GameObject* l = lockPanel.Get()) l->SetActive(on);
}

void UIBingoShop::OnBeginOpen(bool pIsBack) {
    PageBase::OnBeginOpen(pIsBack);
    SetInPurchasing(false);
    refreshShopItem(TimeUtils::SevertimeStamp() * 1000);
    if (UICountDown* c = countDown.Get()) c->Show(FestivalOpenManager::Instance()->EndTime(), {}, true, "00:00:00");
}

void UIBingoShop::RegisterEvents() {
    PageBase::RegisterEvents();
    if (engine::Button* b = closeButton.Get()) {
        b->onClick.AddListener(this, [this] {
            Click();
            Close();
        });
    }
    EventDispatcher::AddEventListener(EventKey::E_RecieveServerTime, this, &UIBingoShop::refreshShopItem);
}

void UIBingoShop::UnregisterEvents() {
    if (engine::Button* b = closeButton.Get()) b->onClick.RemoveAllListeners();
    EventDispatcher::RemoveEventListener(EventKey::E_RecieveServerTime, this, &UIBingoShop::refreshShopItem);
    PageBase::UnregisterEvents();
}

// Serves as event listener and direct call alike. The time it receives is not used; the parameter
// only matches the event.
void UIBingoShop::refreshShopItem(int64_t) {
    const std::vector<BingoPackOffer> packs =
        FestivalPacks(ShopApi::Current().BingoPacks(), BingoGameDataManager::Instance()->GameInfo().ProductOrderIDs);
    BingoConfigManager* config = BingoConfigManager::Instance();
    // The badge belongs to the row, not to the pack: the first row has none, the others take
    // pack2Discount and pack3Discount. The catalogue's order therefore decides which pack shows
    // which discount.
    const std::string discounts[3] = {
        "", CommonMethod::GetText(Text(70592), config->GetBingoConstantInt(BingoConstantId::pack2Discount)),
        CommonMethod::GetText(Text(70592), config->GetBingoConstantInt(BingoConstantId::pack3Discount))};
    engine::Handle<BingoShopItem>* rows[3] = {&item1, &item2, &item3};
    auto buy = [this](const std::string& id) { BuyProduct(id); };
    // Packs past the third get no row. With two packs, rows 0 and 1 are filled and row 2 is
    // hidden; the size test also guards packs[i].
    for (int i = 0; i < BingoShopItemCount; ++i) {
        BingoShopItem* row = rows[i]->Get();
        if (!row) continue;
        // A festival with fewer packs hides the rows it cannot fill.
        row->gameObject()->SetActive(i < static_cast<int>(packs.size()));
        if (i < static_cast<int>(packs.size())) row->SetData(discounts[i], packs[i], buy);
    }
    FestivalOpenManager* open = FestivalOpenManager::Instance();
    const bool joined = open->IsJoinedAndNotEnd();
    if (BingoShopTokenItem* t = tokenItem.Get()) {
        t->gameObject()->SetActive(joined && open->IsCoinExchangeToken() == 1);
        if (joined) t->SetData();
    }
}

void UIBingoShop::BuyProduct(const std::string& productId) {
    if (inPurchasing_ || !CommonMethod::CheckNetWorkAvailableAndPopTips()) return;
    curProductId = productId;
    // Product id and lock are set before the call, because the callback uses both: if it came at
    // once, a later lock would never be lifted.
    SetInPurchasing(true);
    // The answer may come after the page is destroyed; the handle then resolves to null and the
    // callback does nothing.
    engine::Handle<UIBingoShop> self(this);
    ShopApi::Current().BuyProduct(productId, [self](bool bought) {
        if (UIBingoShop* page = self.Get()) page->BuyFinishCallback(bought);
    });
}

void UIBingoShop::BuyFinishCallback(bool bought) {
    // Unlocks on failure as well as success, otherwise BuyProduct would refuse further purchases
    // until the page is reopened.
    SetInPurchasing(false);
    if (!bought) {
        engine::Debug::LogError("BuyFinishCallback is null");
        return;
    }
    // The store's transaction id stays out of the log, which is uploaded.
    engine::Debug::Log("buy bingo prop pack " + curProductId + " successfully");
    // Nothing is granted here. The bought pack is looked up again by curProductId only to raise
    // the flag when it holds festival tokens.
    const int tokenId = FestivalGameManager::Instance()->EventTokenId();
    for (const BingoPackOffer& pack : ShopApi::Current().BingoPacks()) {
        if (pack.productId != curProductId) continue;
        for (const PropLocalData& p : pack.items) {
            if (p.Id == tokenId) UIBingoMain::IsGetAcorn = true;
        }
    }
    refreshShopItem(TimeUtils::SevertimeStamp() * 1000);
}

}  // namespace lexora
