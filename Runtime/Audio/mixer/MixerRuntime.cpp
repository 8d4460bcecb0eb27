/*
 * Builds, updates and tears down the live FMOD side of a mixer definition: channel groups as a
 * tree, effect units on them, and flat arrays with one float per mixer value. CreateMixerRuntime
 * wires the units while they are bypassed and then runs the first update. UpdateMixerRuntime
 * blends towards the target snapshot, compares the result with the values last applied and pushes
 * just the differences to FMOD. The process callbacks share fader states, effect slots and
 * side-chain buffers with that code through pointers into the runtime. DestroyMixerRuntime
 * therefore releases the units before it frees those arrays.
 */
#include "Runtime/Audio/mixer/MixerRuntime.h"
#include "Platform/FMOD/Channel.h"
#include "Platform/FMOD/ErrorText.h"
#include "Runtime/Audio/effects/AudioEffectWrapper.h"
#include "Runtime/Audio/manager/AudioManager.h"
#include "Runtime/Audio/mixer/MixerLevels.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/strings/Format.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace
{
constexpr const char* kMixerRuntimeSource = "Runtime/Audio/mixer/MixerRuntime.cpp";
constexpr int32_t kDefaultMixerRate = 48000;
constexpr int kDefaultMixerChannels = 8;
constexpr uint32_t kMixerDefinitionSize = 136;
constexpr uint32_t kMixerParameterSize = 64;
// Serves as a marker that no finite value equals. In the exposed overrides it means that no
// override is set; in the applied values it makes the first update treat each finite value as
// changed.
constexpr float kMinusInfinity = -std::numeric_limits<float>::infinity();

// Logs a failed FMOD call and lets the caller go on, so code after a check still has to test the
// pointers it got. The line comes in as an argument because __LINE__ in here would give the same
// number for each caller.
void MixerCheck(FMOD_RESULT result, int line)
{
    if (result != FMOD_OK)
        PrintToConsole("FMOD error in %s line %d: code=%s (%d)\n", kMixerRuntimeSource, line,
                       FMOD_ErrorString(result), static_cast<int>(result));
}

// Returns zeroed storage, and no constructor runs, so T must be a type for which all-zero bytes
// are a valid start. The null pointers, cleared flags and zero levels that the rest of the code
// expects come from this.
template <typename T> T* MixerArray(MixerAllocator& allocator, size_t count)
{
    // At least one byte is requested, so a mixer with no effects or no exposed parameters still
    // asks the allocator for a real block.
    const size_t bytes = std::max<size_t>(count * sizeof(T), 1);
    void* memory = allocator.Allocate(bytes, alignof(T));
    if (memory != nullptr)
        std::memset(memory, 0, bytes);
    return static_cast<T*>(memory);
}

// The ducking's own state: its envelope, its last gain and its seven parameters in index order.
struct DuckingState
{
    // Smoothed power of the detector signal, not an amplitude; it carries over from one block to
    // the next, as does the gain below.
    float envelopePower;
    float lastGain;
    float parameters[kMixerDuckVolumeParameterCount];
};

// The order is fixed by use: DuckingProcess reads the parameters by position, 0 for the threshold
// up to 6 for the side-chain mix, and DuckingSetParameter stores them by the same index. Moving a
// row means changing those reads too.
const AudioEffectParameterDefinition kDuckVolumeParameters[kMixerDuckVolumeParameterCount] = {
    {"Threshold", "dB", "Sidechain threshold above which ducking is applied", -80.0f, 0.0f, -10.0f, 1.0f,
     1.0f, 0},
    {"Ratio", "%", "Ducking ratio", 0.2f, 10.0f, 2.0f, 1.0f, 1.0f, 0},
    {"Attack Time", "s", "Attack time for sidechain level detector", 0.0f, 10.0f, 0.1f, 1.0f, 3.0f, 0},
    {"Release Time", "s", "Release time for sidechain level detector", 0.0f, 10.0f, 0.3f, 1.0f, 3.0f, 0},
    {"Make-up Gain", "dB", "Make-up gain", -80.0f, 40.0f, 0.0f, 1.0f, 1.0f, 0},
    {"Knee", "dB", "Sharpness of compression curve knee", 0.0f, 50.0f, 10.0f, 1.0f, 1.0f, 0},
    {"Sidechain Mix", "%",
     "Sidechain/source mix. If set to 100% the compressor detects level entirely from sidechain signal.",
     0.0f, 1.0f, 1.0f, 100.0f, 1.0f, 0},
};

// Copies the block unchanged and then measures it according to the state's flags. One set of flags
// asks for per-channel meters, the other for the master's suspend detection; both read the input,
// so neither alters the sound.
int32_t FaderProcess(AudioEffectState* state, float* in, float* out, uint32_t length, int32_t,
                     int32_t outChannels)
{
    auto* fader = static_cast<MixerFaderState*>(state->effectData);
    const auto channels = static_cast<uint32_t>(std::max(outChannels, 1));
    const size_t samples = static_cast<size_t>(length) * channels;
    // The group's gain reaches the mix through its channel group's volume: the fader passes the block on.
    std::memcpy(out, in, samples * sizeof(float));
    if (fader == nullptr)
        return 0;
    if ((fader->flags & kMixerFaderMetersChannels) != 0)
    {
        float loudestPower = 0.0f;
        float loudestPeak = 0.0f;
        // Channels past the metered count still pass through but leave no trace in the meters,
        // since the per-channel arrays hold no more entries than that.
        for (uint32_t channel = 0; channel < channels && channel < kMixerMeteredChannels; ++channel)
        {
            float& power = fader->channelRMS[channel];
            float& peak = fader->channelPeak[channel];
            for (uint32_t frame = 0; frame < length; ++frame)
            {
                // Samples are interleaved: with two channels, frame 3 of channel 1 is in[7].
                const float x = in[frame * channels + channel];
                // A one-pole average of the squared sample, so channelRMS and rms hold power and
                // no root is taken. The tiny addend keeps a decaying value from sinking into the
                // denormal range during silence.
                power += (x * x - power) * fader->rmsCoefficient + 1e-16f;
                // The peak jumps up to a louder sample at once and otherwise shrinks by the
                // release factor on each frame.
                peak = std::abs(x) > peak ? std::abs(x) : peak * fader->peakRelease + 1e-16f;
            }
            loudestPower = std::max(loudestPower, power);
            loudestPeak = std::max(loudestPeak, peak);
        }
        fader->rms = loudestPower;
        fader->peak = loudestPeak;
    }
    if ((fader->flags & kMixerFaderMaySuspend) != 0)
    {
        // This level is kept apart from the meters: it follows the loudest channel of each frame,
        // so a sound in a single channel counts in full instead of being averaged with silent
        // ones.
        float power = fader->rmsPower;
        for (uint32_t frame = 0; frame < length; ++frame)
        {
            float loudest = 0.0f;
            for (uint32_t channel = 0; channel < channels; ++channel)
                loudest = std::max(loudest, std::abs(in[frame * channels + channel]));
            power += (loudest * loudest - power) * fader->rmsCoefficient + 1e-16f;
        }
        fader->rmsPower = power;
        // Counts frames down and stops at exactly 0, the value UpdateMixerRuntime tests for. A
        // countdown of -1, which marks a mixer already suspended, is left as it is.
        if (fader->suspendCountdown > 0)
            fader->suspendCountdown = std::max(0, fader->suspendCountdown - static_cast<int32_t>(length));
    }
    return 0;
}

// Gives the one-pole step that covers 99 percent of a jump in the given time, because 0.01^(1/n)
// applied n times leaves 0.01. The channel count is a factor because the ducking envelope advances
// once per interleaved sample: 0.1 s at 48000 Hz in stereo is 9600 steps. A time of zero gives 1,
// which follows the signal at once.
float SmoothingCoefficient(float seconds, float rate, float channels)
{
    const float product = seconds * rate * channels;
    return product <= 0.0f ? 1.0f : 1.0f - std::pow(0.01f, 1.0f / product);
}

int32_t DuckingCreate(AudioEffectState* state)
{
    auto* ducking = static_cast<DuckingState*>(OXLEN_MALLOC(kMemAudio, sizeof(DuckingState)));
    std::memset(ducking, 0, sizeof(*ducking));
    state->effectData = ducking;
    return 0;
}

// Frees the block that DuckingCreate took, with the same memory label, and clears the pointer so
// that the state no longer refers to it.
int32_t DuckingRelease(AudioEffectState* state)
{
    OXLEN_FREE(kMemAudio, state->effectData);
    state->effectData = nullptr;
    return 0;
}

// An index outside the table is ignored and still reported as success. The value is stored as
// given, without clamping it to the table's range.
int32_t DuckingSetParameter(AudioEffectState* state, int32_t index, float value)
{
    if (index >= 0 && index < kMixerDuckVolumeParameterCount)
        static_cast<DuckingState*>(state->effectData)->parameters[index] = value;
    return 0;
}

// Reports the ducking's meters in decibels whatever name is asked for: first the envelope, then
// the gain, as far as the count allows. The envelope is a power and takes 10 log10, so 0.01 reads
// -20 dB; the gain is an amplitude and takes 20 log10, so 0.5 reads about -6 dB.
int32_t DuckingGetBuffer(AudioEffectState* state, const char*, float* buffer, int32_t count)
{
    const auto* ducking = static_cast<const DuckingState*>(state->effectData);
    if (count >= 1)
        buffer[0] = 10.0f * std::log10(ducking->envelopePower);
    if (count >= 2)
        buffer[1] = 20.0f * std::log10(ducking->lastGain);
    return 0;
}

// A compressor whose detector can listen to the side chain instead of its own input. It tracks the
// detector's power, relates it to the threshold and scales the input by the resulting gain, sample
// by sample across the interleaved channels, so that one envelope serves all of them.
int32_t DuckingProcess(AudioEffectState* state, float* in, float* out, uint32_t length, int32_t,
                       int32_t outChannels)
{
    auto* ducking = static_cast<DuckingState*>(state->effectData);
    const float* side = state->sideChainBuffer;
    const float* parameters = ducking->parameters;
    const auto channels = static_cast<float>(std::max(outChannels, 1));
    const auto rate = static_cast<float>(state->sampleRate);
    const float attack = SmoothingCoefficient(parameters[2], rate, channels);
    const float release = SmoothingCoefficient(parameters[3], rate, channels);
    // The threshold is inverted once here, so that the loop gets the ratio of envelope to
    // threshold with one multiplication: at -10 dB the scale is 10, and an envelope of 0.1 gives a
    // ratio of exactly 1.
    const float thresholdScale = std::pow(10.0f, -parameters[0] / 10.0f);
    const float makeUp = std::pow(10.0f, parameters[4] / 20.0f);
    // The knee is a divisor further down, so a width of zero is replaced by 1 dB.
    const float knee = parameters[5] > 0.0f ? parameters[5] : 1.0f;
    // Halved because the ratio r is a power while the gain is an amplitude. With a ratio of 2 the
    // exponent is -0.25: a signal 12 dB over the threshold has r of about 15.8 and gets a gain of
    // about 0.5, or -6 dB, which leaves it 6 dB over.
    const float exponent = (1.0f / parameters[1] - 1.0f) / 2.0f;
    const size_t samples = static_cast<size_t>(length) * static_cast<size_t>(std::max(outChannels, 1));
    float envelope = ducking->envelopePower;
    float gain = ducking->lastGain;
    for (size_t index = 0; index < samples; ++index)
    {
        const float s = in[index];
        const float c = side != nullptr ? side[index] : 0.0f;
        // A mix of 0 detects from the input alone and a mix of 1 from the side chain alone.
        // Without a side-chain buffer c is 0, so at a mix of 1 the input does not trigger any
        // ducking.
        const float mixed = s + (c - s) * parameters[6];
        const float detector = mixed * mixed + 1e-11f;
        // A rising detector uses the attack step and a falling one the release step.
        envelope += (detector - envelope) * (envelope < detector ? attack : release) + 1e-16f;
        const float r = envelope * thresholdScale;
        gain = makeUp;
        // Below the lower edge of the knee just the make-up gain applies. The knee reaches from
        // its width below the threshold to its width above it, so 10 dB covers a span of 20 dB.
        if (r >= std::pow(10.0f, -knee / 10.0f))
        {
            if (r < std::pow(10.0f, knee / 10.0f))
            {
                const float w = 10.0f * std::log10(r) + knee;
                // The quadratic meets both neighbours without a step. At the lower edge w is 0 and
                // the gain is the make-up gain. At the upper edge w is twice the knee: with a knee
                // of 10 and an exponent of -0.25 the power is 400 * -0.25 * 0.025 / 10 = -0.25,
                // the same as r = 10 raised to -0.25 in the branch below.
                gain = makeUp * std::pow(10.0f, w * w * exponent * 0.025f / knee);
            }
            else
                gain = makeUp * std::pow(r, exponent);
        }
        out[index] = s * gain;
    }
    ducking->envelopePower = envelope;
    ducking->lastGain = gain;
    return 0;
}

// Adds what the sends have mixed into the side-chain buffer to the group's own signal; without a
// buffer the input passes unchanged.
int32_t ReceiveProcess(AudioEffectState* state, float* in, float* out, uint32_t length, int32_t,
                       int32_t outChannels)
{
    const size_t samples = static_cast<size_t>(length) * static_cast<size_t>(std::max(outChannels, 1));
    const float* side = state->sideChainBuffer;
    for (size_t index = 0; index < samples; ++index)
        out[index] = in[index] + (side != nullptr ? side[index] : 0.0f);
    return 0;
}

// Passes its input on untouched and mixes a scaled copy into the target effect's side-chain
// buffer. It adds instead of assigning, so several sends can feed the same target.
int32_t SendProcess(AudioEffectState* state, float* in, float* out, uint32_t length, int32_t,
                    int32_t outChannels)
{
    const auto channels = static_cast<size_t>(std::max(outChannels, 1));
    const size_t samples = static_cast<size_t>(length) * channels;
    std::memcpy(out, in, samples * sizeof(float));
    auto* slot = static_cast<MixerEffectSlot*>(state->effectData);
    float* target = state->sideChainBuffer;
    // The zero length has to be caught here, before it becomes the divisor of the ramp step.
    if (slot == nullptr || target == nullptr || length == 0)
        return 0;
    float level = slot->previousSendLevel;
    // The level moves in a straight line from the last block's level to the current one, which
    // avoids a click when it changes. Going from 0 to 1 over four frames uses 0, 0.25, 0.5 and
    // 0.75, and the next block starts at 1.
    const float step = (slot->wetLevel - level) / static_cast<float>(length);
    for (uint32_t frame = 0; frame < length; ++frame)
    {
        for (size_t channel = 0; channel < channels; ++channel)
            target[frame * channels + channel] += in[frame * channels + channel] * level;
        level += step;
    }
    // The exact target is stored instead of the summed level, so rounding in the ramp does not
    // build up from block to block.
    slot->previousSendLevel = slot->wetLevel;
    return 0;
}

// Describes one of the mixer's own effects in the form that plug-in effects use, so that both go
// through AudioEffectWrapper. The value starts zeroed, so a callback that a case does not set
// stays null.
AudioEffectDefinition OwnedDefinition(MixerOwnedEffect kind)
{
    AudioEffectDefinition definition{};
    definition.structSize = kMixerDefinitionSize;
    definition.parameterStructSize = kMixerParameterSize;
    const char* name = "";
    switch (kind)
    {
    case kMixerDuckVolume:
        name = "Duck Volume";
        definition.flags = kAudioEffectFlagSideChainTarget;
        definition.parameterCount = kMixerDuckVolumeParameterCount;
        // The cast just fits the field's type. The table is const, so nothing may write through
        // this pointer.
        definition.parameters = const_cast<AudioEffectParameterDefinition*>(kDuckVolumeParameters);
        definition.create = &DuckingCreate;
        definition.release = &DuckingRelease;
        definition.process = &DuckingProcess;
        definition.setFloatParameter = &DuckingSetParameter;
        definition.getFloatBuffer = &DuckingGetBuffer;
        break;
    case kMixerReceive:
        name = "Receive";
        definition.flags = kAudioEffectFlagSideChainTarget;
        definition.process = &ReceiveProcess;
        break;
    case kMixerSend:
        name = "Send";
        definition.process = &SendProcess;
        break;
    case kMixerEmbeddedFader:
        name = "EmbeddedFader";
        definition.process = &FaderProcess;
        break;
    case kMixerVUFader:
    case kMixerOwnedEffectCount:
        name = "VUFader";
        definition.process = &FaderProcess;
        break;
    }
    // Copying one byte less than the field holds leaves the zeroed last byte as the terminator.
    std::strncpy(definition.name, name, sizeof definition.name - 1);
    return definition;
}

// A unit of a mixer-owned effect through the bridge (its entry made on first use).
FMOD::DSP* CreateOwnedDSP(MixerRuntime& runtime, FMOD::System& system, MixerOwnedEffect kind,
                          void* effectData, float* sideChainBuffer)
{
    // The reference stores a new entry straight into the runtime's table, so later units of the
    // same kind share it and DestroyMixerRuntime can find and delete it.
    AudioEffectEntry*& entry = runtime.ownedEntries[kind];
    if (entry == nullptr)
        entry = OXLEN_NEW(AudioEffectEntry, kMemAudio, AudioEffectWrapper::Create(OwnedDefinition(kind)));
    return entry->CreateDSP(system, effectData, sideChainBuffer, nullptr);
}

// The registered plug-in effect of the name, or null.
AudioEffectEntry* FindPluginEffect(const std::string& name)
{
    AudioManager* audio = GetAudioManagerPtr();
    size_t count = 0;
    // Without an audio manager the count stays 0, so the null array is not read.
    AudioEffectEntry** entries = audio != nullptr ? audio->GetRegisteredEffects(count) : nullptr;
    for (size_t index = 0; index < count; ++index)
        if (entries[index]->wrapper != nullptr && name == entries[index]->wrapper->GetDefinition().name)
            return entries[index];
    return nullptr;
}

// Tells whether a plug-in effect asks for a side-chain buffer. Types below 1000 are no plug-ins;
// type 1002 looks up name 2. A plug-in that is not registered counts as no target, and
// CreateEffectDSP reports it later.
bool IsSideChainTargetPlugin(const MixerDefinition& definition, const MixerEffectEntry& effect)
{
    if (effect.type < kMixerEffectFirstPlugin)
        return false;
    AudioEffectEntry* entry = FindPluginEffect(
        definition.pluginEffectNames[static_cast<size_t>(effect.type - kMixerEffectFirstPlugin)]);
    return entry != nullptr && (entry->wrapper->GetDefinition().flags & kAudioEffectFlagSideChainTarget) != 0;
}

// Both pointers may be null, which lets callers pass on the result of a failed creation without a
// test of their own.
void AddToGroup(FMOD::ChannelGroup* group, FMOD::DSP* dsp)
{
    if (group != nullptr && dsp != nullptr)
        MixerCheck(group->addDSP(dsp, nullptr), __LINE__);
}

void SetBypassed(FMOD::DSP* dsp, bool bypass)
{
    if (dsp != nullptr)
        MixerCheck(dsp->setBypass(bypass), __LINE__);
}

// Makes the slot's unit for the effect; false for the effects skipped without a message.
bool CreateEffectDSP(const MixerDefinition& definition, MixerRuntime& runtime, FMOD::System& system,
                     size_t index)
{
    const MixerEffectEntry& effect = definition.effects[index];
    MixerEffectSlot& slot = runtime.effectSlots[index];
    FMOD::ChannelGroup* group = runtime.groupChannelGroups[effect.group];
    switch (effect.type)
    {
    case kMixerEffectDucking:
    case kMixerEffectReceive:
        slot.dsp = CreateOwnedDSP(runtime, system,
                                  effect.type == kMixerEffectDucking ? kMixerDuckVolume : kMixerReceive,
                                  &slot, slot.sideChainBuffer);
        // The mixer's own units stay bypassed while the graph is still being wired.
        // CreateMixerRuntime lifts the bypass once the connections and value arrays exist.
        SetBypassed(slot.dsp, true);
        AddToGroup(group, slot.dsp);
        return true;
    case kMixerEffectSend:
    {
        // A send needs the buffer its target was given, so the buffers must be handed out for the
        // whole effect list before any unit is made; the target may come later in the list than
        // the send. Returning false keeps the caller from reporting a failure.
        if (effect.sendTarget == -1 || runtime.effectSlots[effect.sendTarget].sideChainBuffer == nullptr)
            return false;
        slot.sideChainBuffer = runtime.effectSlots[effect.sendTarget].sideChainBuffer;
        slot.dsp = CreateOwnedDSP(runtime, system, kMixerSend, &slot, slot.sideChainBuffer);
        SetBypassed(slot.dsp, true);
        AddToGroup(group, slot.dsp);
        return true;
    }
    case kMixerEffectEmbeddedFader:
    {
        MixerFaderState& fader = runtime.embeddedFaderStates[effect.group];
        const auto rate = static_cast<float>(runtime.outputSampleRate);
        // The average covers 99 percent of a change in 0.3 s, and the peak below falls to a tenth,
        // which is 20 dB, in 1.7 s.
        fader.rmsCoefficient = 1.0f - std::pow(0.01f, 1.0f / (0.3f * rate));
        fader.peakRelease = std::pow(0.1f, 1.0f / (1.7f * rate));
        fader.levelDecay = std::pow(10.0f, -0.5f / rate);
        fader.holdLength = 2 * runtime.outputSampleRate;
        fader.flags |= kMixerFaderAppliesGain;
        // The job of carrying the gain moves from the group's fader to the embedded one. A group
        // fader left with neither the gain nor the meter flag gets no unit in CreateMixerRuntime.
        runtime.groupFaderStates[effect.group].flags &= ~kMixerFaderAppliesGain;
        slot.dsp = CreateOwnedDSP(runtime, system, kMixerEmbeddedFader, &fader, nullptr);
        SetBypassed(slot.dsp, true);
        AddToGroup(group, slot.dsp);
        return true;
    }
    case 0:
        return false;
    default:
        break;
    }
    if (effect.type < kMixerEffectFirstPlugin)
    {
        const int type = effect.type < 0 ? 1 : effect.type;
        FMOD::DSP* dsp = nullptr;
        const FMOD_RESULT result = system.createDSPByType(static_cast<FMOD_DSP_TYPE>(type), &dsp);
        MixerCheck(result, __LINE__);
        // A failure still ends in true with the slot's unit left null, which makes
        // CreateMixerRuntime add its own message with the type number.
        if (result != FMOD_OK || dsp == nullptr)
            ErrorString("Could not initialise internal audio effect");
        else
        {
            slot.dsp = dsp;
            AddToGroup(group, dsp);
        }
        return true;
    }
    const std::string& name =
        definition.pluginEffectNames[static_cast<size_t>(effect.type - kMixerEffectFirstPlugin)];
    AudioEffectEntry* entry = FindPluginEffect(name);
    const char* kNotFound =
        "Audio effect %s could not be found. Check that the project contains the correct native "
        "audio plugin libraries and that the importer settings are set up correctly.";
    if (entry == nullptr)
    {
        ErrorString(Format(kNotFound, name.c_str()).c_str());
        return false;
    }
    // The slot has a buffer just when the plug-in is flagged as a side-chain target and the
    // definition's count had room for it; otherwise null is passed.
    slot.dsp = entry->CreateDSP(system, nullptr, slot.sideChainBuffer, nullptr);
    if (slot.dsp == nullptr)
        ErrorString(Format(kNotFound, entry->wrapper->GetDefinition().name).c_str());
    else
        AddToGroup(group, slot.dsp);
    return true;
}

// Whether the effect's wet level mixes it with a dry path: an effect with a wet level that is no ducking,
// receive or send.
bool HasDryPath(const MixerEffectEntry& effect)
{
    return effect.wetIndex != -1 && effect.type != 0 && effect.type != kMixerEffectDucking &&
           effect.type != kMixerEffectReceive && effect.type != kMixerEffectSend;
}

// Whether the rule bypasses the effect at the wet level.
bool BypassRule(const MixerDefinition& definition, const MixerEffectEntry& effect, float wet)
{
    // Ducking, receives and embedded faders are never bypassed by this rule. A send is bypassed
    // just at a level of exactly 0, so the bypass flags of its group or of the effect itself do
    // not silence it while its level is above that.
    const bool bypassable = effect.type >= 0 || (effect.type == kMixerEffectSend && wet == 0.0f);
    return bypassable && (wet == 0.0f || definition.groups[effect.group].bypassEffects || effect.bypass);
}

// Sets the bypass only when it differs from what the unit reports. The slot must have a unit; both
// callers test for that first.
void ApplyBypassRule(const MixerDefinition& definition, const MixerEffectEntry& effect, MixerEffectSlot& slot)
{
    const bool bypass = BypassRule(definition, effect, slot.wetLevel);
    bool current = false;
    MixerCheck(slot.dsp->getBypass(&current), __LINE__);
    if (current != bypass)
        MixerCheck(slot.dsp->setBypass(bypass), __LINE__);
}
} // namespace

