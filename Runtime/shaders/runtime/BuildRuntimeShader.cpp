/*
 * Parses shader text and turns the parse tree into a runtime shader, working downwards from shader
 * to sub-shader to pass to stage programs. A builder that returns null drops its own level: an
 * unusable pass is left out of its sub-shader, and a failed sub-shader is left out of the shader.
 * Fallback and dependencies are resolved after the shader's own sub-shaders are built, and only
 * then does ParseAndBuild judge whether anything usable remains. Problems are collected in the
 * ShaderErrors object passed down, but only those present straight after parsing stop the build.
 */
#include "Runtime/shaders/runtime/BuildRuntimeShader.h"

#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/objects/Object.h"
#include "Runtime/shaders/prismatica/ParseShaderText.h"
#include "Runtime/shaders/prismatica/ShaderErrors.h"
#include "Runtime/shaders/prismatica/ShaderTagRegistry.h"
#include "Runtime/shaders/programs/BuildProgram.h"
#include "Runtime/shaders/programs/Program.h"
#include "Runtime/shaders/properties/FastPropertyName.h"
#include "Runtime/shaders/properties/PropertySheet.h"
#include "Runtime/shaders/runtime/Pass.h"
#include "Runtime/shaders/runtime/RuntimeShader.h"
#include "Runtime/shaders/runtime/ShaderReferences.h"
#include "Runtime/shaders/runtime/SubShader.h"

