/*
 * Insets a rectangle by whole-unit edges without clamping: a width of 10 with edges 6 and 6
 * becomes -2.
 */
#include "Runtime/imgui/RectOffset.h"

Rectf RectOffset::Remove(const Rectf& rect) const
{
    const float left = static_cast<float>(m_Left);
    const float right = static_cast<float>(m_Right);
    const float top = static_cast<float>(m_Top);
    const float bottom = static_cast<float>(m_Bottom);
    return Rectf(rect.x + left, rect.y + top, rect.width - left - right, rect.height - top - bottom);
}
