// The scene list "Butterfly_SceneList": one item per scene, the running one first, then by id from the
// highest; an item shows the scene's picture, name, whether it runs, and its hatch progress; a tap on an
// open scene (or a past one the player hatched in) opens its scene page. UIButterFlyInfoEntrance, the
// butterfly banner of the older info page, opens it.
#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "meta/info/InfoApi.h"
#include "ui/framework/pages/PageBase.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class Button;
class Image;
class SpriteAtlas;
class Text;
}  // namespace engine

namespace lexora {

class AnimatedSlider;
class ButterflyScene;

class ButterFlySceneItem : public engine::Component {
public:
    void Init(ButterflyScene* scene, int index);
    void RefreshState(ButterflyScene* scene, int index);
    void OnClickScene();
    void OnDestroy() override;
    // Open (unlocked and running) and locked (not open and never hatched in).
    static bool IsOpen(const ButterflyScene& scene);
    static bool IsLocked(const ButterflyScene& scene);

    engine::Handle<engine::Text> title, progress;
    engine::Handle<engine::GameObject> isOpeningImg, mask;
    engine::Handle<AnimatedSlider> slider;
    engine::Handle<engine::Button> butterflyScene;
    engine::Handle<engine::Image> bg;
    // The scene shown; the hatch listener and the tap look it up again by sceneId, since the manager
    // rebuilds its scenes when configuration or the cloud copy arrives.
    ButterflyScene* scene = nullptr;
    int sceneId = 0;
    int Index = 0;
    int maxButterflyNum = 0;

private:
    void OnHatchDone();
    bool listening_ = false;

    LEXORA_FIELDS(ButterFlySceneItem, title, progress, isOpeningImg, mask, slider, butterflyScene, bg);
};

class UIButterFlySceneList : public PageBase {
public:
    static constexpr const char* kPageName = "Butterfly_SceneList";
    // The scenes in list order: the running scene first, then by id from the highest (a copy: the
    // manager's own list keeps its order).
    static std::vector<ButterflyScene*> Ordered();

    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;

    engine::Handle<engine::GameObject> sceneParent, bSceneItem;
    engine::Handle<engine::Button> closeBtn;
    std::vector<engine::Handle<ButterFlySceneItem>> items;

    LEXORA_FIELDS(UIButterFlySceneList, sceneParent, bSceneItem, closeBtn);
};

// The butterfly banner of the older info page: the running scene's banner picture; before the unlock
// level the level that unlocks it; "coming" while the function is switched off. Its tap opens the scene
// list. The season tutorial that the butterfly asks for is queued over the page, pointing at it.
class UIButterFlyInfoEntrance : public InfoEntranceBase {
public:
    static constexpr const char* kAtlas = "Atlas/ButterflyList";
    static constexpr const char* defaultBgName = "HD_Butterfly_banner_info0";
    // "Unlocks at level {0}".
    static constexpr int kUnlockTextId = 82131;

    void Awake() override;
    void Refresh() override;
    void OnClickEntrance();
    bool GuideDue() override;
    void QueueGuide(const std::string& pageName) override;
    nlohmann::ordered_json DriverState() const override;

    engine::Handle<engine::Button> entrance;
    engine::Handle<engine::Text> unLock, title, describe, coming;
    engine::Handle<engine::Image> bg;

private:
    void ShowBanner(const std::string& sprite);
    std::shared_ptr<engine::SpriteAtlas> atlas;
    std::string shownBanner_;

    LEXORA_FIELDS(UIButterFlyInfoEntrance, entrance, unLock, title, describe, coming, bg);
};

}  // namespace lexora
