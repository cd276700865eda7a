// The tile prop pages over the packaged templates in a triple week: a shop that answers its catalogue
// lists from the test's rows, records the purchases asked of it and settles them when the test says
// (a grant lowers the pack's count as the shop's grant does), adverts whose shop-video rule the test
// sets, and the packaged UI root with the tile activity's pages.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/audio/AudioManager.h"
#include "app/core/EventDispatcher.h"
#include "app/core/Registrations.h"
#include "app/resources/ResourcesManager.h"
#include "platform/Device.h"
#include "platform/Reachability.h"
#include "support/PageStubs.h"
#include "tile/TileApi.h"
#include "tile/TileBoardsRegistration.h"
#include "tile/TileFixture.h"
#include "tile/TileRegistration.h"
#include "tile/shop/TileShopOffers.h"
#include "ui/framework/messages/MessageComponents.h"
#include "ui/framework/messages/Toast.h"
#include "ui/framework/pages/PageComponents.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/WidgetComponents.h"

namespace lexora::testing {

// State shared by the fixture and the OfferShop it installs: the test writes offers and reads back
// what the shop recorded. buys only grows, while pending loses its front entry at each settlement,
// so the last pending.size() entries of buys are the purchases still unsettled, in the same order.
struct ShopScript {
    std::map<int, std::vector<ShopOffer>> offers;  // by location
    int address = 0;
    // Stays -1 until SetScene is called, so a test can tell that no scene was set.
    int scene = -1;
    std::vector<std::string> buys;
    std::vector<std::function<void(bool)>> pending;
};

class OfferShop : public FakeShop {
public:
    OfferShop(std::shared_ptr<Neighbours> n, std::shared_ptr<ShopScript> s) : FakeShop(std::move(n)), s_(std::move(s)) {}
    int PurchaseAddress() override { return s_->address; }
    // Writes the address that PurchaseAddress reads back; the second argument is not recorded.
    void SetPurchaseSource(int buyAddress, int) override { s_->address = buyAddress; }
    void SetScene(int scene) override { s_->scene = scene; }
    std::vector<ShopOffer> LocationOffers(int location) override {
        auto it = s_->offers.find(location);
        // Looked up with find, so asking for a location without rows gives an empty list and adds
        // no entry to the script.
        return it == s_->offers.end() ? std::vector<ShopOffer>{} : it->second;
    }
    void BuyProduct(const std::string& productId, std::function<void(bool)> done) override {
        s_->buys.push_back(productId);
        // The callback is held, not called, so the purchase stays open until Settle runs it.
        s_->pending.push_back(std::move(done));
    }

private:
    std::shared_ptr<ShopScript> s_;
};

class ShopVideoAdverts : public FakeAdverts {
public:
    explicit ShopVideoAdverts(std::shared_ptr<Neighbours> n) : FakeAdverts(std::move(n)) {}
    bool CanShowShopVideo() override { return shopVideo; }
    void RemoveBanner() override { ++bannersRemoved; }
    bool shopVideo = true;
    int bannersRemoved = 0;
};

class PropShopTest : public TileHubTest {
protected:
    PropShopTest() {
        AudioManager::Instance()->Init();
        RegisterPageComponents();
        RegisterWidgetComponents();
        RegisterMessageComponents();
        RegisterTile();
        RegisterTileBoards();
        script = std::make_shared<ShopScript>();
        // The shop holds the same script object as the fixture, so rows added after this point
        // show up in its next LocationOffers call.
        ShopApi::Install(std::make_shared<OfferShop>(neighbours, script));
        adverts = std::make_shared<ShopVideoAdverts>(neighbours);
        AdvertsApi::Install(adverts);
        // The component registrations and the fake shop and adverts are already in place when the
        // UI root is instantiated.
        root = ResourcesManager::Instance()->Instantiate("UI/Root/UIRoot", nullptr, false);
        manager = root->GetComponent<PageManager>();
        manager->Init();
        // A full page under the pop-ups, as the play page is.
        stubs = std::make_unique<PageStubs>(false);
        stubs->Add("GameReward");
        stubs->Add("UIPlayStub", true);
        manager->OpenUI("UIPlayStub");
        Frames(30);
        std::vector<Row> levels;
        // Twenty levels, ids 1 to 20, with the strings "101" to "120" in the third column.
        for (int i = 1; i <= 20; ++i) levels.push_back({i, 0, std::to_string(100 + i)});
        SetLevels(levels);
        OpenWeek();
        Hub().JoinActivity();
        continues = 0;
        onContinue = Callback<>::Make([this] { ++continues; });
        // Listening starts after the week is opened and joined, so continues counts no event
        // raised during the setup.
        EventDispatcher::AddEventListener(EventKey::E_TileGameContinue, onContinue);
    }
    ~PropShopTest() override {
        // The callback captures this, so it must be removed before the fixture is gone; it is kept
        // in a member so that the same callback is passed to both calls.
        EventDispatcher::RemoveEventListener(EventKey::E_TileGameContinue, onContinue);
        stubs.reset();
        Registrations::ResetAll();
        platform::ResetDevice();
    }

