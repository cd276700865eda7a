/*
 * Fills the pop-up from the UIBadeDetailData page parameter: OnAwake looks up the widgets,
 * OnBeginOpen writes texts, medal and gem, OnOpened adds the favourite state and the particle
 * burst. Both opening steps and the favourite button fetch the parameter again through data() and
 * stop when there is none. OnBeginOpen also sets machiveId, which the button later writes to the
 * archive. The archive value under kFavouriteKey is what links the steps: OnOpened compares the
 * badge with it, the button reports the old value and then replaces it.
 */
#include "meta/achievements/ui/UIBadgeShow.h"

#include "analytics/AnalyticsApi.h"
#include "app/audio/AudioManager.h"
#include "app/core/EventDispatcher.h"
#include "app/helpers/LocalLanguage.h"
#include "app/time/TimeUtils.h"
#include "data/archive/DataManager.h"
#include "engine/GameObject.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "meta/achievements/ui/UIMedal.h"
#include "ui/framework/widgets/PageParts.h"

namespace lexora {

namespace {

// A part that the template lacks leaves its pointer null, so its text is skipped and the page
// still opens.
void SetText(engine::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

std::string TextOf(int id) { return LocalLanguage::Instance()->Item(id); }

engine::DateTime ServerNow() { return TimeUtils::ServerTime().WithKind(engine::DateTimeKind::Unspecified); }

}  // namespace

void UIBadgeShow::OnAwake() {
    engine::GameObject* root = gameObject();
    DetailName = FindPart<engine::Text>(root, "Panel/TextTitle");
    DetailIcon = root->FindChild("Panel/Badge/HD_Badge_Icon");
    DetailTime = FindPart<engine::Text>(root, "Panel/Banner/Text");
    DetailDes = FindPart<engine::Text>(root, "Panel/Text");
    detailOKBtn = FindPart<engine::Button>(root, "Panel/Button");
    extralCount = FindPart<engine::Text>(root, "Panel/Badge/ExtralText");
    favoriteBtn = FindPart<engine::Button>(root, "Panel/ButtonFavorite");
    gemstone = root->FindChild("Panel/Badge/Gemstone");
    gemstoneText = FindPart<engine::Text>(root, "Panel/Badge/Gemstone/Gemstonetext");
    favourText = FindPart<engine::Text>(root, "Panel/ButtonFavorite/Text");
    favourFlagGO = root->FindChild("Panel/ButtonFavorite/ImageFlag");
    // The favourite look starts as not selected; OnOpened sets the real state once the archive can
    // be compared with the badge.
    if (favourFlagGO) favourFlagGO->SetActive(false);
    SetText(favourText, TextOf(noSelectedTextId));
    if (detailOKBtn) detailOKBtn->onClick.AddListener(this, [this] { OnPageCloseBtnClicked(); });
    if (favoriteBtn) favoriteBtn->onClick.AddListener(this, [this] { OnFavoriteBtnClicked(); });
    SetText(extralCount, "");
}

void UIBadgeShow::OnBeginOpen(bool) {
    AudioManager::Instance()->PlaySound(AudioName::get_prop, 1, false);
    const UIBadeDetailData* d = data();
    if (!d) return;
    machiveId = d->achiveId;
    DataManager* archive = DataManager::CurrentInstance();
    auto item = archive ? archive->GetItemConfigById(d->achiveId) : nullptr;
    const engine::DateTime date = badge::LatestPick(d->pickTime, ServerNow());
    // Without an archive or an item row the name is emptied, so a text from an earlier opening
    // does not stay.
    SetText(DetailName, item ? TextOf(item->NameId) : "");
    if (DetailIcon) {
        // Immediate destruction clears the old medal before CreateMedal puts a new one under the
        // same node; otherwise both would hang there for a while.
        for (engine::GameObject* child : DetailIcon->Children()) engine::DestroyImmediate(child);
    }
    uIMedal = UIMedal::CreateMedal(d->achiveId, d->count, DetailIcon, AssetOwner());
    // The call is virtual: a plain medal ignores the text, a login medal writes it into its label.
    if (uIMedal) uIMedal->SetText(d->extral);
    SetText(DetailTime, badge::DateText(date));
    SetText(DetailDes, item ? badge::FormatDescription(TextOf(item->DescribeId), d->extral) : "");
    if (gemstone) gemstone->SetActive(badge::ShowsGem(d->count));
    // The number is written just when the gem shows; an old number may stay in the label, hidden
    // with the gem.
    if (badge::ShowsGem(d->count)) SetText(gemstoneText, std::to_string(d->count));
    // Has to come after CreateMedal, because the glow takes its colour from uIMedal.
    SetEffectColor();
}

void UIBadgeShow::SetEffectColor() {
    if (!uIMedal) return;
    const engine::Color color = uIMedal->GetBgEffectColor();
    engine::GameObject* glow = gameObject()->FindChild("Panel/Effect_GetReward_point");
    if (!glow) return;
    for (engine::GameObject* child : glow->Children()) {
        if (auto* image = child->GetComponent<engine::Image>()) image->SetColor(color);
    }
}

void UIBadgeShow::ShowFavourite(bool favourite) {
    // The button of the current favourite cannot be pressed, so the same choice is not reported
    // and stored again.
    if (favoriteBtn) favoriteBtn->SetInteractable(!favourite);
    if (favourFlagGO) favourFlagGO->SetActive(favourite);
    SetText(favourText, TextOf(favourite ? selectedTextId : noSelectedTextId));
}

void UIBadgeShow::OnOpened(bool) {
    const UIBadeDetailData* d = data();
    if (!d) return;
    DataManager* archive = DataManager::CurrentInstance();
    const int favourite = archive ? archive->GetInt(kFavouriteKey, 0) : 0;
    ShowFavourite(favourite == d->achiveId);
    if (auto* burst = FindPart<engine::ParticleSystem>(gameObject(), "Panel/Badge/effect_XunZhang_baofa")) burst->Play();
}

void UIBadgeShow::OnFavoriteBtnClicked() {
    const UIBadeDetailData* d = data();
    DataManager* archive = DataManager::CurrentInstance();
    if (!d || !archive) return;
    ShowFavourite(true);
    // Read before SetInt below, or the report would name the new badge as the previous one. With
    // 12 stored and badge 15 chosen, the report is made from 12, then 15 is stored.
    const int previous = archive->GetInt(kFavouriteKey, -1);
    const badge::FavouriteReport r = badge::MakeFavouriteReport(*d, previous);
    AnalyticsApi::Current().PutBadgeFavorite(r.newlyClaimed, r.switchFromId, r.switchFromName, r.switchToId, r.switchToName);
    archive->SetInt(kFavouriteKey, machiveId);
    // Raised after the write, so that listeners reading the archive find the new favourite.
    EventDispatcher::TriggerEvent<EventKey::E_RefreshInfoList>();
}

void UIBadgeShow::OnPageCloseBtnClicked() { Close(); }

}  // namespace lexora
