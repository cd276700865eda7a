// Node helpers of the progress comparison and confirmation pages: their buttons and texts are found by
// path under the page.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/framework/widgets/UGUIUtility.h"

namespace lexora {

struct SyncPageWidgets {
    static constexpr engine::Color kRed{1, 0, 0, 1};
    static constexpr engine::Color kBlack = engine::Color::Black();

    // The level number shown for a level id (id 40000 is level 1).
    static constexpr int LevelNumber(int levelId) { return levelId - 39999; }

    // The button at the path calls the action while the owner lives; nothing when there is none.
    static void BindClick(engine::Component* owner, std::string_view path, std::function<void()> onClick) {
        if (auto* button = UGUIUtility::FindComponent<engine::Button>(owner->gameObject(), path)) {
            button->onClick.AddListener(owner, std::move(onClick));
        }
    }
    // Shows the value in the text at the path, in the colour; nothing when there is none.
    static void Show(engine::GameObject* page, std::string_view path, std::string value, engine::Color colour) {
        if (auto* text = UGUIUtility::FindComponent<engine::Text>(page, path)) {
            text->SetText(std::move(value));
            text->SetColor(colour);
        }
    }
};

}  // namespace lexora
