/*
 * Keeps the settings of one sound and passes them to an FMOD channel, which may be bound later
 * than the settings arrive. A setter stores its value; without a channel it marks a dirty bit,
 * with one it sends the value at once. SetFMODChannel binds the channel, hooks up the end callback
 * and sends what was buffered. When the kit reports the end, the callback deletes the instance,
 * whose destructor tells the owner and clears the shared record that SoundChannel handles look
 * through.
 */
#include "Runtime/Audio/sound/SoundChannel.h"
#include "Runtime/Audio/sound/SoundLayerChecks.h"
#include "Runtime/Audio/sound/SoundManager.h"
#include "Runtime/foundation/memory/MemoryManager.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr const char* kSoundChannelSource = "Runtime/Audio/sound/SoundChannel.cpp";

// Hands the kit's result back, so a call can be wrapped and its result still tested or returned.
FMOD_RESULT ReportChannelCall(FMOD_RESULT result, int line, const char* call)
{
    return ReportKitCall(result, kSoundChannelSource, line, call);
}
} // namespace

// Sends the values marked dirty while no channel was bound, in a fixed order, and clears their
// bits on the way. The sent bits are not set here, so the first setter call after binding reaches
// the kit even with an equal value.
void SoundChannelInstance::ParameterBuffer::Apply(FMOD::Channel& channel)
{
    // One flag stands for the whole set, so an instance with nothing buffered costs a single test.
    if (!buffered)
        return;
    buffered = false;
    // Tests and clears a bit in one step. With dirty at binary 101, taking 100 returns true and
    // leaves 001; taking 100 again returns false.
    const auto take = [this](uint32_t field)
    {
        const bool set = (dirty & field) != 0;
        dirty &= ~field;
        return set;
    };
    if (take(kMute))
        ReportChannelCall(channel.setMute(mute), __LINE__, "channel->setMute(mute)");
    if (take(kLoop))
        channel.setMode(loop ? FMOD_LOOP_NORMAL : FMOD_LOOP_OFF);
    if (take(kPositionPCM))
        ReportChannelCall(channel.setPosition(positionPCM, FMOD_TIMEUNIT_PCM), __LINE__,
                          "channel->setPosition(position_pcm, FMOD_TIMEUNIT_PCM)");
    if (take(kChannelGroup))
        ReportChannelCall(channel.setChannelGroup(channelGroup), __LINE__, "channel->setChannelGroup(group)");
    if (take(kPriority))
        ReportChannelCall(channel.setPriority(priority), __LINE__, "channel->setPriority(priority)");
    if (take(kReverb))
        ReportChannelCall(channel.setReverbProperties(&reverb), __LINE__,
                          "channel->setReverbProperties(&reverbproperties)");
    // The DSP clock is a 64-bit sample count that the kit takes as two 32-bit halves: a start at
    // 4294967306 is high 1 and low 10. The arrays are indexed by the delay type itself.
    if (take(kStartDelay))
        ReportChannelCall(
            channel.setDelay(FMOD_DELAYTYPE_DSPCLOCK_START, delayHigh[FMOD_DELAYTYPE_DSPCLOCK_START],
                             delayLow[FMOD_DELAYTYPE_DSPCLOCK_START]),
            __LINE__,
            "channel->setDelay(FMOD_DELAYTYPE_DSPCLOCK_START, delayhi[FMOD_DELAYTYPE_DSPCLOCK_START], "
            "delaylo[FMOD_DELAYTYPE_DSPCLOCK_START])");
    if (take(kEndDelay))
        ReportChannelCall(
            channel.setDelay(FMOD_DELAYTYPE_DSPCLOCK_END, delayHigh[FMOD_DELAYTYPE_DSPCLOCK_END],
                             delayLow[FMOD_DELAYTYPE_DSPCLOCK_END]),
            __LINE__,
            "channel->setDelay(FMOD_DELAYTYPE_DSPCLOCK_END, delayhi[FMOD_DELAYTYPE_DSPCLOCK_END], "
            "delaylo[FMOD_DELAYTYPE_DSPCLOCK_END])");
    if (take(kPauseDelay))
        ReportChannelCall(
            channel.setDelay(FMOD_DELAYTYPE_DSPCLOCK_PAUSE, delayHigh[FMOD_DELAYTYPE_DSPCLOCK_PAUSE],
                             delayLow[FMOD_DELAYTYPE_DSPCLOCK_PAUSE]),
            __LINE__,
            "channel->setDelay(FMOD_DELAYTYPE_DSPCLOCK_PAUSE, delayhi[FMOD_DELAYTYPE_DSPCLOCK_PAUSE], "
            "delaylo[FMOD_DELAYTYPE_DSPCLOCK_PAUSE])");
    if (take(kPan))
        ReportChannelCall(channel.setPan(pan), __LINE__, "channel->setPan(pan)");
    // Both bits are taken before the test, so a dirty position and a dirty velocity go out in one
    // kit call. A null argument leaves that half of the kit's attributes as it was, so a velocity
    // alone does not drag along a position that was never set.
    const bool hasPosition = take(kPosition3D);
    const bool hasVelocity = take(kVelocity3D);
    if (hasPosition)
        ReportChannelCall(channel.set3DAttributes(&position, hasVelocity ? &velocity : nullptr), __LINE__,
                          "channel->set3DAttributes(&pos, &vel)");
    else if (hasVelocity)
        ReportChannelCall(channel.set3DAttributes(nullptr, &velocity), __LINE__,
                          "channel->set3DAttributes(&pos, &vel)");
    if (take(kDopplerLevel))
        ReportChannelCall(channel.set3DDopplerLevel(dopplerLevel), __LINE__,
                          "channel->set3DDopplerLevel(dopplerlevel)");
    if (take(kMinMaxDistance))
        ReportChannelCall(channel.set3DMinMaxDistance(minDistance, maxDistance), __LINE__,
                          "channel->set3DMinMaxDistance(minDist, maxDist)");
    if (take(kPanLevel))
        ReportChannelCall(channel.set3DPanLevel(panLevel), __LINE__, "channel->set3DPanLevel(panlevel)");
    if (take(kSpread))
        ReportChannelCall(channel.set3DSpread(spread), __LINE__, "channel->set3DSpread(spread)");
    if (take(kDistanceGain))
        ReportChannelCall(channel.set3DDistanceGain(distanceGain), __LINE__,
                          "channel->set3DDistanceGain(distanceGain)");
}