const AudioEffectParameterDefinition* MixerDuckVolumeParameters()
{
    return kDuckVolumeParameters;
}

// Shapes the progress t of a snapshot transition into a blend factor: linear, smooth at both ends,
// slow start, fast start, jump at the start, jump at the end. An unknown type gives 0 even at t =
// 1, which leaves the values at their start.
float MixerTransitionFactor(int32_t type, float t)
{
    switch (type)
    {
    case 0:
        return t;
    case 1:
    {
        const float clamped = std::clamp(t, 0.0f, 1.0f);
        // Eases in and out: t = 0.25 gives 0.1875 - 0.03125 = 0.15625, and t = 0.5 gives 0.5.
        return 3.0f * clamped * clamped - 2.0f * clamped * clamped * clamped;
    }
    case 2:
        return t * t;
    case 3:
        return std::sqrt(t);
    case 4:
        return t > 1e-9f ? 1.0f : 0.0f;
    case 5:
        return t >= 1.0f ? 1.0f : 0.0f;
    default:
        return 0.0f;
    }
}

// Builds the FMOD graph in a fixed order: groups, side-chain buffers, effect units, group faders,
// dry connections, values, first update. Returns null for a definition without groups or
// snapshots. The runtime keeps a pointer to the definition, which has to outlive it, and the same
// allocator has to be given to DestroyMixerRuntime.
MixerRuntime* CreateMixerRuntime(const MixerDefinition& definition, FMOD::System& system,
                                 MixerAllocator& allocator, int32_t startSnapshot, bool enableSuspend)
{
    const size_t groups = definition.groups.size();
    const size_t effects = definition.effects.size();
    if (groups == 0 || definition.snapshots.empty())
        return nullptr;
    auto* runtime = MixerArray<MixerRuntime>(allocator, 1);
    runtime->definition = &definition;
    runtime->groupChannelGroups = MixerArray<FMOD::ChannelGroup*>(allocator, groups);
    runtime->groupFaderDSPs = MixerArray<FMOD::DSP*>(allocator, groups);
    runtime->groupInputDSPs = MixerArray<FMOD::DSP*>(allocator, groups);
    runtime->embeddedFaderStates = MixerArray<MixerFaderState>(allocator, groups);
    runtime->groupFaderStates = MixerArray<MixerFaderState>(allocator, groups);
    runtime->effectSlots = MixerArray<MixerEffectSlot>(allocator, effects);
    runtime->mutedGroups = MixerArray<uint8_t>(allocator, groups);

    MixerCheck(system.createChannelGroup("MuteGroup", &runtime->muteGroup), __LINE__);
    if (runtime->muteGroup != nullptr)
        MixerCheck(runtime->muteGroup->setMute(true), __LINE__);

    int rate = kDefaultMixerRate;
    int channels = kDefaultMixerChannels;
    if (system.getSoftwareFormat(&rate, nullptr, &channels, nullptr, nullptr, nullptr) != FMOD_OK)
    {
        // Both defaults are set again, so that a failed call cannot leave one of the two
        // overwritten.
        rate = kDefaultMixerRate;
        channels = kDefaultMixerChannels;
    }
    runtime->outputSampleRate = rate;
    unsigned int blockLength = 0;
    int blockCount = 0;
    MixerCheck(system.getDSPBufferSize(&blockLength, &blockCount), __LINE__);

    for (size_t index = 0; index < groups; ++index)
    {
        runtime->groupFaderStates[index].flags |= kMixerFaderAppliesGain;
        MixerCheck(system.createChannelGroup(definition.groupNames[index].c_str(),
                                             &runtime->groupChannelGroups[index]),
                   __LINE__);
    }
    for (const MixerEffectEntry& effect : definition.effects)
    {
        // A group gets one pass-through unit, shared by its effects with a dry path and made
        // before any of them. It gives the first effect in the chain a unit to take the dry signal
        // from. The description has a name and no callbacks.
        FMOD::DSP*& input = runtime->groupInputDSPs[effect.group];
        if (!HasDryPath(effect) || input != nullptr)
            continue;
        FMOD_DSP_DESCRIPTION passing{};
        std::strncpy(passing.name, "MixerGroupInput", sizeof passing.name - 1);
        MixerCheck(system.createDSP(&passing, &input), __LINE__);
        AddToGroup(runtime->groupChannelGroups[effect.group], input);
    }
    // FMOD moves a group when it is added to another parent. The master sits under the muted group
    // until AttachMixerOutput moves it, so the mixer is silent until then.
    if (runtime->muteGroup != nullptr && runtime->groupChannelGroups[0] != nullptr)
        MixerCheck(runtime->muteGroup->addGroup(runtime->groupChannelGroups[0]), __LINE__);
    // Starts at 1 because the master's parent is -1, which is no valid index.
    for (size_t index = 1; index < groups; ++index)
    {
        FMOD::ChannelGroup* parent = runtime->groupChannelGroups[definition.groups[index].parent];
        if (parent != nullptr && runtime->groupChannelGroups[index] != nullptr)
            MixerCheck(parent->addGroup(runtime->groupChannelGroups[index]), __LINE__);
    }

    // One buffer holds a whole interleaved block: 1024 frames of 8 channels take 8192 floats. The
    // buffers lie back to back in a single allocation.
    const size_t bufferFloats = static_cast<size_t>(blockLength) * static_cast<size_t>(std::max(channels, 1));
    runtime->sideChainMemory = MixerArray<float>(allocator, bufferFloats * definition.sideChainBufferCount);
    size_t nextBuffer = 0;
    for (size_t index = 0; index < effects; ++index)
    {
        const MixerEffectEntry& effect = definition.effects[index];
        // Sends are left out because they write into their target's buffer and own none.
        const bool takesBuffer = effect.type == kMixerEffectDucking || effect.type == kMixerEffectReceive ||
                                 IsSideChainTargetPlugin(definition, effect);
        // Buffers are handed out only as far as the definition counts them.
        if (takesBuffer && nextBuffer < definition.sideChainBufferCount)
            runtime->effectSlots[index].sideChainBuffer =
                runtime->sideChainMemory + bufferFloats * nextBuffer++;
    }

    for (size_t index = 0; index < effects; ++index)
    {
        const bool expected = CreateEffectDSP(definition, *runtime, system, index);
        if (expected && runtime->effectSlots[index].dsp == nullptr)
        {
            const int32_t type = definition.effects[index].type;
            // Negative types are shown as 1 and plug-in types as 0; just the built-in types from 1
            // to 999 appear under their own number.
            const int32_t shown = type < 0 ? 1 : (type < kMixerEffectFirstPlugin ? type : 0);
            ErrorString(
                Format("AudioMixer: Instantiation of DSP effect of type %d failed. The target platform does "
                       "not seem to support it.\n",
                       shown)
                    .c_str());
        }
    }

    for (size_t index = 0; index < groups; ++index)
    {
        MixerFaderState& fader = runtime->groupFaderStates[index];
        // No unit is made for a group whose gain went to an embedded fader and which is not
        // metered. Its entry stays null, which SetBypassed and DestroyMixerRuntime both allow for.
        if ((fader.flags & (kMixerFaderAppliesGain | kMixerFaderMetersChannels)) == 0)
            continue;
        runtime->groupFaderDSPs[index] = CreateOwnedDSP(*runtime, system, kMixerVUFader, &fader, nullptr);
        SetBypassed(runtime->groupFaderDSPs[index], true);
        AddToGroup(runtime->groupChannelGroups[index], runtime->groupFaderDSPs[index]);
    }

    for (size_t index = 0; index < effects; ++index)
    {
        MixerEffectSlot& slot = runtime->effectSlots[index];
        const MixerEffectEntry& effect = definition.effects[index];
        // An effect without a wet value keeps this 1, so the bypass rule does not take it for one
        // that is turned down to zero.
        slot.wetLevel = slot.dsp != nullptr ? 1.0f : 0.0f;
        if (slot.dsp == nullptr || !HasDryPath(effect))
            continue;
        FMOD::DSP* input = nullptr;
        FMOD::DSP* output = nullptr;
        // Runs after the effects and group faders have been added, because the neighbours on
        // either side of the unit must be final. The extra connection leads from the unit's input
        // around it to its output, so the wet and dry parts can be weighted separately. If either
        // neighbour is missing, there is no dry connection.
        MixerCheck(slot.dsp->getInput(0, &input, nullptr), __LINE__);
        MixerCheck(slot.dsp->getOutput(0, &output, &slot.wetConnection), __LINE__);
        if (input != nullptr && output != nullptr)
            MixerCheck(output->addInput(input, &slot.dryConnection), __LINE__);
    }

    const size_t values = definition.ValueCount();
    runtime->valueCount = values;
    runtime->startValues = MixerArray<float>(allocator, values);
    runtime->currentValues = MixerArray<float>(allocator, values);
    runtime->appliedValues = MixerArray<float>(allocator, values);
    runtime->changedFlags = MixerArray<uint8_t>(allocator, values);
    runtime->directTargets = MixerArray<float>(allocator, values);
    runtime->exposedOverrides = MixerArray<float>(allocator, definition.exposedValueIndices.size());
    std::fill_n(runtime->appliedValues, values, kMinusInfinity);
    std::fill_n(runtime->exposedOverrides, definition.exposedValueIndices.size(), kMinusInfinity);
    // A finished transition of zero length makes the first update land on the start snapshot
    // directly instead of fading in from the first one.
    runtime->transitionProgress = 1.0f;
    runtime->transitionDuration = 0.0f;
    runtime->directTransition = 0;
    // A start snapshot out of range is clamped: with three snapshots, 7 becomes 2 and -1 becomes
    // 0.
    runtime->targetSnapshot =
        std::clamp(startSnapshot, 0, static_cast<int32_t>(definition.snapshots.size()) - 1);
    std::copy_n(definition.snapshots[0].values.data(), values, runtime->startValues);

    for (size_t index = 0; index < effects; ++index)
        if (runtime->effectSlots[index].dsp != nullptr)
            SetBypassed(runtime->effectSlots[index].dsp, false);
    for (size_t index = 0; index < groups; ++index)
        SetBypassed(runtime->groupFaderDSPs[index], false);
    // Just the master carries this flag, since suspending works on the whole mixer through the
    // master's head unit.
    if (enableSuspend)
        runtime->groupFaderStates[0].flags |= kMixerFaderMaySuspend;

    // No time passes in this first update. Its high threshold lies above the master's level, which
    // is still 0, so with suspending enabled and nothing playing the mixer starts out suspended.
    UpdateMixerRuntime(definition, *runtime, system, 0.0f, 10000.0f);
    return runtime;
}

