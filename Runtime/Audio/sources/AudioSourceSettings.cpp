/*
 * Keeps an audio source's playback settings: their stored form, their ranges and their effect on
 * live sound channels. Transfer moves the fields to or from storage and converts two older
 * layouts, while CheckConsistency clamps the values and fills empty curves, a step Reset ends
 * with. The setters store a value before handing it to the channels, so ApplyAllParameters can run
 * them over the stored members to bring the channels level. The four distance curves share one
 * convention, time = distance / m_MaxDistance, which the conversions, EvaluateDistanceCurve and
 * ApplySpatialParameters all depend on.
 */
#include "Runtime/Audio/clips/AudioClip.h"
#include "Runtime/Audio/manager/AudioManager.h"
#include "Runtime/Audio/sources/AudioSource.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/objects/NamedObject.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/messages/EngineMessages.h"
#include "Runtime/objects/messages/MessageDispatch.h"
#include "Runtime/serialization/transfer/ImmediatePtrTransfer.h"
#include "Runtime/serialization/transfer/PPtrTransfer.h"
#include "Runtime/serialization/transfer/TransferEntryPoints.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int32_t kAudioSourceVersion = 4;
constexpr TransferMetaFlags kPlayOnAwakeMetaFlags = 2048;
// Keeps m_MaxDistance above zero even when m_MinDistance is 0, so CheckConsistency leaves a usable
// divisor for distance / m_MaxDistance.
constexpr float kSmallestDistanceRange = 0.000001f;
// The reverb mix may go a little past 1: ApplySpatialParameters turns 1.1 into room level (1.1 -
// 1) * 10000 = 1000.
constexpr float kLargestReverbZoneMix = 1.1f;
constexpr int kSilentRoomLevel = -10000;

// A key with flat slopes.
Keyframe FlatKey(float time, float value)
{
    return Keyframe(time, value, 0.0f, 0.0f);
}

// Removes the keys and sets both ends to clamp, so a distance beyond the last key keeps that key's
// value once keys are added again.
void EmptyCurve(AnimationCurve& curve)
{
    curve.RemoveKeys(0, curve.GetKeyCount());
    curve.SetPreInfinity(kWrapClamp);
    curve.SetPostInfinity(kWrapClamp);
}

// A curve without keys gets the default key; a curve of one key has its value kept within [0, highest].
void SettleSingleKeyCurve(AnimationCurve& curve, float defaultValue, float highest)
{
    // Curves with two or more keys pass through untouched. A single key of value 1.3 with highest
    // = 1 becomes 1, keeping its time and slopes.
    if (curve.GetKeyCount() == 0)
        curve.AddKey(FlatKey(0.0f, defaultValue));
    else if (curve.GetKeyCount() == 1)
    {
        // The key is a copy, so it has to be taken out and added again for the new value to reach
        // the curve.
        Keyframe key = curve.GetKey(0);
        key.value = std::clamp(key.value, 0.0f, highest);
        curve.RemoveKeys(0, 1);
        curve.AddKey(key);
    }
}

void SetFirstKeyValue(AnimationCurve& curve, float value)
{
    // An empty curve stays empty; this changes a key but never creates one.
    if (curve.GetKeyCount() == 0)
        return;
    Keyframe key = curve.GetKey(0);
    key.value = value;
    curve.RemoveKeys(0, 1);
    curve.AddKey(key);
}

// A curve stored with absolute distances, brought to distance / MaxDistance.
void NormaliseCurveTimes(AnimationCurve& curve, float maxDistance)
{
    // With maxDistance 500 a key at 250 moves to 0.5. A distance of zero or less leaves the times
    // as they are, which avoids the division.
    if (maxDistance > 0.0f)
        curve.ScaleTime(1.0f / maxDistance);
}
} // namespace