// The user data record holds this instance's own address and is later given to the kit by pointer,
// so the instance must stay where it was allocated. No sound starts here: the sound and the pause
// state are only kept until a channel is bound.
SoundChannelInstance::SoundChannelInstance(const SoundHandle& sound, bool paused)
    : m_UserData{SoundChannelUserDataTag(), this, kSoundChannelUserDataText}, m_Sound(sound),
      m_Paused(paused), m_SharedData(WeakPtr<SoundChannelInstance>::CreateSharedData(this, kMemAudio))
{
    if (SoundManager* manager = GetSoundManager())
        manager->GetChannels().PushBack(m_ManagerNode);
}

SoundChannelInstance::~SoundChannelInstance()
{
    // The owner hears of the end first, while the channel, the sound and the list links are still
    // in place.
    TellOwnerEnded();
    // The kit must not reach this instance through a channel that outlives it.
    if (m_FMODChannel != nullptr)
        m_FMODChannel->setUserData(nullptr);
    m_SoundNode.Unlink();
    m_PendingNode.Unlink();
    m_ManagerNode.Unlink();
    // Handles may outlive the instance. Clearing the target cuts them off from it, and Release
    // then gives up the instance's own hold on the shared record.
    m_SharedData->ClearTarget();
    m_SharedData->Release();
    m_Sound.Release();
}

void SoundChannelInstance::TellOwnerEnded()
{
    // The member is cleared before the call, so the same end is not told twice: after Stop on a
    // pending channel the destructor finds null and stays silent, and so does a call that comes
    // back here from within OnChannelEnded.
    SoundChannelOwner* owner = m_Owner;
    m_Owner = nullptr;
    if (owner != nullptr)
        owner->OnChannelEnded(*this);
}

// The setters' common form: keep the value; unbound, mark it; bound, pass it on.
#define OXLEN_BUFFERED_SETTER(field, kitCall, text)                                                          \
    if (m_FMODChannel == nullptr)                                                                            \
    {                                                                                                        \
        m_Parameters.MarkDirty(field);                                                                       \
        return FMOD_OK;                                                                                      \
    }                                                                                                        \
    m_Parameters.dirty &= ~(field);                                                                          \
    return KeepSent(ReportChannelCall(m_FMODChannel->kitCall, __LINE__, text), field)

