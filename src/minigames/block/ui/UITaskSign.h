// The block page's task sign: at every start of a journey game it drops in with the level's target (the
// title, then the gems to collect, the cells to erase or the score to reach, each as an item), stands,
// and fades out while its items fly to their targets in the top bar; it holds the input lock for its
// 2.5 s. The flight itself is the page's (it knows the targets): the sign hands it each item.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "minigames/block/GameModeType.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class Graphic;
class Text;
}  // namespace engine

namespace lexora::block {

class UIItem;

class UITaskSign : public engine::Component {
public:
    static constexpr int kGems = 5;

    // Gem item 1 is the template's; items 2 to 5 are copies of it in the gem container. The sign hides.
    void Awake() override;
    void OnDisable() override;

    void ShowTaskSign();
    // Only the current mode's items show, with their contents.
    void RefreshState();
    void SetItemContent();
    // Ends a running sign at once: hidden, its lock given back.
    void Stop();
    bool Showing() const { return mRoutine.IsRunning(); }

    // Set on the template.
    engine::Handle<engine::Text> TitleText;
    engine::Handle<UIItem> EraseCells, AchieveScore, GemItem;
    engine::Handle<engine::GameObject> CollectProp;
    std::vector<engine::Handle<UIItem>> CollectArr;
    GameModeType mCurrGameModeType = GameModeType::Normal;

    // The flight of an item to its target (item, target index); the page sets it.
    std::function<void(UIItem*, int)> flyItem;

private:
    void MakeGems();
    engine::Routine Timeline();
    void Draw(float t);
    void Fly();
    std::vector<engine::Graphic*> Faded() const;

    engine::RoutineHandle mRoutine;
    // Each faded graphic's colour at rest, so every fade starts from it.
    std::map<const engine::Graphic*, engine::Color> mRestColours;
    engine::Vec2 mRest;
    bool mRestKnown = false;

    LEXORA_FIELDS(UITaskSign, TitleText, EraseCells, AchieveScore, CollectProp, GemItem);
};

}  // namespace lexora::block
