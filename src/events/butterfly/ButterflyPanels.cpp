/*
 * Runs the hatch and merge pop-ups, the butterfly list and the naming pop-up over the state held
 * by ButterFlyManager and ButterflySceneManager. Hatching and merging share one pattern: the click
 * changes the data, then a routine plays the animation, hands the resulting butterfly and a start
 * position to the view controller, and closes the pop-up. Renaming goes from a level-3 card to the
 * naming pop-up and returns through the ButterflyRenamed callback, which the list sets in OnShown
 * and clears in OnHidden.
 */
#include "events/butterfly/ButterflyPanels.h"

#include <algorithm>

#include "ads/AdvertsApi.h"
#include "analytics/AnalyticsApi.h"
#include "app/audio/AudioManager.h"
#include "app/core/EventDispatcher.h"
#include "app/core/ReportSink.h"
#include "app/helpers/IConfigDatabase.h"
#include "app/helpers/LocalLanguage.h"
#include "app/helpers/WordText.h"
#include "app/resources/ResourcesManager.h"
#include "engine/StringFormat.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "events/butterfly/ButterFlyManager.h"
#include "events/butterfly/ButterflyNaming.h"
#include "events/butterfly/ButterflySceneController.h"
#include "events/butterfly/ButterflySceneManager.h"
#include "events/butterfly/UIButterScene.h"
#include "ui/framework/widgets/PageParts.h"

namespace lexora {

namespace {

ButterflySceneManager& Scenes() { return *ButterflySceneManager::Instance(); }
ButterFlyManager& Flags() { return *ButterFlyManager::Instance(); }

// With CloseAni set the waits become zero, but the routines still go through the same steps in the
// same order.
float Wait(float seconds) { return Flags().CloseAni ? 0.0f : seconds; }

// Old listeners go first, so binding the same button again, as the list does at each showing, does
// not make one click run the action twice. A missing button is skipped.
void Bind(engine::Handle<engine::Button>& button, engine::Component* owner, std::function<void()> fn) {
    if (engine::Button* b = button.Get()) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener(owner, std::move(fn));
    }
}

// The 2D picture of a kind at a level under the parent, its animation "Idle" looping; null when the
// kind or its picture is missing.
engine::GameObject* Preview(int type, int level, engine::GameObject* parent) {
    if (!parent) return nullptr;
    const std::string path = Flags().GetButterflyLevelPath2D(type, level);
    const std::string& root = Flags().butterflyResPath;
    // The path must start with the butterfly root, and what follows must be plain names. The root
    // itself is cut off before the check, so its own form is not tested.
    if (path.rfind(root, 0) != 0 || !IsPlainResourcePath(path.substr(root.size()))) return nullptr;
    engine::GameObject* go = ResourcesManager::Instance()->Instantiate(path, parent);
    if (!go) return nullptr;
    if (auto* skeleton = go->GetComponentInChildren<engine::SkeletonAnimation>()) skeleton->SetAnimation(0, "Idle", true);
    return go;
}

// Shows the object in both cases; with play false the animator's speed of 0 holds it on its
// current frame until a later call sets it to 1.
void PlayAnimation(engine::GameObject* go, bool play) {
    if (!go) return;
    go->SetActive(true);
    if (auto* animator = go->GetComponent<engine::Animator>()) animator->speed = play ? 1.0f : 0.0f;
}

// Resets the handle as well, so the call can be repeated and a later Get gives null instead of the
// destroyed object.
void DestroyNow(engine::Handle<engine::GameObject>& h) {
    if (engine::GameObject* go = h.Get()) engine::DestroyImmediate(go);
    h.Reset();
}

// Null while no view controller exists, so each caller tests the result before using it.
ButterflySceneController* View() { return ButterflySceneController::CurrentInstance(); }

std::string English(int id) { return ConfigDatabase::Current().LanguageText(id).value_or(""); }

}  // namespace

// --- Hatch pop-up ---------------------------------------------------------------------------------------

void UIButterFlyHatch::Awake() {
    Bind(hatchBtn, this, [this] { OnClickHatchBtn(); });
    Bind(closeBtn, this, [this] { OnClickCloseBtn(); });
    SetShown(blastEffect.Get(), false);
    // The listener stays registered from Awake to OnDestroy, also while the pop-up is hidden; that
    // is why OnGuideHatch checks for an active object before it acts.
    EventDispatcher::AddEventListener(EventKey::E_GuideButterflyHatch, this, &UIButterFlyHatch::OnGuideHatch);
}

