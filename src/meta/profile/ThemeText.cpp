/*
 * Looks up a theme-text row and the language text it names, then puts that text and the row's
 * colour for the theme on a text component. Awake, UpdateTheme and UpdateText only change the
 * stored row or theme id and leave the output to Draw. Draw also ends the registration with
 * ThemeManager once the text component is gone.
 */
#include "meta/profile/ThemeText.h"

#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/LocalLanguage.h"
#include "data/archive/DataManager.h"
#include "engine/GameObject.h"
#include "engine/StringFormat.h"
#include "engine/ui/Text.h"
#include "meta/profile/ThemeManager.h"

namespace lexora {

namespace {

std::string Formatted(const std::string& text, const std::vector<std::string>& args) {
    // Without arguments the formatter is not run, so a placeholder such as {0} stays visible in
    // the text.
    if (args.empty()) return text;
    std::vector<engine::FormatArg> list(args.begin(), args.end());
    try {
        return CommonMethod::GetText(text, std::span<const engine::FormatArg>(list.data(), list.size()));
    } catch (const engine::FormatException& e) {
        // A text that asks for more arguments than given shows as it stands.
        Log::Error("ThemeText: cannot format \"" + text + "\": " + e.what());
        return text;
    }
}

}  // namespace

void ThemeText::Awake() {
    bindText = GetComponent<engine::Text>();
    if (const ThemeConfig* applied = ThemeManager::Instance()->CurrentUseTheme()) themeId = applied->Id;
    describe = DataManager::Instance()->SelectConfigById<ThemeTextColorConfig>(describeId, true);
    if (needFillText) Draw({});
    ThemeManager::Instance()->RegisterTheme(this);
}

void ThemeText::OnDisable() { ThemeManager::Instance()->UnRegisterTheme(this); }

void ThemeText::UpdateTheme(const ThemeConfig* InTheme) {
    if (InTheme) themeId = InTheme->Id;
    Draw({});
}

void ThemeText::UpdateText(int InId, const std::vector<std::string>& InParams) {
    // While describe is null, each call looks the row up again.
    if (!describe || describe->Id != InId) {
        describe = DataManager::Instance()->SelectConfigById<ThemeTextColorConfig>(InId, true);
    }
    Draw(InParams);
}

const std::string& ThemeText::ThemeColorText(const ThemeTextColorConfig& row, int themeId) {
    // Id 14 leaves 2 and reads Theme[1]; 12 leaves 0 and -3 leaves -3, and both read Theme[0].
    const int k = themeId % 12;  // the remainder keeps the sign of themeId
    return k >= 2 ? row.Theme[k - 1] : row.Theme[0];
}

engine::Color ThemeText::ThemeColor(const ThemeTextColorConfig& row, int themeId) {
    engine::Color32 c;  // white unless the text parses
    engine::ParseHtmlColor(ThemeColorText(row, themeId), &c);
    return c.ToColor();
}

void ThemeText::Draw(const std::vector<std::string>& args) {
    if (!describe) return;
    // The language lookup has already turned the table's backslash-n escapes into line breaks.
    const std::string text = LocalLanguage::Instance()->Item(describe->Describeid);
    engine::Text* view = bindText.Get();
    // UpdateText may come before Awake has filled bindText, so the component is fetched directly.
    // After Awake an empty handle means that the text is gone.
    if (!view && !HasAwoken()) view = GetComponent<engine::Text>();
    if (!view) {
        Log::Error(args.empty() ? text + " Need UnRegister." : Formatted(text, args));
        ThemeManager::Instance()->UnRegisterTheme(this);
        return;
    }
    view->SetText(Formatted(text, args));
    view->SetColor(ThemeColor(*describe, themeId));
}

}  // namespace lexora
