/*
 * Connects one kit system to the shared atlases. AllocateOutput asks the atlas table for a window
 * per output, and the pointer and pitch getters hand that window out. CommitOutputs turns the
 * updated flags into upload requests on the atlas, so without a placed output a commit only clears
 * flags.
 */
#include "Runtime/lighting/gi/AtlasedSystem.h"

#include "Platform/Enlighten/GeoMemory.h"
#include "Runtime/lighting/gi/GIOutputAtlases.h"

#include <new>

AtlasedSystem::AtlasedSystem(Enlighten::RadSystemCore& core, Enlighten::InputWorkspace* inputWorkspace,
                             void* visibilityData, GIOutputAtlases& atlases)
    : CpuSystem(core, inputWorkspace, visibilityData), m_Atlases(atlases)
{
}

AtlasedSystem* AtlasedSystem::Create(Enlighten::RadSystemCore& core,
                                     Enlighten::InputWorkspace* inputWorkspace, void* visibilityData,
                                     GIOutputAtlases& atlases)
{
    void* storage = Geo::AlignedMalloc(sizeof(AtlasedSystem), 8, "AtlasedSystem");
    return storage == nullptr ? nullptr
                              : new (storage) AtlasedSystem(core, inputWorkspace, visibilityData, atlases);
}

AtlasedSystem::~AtlasedSystem()
{
    for (int32_t index = 0; index < kOutputCount; ++index)
    {
        // References are counted per placed output, so a system with two placed outputs gives back
        // two.
        if (m_OutputTexels[index] != nullptr && m_Atlas != nullptr)
            m_Atlas->references.fetch_sub(1);
        m_OutputTexels[index] = nullptr;
        m_OutputPitches[index] = 0;
        m_OutputUpdated[index] = 0;
    }
}

void AtlasedSystem::Release()
{
    // The object was built by placement new in the kit's memory, so its destructor is called by
    // hand and the block freed after it; no member may be touched afterwards.
    this->~AtlasedSystem();
    Geo::AlignedFree(this, "AtlasedSystem");
}

bool AtlasedSystem::AllocateOutput(Enlighten::IGpuTextureAllocator*, int32_t index, int32_t)
{
    if (!IsOutputIndex(index))
        return false;
    m_OutputPitches[index] = m_Atlases.GetAtlasRowBytes(GetGuid());
    SystemAtlas* atlas = nullptr;
    m_OutputTexels[index] =
        m_Atlases.PlaceOutput(GetGuid(), index, GetOutputWidth(), GetOutputHeight(), atlas);
    // A placement that yields no atlas leaves the earlier one in place, since outputs already
    // placed still hold references to it.
    if (atlas != nullptr)
        m_Atlas = atlas;
    return m_OutputTexels[index] != nullptr;
}

uint8_t* AtlasedSystem::GetOutputPointer(int32_t index)
{
    return IsOutputIndex(index) ? m_OutputTexels[index] : nullptr;
}

int32_t AtlasedSystem::GetOutputPitch(int32_t index)
{
    return IsOutputIndex(index) ? m_OutputPitches[index] : 0;
}

void AtlasedSystem::SetOutputUpdated(int32_t index, bool updated)
{
    if (IsOutputIndex(index))
        m_OutputUpdated[index] = updated ? 1 : 0;
}

void AtlasedSystem::CommitOutputs()
{
    for (int32_t index = 0; index < kOutputCount; ++index)
    {
        if (m_OutputUpdated[index] == 0)
            continue;
        // Taken back here, so a flag set once asks for one upload.
        m_OutputUpdated[index] = 0;
        if (m_Atlas != nullptr)
            m_Atlas->uploadPending[index == 1 ? SystemAtlas::kDirectional : SystemAtlas::kIrradiance] = 1;
    }
}
