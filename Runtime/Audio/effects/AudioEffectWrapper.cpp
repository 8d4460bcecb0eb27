/*
 * Runs plug-in effects inside kit DSPs. An entry's CreateDSP allocates a state, links it into the
 * entry's ring and hands it to the kit as user data; each trampoline fetches it back from the DSP
 * and forwards to the matching callback of the definition. Every state holds its own wrapper
 * reference, so the definition and its callbacks outlive the entry's own reference if need be. The
 * ring's head lives in the entry and is not itself part of a state.
 */
#include "Runtime/Audio/effects/AudioEffectWrapper.h"
#include "Runtime/Audio/manager/AudioClock.h"
#include "Runtime/foundation/memory/MemoryManager.h"

#include <algorithm>
#include <cstring>

namespace
{
// Fetches the state that CreateDSP attached to the DSP. A successful lookup that finds no user
// data is turned into an error, so callers can test the pointer alone and return the result as it
// stands.
AudioEffectState* StateOf(FMOD_DSP_STATE* dspState, FMOD_RESULT& result)
{
    void* userData = nullptr;
    result = static_cast<FMOD::DSP*>(dspState->instance)->getUserData(&userData);
    if (result == FMOD_OK && userData == nullptr)
        result = FMOD_ERR_INVALID_HANDLE;
    return static_cast<AudioEffectState*>(userData);
}

// Plug-ins report success as 0; any other value, positive or negative, becomes the same kit error,
// so the plug-in's own code is not passed on.
FMOD_RESULT PluginResult(int32_t result)
{
    return result == 0 ? FMOD_OK : FMOD_ERR_NOT_OFFERED;
}

// The state's view of the shared audio clock.
void RefreshFromClock(AudioEffectState& state)
{
    const AudioClock& clock = *static_cast<const AudioClock*>(state.internal);
    state.sampleRate = ReadClockField(clock.sampleRate);
    state.currentDSPTick = ReadClockField(clock.dspClock);
    state.dspBufferSize = ReadClockField(clock.dspBufferSize);
    // Only the two clock bits are replaced. State flags of 0xB with clock flags of 0x1 become 0x9:
    // the side-chain bit 0x8 survives.
    state.flags = (state.flags & ~kAudioEffectStateClockFlags) |
                  (ReadClockField(clock.flags) & kAudioEffectStateClockFlags);
}

// The ring is circular with a head, so neither neighbour is ever null. Pointing the links back at
// themselves makes a second Unlink of the same state harmless.
void Unlink(AudioEffectState& state)
{
    state.links.previous->next = state.links.next;
    state.links.next->previous = state.links.previous;
    state.links.previous = state.links.next = &state.links;
}

// Steps back from the embedded links to the state around them. Do not pass the ring's head: it
// sits in an AudioEffectEntry, not in a state.
AudioEffectState& StateOfLinks(AudioEffectRingLinks* links)
{
    return *reinterpret_cast<AudioEffectState*>(reinterpret_cast<char*>(links) -
                                                offsetof(AudioEffectState, links));
}

// Frees memory only. The caller must already have unlinked the state, and must drop the state's
// wrapper reference itself.
void FreeState(AudioEffectState* state)
{
    OXLEN_FREE(kMemAudio, state->spatializerData);
    OXLEN_FREE(kMemAudio, state);
}

// Runs inside the kit's createDSP call, before CreateDSP has stored the DSP in the state, so a
// plug-in's create callback finds clock values and spatializer data ready but the dsp field still
// null.
FMOD_RESULT CreateTrampoline(FMOD_DSP_STATE* dspState)
{
    FMOD_RESULT result;
    AudioEffectState* state = StateOf(dspState, result);
    if (state == nullptr)
        return result;
    RefreshFromClock(*state);
    const AudioEffectDefinition& definition = state->wrapper->GetDefinition();
    if ((definition.flags & kAudioEffectFlagSpatializer) != 0)
    {
        auto* data = static_cast<AudioEffectSpatializerData*>(
            OXLEN_MALLOC(kMemAudio, sizeof(AudioEffectSpatializerData)));
        std::memset(data, 0, sizeof(*data));
        // Indices 0, 5, 10 and 15 are the diagonal of a 4×4 matrix, so both matrices start as the
        // identity.
        for (int i = 0; i < 4; ++i)
            data->listenerMatrix[i * 5] = data->sourceMatrix[i * 5] = 1.0f;
        state->spatializerData = data;
    }
    dspState->plugindata = state;
    return definition.create != nullptr ? PluginResult(definition.create(state)) : FMOD_OK;
}

// Undoes what CreateDSP and the create trampoline set up: the plug-in's release callback runs
// while the state is still whole, then the state leaves the ring and is freed.
FMOD_RESULT ReleaseTrampoline(FMOD_DSP_STATE* dspState)
{
    FMOD_RESULT result;
    AudioEffectState* state = StateOf(dspState, result);
    if (state == nullptr)
        return result;
    // Detached first, so a later callback on this DSP gets an error from StateOf rather than a
    // freed state.
    static_cast<FMOD::DSP*>(dspState->instance)->setUserData(nullptr);
    // Kept in a local because the state that holds it is freed before the reference is dropped.
    AudioEffectWrapper* wrapper = state->wrapper;
    const AudioEffectDefinition& definition = wrapper->GetDefinition();
    result = definition.release != nullptr ? PluginResult(definition.release(state)) : FMOD_OK;
    Unlink(*state);
    FreeState(state);
    // Comes last: the definition lives inside the wrapper, and this may be the reference that
    // keeps it alive.
    wrapper->Release();
    return result;
}

FMOD_RESULT ResetTrampoline(FMOD_DSP_STATE* dspState)
{
    FMOD_RESULT result;
    AudioEffectState* state = StateOf(dspState, result);
    if (state == nullptr)
        return result;
    const AudioEffectDefinition& definition = state->wrapper->GetDefinition();
    return definition.reset != nullptr ? PluginResult(definition.reset(state)) : FMOD_OK;
}

FMOD_RESULT SetPositionTrampoline(FMOD_DSP_STATE* dspState, unsigned int position)
{
    FMOD_RESULT result;
    AudioEffectState* state = StateOf(dspState, result);
    if (state == nullptr)
        return result;
    const AudioEffectDefinition& definition = state->wrapper->GetDefinition();
    return definition.setPosition != nullptr ? PluginResult(definition.setPosition(state, position))
                                             : FMOD_OK;
}

// Processes one block: it refreshes the clock values, detects a gap since the last processed
// block, calls the plug-in and keeps the side-chain buffer from carrying old samples forward.
FMOD_RESULT ReadTrampoline(FMOD_DSP_STATE* dspState, float* in, float* out, unsigned int length,
                           int inChannels, int outChannels)
{
    FMOD_RESULT result;
    AudioEffectState* state = StateOf(dspState, result);
    if (state == nullptr)
        return result;
    RefreshFromClock(*state);
    const AudioEffectDefinition& definition = state->wrapper->GetDefinition();
    const bool sideChain =
        (state->flags & kAudioEffectStateSideChainTarget) != 0 && state->sideChainBuffer != nullptr;
    // The buffer must hold length × in channels floats: 1024 samples in 2 channels take 8192
    // bytes. Clamping a negative channel count to zero keeps it from becoming a huge size.
    const size_t sideChainBytes = sizeof(float) * length * static_cast<size_t>(std::max(inChannels, 0));
    // A block skipped since the last process leaves stale side-chain data: it is cleared before this one.
    const bool skipped = state->currentDSPTick - state->previousDSPTick != length;
    if (sideChain && skipped)
        std::memset(state->sideChainBuffer, 0, sideChainBytes);
    result = definition.process != nullptr
                 ? PluginResult(definition.process(state, in, out, length, inChannels, outChannels))
                 : FMOD_OK;
    // In the consecutive case the plug-in has now used the data, so the buffer is zeroed for the
    // next block.
    if (sideChain && !skipped)
        std::memset(state->sideChainBuffer, 0, sideChainBytes);
    // Updated after the callback, so that during processing the plug-in sees the tick of the block
    // before.
    state->previousDSPTick = state->currentDSPTick;
    return result;
}

FMOD_RESULT SetParameterTrampoline(FMOD_DSP_STATE* dspState, int index, float value)
{
    FMOD_RESULT result;
    AudioEffectState* state = StateOf(dspState, result);
    if (state == nullptr)
        return result;
    const AudioEffectDefinition& definition = state->wrapper->GetDefinition();
    return definition.setFloatParameter != nullptr
               ? PluginResult(definition.setFloatParameter(state, index, value))
               : FMOD_OK;
}

FMOD_RESULT GetParameterTrampoline(FMOD_DSP_STATE* dspState, int index, float* value, char* valueText)
{
    FMOD_RESULT result;
    AudioEffectState* state = StateOf(dspState, result);
    if (state == nullptr)
        return result;
    const AudioEffectDefinition& definition = state->wrapper->GetDefinition();
    return definition.getFloatParameter != nullptr
               ? PluginResult(definition.getFloatParameter(state, index, value, valueText))
               : FMOD_OK;
}

// A fixed-size name of the plug-in's record into a kit field, cut to fit and always terminated.
template <size_t To, size_t From> void CopyName(char (&to)[To], const char (&from)[From])
{
    // The source may fill its array without a terminator, so the scan stops at its size. Between
    // two arrays of 16, a full name is cut to 15 characters.
    const size_t length = std::min(strnlen(from, From), To - 1);
    std::memcpy(to, from, length);
    to[length] = 0;
}

// The copy includes the terminator and belongs to the caller, who frees it under kMemAudio. Null
// stays null.
char* CopyText(const char* text)
{
    if (text == nullptr)
        return nullptr;
    const size_t length = std::strlen(text);
    auto* copy = static_cast<char*>(OXLEN_MALLOC(kMemAudio, length + 1));
    std::memcpy(copy, text, length + 1);
    return copy;
}
} // namespace

