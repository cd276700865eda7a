// A text from the language table, in the colour of the current level theme: the theme-text row
// describeId names the text and its colour under each theme (Theme1 .. Theme11; theme ids wrap at 12).
// Registered with ThemeManager from creation until it is first disabled; a theme change redraws it
// without arguments, so it shows the raw text again.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "app/helpers/ITheme.h"
#include "ui/framework/messages/ThemedText.h"
#include "data/records/ThemeTextColorConfig.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class Text;
}

namespace lexora {

class ThemeText : public ThemedText, public ITheme {
public:
    // Set on the template.
    int describeId = 0;
    bool needFillText = false;

    int themeId = 0;
    engine::Handle<engine::Text> bindText;
    std::shared_ptr<ThemeTextColorConfig> describe;

    void Awake() override;
    void OnDisable() override;

    uint32_t Key() const override { return key_; }
    void SetKey(uint32_t key) override { key_ = key; }
    void UpdateTheme(const ThemeConfig* InTheme) override;
    // Shows the text of row InId formatted with InParams (the row is read again only when it changes).
    void UpdateText(int InId, const std::vector<std::string>& InParams) override;

    // The colour text of a row under a theme: column Theme(k) for k = themeId mod 12 (sign of themeId)
    // from 2 to 11, column Theme1 otherwise.
    static const std::string& ThemeColorText(const ThemeTextColorConfig& row, int themeId);
    static engine::Color ThemeColor(const ThemeTextColorConfig& row, int themeId);

private:
    void Draw(const std::vector<std::string>& args);
    uint32_t key_ = 0;

    LEXORA_FIELDS(ThemeText, describeId, needFillText);
};

}  // namespace lexora
