/*
 * Wires and fills the championship's small pop-ups. OnAwake connects buttons found by path, and
 * the opening callbacks set texts, positions and visibility from the championship, season, profile
 * and word game singletons. The tutorials share a base for their flag, button and page events, and
 * each adds its own placing or labels. The reward pop-up hands the claim to the championship
 * manager and waits for the callback, which closes the page on success. Labels and buttons that a
 * page lacks are skipped.
 */
#include "meta/competition/TourSmallPages.h"

#include <algorithm>

#include "app/core/EventDispatcher.h"
#include "app/core/ReportSink.h"
#include "app/helpers/LocalLanguage.h"
#include "data/archive/DataManager.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "meta/competition/ChampionshipManager.h"
#include "meta/competition/ChampionshipPages.h"
#include "meta/competition/TournamentSeasonManager.h"
#include "meta/profile/ProfileApi.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/PageParts.h"
#include "ui/framework/widgets/UGUIUtility.h"
#include "ui/framework/widgets/UICountDown.h"
#include "word/WordGameApi.h"

namespace lexora {

namespace {

ChampionshipManager& Champ() { return *ChampionshipManager::Instance(); }

void SetLabel(engine::GameObject* root, const char* path, const std::string& text) {
    if (auto* label = UGUIUtility::FindComponent<engine::Text>(root, path)) label->SetText(text);
}

std::string Lang(int id) { return LocalLanguage::Instance()->Item(id); }

// Callers name P explicitly so that a base method such as PageBase::Close converts to the page's
// own member pointer type; deduction from both arguments would conflict.
template <class P>
void OnClick(P* page, const char* path, void (P::*method)()) {
    auto* button = UGUIUtility::FindComponent<engine::Button>(page->gameObject(), path);
    if (!button) return;
    // The listener keeps a handle and resolves it at click time, so a click that arrives after the
    // page is gone does nothing.
    engine::Handle<P> self(page);
    button->onClick.AddListener(page, [self, method] {
        if (P* p = self.Get()) (p->*method)();
    });
}

}  // namespace

// --- Start pop-up -----------------------------------------------------------------------------------------

void UITourBegin::OnAwake() {
    OnClick<UITourBegin>(this, "Panel/PlayButton", &UITourBegin::OnclickPlayButton);
    OnClick<UITourBegin>(this, "Panel/PageClose", &PageBase::Close);
}

void UITourBegin::OnBeginOpen(bool) {
    WordGameApi::Current().SetLatestLevelText(gameObject()->FindChild("Panel/PlayButton/Level"));
    if (auto* countDown = UGUIUtility::FindComponent<UICountDown>(gameObject(), "Panel/CountDown")) {
        // A countdown without an assigned text writes into the Text on its own object.
        if (!countDown->timeText) countDown->timeText = countDown->gameObject()->GetComponent<engine::Text>();
        // After the end the time left can be negative; it is raised to 0, so -5 is shown as 0.
        countDown->Show(static_cast<int>(std::max<int64_t>(Champ().GetLeftTime2Ending(), 0)));
    }
}

void UITourBegin::OnclickPlayButton() {
    Close();
    WordGameApi::Current().PlayCurrentLevel(true, false);
}

// --- Information page ------------------------------------------------------------------------------------

void UITourInfo::OnAwake() { OnClick<UITourInfo>(this, "Panel/PageClose", &PageBase::Close); }

void UITourInfo::OnBeginOpen(bool) {
    const auto param = pageParam.As<UITourInfoParam>();
    // Opened without a UITourInfoParam, the page shows the championship texts.
    weekly_ = param && param->IsWeekly;
    engine::GameObject* root = gameObject();
    SetLabel(root, "Panel/Title", Lang(70131));
    // Only the first tip depends on the kind: weekly uses texts 70483 to 70485, the championship
    // 70132 to 70134. The title and the other two tips are shared.
    SetLabel(root, "Panel/Tip1/Desc", Lang(weekly_ ? 70483 : 70132));
    SetLabel(root, "Panel/Tip1/Title", Lang(weekly_ ? 70484 : 70133));
    SetLabel(root, "Panel/Tip1/Text", Lang(weekly_ ? 70485 : 70134));
    if (engine::GameObject* tip = root->FindChild("Panel/Tip1")) {
        engine::Vec3 at = tip->LocalPosition();
        // Both cases set x, so a page that is opened again for the other kind does not keep the
        // old offset; y and z stay as laid out.
        at.x = weekly_ ? 22.0f : -10.0f;
        tip->SetLocalPosition(at);
    }
    SetLabel(root, "Panel/Tip2/Title", Lang(70135));
    SetLabel(root, "Panel/Tip2/Text", Lang(70136));
    SetLabel(root, "Panel/Tip3/Title", Lang(70137));
    SetLabel(root, "Panel/Tip3/Text", Lang(70138));
}

// --- Tutorials ---------------------------------------------------------------------------------------------

void TourGuidePage::OnAwake() { OnClick<TourGuidePage>(this, "Panel/Button", &TourGuidePage::OnBtnClick); }

void TourGuidePage::OnOpened(bool) {
    // Cleared as soon as it has opened: it never opens again, even when closed without the button.
    DataManager::Instance()->SetBool(Flag(), false);
}

// UnregisterEvents must remove exactly what is added here, so a new event needs a line in both
// methods.
void TourGuidePage::RegisterEvents() {
    EventDispatcher::AddEventListener(EventKey::E_PageBeginOpen, this, &TourGuidePage::OnPageBeginOpen);
    EventDispatcher::AddEventListener(EventKey::E_PageClosed, this, &TourGuidePage::OnPageClosed);
}

void TourGuidePage::UnregisterEvents() {
    EventDispatcher::RemoveEventListener(EventKey::E_PageBeginOpen, this, &TourGuidePage::OnPageBeginOpen);
    EventDispatcher::RemoveEventListener(EventKey::E_PageClosed, this, &TourGuidePage::OnPageClosed);
}

void TourGuidePage::OnPageBeginOpen(const std::string& name, PageBase*) {
    if (name == Target()) gameObject()->SetActive(false);
}

void TourGuidePage::OnPageClosed(const std::string& name, PageBase*) {
    if (name == Target()) Close();
}

void UIGuideTourStart::Update() {
    // The hole follows the home page's championship entry.
    engine::GameObject* hole = gameObject()->FindChild("Panel/Shadow");
    if (!hole) return;
    // Asked again on each update, because the entry may still move while the tutorial is open.
    const engine::Vec3 target = PageManager::Instance()->GetGuidePos("UIGuideTourStart");
    // A zero vector is taken as no position to follow, and the hole stays where it is.
    if (target == engine::Vec3()) return;
    engine::GameObject* parent = hole->Parent();
    // The target is converted into the space of the hole's parent, because SetLocalPosition
    // expects that space. Only x and y follow it; z is kept so that the hole's depth does not
    // change.
    const engine::Vec3 local = parent ? parent->InverseTransformPoint(target) : target;
    hole->SetLocalPosition(engine::Vec3(local.x, local.y, hole->LocalPosition().z));
}

void UIGuideTourStart::OnBtnClick() {
    Close();
    // The start pop-up follows the tutorial only for a weekend tournament; for other types the
    // page just closes.
    if (Champ().GetChampionshipType() == ChampionshipType::WeekendTournament) PageManager::Instance()->OpenUI("UITourBegin");
    ReportSink::Current().LogCustomEvent("Tournament_tutorial1_finished", {});
}

void UIGuideTourCup::OnOpened(bool pIsBack) {
    if (engine::GameObject* hole = gameObject()->FindChild("Panel/Shadow")) {
        // Unlike the first tutorial, the hole is placed once, after opening, and does not follow
        // later moves of the button.
        const engine::Vec3 target = PageManager::Instance()->GetCupBtnPos();
        engine::GameObject* parent = hole->Parent();
        const engine::Vec3 local = parent ? parent->InverseTransformPoint(target) : target;
        hole->SetLocalPosition(engine::Vec3(local.x, local.y, hole->LocalPosition().z));
    }
    // The base call clears the tutorial's flag; without it this override would leave the flag set
    // and the tutorial could open again.
    TourGuidePage::OnOpened(pIsBack);
}

void UIGuideTourCup::OnBtnClick() {
    Close();
    ReportSink::Current().LogCustomEvent("Tournament_tutorial2_finished", {});
}

void UIGuideTourChangeName::OnBeginOpen(bool) {
    engine::GameObject* root = gameObject();
    // The reward part is shown without its gold group, so the player's row carries the rank and
    // the server score beside the trophy.
    SetShown(root->FindChild("Panel/Onlyme/RewardMe"), true);
    SetShown(root->FindChild("Panel/Onlyme/RewardMe/GoldGroup"), false);
    SetLabel(root, "Panel/Onlyme/Text", std::to_string(Champ().RankNo()));
    SetLabel(root, "Panel/Onlyme/RewardMe/Trophy/Text", std::to_string(Champ().ServerScore()));
    ProfileApi::Current().ShowOwnName(root->FindChild("Panel/Onlyme/Name"));
    ProfileApi::Current().ShowOwnHead(root->FindChild("Panel/Onlyme/Head"));
}

void UIGuideTourChangeName::OnBtnClick() {
    Close();
    PageManager::Instance()->OpenUI("UIProfile");
    ReportSink::Current().LogCustomEvent("Tournament_tutorial3_finished", {});
}

// --- Badge championship reward ------------------------------------------------------------------------------

void UIMedalReward::OnAwake() {
    OnClick<UIMedalReward>(this, "Panel/PageClose", &PageBase::Close);
    OnClick<UIMedalReward>(this, "Panel/ClaimBtn", &UIMedalReward::OnClaim);
    // Kept as a handle so that OnClaim and its callback can switch the button without searching
    // again; each use checks that it still exists.
    claim_ = UGUIUtility::FindComponent<engine::Button>(gameObject(), "Panel/ClaimBtn");
}

void UIMedalReward::OnBeginOpen(bool) {
    ChampionshipManager& champ = Champ();
    engine::GameObject* root = gameObject();
    const int rank = champ.RankNo();
    const int coins = champ.GetUnClaimedCoinNum();
    SetLabel(root, "Panel/Banner/RankIcon/Text", "#" + std::to_string(rank));
    SetLabel(root, "Panel/Reward/Gold/Num", std::to_string(coins));
    SetLabel(root, "Panel/Reward/Point/Num", std::to_string(champ.GetUnClaimedWinPoint()));
    SetLabel(root, "Panel/RewardDes", RankDescription(rank, static_cast<int>(champ.RankList().size())));
    const auto& cur = TournamentSeasonManager::Instance()->CurSeasonData();
    // The points row appears only while the current season is running, and the gold row only for a
    // positive amount. The labels are filled either way.
    SetShown(root->FindChild("Panel/Reward/Point"), cur && cur->SeasonState == static_cast<int>(SeasonState::Running));
    SetShown(root->FindChild("Panel/Reward/Gold"), coins > 0);
    // Reset on each opening, so a claim still pending when the page last closed cannot leave the
    // button disabled.
    claiming_ = false;
    if (engine::Button* claim = claim_.Get()) claim->SetInteractable(true);
}

void UIMedalReward::OnClaim() {
    // Further taps are ignored until the running claim has been answered.
    if (claiming_) return;
    // The flag and the button change before DoReward is called, because a callback that ran at
    // once would otherwise have its reset overwritten.
    claiming_ = true;
    if (engine::Button* claim = claim_.Get()) claim->SetInteractable(false);
    engine::Handle<UIMedalReward> self(this);
    Champ().DoReward([self](bool ok) {
        // The reply may come after the page has been destroyed; the handle is then empty and
        // nothing is touched.
        if (!self) return;
        self->claiming_ = false;
        if (engine::Button* claim = self->claim_.Get()) claim->SetInteractable(true);
        // A failed claim leaves the page open with the button active again, so the player can
        // retry.
        if (ok) self->Close();
    });
}

// Reports what the page displays by reading the labels back, not what the championship manager
// holds. A missing label reads as an empty string and a missing row as not shown. ActiveSelf looks
// at the row's own switch, so a hidden parent does not change the answer.
nlohmann::ordered_json UIMedalReward::DriverState() const {
    engine::GameObject* root = gameObject();
    auto shown = [root](const char* path) {
        engine::GameObject* go = root->FindChild(path);
        return go && go->ActiveSelf();
    };
    auto text = [root](const char* path) {
        auto* label = UGUIUtility::FindComponent<engine::Text>(root, path);
        return label ? label->text() : std::string();
    };
    return {{"rank", text("Panel/Banner/RankIcon/Text")}, {"coins", text("Panel/Reward/Gold/Num")}, {"coinRow", shown("Panel/Reward/Gold")},
            {"points", text("Panel/Reward/Point/Num")}, {"pointRow", shown("Panel/Reward/Point")}, {"claiming", claiming_}};
}

}  // namespace lexora