// Works out the current values and then applies them. The order matters: the snapshot blend comes
// first, exposed overrides replace its results, the changed flags are taken from the outcome, and
// groups and effects read those flags. The values are recorded as applied only at the end.
void UpdateMixerRuntime(const MixerDefinition& definition, MixerRuntime& runtime, FMOD::System&,
                        float deltaTime, float suspendThresholdPower)
{
    // A duration of zero or less finishes at once and is kept away from the division. With a
    // duration of 2 s, a step of 0.5 s moves the progress by 0.25, and it stops at 1.
    runtime.transitionProgress =
        runtime.transitionDuration <= 0.0f
            ? 1.0f
            : std::min(1.0f, runtime.transitionProgress + deltaTime / runtime.transitionDuration);
    const float t = runtime.transitionProgress;
    const size_t values = runtime.valueCount;
    const MixerSnapshotEntry& target = definition.snapshots[static_cast<size_t>(runtime.targetSnapshot)];
    auto blend = [&runtime](size_t index, float goal, float factor)
    {
        const float start = runtime.startValues[index];
        // Equal ends return the goal unchanged, which avoids rounding and keeps two equal
        // infinities from being subtracted into a value that is no number.
        return start == goal ? goal : start + factor * (goal - start);
    };
    if (runtime.directTransition != 0)
        for (size_t index = 0; index < values; ++index)
            runtime.currentValues[index] = blend(index, runtime.directTargets[index], t);
    else
    {
        const float factor = MixerTransitionFactor(target.transitionType, t);
        for (size_t index = 0; index < values; ++index)
            runtime.currentValues[index] = blend(index, target.values[index], factor);
        // Values with a curve of their own are blended again from their start, replacing what the
        // loop above gave them.
        for (size_t override = 0; override < target.overrideIndices.size(); ++override)
        {
            const size_t index = target.overrideIndices[override];
            runtime.currentValues[index] =
                blend(index, target.values[index], MixerTransitionFactor(target.overrideTypes[override], t));
        }
    }
    // An override that is set wins over the snapshot on each update, even in the middle of a
    // transition, until its entry returns to the marker.
    for (size_t exposed = 0; exposed < definition.exposedValueIndices.size(); ++exposed)
        if (runtime.exposedOverrides[exposed] != kMinusInfinity)
            runtime.currentValues[definition.exposedValueIndices[exposed]] =
                runtime.exposedOverrides[exposed];
    for (size_t index = 0; index < values; ++index)
        runtime.changedFlags[index] = runtime.currentValues[index] != runtime.appliedValues[index] ? 1 : 0;

    for (size_t index = 0; index < definition.groups.size(); ++index)
    {
        const MixerGroupEntry& group = definition.groups[index];
        FMOD::ChannelGroup* channelGroup = runtime.groupChannelGroups[index];
        if (channelGroup == nullptr)
            continue;
        if (runtime.changedFlags[group.volumeIndex] != 0)
        {
            // Volumes are in decibels: -6 dB gives a gain of about 0.5, and -80 dB or less gives
            // 0.
            const float gain = MixerLinearLevel(runtime.currentValues[group.volumeIndex]);
            bool applied = false;
            // The gain goes to whichever state has the flag, normally one of the two. If neither
            // has it, the group's volume is not touched.
            for (MixerFaderState* fader :
                 {&runtime.groupFaderStates[index], &runtime.embeddedFaderStates[index]})
                if ((fader->flags & kMixerFaderAppliesGain) != 0)
                {
                    fader->targetGain = gain;
                    applied = true;
                }
            if (applied)
                MixerCheck(channelGroup->setVolume(gain), __LINE__);
        }
        if (runtime.changedFlags[group.pitchIndex] != 0)
            MixerCheck(channelGroup->setPitch(runtime.currentValues[group.pitchIndex]), __LINE__);
    }

    for (size_t index = 0; index < definition.effects.size(); ++index)
    {
        const MixerEffectEntry& effect = definition.effects[index];
        MixerEffectSlot& slot = runtime.effectSlots[index];
        if (slot.dsp == nullptr)
            continue;
        if (effect.wetIndex != -1 && runtime.changedFlags[effect.wetIndex] != 0)
        {
            const float wet = MixerLinearLevel(runtime.currentValues[effect.wetIndex]);
            slot.wetLevel = wet;
            // The connection after the unit carries the wet share. It is null for sends, whose
            // level reaches SendProcess through the slot instead.
            if (slot.wetConnection != nullptr)
                MixerCheck(slot.wetConnection->setMix(wet), __LINE__);
            float linked = 1.0f;
            if (effect.linkedIndex != -1 && runtime.effectSlots[effect.linkedIndex].dryConnection != nullptr)
            {
                const float stored = runtime.effectSlots[effect.linkedIndex].wetLevel;
                linked = stored <= -80.0f ? 0.0f : std::pow(10.0f, stored / 20.0f);
            }
            if (slot.dryConnection != nullptr)
                MixerCheck(slot.dryConnection->setMix((1.0f - wet) * linked), __LINE__);
            // Has to follow the new wet level, because reaching 0 bypasses the effect and leaving
            // 0 brings it back.
            ApplyBypassRule(definition, effect, slot);
        }
        for (size_t parameter = 0; parameter < effect.parameterIndices.size(); ++parameter)
        {
            // The position in the list is the unit's own parameter number, and the entry is the
            // index into the mixer's values.
            const uint32_t valueIndex = effect.parameterIndices[parameter];
            if (runtime.changedFlags[valueIndex] != 0)
                MixerCheck(
                    slot.dsp->setParameter(static_cast<int>(parameter), runtime.currentValues[valueIndex]),
                    __LINE__);
        }
    }
    // From here on just values that move away from these are sent again, so a mixer at rest makes
    // no volume, pitch or parameter calls.
    std::copy_n(runtime.currentValues, values, runtime.appliedValues);

    const MixerFaderState& master = runtime.groupFaderStates[0];
    // A playing channel wakes the mixer or keeps it awake, and renews the countdown while it is
    // active. Suspending takes three things: the flag, a level under the threshold and a countdown
    // that has reached 0.
    if (IsAnyChannelPlaying(runtime.groupChannelGroups[0]))
        SetMixerSuspended(runtime, false);
    else if ((master.flags & kMixerFaderMaySuspend) != 0 && suspendThresholdPower > master.rmsPower &&
             master.suspendCountdown == 0)
    {
        // Setting -1 keeps the test above from suspending again on later updates.
        runtime.groupFaderStates[0].suspendCountdown = -1;
        SetMixerSuspended(runtime, true);
    }
}

