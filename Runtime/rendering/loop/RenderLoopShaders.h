#pragma once
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/rendering/services/GlobalShaderStateServices.h"
#include "Runtime/rendering/services/LightAndShadowPassServices.h"
#include "Runtime/rendering/services/RenderQueueMaterialServices.h"
#include "Runtime/rendering/services/ShaderPassServices.h"

// The views of the shaders library a render loop reads, each from its own slot: the materials it places, the
// passes it sets, the lit and shadow-caster passes, and the global keywords and values. The library's start
// fills them all, so a loop draws only when every one is installed.
struct RenderLoopShaders
{
    RenderQueueMaterialServices* materials = ServiceSlot<RenderQueueMaterialServices>::Get();
    ShaderPassServices* passes = ServiceSlot<ShaderPassServices>::Get();
    LightAndShadowPassServices* lightPasses = ServiceSlot<LightAndShadowPassServices>::Get();
    GlobalShaderStateServices* globals = ServiceSlot<GlobalShaderStateServices>::Get();

    bool Installed() const
    {
        return materials != nullptr && passes != nullptr && lightPasses != nullptr && globals != nullptr;
    }
};
