// The views that draw an avatar with its frame: UIHeadIconAndFrame (one avatar, still or animated, its
// frame and the gold light of special portraits), UIHead (the player's own head with crown and red flag),
// the profile page's list entries, and the loaders that find avatar and frame pictures among templates.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "meta/profile/HeadFrameManager.h"
#include "meta/profile/HeadIconManager.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class Sprite;
class Template;
}

namespace lexora {

namespace headviews {
std::string FramePath(int frameId);
std::string TourAvatarPath(int iconId);
// "UI/Portraits/Avatar/<(id mod 10000) div 100>/PortraitItem_<id>".
std::string PortraitPath(int iconId);
std::shared_ptr<engine::Sprite> LoadHeadFrame(int frameId);
std::shared_ptr<engine::Sprite> TryLoadHeadIconSpriteFromAll(int iconId);
std::shared_ptr<engine::Template> TryLoadDynamicHeadIconObj(int iconId);
}  // namespace headviews

class UIHeadIconAndFrame : public engine::Component {
public:
    engine::Handle<engine::GameObject> _headIcon, _headFrame, goldLight;
    engine::Handle<engine::Button> _button;

    void SetHeadIcon(int id);
    void SetSelfHeadIcon();
    void SetHeadFrame(int frameId);
    void SetSelfHeadFrame();
    void SetHeadIconObj(const std::shared_ptr<engine::Template>& prefab);
    void SetSprite(std::shared_ptr<engine::Sprite> sprite);
    void AddListener(std::function<void()> action);
    int HeadIconID() const { return _headIconID; }
    engine::Image* iconImage() const;
    engine::Image* frameImage() const;

private:
    int _headIconID = -1;

    LEXORA_FIELDS(UIHeadIconAndFrame, _headIcon, _headFrame, goldLight, _button);
};

class UIHead : public engine::Component {
public:
    engine::Handle<engine::GameObject> crownRoot, headFrameRedFlag;
    engine::Handle<UIHeadIconAndFrame> headIcon;

    void Awake() override;
    void OnDestroy() override;
    void Refresh();
    void LoadCrown();
    void LoadHeadIcon();
    void RefreshHeadFrameIcon();
    void CheckHeadFrame();

private:
    bool listening_ = false;

    LEXORA_FIELDS(UIHead, crownRoot, headIcon, headFrameRedFlag);
};

// One avatar entry of the profile page.
class UIHeadIconCell {
public:
    UIHeadIconCell(engine::GameObject* ui, int iconId, std::function<void(UIHeadIconCell&)> click);
    void RefreshBtnState();
    void PlayUnlockAnimation();
    int taskIconId() const { return iconId_; }
    HeadIconState taskState() const;
    engine::GameObject* ui() const { return ui_.Get(); }

private:
    engine::Handle<engine::GameObject> ui_;
    int iconId_;
    std::function<void(UIHeadIconCell&)> click_;
};

// One frame entry of the profile page: a copy of the task made when the list is built.
class UIHeadFrameCell {
public:
    UIHeadFrameCell(engine::GameObject* ui, const TaskInfoCell& task, std::function<void(UIHeadFrameCell&)> click);
    void RefreshBtnState();
    void PlayUnlockAnimation();
    TaskInfoCell task;
    engine::GameObject* ui() const { return ui_.Get(); }

private:
    engine::Handle<engine::GameObject> ui_;
    std::function<void(UIHeadFrameCell&)> click_;
};

}  // namespace lexora
