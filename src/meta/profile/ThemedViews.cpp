/*
 * Applies the level theme to scene components by two routes. ThemeChange and LogoTheme listen for
 * E_ChangeTheme, while ThemeConfigColor and the ThemeImg kinds without a shared material register
 * with the theme manager, which hands them the row. Each also applies the current theme when it
 * starts, so it need not wait for the next change. Apart from the backgrounds and shared
 * materials, colours come from the set the manager holds per theme id. Listeners and registrations
 * are taken back in OnDestroy.
 */
#include "meta/profile/ThemedViews.h"

#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "ui/framework/widgets/EffectAlphaUtility.h"
#include "ui/framework/widgets/Gradient.h"
#include "ui/framework/widgets/UGUIUtility.h"

namespace lexora {

namespace {

constexpr const char* kButterflyScene = "Butterfly";
constexpr const char* kBgLayer = "Bg";

ThemeManager* Themes() { return ThemeManager::Instance(); }

// The colour of a column of the row as read at load (white for a text that is no colour).
engine::Color32 ColumnColor(const ThemeConfig& row, ThemeConfigEnum column) {
    const ThemeColors* colors = Themes()->ColorsOf(row.Id);
    // An id for which the manager holds no colours gives the default Color32, which is white as
    // well.
    return colors ? colors->Of(column) : engine::Color32();
}

}  // namespace

// --- ThemeChange ----------------------------------------------------------------------------------------

void ThemeChange::Start() {
    // The host is cleared before the first change adds its background, so this cannot remove what
    // ChangeTheme puts there.
    UGUIUtility::ClearChild(gameObject());
    // The flag keeps a repeated Start from adding the listeners twice, and tells OnDestroy whether
    // there is anything to remove.
    if (!listening_) {
        EventDispatcher::AddEventListener(EventKey::E_ChangeTheme, this, &ThemeChange::ChangeTheme);
        EventDispatcher::AddEventListener(EventKey::E_EnterActivityScene, this, &ThemeChange::OnEnterActivityScene);
        EventDispatcher::AddEventListener(EventKey::E_LeaveActivityScene, this, &ThemeChange::OnLeaveActivityScene);
        listening_ = true;
    }
    // The event reports only later changes, so the theme already in use is queued here.
    // mCurrentThemeID starts at -1, so a first id of 0 or more counts as new.
    ChangeTheme(Themes()->CurrentUseThemeID());
}

void ThemeChange::OnDestroy() {
    if (!listening_) return;
    EventDispatcher::RemoveEventListener(EventKey::E_ChangeTheme, this, &ThemeChange::ChangeTheme);
    EventDispatcher::RemoveEventListener(EventKey::E_EnterActivityScene, this, &ThemeChange::OnEnterActivityScene);
    EventDispatcher::RemoveEventListener(EventKey::E_LeaveActivityScene, this, &ThemeChange::OnLeaveActivityScene);
    listening_ = false;
}

// With no change running, the id is taken from the queue at once. Otherwise it waits until the
// running Change ends and calls NextChange, so two cross-fades never overlap.
void ThemeChange::ChangeTheme(int pThemeID) {
    mThemeStack.push_back(pThemeID);
    if (!mRunning) NextChange();
}

void ThemeChange::NextChange() {
    if (mThemeStack.empty()) return;
    const int id = mThemeStack.front();
    mThemeStack.pop_front();
    // Set before the routine starts: a Change that reached its end inside StartRoutine would clear
    // the flag, and setting it afterwards would block the queue for good.
    mRunning = true;
    StartRoutine(Change(id));
}

// Runs one cross-fade and then starts the next queued id. With theme 3 shown and 5, 5, 7 queued,
// the first 5 fades in, the second equals mCurrentThemeID and is passed over without a wait, and
// then 7 fades in.
engine::Routine ThemeChange::Change(int id) {
    engine::Handle<ThemeChange> self(this);
    // Before the themes are read (a scene built without the start-up) there is nothing to show yet.
    if (id != mCurrentThemeID && Themes()->initialized) {
        // From here CurrentThemeID() gives the new id, while CurrentBG() and CurrentBGEffect()
        // give the old objects until the fade is over.
        mCurrentThemeID = id;
        engine::GameObject* host = gameObject();
        engine::GameObject* bg = bgLoader ? bgLoader(id) : Themes()->GetThemeBG(id);
        if (bg) {
            bg->SetParent(host, false);
            // The new background takes index 0 and the new effect index 1. During a cross-fade the
            // children are therefore new background, new effect, old background, old effect, with
            // the outgoing pair after the incoming one.
            bg->SetAsFirstSibling();
            CommonMethod::SetLayerRecursively(bg, kBgLayer);
            auto* group = bg->GetOrAddComponent<engine::CanvasGroup>();
            // The group takes no input and blocks no raycasts, so the background cannot swallow
            // touches meant for other controls.
            group->interactable = false;
            group->blocksRaycasts = false;
            // Alpha must be 0 before the fade starts, or the background would appear at full
            // strength at once.
            group->alpha = 0;
            engine::Tweens::Fade(group, 1, FADE_TIME);
        } else {
            Log::Error("themeBG load fail : " + std::to_string(id));
        }
        engine::GameObject* effect = effectLoader ? effectLoader(id) : Themes()->GetThemeBGEffect(id);
        if (effect) {
            effect->SetParent(host, false);
            effect->SetSiblingIndex(1);
            CommonMethod::SetLayerRecursively(effect, kBgLayer);
            // Effects fade through EffectAlphaUtility instead of a CanvasGroup. The component
            // added here is also what the next change and FadeAll look for when they fade this
            // effect.
            auto* fader = effect->AddComponent<EffectAlphaUtility>();
            fader->Alpha = 0;
            fader->DOFade(1, FADE_TIME);
        } else {
            Log::Error("themeEffect load fail : " + std::to_string(id));
        }
        // Records whether anything is fading out. On the first change there is no old pair, so the
        // wait is skipped and IsChanging() stays false although the new background is still fading
        // in.
        bool faded = false;
        if (engine::GameObject* old = mCurrentBG.Get()) {
            if (auto* group = old->GetComponent<engine::CanvasGroup>()) {
                engine::Tweens::Fade(group, 0, FADE_TIME);
                faded = true;
            }
        }
        if (engine::GameObject* old = mCurrentBGEffect.Get()) {
            if (auto* fader = old->GetComponent<EffectAlphaUtility>()) {
                fader->DOFade(0, FADE_TIME);
                faded = true;
            }
        }
        // Raw pointers must not be kept across the wait, since the objects can be destroyed
        // meanwhile; a handle then reads as null. An object that failed to load gives an empty
        // handle.
        engine::Handle<engine::GameObject> newBg(bg), newEffect(effect);
        if (faded) {
            mIsChanging = true;
            co_await engine::WaitSeconds(FADE_TIME);
            // The component itself may have been destroyed during the wait, so no member may be
            // touched before this test.
            if (!self) co_return;
            mIsChanging = false;
        }
        // The old pair is destroyed only after its fade, and before the handles are overwritten,
        // because they are the only references to it kept here.
        if (engine::GameObject* old = mCurrentBGEffect.Get()) engine::Destroy(old);
        if (engine::GameObject* old = mCurrentBG.Get()) engine::Destroy(old);
        mCurrentBG = newBg;
        mCurrentBGEffect = newEffect;
    }
    // Reached for skipped ids too, so that a repeated id cannot stall the queue. The flag is
    // cleared first because NextChange sets it again when it finds another id.
    mRunning = false;
    NextChange();
}

// Only the alpha moves and the objects stay alive, so ShowBg can bring back what HideBg faded out
// without loading it again.
void ThemeChange::FadeAll(float alpha) {
    if (engine::GameObject* bg = mCurrentBG.Get()) {
        if (auto* group = bg->GetComponent<engine::CanvasGroup>()) engine::Tweens::Fade(group, alpha, FADE_TIME);
    }
    if (engine::GameObject* effect = mCurrentBGEffect.Get()) {
        if (auto* fader = effect->GetComponent<EffectAlphaUtility>()) fader->DOFade(alpha, FADE_TIME);
    }
}

void ThemeChange::HideBg() { FadeAll(0); }

void ThemeChange::ShowBg() { FadeAll(1); }

void ThemeChange::OnEnterActivityScene(const std::string& scene) {
    // Entering or leaving any other activity scene leaves the background as it is.
    if (scene == kButterflyScene) HideBg();
}

void ThemeChange::OnLeaveActivityScene(const std::string& scene) {
    if (scene == kButterflyScene) ShowBg();
}

// --- ThemeConfigColor -----------------------------------------------------------------------------------

void ThemeConfigColor::Awake() {
    Themes()->RegisterTheme(this);
    // Colours the graphic right away instead of at the next theme change.
    UpdateTheme(Themes()->CurrentUseTheme());
}

void ThemeConfigColor::OnDestroy() {
    // CurrentInstance can give null, in which case there is no manager left to unregister from.
    if (ThemeManager* themes = ThemeManager::CurrentInstance()) themes->UnRegisterTheme(this);
}

void ThemeConfigColor::UpdateTheme(const ThemeConfig* pThemeConfig) {
    // A null row keeps the colour that the graphic already has.
    if (!pThemeConfig) return;
    engine::Graphic* graphic = bindGraphic.Get();
    if (!graphic) return;
    const std::string* text = ThemeColorColumn(*pThemeConfig, colorType);
    const ThemeColors* colors = Themes()->ColorsOf(pThemeConfig->Id);
    // Three cases end in white: colorType names a column without a text, the manager holds no
    // colours for the row's id, or the column's text did not parse as a colour. Setting white
    // keeps the previous theme's colour from staying on.
    if (!text || !colors || !colors->Valid(colorType)) {
        Log::Error("ThemeConfigColor: \"" + (text ? *text : std::string()) + "\" is no colour");
        graphic->SetColor(engine::Color::White());
        return;
    }
    graphic->SetColor(colors->Of(colorType).ToColor());
}

// --- ThemeImg -------------------------------------------------------------------------------------------

bool ThemeImg::IsMaterialBound(ThemeImgType type) { return Themes()->MaterialOf(type) != nullptr; }

// Takes one of two paths. A kind with a shared material hands its graphic to the manager and never
// calls Draw; the other kinds register this component and draw themselves now and at each theme
// update.
void ThemeImg::Start() {
    theme = Themes()->CurrentUseTheme();
    if (IsMaterialBound(typeId)) {
        Themes()->RegisterButton(GetComponent<engine::Graphic>(), typeId);
        return;
    }
    Themes()->RegisterTheme(this);
    registered_ = true;
    Draw();
}

void ThemeImg::OnDestroy() {
    // Material-bound kinds never entered the registry, so they have nothing to take back.
    if (!registered_) return;
    if (ThemeManager* themes = ThemeManager::CurrentInstance()) themes->UnRegisterTheme(this);
}

// A null row is stored as well; Draw then logs it and leaves the last look in place.
void ThemeImg::UpdateTheme(const ThemeConfig* InTheme) {
    theme = InTheme;
    Draw();
}

void ThemeImg::Draw() {
    if (!theme) {
        Log::Error("theme is null!");
        return;
    }
    auto gradient = [this](engine::Color32 top, engine::Color32 bottom, float offset) {
        // Reuses the Gradient added by an earlier draw, so repeated theme changes do not pile up
        // components.
        Gradient* effect = gameObject()->GetOrAddComponent<Gradient>();
        effect->topColor = top;
        effect->bottomColor = bottom;
        effect->SetGradientOffsetValue(offset);
        effect->RefreshTopBottomColor(top, bottom);
    };
    switch (typeId) {
        case ThemeImgType::Gradient:
            gradient(ColumnColor(*theme, ThemeConfigEnum::BgTop), ColumnColor(*theme, ThemeConfigEnum::BgBottom), 0);
            break;
        case ThemeImgType::ButtomOverlayWhite:
            // The default Color32 is white, so this runs from white at the top to the theme's
            // BgBottom, with the gradient offset at 0.3.
            gradient(engine::Color32(), ColumnColor(*theme, ThemeConfigEnum::BgBottom), 0.3f);
            break;
        case ThemeImgType::CloseBtnColor:
            if (auto* image = GetComponent<engine::Image>()) image->SetColor(ColumnColor(*theme, ThemeConfigEnum::CloseBtn).ToColor());
            break;
        case ThemeImgType::ExtraArrowColor:
            if (auto* image = GetComponent<engine::Image>()) image->SetColor(ColumnColor(*theme, ThemeConfigEnum::BgBottom).ToColor());
            break;
        default: break;  // the material-bound kinds follow their material
    }
}

// --- LogoTheme ------------------------------------------------------------------------------------------

void LogoTheme::Awake() {
    if (!listening_) {
        EventDispatcher::AddEventListener(EventKey::E_ChangeTheme, this, &LogoTheme::UseTheme);
        listening_ = true;
    }
    UseTheme(Themes()->CurrentUseThemeID());
}

void LogoTheme::OnDestroy() {
    if (!listening_) return;
    EventDispatcher::RemoveEventListener(EventKey::E_ChangeTheme, this, &LogoTheme::UseTheme);
    listening_ = false;
}

// The id is ignored and the row is read from the manager, so the call from Awake and the event
// give the same result. Without an applied theme the logo keeps its colours.
void LogoTheme::UseTheme(int /*themeid*/) {
    const ThemeConfig* applied = Themes()->CurrentUseTheme();
    if (!applied) return;
    const engine::Color high = ColumnColor(*applied, ThemeConfigEnum::CellSelected).ToColor();
    const engine::Color low = ColumnColor(*applied, ThemeConfigEnum::Cell).ToColor();
    for (auto& image : logoImage_high) {
        if (engine::Image* i = image.Get()) i->SetColor(high);
    }
    for (auto& image : logoImage_low) {
        if (engine::Image* i = image.Get()) i->SetColor(low);
    }
    const engine::Color letter = ColumnColor(*applied, ThemeConfigEnum::CharColor).ToColor();
    const engine::Color selected = ColumnColor(*applied, ThemeConfigEnum::SelectCellBg).ToColor();
    auto animate = [](std::vector<engine::Handle<engine::Text>>& texts, engine::Color to) {
        for (auto& text : texts) {
            engine::Text* t = text.Get();
            if (!t) continue;
            // Ends a tween still running from an earlier change, so that two do not write the same
            // letter. If a second change comes 0.1 s after the first, the letter reaches the
            // second colour 0.4 s after the first change began.
            engine::Tweens::Kill(t);
            engine::Tweens::Color(t, to, kLetterTime);
        }
    };
    animate(logoChar, letter);
    animate(logoCharSelect, selected);
}

// The strings are the names by which template data refers to enum values and components. Renaming
// an enumerator or class in code should leave its string alone, or templates that use the old name
// no longer match.
void RegisterThemedViews() {
    engine::RegisterEnumNames<ThemeConfigEnum>({{"Id", ThemeConfigEnum::Id},
                                                {"ThemeType", ThemeConfigEnum::ThemeType},
                                                {"BgTop", ThemeConfigEnum::BgTop},
                                                {"BgBottom", ThemeConfigEnum::BgBottom},
                                                {"CloseBtn", ThemeConfigEnum::CloseBtn},
                                                {"CharColor", ThemeConfigEnum::CharColor},
                                                {"SelectCellBg", ThemeConfigEnum::SelectCellBg},
                                                {"UnlockLevel", ThemeConfigEnum::UnlockLevel},
                                                {"MapIcon", ThemeConfigEnum::MapIcon},
                                                {"BgName", ThemeConfigEnum::BgName},
                                                {"ThemeName", ThemeConfigEnum::ThemeName},
                                                {"BtnTop", ThemeConfigEnum::BtnTop},
                                                {"BtnBottom", ThemeConfigEnum::BtnBottom},
                                                {"WordTop", ThemeConfigEnum::WordTop},
                                                {"WordBottom", ThemeConfigEnum::WordBottom},
                                                {"AnswerTop", ThemeConfigEnum::AnswerTop},
                                                {"AnswerBottom", ThemeConfigEnum::AnswerBottom},
                                                {"Cell", ThemeConfigEnum::Cell},
                                                {"CellSelected", ThemeConfigEnum::CellSelected},
                                                {"Hint3", ThemeConfigEnum::Hint3}});
    engine::RegisterEnumNames<ThemeImgType>({{"Gradient", ThemeImgType::Gradient},
                                             {"Button", ThemeImgType::Button},
                                             {"CloseBtnColor", ThemeImgType::CloseBtnColor},
                                             {"ExtraArrowColor", ThemeImgType::ExtraArrowColor},
                                             {"TopSelectWordsBG", ThemeImgType::TopSelectWordsBG},
                                             {"TopAnswer", ThemeImgType::TopAnswer},
                                             {"ConstColorButton", ThemeImgType::ConstColorButton},
                                             {"ConstTopAnswer", ThemeImgType::ConstTopAnswer},
                                             {"ButtomOverlayWhite", ThemeImgType::ButtomOverlayWhite}});
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    registry.Register<ThemeChange>("ThemeChange");
    registry.Register<ThemeConfigColor>("ThemeConfigColor");
    registry.Register<ThemeImg>("ThemeImg");
    registry.Register<LogoTheme>("LogoTheme");
}

}  // namespace lexora
