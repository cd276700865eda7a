#include "app/helpers/LocalizationAdapter.h"

#include "app/audio/AudioPlayer.h"
#include "app/helpers/BuildVersionUtils.h"
#include "app/resources/ResourcesManager.h"
#include "engine/assets/ComponentRegistry.h"
#include "ui/framework/widgets/UGUIUtility.h"

namespace lexora {

std::string detail::AdaptedText(int textID, std::string& nativeString, const std::optional<std::vector<engine::FormatArg>>& textParams) {
    if (nativeString.empty()) nativeString = LocalLanguage::Instance()->Item(textID);
    if (textParams && !textParams->empty()) return engine::StringFormat::FormatList(nativeString, *textParams);
    return nativeString;
}

void LocalizationHowToPlayAdapter::Awake() {
    engine::GameObject* picture = ResourcesManager::Instance()->Instantiate("UI/Guide/" + prefabName, nullptr, true);
    if (!picture) return;
    UGUIUtility::SetCusParent(picture, gameObject(), false, false, false);
    picture->SetLocalPosition(prefabName == "HowToUseShuffle" ? engine::Vec3(0, -40, 0) : engine::Vec3(0, 0, 0));
    picture->SetName(prefabName);
}

namespace {

template <class A>
void RegisterAdapter(engine::ComponentRegistry& r, const char* name) {
    using T = std::remove_reference_t<decltype(*std::declval<A>().Text.Get())>;
    r.Register<A>(name).template Field<int>("textID", &A::textID).template Field<engine::Handle<T>>("Text", &A::Text);
}

}  // namespace

void RegisterHelperComponents() {
    auto& r = engine::ComponentRegistry::Instance();
    r.Register<TextAdapter>("TextAdapter").Base<engine::Text>();
    r.Register<RichTextAdapter>("RichTextAdapter").Base<engine::Text>();
    RegisterAdapter<LocalizationAdapter>(r, "LocalizationAdapter");
    RegisterAdapter<LocalizationAdapterText>(r, "LocalizationAdapterText");
    RegisterAdapter<LocalizationAdapterRichText>(r, "LocalizationAdapterRichText");
    r.Register<LocalizationHowToPlayAdapter>("LocalizationHowToPlayAdapter");
    r.Register<AudioPlayer>("AudioPlayer");
    r.Register<BuildVersionUtils>("BuildVersionUtils");
}

}  // namespace lexora