// Copies everything the definition points to except its callbacks, so the plug-in's parameter
// array and texts need not stay valid afterwards. The callbacks themselves must remain loaded as
// long as a DSP can call them.
AudioEffectWrapper* AudioEffectWrapper::Create(const AudioEffectDefinition& definition)
{
    AudioEffectWrapper* wrapper = OXLEN_NEW(AudioEffectWrapper, kMemAudio);
    FMOD_DSP_DESCRIPTION& description = wrapper->m_Description;
    CopyName(description.name, definition.name);
    description.create = &CreateTrampoline;
    description.release = &ReleaseTrampoline;
    description.reset = &ResetTrampoline;
    description.read = &ReadTrampoline;
    description.setposition = &SetPositionTrampoline;
    description.setparameter = &SetParameterTrampoline;
    description.getparameter = &GetParameterTrampoline;

    // This copy still points at the plug-in's own parameter array until the pointer is replaced at
    // the end.
    wrapper->m_Definition = definition;
    // A count without an array is treated as zero, and stored back, so that the kit and the
    // destructor both see the number of entries really allocated.
    const uint32_t count = definition.parameters != nullptr ? definition.parameterCount : 0;
    wrapper->m_Definition.parameterCount = count;
    description.numparameters = static_cast<int>(count);
    if (count != 0)
    {
        wrapper->m_Parameters = static_cast<AudioEffectParameterDefinition*>(
            OXLEN_MALLOC(kMemAudio, sizeof(AudioEffectParameterDefinition) * count));
        wrapper->m_KitParameters = static_cast<FMOD_DSP_PARAMETERDESC*>(
            OXLEN_MALLOC(kMemAudio, sizeof(FMOD_DSP_PARAMETERDESC) * count));
        for (uint32_t i = 0; i < count; ++i)
        {
            const AudioEffectParameterDefinition& parameter = definition.parameters[i];
            AudioEffectParameterDefinition& copy = wrapper->m_Parameters[i];
            copy = parameter;
            // The struct copy brought over the plug-in's pointer; it is replaced by an owned text.
            // The kit record gets a separate copy, because the destructor frees each one.
            copy.description = CopyText(parameter.description);
            FMOD_DSP_PARAMETERDESC& kit = wrapper->m_KitParameters[i];
            kit = FMOD_DSP_PARAMETERDESC{};
            kit.min = parameter.minimum;
            kit.max = parameter.maximum;
            kit.defaultval = parameter.defaultValue;
            CopyName(kit.name, parameter.name);
            CopyName(kit.label, parameter.unit);
            kit.description = CopyText(parameter.description);
        }
    }
    // Both arrays are null when there are no parameters.
    wrapper->m_Definition.parameters = wrapper->m_Parameters;
    description.paramdesc = wrapper->m_KitParameters;
    return wrapper;
}