// Reads the version 1 layout, which described rolloff by a volume range and a factor instead of a
// curve. m_MaxDistance is not among its fields, so the conversion uses the value the object
// already holds.
template <typename TransferFunction> void AudioSource::TransferLegacyRolloff(TransferFunction& transfer)
{
    // These three exist only in the old layout, so they are locals that feed the curve and are
    // then dropped.
    float minVolume = 0.0f;
    float maxVolume = 1.0f;
    float rolloffFactor = 0.1f;
    transfer.Transfer(m_AudioClip, "m_audioClip");
    transfer.Transfer(m_PlayOnAwake, "m_PlayOnAwake");
    transfer.Transfer(m_Volume, "m_Volume");
    transfer.Transfer(m_Pitch, "m_Pitch");
    transfer.Transfer(minVolume, "m_MinVolume");
    transfer.Transfer(maxVolume, "m_MaxVolume");
    transfer.Transfer(rolloffFactor, "m_RolloffFactor");
    transfer.Transfer(m_Loop, "Loop");
    // Must follow the transfers above, because the curve is computed from m_Volume as well as from
    // the three locals.
    BuildLegacyRolloffCurve(minVolume, maxVolume, rolloffFactor);
    m_RolloffMode = kRolloffCustomMode;
    // The converted curve carries distances; evaluation takes distance / MaxDistance.
    NormaliseCurveTimes(m_RolloffCustomCurve, m_MaxDistance);
}

// Samples the old gain formula into keys at 0, at doubling distances from 0.1, and at
// m_MaxDistance. With a maximum of 500 the loop adds 13 keys, from 0.1 up to 409.6. Times are
// plain distances here; the caller scales them.
void AudioSource::BuildLegacyRolloffCurve(float minVolume, float maxVolume, float rolloffFactor)
{
    const auto gain = [&](float x)
    {
        // With volume 1 and factor 0.1, x = 11 gives a denominator of 2 and a gain of 0.5, while x
        // = 0 gives 0.9 and a gain limited by maxVolume.
        const float denominator = (x - 1.0f) * rolloffFactor + 1.0f;
        // Below x = 1 a factor above 1 can bring the denominator to zero or less (factor 2 at x =
        // 0 gives -1); the gain factor is then 1.
        const float k = denominator > 0.0f ? 1.0f / denominator : 1.0f;
        // The lower limit is applied last, so minVolume wins if the two limits cross.
        return std::max(std::min(m_Volume * k, maxVolume), minVolume);
    };
    EmptyCurve(m_RolloffCustomCurve);
    m_RolloffCustomCurve.AddKey(FlatKey(0.0f, gain(0.0f)));
    for (float x = 0.1f; x < m_MaxDistance; x *= 2.0f)
    {
        // The slopes are measured a tenth of x to each side, so they scale with the doubling
        // spacing. The incoming and outgoing slopes differ where a volume limit cuts in.
        const float step = x / 10.0f;
        m_RolloffCustomCurve.AddKey(
            Keyframe(x, gain(x), (gain(x) - gain(x - step)) / step, (gain(x + step) - gain(x)) / step));
    }
    m_RolloffCustomCurve.AddKey(FlatKey(m_MaxDistance, gain(m_MaxDistance)));
}

