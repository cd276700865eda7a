// The card event's one-tap guides and its help page, chained through archive integers (default 0):
// "CollectionEventGuideActivityOpen" (the event-open guide was shown), "CollectionEventGuideHelp" (the
// help page was seen), "CollectionEventGuideReward" (1: the stage-reward guide's first text shown, 2:
// done) and "CollectionEventGuideStarExchange". The main page chooses which guide comes next. Each guide
// puts its mask hole (and arrow) over its target and reacts to a tap on its mask button.
#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "ui/framework/pages/PageBase.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace lexora {

class CollectionEventGuideBase : public PageBase {
public:
    engine::Handle<engine::GameObject> maskPos, arrowPos;
    engine::Handle<engine::Button> maskButton;

protected:
    void PlaceAt(engine::Vec3 target);
    // The parameter's target, or the origin.
    engine::Vec3 ParamTarget() const;
    virtual void OnMaskTap() = 0;
    void OnAwake() override;
};

class UICollectionEventGuideActivityOpen : public CollectionEventGuideBase {
public:
    void OnBeginOpen(bool pIsBack) override;

protected:
    void OnMaskTap() override;
};

class UICollectionEventGuideHelp : public CollectionEventGuideBase {
public:
    void OnBeginOpen(bool pIsBack) override;

protected:
    void OnMaskTap() override;
};

class UICollectionEventGuideStageReward : public CollectionEventGuideBase {
public:
    static constexpr int kFirstText = 72011;
    static constexpr int kSecondText = 72015;
    static constexpr int kGuidePack = 19032;
    void OnBeginOpen(bool pIsBack) override;

    engine::Handle<engine::Text> descriptionText;

protected:
    void OnMaskTap() override;

private:
    void SecondStep();
};

class UICollectionEventGuideStarExchange : public CollectionEventGuideBase {
public:
    void OnBeginOpen(bool pIsBack) override;

protected:
    void OnMaskTap() override;
};

class UICollectionEventHelp : public PageBase {
public:
    void OnBeginOpen(bool pIsBack) override;

    engine::Handle<engine::Button> button;
    std::vector<engine::Handle<engine::GameObject>> objs;

    LEXORA_FIELDS(UICollectionEventHelp, button, objs);
};

}  // namespace lexora
