#pragma once
// A channel: the handle of one play of a sound on one of the system's virtual voices. A handle names its
// voice and the play it was given for; once the voice plays something else, the old handle answers
// FMOD_ERR_INVALID_HANDLE. A channel that ended stays valid until its end callback has been delivered.
#include "Platform/FMOD/FmodNumbers.h"
#include "Platform/FMOD/FmodVector.h"

#include <cstdint>

// What a channel callback receives; FMOD::Channel derives from it.
struct FMOD_CHANNEL
{
};

using FMOD_CHANNEL_CALLBACK = FMOD_RESULT (*)(FMOD_CHANNEL* channel, FMOD_CHANNEL_CALLBACKTYPE type,
                                              void* data1, void* data2);

namespace FMOD
{
class ChannelGroup;
class Mixer;

class Channel : public FMOD_CHANNEL
{
public:
    Channel(const Channel&) = delete;
    Channel& operator=(const Channel&) = delete;

    // A paused channel is silent and keeps its position.
    FMOD_RESULT setPaused(bool paused);
    FMOD_RESULT getPaused(bool* paused);
    // Ends the play; the end callback follows in the next System::update.
    FMOD_RESULT stop();
    FMOD_RESULT isPlaying(bool* playing);
    FMOD_RESULT setVolume(float volume);
    FMOD_RESULT getVolume(float* volume);
    // Frames of the sound per second: its rate plays it as it is, twice that an octave up, a negative one
    // backwards (samples only).
    FMOD_RESULT setFrequency(float frequency);
    FMOD_RESULT getFrequency(float* frequency);
    // -1 left to 1 right (docs/audio.md gives the law).
    FMOD_RESULT setPan(float pan);
    FMOD_RESULT setMute(bool mute);
    // 0 (first) to 256: the channels mixed are the software channels of the lowest numbers.
    FMOD_RESULT setPriority(int priority);
    // Takes the loop bits (FMOD_LOOP_OFF, FMOD_LOOP_NORMAL); FMOD_MODE_3D places the channel in 3D.
    FMOD_RESULT setMode(FMOD_MODE mode);
    // A stream or compressed sample is read from the new position before the call returns;
    // FMOD_ERR_NOT_READY when its file has not arrived that far yet (the play waits there).
    FMOD_RESULT setPosition(unsigned int position, FMOD_TIMEUNIT unit);
    FMOD_RESULT getPosition(unsigned int* position, FMOD_TIMEUNIT unit);
    // A DSP clock frame (high and low words) at which the channel starts, ends or pauses; 0 clears it.
    FMOD_RESULT setDelay(FMOD_DELAYTYPE type, unsigned int high, unsigned int low);
    FMOD_RESULT getDelay(FMOD_DELAYTYPE type, unsigned int* high, unsigned int* low);
    FMOD_RESULT setChannelGroup(ChannelGroup* group);
    FMOD_RESULT getChannelGroup(ChannelGroup** group);
    // Called with FMOD_CHANNEL_CALLBACKTYPE_END when the play ends, from System::update on its caller.
    FMOD_RESULT setCallback(FMOD_CHANNEL_CALLBACK callback);
    FMOD_RESULT setUserData(void* userData);
    FMOD_RESULT getUserData(void** userData);
    // Kept and given back; no reverb is synthesised.
    FMOD_RESULT setReverbProperties(const FMOD_REVERB_CHANNELPROPERTIES* properties);
    FMOD_RESULT getReverbProperties(FMOD_REVERB_CHANNELPROPERTIES* properties);

    // The placement of a channel of a 3D sound (either pointer may be null to keep the value).
    FMOD_RESULT set3DAttributes(const FMOD_VECTOR* position, const FMOD_VECTOR* velocity);
    // Full gain up to min; the rolloff ends at max (0 <= min <= max).
    FMOD_RESULT set3DMinMaxDistance(float minDistance, float maxDistance);
    // 0 mixes the channel as a 2D one (its pan, no attenuation), 1 by its 3D placement; between, a blend.
    FMOD_RESULT set3DPanLevel(float level);
    // Degrees (0 to 360) over which the sound spreads: 360 leaves it centred.
    FMOD_RESULT set3DSpread(float angle);
    // 0 to 5: how much of the Doppler shift is applied.
    FMOD_RESULT set3DDopplerLevel(float level);
    // A distance gain (0 to 1, 1 for a new play) the caller computed for the channel, kept under the mixer's
    // lock so that a rolloff callback can answer it on the mixing thread without reading the caller's
    // objects; the kit itself does not apply it.
    FMOD_RESULT set3DDistanceGain(float gain);
    FMOD_RESULT get3DDistanceGain(float* gain);
    // Kept; cones are not applied.
    FMOD_RESULT set3DConeSettings(float insideAngle, float outsideAngle, float outsideVolume);
    FMOD_RESULT set3DConeOrientation(const FMOD_VECTOR* orientation);

private:
    friend class Mixer;
    Channel() = default;

    Mixer* m_Mixer = nullptr;
};
} // namespace FMOD
