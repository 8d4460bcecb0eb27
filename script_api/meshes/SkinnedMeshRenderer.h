#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "script_api/meshes/Mesh.h"
#include "script_api/meshes/MeshComponents.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
struct Transform;

// The handle of an engine skinned mesh renderer: a renderer with its bones (set only) and its shared mesh.
struct SkinnedMeshRenderer : Renderer
{
    // Bindings.
    void set_bones(ScriptingArrayOf<Transform*>* value);
    Mesh* get_sharedMesh();
    void set_sharedMesh(Mesh* value);
};

void RegisterSkinnedMeshRenderer(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