// Switches the master's head unit on or off. Without a master group or a head unit it does
// nothing.
void SetMixerSuspended(MixerRuntime& runtime, bool suspended)
{
    FMOD::DSP* head = nullptr;
    if (runtime.groupChannelGroups[0] == nullptr ||
        runtime.groupChannelGroups[0]->getDSPHead(&head) != FMOD_OK || head == nullptr)
        return;
    bool active = false;
    MixerCheck(head->getActive(&active), __LINE__);
    // Renews the wait at one second of frames, but just when the mixer was already active. At
    // 48000 Hz with blocks of 1024 frames, FaderProcess needs 47 blocks to bring it down to 0.
    if (!suspended && active)
        runtime.groupFaderStates[0].suspendCountdown = runtime.outputSampleRate;
    MixerCheck(head->setActive(!suspended), __LINE__);
}

// Searches the group and its subgroups depth first and stops at the first playing channel. A null
// group or a failed query counts as nothing playing.
bool IsAnyChannelPlaying(FMOD::ChannelGroup* group)
{
    if (group == nullptr)
        return false;
    int channels = 0;
    if (group->getNumChannels(&channels) == FMOD_OK)
        for (int index = 0; index < channels; ++index)
        {
            FMOD::Channel* channel = nullptr;
            bool playing = false;
            if (group->getChannel(index, &channel) == FMOD_OK && channel != nullptr &&
                channel->isPlaying(&playing) == FMOD_OK && playing)
                return true;
        }
    int groups = 0;
    if (group->getNumGroups(&groups) == FMOD_OK)
        for (int index = 0; index < groups; ++index)
        {
            FMOD::ChannelGroup* child = nullptr;
            if (group->getGroup(index, &child) == FMOD_OK && IsAnyChannelPlaying(child))
                return true;
        }
    return false;
}

