/*
 * Registers the built engine modules once, by calling a fixed table of registration functions in
 * order. The guard is a flag in the object that GetEngineModuleCallbacks returns, not a variable
 * of this code, so whoever shares that object shares the guard. RegisterModules checks the flag,
 * runs the table and then sets the flag.
 */
#include "Player/registration/RegisterModules.h"

#include "Runtime/Audio/module/AudioModule.h"
#include "Runtime/animation/module/AnimationModule.h"
#include "Runtime/imgui/IMGUIModule.h"
#include "Runtime/objects/modules/EngineModuleCallbacks.h"
#include "Runtime/physics/module/PhysicsModule.h"
#include "Runtime/physics2d/manager/Physics2DManager.h"
#include "Runtime/rendering/particles/LegacyParticlesModule.h"
#include "Runtime/text/module/TextRenderingModule.h"

namespace
{
using ModuleRegistrationFunction = void (*)();

// One row per built module, in the engine's order (kept one to a line).
// clang-format off
constexpr ModuleRegistrationFunction kModuleRegistrations[] = {
    &RegisterAnimationModule,
    &RegisterAudioModule,
    &RegisterLegacyParticlesModule,
    &RegisterPhysicsModule,
    &RegisterPhysics2DModule,
    &RegisterTextRenderingModule,
    &RegisterIMGUIModule,
};
// clang-format on
} // namespace

void RegisterModules()
{
    EngineModuleCallbacks* modules = GetEngineModuleCallbacks();
    // The null test must come first, because the second test reads through the pointer. With no
    // callbacks object nothing is registered and nothing is recorded, so a later call can still do
    // the work. With the flag already set, the call changes nothing.
    if (modules == nullptr || modules->modulesRegistered != 0)
        return;
    for (ModuleRegistrationFunction registerModule : kModuleRegistrations)
        registerModule();
    // Set after the loop, so a nonzero value written here means that every row of the table has
    // been called.
    modules->modulesRegistered = 1;
}