// A setter's value that the bound kit channel already holds: nothing to send.
#define OXLEN_SKIP_UNCHANGED(field, unchanged)                                                               \
    if (m_FMODChannel != nullptr && (m_Parameters.sent & (field)) != 0 && (unchanged))                       \
        return FMOD_OK;

// A sent bit means that the bound channel accepted the stored value, which is what the setters
// that skip unchanged values rely on. A failed call clears the bit: if a pan of 0.5 is refused,
// setting 0.5 again goes to the kit instead of being skipped.
FMOD_RESULT SoundChannelInstance::KeepSent(FMOD_RESULT result, uint32_t field)
{
    if (result == FMOD_OK)
        m_Parameters.sent |= field;
    else
        m_Parameters.sent &= ~field;
    return result;
}

FMOD_RESULT SoundChannelInstance::set3DAttributes(const FMOD_VECTOR* position, const FMOD_VECTOR* velocity)
{
    CheckSoundMainThread("FMOD_RESULT SoundChannelInstance::set3DAttributes(const FMOD_VECTOR *, const "
                         "FMOD_VECTOR *)");
    // Only the halves that are given get stored and marked; a position alone leaves the stored
    // velocity and its bits untouched.
    uint32_t fields = 0;
    if (position != nullptr)
    {
        m_Parameters.position = *position;
        fields |= ParameterBuffer::kPosition3D;
    }
    if (velocity != nullptr)
    {
        m_Parameters.velocity = *velocity;
        fields |= ParameterBuffer::kVelocity3D;
    }
    // The macro returns on both of its paths, so it has to be the last statement of a setter.
    // Position and velocity share the result of the one kit call.
    OXLEN_BUFFERED_SETTER(fields, set3DAttributes(position, velocity),
                          "m_FMODChannel->set3DAttributes(pos, vel)");
}

FMOD_RESULT SoundChannelInstance::set3DDopplerLevel(float level)
{
    CheckSoundMainThread("FMOD_RESULT SoundChannelInstance::set3DDopplerLevel(float)");
    m_Parameters.dopplerLevel = level;
    OXLEN_BUFFERED_SETTER(ParameterBuffer::kDopplerLevel, set3DDopplerLevel(level),
                          "m_FMODChannel->set3DDopplerLevel(level)");
}

FMOD_RESULT SoundChannelInstance::set3DMinMaxDistance(float minDistance, float maxDistance)
{
    CheckSoundMainThread("FMOD_RESULT SoundChannelInstance::set3DMinMaxDistance(float, float)");
    m_Parameters.minDistance = minDistance;
    m_Parameters.maxDistance = maxDistance;
    // The stored pair stays as the caller gave it, and this call sends an ordered one: -2 and -5
    // go out as 0 and 0, 10 and 4 as 10 and 10.
    const float lowest = std::max(minDistance, 0.0f);
    OXLEN_BUFFERED_SETTER(ParameterBuffer::kMinMaxDistance,
                          set3DMinMaxDistance(lowest, std::max(maxDistance, lowest)),
                          "m_FMODChannel->set3DMinMaxDistance(minDistance, maxDistance)");
}

FMOD_RESULT SoundChannelInstance::set3DPanLevel(float level)
{
    CheckSoundMainThread("FMOD_RESULT SoundChannelInstance::set3DPanLevel(float)");
    // Has to come before the store below, because it compares the new level with the one kept from
    // the last call. After the store a new level would look unchanged and would not be sent.
    OXLEN_SKIP_UNCHANGED(ParameterBuffer::kPanLevel, m_Parameters.panLevel == level)
    m_Parameters.panLevel = level;
    // The raw level is stored and the clamped one is sent. After 1.5 the kit holds 1.0; another
    // 1.5 is then skipped, while 1.0 differs from the stored 1.5 and is sent once more.
    OXLEN_BUFFERED_SETTER(ParameterBuffer::kPanLevel, set3DPanLevel(std::clamp(level, 0.0f, 1.0f)),
                          "m_FMODChannel->set3DPanLevel(level)");
}

