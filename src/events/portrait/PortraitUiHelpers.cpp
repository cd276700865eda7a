/*
 * Keeps the portrait views free of null checks: a dead text handle, an unreadable colour, no open
 * page or a refused asset name ends in no action, white, an empty string or a null sprite.
 */
#include "events/portrait/PortraitUiHelpers.h"

#include "app/helpers/LocalLanguage.h"
#include "app/resources/ResourcesManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "events/portrait/PortraitTableCheck.h"
#include "ui/framework/pages/PageBase.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/PageParts.h"

namespace lexora::portrait {

std::string LanguageText(int id) { return LocalLanguage::Instance()->Item(id); }

void SetText(const engine::Handle<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) t->SetText(value);
}

engine::Color HtmlColor(const std::string& text) {
    engine::Color32 c32{255, 255, 255, 255};
    if (text.empty() || !engine::ParseHtmlColor(text, &c32)) return engine::Color::White();
    // Bytes become fractions of 255: "#FF000080" parses to 255, 0, 0, 128, which gives alpha 128 /
    // 255, about 0.5.
    return engine::Color(c32.r / 255.0f, c32.g / 255.0f, c32.b / 255.0f, c32.a / 255.0f);
}

std::string CurrentFullPageName() {
    PageManager* pages = PageManager::CurrentInstance();
    PageBase* full = pages ? pages->GetCurrentFullPage() : nullptr;
    return full ? full->PageName() : std::string();
}

std::shared_ptr<engine::Sprite> CaseSprite(const std::string& folder, const std::string& name) {
    if (!IsPlainAssetName(name)) return nullptr;
    engine::GameObject* picture = ResourcesManager::Instance()->Instantiate(folder + name, nullptr, true);
    auto* image = picture ? picture->GetComponent<engine::Image>() : nullptr;
    std::shared_ptr<engine::Sprite> sprite = image ? image->sprite() : nullptr;
    // The object was made only to read its sprite; the shared pointer taken above keeps the sprite
    // alive after the object goes.
    if (picture) engine::Destroy(picture);
    return sprite;
}

}  // namespace lexora::portrait