template <typename TransferFunction> void AudioSource::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(kAudioSourceVersion);
    // Set before the version 1 branch returns, so both old paths leave the mark that
    // CheckConsistency looks at.
    if (!transfer.IsCurrentVersion())
        m_LoadedFromOldVersion = true;
    if (transfer.IsOldVersion(1))
    {
        TransferLegacyRolloff(transfer);
        return;
    }
    // The order of these calls is the stored layout. Moving, adding or dropping one changes what
    // existing data means and calls for a new version with its own conversion.
    transfer.Transfer(m_OutputAudioMixerGroup, "OutputAudioMixerGroup");
    transfer.Transfer(m_AudioClip, "m_audioClip");
    transfer.Transfer(m_PlayOnAwake, "m_PlayOnAwake", kPlayOnAwakeMetaFlags);
    // The flags before each Align take less than a full word, so the padding puts the next field
    // back on its boundary.
    transfer.Align();
    transfer.Transfer(m_Volume, "m_Volume");
    transfer.Transfer(m_Pitch, "m_Pitch");
    transfer.Transfer(m_Loop, "Loop");
    transfer.Transfer(m_Mute, "Mute");
    transfer.Transfer(m_Spatialize, "Spatialize");
    transfer.Align();
    transfer.Transfer(m_Priority, "Priority");
    transfer.Transfer(m_DopplerLevel, "DopplerLevel");
    transfer.Transfer(m_MinDistance, "MinDistance");
    transfer.Transfer(m_MaxDistance, "MaxDistance");
    transfer.Transfer(m_Pan2D, "Pan2D");
    transfer.Transfer(m_RolloffMode, "rolloffMode");
    transfer.Transfer(m_BypassEffects, "BypassEffects");
    transfer.Transfer(m_BypassListenerEffects, "BypassListenerEffects");
    transfer.Transfer(m_BypassReverbZones, "BypassReverbZones");
    transfer.Align();
    transfer.Transfer(m_RolloffCustomCurve, "rolloffCustomCurve");
    transfer.Transfer(m_PanLevelCustomCurve, "panLevelCustomCurve");
    transfer.Transfer(m_SpreadCustomCurve, "spreadCustomCurve");
    transfer.Transfer(m_ReverbZoneMixCustomCurve, "reverbZoneMixCustomCurve");
    // Version 2 stored these curves over absolute distances. The scaling needs both m_MaxDistance
    // and the curves, so it comes after they have been read; the reverb curve is not rescaled.
    if (transfer.IsOldVersion(2))
    {
        NormaliseCurveTimes(m_RolloffCustomCurve, m_MaxDistance);
        NormaliseCurveTimes(m_PanLevelCustomCurve, m_MaxDistance);
        NormaliseCurveTimes(m_SpreadCustomCurve, m_MaxDistance);
    }
}

OXLEN_DEFINE_TRANSFER(AudioSource)

void AudioSource::Reset()
{
    Super::Reset();
    m_Volume = 1.0f;
    m_Pitch = 1.0f;
    m_Priority = 128;
    m_DopplerLevel = 1.0f;
    m_MinDistance = 1.0f;
    m_MaxDistance = 500.0f;
    m_Pan2D = 0.0f;
    m_RolloffMode = kRolloffLogarithmicMode;
    m_Loop = false;
    m_Mute = false;
    m_Spatialize = false;
    m_BypassEffects = false;
    m_BypassListenerEffects = false;
    m_BypassReverbZones = false;
    m_SkipListenerPause = false;
    m_PlayOnAwake = true;
    // The curves are only emptied here; CheckConsistency below gives them their default keys, so
    // it must stay last.
    EmptyCurve(m_RolloffCustomCurve);
    EmptyCurve(m_PanLevelCustomCurve);
    EmptyCurve(m_SpreadCustomCurve);
    EmptyCurve(m_ReverbZoneMixCustomCurve);
    CheckConsistency();
}

void AudioSource::CheckConsistency()
{
    Super::CheckConsistency();
    m_Volume = std::clamp(m_Volume, 0.0f, 1.0f);
    m_Priority = std::clamp(m_Priority, 0, 256);
    m_Pitch = std::clamp(m_Pitch, -3.0f, 3.0f);
    m_DopplerLevel = std::clamp(m_DopplerLevel, 0.0f, 5.0f);
    // The minimum is settled first because the maximum is then measured against it.
    m_MinDistance = std::max(m_MinDistance, 0.0f);
    m_MaxDistance = std::max(m_MaxDistance, m_MinDistance + kSmallestDistanceRange);

    // Without keys the rolloff falls from full volume at the source to silence at m_MaxDistance,
    // which takes two keys instead of the one SettleSingleKeyCurve would add.
    if (m_RolloffCustomCurve.GetKeyCount() == 0)
    {
        m_RolloffCustomCurve.AddKey(FlatKey(0.0f, 1.0f));
        m_RolloffCustomCurve.AddKey(FlatKey(1.0f, 0.0f));
    }
    else
        SettleSingleKeyCurve(m_RolloffCustomCurve, 1.0f, 1.0f);
    // An empty pan level curve becomes 0, which means 2D, and an empty reverb curve becomes 1, the
    // full mix.
    SettleSingleKeyCurve(m_PanLevelCustomCurve, 0.0f, 1.0f);
    SettleSingleKeyCurve(m_SpreadCustomCurve, 0.0f, 1.0f);
    SettleSingleKeyCurve(m_ReverbZoneMixCustomCurve, 1.0f, kLargestReverbZoneMix);

    const AudioClip* clip = m_AudioClip;
    // Runs after the curves are settled, so an empty pan level curve has its single key by now. A
    // curve of several keys varies with distance and is kept.
    if (m_LoadedFromOldVersion && clip != nullptr && m_PanLevelCustomCurve.GetKeyCount() == 1 &&
        !clip->GetLegacy3D())
    {
        // An old 2D source stays 2D.
        SetFirstKeyValue(m_PanLevelCustomCurve, 0.0f);
        SetFirstKeyValue(m_ReverbZoneMixCustomCurve, 0.0f);
    }
}