void UIButterFlyHatch::OnDestroy() {
    EventDispatcher::RemoveEventListener(EventKey::E_GuideButterflyHatch, this, &UIButterFlyHatch::OnGuideHatch);
}

void UIButterFlyHatch::OnGuideHatch() {
    if (gameObject()->ActiveInHierarchy()) OnClickHatchBtn();
}

// Brings back everything the last run changed: the buttons the click hid, the burst effect, the
// animation and the stored result. The type is looked up here, before the hatch is made, so the
// routine has a kind to show even if no butterfly comes back.
void UIButterFlyHatch::Show() {
    gameObject()->SetActive(true);
    busy_ = false;
    if (engine::Button* b = hatchBtn.Get()) b->gameObject()->SetActive(true);
    if (engine::Button* b = closeBtn.Get()) b->gameObject()->SetActive(true);
    SetShown(blastEffect.Get(), false);
    PlayAnimation(hatchAni.Get(), false);
    butterflyType = Scenes().GetHatchableType();
    ButterflyScene* active = Scenes().GetActiveScene();
    sceneID = active ? active->Id : 0;
    butterflyData.reset();
}

void UIButterFlyHatch::OnClickHatchBtn() {
    // Both the button and the guide event end up here, so this one test keeps a second hatch from
    // being paid while the first is still playing.
    if (busy_ || !gameObject()->ActiveInHierarchy()) return;
    busy_ = true;
    // With the close button gone the player cannot close the pop-up by it in the middle of the
    // routine; Show turns both buttons on again.
    if (engine::Button* b = closeBtn.Get()) b->gameObject()->SetActive(false);
    if (engine::Button* b = hatchBtn.Get()) b->gameObject()->SetActive(false);
    AudioManager::Instance()->PlaySound(AudioName::butterfly_hatch);
    // The hatch is paid and saved before anything moves: a game killed during the animation keeps it.
    butterflyData = Scenes().HatchOne();
    PlayAnimation(hatchAni.Get(), true);
    SetShown(particle.Get(), true);
    StartRoutine(HatchRoutine());
}

// The burst and the picture appear after 2.3 seconds, and the butterfly is handed over 0.7 seconds
// later, 3.0 in all.
engine::Routine UIButterFlyHatch::HatchRoutine() {
    co_await engine::WaitSeconds(Wait(2.3f));
    if (engine::GameObject* burst = blastEffect.Get()) {
        burst->SetActive(true);
        if (engine::GameObject* ani = hatchAni.Get()) burst->SetParent(ani, true);
    }
    // The butterfly actually hatched decides the picture; the type found in Show is used only when
    // HatchOne returned nothing.
    const int type = butterflyData ? butterflyData->Type : butterflyType;
    butterfly = Preview(type, 1, imgTran.Get());
    co_await engine::WaitSeconds(Wait(0.7f));
    // A hatch the rules refused is no hatch: nothing is counted and nothing flies in.
    if (butterflyData) {
        EventDispatcher::TriggerEvent<EventKey::E_ButterflyHatchDone>();
        // The position is read before Close destroys the picture. If the picture could not be
        // made, the flight starts from its parent instead.
        engine::GameObject* from = butterfly.Get() ? butterfly.Get() : imgTran.Get();
        if (ButterflySceneController* v = View()) v->HatchOne(butterflyData, from ? from->Position() : engine::Vec3());
    }
    Close();
}

// Serves both the close button and the end of the routine. Clearing busy_ here lets the next
// showing accept a click.
void UIButterFlyHatch::Close() {
    DestroyNow(butterfly);
    if (ButterflySceneController* v = View()) v->SetButterflyCamreaEnableState(false);
    busy_ = false;
    gameObject()->SetActive(false);
}

// --- Merge pop-up ---------------------------------------------------------------------------------------

void UIButterFlyMerge::Awake() { Bind(mergeBtn, this, [this] { OnClickMergeBtn(); }); }

// A level outside 1 to 3 has no text id and gives an empty name, as does an id without a text in
// the database.
std::string UIButterFlyMerge::LevelName(int level) {
    const int id = ButterflyLevelNameId(level);
    return id ? English(id) : "";
}

