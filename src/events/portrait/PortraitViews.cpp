/*
 * Draws the portrait collection and plays its animations, from a single cell up to the whole event
 * page. The page picks a PortraitEventCore by its enter type and hands the current case's row to
 * PortraitGroup::Init; the group then builds cells from the model's rows and pushes chip counts
 * into them. On E_PortraitItemStateChange the page reads the model again and updates those cells.
 * OnBeginOpen has to build the group before the fly animation starts, since the animation finds
 * its cells by portrait id. Cell pictures arrive asynchronously, so their callbacks hold handles
 * rather than pointers.
 */
#include "events/portrait/PortraitUiHelpers.h"
#include "events/portrait/PortraitViews.h"

#include <algorithm>
#include <memory>

#include "ads/AdvertsApi.h"
#include "app/audio/AudioManager.h"
#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "app/helpers/LocalLanguage.h"
#include "app/resources/ResourcesManager.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/Math.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "events/portrait/PortraitCollection.h"
#include "events/portrait/PortraitEventCore.h"
#include "events/portrait/PortraitTableCheck.h"
#include "ui/framework/widgets/Gradient.h"
#include "ui/framework/pages/InputLockManager.h"
#include "ui/framework/pages/PageFactory.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/UICountDown.h"
#include "word/WordGameApi.h"

