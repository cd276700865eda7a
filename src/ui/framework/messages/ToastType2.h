// The richer toast panel of the top bar: a themed title, a themed content line and an icon. The top bar
// shows and hides it; a new icon replaces the old one, no icon keeps it.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/messages/ThemedText.h"
#include "engine/assets/BoundFields.h"

namespace lexora {

class ToastType2 : public engine::Component {
public:
    // Set on the template.
    engine::Handle<ThemedText> title;
    engine::Handle<ThemedText> content;
    engine::Handle<engine::RectTransform> iconRoot;

    // InContentId and titleId are theme-text rows; the title takes one parameter, the content a list.
    // icon (moved under iconRoot) replaces the current icon; null keeps it.
    void ShowToast(int InContentId, int titleId, const std::string& InTitleParams, engine::GameObject* icon,
                   const std::vector<std::string>& InContentParams);

    LEXORA_FIELDS(ToastType2, title, content, iconRoot);
};

}  // namespace lexora
