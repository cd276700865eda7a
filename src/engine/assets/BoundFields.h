// A component's template fields, listed beside its members:
//
//   class UIShop : public PageBase {
//   public:
//       engine::Handle<engine::Button> closeBtn;
//       engine::Handle<engine::Text> priceText;
//       LEXORA_FIELDS(UIShop, closeBtn, priceText);
//   };
//
// ComponentRegistry::Register<UIShop>(name) binds each listed member under its own name, as
// .Field("closeBtn", &UIShop::closeBtn) would; a field whose template name differs from its member, or
// that reads through accessors, stays a .Field, .Property or .Custom of the registration. A class
// inherits none of its base's list: the base's fields come with .Base<B>(). The list may stand in any
// section of the class.
#pragma once

#include <concepts>

namespace engine {
class ComponentRegistry;
}

// Wherever it stands in the class, the registry can call the list.
#define LEXORA_FIELDS(Type, ...)                                                 \
    friend class ::engine::ComponentRegistry;                                    \
    template <class Builder>                                                     \
        requires std::same_as<typename Builder::Registered, Type>                \
    static void BindFields(Builder& builder) {                                   \
        LEXORA_FIELDS_EXPAND_(LEXORA_FIELDS_ONE_(Type, __VA_ARGS__))             \
    }                                                                            \
    static_assert(true)

#define LEXORA_FIELDS_PARENS_ ()
#define LEXORA_FIELDS_EXPAND_(...) LEXORA_FIELDS_EXPAND3_(LEXORA_FIELDS_EXPAND3_(LEXORA_FIELDS_EXPAND3_(LEXORA_FIELDS_EXPAND3_(__VA_ARGS__))))
#define LEXORA_FIELDS_EXPAND3_(...) LEXORA_FIELDS_EXPAND2_(LEXORA_FIELDS_EXPAND2_(LEXORA_FIELDS_EXPAND2_(LEXORA_FIELDS_EXPAND2_(__VA_ARGS__))))
#define LEXORA_FIELDS_EXPAND2_(...) LEXORA_FIELDS_EXPAND1_(LEXORA_FIELDS_EXPAND1_(LEXORA_FIELDS_EXPAND1_(LEXORA_FIELDS_EXPAND1_(__VA_ARGS__))))
#define LEXORA_FIELDS_EXPAND1_(...) __VA_ARGS__
#define LEXORA_FIELDS_ONE_(Type, member, ...)                 \
    builder.Field(#member, &Type::member);                    \
    __VA_OPT__(LEXORA_FIELDS_AGAIN_ LEXORA_FIELDS_PARENS_(Type, __VA_ARGS__))
#define LEXORA_FIELDS_AGAIN_() LEXORA_FIELDS_ONE_