FMOD_RESULT SoundChannelInstance::set3DSpread(float angle)
{
    CheckSoundMainThread("FMOD_RESULT SoundChannelInstance::set3DSpread(float)");
    OXLEN_SKIP_UNCHANGED(ParameterBuffer::kSpread, m_Parameters.spread == angle)
    m_Parameters.spread = angle;
    // Sent within 0 to 360 degrees: 400 goes out as 360 and -10 as 0.
    OXLEN_BUFFERED_SETTER(ParameterBuffer::kSpread, set3DSpread(std::clamp(angle, 0.0f, 360.0f)),
                          "m_FMODChannel->set3DSpread(angle)");
}

FMOD_RESULT SoundChannelInstance::set3DDistanceGain(float gain)
{
    CheckSoundMainThread("FMOD_RESULT SoundChannelInstance::set3DDistanceGain(float)");
    OXLEN_SKIP_UNCHANGED(ParameterBuffer::kDistanceGain, m_Parameters.distanceGain == gain)
    m_Parameters.distanceGain = gain;
    OXLEN_BUFFERED_SETTER(ParameterBuffer::kDistanceGain, set3DDistanceGain(gain),
                          "m_FMODChannel->set3DDistanceGain(gain)");
}

FMOD_RESULT SoundChannelInstance::setChannelGroup(FMOD::ChannelGroup* group)
{
    CheckSoundMainThread("FMOD_RESULT SoundChannelInstance::setChannelGroup(FMOD::ChannelGroup *)");
    // Only the pointer is kept. A group set before binding is first used when the channel is
    // bound, so it has to live until then.
    m_Parameters.channelGroup = group;
    OXLEN_BUFFERED_SETTER(ParameterBuffer::kChannelGroup, setChannelGroup(group),
                          "m_FMODChannel->setChannelGroup(channelGroup)");
}

FMOD_RESULT SoundChannelInstance::setDelay(FMOD_DELAYTYPE type, unsigned int high, unsigned int low)
{
    CheckSoundMainThread(
        "FMOD_RESULT SoundChannelInstance::setDelay(FMOD_DELAYTYPE, unsigned int, unsigned int)");
    // Checked before anything is stored, since the type is the index into both delay arrays.
    if (type < 0 || type >= ParameterBuffer::kDelayTypeCount)
        return FMOD_ERR_INVALID_PARAMETER;
    m_Parameters.delayHigh[type] = high;
    m_Parameters.delayLow[type] = low;
    const uint32_t field = type == FMOD_DELAYTYPE_DSPCLOCK_START   ? ParameterBuffer::kStartDelay
                           : type == FMOD_DELAYTYPE_DSPCLOCK_END   ? ParameterBuffer::kEndDelay
                           : type == FMOD_DELAYTYPE_DSPCLOCK_PAUSE ? ParameterBuffer::kPauseDelay
                                                                   : 0u;
    OXLEN_BUFFERED_SETTER(field, setDelay(type, high, low),
                          "m_FMODChannel->setDelay(delaytype, delayhi, delaylo)");
}

FMOD_RESULT SoundChannelInstance::setMute(bool mute)
{
    CheckSoundMainThread("FMOD_RESULT SoundChannelInstance::setMute(bool)");
    m_Parameters.mute = mute;
    OXLEN_BUFFERED_SETTER(ParameterBuffer::kMute, setMute(mute), "m_FMODChannel->setMute(mute)");
}

FMOD_RESULT SoundChannelInstance::setPan(float pan)
{
    CheckSoundMainThread("FMOD_RESULT SoundChannelInstance::setPan(float)");
    OXLEN_SKIP_UNCHANGED(ParameterBuffer::kPan, m_Parameters.pan == pan)
    m_Parameters.pan = pan;
    OXLEN_BUFFERED_SETTER(ParameterBuffer::kPan, setPan(pan), "m_FMODChannel->setPan(pan)");
}

FMOD_RESULT SoundChannelInstance::setPriority(int priority)
{
    CheckSoundMainThread("FMOD_RESULT SoundChannelInstance::setPriority(int)");
    m_Parameters.priority = priority;
    OXLEN_BUFFERED_SETTER(ParameterBuffer::kPriority, setPriority(priority),
                          "m_FMODChannel->setPriority(priority)");
}