namespace lexora {

using portrait::HtmlColor;
using portrait::LanguageText;
using portrait::SetText;

namespace {

// The model of a collection; the word-game event's while the copy is not installed.
PortraitEventCore& Model(int enterType) {
    // The fallback is dereferenced unchecked, so collection 0 has to exist before any view here
    // asks for its model.
    PortraitEventCore* core = PortraitCollection::Core(enterType);
    return core ? *core : *PortraitCollection::Core(0);
}

// Case 9 takes colours written in the code instead of its row's HTML colours. The page background,
// the bottom bar, the tips box and the group background each test for it; the group's title bar
// still uses the row.
constexpr int kHardColouredCase = 9;
// RefreshSpecial assumes this many chips for each ordinary portrait, whatever chipSynthetiseNum
// the rows carry, so the two have to agree.
constexpr int kChipsPerPortrait = 3;
constexpr float kScrollTime = 0.4f;

// Switches the component itself and leaves its object's active state alone; a dead handle is
// ignored.
template <class T>
void SetOn(const engine::Handle<T>& h, bool on) {
    if (T* c = h.Get()) c->SetEnabled(on);
}

void SetColor(const engine::Handle<engine::Image>& image, engine::Color c) {
    if (engine::Image* i = image.Get()) i->SetColor(c);
}

// Returns null for a refused name, so callers test the result and go on without the board.
engine::GameObject* InstantiateCaseAsset(const std::string& folder, const std::string& name, engine::GameObject* parent) {
    // A case asset name comes from downloadable configuration and becomes part of a template path: only
    // a plain name is accepted, so a row cannot point outside the case folders.
    if (!portrait::IsPlainAssetName(name)) {
        Log::Error("Portrait: the case asset name \"" + name + "\" is not a plain name; the asset is left out");
        return nullptr;
    }
    return ResourcesManager::Instance()->Instantiate(folder + name, parent);
}

// The sprite of the picture template's child (null when it has none).
std::shared_ptr<engine::Sprite> ChildSprite(engine::GameObject* picture, const char* child) {
    // A null picture is accepted, so a failed load can be passed straight in and comes out as a
    // missing sprite.
    engine::GameObject* node = picture ? picture->FindChild(child) : nullptr;
    auto* image = node ? node->GetComponent<engine::Image>() : nullptr;
    return image ? image->sprite() : nullptr;
}

// Tells ApplyPortrait where the button was pressed. Without a page manager the name is empty and
// the code falls through to 0.
int SceneCodeOfCurrentPage() {
    PageManager* pages = PageManager::CurrentInstance();
    const std::string page = pages ? pages->GetCurrentUIName() : "";
    if (page == UIPortraitEventPage::kPageName) return 2;
    if (page == "UIInfoNew") return 1;
    return 0;
}

}  // namespace

// The folder is the case number held in the id, 100000 + case x 100 + n: for 100703, 100703 %
// 10000 = 703 and 703 / 100 = 7, so the path ends in "7/PortraitItem_100703".
std::string PortraitPicturePath(int portraitId) {
    return "UI/Portraits/Avatar/" + std::to_string((portraitId % 10000) / 100) + "/PortraitItem_" + std::to_string(portraitId);
}

// Builds the picture synchronously, takes its sprites and destroys it again; the shared pointers
// keep the sprites. A missing "Source" is logged and gives null, while a missing "Shadow" only
// sets the optional output to null.
std::shared_ptr<engine::Sprite> LoadPortraitItem(int portraitId, std::shared_ptr<engine::Sprite>* shadow) {
    engine::GameObject* picture = ResourcesManager::Instance()->Instantiate(PortraitPicturePath(portraitId), nullptr, true);
    auto source = ChildSprite(picture, "Source");
    if (shadow) *shadow = ChildSprite(picture, "Shadow");
    if (picture) engine::Destroy(picture);
    if (!source) Log::Error("PortraitItem GetComponent fail, ID:" + std::to_string(portraitId));
    return source;
}

// --- PortraitItem -------------------------------------------------------------------------------------

void PortraitItem::Awake() {
    SetColor(portraitShadowImage, engine::Color(1, 1, 1, 0.5f));
    if (engine::Button* b = useBtn.Get()) b->onClick.AddListener(this, [this] { OnClickUseBtn(); });
}

// Only stores the ids. The use button and SkipsCountUp read them later, so this has to run before
// the cell is clicked or animated.
void PortraitItem::SetData(int id, int enterType) {
    portraitID = id;
    enterType_ = enterType;
}

void PortraitItem::ShowCount() {
    SetText(progressText, std::to_string(m_chipCount) + "/" + std::to_string(m_chipTotal));
    // A total of 0 gives an empty bar instead of a division by zero.
    if (engine::Image* bar = progressBgNormal.Get()) bar->SetFillAmount(m_chipTotal > 0 ? static_cast<float>(m_chipCount) / m_chipTotal : 0);
}

// Derives the status from the counts: 0 of 3 is Empty, 1 of 3 is Collecting with the bar at a
// third, and 3 of 3 is Done. With a total of 0 the cell is never Done, even though the two counts
// are equal.
void PortraitItem::SetState(int chip, int totalChip, bool isInUse) {
    m_chipCount = chip;
    m_chipTotal = totalChip;
    ShowCount();
    PortraitStatus status = PortraitStatus::Collecting;
    if (chip == 0) status = PortraitStatus::Empty;
    if (chip == totalChip && totalChip > 0) {
        status = PortraitStatus::Done;
        // Overwrites the "3/3" that ShowCount has just written, so it has to come after that call.
        SetText(progressText, LanguageText(90005));
    }
    // Being in use wins over whatever the counts gave; SetStatus then hides the progress text.
    if (isInUse) status = PortraitStatus::InUse;
    SetStatus(status);
}

// Switches the frames, the picture and the controls to one status. It does not touch the counts or
// the text's content, so callers set those themselves.
void PortraitItem::SetStatus(PortraitStatus status) {
    // None means no change: the previous status and look stay.
    if (status == PortraitStatus::None) return;
    m_status = status;
    const bool empty = status == PortraitStatus::Empty, collecting = status == PortraitStatus::Collecting;
    const bool done = status == PortraitStatus::Done, inUse = status == PortraitStatus::InUse;
    const bool onlyIcon = status == PortraitStatus::OnlyIcon;
    // An empty cell hides its picture through alpha and shows the shadow instead; a portrait still
    // being collected is half transparent.
    if (engine::CanvasGroup* g = portraitImageCanvasGroup.Get()) g->alpha = empty ? 0 : collecting ? 0.5f : 1;
    if (!empty && !onlyIcon) SetOn(portraitImage, true);
    SetOn(portraitShadowImage, empty);
    SetOn(portraitHighlightImage, !empty);
    SetShown(frameNotReady.Get(), collecting);
    SetShown(frameDone.Get(), done);
    SetShown(frameInUse.Get(), inUse);
    if (!onlyIcon) {
        SetOn(progressBgNormal, collecting || done);
        SetOn(selectedImage, inUse);
        // The button belongs to finished portraits only, so an incomplete one cannot be applied
        // from its cell.
        if (engine::Button* b = useBtn.Get()) b->gameObject()->SetActive(done || inUse);
        if (engine::Text* t = progressText.Get()) t->SetEnabled(!inUse);
    } else {
        // An icon-only cell drops the whole progress block; the selected mark and the use button
        // are left as they were.
        SetShown(progressObj.Get(), false);
    }
}

void PortraitItem::CloseProgress() { SetShown(progressObj.Get(), false); }

void PortraitItem::ShowRibbon() {
    engine::CanvasGroup* g = ribbonGroup.Get();
    if (!g) return;
    g->alpha = 0;
    // Stops a fade still running from an earlier call, so that two tweens do not drive the same
    // alpha.
    ribbonFade_.Kill();
    ribbonFade_ = engine::Tweens::Fade(g, 1, 0.5f);
}

// The fade works on this cell's canvas group, so it must not outlive the cell.
void PortraitItem::OnDestroy() { ribbonFade_.Kill(); }

// True for a portrait that was already complete before the last draw: its counts are equal and its
// id is not among the newly completed ones. Such a cell gained nothing, so counting it up would
// show a false step.
bool PortraitItem::SkipsCountUp() const {
    if (m_chipCount != m_chipTotal) return false;
    const std::vector<int>& newly = Model(enterType_).GetLastNewlyPortraits();
    return std::find(newly.begin(), newly.end(), portraitID) == newly.end();
}

// First half of the count-up: shows the cell one chip short, so that PlayProgress can add the chip
// in view. A portrait just completed at 3 of 3 goes back to "2/3". The flag marks the cell as
// waiting, and FlyAnim reads it to tell these cells from chips that went to the excess bar.
void PortraitItem::PlayProgressBegin() {
    if (SkipsCountUp()) return;
    PlayProgressFlag = true;
    m_chipCount = std::max(0, m_chipCount - 1);
    ShowCount();
}

// Second half: takes back the step PlayProgressBegin made and animates the bar, for example from
// 2/3 to 3/3. The count changes at once, but the text follows only when the bar has arrived.
void PortraitItem::PlayProgress() {
    if (SkipsCountUp()) return;
    PlayProgressFlag = false;
    m_chipCount = std::min(m_chipTotal, m_chipCount + 1);
    // The cell may be destroyed during the half second of the tween, so the completion goes
    // through a handle.
    engine::Handle<PortraitItem> self(this);
    auto finish = [self] {
        PortraitItem* item = self.Get();
        if (!item) return;
        SetText(item->progressText, std::to_string(item->m_chipCount) + "/" + std::to_string(item->m_chipTotal));
        // The Done look waits until here, so the frame and the use button appear when the bar is
        // full and not before.
        if (item->m_chipCount == item->m_chipTotal) {
            item->SetStatus(PortraitStatus::Done);
            SetText(item->progressText, LanguageText(90005));
        }
    };
    if (engine::Image* bar = progressBgNormal.Get()) {
        engine::Tweens::FillAmount(bar, m_chipTotal > 0 ? static_cast<float>(m_chipCount) / m_chipTotal : 0, 0.5f).OnComplete(finish);
    } else {
        // Without a bar there is no tween to wait for, so the final text and status are set at
        // once.
        finish();
    }
}

void PortraitItem::OnClickUseBtn() {
    Model(enterType_).ApplyPortrait(portraitID, SceneCodeOfCurrentPage(), false);
    AudioManager::Instance()->PlaySound(AudioName::portrait_use);
}

// --- PortraitGroup ------------------------------------------------------------------------------------

void PortraitGroup::Init(int eventNameID, const std::string& patternType, const std::string& titleColorTop, const std::string& titleColorBottom,
                         const std::string& bgColorTop, const std::string& bgColorBottom, const std::string&, int id, float bgAlpha, bool eventPage,
                         int enterType) {
    // Both ids have to be stored before InitCell runs at the end, because it asks the model of
    // enterType_ for the rows of caseID.
    enterType_ = enterType;
    caseID = id;
    if (id == kHardColouredCase) {
        Gradient::Paint(bg.Get(), engine::Color(0.11f, 0.32f, 0.21f, 1), engine::Color(0.11f, 0.32f, 0.21f, 1));
    } else {
        Gradient::Paint(bg.Get(), HtmlColor(bgColorTop), HtmlColor(bgColorBottom));
    }
    Gradient::Paint(titleBg.Get(), HtmlColor(titleColorTop), HtmlColor(titleColorBottom));
    SetText(title, LanguageText(eventNameID));
    if (engine::GameObject* c = cellCase.Get()) {
        // The template cell stays in the layout as an inactive original; its parent is remembered
        // as the place for the copies.
        c->SetActive(false);
        cellRoot_ = engine::Handle<engine::GameObject>(c->Parent());
    }
    // Only a fully opaque group gets its own pattern board. The event page passes 0.5 and puts
    // boards behind its own background and bottom bar instead.
    if (bgAlpha == 1 && bg.Get()) {
        if (engine::GameObject* board = InstantiateCaseAsset("UI/Portraits/Bg_Board/", patternType, bg->gameObject())) board->SetAsFirstSibling();
    }
    isEventPage_ = eventPage;
    InitCell();
}

// Builds one cell for each ordinary portrait of the case and starts loading its picture. The
// special portrait gets no cell: it goes to the group's head icon, and its progress is the sum of
// the ordinary portraits' chips.
void PortraitGroup::InitCell() {
    // Init runs again each time the page opens, so the cells of the previous run are removed
    // first; otherwise they would pile up beside the new ones.
    for (auto& [pid, cell] : portraitItemDic) {
        if (PortraitItem* item = cell.Get()) engine::Destroy(item->gameObject());
    }
    portraitItemDic.clear();
    int count = 0, chips = 0;
    engine::GameObject* templ = cellCase.Get();
    for (const PortraitItemData& row : Model(enterType_).GetItemDatasByCaseID(caseID, false)) {
        if (row.IsSpecial()) {
            specialPortraitID = row.PortraitID;
            engine::Handle<engine::Image> icon = headIcon, shadow = specialShadowImage;
            const int pid = row.PortraitID;
            // The loaded picture only carries the sprites. They are copied to the head icon and
            // its shadow if those still exist, and the picture is destroyed either way.
            ResourcesManager::Instance()->InstantiateAsync(PortraitPicturePath(pid), gameObject(), [icon, shadow, pid](engine::GameObject* pic) {
                if (!pic) return;
                auto source = ChildSprite(pic, "Source");
                if (!source) Log::Error("PortraitItem GetComponent fail, ID:" + std::to_string(pid));
                if (engine::Image* i = icon.Get(); i && source) i->SetSprite(source);
                if (engine::Image* s = shadow.Get()) {
                    if (auto sh = ChildSprite(pic, "Shadow")) s->SetSprite(sh);
                }
                engine::Destroy(pic);
            });
            continue;
        }
        // Without a template or a place to put copies no cells are made, but the loop goes on so
        // that the special portrait still gets its picture.
        if (!templ || !cellRoot_.Get()) continue;
        engine::GameObject* copy = engine::Instantiate(templ, cellRoot_.Get());
        copy->SetName("Portrait_" + std::to_string(row.PortraitID));
        copy->SetActive(true);
        PortraitItem* item = copy->GetComponent<PortraitItem>();
        if (!item) continue;
        item->SetData(row.PortraitID, enterType_);
        item->SetState(row.existChip, row.chipSynthetiseNum, row.inUse);
        portraitItemDic[row.PortraitID] = engine::Handle<PortraitItem>(item);
        // Only cells that were really made are counted, so the special portrait's percentage
        // refers to the portraits on show.
        ++count;
        chips += row.existChip;
        engine::Handle<PortraitItem> handle(item);
        const int pid = row.PortraitID;
        ResourcesManager::Instance()->InstantiateAsync(PortraitPicturePath(pid), gameObject(), [handle, pid](engine::GameObject* pic) {
            PortraitItem* cell = handle.Get();
            // The group may have been rebuilt while the picture was loading. The cell is gone
            // then, but the picture still has to be destroyed.
            if (!cell) {
                if (pic) engine::Destroy(pic);
                return;
            }
            auto source = ChildSprite(pic, "Source");
            if (!source) {
                // A cell without a picture is hidden, yet it stays in portraitItemDic and its
                // chips still count towards the special portrait.
                cell->gameObject()->SetActive(false);
                Log::Error("Load PortraitItem fail, ID:" + std::to_string(pid));
            } else {
                if (engine::Image* i = cell->portraitImage.Get()) i->SetSprite(source);
                if (engine::Image* s = cell->portraitShadowImage.Get()) {
                    auto shadow = ChildSprite(pic, "Shadow");
                    if (shadow) s->SetSprite(shadow);
                    if (!shadow) Log::Error("PortraitItem GetComponent fail, ID:" + std::to_string(pid));
                }
            }
            if (pic) engine::Destroy(pic);
        });
    }
    RefreshSpecial(chips, count);
}

// Shows how far the ordinary portraits have come as the special portrait's progress. With 12
// portraits the goal is 3 x 12 = 36 chips, so 18 chips fill half the bar.
void PortraitGroup::RefreshSpecial(int cur, int total) {
    // With no ordinary portraits there is no goal to divide by; the display stays as it was.
    if (total <= 0) return;
    const int need = kChipsPerPortrait * total;
    if (engine::Image* fill = specialProgressImage.Get()) fill->SetFillAmount(static_cast<float>(cur) / need);
    SetText(specialProgressText, std::to_string(RoundedPercent(cur, need)) + "%");
    // Integer division: 35 / 36 is 0 and 36 / 36 is 1, so the flag is set only at the full count.
    // It is not cleared here when a later call brings fewer chips.
    if (cur / need == 1) specialIsComplete = true;
}

// The page copies this into its own label, so it has to be read after RefreshSpecial has written
// it.
std::string PortraitGroup::ProgressText() const { return specialProgressText.Get() ? specialProgressText->text() : ""; }

// Updates the existing cells from the model without rebuilding them or loading pictures again, so
// it suits repeated state changes.
void PortraitGroup::Refresh() {
    int count = 0, chips = 0;
    for (const PortraitItemData& row : Model(enterType_).GetItemDatasByCaseID(caseID, false)) {
        auto it = portraitItemDic.find(row.PortraitID);
        // The special portrait has no entry in the dictionary and drops out here, as does a row
        // whose cell was never made.
        if (it == portraitItemDic.end() || !it->second.Get()) continue;
        it->second->SetState(row.existChip, row.chipSynthetiseNum, row.inUse);
        if (!row.IsSpecial()) {
            ++count;
            chips += row.existChip;
        }
    }
    RefreshSpecial(chips, count);
    // In the collection with enter type 0, the group of the current case moves to the front of its
    // siblings.
    if (caseID == Model(enterType_).CurStageIndex() && enterType_ == 0) gameObject()->SetAsFirstSibling();
}

PortraitItem* PortraitGroup::GetItemByID(int id) const {
    auto it = portraitItemDic.find(id);
    return it == portraitItemDic.end() ? nullptr : it->second.Get();
}

// The copy has no parent, so the caller has to place it and destroy it.
engine::GameObject* PortraitGroup::GetCloneByID(int id) const {
    PortraitItem* item = GetItemByID(id);
    return item ? engine::Instantiate(item->gameObject(), nullptr) : nullptr;
}

// An unknown id gives a default vector, which cannot be told apart from a real position with the
// same value.
engine::Vec3 PortraitGroup::GetWorldPosByID(int id) const {
    PortraitItem* item = GetItemByID(id);
    return item ? item->gameObject()->Position() : engine::Vec3();
}

// --- UIPortraitEventPage ------------------------------------------------------------------------------

void UIPortraitEventPage::OnAwake() {
    PageBase::OnAwake();
    if (engine::ScrollRect* s = scrollView.Get()) s->SetVerticalNormalizedPosition(1);
    if (engine::Button* b = giftBtn.Get()) b->onClick.AddListener(this, [this] { OnClickGiftBtn(); });
    if (engine::Button* b = playButton.Get()) {
        b->onClick.AddListener(this, [this] { OnClickLevelButton(); });
        // The button stays locked until OnBeginOpen decides when it may be pressed.
        b->SetInteractable(false);
    }
    // The info page is the profile's; without it the button is hidden.
    if (engine::Button* b = infoBtn.Get()) {
        const bool shown = PageFactory::HasPage("UIInfoNew");
        b->gameObject()->SetActive(shown);
        b->onClick.AddListener(this, [] {
            if (PageManager* pages = PageManager::CurrentInstance()) pages->OpenUI("UIInfoNew");
        });
    }
}

// A page opened without a parameter, or with one of another type, runs on the default values.
UIPortraitEventPageParam UIPortraitEventPage::ReadParam() const {
    const UIPortraitEventPageParam* p = pageParam.As<UIPortraitEventPageParam>();
    return p ? *p : UIPortraitEventPageParam();
}

// Converts the mini game's own parameter into the shared form. Without one, the enter type still
// has to be set, because the defaults alone would not name this collection.
UIPortraitEventPageParam UIPortraitEventMiniGamePage::ReadParam() const {
    if (const auto* p = pageParam.As<UIPortraitEventMiniGamePageParam>()) return p->Shared();
    UIPortraitEventPageParam none;
    none.enterType = static_cast<int>(PortraitEnterType::mini_Game);
    return none;
}

// Sets up the page for the current case on each opening. The order matters: the parameter is read
// first, the acorn bar is updated before it may be hidden, and the cells exist before their
// count-up is prepared.
void UIPortraitEventPage::OnBeginOpen(bool pIsBack) {
    PageBase::OnBeginOpen(pIsBack);
    PortraitEventCore& m = Model(PageEnterType());
    param_ = ReadParam();
    const bool mini = PageEnterType() == static_cast<int>(PortraitEnterType::mini_Game);
    // The copy's page never checks the box before building the view.
    if (param_.checkGiftFirst && !mini) CheckOpenGift();

    const bool canBox = m.CanOpenGift() || m.CanOpenGiftSpecial();
    // A fade left from an earlier opening would go on raising the alpha and would unlock the
    // button at its end.
    playFade_.Kill();
    if (engine::CanvasGroup* g = playBtnGroup.Get()) g->alpha = 0;
    if (canBox) {
        // With a box ready, the event page shows its play button once the case is complete; the copy's
        // keeps it hidden.
        const bool show = m.IsCurCaseComplete && !mini;
        if (engine::CanvasGroup* g = playBtnGroup.Get()) g->alpha = show ? 1 : 0;
        if (engine::Button* b = playButton.Get()) b->SetInteractable(show);
    } else if (engine::CanvasGroup* g = playBtnGroup.Get()) {
        engine::Handle<UIPortraitEventPage> self(this);
        // The button becomes usable only when the fade is over, 2.5 seconds after opening, and not
        // while it is still half visible.
        playFade_ = engine::Tweens::Fade(g, 1, 0.5f).SetDelay(2).OnComplete([self] {
            if (UIPortraitEventPage* page = self.Get(); page && page->playButton.Get()) page->playButton->SetInteractable(true);
        });
    }
    // The flag keeps a second opening without a close in between from registering the listeners
    // twice; OnClosed resets it.
    if (!listening_) {
        EventDispatcher::AddEventListener(EventKey::E_PortraitItemStateChange, this, &UIPortraitEventPage::Refresh);
        EventDispatcher::AddEventListener(EventKey::E_GoBackToPortraitEventPage, this, &UIPortraitEventPage::OnGoBack);
        listening_ = true;
    }
    // The label 90003 goes with a button that returns to the page below. A page opened from home
    // shows the play text even if btnIsBack is set.
    SetText(playBtn, LanguageText(!param_.fromHome && param_.btnIsBack ? 90003 : kPlayTextId));

    auto row = m.GetCurrentCaseConfig();
    const int caseId = row ? row->Id : 0;
    // The board is made once and kept through its handle, so opening the page again does not stack
    // another one.
    if (!boardBg_.Get() && row) {
        if (engine::GameObject* root = gameObject()->FindChild("Bg")) {
            if (engine::GameObject* board = InstantiateCaseAsset("UI/Portraits/Bg_Board/", row->PatternType, root)) {
                board->SetAsFirstSibling();
                boardBg_ = engine::Handle<engine::GameObject>(board);
            }
        }
    }
    if (caseId == kHardColouredCase) {
        Gradient::Paint(bgImage.Get(), engine::Color(0.16f, 0.40f, 0.23f, 1), engine::Color(0.16f, 0.40f, 0.23f, 1));
    } else {
        Gradient::Paint(bgImage.Get(), HtmlColor(row ? row->ColorTitleTop : ""), HtmlColor(row ? row->ColorTitleBottom : ""));
    }
    SetColor(bottomBgImage, caseId == kHardColouredCase ? engine::Color(0.59f, 0.13f, 0.16f, 1) : HtmlColor(row ? row->ColorTitleTop : ""));
    if (!boardBottom_.Get() && row && bottomBgImage.Get()) {
        if (engine::GameObject* board = InstantiateCaseAsset("UI/Portraits/Bg_Board/", row->PatternType, bottomBgImage->gameObject())) {
            board->SetAsFirstSibling();
            boardBottom_ = engine::Handle<engine::GameObject>(board);
        }
    }
    if (UICountDown* c = uiCountDown.Get()) {
        if (mini) {
            // The copy's page closes at the end of the tile activity.
            engine::Handle<UIPortraitEventPage> self(this);
            // The page may be gone or already closed when the countdown ends, so both are checked
            // before closing.
            c->Show(m.EndTime(), [self] {
                if (UIPortraitEventPage* page = self.Get(); page && page->isOpen) page->Close();
            });
        } else {
            c->Show(m.EndTime(), nullptr);
        }
    }

    UpdateAcornProgress();
    // Has to follow UpdateAcornProgress, which shows the bar's parent again. With a box ready or
    // the time over there are no more acorns to collect here.
    if (canBox || m.IsTimesUp()) {
        if (engine::Image* acorn = acornProgressImage.Get()) SetShown(acorn->gameObject()->Parent(), false);
    }
    if (engine::Image* chip = chipProgressImage.Get()) chip->SetFillAmount(m.GetChipProgress());
    // The event page also hides this button once the case is complete; the mini game's page looks
    // only at the excess chips.
    if (engine::Button* b = giftBtn.Get()) b->gameObject()->SetActive(m.CheckShowExcessChip() && (mini || !m.IsCurCaseComplete));
    UpdateBoxSkinState();
    // Creates the cells the count-up below looks up by id.
    InitGroupUI();

    // The chips of the last draw are animated only when the page was opened with start positions
    // and not from home. Each affected cell is first set one chip back, so that FlyAnim can add
    // the chip in view.
    if (param_.hasWorldPos && !param_.fromHome) {
        if (PortraitGroup* group = portraitGroup.Get()) {
            for (int id : m.ResultChips()) {
                if (PortraitItem* item = group->GetItemByID(id)) item->PlayProgressBegin();
            }
        }
        StartRoutine(FlyAnim());
    } else if (!param_.checkGiftFirst && m.GetLastNewlyPortraits().empty()) {
        // Without an animation, the box is offered at once, unless the parameter asked for the
        // early check or new portraits are still waiting to be shown.
        CheckOpenGift();
    }
}

void UIPortraitEventPage::OnOpened(bool pIsBack) {
    PageBase::OnOpened(pIsBack);
    AdvertsApi::Current().SetBannerActive(true, "UIPortraitEventPage.OnOpened");
}

void UIPortraitEventPage::OnBeginClose() {
    PageBase::OnBeginClose();
    // The banner goes as soon as closing begins, not when it has finished; it was turned on only
    // after the page had fully opened.
    AdvertsApi::Current().SetBannerActive(false, "UIPortraitEventPage.OnBeginClose");
}

void UIPortraitEventPage::OnClosed() {
    // Locks the button again, so the next opening starts from the same state as OnAwake left.
    if (engine::Button* b = playButton.Get()) b->SetInteractable(false);
    playFade_.Kill();
    scrollTween_.Kill();
    chipTween_.Kill();
    if (listening_) {
        // Without this a closed page would go on refreshing itself on every state change.
        EventDispatcher::RemoveEventListener(EventKey::E_PortraitItemStateChange, this, &UIPortraitEventPage::Refresh);
        EventDispatcher::RemoveEventListener(EventKey::E_GoBackToPortraitEventPage, this, &UIPortraitEventPage::OnGoBack);
        listening_ = false;
    }
    PageBase::OnClosed();
}

// The special portrait comes first. With a complete case CheckOpenGift offers no box and only
// scrolls up, so the two do not compete for the screen.
void UIPortraitEventPage::OnGoBack() {
    CheckSpecialPortrait();
    CheckOpenGift();
}

// Also shows the bar's parent, so a caller that wants it hidden has to hide it afterwards or skip
// this call.
void UIPortraitEventPage::UpdateAcornProgress() {
    const float progress = Model(PageEnterType()).GetAcornProgress();
    if (engine::Image* acorn = acornProgressImage.Get()) {
        acorn->SetFillAmount(progress);
        SetShown(acorn->gameObject()->Parent(), true);
    }
    // Adding 0.5 rounds to the nearest tenth, so a product just under a whole number is not cut
    // down: 0.7 gives 7.5, which becomes 7 and shows "7/10".
    SetText(acornProgressText, std::to_string(static_cast<int>(progress * 10 + 0.5f)) + "/10");
}

// Follows CanOpenGift alone; a box that is ready only through CanOpenGiftSpecial leaves the state
// at "Idle2".
void UIPortraitEventPage::UpdateBoxSkinState() { boxState_ = Model(PageEnterType()).CanOpenGift() ? "Idle" : "Idle2"; }

// Fills the title, the tips box and the group from the current case's row. Without a row the
// previous contents stay.
void UIPortraitEventPage::InitGroupUI() {
    auto row = Model(PageEnterType()).GetCurrentCaseConfig();
    if (!row) return;
    SetText(title, LanguageText(row->EventNameId));
    engine::Color tips = row->Id == kHardColouredCase ? engine::Color(0.11f, 0.32f, 0.21f, 1) : HtmlColor(row->ColorBgBoardTop);
    tips.a = 0.5f;
    SetColor(tipsBgImage, tips);
    PortraitGroup* group = portraitGroup.Get();
    if (!group) return;
    // The 0.5 keeps the group from adding a pattern board of its own.
    group->Init(row->EventNameId, row->PatternType, row->ColorTitleTop, row->ColorTitleBottom, row->ColorBgBoardTop, row->ColorBgBoardBottom,
                row->AvatarID, row->Id, 0.5f, true, PageEnterType());
    // Init has worked out the percentage and the completion flag by now; both are taken over for
    // the page's own label and shadow.
    SetText(specialProgressText, group->ProgressText());
    SetOn(specialShadow, !group->specialIsComplete);
}

// Runs on each state change of a portrait. It updates the cells in place and leaves the boards,
// colours and countdown from OnBeginOpen alone.
void UIPortraitEventPage::Refresh() {
    PortraitGroup* group = portraitGroup.Get();
    if (group) {
        group->Refresh();
        SetText(specialProgressText, group->ProgressText());
        SetOn(specialShadow, !group->specialIsComplete);
    }
    if (engine::Image* chip = chipProgressImage.Get()) chip->SetFillAmount(Model(PageEnterType()).GetChipProgress());
    // Skipped while a box is ready, since the update would bring back the acorn bar that
    // OnBeginOpen has hidden.
    if (!Model(PageEnterType()).CanOpenGift()) UpdateAcornProgress();
    UpdateBoxSkinState();
    CheckNewlyPortraits();
}

// Runs the callback once the view is at the top. If it is there already, or there is no scroll
// view, the callback runs before this method returns, so callers must not count on a delay.
void UIPortraitEventPage::ScrollToTop(std::function<void()> then) {
    engine::ScrollRect* scroll = scrollView.Get();
    if (!scroll || scroll->verticalNormalizedPosition() == 1) {
        if (then) then();
        return;
    }
    // The input stays locked while the view scrolls; the guard goes with the tween, done or killed.
    auto lock = std::make_shared<InputLockGuard>();
    engine::Handle<engine::ScrollRect> handle(scroll);
    scrollTween_.Kill();
    scrollTween_ = engine::Tweens::Float(scroll->verticalNormalizedPosition(), 1, kScrollTime, [handle](float v) {
                       if (engine::ScrollRect* s = handle.Get()) s->SetVerticalNormalizedPosition(v);
                   }).OnComplete([lock, then]() mutable {
        // The lock is released before the callback, so a page opened by it does not start with the
        // input blocked.
        lock.reset();
        if (then) then();
    });
}

// Offers a box if one is ready. The excess chips' box goes first when both are, because the acorn
// box is tested only after it; isChip tells the box page which one it is.
void UIPortraitEventPage::CheckOpenGift() {
    PortraitEventCore& m = Model(PageEnterType());
    UIPortraitGiftParam gift{true, 0, PageEnterType()};
    bool box = false;
    if (m.CanOpenGiftSpecial()) {
        box = true;
    } else if (m.CanOpenGift()) {
        gift.isChip = false;
        box = true;
    }
    // With nothing to open, or with the case complete, the page is only brought back to the top.
    if (!box || m.IsCurCaseComplete) {
        ScrollToTop(nullptr);
        return;
    }
    // The box pages come with the box and reveal pages; until then no box is offered here.
    if (!PageFactory::HasPage("UIPortraitGift")) return;
    ScrollToTop([gift] {
        if (PageManager* pages = PageManager::CurrentInstance()) pages->OpenUI("UIPortraitGift", gift);
    });
}

// Passes newly completed portraits on for display and returns whether there were any, which
// FlyAnim uses for its closing pause.
bool UIPortraitEventPage::CheckNewlyPortraits() {
    PortraitEventCore& m = Model(PageEnterType());
    if (m.GetLastNewlyPortraits().empty()) return false;
    // The ids are copied before the model's list is cleared, because the page opened below still
    // needs them.
    const std::vector<int> copy = m.GetLastNewlyPortraits();
    m.ClearNewlyPortraits();
    // The new-portrait page comes with the reveal pages; the list is cleared all the same.
    if (PageManager* pages = PageManager::CurrentInstance(); pages && PageFactory::HasPage("UIPortraitNew")) {
        // Queued as an open task and not opened directly, unlike the box page.
        pages->AddOpenTask("UIPortraitNew", UIPortraitNewParam{copy, PageEnterType()});
    }
    return true;
}

void UIPortraitEventPage::CheckSpecialPortrait() {
    PortraitEventCore& m = Model(PageEnterType());
    if (!m.IsCurCaseComplete) return;
    const PortraitItemData* special = m.GetSpecialItemDataByCaseID(m.CurStageIndex());
    // Only the id goes into the callback, which may run after the scroll, so the model's row need
    // not stay valid until then. An id of 0 means the case has no special portrait.
    const int id = special ? special->PortraitID : 0;
    const int enterType = PageEnterType();
    ScrollToTop([id, enterType] {
        PageManager* pages = PageManager::CurrentInstance();
        if (pages && PageFactory::HasPage("UIPortraitSpecial")) pages->AddOpenTask("UIPortraitSpecial", UIPortraitSpecialParam{id, enterType});
    });
}

// Plays the result of the last draw in steps: count up the waiting cells, raise the excess bar,
// then show new portraits or offer a box. It works on the cells that OnBeginOpen prepared with
// PlayProgressBegin.
engine::Routine UIPortraitEventPage::FlyAnim() {
    PortraitEventCore& m = Model(PageEnterType());
    {
        // Input stays locked for this block only. The guard ends with it, or with the early
        // co_return, so the wait for the top page further down runs unlocked.
        InputLockGuard lock;
        // A copy, because ClearResultChips is called further down while this routine is still
        // running.
        const std::vector<int> chips = m.ResultChips();
        if (chips.empty()) {
            co_await engine::WaitSeconds(1);
        } else {
            PortraitGroup* group = portraitGroup.Get();
            int toExcess = 0;
            for (size_t i = 0; i < param_.worldPos.size() && i < chips.size(); ++i) {
                PortraitItem* item = group ? group->GetItemByID(chips[i]) : nullptr;
                // A cell without the flag was already complete before the draw, so its chip went
                // to the excess bar.
                if (item && !item->PlayProgressFlag) ++toExcess;
            }
            const float target = m.GetChipProgress();
            // Sets the bar back to its value before the draw, a tenth for each excess chip: with a
            // target of 0.6 and two such chips it starts at 0.4 and later rises to 0.6.
            if (engine::Image* chip = chipProgressImage.Get()) chip->SetFillAmount(target - toExcess / 10.0f);
            co_await engine::WaitSeconds(1);
            for (size_t i = chips.size(); i > 0; --i) {
                PortraitItem* item = group ? group->GetItemByID(chips[i - 1]) : nullptr;
                if (item && item->PlayProgressFlag) {
                    AudioManager::Instance()->PlaySound(AudioName::portrait_flyinto);
                    item->PlayProgress();
                }
            }
            // No excess chips: the bar is already at its target, so its tween and sound are left
            // out.
            if (toExcess < 1) {
                m.ClearResultChips();
                co_await engine::WaitSeconds(1);
            } else {
                co_await engine::WaitSeconds(0.4f);
                if (engine::Image* chip = chipProgressImage.Get()) chipTween_ = engine::Tweens::FillAmount(chip, target, 0.5f);
                AudioManager::Instance()->PlaySound(AudioName::portrait_collect);
                co_await engine::WaitSeconds(0.5f);
                if (m.CheckShowExcessChip()) EventDispatcher::TriggerEvent<EventKey::E_GuideChipCollect>();
                // The gift button is shown here only if the stored guide value is 1.
                if (UPlayerPrefs::GetInt("GuidePortraitChip", 0) == 1) {
                    if (engine::Button* b = giftBtn.Get()) b->gameObject()->SetActive(true);
                }
                m.ClearResultChips();
                co_await engine::WaitSeconds(1);
            }
        }
        // New portraits take precedence: their page is queued and the routine ends without
        // offering a box.
        if (!m.GetLastNewlyPortraits().empty()) {
            CheckNewlyPortraits();
            co_await engine::WaitSeconds(1);
            co_return;
        }
    }
    const std::string self = PageName();
    // Compares page names and holds no page pointer. Without a page manager the wait ends at once.
    std::function<bool()> onTop = [self] {
        PageManager* pages = PageManager::CurrentInstance();
        return !pages || pages->GetCurrentUIName() == self;
    };
    co_await engine::WaitUntil(onTop);
    // Waits for the page to be on top again, so that the box page does not open over another one.
    CheckOpenGift();
    if (CheckNewlyPortraits()) co_await engine::WaitSeconds(1);
}

// With btnIsBack the button leads back to the page below, so closing is enough; otherwise it
// starts the current level.
void UIPortraitEventPage::OnClickLevelButton() {
    if (param_.btnIsBack) {
        Close();
        return;
    }
    WordGameApi::Current().PlayCurrentLevel(true, false);
}

void UIPortraitEventPage::OnClickGiftBtn() {
    PortraitEventCore& m = Model(PageEnterType());
    // The guide about extra chips opens only while their box is not ready.
    if (!m.CanOpenGiftSpecial() && PageFactory::HasPage("UIGuidePortraitExtraChip")) {
        if (PageManager* pages = PageManager::CurrentInstance()) pages->OpenUI("UIGuidePortraitExtraChip");
    }
    if (engine::Image* chip = chipProgressImage.Get()) chip->SetFillAmount(m.GetChipProgress());
}

// Reports what the page currently shows, read from the widgets and not from the model, so a
// missing widget appears as an empty text or 0.
nlohmann::ordered_json UIPortraitEventPage::StateJson() const {
    nlohmann::ordered_json s;
    s["title"] = title.Get() ? title->text() : "";
    s["acornText"] = acornProgressText.Get() ? acornProgressText->text() : "";
    s["acornBarShown"] = acornProgressImage.Get() && acornProgressImage->gameObject()->Parent() &&
                         acornProgressImage->gameObject()->Parent()->ActiveInHierarchy();
    s["acornFill"] = acornProgressImage.Get() ? acornProgressImage->fillAmount() : 0.0f;
    s["chipFill"] = chipProgressImage.Get() ? chipProgressImage->fillAmount() : 0.0f;
    s["special"] = specialProgressText.Get() ? specialProgressText->text() : "";
    s["box"] = boxState_;
    s["playLabel"] = playBtn.Get() ? playBtn->text() : "";
    nlohmann::ordered_json cells = nlohmann::ordered_json::array();
    if (PortraitGroup* group = portraitGroup.Get()) {
        // The model's rows only give the order; text and status come from the cells. The special
        // portrait has no cell and is therefore not listed.
        for (const PortraitItemData& row : Model(PageEnterType()).GetItemDatasByCaseID(group->caseID, true)) {
            if (PortraitItem* item = group->GetItemByID(row.PortraitID)) {
                cells.push_back({{"id", item->portraitID},
                                 {"text", item->progressText.Get() ? item->progressText->text() : ""},
                                 {"status", static_cast<int>(item->Status())}});
            }
        }
    }
    s["cells"] = cells;
    return s;
}

// --- Components ---------------------------------------------------------------------------------------

void RegisterPortraitViews() {
    engine::ComponentRegistry& r = engine::ComponentRegistry::Instance();
    r.Register<PortraitItem>("PortraitItem");
    r.Register<PortraitGroup>("PortraitGroup");
    r.Register<UIPortraitEventPage>("UIPortraitEventPage")
        .Base<PageBase>();
    // Names UIPortraitEventPage as its base, which in turn names PageBase, so the event page is
    // registered first.
    r.Register<UIPortraitEventMiniGamePage>("UIPortraitEventMiniGamePage").Base<UIPortraitEventPage>();
}

}  // namespace lexora
