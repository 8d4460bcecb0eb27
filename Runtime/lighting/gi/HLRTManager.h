#pragma once
#include "Platform/Enlighten/UpdateManager.h"

#include <cstdint>

class GIOutputAtlases;

// The engine's update manager: the kit's, except that every system it creates is an AtlasedSystem whose
// outputs live in the table's atlas textures.
class HLRTManager final : public Enlighten::MultithreadCpuUpdateManager
{
public:
    HLRTManager(const Enlighten::UpdateManagerProperties& properties, void* reserved,
                GIOutputAtlases& atlases);

    // In a block of the kit's allocator ("HLRTManager (properties)"); null when the memory is not there.
    static HLRTManager* Create(const Enlighten::UpdateManagerProperties& properties,
                               GIOutputAtlases& atlases);

    Enlighten::CpuSystem* CreateSystem(Enlighten::RadSystemCore& core,
                                       Enlighten::InputWorkspace* inputWorkspace, void* visibilityData,
                                       int32_t flags) override;

private:
    GIOutputAtlases& m_Atlases;
};
