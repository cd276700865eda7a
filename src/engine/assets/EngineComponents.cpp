// Registration of the engine's own component types for templates.
#include "engine/assets/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

// Fills a component registry with the built-in UI, camera and layout types, so that templates can
// create them by name and read, save or call their members. RegisterEngineComponents is the entry
// point: it sets up the enum name tables, runs the asset registration, registers the types here
// and ends with the animation registration. Each Register call yields a builder, whose chained
// calls add load and save functions that run later, when a template is instanced or a subtree is
// saved. Base classes come before the classes derived from them, because a base is looked up at
// the moment it is named. References to other nodes are put off through the load context until the
// whole instance exists.
void RegisterAssetComponents(ComponentRegistry& registry);
void RegisterAnimationComponents(ComponentRegistry& registry);

namespace {

// Each call replaces the whole table of one enum, so a second call for the same enum drops the
// names of the first. Loading matches the exact, case-sensitive string: "imageType": "Filled"
// stores Image::Type::Filled, while "filled" is refused. Saving writes the first name whose value
// matches and falls back to the number, so an enumerator added to an enum but not listed here is
// saved as a number and can't be loaded by name.
void RegisterEnums() {
    RegisterEnumNames<RenderMode>({{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                                   {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
                                   {"WorldSpace", RenderMode::WorldSpace}});
    RegisterEnumNames<ScaleMode>(
        {{"ConstantPixelSize", ScaleMode::ConstantPixelSize}, {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize}});
    RegisterEnumNames<ScreenMatchMode>({{"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
                                        {"Expand", ScreenMatchMode::Expand},
                                        {"Shrink", ScreenMatchMode::Shrink}});
    RegisterEnumNames<Image::Type>({{"Simple", Image::Type::Simple},
                                    {"Sliced", Image::Type::Sliced},
                                    {"Tiled", Image::Type::Tiled},
                                    {"Filled", Image::Type::Filled}});
    RegisterEnumNames<Image::FillMethod>({{"Horizontal", Image::FillMethod::Horizontal},
                                          {"Vertical", Image::FillMethod::Vertical},
                                          {"Radial90", Image::FillMethod::Radial90},
                                          {"Radial180", Image::FillMethod::Radial180},
                                          {"Radial360", Image::FillMethod::Radial360}});
    RegisterEnumNames<TextAnchor>({{"UpperLeft", TextAnchor::UpperLeft},
                                   {"UpperCenter", TextAnchor::UpperCenter},
                                   {"UpperRight", TextAnchor::UpperRight},
                                   {"MiddleLeft", TextAnchor::MiddleLeft},
                                   {"MiddleCenter", TextAnchor::MiddleCenter},
                                   {"MiddleRight", TextAnchor::MiddleRight},
                                   {"LowerLeft", TextAnchor::LowerLeft},
                                   {"LowerCenter", TextAnchor::LowerCenter},
                                   {"LowerRight", TextAnchor::LowerRight}});
    RegisterEnumNames<FontStyle>({{"Normal", FontStyle::Normal},
                                  {"Bold", FontStyle::Bold},
                                  {"Italic", FontStyle::Italic},
                                  {"BoldAndItalic", FontStyle::BoldAndItalic}});
    // "Overflow" is also a name of the vertical enum below. The two don't clash, because every
    // enum type has a table of its own.
    RegisterEnumNames<HorizontalWrapMode>({{"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}});
    RegisterEnumNames<VerticalWrapMode>({{"Truncate", VerticalWrapMode::Truncate}, {"Overflow", VerticalWrapMode::Overflow}});
    RegisterEnumNames<Selectable::Transition>(
        {{"None", Selectable::Transition::None}, {"ColorTint", Selectable::Transition::ColorTint}});
    RegisterEnumNames<Slider::Direction>({{"LeftToRight", Slider::Direction::LeftToRight},
                                          {"RightToLeft", Slider::Direction::RightToLeft},
                                          {"BottomToTop", Slider::Direction::BottomToTop},
                                          {"TopToBottom", Slider::Direction::TopToBottom}});
    RegisterEnumNames<ScrollRect::MovementType>({{"Unrestricted", ScrollRect::MovementType::Unrestricted},
                                                 {"Elastic", ScrollRect::MovementType::Elastic},
                                                 {"Clamped", ScrollRect::MovementType::Clamped}});
    RegisterEnumNames<GridLayoutGroup::Corner>({{"UpperLeft", GridLayoutGroup::Corner::UpperLeft},
                                                {"UpperRight", GridLayoutGroup::Corner::UpperRight},
                                                {"LowerLeft", GridLayoutGroup::Corner::LowerLeft},
                                                {"LowerRight", GridLayoutGroup::Corner::LowerRight}});
    RegisterEnumNames<GridLayoutGroup::StartAxis>(
        {{"Horizontal", GridLayoutGroup::StartAxis::Horizontal}, {"Vertical", GridLayoutGroup::StartAxis::Vertical}});
    RegisterEnumNames<GridLayoutGroup::Constraint>({{"Flexible", GridLayoutGroup::Constraint::Flexible},
                                                    {"FixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount},
                                                    {"FixedRowCount", GridLayoutGroup::Constraint::FixedRowCount}});
    RegisterEnumNames<ContentSizeFitter::FitMode>({{"Unconstrained", ContentSizeFitter::FitMode::Unconstrained},
                                                   {"MinSize", ContentSizeFitter::FitMode::MinSize},
                                                   {"PreferredSize", ContentSizeFitter::FitMode::PreferredSize}});
}

// Updates the block key by key, in the order written. Keys that are absent keep their present
// values, so {"fadeDuration": 0.2} changes the fade alone. On false, the keys read before the bad
// one have already been applied.
bool LoadColorBlock(ColorBlock& b, const Json& j) {
    if (!j.is_object()) return false;
    TemplateLoadContext ctx;
    for (auto& [k, v] : j.items()) {
        // Picks the member a colour key writes to. Null means the key is not a colour, which sends
        // it on to the numeric branches below.
        Color* c = k == "normalColor" ? &b.normalColor
                   : k == "highlightedColor" ? &b.highlightedColor
                   : k == "pressedColor" ? &b.pressedColor
                   : k == "disabledColor" ? &b.disabledColor
                                          : nullptr;
        if (c) {
            if (!detail::ReadColor(v, c)) return false;
        } else if (k == "colorMultiplier" && v.is_number()) {
            b.colorMultiplier = v.get<float>();
        } else if (k == "fadeDuration" && v.is_number()) {
            // A negative duration is stored as zero: -0.5 becomes 0.
            b.fadeDuration = std::max(0.0f, v.get<float>());
        } else {
            // Reached by an unknown key and also by a known numeric key whose value is not a
            // number. Either one rejects the field, so a misspelt key is reported instead of being
            // silently ignored.
            return false;
        }
    }
    return true;
}

// Writes every key LoadColorBlock accepts, so loading the result overwrites the whole block. The
// key strings must stay the same in both functions, since the loader refuses a key it doesn't
// know.
Json SaveColorBlock(const ColorBlock& b) {
    return Json{{"normalColor", detail::WriteColor(b.normalColor)},
                {"highlightedColor", detail::WriteColor(b.highlightedColor)},
                {"pressedColor", detail::WriteColor(b.pressedColor)},
                {"disabledColor", detail::WriteColor(b.disabledColor)},
                {"colorMultiplier", b.colorMultiplier},
                {"fadeDuration", b.fadeDuration}};
}

}  // namespace

// Base<B>() asks ComponentRegistry::Instance() for B straight away and stores whatever it finds,
// so a class registered before its base is left with a null base and without the inherited fields
// and methods. Keep parents above children when adding types. Register also runs the BindFields of
// a class that has one, so a line without chained calls can still give a type fields.
void RegisterEngineComponents(ComponentRegistry& r) {
    RegisterEnums();
    // Runs before the widget types below are added, so on first registration a Base<Graphic>() in
    // there would find nothing.
    RegisterAssetComponents(r);

    r.Register<Camera>("Camera");
    r.Register<Canvas>("Canvas");
    r.Register<CanvasScaler>("CanvasScaler");
    r.Register<CanvasGroup>("CanvasGroup");

    // Property reads the JSON into a temporary and calls the setter only if that worked, so a
    // malformed value leaves the graphic as it was. A null material counts as valid and passes a
    // null pointer to SetMaterial. Should Graphic not be constructible by default, Register gives
    // it a factory that returns null, and the entry still serves as a base for Image and Text.
    r.Register<Graphic>("Graphic")
        .Property<Color>("color", [](const Graphic& g) { return g.color(); }, [](Graphic& g, Color c) { g.SetColor(c); })
        .Property<bool>("raycastTarget", [](const Graphic& g) { return g.RaycastTarget(); },
                        [](Graphic& g, bool v) { g.SetRaycastTarget(v); })
        .Property<std::shared_ptr<Material>>("material", [](const Graphic& g) { return g.material(); },
                                             [](Graphic& g, std::shared_ptr<Material> m) { g.SetMaterial(std::move(m)); });
    // The sprite has its own loader and saver because it carries a name beside the asset pointer,
    // and both must survive a save and a load.
    r.Register<Image>("Image")
        .Base<Graphic>()
        .Custom(
            "sprite",
            [](Image& i, const Json& j, TemplateLoadContext& ctx) {
                // An explicit null clears the name as well; otherwise the saver would find no
                // sprite but a leftover name, and write that name out.
                if (j.is_null()) {
                    i.SetSprite(nullptr);
                    i.SetSpriteName("");
                    return true;
                }
                if (j.is_string()) {
                    i.LoadSprite(j.get<std::string>());
                    return true;
                }
                // This is the form the saver below writes for a live sprite: "asset" is an index
                // into the context's asset list. An index beyond the end of the list leaves s
                // null, and the image then gets no sprite.
                if (j.is_object() && j.contains("asset")) {
                    std::shared_ptr<Sprite> s;
                    FieldCodec<std::shared_ptr<Sprite>>::Load(s, j, ctx);
                    i.SetSprite(s);
                    // A missing name becomes null through the default, fails the string test and
                    // leaves the sprite name alone.
                    if (j.value("name", Json()).is_string()) i.SetSpriteName(j["name"].get<std::string>());
                    return true;
                }
                return false;
            },
            [](const Image& i, TemplateSaveContext& ctx) {
                // Without a sprite but with a name, the bare name is saved, and loading it goes
                // through LoadSprite again. With neither, null is saved, which clears both on
                // load.
                if (!i.sprite()) return i.spriteName().empty() ? Json() : Json(i.spriteName());
                Json j = ctx.AssetReference(i.sprite());
                j["name"] = i.spriteName();
                return j;
            })
        .Property<Image::Type>("imageType", [](const Image& i) { return i.type(); }, [](Image& i, Image::Type t) { i.SetType(t); })
        .Property<bool>("preserveAspect", [](const Image& i) { return i.preserveAspect(); },
                        [](Image& i, bool v) { i.SetPreserveAspect(v); })
        .Property<Image::FillMethod>("fillMethod", [](const Image& i) { return i.fillMethod(); },
                                     [](Image& i, Image::FillMethod m) { i.SetFillMethod(m); })
        .Property<float>("fillAmount", [](const Image& i) { return i.fillAmount(); }, [](Image& i, float v) { i.SetFillAmount(v); })
        .Property<bool>("fillClockwise", [](const Image& i) { return i.fillClockwise(); },
                        [](Image& i, bool v) { i.SetFillClockwise(v); })
        .Property<int>("fillOrigin", [](const Image& i) { return i.fillOrigin(); }, [](Image& i, int v) { i.SetFillOrigin(v); })
        .Property<bool>("fillCenter", [](const Image& i) { return i.fillCenter(); }, [](Image& i, bool v) { i.SetFillCenter(v); })
        .Method("SetNativeSize", &Image::SetNativeSize);
    // The font is exchanged as a plain name string, not as an asset reference. The SetText method
    // takes one argument; when it is invoked with a null argument, it receives a
    // default-constructed value.
    r.Register<Text>("Text")
        .Base<Graphic>()
        .Property<std::string>("text", [](const Text& t) { return t.text(); }, [](Text& t, std::string v) { t.SetText(std::move(v)); })
        .Property<std::string>("font", [](const Text& t) { return t.fontName(); },
                               [](Text& t, std::string v) { t.SetFont(std::move(v)); })
        .Property<int>("fontSize", [](const Text& t) { return t.fontSize(); }, [](Text& t, int v) { t.SetFontSize(v); })
        .Property<FontStyle>("fontStyle", [](const Text& t) { return t.fontStyle(); },
                             [](Text& t, FontStyle v) { t.SetFontStyle(v); })
        .Property<TextAnchor>("alignment", [](const Text& t) { return t.alignment(); },
                              [](Text& t, TextAnchor v) { t.SetAlignment(v); })
        .Property<HorizontalWrapMode>("horizontalOverflow", [](const Text& t) { return t.horizontalOverflow(); },
                                      [](Text& t, HorizontalWrapMode v) { t.SetHorizontalOverflow(v); })
        .Property<VerticalWrapMode>("verticalOverflow", [](const Text& t) { return t.verticalOverflow(); },
                                    [](Text& t, VerticalWrapMode v) { t.SetVerticalOverflow(v); })
        .Property<float>("lineSpacing", [](const Text& t) { return t.lineSpacing(); }, [](Text& t, float v) { t.SetLineSpacing(v); })
        .Property<bool>("supportRichText", [](const Text& t) { return t.supportRichText(); },
                        [](Text& t, bool v) { t.SetSupportRichText(v); })
        .Property<bool>("resizeTextForBestFit", [](const Text& t) { return t.resizeTextForBestFit(); },
                        [](Text& t, bool v) { t.SetResizeTextForBestFit(v); })
        .Property<int>("resizeTextMinSize", [](const Text& t) { return t.resizeTextMinSize(); },
                       [](Text& t, int v) { t.SetResizeTextMinSize(v); })
        .Property<int>("resizeTextMaxSize", [](const Text& t) { return t.resizeTextMaxSize(); },
                       [](Text& t, int v) { t.SetResizeTextMaxSize(v); })
        .Method("SetText", &Text::SetText);

    // Field writes targetGraphic and transition straight into the members, so no setter runs for
    // them, whereas interactable goes through SetInteractable. The colours are edited in place, so
    // a partial block keeps the other colours of the component.
    r.Register<Selectable>("Selectable")
        .Property<bool>("interactable", [](const Selectable& s) { return s.interactable(); },
                        [](Selectable& s, bool v) { s.SetInteractable(v); })
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("transition", &Selectable::transition)
        .Custom(
            "colors", [](Selectable& s, const Json& j, TemplateLoadContext&) { return LoadColorBlock(s.colors, j); },
            [](const Selectable& s, TemplateSaveContext&) { return SaveColorBlock(s.colors); });
    // All onClick entries are checked before the first one is queued: if one entry lacks a string
    // "method", none of the listeners in that array is added. Registering Press lets listeners and
    // Invoke call it by name.
    r.Register<Button>("Button").Base<Selectable>().Event("onClick", &Button::onClick).Method("Press", &Button::Press);
    r.Register<ToggleGroup>("ToggleGroup");
    // isOn is applied while the fields are read, but a group reference is resolved only at the
    // end, so the toggle has its state before it joins the group. Loading uses
    // SetIsOnWithoutNotify, while the method open to listeners is SetIsOn.
    r.Register<Toggle>("Toggle")
        .Base<Selectable>()
        .Custom(
            "group",
            [](Toggle& t, const Json& j, TemplateLoadContext& ctx) {
                if (j.is_null()) {
                    t.SetGroup(nullptr);
                    return true;
                }
                if (!j.is_object()) return false;
                // The callback holds a handle, not the reference t, because it runs later and has
                // to cope with a toggle that is gone by then.
                Handle<Toggle> toggle(&t);
                // The group may sit on a node that is created after this toggle, so the lookup has
                // to wait. The JSON is copied, but ctx is captured by reference and must stay
                // alive until the deferred callbacks have run.
                ctx.Defer([toggle, j, &ctx] {
                    // The node's ToggleGroup is taken by class, so "component" and "index" in the
                    // reference have no effect here.
                    Object* o = ResolveReference(j, ctx, [](GameObject* go, const Json&) -> Object* {
                        return go->GetComponent<ToggleGroup>();
                    });
                    // If the reference gives no group, the cast yields null and the toggle ends up
                    // without one.
                    if (Toggle* tt = toggle.Get()) tt->SetGroup(dynamic_cast<ToggleGroup*>(o));
                });
                return true;
            },
            [](const Toggle& t, TemplateSaveContext& ctx) {
                // The node alone is enough, since loading finds the ToggleGroup on it by class.
                return t.group() ? ctx.Reference(t.group()->gameObject()) : Json();
            })
        .Property<bool>("isOn", [](const Toggle& t) { return t.isOn(); }, [](Toggle& t, bool v) { t.SetIsOnWithoutNotify(v); })
        .Event("onValueChanged", &Toggle::onValueChanged)
        .Method("SetIsOn", &Toggle::SetIsOn);
    // The template value is set through SetValueWithoutNotify, while the callable method is
    // SetValue. A listener on onValueChanged that gives no "arg" receives the event's own value,
    // provided the event carries exactly one; an "arg" in the template takes its place.
    r.Register<Slider>("Slider")
        .Base<Selectable>()
        .Property<float>("minValue", [](const Slider& s) { return s.minValue(); }, [](Slider& s, float v) { s.SetMinValue(v); })
        .Property<float>("maxValue", [](const Slider& s) { return s.maxValue(); }, [](Slider& s, float v) { s.SetMaxValue(v); })
        .Property<bool>("wholeNumbers", [](const Slider& s) { return s.wholeNumbers(); },
                        [](Slider& s, bool v) { s.SetWholeNumbers(v); })
        .Property<float>("value", [](const Slider& s) { return s.value(); }, [](Slider& s, float v) { s.SetValueWithoutNotify(v); })
        .Event("onValueChanged", &Slider::onValueChanged)
        .Method("SetValue", &Slider::SetValue);
    r.Register<ScrollRect>("ScrollRect")
        .Event("onValueChanged", &ScrollRect::onValueChanged);
    r.Register<Mask>("Mask");
    r.Register<RectMask2D>("RectMask2D");

    // The template keys differ from the member names, for example "minWidth" for minWidthValue and
    // "layoutPriority" for priority. Templates depend on the keys, so a member can be renamed
    // freely but a key can't. Values are stored directly, without a setter.
    r.Register<LayoutElement>("LayoutElement")
        .Field("minWidth", &LayoutElement::minWidthValue)
        .Field("minHeight", &LayoutElement::minHeightValue)
        .Field("preferredWidth", &LayoutElement::preferredWidthValue)
        .Field("preferredHeight", &LayoutElement::preferredHeightValue)
        .Field("flexibleWidth", &LayoutElement::flexibleWidthValue)
        .Field("flexibleHeight", &LayoutElement::flexibleHeightValue)
        .Field("layoutPriority", &LayoutElement::priority);
    // Registered first as the root of the layout chain: the horizontal and vertical groups reach
    // it through HorizontalOrVerticalLayoutGroup, the grid directly.
    r.Register<LayoutGroup>("LayoutGroup");
    r.Register<HorizontalOrVerticalLayoutGroup>("HorizontalOrVerticalLayoutGroup")
        .Base<LayoutGroup>();
    // This needs an entry of its own even though it adds nothing here. TypeOf looks up the exact
    // class of a component, so an unregistered subclass would not be found under its parent's
    // entry.
    r.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup").Base<HorizontalOrVerticalLayoutGroup>();
    r.Register<VerticalLayoutGroup>("VerticalLayoutGroup").Base<HorizontalOrVerticalLayoutGroup>();
    r.Register<GridLayoutGroup>("GridLayoutGroup")
        .Base<LayoutGroup>();
    r.Register<ContentSizeFitter>("ContentSizeFitter");

    // Runs last, so the types it adds can name any class above as their base.
    RegisterAnimationComponents(r);
}

}  // namespace engine