// Finds the group to play a sound in by comparing the four words of the id, and returns null for
// an unknown id. For a muted group it returns the mute group, so sounds started from then on are
// silent; channels that are already playing are not moved by this.
FMOD::ChannelGroup* GetMixerGroupChannelGroup(const MixerDefinition& definition, MixerRuntime& runtime,
                                              const MixerGroupID& id)
{
    for (size_t index = 0; index < definition.groupIDs.size(); ++index)
        if (std::equal(std::begin(id.words), std::end(id.words),
                       std::begin(definition.groupIDs[index].words)))
            return runtime.mutedGroups[index] != 0 ? runtime.muteGroup : runtime.groupChannelGroups[index];
    return nullptr;
}

// Records the mute for GetMixerGroupChannelGroup and passes it to the group's effects as a state
// flag. Group numbers past the end are ignored, and child groups are not changed.
void SetMixerGroupMuted(const MixerDefinition& definition, MixerRuntime& runtime, uint32_t group, bool muted)
{
    if (group >= definition.groups.size())
        return;
    runtime.mutedGroups[group] = muted ? 1 : 0;
    for (size_t index = 0; index < definition.effects.size(); ++index)
    {
        const MixerEffectEntry& effect = definition.effects[index];
        FMOD::DSP* dsp = runtime.effectSlots[index].dsp;
        void* userData = nullptr;
        // Negative types, which include the mixer's own effects, are skipped, as are units without
        // user data. What remains must carry an AudioEffectState as its user data, because the
        // cast below relies on it.
        if (effect.group != group || effect.type < 0 || dsp == nullptr ||
            dsp->getUserData(&userData) != FMOD_OK || userData == nullptr)
            continue;
        auto* state = static_cast<AudioEffectState*>(userData);
        state->flags =
            muted ? (state->flags | kAudioEffectStateMuted) : (state->flags & ~kAudioEffectStateMuted);
    }
}

