/*
 * Shows the card event's guides and help page and records how far the player has come. A guide
 * places its mask when it opens, and a tap on the mask closes it and usually opens the page it
 * pointed at. The archive integers written here are the ones the main page reads to choose the
 * next guide, so the moment of each write decides whether a guide comes again. The stage-reward
 * guide also grants a card pack, tracked by a separate owed flag.
 */
#include "events/cards/UICollectionEventGuides.h"

#include "app/helpers/CommonMethod.h"
#include "app/helpers/LocalLanguage.h"
#include "data/archive/DataManager.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "events/cards/CardCollectionManager.h"
#include "events/cards/CollectionEventManager.h"
#include "events/cards/UICollectionEventMain.h"
#include "ui/framework/pages/GuidePageParam.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/GameRewardParam.h"

namespace lexora {

namespace {

DataManager& Archive() { return *DataManager::Instance(); }

}  // namespace

// Binds the tap once for all guides; the call is virtual, so each guide's own OnMaskTap runs.
void CollectionEventGuideBase::OnAwake() {
    if (engine::Button* b = maskButton.Get()) b->onClick.AddListener(this, [this] { OnMaskTap(); });
}

void CollectionEventGuideBase::PlaceAt(engine::Vec3 target) {
    if (engine::GameObject* m = maskPos.Get()) m->SetPosition(target);
    if (engine::GameObject* a = arrowPos.Get()) a->SetPosition(target);
}

engine::Vec3 CollectionEventGuideBase::ParamTarget() const {
    const GuidePageParam* p = pageParam.As<GuidePageParam>();
    return p ? p->GuideTargetPosition : engine::Vec3();
}

// --- Event open -------------------------------------------------------------------------------------

void UICollectionEventGuideActivityOpen::OnBeginOpen(bool) {
    // Written on opening, not on the tap, so a guide cut short still counts as shown and the main
    // page goes on to the help guide.
    Archive().SetInt(UICollectionEventMain::kGuideActivityOpen, 1);
    engine::Vec3 target = ParamTarget();
    PageManager* pages = PageManager::Instance();
    // Over the home page the page manager's position replaces the one in the parameter.
    if (PageBase* full = pages->GetCurrentFullPage(); full && full->PageName() == "UIHomePage") {
        target = pages->GetGuidePos("UICollectionEventGuideActivityOpen");
    }
    PlaceAt(target);
}

void UICollectionEventGuideActivityOpen::OnMaskTap() {
    Close();
    PageManager::Instance()->OpenUI(UICollectionEventMain::kPageName, UICollectionEventMainParam{CollectionEventOpenType::Guide});
}

// --- Help -------------------------------------------------------------------------------------------

void UICollectionEventGuideHelp::OnBeginOpen(bool) { PlaceAt(PageManager::Instance()->GetInfoBtnPos()); }

// Writes no flag itself. The help page does so when it opens, so until then the main page can
// choose this guide again.
void UICollectionEventGuideHelp::OnMaskTap() {
    Close();
    PageManager::Instance()->OpenUI("UICollectionEventHelp");
}

// --- Stage reward -----------------------------------------------------------------------------------

void UICollectionEventGuideStageReward::OnBeginOpen(bool) {
    // With 0 the first text is shown and 1 is stored. With 1 the guide was left after its first
    // text, so it moves straight to the second step. With 2 only the second text is shown, and a
    // tap settles a pack still owed.
    const int r = Archive().GetInt(UICollectionEventMain::kGuideReward, 0);
    if (r == 0) {
        Archive().SetInt(UICollectionEventMain::kGuideReward, 1);
        if (engine::Text* t = descriptionText.Get()) t->SetText(LocalLanguage::Instance()->Item(kFirstText));
    } else {
        if (r == 1) SecondStep();
        if (engine::Text* t = descriptionText.Get()) t->SetText(LocalLanguage::Instance()->Item(kSecondText));
    }
    if (engine::GameObject* m = maskPos.Get()) m->SetPosition(ParamTarget());
}

// If 2 were stored without the owed flag, the pack would be lost, since OnMaskTap grants it only
// while that flag is 1.
void UICollectionEventGuideStageReward::SecondStep() {
    // The step and the pack it owes are one archive transaction.
    SQLite3Batch batch(Archive().LocalSQLite3Operate.get());
    Archive().SetInt(UICollectionEventMain::kGuideReward, 2);
    Archive().SetInt(UICollectionEventMain::kGuidePackOwed, 1);
}

// In a full run the first tap finds 1, changes the text and stays open; the second finds 2 with a
// pack owed, grants it and opens the reward page.
void UICollectionEventGuideStageReward::OnMaskTap() {
    const int r = Archive().GetInt(UICollectionEventMain::kGuideReward, 0);
    if (r == 1) {
        SecondStep();
        if (engine::Text* t = descriptionText.Get()) t->SetText(LocalLanguage::Instance()->Item(kSecondText));
        return;
    }
    // Outside collecting the guide just closes and the pack stays owed, so the main page can bring
    // the guide back on a later opening.
    if (r == 2 && Archive().GetInt(UICollectionEventMain::kGuidePackOwed, 0) == 1 && CollectionEventManager::Instance()->IsInCollecting()) {
        const int32_t gainId = CardCollectionManager::Instance()->GenerateGainId(false);
        {
            // The pack and the clearing of what the guide owes are one archive transaction.
            SQLite3Batch batch(Archive().LocalSQLite3Operate.get());
            CommonMethod::AddItem({.id = kGuidePack, .count = 1, .from = PropFrom::UserGuide, .gainId = gainId});
            Archive().SetInt(UICollectionEventMain::kGuidePackOwed, 0);
        }
        GameRewardParam param(kGuidePack, 1, PropFrom::UserGuide, gainId);
        // The pack was added above under the same gain id; the page only shows it.
        param.needAddProp = false;
        Close();
        PageManager::Instance()->OpenUI("GameReward", param);
        return;
    }
    Close();
}

// --- Star exchange ----------------------------------------------------------------------------------

void UICollectionEventGuideStarExchange::OnBeginOpen(bool) {
    Archive().SetInt(UICollectionEventMain::kGuideStarExchange, 1);
    PlaceAt(ParamTarget());
}

void UICollectionEventGuideStarExchange::OnMaskTap() {
    Close();
    PageManager::Instance()->OpenUI("UICollectionEventExchange");
}

// --- Help page --------------------------------------------------------------------------------------

void UICollectionEventHelp::OnBeginOpen(bool) {
    if (engine::Button* b = button.Get()) {
        // This runs at each opening, so without the removal the listeners would pile up and one
        // tap would call Close several times.
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener(this, [this] { Close(); });
    }
    // The main page offers the stage-reward guide only once this is 1.
    Archive().SetInt(UICollectionEventMain::kGuideHelp, 1);
    for (size_t i = 0; i < objs.size(); ++i) {
        engine::GameObject* part = objs[i].Get();
        if (!part) continue;
        part->SetLocalScale({0, 0, 1});
        // Parts appear one after another: index 0 starts after 0.5 s, index 1 after 0.7 s, index 2
        // after 0.9 s, each growing for 0.25 s. A missing part still uses up its turn.
        engine::Tweens::Scale(part, 1.0f, 0.25f).SetDelay(0.5f + 0.2f * static_cast<float>(i)).SetEase(engine::Ease::OutBack);
    }
}

}  // namespace lexora