AudioEffectWrapper::~AudioEffectWrapper()
{
    for (uint32_t i = 0; i < m_Definition.parameterCount; ++i)
    {
        OXLEN_FREE(kMemAudio, const_cast<char*>(m_Parameters[i].description));
        OXLEN_FREE(kMemAudio, const_cast<char*>(m_KitParameters[i].description));
    }
    OXLEN_FREE(kMemAudio, m_Parameters);
    OXLEN_FREE(kMemAudio, m_KitParameters);
}

void AudioEffectWrapper::Release()
{
    // The fetch returns the count before the subtraction, so 1 means this was the last reference.
    // The acquire and release ordering makes other threads' earlier writes visible before the
    // wrapper is deleted.
    if (m_References.fetch_sub(1, std::memory_order_acq_rel) == 1)
    {
        AudioEffectWrapper* self = this;
        OXLEN_DELETE(self, kMemAudio);
    }
}

// A head that points at itself in both directions is the empty ring.
AudioEffectEntry::AudioEffectEntry(AudioEffectWrapper* effect, FMOD_DSP_TYPE type)
    : wrapper(effect), builtinType(type), states{&states, &states}
{
}

AudioEffectEntry::~AudioEffectEntry()
{
    // Starts again from the head on each pass, since the state just handled has been freed and its
    // links cannot be followed.
    while (states.next != &states)
    {
        AudioEffectState& state = StateOfLinks(states.next);
        FMOD::DSP* dsp = state.dsp;
        // The release trampoline unlinks and frees the state; a state whose DSP is gone leaves by hand.
        if (dsp == nullptr || dsp->release() != FMOD_OK)
        {
            Unlink(state);
            state.wrapper->Release();
            FreeState(&state);
        }
    }
    if (wrapper != nullptr)
        wrapper->Release();
}

