/*
 * Edits and reads the tree of channel groups, keeping a group's parent pointer and its parent's
 * child list in step. Public calls take the mixer's recursive lock before they touch the group's
 * fields, which Mixer::Evaluate reads while it mixes. Volume and mute are only stored here;
 * Evaluate applies them at the group's head unit. The group keeps no list of its channels: they
 * are found by scanning the mixer's voices for those that name it. Moving a group changes the tree
 * first, then has the mixer rewire the head units to match.
 */
#include "Platform/FMOD/ChannelGroup.h"

#include "Platform/FMOD/Mixer.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace FMOD
{
// Relies on the caller holding the mixer's lock, and on a group with a parent standing in that
// parent's list. The head unit's connection is left alone; AttachGroup replaces it.
void ChannelGroup::Detach()
{
    if (!m_Parent)
        return;
    auto& siblings = m_Parent->m_Children;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    m_Parent = nullptr;
}

// Walks up the parent pointers from the group itself, so a group counts as below itself. That lets
// addGroup refuse its own group with the same test that catches a loop.
bool ChannelGroup::IsBelow(const ChannelGroup& ancestor) const
{
    for (const ChannelGroup* group = this; group; group = group->m_Parent)
        if (group == &ancestor)
            return true;
    return false;
}

FMOD_RESULT ChannelGroup::addGroup(ChannelGroup* group)
{
    std::lock_guard<std::recursive_mutex> lock(m_Mixer.Lock());
    if (!group || group == m_Mixer.Master() || IsBelow(*group))
        return FMOD_ERR_INVALID_PARAMETER;
    try
    {
        // Room is made before anything changes: if push_back threw after Detach, the group would
        // name a parent whose list does not hold it.
        m_Children.reserve(m_Children.size() + 1);
    }
    catch (const std::bad_alloc&)
    {
        return FMOD_ERR_OUT_OF_MEMORY;
    }
    group->Detach();
    group->m_Parent = this;
    m_Children.push_back(group);
    return m_Mixer.AttachGroup(*group, *this);
}

FMOD_RESULT ChannelGroup::getParentGroup(ChannelGroup** parent)
{
    if (!parent)
        return FMOD_ERR_INVALID_PARAMETER;
    std::lock_guard<std::recursive_mutex> lock(m_Mixer.Lock());
    *parent = m_Parent;
    return FMOD_OK;
}

FMOD_RESULT ChannelGroup::setVolume(float volume)
{
    if (!std::isfinite(volume))
        return FMOD_ERR_INVALID_PARAMETER;
    std::lock_guard<std::recursive_mutex> lock(m_Mixer.Lock());
    // A negative volume is stored as 0, not refused: -0.5 becomes 0. There is no upper limit, so
    // 2.0 doubles the samples at the head.
    m_Volume = std::max(volume, 0.0f);
    return FMOD_OK;
}

FMOD_RESULT ChannelGroup::getVolume(float* volume)
{
    if (!volume)
        return FMOD_ERR_INVALID_PARAMETER;
    std::lock_guard<std::recursive_mutex> lock(m_Mixer.Lock());
    *volume = m_Volume;
    return FMOD_OK;
}

FMOD_RESULT ChannelGroup::setMute(bool mute)
{
    std::lock_guard<std::recursive_mutex> lock(m_Mixer.Lock());
    // Kept apart from m_Volume, so unmuting brings back the volume last set, even one set during
    // the mute.
    m_Mute = mute;
    return FMOD_OK;
}

FMOD_RESULT ChannelGroup::getMute(bool* mute)
{
    if (!mute)
        return FMOD_ERR_INVALID_PARAMETER;
    std::lock_guard<std::recursive_mutex> lock(m_Mixer.Lock());
    *mute = m_Mute;
    return FMOD_OK;
}

FMOD_RESULT ChannelGroup::setPitch(float pitch)
{
    if (!std::isfinite(pitch) || pitch < 0.0f)
        return FMOD_ERR_INVALID_PARAMETER;
    std::lock_guard<std::recursive_mutex> lock(m_Mixer.Lock());
    m_Pitch = pitch;
    return FMOD_OK;
}

FMOD_RESULT ChannelGroup::getPitch(float* pitch)
{
    if (!pitch)
        return FMOD_ERR_INVALID_PARAMETER;
    std::lock_guard<std::recursive_mutex> lock(m_Mixer.Lock());
    *pitch = m_Pitch;
    return FMOD_OK;
}

FMOD_RESULT ChannelGroup::getNumGroups(int* count)
{
    if (!count)
        return FMOD_ERR_INVALID_PARAMETER;
    std::lock_guard<std::recursive_mutex> lock(m_Mixer.Lock());
    *count = static_cast<int>(m_Children.size());
    return FMOD_OK;
}

FMOD_RESULT ChannelGroup::getGroup(int index, ChannelGroup** group)
{
    if (!group)
        return FMOD_ERR_INVALID_PARAMETER;
    std::lock_guard<std::recursive_mutex> lock(m_Mixer.Lock());
    if (index < 0 || static_cast<size_t>(index) >= m_Children.size())
        return FMOD_ERR_INVALID_PARAMETER;
    *group = m_Children[index];
    return FMOD_OK;
}

FMOD_RESULT ChannelGroup::getNumChannels(int* count)
{
    if (!count)
        return FMOD_ERR_INVALID_PARAMETER;
    std::lock_guard<std::recursive_mutex> lock(m_Mixer.Lock());
    *count = 0;
    for (size_t index = 0; index < m_Mixer.VoiceCount(); ++index)
        if (m_Mixer.VoiceAt(index).state == Voice::State::Playing && m_Mixer.VoiceAt(index).group == this)
            ++*count;
    return FMOD_OK;
}

FMOD_RESULT ChannelGroup::getChannel(int index, Channel** channel)
{
    if (!channel)
        return FMOD_ERR_INVALID_PARAMETER;
    std::lock_guard<std::recursive_mutex> lock(m_Mixer.Lock());
    // Counts only matching voices, since seen++ runs after the other two tests hold. With voices
    // 0, 3 and 5 playing here, index 1 passes voice 0 (seen 0) and stops at voice 3. A negative
    // index matches nothing and ends in the error below.
    int seen = 0;
    for (size_t voice = 0; voice < m_Mixer.VoiceCount(); ++voice)
        if (m_Mixer.VoiceAt(voice).state == Voice::State::Playing && m_Mixer.VoiceAt(voice).group == this &&
            seen++ == index)
        {
            *channel = m_Mixer.HandleOf(voice);
            return FMOD_OK;
        }
    return FMOD_ERR_INVALID_PARAMETER;
}

FMOD_RESULT ChannelGroup::addDSP(DSP* dsp, DSPConnection** connection)
{
    if (!dsp)
        return FMOD_ERR_INVALID_PARAMETER;
    std::lock_guard<std::recursive_mutex> lock(m_Mixer.Lock());
    return m_Mixer.AddToGroup(*this, *dsp, connection);
}

FMOD_RESULT ChannelGroup::getDSPHead(DSP** head)
{
    if (!head)
        return FMOD_ERR_INVALID_PARAMETER;
    std::lock_guard<std::recursive_mutex> lock(m_Mixer.Lock());
    *head = m_Head;
    return FMOD_OK;
}

FMOD_RESULT ChannelGroup::release()
{
    std::lock_guard<std::recursive_mutex> lock(m_Mixer.Lock());
    if (this == m_Mixer.Master())
        return FMOD_ERR_INVALID_PARAMETER;
    // The guard refers to the mixer's mutex, not to the group, so it can still unlock once the
    // group is freed.
    return m_Mixer.ReleaseGroup(*this);
}
} // namespace FMOD