void UIButterFlyMerge::Show() {
    gameObject()->SetActive(true);
    busy_ = false;
    if (engine::Button* b = mergeBtn.Get()) b->gameObject()->SetActive(true);
    PlayAnimation(mergeAni.Get(), false);
    ButterflyScene* active = Scenes().GetActiveScene();
    sceneId = active ? active->Id : 0;
    int type = 0, level = 0;
    // CanMerge reports the pair through type and level, and the texts and pictures below are built
    // from those two values.
    Scenes().CanMerge(type, level);
    const std::string name = Flags().GetButterflyName(type);
    LocalLanguage* lang = LocalLanguage::Instance();
    if (engine::Text* t = littleB.Get()) t->SetText(engine::StringFormat::Format(lang->Item(80022), LevelName(level), name));
    if (engine::Text* t = bigB.Get()) t->SetText(engine::StringFormat::Format(lang->Item(80023), LevelName(level + 1), name));
    // The old pictures must go before the handles are overwritten, or they would stay under their
    // parents with nothing left to remove them by.
    DestroyNow(butterflyL);
    DestroyNow(butterflyR);
    DestroyNow(butterflyB);
    butterflyL = Preview(type, level, left.Get());
    butterflyR = Preview(type, level, right.Get());
    // The result is one level above the pair: two butterflies of level 1 show a level 2 picture
    // here.
    butterflyB = Preview(type, level + 1, synthesis.Get());
    butterflyData.reset();
}

void UIButterFlyMerge::OnClickMergeBtn() {
    if (busy_ || !gameObject()->ActiveInHierarchy()) return;
    busy_ = true;
    if (engine::Button* b = mergeBtn.Get()) b->gameObject()->SetActive(false);
    // The merge is made in the data before the animation starts, so the routine only has to show a
    // result that already stands.
    butterflyData = Scenes().MergeOneTimes();
    if (Flags().ButterflyMergeDone) {
        // A copy is called, so the callback may replace or clear ButterflyMergeDone while it runs
        // without destroying the function being executed.
        std::function<void()> done = Flags().ButterflyMergeDone;
        done();
    }
    StartRoutine(MergeRoutine());
}

// The sound comes 0.3 seconds in and the hand-over 2.0 seconds after that. Close comes last
// because the start position is taken from the result picture it destroys.
engine::Routine UIButterFlyMerge::MergeRoutine() {
    PlayAnimation(mergeAni.Get(), true);
    co_await engine::WaitSeconds(Wait(0.3f));
    AudioManager::Instance()->PlaySound(AudioName::butterfly_merge);
    co_await engine::WaitSeconds(Wait(2.0f));
    engine::GameObject* from = butterflyB.Get() ? butterflyB.Get() : synthesis.Get();
    if (ButterflySceneController* v = View()) v->MergeOne(butterflyData, from ? from->Position() : engine::Vec3());
    Close();
}

void UIButterFlyMerge::Close() {
    DestroyNow(butterflyL);
    DestroyNow(butterflyR);
    DestroyNow(butterflyB);
    if (ButterflySceneController* v = View()) v->SetButterflyCamreaEnableState(false);
    busy_ = false;
    gameObject()->SetActive(false);
}

// --- Butterfly list -------------------------------------------------------------------------------------

void UIButterFlyButterFlyList::Awake() {
    // The card template lives in the scene and is only copied, so it is kept hidden;
    // LoadMyButterfly activates each copy.
    if (engine::GameObject* t = butterflyMode.Get()) t->SetActive(false);
}

// The back button and the rename callback are set up before the scene lookup, so the player can
// still leave the list when no scene is found. In that case no page report, banner or card
// follows.
void UIButterFlyButterFlyList::OnShown() {
    Bind(backBtn, this, [this] { ClickBack(); });
    if (!renameAttached_) {
        // The callback sits in a manager outside this panel, so it holds a handle and does nothing
        // once the list is gone.
        engine::Handle<UIButterFlyButterFlyList> self(this);
        Flags().ButterflyRenamed = [self](const std::string& guid, const std::string& name) {
            if (UIButterFlyButterFlyList* list = self.Get()) list->SaveChangedName(guid, name);
        };
        renameAttached_ = true;
    }
    scene = Scenes().GetScene(Flags().needShowButterflyListScene);
    if (!scene) return;
    if (engine::GameObject* t = butterflyMode.Get()) t->SetActive(false);
    ReportSink::Current().PutPageshow(1, "ButterflyList_" + std::to_string(scene->Id), "", "");
    AdvertsApi::Current().SetBannerActive(true, "UIButterFlyButterFlyList.OnEnable");
    RefreshButterfly();
}

