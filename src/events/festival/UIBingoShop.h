// The festival token shop "UIBingoShop": the three token packs the festival row names (each limited per
// festival, the second and third with a discount badge) bought through the shop's purchase flow, and,
// when the festival allows it, coins exchanged for tokens a few times per server day.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "shop/ShopApi.h"
#include "ui/framework/pages/PageBase.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace lexora {

class UICountDown;

// The packs of the running festival: the catalogue's type-11 packs whose order id the festival lists,
// in catalogue order.
std::vector<BingoPackOffer> FestivalPacks(const std::vector<BingoPackOffer>& catalogue, const std::vector<int>& orderIds);

enum class CoinExchangeResult { NotJoined, CoinsShort, LimitReached, Exchanged };
// The coin exchange: checks, then debits the coins and only after a successful debit records the
// exchange and grants the tokens.
CoinExchangeResult CoinExchangeToken();

class BingoShopItem : public engine::Component {
public:
    void SetData(const std::string& discountText, const BingoPackOffer& data, std::function<void(const std::string&)> buyHandler);

    engine::Handle<engine::Text> title, left, price, discountLabel;
    engine::Handle<engine::GameObject> discount, itemRoot;
    engine::Handle<engine::Button> buyBtn;
    BingoPackOffer Data;
    int leftCount = 0;

    LEXORA_FIELDS(BingoShopItem, title, left, price, discountLabel, discount, itemRoot, buyBtn);
};

class BingoShopTokenItem : public engine::Component {
public:
    void SetData();
    void Tap();

    engine::Handle<engine::Text> leftNum, rewardCount, buttonText;
    engine::Handle<engine::Button> button;
    engine::Handle<UICountDown> countDown;

    LEXORA_FIELDS(BingoShopTokenItem, leftNum, rewardCount, buttonText, button, countDown);
};

class UIBingoShop : public PageBase {
public:
    static constexpr int BingoShopItemCount = 3;
    void OnBeginOpen(bool pIsBack) override;
    void RegisterEvents() override;
    void UnregisterEvents() override;
    void refreshShopItem(int64_t serverTimeMs);
    void BuyProduct(const std::string& productId);
    void BuyFinishCallback(bool bought);
    bool InPurchasing() const { return inPurchasing_; }
    void SetInPurchasing(bool on);

    engine::Handle<engine::GameObject> lockPanel;
    engine::Handle<engine::Button> closeButton;
    engine::Handle<BingoShopTokenItem> tokenItem;
    engine::Handle<UICountDown> countDown;
    engine::Handle<BingoShopItem> item1, item2, item3;
    std::string curProductId;

private:
    bool inPurchasing_ = false;

    LEXORA_FIELDS(UIBingoShop, lockPanel, closeButton, tokenItem, countDown, item1, item2, item3);
};

}  // namespace lexora
