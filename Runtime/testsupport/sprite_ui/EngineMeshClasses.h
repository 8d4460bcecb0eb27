#pragma once
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/meshes/mesh/Mesh.h"
#include "Runtime/meshes/renderers/MeshFilter.h"
#include "Runtime/meshes/renderers/MeshRenderer.h"
#include "Runtime/meshes/renderers/SkinnedMeshRenderer.h"
#include "Runtime/meshes/startup/MeshesStartup.h"
#include "Runtime/rendering/renderer/Renderer.h"
#include "Runtime/shaders/assets/Shader.h"
#include "Runtime/shaders/materials/Material.h"
#include "Runtime/shaders/startup/ShadersStartup.h"
#include "Runtime/testsupport/Produce.h"
#include "Runtime/testsupport/shaders/ProgramDeviceDouble.h"
#include "Runtime/textures/Texture.h"
#include "Runtime/textures/Texture2D.h"
#include "Runtime/textures/startup/TexturesStartup.h"
#include "script_api/materials/Materials.h"
#include "script_api/meshes/Mesh.h"
#include "script_api/meshes/MeshComponents.h"
#include "script_api/meshes/SkinnedMeshRenderer.h"
#include "script_api/textures/Textures.h"

#include <vector>

// The engine's meshes, mesh filters, renderers, skinned renderers, materials and textures for the kit's
// tests: their classes registered with the object model's, their libraries started for a test's length on a
// device that makes a program of every text (shaders parse for its renderer).
inline void RegisterEngineMeshClasses()
{
    RegisterMeshClass();
    RegisterRendererClass();
    RegisterMeshFilterClass();
    RegisterMeshRendererClass();
    RegisterSkinnedMeshRendererClass();
    RegisterTextureClass();
    RegisterTexture2DClass();
    RegisterShaderClass();
    RegisterMaterialClass();
}

struct EngineMeshLibraries
{
    EngineMeshLibraries()
    {
        device.rendererKind = kRendererOpenGLES3;
        SetGfxDevice(&device);
        StartMeshes();
        StartTextures();
        StartShaders();
    }
    ~EngineMeshLibraries()
    {
        StopShaders();
        StopTextures();
        StopMeshes();
        SetGfxDevice(nullptr);
    }
    EngineMeshLibraries(const EngineMeshLibraries&) = delete;
    EngineMeshLibraries& operator=(const EngineMeshLibraries&) = delete;

    Prismatica::ProgramDevice device;
};

// A new engine texture of the size.
inline OxlenEngine::Texture2D* NewEngineTexture(int32_t width, int32_t height)
{
    auto* texture = script_runtime::New<OxlenEngine::Texture2D>();
    texture->ConstructWithSize(width, height);
    return texture;
}

// A new engine material of a shader with a white main colour, a main texture and one pass, showing the
// texture (none for null).
inline OxlenEngine::Material* NewEngineMaterial(OxlenEngine::Texture* texture)
{
    Shader* shader = Produce<Shader>();
    shader->SetScript(
        "Shader \"KitTest\" { Properties { _Color (\"Color\", Color) = (1, 1, 1, 1) _MainTex "
        "(\"Texture\", 2D) = \"white\" {} } SubShader { Pass { Program \"vp\" { SubProgram { \"plain\" } } "
        "Program \"fp\" { SubProgram { \"plain\" } } } } }",
        false);
    auto* material = script_runtime::New<OxlenEngine::Material>();
    material->ConstructWithShader(static_cast<OxlenEngine::Shader*>(GetOrCreateScriptingWrapper(shader)));
    material->set_mainTexture(texture);
    return material;
}

// An engine mesh's array read through its script getter; empty for null.
template <typename Element> std::vector<Element> ElementsOf(ScriptingArrayOf<Element>* array)
{
    if (array == nullptr)
        return {};
    return {array->Elements(), array->Elements() + array->length};
}