// Undoes OnShown. The rename callback is cleared only if this list set it, and the flag is reset
// so the next showing sets it again.
void UIButterFlyButterFlyList::OnHidden() {
    if (engine::Button* b = backBtn.Get()) b->onClick.RemoveAllListeners();
    if (renameAttached_) {
        Flags().ButterflyRenamed = {};
        renameAttached_ = false;
    }
    StopAllRoutines();
    for (auto& card : cards) DestroyNow(card);
    cards.clear();
    // These handles point at texts inside the cards just destroyed, so the map is emptied together
    // with them.
    cardNames.clear();
    AdvertsApi::Current().SetBannerActive(false, "UIButterFlyButterFlyList.OnDisable");
}

// Hides the list first, then brings back the butterflies and the scene page behind it; each part
// is skipped if it does not exist.
void UIButterFlyButterFlyList::ClickBack() {
    if (ButterflySceneController* v = View()) {
        v->HideButterflyListPage();
        if (engine::GameObject* root = v->butterflyRoot.Get()) root->SetActive(true);
    }
    if (UIButterScene* page = UIButterScene::Current()) page->gameObject()->SetActive(true);
}

// Reads the scene's kinds from a comma-separated text, fills the strip and then adds the cards.
// Cards are added to those already present, and OnHidden is what empties them between showings.
void UIButterFlyButterFlyList::RefreshButterfly() {
    if (!scene) return;
    butterflyIds.clear();
    const std::string& list = scene->SceneCfgData.Config.butterflyType;
    size_t start = 0;
    while (start < list.size()) {
        const size_t cut = list.find(',', start);
        const std::string part = list.substr(start, cut == std::string::npos ? std::string::npos : cut - start);
        try {
            // stoi throws on an empty or non-numeric part, which is then skipped: "3,,x,7" gives 3
            // and 7. It stops at the first character that is no digit, so "7a" counts as 7.
            butterflyIds.push_back(std::stoi(part));
        } catch (...) {
        }
        if (cut == std::string::npos) break;
        start = cut + 1;
    }
    FillStrip();
    if (scene->ButterflyList.empty()) return;
    // Cards are created in display order, so the highest level comes first. CardOrder uses the
    // same order and must change along with this one.
    for (int level : {3, 2, 1}) LoadMyButterfly(level);
}

void UIButterFlyButterFlyList::FillStrip() {
    // A strip with fewer slots than kinds shows the first kinds only.
    const size_t n = std::min(butterflyIds.size(), butterflyIndexs.size());
    for (size_t i = 0; i < n; ++i) {
        engine::GameObject* slot = butterflyIndexs[i].Get();
        // A missing slot is passed over without moving the kinds along, so slot i stays paired
        // with kind i.
        if (!slot) continue;
        const int type = butterflyIds[i];
        const ButterflyConfig* cfg = Scenes().GetButterflyConfig(type);
        engine::GameObject* picture = slot->FindChild("Butterfly");
        auto* image = picture ? picture->GetComponent<engine::Image>() : nullptr;
        if (image && cfg && IsPlainResourceName(cfg->butterflyPic)) image->LoadSprite("Art/Butterfly/Kinds/" + cfg->butterflyPic);
        // One butterfly of the kind in this scene is enough, whatever its level. It decides the
        // name, the tint and the lock together.
        const bool owned = std::any_of(scene->ButterflyList.begin(), scene->ButterflyList.end(), [type](const ButterflyData& b) { return b.Type == type; });
        engine::GameObject* nameNode = slot->FindChild("ButterflyName");
        if (auto* text = nameNode ? nameNode->GetComponent<engine::Text>() : nullptr) text->SetText(Flags().GetButterflyName(type));
        SetShown(nameNode, owned);
        // A kind not yet owned keeps its picture, but tinted and mostly transparent (alpha 60 of
        // 255).
        if (image) image->SetColor(owned ? engine::Color{1, 1, 1, 1} : engine::Color{155 / 255.0f, 130 / 255.0f, 130 / 255.0f, 60 / 255.0f});
        SetShown(slot->FindChild("Lock"), !owned);
    }
}