void AudioSource::SetVolume(float volume)
{
    m_Volume = std::clamp(volume, 0.0f, 1.0f);
    const float channelVolume = m_Volume;
    ForEachChannel(
        [channelVolume](SoundChannelInstance& channel)
        {
            channel.SetSourceVolume(channelVolume);
            channel.UpdateVolume();
        });
}

// Refused values return before m_Pitch is written, so the source and its channels keep the
// previous pitch.
void AudioSource::SetPitch(float pitch)
{
    if (std::isinf(pitch))
    {
        WarningStringObject("Attempt to set pitch to infinite value in AudioSource::SetPitch ignored!",
                            GetInstanceID());
        return;
    }
    if (std::isnan(pitch))
    {
        WarningStringObject("Attempt to set pitch to NaN value in AudioSource::SetPitch ignored!",
                            GetInstanceID());
        return;
    }
    if (const AudioClip* clip = m_AudioClip)
    {
        // Playing backwards needs decoded samples: either the clip's format is 0 or it was
        // decompressed at load.
        if (pitch < 0.0f && clip->GetCompressionFormat() != 0 &&
            clip->GetLoadType() != AudioClip::kDecompressOnLoad)
        {
            WarningStringObject(
                "Attempt to set pitch to a negative value in AudioSource::SetPitch ignored! This is only "
                "supported for AudioClips which are stored in an uncompressed format or will be "
                "decompressed at load time.",
                GetInstanceID());
            return;
        }
        // Queued data can only be consumed forwards, so -1 becomes 0 here. For other clips the
        // value is stored without a range check.
        if (clip->GetLegacyData() != nullptr && clip->GetLegacyData()->queueSource != nullptr)
            pitch = std::clamp(pitch, 0.0f, 3.0f);
    }
    m_Pitch = pitch;
    ForEachChannel(
        [pitch](SoundChannelInstance& channel)
        {
            channel.SetPitch(pitch);
            channel.UpdatePitch();
        });
}

void AudioSource::SetPriority(int32_t priority)
{
    m_Priority = std::clamp(priority, 0, 256);
    ForEachChannel([this](SoundChannelInstance& channel) { channel.setPriority(m_Priority); });
}

void AudioSource::SetDopplerLevel(float level)
{
    m_DopplerLevel = std::clamp(level, 0.0f, 5.0f);
    ForEachChannel([this](SoundChannelInstance& channel) { channel.set3DDopplerLevel(m_DopplerLevel); });
}

void AudioSource::SetMinDistance(float distance)
{
    m_MinDistance = std::max(distance, 0.0f);
    ForEachChannel([this](SoundChannelInstance& channel)
                   { channel.set3DMinMaxDistance(m_MinDistance, m_MaxDistance); });
}

void AudioSource::SetMaxDistance(float distance)
{
    // A maximum below the minimum is raised to it: 3 with a minimum of 5 is stored as 5.
    m_MaxDistance = std::max(distance, m_MinDistance);
    ForEachChannel([this](SoundChannelInstance& channel)
                   { channel.set3DMinMaxDistance(m_MinDistance, m_MaxDistance); });
}

void AudioSource::SetLoop(bool loop)
{
    m_Loop = loop;
    // Only the main channel follows the loop setting; the others are told not to loop, so they end
    // by themselves.
    ForEachChannel([this](SoundChannelInstance& channel)
                   { channel.SetLoop(&channel == m_MainChannel.Get() ? m_Loop : false); });
}

void AudioSource::SetMute(bool mute)
{
    m_Mute = mute;
    ForEachChannel([mute](SoundChannelInstance& channel) { channel.setMute(mute); });
}

