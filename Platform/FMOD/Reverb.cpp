/*
 * Setters copy the caller's values into members and getters copy them out, so no pointer passed in
 * is kept. Arguments are checked before anything is stored, which leaves the earlier values whole
 * after a refused call. Only release reaches outside the object, handing it to its system.
 */
#include "Platform/FMOD/Reverb.h"

#include "Platform/FMOD/System.h"

#include <cmath>

namespace FMOD
{
FMOD_RESULT Reverb::setActive(bool active)
{
    m_Active = active;
    return FMOD_OK;
}

FMOD_RESULT Reverb::getActive(bool* active)
{
    if (!active)
        return FMOD_ERR_INVALID_PARAMETER;
    *active = m_Active;
    return FMOD_OK;
}

FMOD_RESULT Reverb::set3DAttributes(const FMOD_VECTOR* position, float minDistance, float maxDistance)
{
    // The finite test is needed because a NaN would slip through both comparisons. Equal distances
    // pass, so 5 and 5 is accepted but 5 and 4 is not.
    if (!std::isfinite(minDistance) || !std::isfinite(maxDistance) || minDistance < 0.0f ||
        maxDistance < minDistance)
        return FMOD_ERR_INVALID_PARAMETER;
    // A null position keeps the earlier place while both distances still change.
    if (position)
        m_Position = *position;
    m_MinDistance = minDistance;
    m_MaxDistance = maxDistance;
    return FMOD_OK;
}

FMOD_RESULT Reverb::get3DAttributes(FMOD_VECTOR* position, float* minDistance, float* maxDistance)
{
    if (position)
        *position = m_Position;
    if (minDistance)
        *minDistance = m_MinDistance;
    if (maxDistance)
        *maxDistance = m_MaxDistance;
    return FMOD_OK;
}

FMOD_RESULT Reverb::setProperties(const FMOD_REVERB_PROPERTIES* properties)
{
    if (!properties)
        return FMOD_ERR_INVALID_PARAMETER;
    m_Properties = *properties;
    return FMOD_OK;
}

FMOD_RESULT Reverb::getProperties(FMOD_REVERB_PROPERTIES* properties)
{
    if (!properties)
        return FMOD_ERR_INVALID_PARAMETER;
    *properties = m_Properties;
    return FMOD_OK;
}

FMOD_RESULT Reverb::release()
{
    return m_System.ReleaseReverb(*this);
}
} // namespace FMOD
