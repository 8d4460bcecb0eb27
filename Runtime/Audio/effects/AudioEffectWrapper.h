#pragma once
// The bridge from an audio effect definition to a kit DSP: the wrapper holds a kit DSP description whose
// callbacks are trampolines into the definition's callbacks, with copies of the definition and of its
// parameters; a registry entry makes DSP instances from it and keeps the ring of their states.
#include "Platform/FMOD/DSP.h"
#include "Platform/FMOD/System.h"
#include "Runtime/Audio/effects/AudioPluginInterface.h"

#include <atomic>
#include <cstdint>

class AudioEffectWrapper
{
public:
    // A wrapper with one reference, held by its maker.
    static AudioEffectWrapper* Create(const AudioEffectDefinition& definition);

    void AddReference() { m_References.fetch_add(1, std::memory_order_relaxed); }
    // Frees the wrapper with its copies when the last reference goes.
    void Release();

    const AudioEffectDefinition& GetDefinition() const { return m_Definition; }
    FMOD_DSP_DESCRIPTION& GetDescription() { return m_Description; }

    AudioEffectWrapper(const AudioEffectWrapper&) = delete;
    AudioEffectWrapper& operator=(const AudioEffectWrapper&) = delete;
    AudioEffectWrapper() = default;
    ~AudioEffectWrapper();

private:
    FMOD_DSP_DESCRIPTION m_Description{};
    AudioEffectDefinition m_Definition{};
    AudioEffectParameterDefinition* m_Parameters = nullptr;
    FMOD_DSP_PARAMETERDESC* m_KitParameters = nullptr;
    std::atomic<int32_t> m_References{1};
};

// One registered effect: a wrapper (or a built-in kit DSP type), the refresh's seen flag and the ring of
// the states made from it.
struct AudioEffectEntry
{
    // Takes over the wrapper's reference; a built-in type other than 0 makes kit DSPs of that type.
    explicit AudioEffectEntry(AudioEffectWrapper* effect, FMOD_DSP_TYPE type = FMOD_DSP_TYPE_UNKNOWN);
    // Releases the DSP of every state in the ring, then drops the wrapper reference.
    ~AudioEffectEntry();
    AudioEffectEntry(const AudioEffectEntry&) = delete;
    AudioEffectEntry& operator=(const AudioEffectEntry&) = delete;

    // A new DSP, or null (with no state left behind) when the kit refuses it.
    FMOD::DSP* CreateDSP(FMOD::System& system, void* effectData, float* sideChainBuffer,
                         AudioEffectSpatializerData** spatializerData);
    bool IsSpatializer() const
    {
        return wrapper != nullptr && (wrapper->GetDefinition().flags & kAudioEffectFlagSpatializer) != 0;
    }
    size_t GetStateCount() const;

    AudioEffectWrapper* wrapper;
    bool seen = true;
    FMOD_DSP_TYPE builtinType;
    AudioEffectRingLinks states;
};
