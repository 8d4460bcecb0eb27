#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "script_api/objects/EngineObjectHandles.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
struct Transform;

// The handle of an engine skinned mesh renderer: its bones (set only) and its shared mesh. Its base is the
// component handle, the renderer handle's place; the mesh is an engine object handle.
struct SkinnedMeshRenderer : Component
{
    // Bindings.
    void set_bones(ScriptingArrayOf<Transform*>* value);
    Object* get_sharedMesh();
    void set_sharedMesh(Object* value);
};

void RegisterSkinnedMeshRenderer(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
