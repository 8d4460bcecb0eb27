/*
 * Checks the calls made on units and connections and hands changes of the network to the mixer.
 * Flags, mixes and user data are the object's own fields, read and written under the mixer's
 * recursive lock; Mixer::Evaluate picks up new flags and mixes when it next processes the unit.
 * Joining, splitting and freeing go through Mixer, which keeps the lists at both ends of a
 * connection in step. Parameters take a path by kind: built-in units answer for themselves, custom
 * ones through their description's callbacks.
 */
#include "Platform/FMOD/DSP.h"

#include "Platform/FMOD/ChannelGroup.h"
#include "Platform/FMOD/Mixer.h"

#include <cmath>
#include <cstring>
#include <mutex>

namespace FMOD
{
FMOD_RESULT DSPConnection::setMix(float volume)
{
    if (!std::isfinite(volume))
        return FMOD_ERR_INVALID_PARAMETER;
    std::lock_guard<std::recursive_mutex> lock(m_Mixer.Lock());
    // Any finite gain is taken: above 1 amplifies, below 0 inverts the signal. At 0 the input adds
    // nothing, but Evaluate still pulls it, so an active input goes on processing.
    m_Mix = volume;
    return FMOD_OK;
}

FMOD_RESULT DSPConnection::getMix(float* volume)
{
    if (!volume)
        return FMOD_ERR_INVALID_PARAMETER;
    std::lock_guard<std::recursive_mutex> lock(m_Mixer.Lock());
    *volume = m_Mix;
    return FMOD_OK;
}

namespace
{
// One end of a connection by index: FMOD_ERR_INVALID_PARAMETER past the last.
template <class Connections>
FMOD_RESULT Connected(const Connections& connections, int index, bool input, DSP** unit,
                      DSPConnection** connection, DSP* (*end)(DSPConnection&, bool))
{
    if (index < 0 || static_cast<size_t>(index) >= connections.size())
        return FMOD_ERR_INVALID_PARAMETER;
    // Both results are optional; with both null the call only tells whether the index exists.
    if (unit)
        *unit = end(*connections[index], input);
    if (connection)
        *connection = connections[index];
    return FMOD_OK;
}
} // namespace

FMOD_RESULT DSP::getInput(int index, DSP** input, DSPConnection** connection)
{
    std::lock_guard<std::recursive_mutex> lock(m_Mixer.Lock());
    // The lambda is written inside DSP, which DSPConnection names as a friend, so it may read the
    // private end that the helper above cannot reach.
    return Connected(m_Inputs, index, true, input, connection,
                     [](DSPConnection& link, bool) { return link.m_Input; });
}

FMOD_RESULT DSP::getOutput(int index, DSP** output, DSPConnection** connection)
{
    std::lock_guard<std::recursive_mutex> lock(m_Mixer.Lock());
    return Connected(m_Outputs, index, false, output, connection,
                     [](DSPConnection& link, bool) { return link.m_Output; });
}

FMOD_RESULT DSP::getNumInputs(int* count)
{
    if (!count)
        return FMOD_ERR_INVALID_PARAMETER;
    std::lock_guard<std::recursive_mutex> lock(m_Mixer.Lock());
    *count = static_cast<int>(m_Inputs.size());
    return FMOD_OK;
}

FMOD_RESULT DSP::getNumOutputs(int* count)
{
    if (!count)
        return FMOD_ERR_INVALID_PARAMETER;
    std::lock_guard<std::recursive_mutex> lock(m_Mixer.Lock());
    *count = static_cast<int>(m_Outputs.size());
    return FMOD_OK;
}

FMOD_RESULT DSP::addInput(DSP* input, DSPConnection** connection)
{
    if (!input || input->m_Kind == Kind::Output)
        return FMOD_ERR_INVALID_PARAMETER;
    std::lock_guard<std::recursive_mutex> lock(m_Mixer.Lock());
    return m_Mixer.Connect(*input, *this, connection);
}

FMOD_RESULT DSP::disconnectAll(bool inputs, bool outputs)
{
    std::lock_guard<std::recursive_mutex> lock(m_Mixer.Lock());
    // Unlike remove, this leaves a gap: what fed the unit is not joined to what it fed. The
    // connections are deleted, so pointers to them handed out earlier are dead afterwards.
    m_Mixer.DisconnectAll(*this, inputs, outputs);
    return FMOD_OK;
}

FMOD_RESULT DSP::remove()
{
    std::lock_guard<std::recursive_mutex> lock(m_Mixer.Lock());
    // A head applies its group's volume and mute, and AttachGroup and AddToGroup connect to it, so
    // it has to stay in place as long as its group.
    if (m_Kind == Kind::Head || m_Kind == Kind::Output)
        return FMOD_ERR_INVALID_PARAMETER;
    m_Mixer.RemoveUnit(*this);
    return FMOD_OK;
}

FMOD_RESULT DSP::getInfo(char* name, unsigned int* version, int* channels, int* configWidth,
                         int* configHeight)
{
    std::lock_guard<std::recursive_mutex> lock(m_Mixer.Lock());
    // The whole name field is copied, so the caller's buffer needs room for all 32 bytes however
    // short the name is.
    if (name)
        std::memcpy(name, m_Description.name, sizeof m_Description.name);
    if (version)
        *version = m_Description.version;
    if (channels)
        *channels = m_Description.channels;
    if (configWidth)
        *configWidth = m_Description.configwidth;
    if (configHeight)
        *configHeight = m_Description.configheight;
    return FMOD_OK;
}

FMOD_RESULT DSP::setBypass(bool bypass)
{
    std::lock_guard<std::recursive_mutex> lock(m_Mixer.Lock());
    // Evaluate looks at this flag for custom and built-in units only; on a head or the output it
    // is stored but changes nothing.
    m_Bypass = bypass;
    return FMOD_OK;
}

FMOD_RESULT DSP::getBypass(bool* bypass)
{
    if (!bypass)
        return FMOD_ERR_INVALID_PARAMETER;
    std::lock_guard<std::recursive_mutex> lock(m_Mixer.Lock());
    *bypass = m_Bypass;
    return FMOD_OK;
}

FMOD_RESULT DSP::setActive(bool active)
{
    std::lock_guard<std::recursive_mutex> lock(m_Mixer.Lock());
    // Evaluate tests this before it pulls any input, for every kind of unit. Clearing it on a head
    // therefore silences the group, and units reached only through that head stop processing too.
    m_Active = active;
    return FMOD_OK;
}

FMOD_RESULT DSP::getActive(bool* active)
{
    if (!active)
        return FMOD_ERR_INVALID_PARAMETER;
    std::lock_guard<std::recursive_mutex> lock(m_Mixer.Lock());
    *active = m_Active;
    return FMOD_OK;
}

FMOD_RESULT DSP::setParameter(int index, float value)
{
    std::lock_guard<std::recursive_mutex> lock(m_Mixer.Lock());
    if (m_Kind == Kind::BuiltIn)
        return m_BuiltIn->SetParameter(index, value);
    // Heads and the output have no parameters and are refused here. For a custom unit the valid
    // range is 0 to numparameters - 1: with 3 parameters, index 2 passes and 3 fails.
    if (m_Kind != Kind::Custom || index < 0 || index >= m_Description.numparameters)
        return FMOD_ERR_INVALID_PARAMETER;
    // Without a set callback the call succeeds, but the value is kept nowhere.
    return m_Description.setparameter ? m_Description.setparameter(&m_State, index, value) : FMOD_OK;
}

FMOD_RESULT DSP::getParameter(int index, float* value, char* valueString, int valueStringLength)
{
    if (!value)
        return FMOD_ERR_INVALID_PARAMETER;
    std::lock_guard<std::recursive_mutex> lock(m_Mixer.Lock());
    // The text is emptied first, so it is a valid string on the paths that write none, such as a
    // built-in unit or a refused index.
    if (valueString && valueStringLength > 0)
        valueString[0] = '\0';
    if (m_Kind == Kind::BuiltIn)
        return m_BuiltIn->GetParameter(index, *value);
    if (m_Kind != Kind::Custom || index < 0 || index >= m_Description.numparameters)
        return FMOD_ERR_INVALID_PARAMETER;
    *value = 0.0f;
    return m_Description.getparameter ? m_Description.getparameter(&m_State, index, value, valueString)
                                      : FMOD_OK;
}

FMOD_RESULT DSP::setUserData(void* userData)
{
    std::lock_guard<std::recursive_mutex> lock(m_Mixer.Lock());
    m_UserData = userData;
    return FMOD_OK;
}

FMOD_RESULT DSP::getUserData(void** userData)
{
    if (!userData)
        return FMOD_ERR_INVALID_PARAMETER;
    std::lock_guard<std::recursive_mutex> lock(m_Mixer.Lock());
    *userData = m_UserData;
    return FMOD_OK;
}

FMOD_RESULT DSP::getSystemObject(System** system)
{
    if (!system)
        return FMOD_ERR_INVALID_PARAMETER;
    *system = m_Mixer.Owner();
    return FMOD_OK;
}

FMOD_RESULT DSP::release()
{
    std::lock_guard<std::recursive_mutex> lock(m_Mixer.Lock());
    if (m_Kind == Kind::Head || m_Kind == Kind::Output)
        return FMOD_ERR_INVALID_PARAMETER;
    // The order matters: RemoveUnit joins the unit's neighbours and takes it off its group's list,
    // while FreeDSP merely cuts connections. Freeing alone would break the chain and leave the
    // group holding a pointer to a deleted unit.
    m_Mixer.RemoveUnit(*this);
    m_Mixer.FreeDSP(*this);
    return FMOD_OK;
}
} // namespace FMOD