FMOD_RESULT SoundChannelInstance::setReverbProperties(const FMOD_REVERB_CHANNELPROPERTIES* properties)
{
    CheckSoundMainThread("FMOD_RESULT SoundChannelInstance::setReverbProperties(const "
                         "FMOD_REVERB_CHANNELPROPERTIES *)");
    // Null changes nothing and counts as success, whereas getReverbProperties answers it with an
    // error.
    if (properties == nullptr)
        return FMOD_OK;
    // Compared byte by byte, so a difference anywhere in the structure, padding included, causes a
    // send. At worst an equal setting is sent again.
    OXLEN_SKIP_UNCHANGED(ParameterBuffer::kReverb,
                         std::memcmp(&m_Parameters.reverb, properties, sizeof(*properties)) == 0)
    m_Parameters.reverb = *properties;
    OXLEN_BUFFERED_SETTER(ParameterBuffer::kReverb, setReverbProperties(properties),
                          "m_FMODChannel->setReverbProperties(prop)");
}

FMOD_RESULT SoundChannelInstance::SetLoop(bool loop)
{
    CheckSoundMainThread("FMOD_RESULT SoundChannelInstance::SetLoop(bool)");
    m_Parameters.loop = loop;
    // Apply makes the same choice of mode for a buffered flag, so the two have to stay alike.
    OXLEN_BUFFERED_SETTER(ParameterBuffer::kLoop, setMode(loop ? FMOD_LOOP_NORMAL : FMOD_LOOP_OFF),
                          "m_FMODChannel->setMode(loop ? FMOD_LOOP_NORMAL : FMOD_LOOP_OFF)");
}

#undef OXLEN_BUFFERED_SETTER

// Differs from the other setters in two ways: a channel that is not ready keeps the position
// marked for a later try, and the caller gets FMOD_OK whatever the kit answered.
FMOD_RESULT SoundChannelInstance::SetPositionPCM(unsigned int position)
{
    CheckSoundMainThread("FMOD_RESULT SoundChannelInstance::SetPositionPCM(unsigned int)");
    m_Parameters.positionPCM = position;
    if (m_FMODChannel == nullptr)
    {
        m_Parameters.MarkDirty(ParameterBuffer::kPositionPCM);
        return FMOD_OK;
    }
    // Without this, a retry left over from an earlier call would make Update seek again after this
    // call had already succeeded.
    m_Parameters.dirty &= ~ParameterBuffer::kPositionPCM;
    const FMOD_RESULT result = m_FMODChannel->setPosition(position, FMOD_TIMEUNIT_PCM);
    // The kit cannot seek yet, so the position stays dirty and Update tries it again. Other
    // failures are reported and not retried.
    if (result == FMOD_ERR_NOT_READY)
        m_Parameters.MarkDirty(ParameterBuffer::kPositionPCM);
    else
        ReportChannelCall(result, __LINE__, "result");
    return FMOD_OK;
}

FMOD_RESULT SoundChannelInstance::getDelay(FMOD_DELAYTYPE type, unsigned int* high, unsigned int* low) const
{
    CheckSoundMainThread(
        "FMOD_RESULT SoundChannelInstance::getDelay(FMOD_DELAYTYPE, unsigned int *, unsigned int "
        "*)");
    if (type < 0 || type >= ParameterBuffer::kDelayTypeCount)
        return FMOD_ERR_INVALID_PARAMETER;
    // Answers from the stored values without asking the kit, so it gives back what setDelay was
    // last told even if the kit refused it. Either pointer may be null.
    if (high != nullptr)
        *high = m_Parameters.delayHigh[type];
    if (low != nullptr)
        *low = m_Parameters.delayLow[type];
    return FMOD_OK;
}

FMOD_RESULT SoundChannelInstance::getReverbProperties(FMOD_REVERB_CHANNELPROPERTIES* properties) const
{
    CheckSoundMainThread(
        "FMOD_RESULT SoundChannelInstance::getReverbProperties(FMOD_REVERB_CHANNELPROPERTIES *)");
    if (properties == nullptr)
        return FMOD_ERR_INVALID_PARAMETER;
    *properties = m_Parameters.reverb;
    // What the bound kit channel was last given is what it holds.
    if (m_FMODChannel == nullptr || (m_Parameters.sent & ParameterBuffer::kReverb) != 0)
        return FMOD_OK;
    // Reached when a channel is bound and the last send failed, or none was made since binding.
    // The kit then writes its own values over the stored ones already copied to the caller.
    return ReportChannelCall(m_FMODChannel->getReverbProperties(properties), __LINE__,
                             "m_FMODChannel->getReverbProperties(prop)");
}

