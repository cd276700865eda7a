// Small view helpers the info page's views share.
#pragma once

#include <string>
#include <string_view>

#include "app/helpers/LocalLanguage.h"
#include "app/time/TimeUtils.h"
#include "engine/GameObject.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/PageParts.h"
#include "ui/framework/widgets/UGUIUtility.h"

namespace lexora::infoviews {

// The archive key of the favourite badge (the detail pop-up writes it).
inline constexpr const char* kFavouriteKey = "FavourAchiveId";

inline void SetText(engine::GameObject* root, std::string_view path, const std::string& value) {
    if (auto* text = FindPart<engine::Text>(root, path)) text->SetText(value);
}

inline std::string TextOf(int id) { return LocalLanguage::Instance()->Item(id); }

// The layout below the object rebuilt now.
inline void Rebuild(engine::GameObject* go) {
    if (auto* rect = go ? go->GetComponent<engine::RectTransform>() : nullptr) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

// The server's clock as the stored pick times read it.
inline engine::DateTime ServerNow() { return TimeUtils::ServerTime().WithKind(engine::DateTimeKind::Unspecified); }

// The open page of that class, if any.
template <class P>
P* OpenPage() {
    PageManager* pages = PageManager::CurrentInstance();
    if (!pages) return nullptr;
    for (const auto& page : pages->ActivePages()) {
        if (auto* found = dynamic_cast<P*>(page.Get()); found && found->isOpen) return found;
    }
    return nullptr;
}

}  // namespace lexora::infoviews
