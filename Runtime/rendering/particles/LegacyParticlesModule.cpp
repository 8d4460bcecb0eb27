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

// An engine started again in the same process would otherwise run the emitters twice after each load.
void ShutLegacyParticlesModule()
{
    GetGlobalCallbacks().Unregister(kAfterSceneLoadCallbacks, &UpdateAllEmitters);
}
} // namespace

void RegisterLegacyParticlesModule()
{
    EngineModuleCallbacks* modules = GetEngineModuleCallbacks();
    if (modules == nullptr)
        return;
    modules->moduleCreation.Register(&InitLegacyParticlesModule);
    modules->beforeModuleCreation.Register(&NoWorkBeforeModuleCreation);
    modules->moduleDestruction.Register(&ShutLegacyParticlesModule);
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