// Puts the bypass rule into effect for the units that exist. UpdateMixerRuntime runs the rule only
// when an effect's wet level changes, so a changed bypass flag of a group or effect needs this
// call to take hold.
void ApplyMixerBypassStates(const MixerDefinition& definition, MixerRuntime& runtime)
{
    for (size_t index = 0; index < definition.effects.size(); ++index)
        if (runtime.effectSlots[index].dsp != nullptr)
            ApplyBypassRule(definition, definition.effects[index], runtime.effectSlots[index]);
}

// Moves the master out of the mute group and under the given parent, which makes the mixer
// audible.
void AttachMixerOutput(MixerRuntime& runtime, FMOD::ChannelGroup& parent)
{
    if (runtime.groupChannelGroups[0] != nullptr)
        MixerCheck(parent.addGroup(runtime.groupChannelGroups[0]), __LINE__);
}

// Undoes CreateMixerRuntime: first the units, then the groups, then the effect entries and at last
// the memory. The definition must have the same group and effect counts as at creation, since they
// bound the loops over the runtime's arrays. A null runtime is allowed.
void DestroyMixerRuntime(MixerRuntime* runtime, const MixerDefinition& definition, FMOD::System& system,
                         MixerAllocator& allocator)
{
    if (runtime == nullptr)
        return;
    for (size_t index = 0; index < definition.effects.size(); ++index)
        if (runtime->effectSlots[index].dsp != nullptr)
            MixerCheck(runtime->effectSlots[index].dsp->release(), __LINE__);
    // Children come after their parents: they go first.
    for (size_t index = definition.groups.size(); index-- > 0;)
    {
        if (runtime->groupFaderDSPs[index] != nullptr)
            MixerCheck(runtime->groupFaderDSPs[index]->release(), __LINE__);
        if (runtime->groupInputDSPs[index] != nullptr)
            MixerCheck(runtime->groupInputDSPs[index]->release(), __LINE__);
        if (runtime->groupChannelGroups[index] != nullptr)
            MixerCheck(runtime->groupChannelGroups[index]->release(), __LINE__);
    }
    if (runtime->muteGroup != nullptr)
        MixerCheck(runtime->muteGroup->release(), __LINE__);
    // Comes after the releases and before anything the units relied on is freed: the entries stand
    // behind their callbacks, and the slots, fader states and side-chain memory are the data they
    // work on.
    MixerCheck(system.update(), __LINE__);
    for (AudioEffectEntry* entry : runtime->ownedEntries)
        if (entry != nullptr)
            OXLEN_DELETE(entry, kMemAudio);
    for (void* array :
         {static_cast<void*>(runtime->groupChannelGroups), static_cast<void*>(runtime->groupFaderDSPs),
          static_cast<void*>(runtime->groupInputDSPs), static_cast<void*>(runtime->embeddedFaderStates),
          static_cast<void*>(runtime->groupFaderStates), static_cast<void*>(runtime->effectSlots),
          static_cast<void*>(runtime->mutedGroups), static_cast<void*>(runtime->sideChainMemory),
          static_cast<void*>(runtime->startValues), static_cast<void*>(runtime->currentValues),
          static_cast<void*>(runtime->appliedValues), static_cast<void*>(runtime->changedFlags),
          static_cast<void*>(runtime->directTargets), static_cast<void*>(runtime->exposedOverrides)})
        allocator.Free(array);
    // The runtime goes last because the list above reads the array pointers from it.
    allocator.Free(runtime);
}
