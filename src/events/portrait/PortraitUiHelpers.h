// Small helpers the portrait views and pages share: texts by language id, null-safe setters, HTML colours
// of the case rows, the current full page's name and the picture of a case asset template.
#pragma once

#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "ui/framework/widgets/PageParts.h"

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace lexora::portrait {

std::string LanguageText(int id);
void SetText(const engine::Handle<engine::Text>& text, const std::string& value);
// An HTML colour ("#RRGGBB[AA]"); white when empty or not a colour.
engine::Color HtmlColor(const std::string& text);
// The name of the current full page ("" without one).
std::string CurrentFullPageName();
// The root image's picture of the template folder + name; none when the name is not a plain asset name
// (it comes from downloadable configuration) or the template has no picture.
std::shared_ptr<engine::Sprite> CaseSprite(const std::string& folder, const std::string& name);

}  // namespace lexora::portrait
