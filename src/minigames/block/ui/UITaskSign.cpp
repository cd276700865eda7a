/*
 * Runs the task sign from one routine. ShowTaskSign ends an earlier run, fills in the current
 * mode's items, records their colours and starts Timeline, which redraws the sign each frame from
 * the seconds elapsed. Position and alpha are worked out from stored rest values, so a run can be
 * cut short and repeated without drift. Once the fade begins, Fly hands the shown items to the
 * page's callback.
 */
#include "minigames/block/ui/UITaskSign.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/assets/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "minigames/block/ChessboardData.h"
#include "minigames/block/GameManager.h"
#include "minigames/block/GameMode.h"
#include "minigames/block/ui/BlockWidgets.h"
#include "minigames/block/ui/TaskSignTimeline.h"
#include "ui/framework/pages/InputLockManager.h"
#include "ui/framework/widgets/PageParts.h"

namespace lexora::block {

namespace {

}  // namespace

void UITaskSign::Awake() {
    MakeGems();
    if (auto* rect = engine::RectTransform::Of(gameObject())) {
        // Read before Draw has moved the sign: the drop is an offset from this place, and Draw
        // leaves the position alone while it is unknown.
        mRest = rect->AnchoredPosition();
        mRestKnown = true;
    }
    gameObject()->SetActive(false);
}

void UITaskSign::MakeGems() {
    // Called from Awake and again from RefreshState; once the list is filled the second call does
    // nothing, so no further copies are made.
    if (!CollectArr.empty()) return;
    UIItem* first = GemItem.Get();
    if (!first) return;
    CollectArr.emplace_back(first);
    engine::GameObject* container = CollectProp.Get() ? CollectProp.Get() : first->gameObject()->Parent();
    // The first item sits at index 0 and copy i at index i - 1, which is the index of its count in
    // the mode's Target.
    for (int i = 2; i <= kGems; ++i) {
        engine::GameObject* copy = engine::Instantiate(first->gameObject(), container);
        copy->SetName("Gem" + std::to_string(i));
        CollectArr.emplace_back(copy->GetComponent<UIItem>());
    }
}

void UITaskSign::OnDisable() { mRestColours.clear(); }

std::vector<engine::Graphic*> UITaskSign::Faded() const {
    std::vector<engine::Graphic*> out;
    if (auto* own = gameObject()->GetComponent<engine::Image>()) out.push_back(own);
    if (engine::Text* title = TitleText.Get()) out.push_back(title);
    std::vector<UIItem*> items{EraseCells.Get(), AchieveScore.Get()};
    for (const auto& gem : CollectArr) items.push_back(gem.Get());
    for (UIItem* item : items) {
        if (!item) continue;
        if (engine::Image* icon = item->IconImage.Get()) out.push_back(icon);
        if (engine::Text* count = item->CountText.Get()) out.push_back(count);
    }
    return out;
}

void UITaskSign::ShowTaskSign() {
    // Ending the old run first puts full alpha back, so the colours recorded below are not those
    // of a half-faded sign.
    Stop();
    gameObject()->SetActive(true);
    RefreshState();
    // Comes after RefreshState, which may still have to make the gem copies whose colours are
    // needed here.
    for (engine::Graphic* g : Faded()) mRestColours.emplace(g, g->color());
    mRoutine = StartRoutine(Timeline());
}

void UITaskSign::Stop() {
    if (mRoutine.IsRunning()) StopRoutine(mRoutine);
    if (gameObject()->ActiveSelf()) {
        // At 0.36 s the drop is over and the fade has not begun, so this draws the sign at its
        // place and opaque. It must come before the hiding, because OnDisable forgets the rest
        // colours.
        Draw(TaskSignTimeline::kDropStart + TaskSignTimeline::kDropSeconds);
        gameObject()->SetActive(false);
    }
}

void UITaskSign::RefreshState() {
    MakeGems();
    mCurrGameModeType = GameManager::Instance()->CurrentGameModeType();
    const int mode = static_cast<int>(mCurrGameModeType);
    // Mode 1 shows the gems, 2 the score item and 3 the erase item; with another value all three
    // are hidden.
    SetShown(AchieveScore.Get(), mode == 2);
    SetShown(EraseCells.Get(), mode == 3);
    if (engine::GameObject* gems = CollectProp.Get()) gems->SetActive(mode == 1);
    SetItemContent();
}

void UITaskSign::SetItemContent() {
    GameMode* mode = GameManager::Instance()->CurrentGameMode();
    std::string title;
    if (auto* collect = dynamic_cast<GameMode_Journey_CollectProp*>(mode)) {
        title = "Collect";
        for (size_t i = 0; i < CollectArr.size() && i < collect->Target.size(); ++i) {
            UIItem* gem = CollectArr[i].Get();
            if (!gem) continue;
            // A gem with a target of 0 stays hidden, and Fly then passes over it.
            gem->gameObject()->SetActive(collect->Target[i] != 0);
            // The last flight switched the icon off, so it is switched on again for this run.
            if (engine::Image* icon = gem->IconImage.Get()) icon->gameObject()->SetActive(true);
            gem->SetUIItem(GemSprite(static_cast<int>(i) + 1), std::to_string(collect->Target[i]));
        }
    } else if (auto* erase = dynamic_cast<GameMode_Journey_EraseCellsCount*>(mode)) {
        title = "Erase";
        if (UIItem* item = EraseCells.Get()) {
            if (engine::Image* icon = item->IconImage.Get()) icon->gameObject()->SetActive(true);
            item->SetUIItem(GemSprite(ChessboardData::ColorsId), std::to_string(erase->Target));
        }
    } else if (auto* score = dynamic_cast<GameMode_Journey_AchieveScore*>(mode)) {
        title = "TargetScore";
        if (UIItem* item = AchieveScore.Get()) {
            if (engine::Image* icon = item->IconImage.Get()) icon->gameObject()->SetActive(true);
            if (engine::Text* count = item->CountText.Get()) count->SetText(std::to_string(score->Target));
        }
    } else {
        return;
    }
    if (engine::Text* text = TitleText.Get()) text->SetText(title);
}

void UITaskSign::Draw(float t) {
    if (auto* rect = engine::RectTransform::Of(gameObject()); rect && mRestKnown) {
        rect->SetAnchoredPosition({mRest.x, mRest.y + TaskSignTimeline::HeightAt(t)});
    }
    const float alpha = TaskSignTimeline::AlphaAt(t);
    for (engine::Graphic* g : Faded()) {
        auto it = mRestColours.find(g);
        // Starting from the rest colour keeps the fade from compounding: at 2.0 s the factor is
        // 0.5, so a rest alpha of 0.8 gives 0.4 however many frames were drawn before.
        engine::Color c = it != mRestColours.end() ? it->second : g->color();
        c.a *= alpha;
        g->SetColor(c);
    }
}

void UITaskSign::Fly() {
    if (!flyItem) return;
    std::vector<std::pair<UIItem*, int>> items;
    switch (mCurrGameModeType) {
        case GameModeType::Journey_EraseCellsCount: items.emplace_back(EraseCells.Get(), 0); break;
        case GameModeType::Journey_AchieveScore: items.emplace_back(AchieveScore.Get(), 0); break;
        case GameModeType::Journey_CollectProp:
            for (size_t i = 0; i < CollectArr.size(); ++i) {
                UIItem* gem = CollectArr[i].Get();
                // The index is the gem's own and not its place among the shown ones: with only
                // gems 0 and 3 showing, the page gets 0 and 3.
                if (gem && gem->gameObject()->ActiveSelf()) items.emplace_back(gem, static_cast<int>(i));
            }
            break;
        case GameModeType::Normal: break;
    }
    for (auto [item, index] : items) {
        if (!item) continue;
        // Called before the icon is hidden, so the page receives the item with its picture still
        // on.
        flyItem(item, index);
        // The item leaves the sign: its icon goes with the flight.
        if (engine::Image* icon = item->IconImage.Get()) icon->gameObject()->SetActive(false);
    }
}

engine::Routine UITaskSign::Timeline() {
    // Lives in the routine's frame, so the lock is held across the waits and given back when the
    // routine ends or its frame is destroyed.
    InputLockGuard lock;
    bool flown = false;
    for (float t = 0; t < TaskSignTimeline::kSeconds; t += engine::Time::DeltaTime()) {
        Draw(t);
        // The time test stays true on the later frames; the flag keeps the items from being sent
        // again.
        if (!flown && t >= TaskSignTimeline::kFadeStart) {
            flown = true;
            Fly();
        }
        co_await engine::NextFrame{};
    }
    // At rest and opaque again, hidden until the next start.
    Draw(TaskSignTimeline::kDropStart + TaskSignTimeline::kDropSeconds);
    gameObject()->SetActive(false);
}

}  // namespace lexora::block
