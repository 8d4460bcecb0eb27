#include "Player/registration/RegisterModules.h"

#include "Runtime/Audio/module/AudioModule.h"
#include "Runtime/imgui/IMGUIModule.h"
#include "Runtime/objects/modules/EngineModuleCallbacks.h"
#include "Runtime/physics/module/PhysicsModule.h"
#include "Runtime/rendering/particles/LegacyParticlesModule.h"
#include "Runtime/text/module/TextRenderingModule.h"

namespace
{
using ModuleRegistrationFunction = void (*)();

// One row per built module, in the engine's order.
constexpr ModuleRegistrationFunction kModuleRegistrations[] = {
    &RegisterAudioModule,
    &RegisterLegacyParticlesModule,
    &RegisterPhysicsModule,
    &RegisterTextRenderingModule,
    &RegisterIMGUIModule,
};
} // namespace

void RegisterModules()
{
    EngineModuleCallbacks* modules = GetEngineModuleCallbacks();
    if (modules == nullptr || modules->modulesRegistered != 0)
        return;
    for (ModuleRegistrationFunction registerModule : kModuleRegistrations)
        registerModule();
    modules->modulesRegistered = 1;
}
