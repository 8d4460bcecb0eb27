#include "script_api/gui/GUIWordWrapSizer.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Registration.h"
#include "script_api/gui/GUIContent.h"
#include "script_api/gui/GUILayoutOption.h"
#include "script_api/gui/GUIStyle.h"

namespace OxlenEngine
{
void GUIWordWrapSizer::Construct(GUIStyle* style, GUIContent* content,
                                 ScriptingArrayOf<GUILayoutOption*>* options)
{
    GUILayoutEntry::Construct(0.0f, 0.0f, 0.0f, 0.0f, style);
    m_Content = script_runtime::New<GUIContent>();
    m_Content->ConstructCopy(content);
    ApplyOptions(options);
    m_ForcedMinHeight = minHeight;
    m_ForcedMaxHeight = maxHeight;
}

void GUIWordWrapSizer::CalcWidth()
{
    if (minWidth != 0.0f && maxWidth != 0.0f)
        return;
    float styleMinWidth = 0.0f;
    float styleMaxWidth = 0.0f;
    m_Style->CalcMinMaxWidth(m_Content, styleMinWidth, styleMaxWidth);
    if (minWidth == 0.0f)
        minWidth = styleMinWidth;
    if (maxWidth == 0.0f)
        maxWidth = styleMaxWidth;
}

void GUIWordWrapSizer::CalcHeight()
{
    if (m_ForcedMinHeight != 0.0f && m_ForcedMaxHeight != 0.0f)
        return;
    const float height = m_Style->CalcHeight(m_Content, rect.width);
    minHeight = m_ForcedMinHeight != 0.0f ? m_ForcedMinHeight : height;
    maxHeight = m_ForcedMaxHeight != 0.0f ? m_ForcedMaxHeight : height;
}

void RegisterGUIWordWrapSizer(script_runtime::ImageBuilder& image)
{
    image.Class<GUIWordWrapSizer, GUILayoutEntry>("OxlenEngine", "GUIWordWrapSizer", kTypeAttributeSealed)
        .Field<&GUIWordWrapSizer::m_Content>("m_Content", kFieldAttributePrivate)
        .Field<&GUIWordWrapSizer::m_ForcedMinHeight>("m_ForcedMinHeight", kFieldAttributePrivate)
        .Field<&GUIWordWrapSizer::m_ForcedMaxHeight>("m_ForcedMaxHeight", kFieldAttributePrivate)
        .Constructor<&GUIWordWrapSizer::Construct>()
        .VirtualMethod<&GUIWordWrapSizer::CalcWidth>("CalcWidth")
        .VirtualMethod<&GUIWordWrapSizer::CalcHeight>("CalcHeight");
}
} // namespace OxlenEngine
