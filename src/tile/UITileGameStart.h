// The start page of the weekly tile activity ("UITileGameStart"): the week's levels as a vertical map
// of sections of ten, streamed one section a frame, with a plane on the level the start button plays,
// the countdown to the week's end and the tower entrance. After a won level the plane hops forward to
// the new current level (back after a roll-back), the tower balloon and first tower page follow, and a
// pending checkpoint gift is scrolled to and opened, one per opening. The map's tutorials (activity
// open, quick enter, checkpoint gift, repeat play) run on the guide overlay, at most one at a time.
// In a week with add levels (the portrait mini-game's extra levels) an acorn marker stands on the
// first add level until their introduction; the introduction's acorn flies into the portrait entrance
// and the map grows to the levels of the stage reached.
//
// Input locks: every sequence holds its count in an InputLockGuard; the count the page takes before a
// plane flight is handed to the flight, which gives it back when it lands. A page closed mid-sequence
// stops its routines, and their guards give their counts back.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "tile/TileLevelParams.h"
#include "tile/guide/TileGuideFlags.h"
#include "ui/framework/pages/PageBase.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class Button;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine

namespace lexora {

class InputLockGuard;
class TowerTopEntrance;
class UICountDown;
class UIMapItem;
class UIMapSection;

class UITileGameStart : public PageBase {
public:
    static constexpr const char* kPageName = "UITileGameStart";
    static constexpr const char* kSectionPath = "UI/TileGame/MapItems/MapSection";
    static constexpr float kFocusHeight = 750;
    static constexpr float kViewHeight = 1500;
    static constexpr float kTopSpace = 600;
    // The acorn flight of the add levels' introduction: the acorn's move, and the map's scroll back to
    // the plane after it.
    static constexpr float kAcornFlight = 1.0f;
    static constexpr float kAcornWait = 1.1f;
    static constexpr float kPlaneScroll = 1.5f;
    // The shop's scene code of the tile activity's pages, for the purchase rows made from them.
    static constexpr int kShopScene = 4;

    // Where the plane stands and the furthest level it revealed; kept while the game runs (-1 at start,
    // 1 when a new map begins).
    static inline int showingLevelId = -1;
    static inline int showingMaxLevelId = -1;

    // One hop of the last plane flight, for the checks of its timing.
    struct Hop {
        int level;
        float duration;
        engine::Ease ease;
    };

    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    void OnOpened(bool pIsBack) override;
    void OnBeginClose() override;
    void RegisterEvents() override;
    void UnregisterEvents() override;
    void LateUpdate() override;

    // --- Map ---
    int NeedToShowLevelId() const;
    // The number of levels the map shows, its content height, and the content's y that focuses a height.
    int ShownLevelCount() const;
    float calculateContentHeight() const;
    float FocusY(float height) const;
    // The content's y that shows the top of the map.
    float MapTopY() const;
    UIMapSection* getOrInitSection(int sectionId);
    UIMapItem* getMapItemByLevelIndex(int levelIndex);
    void Refresh();
    const std::vector<UIMapSection*>& MapSections() const { return mapSections; }
    float ContentY() const;
    void SetContentY(float y);

    // --- Flow ---
    void onEnableContinue();
    void tryShowGuide();
    // The add-level guides offered when the page opens (the add-level guide, or its special form, then
    // the introduction); false when none is due and the opening goes straight on.
    bool RouteAddLevelGuides();
    // The add levels' introduction: the marker's acorn flies into the portrait entrance, the map grows
    // and scrolls back to the plane, then the opening goes on.
    engine::Routine AddLevelInitStart();
    void OnClickStart();
    void OnClickClose();
    void OnClickHelp();

    // Set on the template.
    engine::Handle<UICountDown> timeCountDown;
    engine::Handle<engine::Button> startButton, closeButton, helpButton;
    engine::Handle<engine::GameObject> startButtonMask;
    engine::Handle<engine::ScrollRect> mapScrollRect;
    engine::Handle<engine::GameObject> airplane, acornTrans, portraitEntrance;
    engine::Handle<TowerTopEntrance> towerTopEntrance;
    engine::Handle<engine::Text> titleText;

    std::shared_ptr<TileGameStartParams> startParams;
    int isGuiding = 0;
    std::vector<Hop> lastFlight;

private:
    engine::Routine Sequence(bool isLevelPass, std::unique_ptr<InputLockGuard> handed);
    engine::Routine airplaneMove(bool isLevelPass, std::unique_ptr<InputLockGuard> handed);
    engine::Routine airplaneMoveTo(engine::Vec2 target, float time, engine::Ease ease);
    engine::Routine CheckTowerTop();
    engine::Routine tryOpenGifts();
    // The tutorials of the map (UITileGameStartGuides.cpp): each shows one step on a guide overlay and
    // clears its flag when the player has tapped through it.
    void ShowStartButtonGuide(TileGuide flag, int textId);
    bool ShowCheckPointGiftGuide();
    bool ShowRepeatPlayGuide();
    engine::Routine RepeatPlayGuide(engine::Handle<UIMapItem> node);
    // One step on the template's overlay highlighting the image of the node. The flag's key is cleared
    // when the player has tapped through it, then `after` runs (with the guide no longer counted). An
    // add-level step has no arrow, lets the background count as the highlight and draws it with the
    // top mask.
    class UITileGameGuide* ShowOneStepGuide(const char* templateName, const std::string& flagKey, const std::string& message,
                                            engine::GameObject* highlight, std::function<void()> onClick,
                                            std::function<void()> after = {}, bool addLevelStep = false, float yOffset = 0);
    void ShowAddLevelGuide(bool special);
    void ShowAddLevelIntroGuide();
    // Scrolls to the map top (0.02 s), then shows the guide.
    engine::Routine ShowAtMapTop(std::function<void()> show);
    // After the add-level guide: the introduction when it is due, else the opening goes on.
    void AfterAddLevelGuide();
    bool FirstEntryIncomplete() const;
    // The marker on the first add level while their introduction is to come; hidden otherwise.
    void PlaceAcornMarker();
    void BuildMap();
    // Builds the map and places the plane; a rebuild (new configuration) keeps the plane before the add
    // levels while their guide is to come.
    void SetUpMap(bool rebuild = false);
    void ClearMap();
    void PlaceAirplane();
    void RefreshTowerEntrance();
    // The tile portrait entrance: its place, whether it shows, its bar before the acorns just won.
    void RefreshPortraitEntrance();
    // The marker hides and the portrait entrance appears with its "Portrait" animation.
    void RevealPortraitEntrance();
    // Tweens the content to y (a tween already moving it stops).
    void ScrollContent(float y, float time, engine::Ease ease);
    void refreshLevelMap();
    engine::RectTransform* Content() const;

    std::vector<UIMapSection*> mapSections;
    std::vector<UIMapSection*> showingMapSections;
    UIMapSection* topSection = nullptr;
    UIMapSection* bottomSection = nullptr;
    engine::Sequence acornFlight_;
    bool isInitialized = false;
    int builtEventId_ = -2;
    int builtLevels_ = -1;

    LEXORA_FIELDS(UITileGameStart, timeCountDown, startButton, startButtonMask, closeButton, helpButton, mapScrollRect,
                  airplane, acornTrans, towerTopEntrance, portraitEntrance, titleText);
};

}  // namespace lexora
