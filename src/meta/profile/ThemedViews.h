// Scene components that make parts of the screen follow the level theme (the themed text is ThemeText):
// - ThemeChange hosts the theme's background and background effect and cross-fades them on E_ChangeTheme,
//   one queued change after another; it hides them while the butterfly scene is shown.
// - ThemeConfigColor colours one graphic from one theme column.
// - ThemeImg draws gradients and image colours, or takes one of the shared materials the theme manager
//   recolours in place.
// - LogoTheme colours the game logo's tiles and letters from the applied theme.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "app/helpers/ITheme.h"
#include "data/records/ThemeConfig.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/profile/ThemeManager.h"
#include "engine/assets/BoundFields.h"

namespace lexora {

class ThemeChange : public engine::Component {
public:
    static constexpr float FADE_TIME = 0.5f;
    // Makes the background (or effect) of a theme without a parent; the theme manager's templates unless
    // set (tests).
    using Loader = std::function<engine::GameObject*(int themeId)>;
    Loader bgLoader, effectLoader;

    void Start() override;
    void OnDestroy() override;
    // Queues a background change.
    void ChangeTheme(int pThemeID);
    // Fades the current background and effect out to 0 or in to 1 (each when present).
    void HideBg();
    void ShowBg();

    int CurrentThemeID() const { return mCurrentThemeID; }
    bool IsChanging() const { return mIsChanging; }
    engine::GameObject* CurrentBG() const { return mCurrentBG.Get(); }
    engine::GameObject* CurrentBGEffect() const { return mCurrentBGEffect.Get(); }
    size_t Queued() const { return mThemeStack.size(); }

private:
    engine::Routine Change(int id);
    void NextChange();
    void OnEnterActivityScene(const std::string& scene);
    void OnLeaveActivityScene(const std::string& scene);
    void FadeAll(float alpha);

    int mCurrentThemeID = -1;
    engine::Handle<engine::GameObject> mCurrentBG, mCurrentBGEffect;
    std::deque<int> mThemeStack;
    bool mIsChanging = false;
    bool mRunning = false;
    bool listening_ = false;
};

class ThemeConfigColor : public engine::Component, public ITheme {
public:
    // Set on the template.
    ThemeConfigEnum colorType = ThemeConfigEnum::BgTop;
    engine::Handle<engine::Graphic> bindGraphic;

    void Awake() override;
    void OnDestroy() override;
    uint32_t Key() const override { return key_; }
    void SetKey(uint32_t key) override { key_ = key; }
    void UpdateTheme(const ThemeConfig* pThemeConfig) override;

private:
    uint32_t key_ = 0;

    LEXORA_FIELDS(ThemeConfigColor, colorType, bindGraphic);
};

class ThemeImg : public engine::Component, public ITheme {
public:
    // Set on the template.
    ThemeImgType typeId = ThemeImgType::Gradient;
    // The row last drawn.
    const ThemeConfig* theme = nullptr;

    void Start() override;
    void OnDestroy() override;
    uint32_t Key() const override { return key_; }
    void SetKey(uint32_t key) override { key_ = key; }
    void UpdateTheme(const ThemeConfig* InTheme) override;
    // The kinds that take a shared material and stay out of the registry.
    static bool IsMaterialBound(ThemeImgType type);

private:
    void Draw();
    uint32_t key_ = 0;
    bool registered_ = false;

    LEXORA_FIELDS(ThemeImg, typeId);
};

class LogoTheme : public engine::Component {
public:
    static constexpr float kLetterTime = 0.3f;
    // Set on the template.
    std::vector<engine::Handle<engine::Image>> logoImage_high, logoImage_low;
    std::vector<engine::Handle<engine::Text>> logoChar, logoCharSelect;

    void Awake() override;
    void OnDestroy() override;
    // Colours the tiles at once and the letters over kLetterTime, from the applied theme (which during a
    // preview is the previewed one), whatever the id.
    void UseTheme(int themeid);

private:
    bool listening_ = false;

    LEXORA_FIELDS(LogoTheme, logoImage_high, logoImage_low, logoChar, logoCharSelect);
};

// The components' names for templates.
void RegisterThemedViews();

}  // namespace lexora
