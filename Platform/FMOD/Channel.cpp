/*
 * Turns calls on a channel handle into reads and writes of the voice behind it. Each Channel
 * method takes the mixer's lock, asks the mixer which voice the handle still stands for, and then
 * touches that voice's fields. Arguments that can be judged alone are mostly checked before the
 * lock, and a refused call leaves the voice as it was. Ending and seeking go through the mixer,
 * and setPosition also has work to do once the lock is released.
 */
#include "Platform/FMOD/Channel.h"

#include "Platform/FMOD/Mixer.h"
#include "Platform/FMOD/StreamFeed.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace FMOD
{
namespace
{
constexpr int kHighestPriority = 0;
constexpr int kLowestPriority = 256;
// A channel plays at most this many frames of its sound per frame of output.
constexpr float kLargestStep = 256.0f;
} // namespace

// Runs a call on the channel's voice under the mixer's lock: FMOD_ERR_INVALID_HANDLE for a stale handle.
#define WITH_VOICE(voice)                                                                                    \
    std::lock_guard<std::recursive_mutex> lock(m_Mixer->Lock());                                             \
    Voice* voice = m_Mixer->VoiceOf(*this);                                                                  \
    if (!voice)                                                                                              \
    return FMOD_ERR_INVALID_HANDLE

FMOD_RESULT Channel::setPaused(bool paused)
{
    // The macro declares the lock guard and the voice pointer in this scope, so the lock is held
    // until the method returns, and it may itself return for a stale handle.
    WITH_VOICE(voice);
    voice->paused = paused;
    return FMOD_OK;
}

FMOD_RESULT Channel::getPaused(bool* paused)
{
    if (!paused)
        return FMOD_ERR_INVALID_PARAMETER;
    WITH_VOICE(voice);
    *paused = voice->paused;
    return FMOD_OK;
}

FMOD_RESULT Channel::stop()
{
    WITH_VOICE(voice);
    m_Mixer->EndVoice(*voice);
    return FMOD_OK;
}

FMOD_RESULT Channel::isPlaying(bool* playing)
{
    if (!playing)
        return FMOD_ERR_INVALID_PARAMETER;
    // A voice that has ended but whose end callback is still due answers false with FMOD_OK; after
    // that the handle is refused instead.
    WITH_VOICE(voice);
    *playing = voice->state == Voice::State::Playing;
    return FMOD_OK;
}

FMOD_RESULT Channel::setVolume(float volume)
{
    // Tested first because std::max would let a NaN through: NaN < 0 is false, so the NaN itself
    // is returned. Negative volumes become 0, and there is no upper limit.
    if (!std::isfinite(volume))
        return FMOD_ERR_INVALID_PARAMETER;
    WITH_VOICE(voice);
    voice->volume = std::max(volume, 0.0f);
    return FMOD_OK;
}

FMOD_RESULT Channel::getVolume(float* volume)
{
    if (!volume)
        return FMOD_ERR_INVALID_PARAMETER;
    WITH_VOICE(voice);
    *volume = voice->volume;
    return FMOD_OK;
}

FMOD_RESULT Channel::setFrequency(float frequency)
{
    if (!std::isfinite(frequency))
        return FMOD_ERR_INVALID_PARAMETER;
    WITH_VOICE(voice);
    // The limit depends on the output rate: at 48000 Hz it is 256 × 48000 = 12288000, in either
    // direction.
    if (std::fabs(frequency) > kLargestStep * static_cast<float>(m_Mixer->Rate()))
        return FMOD_ERR_INVALID_PARAMETER;
    // A decoder reads forwards only: backwards play is for samples.
    if (frequency < 0.0f && !voice->IsSample() && voice->state == Voice::State::Playing)
        return FMOD_ERR_NOT_OFFERED;
    // Zero is accepted, and a negative value is also stored for a decoded voice that is no longer
    // playing.
    voice->frequency = frequency;
    return FMOD_OK;
}

FMOD_RESULT Channel::getFrequency(float* frequency)
{
    if (!frequency)
        return FMOD_ERR_INVALID_PARAMETER;
    WITH_VOICE(voice);
    *frequency = voice->frequency;
    return FMOD_OK;
}

FMOD_RESULT Channel::setPan(float pan)
{
    if (!std::isfinite(pan))
        return FMOD_ERR_INVALID_PARAMETER;
    WITH_VOICE(voice);
    // A finite pan outside the range is clamped, unlike the 3D levels below, which are refused.
    voice->pan = std::clamp(pan, -1.0f, 1.0f);
    return FMOD_OK;
}

FMOD_RESULT Channel::setMute(bool mute)
{
    WITH_VOICE(voice);
    voice->mute = mute;
    return FMOD_OK;
}

FMOD_RESULT Channel::setPriority(int priority)
{
    if (priority < kHighestPriority || priority > kLowestPriority)
        return FMOD_ERR_INVALID_PARAMETER;
    WITH_VOICE(voice);
    voice->priority = priority;
    return FMOD_OK;
}

FMOD_RESULT Channel::setMode(FMOD_MODE mode)
{
    const FMOD_MODE loopBits = FMOD_LOOP_OFF | FMOD_LOOP_NORMAL;
    // Both loop bits together contradict each other. With neither set, the voice keeps its loop
    // setting.
    if ((mode & loopBits) == loopBits)
        return FMOD_ERR_INVALID_PARAMETER;
    WITH_VOICE(voice);
    if (mode & FMOD_LOOP_NORMAL)
        voice->loop = true;
    else if (mode & FMOD_LOOP_OFF)
        voice->loop = false;
    // This bit can only turn 3D on; a mode without it leaves the placement as it was.
    if (mode & FMOD_MODE_3D)
        voice->is3D = true;
    return FMOD_OK;
}

FMOD_RESULT Channel::setPosition(unsigned int position, FMOD_TIMEUNIT unit)
{
    // Carried out of the inner block, which exists to release the lock before the refill reads any
    // data.
    const StreamFeed* sought = nullptr;
    {
        WITH_VOICE(voice);
        // An ended voice has nothing to seek, so the call succeeds without effect, before the unit
        // is even checked.
        if (voice->state != Voice::State::Playing)
            return FMOD_OK;
        // Widened to 64 bits so the product with the rate does not overflow: 1500 ms at 44100 Hz
        // is 1500 × 44100 / 1000 = frame 66150.
        uint64_t frame = position;
        if (unit == FMOD_TIMEUNIT_MS)
            frame = static_cast<uint64_t>(position) * static_cast<uint64_t>(voice->rate) / 1000;
        else if (unit != FMOD_TIMEUNIT_PCM)
            return FMOD_ERR_INVALID_PARAMETER;
        // If the seek is refused, the method returns here and no refill takes place.
        const FMOD_RESULT result = m_Mixer->SeekVoice(*voice, frame);
        if (result != FMOD_OK)
            return result;
        sought = voice->feed;
    }
    // The ring is filled from the new frame here, as a new play's is, outside the mixer's lock. A stream
    // whose file is not ready there answers FMOD_ERR_NOT_READY: the play waits at the frame, silent, and the
    // streaming thread tries again.
    return m_Mixer->RefillAfterSeek(sought);
}

FMOD_RESULT Channel::getPosition(unsigned int* position, FMOD_TIMEUNIT unit)
{
    if (!position)
        return FMOD_ERR_INVALID_PARAMETER;
    WITH_VOICE(voice);
    // The voice's position is fixed point: the shift drops the fraction of a frame, and a position
    // below the start is reported as 0.
    const auto frame = static_cast<uint64_t>(std::max<int64_t>(voice->position >> kFractionBits, 0));
    // Milliseconds are rounded down, so frame 66150 at 44100 Hz gives 1500 and frame 66149 gives
    // 1499. A voice without a rate gives 0 instead of a division by zero.
    if (unit == FMOD_TIMEUNIT_PCM)
        *position = static_cast<unsigned int>(frame);
    else if (unit == FMOD_TIMEUNIT_MS)
        *position = voice->rate > 0
                        ? static_cast<unsigned int>(frame * 1000 / static_cast<uint64_t>(voice->rate))
                        : 0;
    else
        return FMOD_ERR_INVALID_PARAMETER;
    return FMOD_OK;
}

FMOD_RESULT Channel::setDelay(FMOD_DELAYTYPE type, unsigned int high, unsigned int low)
{
    // The type indexes the voice's delays array, so this range check is also its bounds check.
    if (type < FMOD_DELAYTYPE_DSPCLOCK_START || type > FMOD_DELAYTYPE_DSPCLOCK_PAUSE)
        return FMOD_ERR_INVALID_PARAMETER;
    WITH_VOICE(voice);
    // The high word is widened before the shift, since shifting a 32-bit value by 32 is undefined.
    // High 1 and low 5 make 4294967301.
    voice->delays[type] = static_cast<uint64_t>(high) << 32 | low;
    return FMOD_OK;
}

FMOD_RESULT Channel::getDelay(FMOD_DELAYTYPE type, unsigned int* high, unsigned int* low)
{
    if (type < FMOD_DELAYTYPE_DSPCLOCK_START || type > FMOD_DELAYTYPE_DSPCLOCK_PAUSE)
        return FMOD_ERR_INVALID_PARAMETER;
    WITH_VOICE(voice);
    // Either pointer may be null when the caller wants only one half.
    if (high)
        *high = static_cast<unsigned int>(voice->delays[type] >> 32);
    if (low)
        *low = static_cast<unsigned int>(voice->delays[type] & 0xFFFFFFFF);
    return FMOD_OK;
}

FMOD_RESULT Channel::setChannelGroup(ChannelGroup* group)
{
    WITH_VOICE(voice);
    // Null puts the voice back in the master group. Only the pointer is stored.
    voice->group = group ? group : m_Mixer->Master();
    return FMOD_OK;
}

FMOD_RESULT Channel::getChannelGroup(ChannelGroup** group)
{
    if (!group)
        return FMOD_ERR_INVALID_PARAMETER;
    WITH_VOICE(voice);
    *group = voice->group;
    return FMOD_OK;
}

FMOD_RESULT Channel::setCallback(FMOD_CHANNEL_CALLBACK callback)
{
    WITH_VOICE(voice);
    voice->callback = callback;
    return FMOD_OK;
}

FMOD_RESULT Channel::setUserData(void* userData)
{
    WITH_VOICE(voice);
    voice->userData = userData;
    return FMOD_OK;
}

FMOD_RESULT Channel::getUserData(void** userData)
{
    if (!userData)
        return FMOD_ERR_INVALID_PARAMETER;
    WITH_VOICE(voice);
    *userData = voice->userData;
    return FMOD_OK;
}
FMOD_RESULT Channel::setReverbProperties(const FMOD_REVERB_CHANNELPROPERTIES* properties)
{
    if (!properties)
        return FMOD_ERR_INVALID_PARAMETER;
    WITH_VOICE(voice);
    // The whole structure is copied, so the caller's need not outlive the call.
    voice->reverb = *properties;
    return FMOD_OK;
}

FMOD_RESULT Channel::getReverbProperties(FMOD_REVERB_CHANNELPROPERTIES* properties)
{
    if (!properties)
        return FMOD_ERR_INVALID_PARAMETER;
    WITH_VOICE(voice);
    *properties = voice->reverb;
    return FMOD_OK;
}

namespace
{
// Null counts as finite because set3DAttributes takes it to mean "keep the value"; a caller that
// needs a vector must test for null itself.
bool Finite(const FMOD_VECTOR* vector)
{
    return !vector || (std::isfinite(vector->x) && std::isfinite(vector->y) && std::isfinite(vector->z));
}
} // namespace

FMOD_RESULT Channel::set3DAttributes(const FMOD_VECTOR* position, const FMOD_VECTOR* velocity)
{
    // Both vectors are checked before either is stored, so a bad velocity cannot leave a new
    // position behind.
    if (!Finite(position) || !Finite(velocity))
        return FMOD_ERR_INVALID_PARAMETER;
    WITH_VOICE(voice);
    if (position)
        voice->place = *position;
    if (velocity)
        voice->velocity = *velocity;
    return FMOD_OK;
}

FMOD_RESULT Channel::set3DMinMaxDistance(float minDistance, float maxDistance)
{
    // NaN needs the explicit test, as it would pass both comparisons. Equal distances are
    // accepted.
    if (!std::isfinite(minDistance) || !std::isfinite(maxDistance) || minDistance < 0.0f ||
        maxDistance < minDistance)
        return FMOD_ERR_INVALID_PARAMETER;
    WITH_VOICE(voice);
    voice->minDistance = minDistance;
    voice->maxDistance = maxDistance;
    return FMOD_OK;
}

FMOD_RESULT Channel::set3DPanLevel(float level)
{
    // Written as a negated range so that NaN, which fails every comparison, is refused too; the
    // setters below use the same form.
    if (!(level >= 0.0f && level <= 1.0f))
        return FMOD_ERR_INVALID_PARAMETER;
    WITH_VOICE(voice);
    voice->panLevel = level;
    return FMOD_OK;
}

FMOD_RESULT Channel::set3DSpread(float angle)
{
    if (!(angle >= 0.0f && angle <= 360.0f))
        return FMOD_ERR_INVALID_PARAMETER;
    WITH_VOICE(voice);
    voice->spread = angle;
    return FMOD_OK;
}

FMOD_RESULT Channel::set3DDopplerLevel(float level)
{
    if (!(level >= 0.0f && level <= 5.0f))
        return FMOD_ERR_INVALID_PARAMETER;
    WITH_VOICE(voice);
    voice->dopplerLevel = level;
    return FMOD_OK;
}

FMOD_RESULT Channel::set3DDistanceGain(float gain)
{
    if (!(gain >= 0.0f && gain <= 1.0f))
        return FMOD_ERR_INVALID_PARAMETER;
    WITH_VOICE(voice);
    voice->distanceGain = gain;
    return FMOD_OK;
}

FMOD_RESULT Channel::get3DDistanceGain(float* gain)
{
    if (!gain)
        return FMOD_ERR_INVALID_PARAMETER;
    WITH_VOICE(voice);
    *gain = voice->distanceGain;
    return FMOD_OK;
}

FMOD_RESULT Channel::set3DConeSettings(float insideAngle, float outsideAngle, float outsideVolume)
{
    // The chain bounds both angles at once: inside 90 with outside 60 is refused, and inside
    // cannot exceed 360 because outside cannot.
    if (!(insideAngle >= 0.0f && outsideAngle >= insideAngle && outsideAngle <= 360.0f &&
          outsideVolume >= 0.0f && outsideVolume <= 1.0f))
        return FMOD_ERR_INVALID_PARAMETER;
    WITH_VOICE(voice);
    voice->coneInside = insideAngle;
    voice->coneOutside = outsideAngle;
    voice->coneOutsideVolume = outsideVolume;
    return FMOD_OK;
}

FMOD_RESULT Channel::set3DConeOrientation(const FMOD_VECTOR* orientation)
{
    // Null is refused here, since there is no second value that could be set without it.
    if (!orientation || !Finite(orientation))
        return FMOD_ERR_INVALID_PARAMETER;
    WITH_VOICE(voice);
    voice->coneOrientation = *orientation;
    return FMOD_OK;
}
} // namespace FMOD
