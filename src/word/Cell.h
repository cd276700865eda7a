// One letter on the word board, made from the template "UI/Game/Cell": its grid place, its answer, the
// board-hint and daily-spyglass marks, the collectible on it, and its animations (shakes, hover, erase,
// moves). The board controller pools and drives the cells; the cell follows the level theme.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/assets/BoundFields.h"
#include "engine/tween/Tween.h"
#include "app/helpers/ITheme.h"
#include "word/CellCollectType.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace lexora {

class GameController;
class MapCellData;

class Cell : public engine::Component, public ITheme {
public:
    enum class CellAnim { ShakeHorizontal = 0, ShakeVertical = 1, ShakeExtraWord = 2, Erase = 3, Hover = 4, Hover2Normal = 5, Normal = 6 };

    static constexpr float DAILY_PROMPT_EFFECT_TIME = 0.6f;
    static constexpr const char* DAILY_PROMPT_EFFECT = "Effect/effect_heidian_xishou_Daily_Delay";
    static constexpr const char* PROMPT_EFFECT = "Effect/SelectWord";
    static constexpr float DAILY_FADE_PERCENT = 0.7f;
    static constexpr float DAILY_FADE_TIME = 0.2f;
    static constexpr float MOVE_TIME = 0.2f;

    // Shows the cell as the letter of the cell data, with the given collectible.
    void Init(GameController* controller, const MapCellData& data, CellCollectType collectType);
    // Plays an animation of the template's animator.
    void PlayAnim(CellAnim anim);
    // After the delay (at once when it is 0 or less): Hover when hover, else Hover2Normal when
    // fadeToNormal, else Normal.
    void SetHoverState(bool hover, bool fadeToNormal, float delay);
    // The board-hint mark; switching it on removes the daily mark.
    void SetPromptActive(bool on);
    // The daily-spyglass mark; refused (and removed) while the board-hint mark is on.
    void SetDailyPromtActive(bool on);
    void SetCocoon(int id);
    void RefreshCellCollectState(CellCollectType type);
    void ClearCollectItem();
    // Moves the cell's local position to the place (its grid place) over the duration. Every move of
    // the cell goes through this one tween: a move still running is dropped where the cell stands and
    // the new one goes on from there, so the last move asked for always ends on its place (two moves
    // on one cell, a fall and a column closing in, once fought and the one ending last won).
    engine::Tween& MoveTo(engine::Vec3 place, float duration);
    // Ends the move where it is.
    void KillMoves();
    // Darkens letter and tile for the duration (0.2 s fades either way).
    void PlayDailyDarkAnim(float duration);
    // Parks the cell off screen and clears the animator's values (before it goes back to the pool).
    void ResetAni();
    void CancelSelect() { PlayAnim(CellAnim::Normal); }
    // Same place and letter.
    bool Equals(const Cell& other) const { return PosX == other.PosX && PosY == other.PosY && Character == other.Character; }
    // Shows or hides the board-hint effect without changing the mark (the play page closing hides it).
    void ShowPromptEffect(bool show);
    bool HasPromptEffect() const { return static_cast<bool>(promptEffect); }
    bool HasDailyPromptEffect() const { return static_cast<bool>(dailyPromptEffect); }

    uint32_t Key() const override { return key_; }
    void SetKey(uint32_t key) override { key_ = key; }
    void UpdateTheme(const ThemeConfig* InTheme) override;

    void OnDisable() override;

    int PosX = 0;
    int PosY = 0;
    char16_t Character = 0;
    int AnswerIndex = 0;
    bool HintFind = false;
    bool DailyHintFind = false;
    int Cocoon = 0;
    bool HasAcorn = false;
    int LetterIndex = 0;
    int ShellId = 0;
    CellCollectType CollectType = CellCollectType::None;

    // Set on the template.
    engine::Handle<engine::GameObject> root;  // parent of the daily mark
    engine::Handle<engine::Animator> anim;
    engine::Handle<engine::Text> charText;
    engine::Handle<engine::Text> charTextHover;
    engine::Handle<engine::Image> cellImg;
    engine::Handle<engine::Image> cellHoverImg;
    engine::Handle<engine::Image> cocoonImg;
    engine::Handle<engine::Image> acronImg;
    engine::Handle<engine::Image> shellImg;

    engine::Color charColor = engine::Color::Black();
    engine::Color selectCharColor = engine::Color::White();
    engine::Color cellColor = engine::Color::White();
    engine::Color cellHoverColor = engine::Color::White();
    engine::Color charDailyFadeColor = engine::Color::Black();
    engine::Color cellDailyFadeColor = engine::Color::White();

private:
    void DestroyEffect(engine::Handle<engine::GameObject>& effect);
    void ApplyColors();

    uint32_t key_ = 0;
    bool mIsHover = false;
    bool mNeedFadeToNormal = false;
    engine::Tween mMoveTween;
    engine::Tween mDarkCharTween;
    engine::Tween mDarkCellTween;
    engine::Handle<engine::GameObject> promptEffect;
    engine::Handle<engine::GameObject> dailyPromptEffect;

    LEXORA_FIELDS(Cell, root, anim, charText, charTextHover, cellImg, cellHoverImg, cocoonImg, acronImg, shellImg,
                  charColor, selectCharColor, cellColor, cellHoverColor);
};

}  // namespace lexora
