/*
 * Shows the card themes as a grid of tiles with the progress of the whole collection, and claims
 * the theme and stage rewards. The theme list is read once on awake; refreshUI builds the tiles
 * from it the first time and afterwards only updates them, at each opening and whenever a covering
 * page goes away. A claim writes the grant and its marks in one transaction, then opens the reward
 * page, whose closing leads back to a refresh. After a refresh the page picks at most one guide
 * from the archive integers and opens it once the page stands.
 */
#include "events/cards/UICollectionEventMain.h"

#include <algorithm>

#include "ads/AdvertsApi.h"
#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/LocalLanguage.h"
#include "app/items/ItemIds.h"
#include "data/archive/DataManager.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/assets/Template.h"
#include "events/cards/CardCollectionManager.h"
#include "events/cards/CollectionEventManager.h"
#include "shop/ShopApi.h"
#include "ui/framework/pages/GuidePageParam.h"
#include "ui/framework/pages/PageFactory.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/GameRewardParam.h"
#include "ui/framework/widgets/RewardItem.h"
#include "ui/framework/widgets/UICountDown.h"
#include "ui/framework/widgets/PageParts.h"

namespace lexora {

namespace {

constexpr int kStageClaimText = 70031;
constexpr int kAllStagesDoneText = 70646;

CardCollectionManager& Cards() { return *CardCollectionManager::Instance(); }
CollectionEventManager& Event() { return *CollectionEventManager::Instance(); }
DataManager& Archive() { return *DataManager::Instance(); }

// Null for an index outside the list; CollectionItem::Init then leaves the template's own frame or
// bottom in place.
std::shared_ptr<engine::Sprite> Pick(const std::vector<std::shared_ptr<engine::Sprite>>& sprites, int i) {
    return i >= 0 && static_cast<size_t>(i) < sprites.size() ? sprites[static_cast<size_t>(i)] : nullptr;
}

}  // namespace

// Returns a reference to the list kept by the card manager, so that OnBeginOpen can replace its
// contents through it.
std::vector<int32_t>& UICollectionEventMain::NewCardIdsCache() { return CardCollectionManager::PageNewCardIds(); }

// --- Tile -------------------------------------------------------------------------------------------

void CollectionItem::Init(std::shared_ptr<engine::Sprite> pattern, const std::string& name, std::shared_ptr<engine::Sprite> frame,
                          std::shared_ptr<engine::Sprite> bottom, int total, int progress, const std::optional<PropLocalData>& propData,
                          std::function<void()> onClick, bool hasNewCard, bool claimed) {
    if (engine::Image* i = themePattern.Get()) i->SetSprite(std::move(pattern));
    if (engine::Image* i = imageFrame.Get(); i && frame) i->SetSprite(std::move(frame));
    if (engine::Image* i = imageBottom.Get(); i && bottom) i->SetSprite(std::move(bottom));
    if (engine::Text* t = themeName.Get()) t->SetText(name);
    // Set before SetProgress, which writes it into the text as the part after the slash.
    total_ = total;
    // At least 1, so that a theme without cards does not give the slider an empty range; its text
    // still reads 0/0.
    if (engine::Slider* s = collectionSlider.Get()) s->SetMaxValue(static_cast<float>(std::max(total, 1)));
    SetProgress(progress);
    if (RewardItem* r = rewardItem.Get(); r && propData) {
        r->SetData(*propData, false);
        r->FitIconToHolder();
    }
    if (engine::Button* b = button.Get()) {
        // Clears the listeners of an earlier Init, so that one tap does not run two actions.
        b->onClick.RemoveAllListeners();
        if (onClick) b->onClick.AddListener(this, onClick);
    }
    SetNewCard(hasNewCard);
    SetClaimed(claimed);
}

void CollectionItem::SetProgress(int progress) {
    if (engine::Slider* s = collectionSlider.Get()) s->SetValueWithoutNotify(static_cast<float>(progress));
    if (engine::Text* t = collectionProgressText.Get()) t->SetText(std::to_string(progress) + "/" + std::to_string(total_));
}

void CollectionItem::SetNewCard(bool hasNewCard) { SetShown(tip.Get(), hasNewCard); }

// The claimed mark and the reward item take turns: exactly one of the two is asked to show.
void CollectionItem::SetClaimed(bool claimed) {
    SetShown(claimedObj.Get(), claimed);
    SetShown(rewardItem ? rewardItem->gameObject() : nullptr, !claimed);
}

// --- Page -------------------------------------------------------------------------------------------

void UICollectionEventMain::OnAwake() {
    initData();
    // The template serves only as a model; refreshUI copies it and switches each copy on.
    if (CollectionItem* t = tileTemplate.Get()) t->gameObject()->SetActive(false);
}

void UICollectionEventMain::initData() {
    m_RewardList.clear();
    if (engine::GameObject* root = rewardRoot.Get()) {
        // The order of the children matters, as refreshUI addresses these items by index. Children
        // without a RewardItem are left out and take no index.
        for (engine::GameObject* child : root->Children()) {
            if (auto* item = child->GetComponent<RewardItem>()) m_RewardList.emplace_back(item);
        }
    }
    // The tiles are later matched to this list by index, so its order must not change once they
    // exist.
    m_CollectionList = Cards().GetActiveCardCollections();
    engine::ScrollRect* scroll = m_ScrollRect.Get();
    engine::RectTransform* content = scroll ? scroll->content.Get() : nullptr;
    if (!content) return;
    const auto* grid = content->GetComponent<engine::GridLayoutGroup>();
    // Rounds up to whole rows of three: 6 themes give (6 + 2) / 3 = 2 rows, 7 give 3.
    const int rows = (static_cast<int>(m_CollectionList.size()) + 2) / 3;
    const float cell = grid ? grid->cellSize.y : 300, spacing = grid ? grid->spacing.y : 0;
    const float top = grid ? static_cast<float>(grid->padding.top) : 0;
    // Rows, the gaps between them and the top padding. With 3 rows, cells of 300, spacing 20 and
    // padding 10 the height is 900 + 10 + 40 = 950. The lower bound of 0 keeps an empty list from
    // subtracting a gap.
    content->SetSizeDelta({0, cell * static_cast<float>(rows) + top + spacing * static_cast<float>(std::max(rows - 1, 0))});
}

// The panel leaves room for the banner advert at the bottom and for a notch at the top.
void UICollectionEventMain::fitPanel() {
    engine::GameObject* node = gameObject()->FindChild("Panel");
    auto* rect = node ? node->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return;
    const bool banner = AdvertsApi::Current().CanShowBanner();
    const bool notch = CommonMethod::DeviceLikeIphonex();
    // With both, the bottom margin of 252 is the sum of the banner's 150 and the notch device's
    // 102, so a change to one of these belongs in both places. With neither, the template's
    // offsets stay.
    if (banner && notch) {
        rect->SetOffsetMax({0, -110});
        rect->SetOffsetMin({0, 252});
    } else if (banner) {
        rect->SetOffsetMin({0, 150});
    } else if (notch) {
        rect->SetOffsetMax({0, -110});
        rect->SetOffsetMin({0, 102});
    }
}

void UICollectionEventMain::OnBeginOpen(bool) {
    fitPanel();
    ShopApi::Current().SetScene(kCardScene);
    // The marks must be copied before the next line clears them in the manager. refreshUI reads
    // the copy, so the tiles keep their marks while this page is open, although the manager no
    // longer holds them.
    NewCardIdsCache() = Cards().GetAllNewCards();
    Cards().ClearAllNewCard();
    refreshUI();
    chooseGuideOnOpen();
}

void UICollectionEventMain::OnOpened(bool) { AdvertsApi::Current().SetBannerActive(true, "UICollectionEventMain.OnOpened"); }

// Taken off as closing begins, the counterpart of OnOpened, which puts the banner up only when the
// page stands.
void UICollectionEventMain::OnBeginClose() { AdvertsApi::Current().SetBannerActive(false, "UICollectionEventMain.OnBeginClose"); }

void UICollectionEventMain::RegisterEvents() {
    // Bound twice, the buttons that toggle a pop-up would open and close it in the same tap.
    if (bound_) return;
    bound_ = true;
    if (engine::Button* b = m_BtnExchange.Get()) b->onClick.AddListener(this, [this] { OnExchangeClick(); });
    if (engine::Button* b = CollectionRewardButton.Get()) b->onClick.AddListener(this, [this] { OnCollectRewardClick(); });
    if (engine::Button* b = tipsButton.Get()) b->onClick.AddListener(this, [this] { OnTipsClick(); });
    if (engine::Button* b = popupButton.Get()) b->onClick.AddListener(this, [this] { hidePopups(); });
    if (engine::Button* b = helpButton.Get()) b->onClick.AddListener(this, [this] { OnHelpClick(); });
    if (engine::Button* b = closeButton.Get()) b->onClick.AddListener(this, [this] { Close(); });
    if (engine::ScrollRect* s = m_ScrollRect.Get()) s->onValueChanged.AddListener(this, [this](engine::Vec2) { hidePopups(); });
}

// The listeners stay for the life of the page. If they were removed here, bound_ would have to be
// reset as well, or RegisterEvents would not add them again.
void UICollectionEventMain::UnregisterEvents() {}

void UICollectionEventMain::OnCoveredByOtherPage() { hidePopups(); }

void UICollectionEventMain::OnCoverPageRemove(const std::string&) {
    // The page that went away may have brought cards, stars or claims, so the figures are read
    // again before a guide is chosen.
    refreshUI();
    chooseGuideOnReturn();
}

void UICollectionEventMain::hidePopups() {
    SetShown(rewardPopup.Get(), false);
    SetShown(tipsPopup.Get(), false);
}

void UICollectionEventMain::refreshUI() {
    const std::vector<int32_t>& marks = NewCardIdsCache();
    auto hasNew = [&marks](const CardCollection& theme) {
        return std::any_of(theme.CardIds.begin(), theme.CardIds.end(),
                           [&marks](int32_t id) { return std::find(marks.begin(), marks.end(), id) != marks.end(); });
    };
    // The tiles exist after the first run, so only progress, mark and claim are renewed; pattern,
    // name, colours and reward stay as Init set them.
    if (!m_ItemList.empty()) {
        for (size_t i = 0; i < m_ItemList.size() && i < m_CollectionList.size(); ++i) {
            CollectionItem* tile = m_ItemList[i].Get();
            const CardCollection& theme = m_CollectionList[i];
            if (!tile) continue;
            tile->SetProgress(Cards().GetCardHoldCountByCollectionId(theme.CollectionId));
            tile->SetNewCard(hasNew(theme));
            tile->SetClaimed(Cards().CheckCollectionIsClaimed(theme.CollectionId));
        }
    } else if (CollectionItem* templ = tileTemplate.Get()) {
        // Without a scroll content the tiles go beside the template.
        engine::GameObject* content = m_ScrollRect && m_ScrollRect->content ? m_ScrollRect->content->gameObject() : templ->gameObject()->Parent();
        for (const CardCollection& theme : m_CollectionList) {
            CollectionItem* tile = engine::Instantiate(templ, content);
            tile->gameObject()->SetActive(true);
            tile->gameObject()->SetName("Theme" + std::to_string(theme.CollectionId));
            const int color = static_cast<int>(theme.CollectionColor);
            // Copied for the click action, which outlives the loop and so must not hold on to its
            // reference to the theme.
            const int32_t id = theme.CollectionId;
            tile->Init(Event().GetCardPatternSprite(theme.CollectionIcon), theme.CollectionName, Pick(itemBackgrounds, color),
                       Pick(itemBottoms, color), static_cast<int>(theme.CardIds.size()), Cards().GetCardHoldCountByCollectionId(id),
                       theme.RewardData, [this, id] { OnClickCollection(id); }, hasNew(theme), Cards().CheckCollectionIsClaimed(id));
            m_ItemList.emplace_back(tile);
        }
    }
    // The stage reward: coins on item 0, the medal on item 1, the third reward on item 2 (hidden when the
    // stage has fewer than three rewards).
    int32_t index = Event().GetCurRewardIndex();
    // An index of -1 means that no stage is left to claim; the last stage's rewards are then shown
    // instead of an empty display.
    if (index == -1) index = Event().MaxIndex();
    std::vector<PropLocalData> rewards;
    if (Event().Activity() && index >= 0 && index <= Event().MaxIndex()) rewards = Event().GetCollectionRewardByIndex(index);
    if (!rewards.empty()) {
        if (engine::GameObject* popup = rewardPopup.Get()) {
            engine::GameObject* list = popup->FindChild("Items");
            size_t k = 0;
            // The pop-up shows as many children as there are rewards: with 2 rewards and 3
            // children the third is hidden. Without an "Items" node the loop runs over an empty
            // list.
            for (engine::GameObject* child : list ? list->Children() : std::vector<engine::GameObject*>{}) {
                auto* item = child->GetComponent<RewardItem>();
                child->SetActive(k < rewards.size());
                if (item && k < rewards.size()) {
                    item->SetData(rewards[k], false);
                    item->FitIconToHolder();
                }
                ++k;
            }
        }
        // Coins and medal are recognised by what they are, so their order in the reward list does
        // not matter. The third item goes by position instead and takes the entry at index 2.
        for (const PropLocalData& r : rewards) {
            if (r.Id == kCoinItemId && !m_RewardList.empty() && m_RewardList[0]) {
                m_RewardList[0]->SetDataWithScale(r, 0.23f, false, false);
                m_RewardList[0]->FitIconToHolder();
            } else if (CommonMethod::GetItemType(r.Id) == ItemType::Medal && m_RewardList.size() > 1 && m_RewardList[1]) {
                m_RewardList[1]->SetDataWithScale(r, 0.3f, false, false);
                m_RewardList[1]->FitIconToHolder();
            }
        }
        if (m_RewardList.size() > 2 && m_RewardList[2]) {
            RewardItem* third = m_RewardList[2].Get();
            if (rewards.size() > 2) {
                third->SetData(rewards[2], false);
                third->FitIconToHolder();
                // Must follow SetData, so that the page's own icon replaces the one that came with
                // the reward.
                if (propIcon) third->SetIcon(propIcon);
                third->SetCount(rewards[2].Count, false, "X{0}");
                third->gameObject()->SetActive(true);
            } else {
                third->gameObject()->SetActive(false);
            }
        }
    }
    const int32_t held = Cards().GetAllCardHoldCount(), all = Cards().GetAllCardCount();
    if (engine::Slider* s = m_Slider.Get()) {
        s->SetMaxValue(1);
        // The share of cards held, such as 45 of 90 giving 0.5. Without any cards it is 0, which
        // avoids a division by zero.
        s->SetValueWithoutNotify(all > 0 ? static_cast<float>(held) / static_cast<float>(all) : 0);
    }
    if (engine::Text* t = m_SliderText.Get()) t->SetText(std::to_string(held) + "/" + std::to_string(all));
    // The first test matters when there are no cards: 0 held of 0 would otherwise count as
    // complete.
    const bool complete = all > 0 && held == all;
    SetShown(rewardTips.Get(), complete);
    if (complete) {
        if (engine::Text* t = giftText.Get()) t->SetText(LocalLanguage::Instance()->Item(Event().GetCurRewardIndex() == -1 ? kAllStagesDoneText : kStageClaimText));
    }
    hidePopups();
    if (UICountDown* c = m_CountDown.Get()) c->Show(Event().EndTime(), nullptr, false, "Finish");
    // The exchange is part of the game only with its page.
    SetShown(m_BtnExchange ? m_BtnExchange->gameObject() : nullptr, PageFactory::HasPage("UICollectionEventExchange"));
}

void UICollectionEventMain::OnHelpClick() {
    hidePopups();
    PageManager::Instance()->OpenUI("UICollectionEventHelp");
}

void UICollectionEventMain::OnExchangeClick() {
    hidePopups();
    PageManager::Instance()->OpenUI("UICollectionEventExchange");
}

// The tip toggles only while cards are missing. With the set complete and a stage still to claim,
// neither branch applies and the tap changes nothing.
void UICollectionEventMain::OnTipsClick() {
    if (Event().GetCurRewardIndex() == -1) {
        SetShown(tipsPopup.Get(), false);
    } else if (Cards().GetAllCardHoldCount() != Cards().GetAllCardCount()) {
        if (engine::GameObject* p = tipsPopup.Get()) p->SetActive(!p->ActiveSelf());
    }
}

// False means nothing was changed, because the theme is claimed already or lacks cards;
// OnClickCollection then opens the theme's page instead. True means the claim is stored and the
// reward page was asked for.
bool UICollectionEventMain::ClaimTheme(int32_t themeId) {
    if (Cards().CheckCollectionIsClaimed(themeId) || !Cards().CheckCardCollectionIsAllHeld(themeId)) return false;
    const CardCollection theme = Cards().GetCardCollectionByCollectionId(themeId);
    std::vector<PropLocalData> rewards;
    if (theme.RewardData) rewards.push_back(*theme.RewardData);
    const int32_t gainId = Cards().GenerateGainId(false);
    {
        // The grant and the claim mark belong together: a reward stored without its mark could be
        // claimed a second time. The reward page opens only after this scope has ended.
        SQLite3Batch batch(Archive().LocalSQLite3Operate.get());
        for (const PropLocalData& r : rewards) {
            CommonMethod::AddItem({.id = r.Id, .count = r.Count, .from = PropFrom::CollectionEvent,
                                   .refreshGoldCount = false, .gainId = gainId});
        }
        Cards().ClaimCollection(themeId);
        Event().NextIndex();
    }
    GameRewardParam param(rewards, PropFrom::CollectionEvent, gainId);
    // The rewards are already in the archive; the page shows what was granted under this gain id.
    param.needAddProp = false;
    PageManager::Instance()->OpenUI("GameReward", param);
    return true;
}

void UICollectionEventMain::OnClickCollection(int32_t themeId) {
    hidePopups();
    if (ClaimTheme(themeId)) return;
    if (PageFactory::HasPage("UICollectionEventTheme")) {
        PageManager::Instance()->OpenUI("UICollectionEventTheme", UICollectionEventThemeParams{themeId});
    }
}

// The tap has three meanings. With no stage left it hides the pop-up, with cards missing it
// toggles the reward preview, and with all cards held it claims the stage.
void UICollectionEventMain::OnCollectRewardClick() {
    if (Event().GetCurRewardIndex() == -1) {
        SetShown(rewardPopup.Get(), false);
        return;
    }
    if (Cards().GetAllCardHoldCount() != Cards().GetAllCardCount()) {
        if (engine::GameObject* p = rewardPopup.Get()) p->SetActive(!p->ActiveSelf());
        return;
    }
    hidePopups();
    std::vector<int32_t> themes;
    std::vector<PropLocalData> rewards;
    for (const CardCollection& theme : Cards().GetActiveCardCollections()) {
        // Complete themes the player has not claimed yet are taken along with the stage. Their ids
        // are kept even when they carry no reward, so that they are marked as claimed too.
        if (Cards().CheckCollectionIsClaimed(theme.CollectionId) || !Cards().CheckCardCollectionIsAllHeld(theme.CollectionId)) continue;
        themes.push_back(theme.CollectionId);
        if (theme.RewardData) rewards.push_back(*theme.RewardData);
    }
    // Read before the transaction below, which moves the stage on; afterwards the index could
    // point at another stage's rewards.
    for (const PropLocalData& r : Event().GetCollectionRewardByIndex(Event().GetCurRewardIndex())) rewards.push_back(r);
    // Merged before both uses, so that the grant and the reward page work from the same list.
    rewards = CommonMethod::MergePropList(rewards);
    const int32_t gainId = Cards().GenerateGainId(false);
    GameRewardParam param(rewards, PropFrom::CollectionEvent, gainId);
    param.needAddProp = false;
    {
        // The grant, the claims and the stage's advance are one transaction.
        SQLite3Batch batch(Archive().LocalSQLite3Operate.get());
        CommonMethod::AddItems(rewards, PropFrom::CollectionEvent, true, true, true, "", "", true, gainId, false);
        for (int32_t id : themes) Cards().ClaimCollection(id);
        Event().CollectStageReward();
        Event().NextIndex();
    }
    PageManager::Instance()->OpenUI("GameReward", param);
}

// --- Guides -----------------------------------------------------------------------------------------

void UICollectionEventMain::openGuide(const char* page, engine::GameObject* target, bool onReturn, std::function<void()> onOpen) {
    // Stays empty without a target. The help guide is opened that way and finds its position
    // through the page manager.
    PageParam param;
    if (target) param = GuidePageParam{target->Position()};
    StartRoutine(OpenGuideOnTop(page, std::move(param), onReturn, std::move(onOpen)));
}

// Page name, parameter and action are taken by value because the routine waits and goes on after
// openGuide has returned.
engine::Routine UICollectionEventMain::OpenGuideOnTop(std::string page, PageParam param, bool onReturn, std::function<void()> onOpen) {
    // Over this page once it stands: a guide chosen while the page opens would be drawn under it.
    co_await engine::WaitUntil([this] { return isOpened; });
    // The page may have begun to close during the wait; no guide is opened then.
    if (!isOpen) co_return;
    // On a return another page may already lie on top, and the guide would point at something
    // covered.
    if (onReturn && PageManager::Instance()->CurrentPage() != this) co_return;
    // Runs only when the guide is really about to open, so a guide dropped above leaves no trace
    // in the archive.
    if (onOpen) onOpen();
    PageManager::Instance()->OpenUI(page, std::move(param));
}

// The first matching case wins. Help comes first, then the stage reward, then a pack still owed,
// then the star exchange. For example, help seen with the reward step at 0 gives the stage-reward
// guide, while help seen with the step at 2, no pack owed and one star gives the exchange guide.
void UICollectionEventMain::chooseGuideOnOpen() {
    const int a = Archive().GetInt(kGuideActivityOpen, 0), h = Archive().GetInt(kGuideHelp, 0);
    const int r = Archive().GetInt(kGuideReward, 0), s = Archive().GetInt(kGuideStarExchange, 0);
    if (a == 1 && h == 0) {
        openGuide("UICollectionEventGuideHelp", nullptr);
    } else if (h == 1 && r != 2) {
        // The first text was shown but the event no longer collects. The step is closed without a
        // pack owed and no guide opens this time; the next opening can go on to the exchange
        // guide.
        if (r == 1 && !Event().IsInCollecting()) {
            Archive().SetInt(kGuideReward, 2);
        } else {
            openGuide("UICollectionEventGuideStageReward", rewardRoot.Get());
        }
    } else if (h == 1 && r == 2 && Archive().GetInt(kGuidePackOwed, 0) == 1 && Event().IsInCollecting()) {
        // The guide's second step was shown and its pack not granted (the game ended in between).
        openGuide("UICollectionEventGuideStageReward", rewardRoot.Get());
    } else if (h == 1 && r == 2 && s == 0 && Event().StarCount() >= 1 && PageFactory::HasPage("UICollectionEventExchange")) {
        openGuide("UICollectionEventGuideStarExchange", m_BtnExchange ? m_BtnExchange->gameObject() : nullptr);
    }
}

// Covers only the steps that can follow a visit to another page: closing the help page leads to
// the stage reward, and coming back with a first star leads to the exchange. A pack still owed is
// left to chooseGuideOnOpen.
void UICollectionEventMain::chooseGuideOnReturn() {
    const int h = Archive().GetInt(kGuideHelp, 0), r = Archive().GetInt(kGuideReward, 0), s = Archive().GetInt(kGuideStarExchange, 0);
    if (h == 1 && r != 2) {
        openGuide("UICollectionEventGuideStageReward", rewardRoot.Get(), true);
    } else if (h == 1 && r == 2 && s == 0 && Event().StarCount() >= 1 && PageFactory::HasPage("UICollectionEventExchange")) {
        openGuide("UICollectionEventGuideStarExchange", m_BtnExchange ? m_BtnExchange->gameObject() : nullptr, true,
                  [] { Archive().SetInt(kGuideStarExchange, 1); });
    }
}

}  // namespace lexora