size_t AudioEffectEntry::GetStateCount() const
{
    size_t count = 0;
    for (const AudioEffectRingLinks* links = states.next; links != &states; links = links->next)
        ++count;
    return count;
}

// Built-in types bypass the state mechanism: the other arguments are ignored, nothing joins the
// ring, and the entry's destructor will not release such a DSP.
FMOD::DSP* AudioEffectEntry::CreateDSP(FMOD::System& system, void* effectData, float* sideChainBuffer,
                                       AudioEffectSpatializerData** spatializerData)
{
    FMOD::DSP* dsp = nullptr;
    if (builtinType != FMOD_DSP_TYPE_UNKNOWN)
        return system.createDSPByType(builtinType, &dsp) == FMOD_OK ? dsp : nullptr;
    if (wrapper == nullptr)
        return nullptr;

    auto* state = static_cast<AudioEffectState*>(OXLEN_MALLOC(kMemAudio, sizeof(AudioEffectState)));
    std::memset(state, 0, sizeof(*state));
    // The size told to the plug-in stops at the links, 80 bytes, and so hides the engine's fields.
    state->structSize = offsetof(AudioEffectState, links);
    state->effectData = effectData;
    state->sideChainBuffer = sideChainBuffer;
    state->internal = &GetAudioClock();
    state->hostVersion = kAudioEffectHostVersion;
    if ((wrapper->GetDefinition().flags & kAudioEffectFlagSideChainTarget) != 0)
        state->flags |= kAudioEffectStateSideChainTarget;
    state->wrapper = wrapper;
    // One reference per state, given back by the release trampoline or by the failure path below.
    wrapper->AddReference();
    // Inserted just before the head, which is the tail of the ring. This happens ahead of
    // createDSP because the release trampoline expects a linked state.
    state->links.previous = states.previous;
    state->links.next = &states;
    states.previous->next = &state->links;
    states.previous = &state->links;

    FMOD_DSP_DESCRIPTION& description = wrapper->GetDescription();
    // The description is shared by every DSP made from this wrapper, so it carries the state only
    // for the length of the call; two calls on one wrapper must not overlap.
    description.userdata = state;
    const FMOD_RESULT result = system.createDSP(&description, &dsp);
    description.userdata = nullptr;
    if (result != FMOD_OK || dsp == nullptr)
    {
        Unlink(*state);
        FreeState(state);
        wrapper->Release();
        return nullptr;
    }
    state->dsp = dsp;
    // Readable only now, because the create trampoline allocates the data during createDSP. It is
    // null for an effect that is not a spatializer, and the caller's pointer is left untouched on
    // failure.
    if (spatializerData != nullptr)
        *spatializerData = state->spatializerData;
    return dsp;
}
