// The heart counters of the tile activity.
//
// UITileHeart, on the activity's own pages: the count, the add mark while hearts are missing, and the
// countdown to the next heart ("Full" when none is missing). It is what credits hearts while the game
// runs: the countdown's end adds the heart that came due, and each showing credits the time the
// counter was not shown. A tap shows "Your lives are full." or opens the refill page.
//
// UITileHeartGame, on the play page: the count and the time to the next heart (text 95002 when full);
// its countdown has no end callback, so it credits nothing. Its tap does what UITileHeart's does.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace lexora {

class UICountDown;

class UITileHeart : public engine::Component {
public:
    static constexpr const char* kFullText = "Full";
    static constexpr const char* kFullToast = "Your lives are full.";
    static constexpr float kToastSeconds = 2.5f;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void UpdateUI();
    void CheckCountDown();
    // The listeners of a spent heart and of added hearts.
    void ConsumeHeart();
    void RecoverHeart(int count);
    // The countdown's end: the heart that came due.
    void RecoverHeartOne();
    // Full: the toast; otherwise the refill page.
    static void ClickBtn();

    // Set on the template.
    engine::Handle<engine::Text> heartCount;
    engine::Handle<engine::Button> btn, heartBtn;
    engine::Handle<UICountDown> countDown;
    engine::Handle<engine::GameObject> addImage;

private:
    int consumeToken_ = 0;
    int recoverToken_ = 0;

    LEXORA_FIELDS(UITileHeart, heartCount, btn, heartBtn, countDown, addImage);
};

class UITileHeartGame : public engine::Component {
public:
    static constexpr int kFullTextId = 95002;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    void RefreshUI(int count);

    // Set on the template.
    engine::Handle<engine::Text> num;
    engine::Handle<engine::Button> btn;
    engine::Handle<UICountDown> countDown;

private:
    int recoverToken_ = 0;

    LEXORA_FIELDS(UITileHeartGame, num, btn, countDown);
};

}  // namespace lexora