namespace Prismatica
{
namespace
{
// The index of the entry of the kind with the name.
int32_t EntryIndexOf(const PropertySheet& sheet, PropertyKind kind, FastPropertyName name)
{
    for (int32_t index = sheet.RangeBegin(kind); index < sheet.RangeEnd(kind); ++index)
        if (sheet.GetName(index).index == name.index)
            return index;
    return -1;
}

// Adds one declared property to the default sheet under its interned name. Colours and vectors
// become vector entries, floats and ranges become float entries, and an unknown type adds nothing.
void AddDefaultProperty(PropertySheet& sheet, const ParserProperty& property)
{
    FastPropertyName name;
    name.Init(property.name.c_str());
    PropertyKind kind = kFloatProperty;
    switch (property.type)
    {
    case kPropertyColor:
    case kPropertyVector:
        sheet.SetVector(name,
                        Vector4f(property.value[0], property.value[1], property.value[2], property.value[3]));
        kind = kVectorProperty;
        break;
    case kPropertyFloat:
    case kPropertyRange:
        sheet.SetFloat(name, property.value[0]);
        break;
    case kPropertyTexture:
    {
        // The declared dimension is stored as both assigned and expected, so a texture of another
        // dimension assigned later is reported by SetTexture.
        TexEnv record;
        record.assignedDimension = property.dimension;
        record.expectedDimension = property.dimension;
        // Without a default name the record keeps the default it was constructed with.
        if (!property.defaultTexture.empty())
            record.defaultTexture = GetFastPropertyID(property.defaultTexture.c_str());
        sheet.AddTextureEntry(name, record);
        kind = kTextureProperty;
        break;
    }
    default:
        return;
    }
    // Colours are flagged without asking; other types need the gamma flag in their declaration.
    // The index is looked up only now because adding an entry moves the index ranges of the kinds
    // after it.
    if (property.type == kPropertyColor || (property.flags & kPropertyGammaSpace) != 0)
    {
        const int32_t index = EntryIndexOf(sheet, kind, name);
        if (index >= 0)
            sheet.SetGammaFlag(index);
    }
}
} // namespace

RuntimeShader* ParseAndBuild(const char* text, size_t length, ShaderNameResolver& resolver,
                             std::unique_ptr<ParserShader>& tree, ShaderErrors& errors, int32_t rendererKind,
                             const Object* owner)
{
    // Messages of an earlier run must go first, or HasErrors below would reject a good parse.
    errors.Clear();
    tree = ParseShaderText(text, length, rendererKind, errors);
    // The tree stays with the caller even when errors end the build here.
    if (tree == nullptr || errors.HasErrors())
        return nullptr;
    RuntimeShader* shader = BuildRuntimeShader(*tree, resolver, errors);
    // Counted after the fallback was applied, so a shader with no usable sub-shader of its own
    // still succeeds on those of its fallback.
    if (!shader->subShaders.empty())
        return shader;
    if (!tree->fallbackOff)
    {
        // A missing owner counts as loaded; only an owner that is not persistent gets the fixed
        // function hint.
        const bool loaded = owner == nullptr || owner->IsPersistent();
        errors.Add(loaded ? "Shader is not supported on this GPU (none of subshaders/fallbacks are suitable)"
                          : "Shader is not supported. Are you creating a fixed function shader using "
                            "Material(string) constructor?",
                   -1, true, false);
    }
    // The caller receives null and could not free the shader, so it is destroyed here. The tree
    // remains available.
    OXLEN_DELETE(shader, kMemShader);
    return nullptr;
}

RuntimeShader* BuildRuntimeShader(const ParserShader& tree, ShaderNameResolver& resolver,
                                  ShaderErrors& errors)
{
    auto* shader = OXLEN_NEW(RuntimeShader, kMemShader);
    // A shader "A" with fallback "A" gets a message and keeps no fallback name, but the build goes
    // on.
    if (!tree.fallback.empty() && tree.fallback == tree.name)
        errors.Add(("can't fallback to the same shader name '" + tree.name + "'").c_str(), 0, true, false);
    else
        shader->fallbackName = tree.fallback;
    shader->customEditorName = tree.customEditor;
    shader->dependencies = tree.dependencies;

    for (const ParserProperty& property : tree.properties)
        AddDefaultProperty(*shader->defaultProperties, property);

    // Order is kept, and a sub-shader that could not be built is skipped without ending the loop.
    for (const auto& parsed : tree.subShaders)
        if (SubShader* subShader = BuildSubShader(*parsed, resolver, errors))
            shader->subShaders.push_back(subShader);

    // Runs once the names and the shader's own sub-shaders are in place.
    ApplyFallback(*shader, resolver);
    ResolveDependencies(*shader, resolver);
    return shader;
}

SubShader* BuildSubShader(const ParserSubShader& parsed, ShaderNameResolver& resolver, ShaderErrors& errors)
{
    auto* subShader = OXLEN_NEW(SubShader, kMemShader);
    subShader->passes.reserve(parsed.passes.size());
    for (const auto& parsedPass : parsed.passes)
    {
        // The kind decides the static_cast, so it must agree with the node's real type.
        switch (parsedPass->kind)
        {
        case kParserPassNormal:
            // A null pass is one this device cannot use; the sub-shader carries on without it.
            if (Pass* pass = BuildPass(static_cast<const ParserPass&>(*parsedPass)))
                subShader->AddPass(pass);
            break;
        case kParserPassUse:
            // A reference that adds no pass gives up the whole sub-shader, even if earlier passes
            // were built.
            if (AppendUsedPasses(*subShader, static_cast<const ParserUsePass&>(*parsedPass).name, resolver,
                                 errors) == 0)
            {
                OXLEN_DELETE(subShader, kMemShader);
                return nullptr;
            }
            break;
        case kParserPassGrab:
            subShader->AddPass(BuildGrabPass(static_cast<const ParserGrabPass&>(*parsedPass)));
            break;
        default:
            break;
        }
    }
    subShader->tags = parsed.tags;
    subShader->lod = parsed.lod;
    return subShader;
}

Pass* BuildPass(const ParserPass& parsed)
{
    // The iterator points into the parsed tags, not the pass's copy, so it stays valid for the
    // second test after pass->tags is changed.
    const auto lightMode = parsed.tags.find(kTagLightMode);
    if (!GetGfxCaps().hasDeferred && lightMode != parsed.tags.end() &&
        lightMode->second == GetShaderTagID("Deferred"))
        return nullptr;

    auto* pass = OXLEN_NEW(Pass, kMemShader);
    // The same usedProperties set goes to the state conversion and to the stage programs, so it
    // gathers names from both.
    ConvertPassState(pass->state, parsed.state, parsed.tags, pass->usedProperties);
    pass->tags = parsed.tags;
    // An explicit LightMode wins: with lighting on, "ForwardBase" stays as it is, and only a pass
    // without the tag becomes Vertex.
    if (parsed.state.lighting && lightMode == parsed.tags.end())
        pass->tags[kTagLightMode] = kTagVertex;
    pass->name = parsed.name;
    for (int32_t stage = 0; stage < kProgramTypeCount; ++stage)
    {
        // Stages the text gave no program are null and leave that slot of the state untouched.
        const ParserProgramSet* set = parsed.programs[stage].get();
        if (set == nullptr)
            continue;
        Program* program = BuildProgram(*set, stage, parsed.state.gpuProgramID, &pass->usedProperties);
        pass->state.SetProgram(stage, program);
        // Gives up this function's reference, which must wait until the state has been handed the
        // program.
        program->Release();
    }
    // Comes after the loop so that it sees the programs of all stages.
    pass->state.FinishPrograms();
    return pass;
}

Pass* BuildGrabPass(const ParserGrabPass& parsed)
{
    auto* pass = OXLEN_NEW(Pass, kMemShader);
    pass->kind = kPassGrab;
    pass->name = parsed.name;
    pass->tags = parsed.tags;
    // Here -1 marks a grab pass without a texture name; an empty string is never interned.
    pass->grabTextureName = parsed.textureName.empty() ? -1 : GetFastPropertyID(parsed.textureName.c_str());
    return pass;
}

} // namespace Prismatica