void AudioSource::SetSpatialize(bool spatialize)
{
    m_Spatialize = spatialize;
    // No spatializer unit is ever made on this platform, so turning the setting on makes the groups again
    // (which reports the missing plug-in).
    if (spatialize && GetAudioManagerPtr() != nullptr && GetAudioManager().GetFMODSystem() != nullptr)
        CreateOutputGroups();
}

// Passes the stored members back through their setters, which repeats their clamping.
// SetMaxDistance follows SetMinDistance because it checks against the stored minimum.
void AudioSource::ApplyAllParameters()
{
    if (GetAudioManagerPtr() == nullptr)
        return;
    AssignOutputGroups();
    SetDopplerLevel(m_DopplerLevel);
    SetPitch(m_Pitch);
    SetPriority(m_Priority);
    SetMinDistance(m_MinDistance);
    SetMaxDistance(m_MaxDistance);
    m_Pan2D = std::clamp(m_Pan2D, -1.0f, 1.0f);
    UpdateChannels3D();
    SetVolume(m_Volume);
    SetLoop(m_Loop);
    SetMute(m_Mute);
    SetSpatialize(m_Spatialize);
}

// Turns a distance into curve time: 125 of 500 is evaluated at 0.25. A single key counts as a
// constant, and so does the first key when m_MaxDistance is not positive.
float AudioSource::EvaluateDistanceCurve(AnimationCurve& curve, float distance) const
{
    if (curve.GetKeyCount() == 0)
        return 0.0f;
    if (m_MaxDistance > 0.0f && curve.GetKeyCount() != 1)
        return curve.Evaluate(distance / m_MaxDistance);
    return curve.GetKey(0).value;
}

void AudioSource::ApplySpatialParameters(SoundChannelInstance& channel, float distance)
{
    const float spatialBlend = std::clamp(EvaluateDistanceCurve(m_PanLevelCustomCurve, distance), 0.0f, 1.0f);
    const float spreadValue = EvaluateDistanceCurve(m_SpreadCustomCurve, distance);
    // Maps the curve's 0 to 1 onto degrees, so 0.5 gives 180.
    const float spread = spreadValue < 0.0f ? 0.0f : spreadValue > 1.0f ? 360.0f : spreadValue * 360.0f;
    const float stereoPan = std::clamp(m_Pan2D, -1.0f, 1.0f);
    channel.set3DPanLevel(spatialBlend);
    channel.set3DSpread(spread);
    channel.setPan(stereoPan);

    const float mix = m_BypassReverbZones
                          ? 0.0f
                          : std::clamp(EvaluateDistanceCurve(m_ReverbZoneMixCustomCurve, distance), 0.0f,
                                       kLargestReverbZoneMix);
    // The channel's present properties are read first so that writing them back changes only Room.
    FMOD_REVERB_CHANNELPROPERTIES properties{};
    channel.getReverbProperties(&properties);
    // A full mix (the default) is room level 0 by either rule; it spares the logarithm each frame.
    properties.Room = mix > 1.0f    ? static_cast<int>((mix - 1.0f) * 10000.0f)
                      : mix == 1.0f ? 0
                      : mix > 0.0f  ? static_cast<int>(std::log10(mix) * 2000.0f)
                                    : kSilentRoomLevel;
    // A mix of 0.5 gives log10(0.5) * 2000, about -602. Zero, which bypassing also produces, takes
    // the fixed silent level because it has no logarithm.
    channel.setReverbProperties(&properties);
}

namespace
{
// A component added to the source's game object may be a filter the source's wet group must run.
void OnComponentAdded(Component* component, int32_t, MessageData&)
{
    // The cast holds because the callback is registered under AudioSource::kClassID alone.
    static_cast<AudioSource*>(component)->ApplyFilters();
}

void InitializeAudioSourceClass()
{
    RegisterMessageCallback(AudioSource::kClassID, Messages::OnDidAddComponent, &OnComponentAdded,
                            ClassID::Component);
}
} // namespace

void RegisterAudioSourceClass()
{
    RegisterClassOf<AudioSource>(&InitializeAudioSourceClass);
}
