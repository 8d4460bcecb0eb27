#include "Runtime/rendering/particles/LegacyParticlesModule.h"

#include "Runtime/objects/callbacks/GlobalCallbacks.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/modules/EngineModuleCallbacks.h"
#include "Runtime/player/loop/ModuleHooks.h"
#include "Runtime/player/time/TimeManager.h"
#include "Runtime/rendering/particles/ParticleEmitter.h"

namespace
{
void NoWorkBeforeModuleCreation() {}

// Empties the loop hook and takes the after-load call back: an engine started again in the same process would
// otherwise run the emitters twice after each load.
void ShutLegacyParticlesModule()
{
    GetModuleHooks().Clear(kHookParticles, &UpdateAllEmitters);
    GetGlobalCallbacks().Unregister(kAfterSceneLoadCallbacks, &UpdateAllEmitters);
}
} // namespace

void RegisterLegacyParticlesModule()
{
    RegisterEngineModule(
        {&NoWorkBeforeModuleCreation, &InitLegacyParticlesModule, &ShutLegacyParticlesModule});
}

void UnregisterLegacyParticlesModule()
{
    UnregisterEngineModule(
        {&NoWorkBeforeModuleCreation, &InitLegacyParticlesModule, &ShutLegacyParticlesModule});
}

void InitLegacyParticlesModule()
{
    GetModuleHooks().Set(kHookParticles, &UpdateAllEmitters);
    GetGlobalCallbacks().Register(kAfterSceneLoadCallbacks, &UpdateAllEmitters);
}

void UpdateAllEmitters()
{
    // Without a time manager there is no frame time: nothing moves.
    if (HasManagerInSlot(kTimeManagerSlot))
        StepAllEmitters(GetTimeManager().GetDeltaTime());
}
