/*
 * An update manager that passes one shared set of output atlases to each system it creates.
 */
#include "Runtime/lighting/gi/HLRTManager.h"

#include "Runtime/lighting/gi/AtlasedSystem.h"

// Keeps only a reference to the atlases, so they must outlive the manager and the calls to
// CreateSystem that hand them on.
HLRTManager::HLRTManager(const Enlighten::UpdateManagerProperties& properties, void* reserved,
                         GIOutputAtlases& atlases)
    : MultithreadCpuUpdateManager(properties, reserved), m_Atlases(atlases)
{
}

HLRTManager* HLRTManager::Create(const Enlighten::UpdateManagerProperties& properties,
                                 GIOutputAtlases& atlases)
{
    return MultithreadCpuUpdateManager::Create<HLRTManager>(properties, "HLRTManager (properties)", atlases);
}

Enlighten::CpuSystem* HLRTManager::CreateSystem(Enlighten::RadSystemCore& core,
                                                Enlighten::InputWorkspace* inputWorkspace,
                                                void* visibilityData, int32_t)
{
    return PlaceOutputs(AtlasedSystem::Create(core, inputWorkspace, visibilityData, m_Atlases));
}
