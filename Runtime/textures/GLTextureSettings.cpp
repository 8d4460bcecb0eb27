/*
 * Brings out-of-range filter and wrap numbers to the nearest valid mode, 7 becoming trilinear.
 */
#include "Runtime/textures/GLTextureSettings.h"

#include <algorithm>

void GLTextureSettings::CheckConsistency()
{
    m_FilterMode = std::clamp<int32_t>(m_FilterMode, kFilterPoint, kFilterTrilinear);
    m_WrapMode = std::clamp<int32_t>(m_WrapMode, kWrapRepeat, kWrapClamp);
}
