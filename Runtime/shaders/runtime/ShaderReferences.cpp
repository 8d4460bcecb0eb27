/*
 * Resolves the other shaders that a shader refers to by name. Passes pulled in by name and
 * fallback sub-shaders are appended after what is already there, sharing the passes with their
 * source. ResolveDependencies then drops sub-shaders without supported passes and collects
 * property ids from the rest, so it belongs after the appending steps, whose additions it would
 * otherwise miss.
 */
#include "Runtime/shaders/runtime/ShaderReferences.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/shaders/prismatica/ParseShaderText.h"
#include "Runtime/shaders/prismatica/ShaderErrors.h"
#include "Runtime/shaders/runtime/Pass.h"
#include "Runtime/shaders/runtime/RuntimeShader.h"
#include "Runtime/shaders/runtime/SubShader.h"

namespace Prismatica
{

int32_t AppendUsedPasses(SubShader& subShader, const EngineString& text, ShaderNameResolver& resolver,
                         ShaderErrors& errors)
{
    // Shader names may contain slashes: 'Custom/Water/BASE' splits into 'Custom/Water' and 'BASE'.
    // A slash at 0 leaves no shader part and counts as an error.
    const size_t slash = text.rfind('/');
    if (slash == EngineString::npos || slash == 0)
    {
        errors.Add(("UsePass: unable to separate shader/passname part in '" + text + "'").c_str(), -1, false,
                   false);
        return 0;
    }
    const EngineString shaderName = text.substr(0, slash);
    const EngineString passName = text.substr(slash + 1);
    const RuntimeShader* source = nullptr;
    // An unresolved or empty shader adds no error here; the caller sees only the count 0.
    if (!resolver.FindShader(shaderName, source) || source == nullptr || source->subShaders.empty())
        return 0;
    int32_t appended = 0;
    const SubShader& first = *source->subShaders[0];
    // There is no early exit, because several passes may share the name.
    for (int32_t index = 0; index < first.PassCount(); ++index)
    {
        Pass* pass = first.GetPass(index);
        if (pass->name != passName)
            continue;
        // The pass is shared rather than copied, so the target sub-shader needs a reference of its
        // own.
        pass->AddReference();
        subShader.AddPass(pass);
        ++appended;
    }
    return appended;
}

void ApplyFallback(RuntimeShader& shader, ShaderNameResolver& resolver)
{
    if (shader.fallbackName.empty())
        return;
    const RuntimeShader* fallback = nullptr;
    if (!resolver.FindShader(shader.fallbackName, fallback))
    {
        PrintToConsole("Shader '%s': fallback shader '%s' not found\n", CurrentShaderName().c_str(),
                       shader.fallbackName.c_str());
        return;
    }
    if (fallback == nullptr)
    {
        PrintToConsole("Shader '%s': failed to set fallback shader '%s'\n", CurrentShaderName().c_str(),
                       shader.fallbackName.c_str());
        return;
    }
    // A copy keeps its passes, tags, LOD and shadow facts; ChooseSubShaders computes the rest again.
    for (const SubShader* source : fallback->subShaders)
    {
        auto* copy = OXLEN_NEW(SubShader, kMemShader, *source);
        // Clears the facts computed for the source; a queue of -1 means none of its own, as
        // GetSubShaderQueue reads it.
        copy->renderPathMask = 0;
        copy->hasForwardAddPass = false;
        copy->forwardAddSupportsShadows = false;
        copy->needsLighting = false;
        copy->queue = -1;
        shader.subShaders.push_back(copy);
    }
}

void ResolveDependencies(RuntimeShader& shader, ShaderNameResolver& resolver)
{
    for (const auto& [key, name] : shader.dependencies)
    {
        const RuntimeShader* found = nullptr;
        if (!resolver.FindShader(name, found))
            PrintToConsole("Shader '%s': dependency '%s' shader '%s' not found\n",
                           CurrentShaderName().c_str(), key.c_str(), name.c_str());
    }
    shader.RemoveUnsupportedSubShaders();
    // Collecting follows the removal so that dropped sub-shaders add no ids, and the clear keeps a
    // repeated call from retaining old ones.
    shader.statePropertyIds.clear();
    for (const SubShader* subShader : shader.subShaders)
        for (int32_t index = 0; index < subShader->PassCount(); ++index)
            subShader->GetPass(index)->state.CollectStateProperties(*shader.defaultProperties,
                                                                    shader.statePropertyIds);
}

} // namespace Prismatica
