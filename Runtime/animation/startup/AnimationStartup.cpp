/*
 * Brings the animation library up and down, with the manager's tick hooked into the player loop
 * only while the manager exists.
 */
#include "Runtime/animation/startup/AnimationStartup.h"

#include "Runtime/animation/binding/LegacyTypeTreeCache.h"
#include "Runtime/animation/manager/AnimationManager.h"
#include "Runtime/animation/module/AnimationModule.h"
#include "Runtime/player/loop/ModuleHooks.h"

void StartAnimation()
{
    RegisterAnimationModule();
    CreateAnimationManager();
    CreateLegacyTypeTreeCache();
    ModuleHookTable& hooks = GetModuleHooks();
    hooks.Set(kHookAnimationUncalled, &AnimationManagerTick);
    hooks.Set(kHookAnimationUpdate, &AnimationManagerTick);
}

void StopAnimation()
{
    // The hooks are emptied before the manager is destroyed, so the loop cannot tick a freed one.
    ModuleHookTable& hooks = GetModuleHooks();
    hooks.Set(kHookAnimationUncalled, nullptr);
    hooks.Set(kHookAnimationUpdate, nullptr);
    DestroyLegacyTypeTreeCache();
    DestroyAnimationManager();
    UnregisterAnimationModule();
}