FMOD_RESULT SoundChannelInstance::GetPositionPCM(unsigned int* position) const
{
    CheckSoundMainThread("FMOD_RESULT SoundChannelInstance::GetPositionPCM(unsigned int *)");
    // Unbound, the answer is the position waiting to be applied. Bound, it is the kit's playback
    // position, and the stored one is left as it was.
    if (m_FMODChannel == nullptr)
    {
        *position = m_Parameters.positionPCM;
        return FMOD_OK;
    }
    return ReportChannelCall(m_FMODChannel->getPosition(position, FMOD_TIMEUNIT_PCM), __LINE__,
                             "m_FMODChannel->getPosition(position_pcm, FMOD_TIMEUNIT_PCM)");
}

FMOD_RESULT SoundChannelInstance::isPlaying(bool* playing) const
{
    CheckSoundMainThread("FMOD_RESULT SoundChannelInstance::isPlaying(bool *)");
    *playing = false;
    // Having no channel yet is not an error: the answer is false with FMOD_OK, so a sound still
    // waiting to start counts as not playing.
    if (m_FMODChannel == nullptr)
        return FMOD_OK;
    return ReportChannelCall(m_FMODChannel->isPlaying(playing), __LINE__,
                             "m_FMODChannel->isPlaying(playing)");
}

void SoundChannelInstance::SetFMODChannel(FMOD::Channel* channel)
{
    CheckSoundMainThread("void SoundChannelInstance::SetFMODChannel(FMOD::Channel *)");
    m_FMODChannel = channel;
    // A newly bound channel has been given none of the stored values. With the sent bits at 0 and
    // the volume at -1, which no volume of zero or more equals, nothing is skipped as already
    // held.
    m_Parameters.sent = 0;
    m_SentVolume = -1.0f;
    if (channel == nullptr)
        return;
    // Set before the callback, which finds the instance through this record and does nothing
    // without it.
    ReportChannelCall(channel->setUserData(&m_UserData), __LINE__, "fmodchannel->setUserData(&m_UserData)");
    ReportChannelCall(channel->setCallback(&FMODChannelCallback), __LINE__,
                      "fmodchannel->setCallback(FMODChannelCallback)");
    // Read before the buffered parameters go out, since UpdatePitch multiplies this rate by the
    // pitch.
    ReportChannelCall(channel->getFrequency(&m_BaseFrequency), __LINE__,
                      "fmodchannel->getFrequency(&m_BaseFrequency)");
    ApplyBufferedParameters();
}

void SoundChannelInstance::ApplyBufferedParameters()
{
    CheckSoundMainThread("void SoundChannelInstance::ApplyBufferedParameters()");
    if (m_FMODChannel == nullptr)
        return;
    // The pause state goes last, so an instance that is not paused is let run only after its
    // parameters, volume and pitch have been set.
    m_Parameters.Apply(*m_FMODChannel);
    UpdateVolume();
    UpdatePitch();
    UpdatePauseState();
}

void SoundChannelInstance::UpdateVolume()
{
    CheckSoundMainThread("void SoundChannelInstance::UpdateVolume()");
    if (m_FMODChannel == nullptr)
        return;
    // The one-shot volume counts only with its flag: a source volume of 0.8 and a one-shot volume
    // of 0.5 give 0.4 with the flag and 0.8 without it.
    float mixVolume = m_SourceVolume;
    if ((m_Flags & kOneShot) != 0)
        mixVolume *= m_OneShotVolume;
    if (mixVolume == m_SentVolume)
        return;
    // A refused volume is remembered as -1, so the next call sends it again instead of taking it
    // as held by the channel.
    m_SentVolume = ReportChannelCall(m_FMODChannel->setVolume(mixVolume), __LINE__,
                                     "m_FMODChannel->setVolume(mixVolume)") == FMOD_OK
                       ? mixVolume
                       : -1.0f;
}

void SoundChannelInstance::UpdatePitch()
{
    CheckSoundMainThread("void SoundChannelInstance::UpdatePitch()");
    if (m_FMODChannel == nullptr)
        return;
    // The pitch is a factor on the rate read at binding, not on the current one, so repeated calls
    // do not add up: 44100 with a pitch of 1.5 gives 66150 each time.
    ReportChannelCall(m_FMODChannel->setFrequency(m_Pitch * m_BaseFrequency), __LINE__,
                      "m_FMODChannel->setFrequency(m_Pitch * m_BaseFrequency)");
}