// Sorts by level from 3 down to 1, then by type; equal ones keep the scene's order. Type 5 level
// 1, type 2 level 3 and type 1 level 1 come out as 2, 1, 5. Unlike LoadMyButterfly it does not
// leave out butterflies whose kind has no picture configured.
std::vector<std::tuple<int, int, std::string>> UIButterFlyButterFlyList::CardOrder() const {
    std::vector<std::tuple<int, int, std::string>> order;
    if (!scene) return order;
    for (int level : {3, 2, 1}) {
        std::vector<const ButterflyData*> of;
        for (const ButterflyData& b : scene->ButterflyList) {
            if (b.Level == level) of.push_back(&b);
        }
        std::stable_sort(of.begin(), of.end(), [](const ButterflyData* a, const ButterflyData* b) { return a->Type < b->Type; });
        for (const ButterflyData* b : of) order.emplace_back(b->Type, b->Level, b->Guid);
    }
    return order;
}

void UIButterFlyButterFlyList::LoadMyButterfly(int level) {
    engine::GameObject* templ = butterflyMode.Get();
    engine::GameObject* parent = myButterflys.Get();
    if (!templ || !parent || !scene) return;
    // A copy sorted by kind: the scene's own list keeps its order.
    std::vector<ButterflyData*> of;
    // The pointers lead into the scene's own list, so that list must not grow or shrink until the
    // cards are built.
    for (ButterflyData& b : scene->ButterflyList) {
        if (b.Level == level) of.push_back(&b);
    }
    std::stable_sort(of.begin(), of.end(), [](const ButterflyData* a, const ButterflyData* b) { return a->Type < b->Type; });
    for (ButterflyData* b : of) {
        const ButterflyConfig* cfg = Scenes().GetButterflyConfig(b->Type);
        // The name for this level only decides whether a card is made; the picture itself comes
        // from Preview, which works out its own path.
        const std::string* pic = !cfg ? nullptr : level == 3 ? &cfg->butterfly2D3 : level == 2 ? &cfg->butterfly2D2 : &cfg->butterfly2D1;
        if (!pic || pic->empty()) continue;
        engine::GameObject* card = engine::Instantiate(templ, parent);
        if (!card) continue;
        card->SetActive(true);
        card->SetName("Card_" + b->Guid);
        cards.emplace_back(card);
        Preview(b->Type, level, card->FindChild("Butterfly"));
        // Star i shows when i is not above the level, so a level 2 card has stars 1 and 2.
        for (int i = 1; i <= 3; ++i) SetShown(card->FindChild("Stars/Star" + std::to_string(i)), i <= level);
        if (engine::GameObject* frame = card->FindChild("Frame")) {
            if (auto* image = frame->GetComponent<engine::Image>()) image->LoadSprite("Art/Butterfly/List/HD_Butterfly_Frame0" + std::to_string(level));
        }
        // b points at the scene's own entry, so the default name is written into the scene's data
        // and not only onto the card.
        if (b->Name.empty()) b->Name = Flags().GetButterflyName(b->Type);
        engine::GameObject* nameNode = card->FindChild("Name");
        engine::GameObject* change = card->FindChild("Name/ChangeName");
        engine::GameObject* plain = card->FindChild("Name/DefaultName");
        SetShown(change, level == 3);
        SetShown(plain, level != 3);
        // Level 3 cards have a separate text inside the rename node; the lower levels use the
        // plain name node itself.
        engine::GameObject* textNode = level == 3 ? card->FindChild("Name/ChangeName/ChangedName") : plain;
        SetShown(textNode, true);
        auto* text = textNode ? textNode->GetComponent<engine::Text>() : nullptr;
        if (text) {
            // Names are shown as typed, never read as markup.
            text->SetSupportRichText(false);
            text->SetText(b->Name);
            // Kept by guid so that SaveChangedName can update this one card without rebuilding the
            // list.
            cardNames[b->Guid] = engine::Handle<engine::Text>(text);
        }
        auto* button = nameNode ? nameNode->GetComponent<engine::Button>() : nullptr;
        if (button) {
            button->onClick.RemoveAllListeners();
            button->SetInteractable(level == 3);
            if (level == 3) {
                // The click comes long after this loop, when b may no longer be valid, so the
                // listener takes a copy of the guid and a handle to the text.
                const std::string guid = b->Guid;
                engine::Handle<engine::Text> handle(text);
                button->onClick.AddListener(this, [guid, handle] {
                    ButterflySceneController* v = View();
                    if (UIButterflyChangeName* pop = v ? v->changeNameUI.Get() : nullptr) pop->OnBeginOpen(guid, handle);
                });
            }
        }
    }
}

