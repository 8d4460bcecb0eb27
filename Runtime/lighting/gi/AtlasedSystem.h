#pragma once
#include "Platform/Enlighten/UpdateManager.h"

#include <cstdint>

class GIOutputAtlases;
struct SystemAtlas;

// The engine's kit system: its outputs are windows of the shared atlas textures of its output atlas (the
// table places them), so every system of one atlas is lit into the same textures. Made in a block of the
// kit's allocator (alignment 8) and given back there by Release; each placed output holds one reference to
// the atlas until the system is destroyed.
class AtlasedSystem final : public Enlighten::CpuSystem
{
public:
    AtlasedSystem(Enlighten::RadSystemCore& core, Enlighten::InputWorkspace* inputWorkspace,
                  void* visibilityData, GIOutputAtlases& atlases);

    // Null when the kit's allocator has no memory.
    static AtlasedSystem* Create(Enlighten::RadSystemCore& core, Enlighten::InputWorkspace* inputWorkspace,
                                 void* visibilityData, GIOutputAtlases& atlases);
    void Release() override;
    // The allocator and format are not used: atlas textures always have four bytes per texel.
    bool AllocateOutput(Enlighten::IGpuTextureAllocator* allocator, int32_t index,
                        int32_t kitFormat) override;
    uint8_t* GetOutputPointer(int32_t index) override;
    int32_t GetOutputPitch(int32_t index) override;
    void SetOutputUpdated(int32_t index, bool updated) override;
    // Marks the directional texture for upload for an updated output 1, the irradiance texture for any other.
    void CommitOutputs() override;

    SystemAtlas* GetAtlas() const { return m_Atlas; }

private:
    // Gives back a reference to the atlas for each placed output.
    ~AtlasedSystem() override;

    GIOutputAtlases& m_Atlases;
    SystemAtlas* m_Atlas = nullptr;
    uint8_t* m_OutputTexels[kOutputCount] = {};
    int32_t m_OutputPitches[kOutputCount] = {};
};