void SoundChannelInstance::UpdatePauseState()
{
    CheckSoundMainThread("void SoundChannelInstance::UpdatePauseState()");
    if (m_FMODChannel == nullptr)
        return;
    ReportChannelCall(m_FMODChannel->setPaused(m_Paused), __LINE__, "m_FMODChannel->setPaused(paused)");
}

void SoundChannelInstance::Stop()
{
    CheckSoundMainThread("void SoundChannelInstance::Stop()");
    // A sound still on the pending list may have no kit channel whose end callback could tell the
    // owner, so the owner is told here. The flag records that the stop came before the start.
    if (m_PendingNode.IsLinked())
    {
        TellOwnerEnded();
        m_StoppedBeforeStart = true;
    }
    // The kit can run the end callback from within stop(), and that callback deletes this
    // instance, so no member may be used after this call.
    if (m_FMODChannel != nullptr)
        ReportChannelCall(m_FMODChannel->stop(), __LINE__, "m_FMODChannel->stop()");
}

void SoundChannelInstance::Update()
{
    // The playback position is the one value retried here, and only while its bit is set. A failed
    // try keeps the bit for the next update and is not reported, so a sound that stays unready
    // prints nothing meanwhile.
    if (m_FMODChannel == nullptr || (m_Parameters.dirty & ParameterBuffer::kPositionPCM) == 0)
        return;
    if (m_FMODChannel->setPosition(m_Parameters.positionPCM, FMOD_TIMEUNIT_PCM) == FMOD_OK)
        m_Parameters.dirty &= ~ParameterBuffer::kPositionPCM;
}

FMOD_RESULT SoundChannelInstance::FMODChannelCallback(FMOD_CHANNEL* channel, FMOD_CHANNEL_CALLBACKTYPE type,
                                                      void*, void*)
{
    CheckSoundMainThread("static FMOD_RESULT SoundChannelInstance::FMODChannelCallback(FMOD_CHANNEL *, "
                         "FMOD_CHANNEL_CALLBACKTYPE, void *, void *)");
    auto* fmodchannel = static_cast<FMOD::Channel*>(channel);
    void* userData = nullptr;
    ReportChannelCall(fmodchannel->getUserData(&userData), __LINE__,
                      "fmodchannel->getUserData ((void**)&userData)");
    // The tag is compared before the pointer is used, because user data with another tag must not
    // be cast to an instance. The end of the channel is the one event acted on.
    const auto* record = static_cast<const SoundUserDataGeneric*>(userData);
    if (record == nullptr || record->tag != SoundChannelUserDataTag() ||
        type != FMOD_CHANNEL_CALLBACKTYPE_END)
        return FMOD_OK;
    auto* instance = static_cast<SoundChannelInstance*>(record->pointer);
    if (instance == nullptr)
        return FMOD_OK;
    // Cut before the delete, so that the channel no longer leads to memory about to be freed. A
    // further callback finds null user data and returns above.
    ReportChannelCall(fmodchannel->setUserData(nullptr), __LINE__, "fmodchannel->setUserData(NULL)");
    OXLEN_DELETE(instance, kMemAudio);
    return FMOD_OK;
}

// Takes the shared record and not the instance, so a handle may outlive its channel. A null
// instance gives an empty handle.
SoundChannel::SoundChannel(SoundChannelInstance* instance)
    : m_Pointer(instance != nullptr ? instance->GetSharedData() : nullptr)
{
}

SoundChannelInstance* SoundChannel::operator->() const
{
    CheckSoundMainThread("SoundChannelInstance *SoundChannel::operator->() const");
    // The pointer is good only until the instance is deleted, so callers should fetch it anew
    // after a call that may end the channel, such as Stop.
    return m_Pointer.Get();
}

SoundChannel SoundChannel::Create(const SoundHandle& sound, bool paused)
{
    CheckSoundMainThread("static SoundChannel SoundChannel::Create(SoundHandle, bool)");
    // The returned handle does not keep the instance alive: once a channel is bound, the end
    // callback deletes the instance.
    return SoundChannel(OXLEN_NEW(SoundChannelInstance, kMemAudio, sound, paused));
}
