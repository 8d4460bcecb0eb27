/*
 * Holds the size limits, stretch weights, style and final rectangle of one item in a layout. A
 * constructor stores the limits, then lets the style set the stretch weights, and then applies the
 * caller's options if it has any, so that options win over the style. Later SetHorizontal and
 * SetVertical write the placed rectangle one axis at a time.
 */
#include "script_api/gui/GUILayoutEntry.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"
#include "script_api/format/NumberFormatting.h"
#include "script_api/gui/GUILayoutOption.h"
#include "script_api/gui/GUILayoutUtility.h"
#include "script_api/gui/GUIStyle.h"
#include "script_api/gui/RectOffset.h"

#include <string>

namespace OxlenEngine
{
namespace
{
// A script's member call on null raises System.NullReferenceException.
template <typename T> T* EntryNotNull(T* value)
{
    if (value == nullptr)
        script_runtime::RaiseCoreException("System", "NullReferenceException", nullptr);
    return value;
}

std::string Number(float value)
{
    return FormatSingle(value);
}
} // namespace

// Tells spaces from controls by the identity of the style object, the one GUILayout::Space and
// FlexibleSpace pass. The entry must not be null.
bool IsLayoutSpace(GUILayoutEntry* entry)
{
    return entry->m_Style == GUILayoutUtility::get_spaceStyle();
}

void GUILayoutEntry::Construct(float minW, float maxW, float minH, float maxH, GUIStyle* style)
{
    minWidth = minW;
    maxWidth = maxW;
    minHeight = minH;
    maxHeight = maxH;
    // A null style becomes the none style here, whereas ConstructWithOptions hands it on and so
    // raises System.NullReferenceException.
    set_style(style != nullptr ? style : GUIStyle::get_none());
}

void GUILayoutEntry::ConstructWithOptions(float minW, float maxW, float minH, float maxH, GUIStyle* style,
                                          ScriptingArrayOf<GUILayoutOption*>* options)
{
    minWidth = minW;
    maxWidth = maxW;
    minHeight = minH;
    maxHeight = maxH;
    // Has to come before ApplyOptions: the style's settings overwrite both stretch weights and
    // would undo options such as ExpandWidth.
    set_style(style);
    ApplyOptions(options);
}

void GUILayoutEntry::set_style(GUIStyle* value)
{
    // The settings store the style once they have read it, so a null style leaves the entry's own.
    ApplyStyleSettings(value);
}

ScriptingString* GUILayoutEntry::ToString()
{
    // A negative indent counts as 0, since cast to size_t it would ask for an enormous string.
    std::string text(static_cast<size_t>(indent > 0 ? indent : 0), ' ');
    text +=
        m_Style != nullptr ? script_runtime::StringToUtf8(m_Style->get_name()) : std::string("(no style)");
    // Prints edges, not sizes: x 5 with width 20 shows 5 and 25. A plus after the limits marks an
    // axis that stretches.
    text += " " + GetClass()->name + " (x:" + Number(rect.x) + "-" + Number(rect.get_xMax()) +
            ", y:" + Number(rect.y) + "-" + Number(rect.get_yMax()) + ")   W: " + Number(minWidth) + "-" +
            Number(maxWidth) + (stretchWidth != 0 ? "+" : "") + ", H: " + Number(minHeight) + "-" +
            Number(maxHeight) + (stretchHeight != 0 ? "+" : "");
    return script_runtime::NewStringFromUtf8(text.c_str());
}

// Raises System.NullReferenceException while the entry has no style.
RectOffset* GUILayoutEntry::get_margin()
{
    return EntryNotNull(m_Style)->get_margin();
}

void GUILayoutEntry::SetHorizontal(float x, float width)
{
    rect.x = x;
    rect.width = width;
}

void GUILayoutEntry::SetVertical(float y, float height)
{
    rect.y = y;
    rect.height = height;
}

void GUILayoutEntry::ApplyStyleSettings(GUIStyle* style)
{
    // Checked before any field is written, so a null style changes nothing.
    EntryNotNull(style);
    // A fixed size other than 0 beats the style's stretch flag: fixedWidth 50 with stretchWidth
    // true gives weight 0.
    stretchWidth = style->get_fixedWidth() == 0.0f && style->get_stretchWidth() ? 1 : 0;
    stretchHeight = style->get_fixedHeight() == 0.0f && style->get_stretchHeight() ? 1 : 0;
    m_Style = style;
}

// Applies the options in array order, so a later one can override an earlier one. Width(100)
// followed by ExpandWidth(true) leaves limits of 100 with weight 1; in the opposite order the
// weight ends as 0. A null element raises System.NullReferenceException after the options before
// it have taken effect.
void GUILayoutEntry::ApplyOptions(ScriptingArrayOf<GUILayoutOption*>* options)
{
    using Type = GUILayoutOption::Type;
    // No options is a normal case; the limits then stay exactly as given, without the final
    // adjustment below.
    if (options == nullptr)
        return;
    for (size_t index = 0; index < options->length; ++index)
    {
        GUILayoutOption* option = EntryNotNull((*options)[index]);
        switch (option->type)
        {
        case Type::fixedWidth:
            minWidth = maxWidth = script_runtime::Unbox<float>(option->value);
            stretchWidth = 0;
            break;
        case Type::fixedHeight:
            minHeight = maxHeight = script_runtime::Unbox<float>(option->value);
            stretchHeight = 0;
            break;
        case Type::minWidth:
            minWidth = script_runtime::Unbox<float>(option->value);
            // The newer limit wins and pulls the other along: limits 0 to 50 with a minimum of 80
            // become 80 to 80. The stretch weight is left alone, as a minimum does not stop
            // growth.
            if (maxWidth < minWidth)
                maxWidth = minWidth;
            break;
        case Type::maxWidth:
            maxWidth = script_runtime::Unbox<float>(option->value);
            // The same rule the other way: limits 80 to 120 with a maximum of 60 become 60 to 60.
            // A maximum also ends stretching, unless a later option turns it on again.
            if (minWidth > maxWidth)
                minWidth = maxWidth;
            stretchWidth = 0;
            break;
        case Type::minHeight:
            minHeight = script_runtime::Unbox<float>(option->value);
            if (maxHeight < minHeight)
                maxHeight = minHeight;
            break;
        case Type::maxHeight:
            maxHeight = script_runtime::Unbox<float>(option->value);
            if (minHeight > maxHeight)
                minHeight = maxHeight;
            stretchHeight = 0;
            break;
        case Type::stretchWidth:
            // Stored as a weight, not just a flag, which is how FlexibleSpace passes 10000.
            stretchWidth = script_runtime::Unbox<int32_t>(option->value);
            break;
        case Type::stretchHeight:
            stretchHeight = script_runtime::Unbox<int32_t>(option->value);
            break;
        // Types without a case here are skipped without an error.
        default:
            break;
        }
    }
    // Catches limits that were already crossed when passed to the constructor: 80 to 50 becomes 80
    // to 80. A maximum of 0 is left as it is, even below the minimum.
    if (maxWidth != 0.0f && maxWidth < minWidth)
        maxWidth = minWidth;
    if (maxHeight != 0.0f && maxHeight < minHeight)
        maxHeight = minHeight;
}

void RegisterGUILayoutEntry(script_runtime::ImageBuilder& image)
{
    // Restarts the shared ToString indent at 0 with each registration, whatever value it had
    // before.
    GUILayoutEntry::indent = 0;
    constexpr uint16_t kInternal = 0x3;
    constexpr uint16_t kInternalStatic = kInternal | kFieldAttributeStatic;
    image.Class<GUILayoutEntry, ScriptingObject>("OxlenEngine", "GUILayoutEntry", kTypeAttributeSerializable)
        .Field<&GUILayoutEntry::minWidth>("minWidth")
        .Field<&GUILayoutEntry::maxWidth>("maxWidth")
        .Field<&GUILayoutEntry::minHeight>("minHeight")
        .Field<&GUILayoutEntry::maxHeight>("maxHeight")
        .Field<&GUILayoutEntry::rect>("rect")
        .Field<&GUILayoutEntry::stretchWidth>("stretchWidth")
        .Field<&GUILayoutEntry::stretchHeight>("stretchHeight")
        .Field<&GUILayoutEntry::m_Style>("m_Style", kFieldAttributePrivate)
        .StaticField("indent", &GUILayoutEntry::indent, kInternalStatic)
        .Constructor<&GUILayoutEntry::Construct>()
        .Constructor<&GUILayoutEntry::ConstructWithOptions>()
        .Method<&GUILayoutEntry::get_style>("get_style")
        .Method<&GUILayoutEntry::set_style>("set_style")
        .VirtualMethod<&GUILayoutEntry::ToString>("ToString")
        .VirtualMethod<&GUILayoutEntry::get_margin>("get_margin")
        .VirtualMethod<&GUILayoutEntry::CalcWidth>("CalcWidth")
        .VirtualMethod<&GUILayoutEntry::CalcHeight>("CalcHeight")
        .VirtualMethod<&GUILayoutEntry::SetHorizontal>("SetHorizontal")
        .VirtualMethod<&GUILayoutEntry::SetVertical>("SetVertical")
        .VirtualMethod<&GUILayoutEntry::ApplyStyleSettings>("ApplyStyleSettings")
        .VirtualMethod<&GUILayoutEntry::ApplyOptions>("ApplyOptions");
}
} // namespace OxlenEngine
