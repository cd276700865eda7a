/*
 * Refills an existing toast panel in one call: the icon slot is swapped first, then title and
 * content get their texts, and a part whose handle is empty is skipped.
 */
#include "ui/framework/messages/ToastType2.h"

#include "ui/framework/widgets/UGUIUtility.h"

namespace lexora {

void ToastType2::ShowToast(int InContentId, int titleId, const std::string& InTitleParams, engine::GameObject* icon,
                           const std::vector<std::string>& InContentParams) {
    engine::RectTransform* root = iconRoot.Get();
    if (icon && root) {
        // The icon given again is kept, not destroyed with the old ones.
        for (engine::GameObject* child : root->gameObject()->Children()) {
            // Immediate destruction clears the slot before the new icon is parented to it.
            if (child != icon) engine::DestroyImmediate(child);
        }
        UGUIUtility::SetCusParent(icon, root->gameObject(), engine::Vec3());
        root->SetSizeDelta({0, 0});
    }
    if (ThemedText* t = title.Get()) t->UpdateText(titleId, {InTitleParams});
    if (ThemedText* c = content.Get()) c->UpdateText(InContentId, InContentParams);
}

}  // namespace lexora
