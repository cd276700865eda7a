/*
 * Holds what the pop-ups of the slot-full page share: the button controller, the base class and
 * the factory. CreatePopup turns a mode into a class name and calls the constructor registered
 * under it; PopupBase then collects its widgets from the host page's template. A left click enters
 * through ClickLeft, which either passes it on to OnClickLeftBtn or, while an unfinished tower
 * event is open, first shows the page a second time. Both showings share one parameter record,
 * whose secondPopup flag tells them apart.
 */
#include "tile/TilePopup.h"

#include "analytics/AnalyticsApi.h"
#include "app/core/Log.h"
#include "app/core/Registrations.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/LocalLanguage.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "tile/PopupModeAttribute.h"
#include "tile/TileGameManager.h"
#include "ui/framework/pages/PageBase.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/Gradient.h"

namespace lexora {

namespace {

// Indexed by the integer value of SlotFullPageMode, so the order here must follow the enum. Value
// 3 gives "GoBack"; a value past the end, such as 15, comes out as its digits.
constexpr const char* kModeNames[] = {"NormalFailed", "MajiangFailed", "Failed",        "GoBack",        "RepeatPlay",
                                      "UseMagnet",    "Tile3D",        "GoBack3D",      "Tile3DTimeup",  "BlockFailed",
                                      "Jam3DFailed",  "PebblixGoBack", "PebblixUseMagnet", "PebblixFailed", "ScrewFailed"};

// Finds a component by its path below the page. A missing page, node or component is logged and
// gives an empty handle, so users of the result have to check Get().
template <class T>
engine::Handle<T> Under(PageBase* page, const char* path) {
    engine::GameObject* node = page && page->gameObject() ? page->gameObject()->FindChild(path) : nullptr;
    T* component = node ? node->GetComponent<T>() : nullptr;
    if (!component) Log::Error(std::string("UITileSlotFull: the template has no ") + path);
    return engine::Handle<T>(component);
}

}  // namespace

std::string SlotFullPageModeName(SlotFullPageMode mode) {
    const int v = static_cast<int>(mode);
    if (v >= 0 && v < static_cast<int>(std::size(kModeNames))) return kModeNames[v];
    return std::to_string(v);
}

// --- PopupBtnController -----------------------------------------------------------------------------

void PopupBtnController::SetInteractive(bool on) {
    if (engine::Button* b = btn.Get()) b->SetInteractable(on);
}

// The colour is remembered even if the background is missing or btnColors has no entry for it; in
// those cases the picture keeps its old tint and only the caption changes.
void PopupBtnController::SetBtnState(PopupColor color, const std::string& content) {
    color_ = color;
    const size_t i = static_cast<size_t>(color);
    if (engine::Image* bg = btnBg.Get(); bg && i < btnColors.size()) bg->SetColor(btnColors[i]);
    if (engine::Text* text = btnText.Get()) text->SetText(content);
}

void PopupBtnController::SetCaption(const std::string& content) {
    if (engine::Text* text = btnText.Get()) text->SetText(content);
}

namespace {

// The caption sits above the icon group while it shows, in the middle otherwise.
void PlaceCaption(engine::Text* caption, bool iconShown) {
    if (auto* rect = caption ? engine::RectTransform::Of(caption->gameObject()) : nullptr) {
        // Only the height moves, to 20 or 0; x keeps its current value.
        rect->SetAnchoredPosition({rect->AnchoredPosition().x, iconShown ? 20.0f : 0.0f});
    }
}

}  // namespace

// The state is recorded before the widgets are touched, so it holds even when the template lacks
// them. The icon's parent is switched on, not just the image, because the group is what HideIcon
// switches off.
void PopupBtnController::ShowIcon(PopupIcon icon, int count) {
    PlaceCaption(btnText.Get(), true);
    icon_ = icon;
    iconShown_ = true;
    count_ = count;
    const size_t i = static_cast<size_t>(icon);
    if (engine::Image* image = itemIcon.Get()) {
        // An icon without an entry in icons leaves the previous sprite in place, and the group
        // still shows.
        if (i < icons.size()) image->SetSprite(icons[i]);
        if (engine::GameObject* group = image->gameObject()->Parent()) group->SetActive(true);
    }
    if (engine::Text* text = itemCount.Get()) text->SetText(std::to_string(count));
}

// icon_ and count_ keep their last values; only iconShown_ says whether they are on display.
void PopupBtnController::HideIcon() {
    PlaceCaption(btnText.Get(), false);
    iconShown_ = false;
    if (engine::Image* image = itemIcon.Get()) {
        if (engine::GameObject* group = image->gameObject()->Parent()) group->SetActive(false);
    }
}

// A button without an animator is left as it is. The animator is enabled before the state is
// requested.
void PopupBtnController::PlayAnim() {
    auto* animator = gameObject()->GetComponent<engine::Animator>();
    if (!animator) return;
    animator->SetEnabled(true);
    animator->Play("ShanShuo");
}

// Hides the effect object only; the animator enabled by PlayAnim is not disabled here.
void PopupBtnController::StopEffect() {
    if (engine::GameObject* e = effect.Get()) e->SetActive(false);
}

// --- PopupBase --------------------------------------------------------------------------------------

PopupBase::PopupBase(PageBase* host, std::shared_ptr<UITileSlotFullParam> param)
    : page(host), mParam(param ? std::move(param) : std::make_shared<UITileSlotFullParam>()) {
    // The initializer has replaced a null param with a fresh record, so OnBeginOpen and ClickLeft
    // can read mParam without a check. Widgets missing below are logged once here, and the setters
    // later skip their empty handles.
    titleText = Under<engine::Text>(host, "Panel/TitleBg/Title");
    hideText = Under<engine::Text>(host, "Panel/PropPanel/HideText");
    levelText = Under<engine::Text>(host, "Panel/PropPanel/LevelBg/Level");
    describe = Under<engine::Text>(host, "Panel/PropPanel/DescribeText");
    leftBtn = Under<PopupBtnController>(host, "Panel/btn/LeftBtn");
    rightBtn = Under<PopupBtnController>(host, "Panel/btn/RightBtn");
    // Only some pop-ups colour the title bar; the others show it plain.
    engine::GameObject* titleBar = host && host->gameObject() ? host->gameObject()->FindChild("Panel/TitleBg") : nullptr;
    // Looked up without Under, so a title bar that has no Gradient logs nothing and
    // SetTitleGradient then does nothing.
    titleGradient = engine::Handle<Gradient>(titleBar ? titleBar->GetComponent<Gradient>() : nullptr);
    SetTitleGradient(false);
    TileGameManager* hub = TileGameManager::CurrentInstance();
    SetText(levelText.Get(), std::to_string(hub ? hub->PlayingLevelIndex() : 0));
}

PopupBase::~PopupBase() = default;

void PopupBase::SetText(engine::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

void PopupBase::SetText(engine::Text* text, int textId) { SetText(text, LocalLanguage::Instance()->Item(textId)); }

// The two colours matter only when on is true.
void PopupBase::SetTitleGradient(bool on, engine::Color top, engine::Color bottom) {
    Gradient* gradient = titleGradient.Get();
    if (!gradient) return;
    if (on) {
        Gradient::Paint(gradient->graphic(), top, bottom);
        return;
    }
    gradient->SetEnabled(false);
    // Disabling the gradient is followed by a request to rebuild the bar's vertices, so that the
    // bar is drawn anew without it.
    if (engine::Graphic* bar = gradient->graphic()) bar->SetVerticesDirty();
}

void PopupBase::Show(engine::Text* text, bool shown) {
    if (text) text->gameObject()->SetActive(shown);
}

// Changes the description only on the second showing that ClickLeft queued, putting the tower's
// failureNumber into the text. On a first showing the description stays untouched.
void PopupBase::OnBeginOpen(bool) {
    TileGameManager* hub = TileGameManager::CurrentInstance();
    TowerTopManager* tower = hub ? hub->towerTop.get() : nullptr;
    if (tower && tower->IsOpen() && mParam->secondPopup) {
        SetText(describe.Get(), CommonMethod::GetText(LocalLanguage::Instance()->Item(95141), tower->failureNumber));
    }
}

// The basic report sends zeros and the level being played, or level 0 without a hub.
// RepeatPlayPopup overrides it.
void PopupBase::HandleBQ() {
    TileGameManager* hub = TileGameManager::CurrentInstance();
    AnalyticsApi::Current().PutTileLevelChoose(0, 0, 0, hub ? hub->PlayingLevelIndex() : 0);
}

// With an open, unfinished tower the first click sets secondPopup, queues the page again and
// closes it, without calling OnClickLeftBtn. On the second showing the flag is already true, so
// the same click falls through to OnClickLeftBtn. Without the flag the page would keep reopening
// and the action would never run.
void PopupBase::ClickLeft() {
    TileGameManager* hub = TileGameManager::CurrentInstance();
    TowerTopManager* tower = hub ? hub->towerTop.get() : nullptr;
    if (tower && tower->IsOpen() && !tower->IsFinish() && !mParam->secondPopup) {
        // GoBack and GoBack3D queue the second showing without a report; the other modes report at
        // this point, before the page closes.
        if (Mode() != SlotFullPageMode::GoBack && Mode() != SlotFullPageMode::GoBack3D) HandleBQ();
        // Asked again on a second showing of the same record; the level is not given up yet.
        mParam->secondPopup = true;
        // Passes on the same record, flag included, and is queued before the host closes. No
        // member is read after CloseHost.
        PageManager::Instance()->AddOpenTask(kHostPage, PageParam(mParam), "", -1);
        CloseHost();
        return;
    }
    // Reached with no hub or tower, with a closed or finished tower, or on the second showing.
    OnClickLeftBtn();
}

void PopupBase::CloseHost() {
    if (PageBase* host = page.Get()) host->Close();
}

// --- PopupFactory -----------------------------------------------------------------------------------

std::map<std::string, PopupFactory::Constructor>& PopupFactory::Constructors() {
    // A local static is built on first use, so Register also works when called during the start-up
    // of another source file.
    static std::map<std::string, Constructor> constructors;
    // The comma expression runs AddReset once, on the first call, and yields true merely to
    // initialise the flag.
    static const bool listed = (Registrations::AddReset(&PopupFactory::Clear), true);
    (void)listed;
    return constructors;
}

void PopupFactory::Register(const std::string& className, Constructor constructor) {
    // Registering a name again replaces its constructor.
    Constructors()[className] = std::move(constructor);
}

// After this CreatePopup finds nothing until the classes are registered again. The reset itself
// stays listed, since the static flag is not cleared.
void PopupFactory::Clear() { Constructors().clear(); }

// Two lookups have to succeed: mode to class name, then name to constructor. If either fails, or
// the constructor is empty, the mode is logged and the result is null, which the caller must
// handle.
std::unique_ptr<PopupBase> PopupFactory::CreatePopup(SlotFullPageMode mode, PageBase* page,
                                                     std::shared_ptr<UITileSlotFullParam> param) {
    const std::optional<std::string> name = PopupModeAttribute::ClassFor(mode);
    auto it = name ? Constructors().find(*name) : Constructors().end();
    if (it == Constructors().end() || !it->second) {
        Log::Error(CommonMethod::GetText("Invalid SlotFullPageMode: {0}", SlotFullPageModeName(mode)));
        return nullptr;
    }
    return it->second(page, std::move(param));
}

// Lists modes in the order of the tagged classes and leaves out a class that is tagged but has no
// registered constructor.
std::vector<SlotFullPageMode> PopupFactory::Modes() {
    std::vector<SlotFullPageMode> modes;
    for (const auto& [name, tag] : PopupModeAttribute::TaggedClasses()) {
        if (Constructors().count(name)) modes.push_back(tag.Mode());
    }
    return modes;
}

}  // namespace lexora
