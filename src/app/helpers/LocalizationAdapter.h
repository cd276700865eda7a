// Components that fill a text component from a text id (and optional format values) whenever the element
// is enabled. The looked-up text is cached on first use; SetText replaces it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/StringFormat.h"
#include "engine/ui/Text.h"

namespace lexora {

// A text component whose displayed text can be set by an adapter.
class ILocalizationTextTextAdapter {
public:
    virtual ~ILocalizationTextTextAdapter() = default;
    virtual void SetAdaptedText(const std::string& text) = 0;
};

class TextAdapter : public engine::Text, public ILocalizationTextTextAdapter {
public:
    void SetAdaptedText(const std::string& text) override { SetText(text); }
    std::string TypeName() const override { return "TextAdapter"; }
};

class RichTextAdapter : public engine::Text, public ILocalizationTextTextAdapter {
public:
    void SetAdaptedText(const std::string& text) override { SetText(text); }
    std::string TypeName() const override { return "RichTextAdapter"; }
};

namespace detail {
// The displayed text of an adapter: the cached text formatted with the values, when there are any.
std::string AdaptedText(int textID, std::string& nativeString, const std::optional<std::vector<engine::FormatArg>>& textParams);
}  // namespace detail

template <class T>
class LocalizationAdapterTextUtility : public engine::Component {
public:
    engine::Handle<T> Text;
    int textID = 0;
    std::string nativeString;
    std::optional<std::vector<engine::FormatArg>> textParams;

    void OnEnable() override { RefreshText(); }
    void RefreshText() {
        if (!Text) Text = GetComponent<T>();
        if (textID == 0) return;
        std::string shown = detail::AdaptedText(textID, nativeString, textParams);
        if (T* t = Text.Get()) Apply(t, shown);
    }
    void SetText(int pTextID, std::optional<std::vector<engine::FormatArg>> pTextParams = std::nullopt);
    void SetTextParams(std::optional<std::vector<engine::FormatArg>> pTextParams) {
        textParams = std::move(pTextParams);
        RefreshText();
    }
    // Clears the display only; id, cached text and values stay, so the next enabling shows the text.
    void SetTextEmpty() {
        if (!Text) Text = GetComponent<T>();
        if (T* t = Text.Get()) Apply(t, "");
    }

private:
    static void Apply(T* t, const std::string& text) {
        if constexpr (std::is_base_of_v<ILocalizationTextTextAdapter, T>) {
            t->SetAdaptedText(text);
        } else {
            t->SetText(text);
        }
    }
};

// The adapter of the engine's own UI text.
class LocalizationAdapter : public LocalizationAdapterTextUtility<engine::Text> {
public:
    std::string TypeName() const override { return "LocalizationAdapter"; }
};
class LocalizationAdapterText : public LocalizationAdapterTextUtility<TextAdapter> {
public:
    std::string TypeName() const override { return "LocalizationAdapterText"; }
};
class LocalizationAdapterRichText : public LocalizationAdapterTextUtility<RichTextAdapter> {
public:
    std::string TypeName() const override { return "LocalizationAdapterRichText"; }
};

// Builds the animated "how to play" picture of a tutorial page from "UI/Guide/" + prefabName.
class LocalizationHowToPlayAdapter : public engine::Component {
public:
    std::string prefabName;
    engine::Handle<engine::Text> Text;
    void Awake() override;
    std::string TypeName() const override { return "LocalizationHowToPlayAdapter"; }

    LEXORA_FIELDS(LocalizationHowToPlayAdapter, prefabName, Text);
};

// Registers the adapters, the sound button and the build-id label with the template registry (called
// by the composition root).
void RegisterHelperComponents();

}  // namespace lexora

#include "app/helpers/LocalLanguage.h"
#include "engine/assets/BoundFields.h"

namespace lexora {

template <class T>
void LocalizationAdapterTextUtility<T>::SetText(int pTextID, std::optional<std::vector<engine::FormatArg>> pTextParams) {
    textID = pTextID;
    nativeString = LocalLanguage::Instance()->Item(pTextID);
    textParams = std::move(pTextParams);
    RefreshText();
}

}  // namespace lexora
