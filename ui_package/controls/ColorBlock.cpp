/*
 * Builds the default colour tint of a selectable, compares two tints and describes the record to
 * the script runtime. The defaults are written as bytes and pass through FromBytes, so the stored
 * channels are floats like those a script sets. Registration hands the runtime pointers to the
 * members, so scripts and the serializer work on the same six fields that the comparison reads.
 */
#include "ui_package/controls/ColorBlock.h"

#include "Platform/script_runtime/Registration.h"
#include "ui_package/UIPackageImage.h"
#include "ui_package/controls/ControlAttributes.h"

#include <cstdint>

namespace UIPackage
{
namespace
{
namespace api = OxlenEngine;

api::Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    return api::Color::op_ImplicitFromColor32(api::Color32{r, g, b, a});
}

bool SameColor(const api::Color& lhs, const api::Color& rhs)
{
    // The comparison is exact, with no tolerance, so colours that differ by a rounding step count
    // as different.
    return lhs.r == rhs.r && lhs.g == rhs.g && lhs.b == rhs.b && lhs.a == rhs.a;
}
} // namespace

ColorBlock ColorBlock::get_defaultColorBlock()
{
    // Zeroed first, then all six fields are assigned; a new field would stay 0 here until it gets
    // its own default.
    ColorBlock block{};
    block.m_NormalColor = FromBytes(255, 255, 255, 255);
    block.m_HighlightedColor = FromBytes(245, 245, 245, 255);
    block.m_PressedColor = FromBytes(200, 200, 200, 255);
    block.m_DisabledColor = FromBytes(200, 200, 200, 128);
    block.m_ColorMultiplier = 1.0f;
    block.m_FadeDuration = 0.1f;
    return block;
}

bool ColorBlock::operator==(const ColorBlock& other) const
{
    // Stops at the first difference, colours before numbers.
    return SameColor(m_NormalColor, other.m_NormalColor) &&
           SameColor(m_HighlightedColor, other.m_HighlightedColor) &&
           SameColor(m_PressedColor, other.m_PressedColor) &&
           SameColor(m_DisabledColor, other.m_DisabledColor) &&
           m_ColorMultiplier == other.m_ColorMultiplier && m_FadeDuration == other.m_FadeDuration;
}

void RegisterColorBlock(script_runtime::ImageBuilder& image)
{
    ScriptingClass* serializeField = SerializeFieldClass();
    // The fields are private to scripts, so it is the SerializeField attribute on each that gets
    // them saved.
    constexpr uint16_t kSerialized = kFieldAttributePrivate;
    using C = ColorBlock;
    // Attributes attach to the field declared just before them, so the order of the chain matters.
    // A former name lets data saved under it still load; the highlighted colour accepts two of
    // them.
    image.ValueType<C>(kUINamespace, "ColorBlock")
        .Flags(kTypeAttributeSerializable)
        .Field<&C::m_NormalColor>("m_NormalColor", kSerialized)
        .FieldAttribute(serializeField)
        .FieldAttributeObject(FormerName("normalColor"))
        .Field<&C::m_HighlightedColor>("m_HighlightedColor", kSerialized)
        .FieldAttribute(serializeField)
        .FieldAttributeObject(FormerName("m_SelectedColor"))
        .FieldAttributeObject(FormerName("highlightedColor"))
        .Field<&C::m_PressedColor>("m_PressedColor", kSerialized)
        .FieldAttribute(serializeField)
        .FieldAttributeObject(FormerName("pressedColor"))
        .Field<&C::m_DisabledColor>("m_DisabledColor", kSerialized)
        .FieldAttribute(serializeField)
        .FieldAttributeObject(FormerName("disabledColor"))
        .Field<&C::m_ColorMultiplier>("m_ColorMultiplier", kSerialized)
        .FieldAttribute(serializeField)
        .Field<&C::m_FadeDuration>("m_FadeDuration", kSerialized)
        .FieldAttribute(serializeField)
        .FieldAttributeObject(FormerName("fadeDuration"))
        .Method<&C::get_normalColor>("get_normalColor")
        .Method<&C::set_normalColor>("set_normalColor")
        .Method<&C::get_highlightedColor>("get_highlightedColor")
        .Method<&C::set_highlightedColor>("set_highlightedColor")
        .Method<&C::get_pressedColor>("get_pressedColor")
        .Method<&C::set_pressedColor>("set_pressedColor")
        .Method<&C::get_disabledColor>("get_disabledColor")
        .Method<&C::set_disabledColor>("set_disabledColor")
        .Method<&C::get_colorMultiplier>("get_colorMultiplier")
        .Method<&C::set_colorMultiplier>("set_colorMultiplier")
        .Method<&C::get_fadeDuration>("get_fadeDuration")
        .Method<&C::set_fadeDuration>("set_fadeDuration")
        .Method<&C::get_defaultColorBlock>("get_defaultColorBlock");
}
} // namespace UIPackage