// Reached from the naming pop-up through ButterflyRenamed. The kind's default name goes along to
// Rename, and the card shows the text Rename returns, not the one typed. An unknown guid or an
// empty result leaves the card as it was.
void UIButterFlyButterFlyList::SaveChangedName(const std::string& guid, const std::string& afterName) {
    if (!scene) return;
    const ButterflyData* b = nullptr;
    for (const ButterflyData& d : scene->ButterflyList) {
        if (d.Guid == guid) b = &d;
    }
    if (!b) return;
    const std::optional<std::string> stored = scene->Rename(guid, afterName, Flags().GetButterflyName(b->Type));
    if (!stored) return;
    if (auto it = cardNames.find(guid); it != cardNames.end()) {
        if (engine::Text* t = it->second.Get()) t->SetText(*stored);
    }
}

// --- Naming pop-up --------------------------------------------------------------------------------------

void UIButterflyChangeName::Awake() {
    Bind(closeBtn, this, [this] { Close(); });
    Bind(confirm, this, [this] { Confirm(); });
}

void UIButterflyChangeName::OnBeginOpen(const std::string& guid, engine::Handle<engine::Text> cardText) {
    gameObject()->SetActive(true);
    // The map is cleared first, so it holds just the butterfly now being named.
    butterflyText.clear();
    butterflyText[guid] = cardText;
    butterflyGuid = guid;
    if (engine::Text* t = enterText.Get()) {
        t->SetSupportRichText(false);
        t->SetText("");
    }
    // The last picture is removed before the scene lookup, so an early return does not leave
    // another butterfly on show.
    DestroyNow(showingButterfly);
    ButterflyScene* scene = Scenes().GetScene(Flags().needShowButterflyListScene);
    if (!scene) return;
    for (const ButterflyData& b : scene->ButterflyList) {
        if (b.Guid == guid) showingButterfly = Preview(b.Type, b.Level, butterfly.Get());
    }
}

// Stores the name first, then tells the ButterflyNamed listener and sends the report, and closes
// at the end. An empty text is passed on like any other.
void UIButterflyChangeName::Confirm() {
    if (!gameObject()->ActiveInHierarchy()) return;
    // The field, the stored name and the report all get the text with its line breaks: "Blue
    // Morpho" has 11 characters, so its space becomes a break.
    const std::string text = ButterflyNameLines(enterText.Get() ? enterText->text() : "");
    if (engine::Text* t = enterText.Get()) t->SetText(text);
    if (Flags().ButterflyRenamed) {
        // Called through a copy for the same reason as the merge callback: the handler may change
        // the member while it runs.
        auto rename = Flags().ButterflyRenamed;
        rename(butterflyGuid, text);
    }
    if (Flags().ButterflyNamed) {
        std::function<void()> named = Flags().ButterflyNamed;
        named();
    }
    // Stays 0 when the scene or the butterfly is not found; the report is sent all the same.
    int type = 0;
    if (ButterflyScene* scene = Scenes().GetScene(Flags().needShowButterflyListScene)) {
        for (const ButterflyData& b : scene->ButterflyList) {
            if (b.Guid == butterflyGuid) type = b.Type;
        }
    }
    UIButterScene* page = UIButterScene::Current();
    AnalyticsApi::Current().PutButterflyName(type, text, page ? page->LevelThreeOnView() : 0, page ? page->LabelCount() : 0);
    Close();
}

// Typed text is directed here only while the pop-up is enabled. OnDisable must give the target
// back, or keys would keep going to a hidden field.
void UIButterflyChangeName::OnEnable() { engine::EventSystem::Current().SetTextTarget(this, gameObject()); }

void UIButterflyChangeName::OnDisable() { engine::EventSystem::Current().ClearTextTarget(this); }

void UIButterflyChangeName::OnTextInput(const std::string& utf8) {
    // The text is added as typed, with no length limit here; line breaks wait until Confirm, so
    // deleting works on the plain input.
    if (engine::Text* t = enterText.Get()) t->SetText(t->text() + utf8);
}

void UIButterflyChangeName::OnTextKey(engine::TextKey key) {
    if (key == engine::TextKey::Return) {
        Confirm();
        return;
    }
    engine::Text* t = enterText.Get();
    if (!t) return;
    // Whatever key other than Return arrives here removes one character. The work is done on a
    // copy, which is then set back into the field.
    std::string text = t->text();
    wordtext::DropLastCharacter(text);
    t->SetText(text);
}

// Used by the close button and by Confirm; closed by the button, the typed text is dropped, as
// OnBeginOpen empties the field next time.
void UIButterflyChangeName::Close() {
    DestroyNow(showingButterfly);
    gameObject()->SetActive(false);
}

}  // namespace lexora
