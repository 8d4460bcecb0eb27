#include "script_api/gui/GUILayoutGroup.h"

#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"
#include "script_api/format/NumberFormatting.h"
#include "script_api/gui/Event.h"
#include "script_api/gui/GUILayoutOption.h"
#include "script_api/gui/GUIStyle.h"
#include "script_api/gui/RectOffset.h"
#include "script_api/math/Mathf.h"

#include <algorithm>
#include <string>

namespace OxlenEngine
{
namespace
{
template <typename T> T* GroupNotNull(T* value)
{
    if (value == nullptr)
        script_runtime::RaiseCoreException("System", "NullReferenceException", nullptr);
    return value;
}

// The four edges of an offset record, read once.
struct Edges
{
    int32_t left;
    int32_t right;
    int32_t top;
    int32_t bottom;

    int32_t Horizontal() const { return left + right; }
    int32_t Vertical() const { return top + bottom; }
};

Edges EdgesOf(RectOffset* offset)
{
    GroupNotNull(offset);
    return Edges{offset->get_left(), offset->get_right(), offset->get_top(), offset->get_bottom()};
}

Edges MarginOf(GUILayoutEntry* entry)
{
    return EdgesOf(entry->get_margin());
}

// The lower bound when the value lies below it, else the upper bound when it lies above it.
float Clamp(float value, float low, float high)
{
    if (value < low)
        return low;
    if (value > high)
        return high;
    return value;
}

float Lerp(float from, float to, float t)
{
    return from + (to - from) * t;
}

// How far each child of a distributing pass moves from its minimum towards its maximum, and how much each
// stretch weight gets beyond the maxima.
struct Distribution
{
    float scale;
    float perStretch;
};

Distribution Distribute(float toDistribute, float childMin, float childMax, int32_t stretchableCount)
{
    Distribution distribution{0.0f, 0.0f};
    if (childMin != childMax)
        distribution.scale = Clamp((toDistribute - childMin) / (childMax - childMin), 0.0f, 1.0f);
    if (toDistribute > childMax && stretchableCount > 0)
        distribution.perStretch = (toDistribute - childMax) / static_cast<float>(stretchableCount);
    return distribution;
}

GUILayoutEntry* EntryAt(GUILayoutGroup* group, int32_t index)
{
    return (*group->entries)[index];
}

bool HasStyle(GUILayoutGroup* group)
{
    return group->m_Style != GUIStyle::get_none();
}
} // namespace

GUILayoutGroup* NewGUILayoutGroup()
{
    auto* group = script_runtime::New<GUILayoutGroup>();
    group->Construct();
    return group;
}

void GUILayoutGroup::Construct()
{
    entries = script_runtime::New<ScriptingList<GUILayoutEntry*>>();
    isVertical = true;
    resetCoords = false;
    spacing = 0.0f;
    windowID = -1;
    cursor = 0;
    stretchableCountX = 100;
    stretchableCountY = 100;
    horizontalPaddingForced = false;
    verticalPaddingForced = false;
    childMinWidth = 100.0f;
    childMaxWidth = 100.0f;
    childMinHeight = 100.0f;
    childMaxHeight = 100.0f;
    m_Margin = script_runtime::New<RectOffset>();
    m_Margin->Construct();
    GUILayoutEntry::Construct(0.0f, 0.0f, 0.0f, 0.0f, GUIStyle::get_none());
}

void GUILayoutGroup::ApplyOptions(ScriptingArrayOf<GUILayoutOption*>* options)
{
    using Type = GUILayoutOption::Type;
    if (options == nullptr)
        return;
    GUILayoutEntry::ApplyOptions(options);
    for (size_t index = 0; index < options->length; ++index)
    {
        GUILayoutOption* option = (*options)[index];
        switch (option->type)
        {
        case Type::fixedWidth:
        case Type::minWidth:
        case Type::maxWidth:
            verticalPaddingForced = true;
            break;
        case Type::fixedHeight:
        case Type::minHeight:
        case Type::maxHeight:
            horizontalPaddingForced = true;
            break;
        case Type::spacing:
            spacing = static_cast<float>(script_runtime::Unbox<int32_t>(option->value));
            break;
        default:
            break;
        }
    }
}

void GUILayoutGroup::ApplyStyleSettings(GUIStyle* style)
{
    GUILayoutEntry::ApplyStyleSettings(style);
    const Edges margin = EdgesOf(style->get_margin());
    m_Margin->set_left(margin.left);
    m_Margin->set_right(margin.right);
    m_Margin->set_top(margin.top);
    m_Margin->set_bottom(margin.bottom);
}

void GUILayoutGroup::CalcWidth()
{
    const int32_t count = entries->GetCount();
    if (count == 0)
    {
        minWidth = maxWidth = static_cast<float>(EdgesOf(m_Style->get_padding()).Horizontal());
        return;
    }
    childMinWidth = 0.0f;
    childMaxWidth = 0.0f;
    stretchableCountX = 0;
    int32_t leftMargin = 0;
    int32_t rightMargin = 0;
    bool first = true;
    if (isVertical)
    {
        for (int32_t index = 0; index < count; ++index)
        {
            GUILayoutEntry* entry = EntryAt(this, index);
            entry->CalcWidth();
            const Edges margin = MarginOf(entry);
            if (!IsLayoutSpace(entry))
            {
                if (first)
                {
                    leftMargin = margin.left;
                    rightMargin = margin.right;
                    first = false;
                }
                else
                {
                    leftMargin = std::min(margin.left, leftMargin);
                    rightMargin = std::min(margin.right, rightMargin);
                }
                childMinWidth =
                    std::max(entry->minWidth + static_cast<float>(margin.Horizontal()), childMinWidth);
                childMaxWidth =
                    std::max(entry->maxWidth + static_cast<float>(margin.Horizontal()), childMaxWidth);
            }
            stretchableCountX += entry->stretchWidth;
        }
        childMinWidth -= static_cast<float>(leftMargin + rightMargin);
        childMaxWidth -= static_cast<float>(leftMargin + rightMargin);
    }
    else
    {
        int32_t lastMargin = 0;
        for (int32_t index = 0; index < count; ++index)
        {
            GUILayoutEntry* entry = EntryAt(this, index);
            entry->CalcWidth();
            const Edges margin = MarginOf(entry);
            if (!IsLayoutSpace(entry))
            {
                const int32_t gap = first ? 0 : std::max(lastMargin, margin.left);
                first = false;
                childMinWidth += static_cast<float>(gap) + entry->minWidth + spacing;
                childMaxWidth += static_cast<float>(gap) + entry->maxWidth + spacing;
                lastMargin = margin.right;
            }
            else
            {
                childMinWidth += entry->minWidth;
                childMaxWidth += entry->maxWidth;
            }
            stretchableCountX += entry->stretchWidth;
        }
        childMinWidth -= spacing;
        childMaxWidth -= spacing;
        leftMargin = MarginOf(EntryAt(this, 0)).left;
        rightMargin = lastMargin;
    }
    float leftPadding = 0.0f;
    float rightPadding = 0.0f;
    if (HasStyle(this) || horizontalPaddingForced)
    {
        const Edges padding = EdgesOf(m_Style->get_padding());
        leftPadding = static_cast<float>(std::max(padding.left, leftMargin));
        rightPadding = static_cast<float>(std::max(padding.right, rightMargin));
    }
    else
    {
        m_Margin->set_left(leftMargin);
        m_Margin->set_right(rightMargin);
    }
    minWidth = std::max(minWidth, childMinWidth + leftPadding + rightPadding);
    if (maxWidth == 0.0f)
    {
        stretchWidth += stretchableCountX + (m_Style->get_stretchWidth() ? 1 : 0);
        maxWidth = childMaxWidth + leftPadding + rightPadding;
    }
    else
    {
        stretchWidth = 0;
    }
    maxWidth = std::max(maxWidth, minWidth);
    const float fixedWidth = m_Style->get_fixedWidth();
    if (fixedWidth != 0.0f)
    {
        minWidth = maxWidth = fixedWidth;
        stretchWidth = 0;
    }
}

void GUILayoutGroup::SetHorizontal(float x, float width)
{
    GUILayoutEntry::SetHorizontal(x, width);
    if (resetCoords)
        x = 0.0f;
    const int32_t count = entries->GetCount();
    const Edges padding = EdgesOf(m_Style->get_padding());
    if (isVertical)
    {
        if (HasStyle(this))
        {
            for (int32_t index = 0; index < count; ++index)
            {
                GUILayoutEntry* entry = EntryAt(this, index);
                const Edges margin = MarginOf(entry);
                const float leftMar = static_cast<float>(std::max(margin.left, padding.left));
                const float childX = x + leftMar;
                const float childWidth =
                    width - static_cast<float>(std::max(margin.right, padding.right)) - leftMar;
                entry->SetHorizontal(childX, entry->stretchWidth != 0
                                                 ? childWidth
                                                 : Clamp(childWidth, entry->minWidth, entry->maxWidth));
            }
        }
        else
        {
            const Edges own = EdgesOf(m_Margin);
            const float outerX = x - static_cast<float>(own.left);
            const float outerWidth = width + static_cast<float>(own.Horizontal());
            for (int32_t index = 0; index < count; ++index)
            {
                GUILayoutEntry* entry = EntryAt(this, index);
                const Edges margin = MarginOf(entry);
                const float childWidth = outerWidth - static_cast<float>(margin.Horizontal());
                entry->SetHorizontal(outerX + static_cast<float>(margin.left),
                                     entry->stretchWidth != 0
                                         ? childWidth
                                         : Clamp(childWidth, entry->minWidth, entry->maxWidth));
            }
        }
        return;
    }
    if (HasStyle(this))
    {
        float leftMar = static_cast<float>(padding.left);
        float rightMar = static_cast<float>(padding.right);
        if (count != 0)
        {
            leftMar = std::max(leftMar, static_cast<float>(MarginOf(EntryAt(this, 0)).left));
            rightMar = std::max(rightMar, static_cast<float>(MarginOf(EntryAt(this, count - 1)).right));
        }
        x += leftMar;
        width -= rightMar + leftMar;
    }
    const float toDistribute = width - spacing * static_cast<float>(count - 1);
    const Distribution share = Distribute(toDistribute, childMinWidth, childMaxWidth, stretchableCountX);
    int32_t lastMargin = 0;
    bool first = true;
    for (int32_t index = 0; index < count; ++index)
    {
        GUILayoutEntry* entry = EntryAt(this, index);
        const float childWidth = Lerp(entry->minWidth, entry->maxWidth, share.scale) +
                                 share.perStretch * static_cast<float>(entry->stretchWidth);
        if (!IsLayoutSpace(entry))
        {
            const Edges margin = MarginOf(entry);
            const int32_t left = first ? 0 : margin.left;
            first = false;
            x += static_cast<float>(std::max(lastMargin, left));
            lastMargin = margin.right;
        }
        entry->SetHorizontal(Mathf::Round(x), Mathf::Round(childWidth));
        x += childWidth + spacing;
    }
}

void GUILayoutGroup::CalcHeight()
{
    const int32_t count = entries->GetCount();
    if (count == 0)
    {
        minHeight = maxHeight = static_cast<float>(EdgesOf(m_Style->get_padding()).Vertical());
        return;
    }
    childMinHeight = 0.0f;
    childMaxHeight = 0.0f;
    stretchableCountY = 0;
    int32_t topMargin = 0;
    int32_t bottomMargin = 0;
    bool first = true;
    if (isVertical)
    {
        int32_t lastMargin = 0;
        for (int32_t index = 0; index < count; ++index)
        {
            GUILayoutEntry* entry = EntryAt(this, index);
            entry->CalcHeight();
            const Edges margin = MarginOf(entry);
            if (!IsLayoutSpace(entry))
            {
                const int32_t gap = first ? 0 : std::max(lastMargin, margin.top);
                first = false;
                childMinHeight += static_cast<float>(gap) + entry->minHeight + spacing;
                childMaxHeight += static_cast<float>(gap) + entry->maxHeight + spacing;
                lastMargin = margin.bottom;
            }
            else
            {
                childMinHeight += entry->minHeight;
                childMaxHeight += entry->maxHeight;
            }
            stretchableCountY += entry->stretchHeight;
        }
        childMinHeight -= spacing;
        childMaxHeight -= spacing;
        topMargin = MarginOf(EntryAt(this, 0)).top;
        bottomMargin = lastMargin;
    }
    else
    {
        for (int32_t index = 0; index < count; ++index)
        {
            GUILayoutEntry* entry = EntryAt(this, index);
            entry->CalcHeight();
            const Edges margin = MarginOf(entry);
            if (!IsLayoutSpace(entry))
            {
                if (first)
                {
                    topMargin = margin.top;
                    bottomMargin = margin.bottom;
                    first = false;
                }
                else
                {
                    topMargin = std::min(margin.top, topMargin);
                    bottomMargin = std::min(margin.bottom, bottomMargin);
                }
                childMinHeight = std::max(entry->minHeight, childMinHeight);
                childMaxHeight = std::max(entry->maxHeight, childMaxHeight);
            }
            stretchableCountY += entry->stretchHeight;
        }
    }
    float topPadding = 0.0f;
    float bottomPadding = 0.0f;
    if (HasStyle(this) || verticalPaddingForced)
    {
        const Edges padding = EdgesOf(m_Style->get_padding());
        topPadding = static_cast<float>(std::max(padding.top, topMargin));
        bottomPadding = static_cast<float>(std::max(padding.bottom, bottomMargin));
    }
    else
    {
        m_Margin->set_top(topMargin);
        m_Margin->set_bottom(bottomMargin);
    }
    minHeight = std::max(minHeight, childMinHeight + topPadding + bottomPadding);
    if (maxHeight == 0.0f)
    {
        stretchHeight += stretchableCountY + (m_Style->get_stretchHeight() ? 1 : 0);
        maxHeight = childMaxHeight + topPadding + bottomPadding;
    }
    else
    {
        stretchHeight = 0;
    }
    maxHeight = std::max(maxHeight, minHeight);
    const float fixedHeight = m_Style->get_fixedHeight();
    if (fixedHeight != 0.0f)
    {
        minHeight = maxHeight = fixedHeight;
        stretchHeight = 0;
    }
}

void GUILayoutGroup::SetVertical(float y, float height)
{
    GUILayoutEntry::SetVertical(y, height);
    const int32_t count = entries->GetCount();
    if (count == 0)
        return;
    if (resetCoords)
        y = 0.0f;
    const Edges padding = EdgesOf(m_Style->get_padding());
    if (!isVertical)
    {
        if (HasStyle(this))
        {
            for (int32_t index = 0; index < count; ++index)
            {
                GUILayoutEntry* entry = EntryAt(this, index);
                const Edges margin = MarginOf(entry);
                const float topMar = static_cast<float>(std::max(margin.top, padding.top));
                const float childY = y + topMar;
                const float childHeight =
                    height - static_cast<float>(std::max(margin.bottom, padding.bottom)) - topMar;
                entry->SetVertical(childY, entry->stretchHeight != 0
                                               ? childHeight
                                               : Clamp(childHeight, entry->minHeight, entry->maxHeight));
            }
        }
        else
        {
            const Edges own = EdgesOf(m_Margin);
            const float outerY = y - static_cast<float>(own.top);
            const float outerHeight = height + static_cast<float>(own.Vertical());
            for (int32_t index = 0; index < count; ++index)
            {
                GUILayoutEntry* entry = EntryAt(this, index);
                const Edges margin = MarginOf(entry);
                const float childHeight = outerHeight - static_cast<float>(margin.Vertical());
                entry->SetVertical(outerY + static_cast<float>(margin.top),
                                   entry->stretchHeight != 0
                                       ? childHeight
                                       : Clamp(childHeight, entry->minHeight, entry->maxHeight));
            }
        }
        return;
    }
    if (HasStyle(this))
    {
        const float topMar =
            std::max(static_cast<float>(padding.top), static_cast<float>(MarginOf(EntryAt(this, 0)).top));
        const float bottomMar = std::max(static_cast<float>(padding.bottom),
                                         static_cast<float>(MarginOf(EntryAt(this, count - 1)).bottom));
        y += topMar;
        height -= bottomMar + topMar;
    }
    const float toDistribute = height - spacing * static_cast<float>(count - 1);
    const Distribution share = Distribute(toDistribute, childMinHeight, childMaxHeight, stretchableCountY);
    int32_t lastMargin = 0;
    bool first = true;
    for (int32_t index = 0; index < count; ++index)
    {
        GUILayoutEntry* entry = EntryAt(this, index);
        const float childHeight = Lerp(entry->minHeight, entry->maxHeight, share.scale) +
                                  share.perStretch * static_cast<float>(entry->stretchHeight);
        if (!IsLayoutSpace(entry))
        {
            const Edges margin = MarginOf(entry);
            const int32_t top = first ? 0 : margin.top;
            first = false;
            y += static_cast<float>(std::max(lastMargin, top));
            lastMargin = margin.bottom;
        }
        entry->SetVertical(Mathf::Round(y), Mathf::Round(childHeight));
        y += childHeight + spacing;
    }
}

ScriptingString* GUILayoutGroup::ToString()
{
    const std::string ownIndent(static_cast<size_t>(indent > 0 ? indent : 0), ' ');
    std::string text = script_runtime::StringToUtf8(GUILayoutEntry::ToString()) +
                       " Margins: " + FormatSingle(childMinHeight) + " {\n";
    indent += 4;
    for (int32_t index = 0; index < entries->GetCount(); ++index)
        text += script_runtime::StringToUtf8(EntryAt(this, index)->ToString()) + "\n";
    text += ownIndent + "}";
    indent -= 4;
    return script_runtime::NewStringFromUtf8(text.c_str());
}

GUILayoutEntry* GUILayoutGroup::GetNext()
{
    if (cursor < entries->GetCount())
        return EntryAt(this, cursor++);
    Event* event = GroupNotNull(Event::get_current());
    const std::string message = "Layout mismatch: entry " + std::to_string(cursor) +
                                " was asked for, but the group holds only " +
                                std::to_string(entries->GetCount()) + " entries (raw event type " +
                                std::to_string(static_cast<int32_t>(event->get_rawType())) + ").";
    script_runtime::RaiseCoreException("System", "ArgumentException", message.c_str());
}

void GUILayoutGroup::Add(GUILayoutEntry* entry)
{
    entries->Add(entry);
}

void RegisterGUILayoutGroup(script_runtime::ImageBuilder& image)
{
    constexpr uint16_t kInternal = 0x3;
    image.Class<GUILayoutGroup, GUILayoutEntry>("OxlenEngine", "GUILayoutGroup")
        .Field<&GUILayoutGroup::entries>("entries")
        .Field<&GUILayoutGroup::isVertical>("isVertical")
        .Field<&GUILayoutGroup::resetCoords>("resetCoords")
        .Field<&GUILayoutGroup::spacing>("spacing")
        .Field<&GUILayoutGroup::windowID>("windowID")
        .Field<&GUILayoutGroup::cursor>("cursor", kInternal)
        .Field<&GUILayoutGroup::stretchableCountX>("stretchableCountX", kInternal)
        .Field<&GUILayoutGroup::stretchableCountY>("stretchableCountY", kInternal)
        .Field<&GUILayoutGroup::horizontalPaddingForced>("horizontalPaddingForced", kInternal)
        .Field<&GUILayoutGroup::verticalPaddingForced>("verticalPaddingForced", kInternal)
        .Field<&GUILayoutGroup::childMinWidth>("childMinWidth", kInternal)
        .Field<&GUILayoutGroup::childMaxWidth>("childMaxWidth", kInternal)
        .Field<&GUILayoutGroup::childMinHeight>("childMinHeight", kInternal)
        .Field<&GUILayoutGroup::childMaxHeight>("childMaxHeight", kInternal)
        .Field<&GUILayoutGroup::m_Margin>("m_Margin", kFieldAttributePrivate)
        .Constructor<&GUILayoutGroup::Construct>()
        .VirtualMethod<&GUILayoutGroup::get_margin>("get_margin")
        .VirtualMethod<&GUILayoutGroup::ApplyOptions>("ApplyOptions")
        .VirtualMethod<&GUILayoutGroup::ApplyStyleSettings>("ApplyStyleSettings")
        .VirtualMethod<&GUILayoutGroup::CalcWidth>("CalcWidth")
        .VirtualMethod<&GUILayoutGroup::SetHorizontal>("SetHorizontal")
        .VirtualMethod<&GUILayoutGroup::CalcHeight>("CalcHeight")
        .VirtualMethod<&GUILayoutGroup::SetVertical>("SetVertical")
        .VirtualMethod<&GUILayoutGroup::ToString>("ToString")
        .Method<&GUILayoutGroup::ResetCursor>("ResetCursor")
        .Method<&GUILayoutGroup::GetNext>("GetNext")
        .Method<&GUILayoutGroup::Add>("Add");
}
} // namespace OxlenEngine
