/*
 * Answers callers about a sound whose opening may still be running on another thread. Publish ends
 * the opening by storing its result and then the state. ReadyResult reads that state, and the
 * sub-sound and loop-point calls pass through it before they touch what the opening fills in. Mode
 * and user data are served without that gate.
 */
#include "Platform/FMOD/Sound.h"

#include "Platform/FMOD/System.h"

namespace FMOD
{
Sound::Sound(System& system, Sound* parent, FMOD_MODE mode) : m_System(system), m_Parent(parent), m_Mode(mode)
{
}

Sound::~Sound()
{
    // Users go before what they use: sub-sounds first, then the decoder, the read-ahead, the
    // window and last the file.
    for (size_t index = 0; index < m_SubSounds.Size(); ++index)
        delete m_SubSounds.Data()[index];
    delete m_Decoder;
    delete m_ReadAhead;
    delete m_Window;
    delete m_File;
}

void Sound::Publish(FMOD_RESULT result)
{
    // The result is written before the release store, so a thread whose acquire load sees the
    // error state also sees the matching result.
    m_OpenResult = result;
    m_OpenState.store(result == FMOD_OK ? FMOD_OPENSTATE_READY : FMOD_OPENSTATE_ERROR,
                      std::memory_order_release);
}

FMOD_RESULT Sound::ReadyResult() const
{
    switch (m_OpenState.load(std::memory_order_acquire))
    {
    case FMOD_OPENSTATE_READY:
        return FMOD_OK;
    case FMOD_OPENSTATE_LOADING:
        return FMOD_ERR_NOT_READY;
    default:
        return m_OpenResult;
    }
}

FMOD_RESULT Sound::getOpenState(FMOD_OPENSTATE* state, unsigned int* percentBuffered, bool* starving)
{
    // One load serves both outputs, so a ready state cannot come with 0 percent.
    const auto current = static_cast<FMOD_OPENSTATE>(m_OpenState.load(std::memory_order_acquire));
    if (state)
        *state = current;
    if (percentBuffered)
        *percentBuffered = current == FMOD_OPENSTATE_READY ? 100 : 0;
    if (starving)
        *starving = m_Starving.load(std::memory_order_relaxed);
    return FMOD_OK;
}

FMOD_RESULT Sound::getNumSubSounds(int* count)
{
    if (!count)
        return FMOD_ERR_INVALID_PARAMETER;
    const FMOD_RESULT ready = ReadyResult();
    if (ready != FMOD_OK)
        return ready;
    *count = static_cast<int>(m_SubSounds.Size());
    return FMOD_OK;
}

FMOD_RESULT Sound::getSubSound(int index, Sound** subSound)
{
    if (!subSound)
        return FMOD_ERR_INVALID_PARAMETER;
    *subSound = nullptr;
    // The output is already null here, so a not-ready or out-of-range answer leaves no stale
    // pointer with the caller.
    const FMOD_RESULT ready = ReadyResult();
    if (ready != FMOD_OK)
        return ready;
    if (index < 0 || static_cast<size_t>(index) >= m_SubSounds.Size())
        return FMOD_ERR_INVALID_PARAMETER;
    *subSound = m_SubSounds.Data()[index];
    return FMOD_OK;
}

FMOD_RESULT Sound::setUserData(void* userData)
{
    m_UserData = userData;
    return FMOD_OK;
}

FMOD_RESULT Sound::getUserData(void** userData)
{
    if (!userData)
        return FMOD_ERR_INVALID_PARAMETER;
    *userData = m_UserData;
    return FMOD_OK;
}

FMOD_RESULT Sound::getMode(FMOD_MODE* mode)
{
    if (!mode)
        return FMOD_ERR_INVALID_PARAMETER;
    *mode = m_Mode;
    return FMOD_OK;
}

FMOD_RESULT Sound::setMode(FMOD_MODE mode)
{
    const FMOD_MODE loopBits = FMOD_LOOP_OFF | FMOD_LOOP_NORMAL;
    if ((mode & loopBits) == loopBits)
        return FMOD_ERR_INVALID_PARAMETER;
    // With neither loop bit given, the mode stays as it is and the call still succeeds.
    if ((mode & loopBits) != 0)
        m_Mode = (m_Mode & ~loopBits) | (mode & loopBits);
    return FMOD_OK;
}

FMOD_RESULT Sound::setLoopPoints(unsigned int start, FMOD_TIMEUNIT startUnit, unsigned int end,
                                 FMOD_TIMEUNIT endUnit)
{
    const FMOD_RESULT ready = ReadyResult();
    if (ready != FMOD_OK)
        return ready;
    auto toFrames = [this](unsigned int value, FMOD_TIMEUNIT unit, uint64_t& frames)
    {
        // Milliseconds are widened to 64 bits before multiplying: 100000 ms at 48000 Hz passes
        // through 4800000000, too large for 32 bits, to give 4800000 frames.
        if (unit == FMOD_TIMEUNIT_PCM)
            frames = value;
        else if (unit == FMOD_TIMEUNIT_MS)
            frames = static_cast<uint64_t>(value) * static_cast<uint64_t>(m_Rate) / 1000;
        else
            return false;
        return true;
    };
    uint64_t first = 0;
    uint64_t last = 0;
    if (!toFrames(start, startUnit, first) || !toFrames(end, endUnit, last))
        return FMOD_ERR_INVALID_PARAMETER;
    // The end frame is part of the loop, so a sound of 1000 frames takes 0 to 999 but not 0 to
    // 1000. An endless sound has no upper bound.
    if (first >= last || (m_Length != kEndlessFrames && last >= m_Length))
        return FMOD_ERR_INVALID_PARAMETER;
    m_LoopStart = first;
    m_LoopEnd = last;
    return FMOD_OK;
}

FMOD_RESULT Sound::release()
{
    // The parent's list still holds this pointer and its destructor deletes it, so freeing it here
    // would free it twice.
    if (m_Parent)
        return FMOD_ERR_INVALID_PARAMETER;
    return m_System.ReleaseSound(*this);
}
} // namespace FMOD
