/*
 * Drives one pooled letter cell. Init copies the cell data, registers the cell for theme changes,
 * drops what its last use left behind and then puts the marks and the collectible back from the
 * data. The two hint marks exclude each other, with the board hint winning, and both keep their
 * effect object in a handle that is also the test for "already shown". Delayed actions hold the
 * cell or effect by handle and check it when they run, since either may be gone by then.
 */
#include "word/Cell.h"

#include "app/helpers/CommonMethod.h"
#include "app/resources/ResourcesManager.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "data/records/ThemeConfig.h"
#include "app/helpers/ThemeCatalog.h"
#include "word/MapCellData.h"
#include "events/butterfly/ButterflyApi.h"
#include "app/helpers/WordText.h"
#include "ui/framework/widgets/PageParts.h"

namespace lexora {

namespace {

// A theme colour text read into the colour; an unreadable text leaves it.
void ReadColor(const std::string& html, engine::Color& out) {
    engine::Color32 c;
    if (engine::ParseHtmlColor(html, &c)) out = c.ToColor();
}

// Scales the three colour channels by 0.7 and makes the result opaque: white becomes (0.7, 0.7,
// 0.7, 1).
engine::Color Darkened(engine::Color c) {
    return {c.r * Cell::DAILY_FADE_PERCENT, c.g * Cell::DAILY_FADE_PERCENT, c.b * Cell::DAILY_FADE_PERCENT, 1};
}

}  // namespace

void Cell::Init(GameController*, const MapCellData& data, CellCollectType collectType) {
    PosX = data.column;
    PosY = data.row;
    Character = data.letter;
    AnswerIndex = data.belongWordIndex;
    HintFind = data.hintFind;
    DailyHintFind = data.dailyHintFind;
    Cocoon = data.cocoon;
    LetterIndex = data.letterIndex;
    CollectType = collectType;

    const std::string letter = wordtext::ToUtf8(Character);
    if (engine::Text* t = charText.Get()) t->SetText(letter);
    if (engine::Text* t = charTextHover.Get()) t->SetText(letter);

    // A pooled cell is registered again at every use: its earlier key goes first.
    ThemeCatalog& themes = ThemeCatalog::Current();
    themes.UnRegisterTheme(this);
    themes.RegisterTheme(this);
    UpdateTheme(themes.CurrentUseTheme());

    DestroyEffect(promptEffect);
    DestroyEffect(dailyPromptEffect);
    // Has to come before the marks, because switching the board hint on starts the hover
    // animation, which this would end.
    PlayAnim(CellAnim::Normal);
    // When the data sets both flags, this call clears DailyHintFind, so the next line does nothing
    // and only the board hint appears.
    if (HintFind) SetPromptActive(true);
    if (DailyHintFind) SetDailyPromtActive(true);
    SetCocoon(Cocoon);
    // Comes last because the collect type decides: any type but Cocoon hides the picture that
    // SetCocoon may just have shown.
    RefreshCellCollectState(CollectType);
}

void Cell::UpdateTheme(const ThemeConfig* InTheme) {
    if (!InTheme) return;
    ReadColor(InTheme->CharColor, charColor);
    ReadColor(InTheme->SelectCellBg, selectCharColor);
    ReadColor(InTheme->Cell, cellColor);
    ReadColor(InTheme->CellSelected, cellHoverColor);
    // Derived after the reads above, so the dark shades follow the new theme; a null theme leaves
    // all the colours as they were.
    charDailyFadeColor = Darkened(charColor);
    cellDailyFadeColor = Darkened(cellColor);
    ApplyColors();
}

void Cell::ApplyColors() {
    if (engine::Text* t = charText.Get()) t->SetColor(charColor);
    if (engine::Text* t = charTextHover.Get()) t->SetColor(selectCharColor);
    if (engine::Image* i = cellImg.Get()) i->SetColor(cellColor);
    if (engine::Image* i = cellHoverImg.Get()) i->SetColor(cellHoverColor);
}

void Cell::PlayAnim(CellAnim which) {
    engine::Animator* a = anim.Get();
    // Writes both bools each time, so neither keeps a value from an earlier state: Hover is
    // (false, true), Hover2Normal (true, false), Normal (false, false).
    auto hover = [a](bool fadeOut, bool on) {
        if (!a) return;
        a->SetBool("HoverFadeOut", fadeOut);
        a->SetBool("Hover", on);
    };
    switch (which) {
        case CellAnim::ShakeHorizontal:
            if (a) a->SetTrigger("Shake");
            break;
        case CellAnim::ShakeVertical:
            if (a) a->SetTrigger("Shake2");
            break;
        case CellAnim::ShakeExtraWord:
            if (a) a->SetTrigger("Shake3");
            break;
        case CellAnim::Erase:
            DestroyEffect(promptEffect);
            DestroyEffect(dailyPromptEffect);
            if (a) a->SetBool("Ease", true);
            break;
        case CellAnim::Hover: hover(false, true); break;
        case CellAnim::Hover2Normal: hover(true, false); break;
        case CellAnim::Normal: hover(false, false); break;
    }
}

void Cell::SetHoverState(bool hover, bool fadeToNormal, float delay) {
    // The flags are shared by all pending calls. After SetHoverState(false, true, 0.5) and then
    // SetHoverState(true, false, 0), the action due at 0.5 s plays Hover, not the fade.
    mIsHover = hover;
    mNeedFadeToNormal = fadeToNormal;
    // The delayed action plays what the flags say when it runs.
    engine::Handle<Cell> self(this);
    CommonMethod::DoAfterTime(
        delay,
        [self] {
            Cell* c = self.Get();
            if (!c) return;
            c->PlayAnim(c->mIsHover ? CellAnim::Hover : c->mNeedFadeToNormal ? CellAnim::Hover2Normal : CellAnim::Normal);
        },
        this);
}

void Cell::SetPromptActive(bool on) {
    HintFind = on;
    if (!on) {
        DestroyEffect(promptEffect);
        PlayAnim(CellAnim::Normal);
        return;
    }
    // HintFind is already true here; the daily mark and its effect are removed before the board
    // hint's effect is made.
    SetDailyPromtActive(false);
    if (!promptEffect) {
        engine::GameObject* effect = ResourcesManager::Instance()->Instantiate(PROMPT_EFFECT, gameObject(), true);
        if (effect) {
            effect->SetLocalPosition(engine::Vec3());
            effect->SetLocalRotation(engine::Quat::Identity());
            effect->SetLocalScale(engine::Vec3::One());
            promptEffect = effect;
        }
    }
    SetHoverState(true, false, 0);
}

void Cell::ShowPromptEffect(bool show) {
    if (engine::GameObject* effect = promptEffect.Get()) effect->SetActive(show);
}

void Cell::SetDailyPromtActive(bool on) {
    // Switching on while the board hint is set ends here too, so a refused daily mark also loses
    // its flag and any effect it had.
    if (!on || HintFind) {
        DailyHintFind = false;
        DestroyEffect(dailyPromptEffect);
        return;
    }
    DailyHintFind = true;
    if (dailyPromptEffect) return;
    engine::GameObject* parent = root ? root.Get() : gameObject();
    engine::GameObject* effect = ResourcesManager::Instance()->Instantiate(DAILY_PROMPT_EFFECT, parent, true);
    if (!effect) return;
    effect->SetLocalPosition(engine::Vec3());
    effect->SetLocalRotation(engine::Quat::Identity());
    effect->SetLocalScale(engine::Vec3::One());
    effect->SetAsFirstSibling();
    dailyPromptEffect = effect;
    // The effect's "Image" child stays hidden for the first 0.6 s. If the effect is destroyed in
    // that time, the handle comes back empty and nothing is shown.
    if (engine::GameObject* image = effect->FindChild("Image")) {
        image->SetActive(false);
        engine::Handle<engine::GameObject> shown(image);
        CommonMethod::DoAfterTime(
            DAILY_PROMPT_EFFECT_TIME,
            [shown] {
                if (engine::GameObject* i = shown.Get()) i->SetActive(true);
            },
            this);
    }
}

void Cell::SetCocoon(int id) {
    Cocoon = id;
    // The picture shows only while an activity shows cocoons on the board.
    SetShown(cocoonImg, id >= 1 && ButterflyApi::Current().ShowsCocoons());
}

void Cell::RefreshCellCollectState(CellCollectType type) {
    SetShown(cocoonImg, type == CellCollectType::Cocoon);
    SetShown(acronImg, type == CellCollectType::Acron);
    SetShown(shellImg, type == CellCollectType::Shell);
    // Narrows the first line's answer: the cocoon picture stays only with an id of 1 or more and
    // an activity that shows cocoons.
    if (type == CellCollectType::Cocoon) SetCocoon(Cocoon);
}

void Cell::ClearCollectItem() {
    HasAcorn = false;
    SetShown(cocoonImg, false);
    SetShown(acronImg, false);
    SetShown(shellImg, false);
    CollectType = CellCollectType::None;
}

engine::Tween& Cell::MoveTo(engine::Vec3 place, float duration) {
    mMoveTween.Kill();
    mMoveTween = engine::Tweens::LocalMove(gameObject(), place, duration);
    // The reference is to the cell's own member, so the next MoveTo replaces the tween behind it.
    return mMoveTween;
}

void Cell::KillMoves() { mMoveTween.Kill(); }

void Cell::PlayDailyDarkAnim(float duration) {
    engine::Text* text = charText.Get();
    engine::Image* image = cellImg.Get();
    if (text) mDarkCharTween = engine::Tweens::Color(text, charDailyFadeColor, DAILY_FADE_TIME);
    if (image) mDarkCellTween = engine::Tweens::Color(image, cellDailyFadeColor, DAILY_FADE_TIME);
    engine::Handle<Cell> self(this);
    // With a duration of 1 the cell is dark at 0.2 s, starts back at 1.0 s and has its colours
    // again at 1.2 s. The colours are read when this runs, so a theme changed meanwhile ends in
    // its new colours.
    engine::Tweens::DelayedCall(duration, [self] {
        Cell* c = self.Get();
        if (!c) return;
        if (engine::Text* t = c->charText.Get()) c->mDarkCharTween = engine::Tweens::Color(t, c->charColor, DAILY_FADE_TIME);
        if (engine::Image* i = c->cellImg.Get()) c->mDarkCellTween = engine::Tweens::Color(i, c->cellColor, DAILY_FADE_TIME);
    }).SetTarget(this);
}

void Cell::ResetAni() {
    gameObject()->SetLocalPosition(engine::Vec3(2000, 2000, 2000));
    if (engine::Animator* a = anim.Get()) {
        for (const char* name : {"Shake", "Shake2", "Shake3", "Hover", "Ease", "HoverFadeOut"}) a->SetBool(name, false);
    }
}

void Cell::DestroyEffect(engine::Handle<engine::GameObject>& effect) {
    // Destroyed at once and the handle emptied, so a mark switched on right afterwards, as in
    // Init, makes a fresh effect.
    if (engine::GameObject* e = effect.Get()) engine::DestroyImmediate(e);
    effect.Reset();
}

void Cell::OnDisable() {
    // A disabled cell gets no theme changes; Init registers it again at its next use.
    ThemeCatalog::Current().UnRegisterTheme(this);
    KillMoves();
}

}  // namespace lexora