    static ShopOffer Offer(const std::string& id, int location, std::vector<std::pair<int, int>> props, float original = 0,
                           float price = 0.99f) {
        ShopOffer o;
        o.productId = id;
        o.price = price;
        o.originalPrice = original;
        o.showLocation = location;
        for (auto [pid, count] : props) o.listProps.emplace_back(pid, count);
        // std::to_string writes six decimals, so 0.99 becomes "0.990000" and its first four
        // characters give "$0.99". The cut suits prices below 10.
        o.priceText = "$" + std::to_string(price).substr(0, 4);
        return o;
    }
    void AddOffer(const ShopOffer& o) { script->offers[o.showLocation].push_back(o); }

    // Settles the oldest purchase: granted as the shop grants (the pack's count lowered inside the
    // grant), or failed.
    void Settle(bool granted) {
        ASSERT_FALSE(script->pending.empty());
        // Copied out before the erase, which would leave a reference to the front dangling.
        auto done = script->pending.front();
        script->pending.erase(script->pending.begin());
        // pending is already one shorter here, hence the -1: with three buys and two pending, the
        // erase leaves one, and 3 - 1 - 1 = 1 picks the second buy, the oldest unsettled.
        const std::string id = script->buys[script->buys.size() - script->pending.size() - 1];
        // The grant comes before done, so the callback runs with the pack already granted.
        // Whichever product was bought, the grant is 3 of prop 19002.
        if (granted) TileApi::Current().TilePackGranted(id, {{19002, 3}});
        // Called last, with its entry already off the queue, so a purchase started inside the
        // callback simply joins the back.
        done(granted);
    }

    template <class T>
    T* Open(const std::string& name, PageParam param = {}) {
        manager->OpenUI(name, std::move(param));
        // Runs 30 frames before looking for the page; the result is nullptr when no open page of
        // type T is found.
        Frames(30);
        return Find<T>();
    }
    template <class T>
    T* Find() const {
        for (const auto& page : manager->ActivePages()) {
            // A page of the right type still in the active list but no longer open is passed over.
            if (auto* p = dynamic_cast<T*>(page.Get()); p && p->isOpen) return p;
        }
        return nullptr;
    }
    static std::string TextAt(engine::GameObject* root, const std::string& path) {
        engine::GameObject* go = root ? root->FindChild(path) : nullptr;
        auto* t = go ? go->GetComponent<engine::Text>() : nullptr;
        return t ? t->text() : "<none>";
    }
    static std::string ToastText() {
        const auto& showing = Toast::Instance()->Showing();
        // The toast on screen wins over the queue; with none showing, the next queued message is
        // given, or an empty string when there is none.
        if (showing) return showing->message;
        return Toast::Instance()->Queued().empty() ? "" : Toast::Instance()->Queued().front().message;
    }

    std::shared_ptr<ShopScript> script;
    std::shared_ptr<ShopVideoAdverts> adverts;
    engine::GameObject* root = nullptr;
    PageManager* manager = nullptr;
    std::unique_ptr<PageStubs> stubs;
    int continues = 0;
    Callback<> onContinue;
};

}  // namespace lexora::testing
