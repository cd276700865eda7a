/*
 * Plays the counter as one coroutine that runs on the play page, which can go on while the
 * counter's own object is inactive. Init stores the page and the stock, PlayCount does nothing
 * when the page is gone or inactive, and CountAnimation slides in, rolls the number and slides
 * out, with kMoveTime for each step. After Init, beeCount changes only by the amounts passed in
 * and is not read from the player data again.
 */
#include "word/ui/UIBeeIcon.h"

#include <cmath>

#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "engine/GameObject.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "word/GameController.h"
#include "word/ui/UiGameMenu.h"

namespace lexora {

void UIBeeIcon::Init(UiGameMenu* pUiGameMenu) {
    uiGameMenu = pUiGameMenu;
    const PlayerData* player = DataManager::Player.get();
    beeCount = player ? player->GetBee() : 0;
    if (engine::Text* text = beeCountText.Get()) text->SetText(std::to_string(beeCount));
    gameObject()->SetActive(false);
}

void UIBeeIcon::PlayCount(int change) {
    UiGameMenu* page = uiGameMenu.Get();
    if (!page || !page->gameObject()->ActiveInHierarchy()) return;
    page->StartRoutine(CountAnimation(change));
}

engine::Routine UIBeeIcon::CountAnimation(int change) {
    // Runs on the page: the counter itself may be gone after any wait.
    engine::Handle<UIBeeIcon> self(this);
    const UiGameMenu* page = uiGameMenu.Get();
    const GameController* board = page ? page->Controller() : nullptr;
    if (board && board->isOnSucceed) co_return;
    gameObject()->SetActive(true);
    if (engine::SkeletonAnimation* bee = beeAni.Get()) bee->SetAnimation(0, kFlightAnimation, true);
    if (engine::Text* text = beeCountText.Get()) text->SetText(std::to_string(beeCount));
    engine::RectTransform* rect = engine::RectTransform::Of(beeIconRt ? beeIconRt.Get() : gameObject());
    if (rect) {
        rect->SetAnchoredPosition(sourcePos);
        engine::Tweens::AnchorPos(rect, targetPos, kMoveTime).SetEase(engine::Ease::OutBack);
    }
    co_await engine::WaitSeconds(kMoveTime);
    if (!self) co_return;

    // The tween's callback runs after this code has moved on, so it holds the text by handle and
    // looks it up for each value.
    engine::Handle<engine::Text> shown(beeCountText);
    if (engine::Text* text = shown.Get()) {
        engine::Tweens::Float(static_cast<float>(beeCount), static_cast<float>(beeCount + change), kMoveTime, [shown](float v) {
            // Truncation keeps whole numbers on show: on the way from 5 to 3, the value 4.6 shows
            // as 4.
            if (engine::Text* t = shown.Get()) t->SetText(std::to_string(static_cast<int>(std::trunc(v))));
        }).SetTarget(text);
    }
    // The tween took its start and end by value, so the stored count can move on at once; a change
    // that starts during the roll counts from the new number.
    beeCount += change;
    co_await engine::WaitSeconds(kMoveTime);
    if (!self) co_return;

    rect = engine::RectTransform::Of(beeIconRt ? beeIconRt.Get() : gameObject());
    if (rect) engine::Tweens::AnchorPos(rect, sourcePos, kMoveTime);
    co_await engine::WaitSeconds(kMoveTime);
    if (self) gameObject()->SetActive(false);
}

}  // namespace lexora
