/*
 * Connects the script skinned mesh renderer to the engine one, passing bones as instance IDs and
 * the mesh as an object pointer. The renderer handle is resolved first in the bone setter, so a
 * bad one raises before the array is touched.
 */
#include "artifacts/generated/common/runtime/SkinnedMeshRendererNatives.h"

#include "Runtime/Mono/ScriptingApi.h"
#include "Runtime/Mono/ScriptingBindings.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/meshes/mesh/Mesh.h"
#include "Runtime/meshes/renderers/SkinnedMeshRenderer.h"
#include "Runtime/objects/registry/PPtr.h"

namespace skinned_mesh_renderer_natives
{
namespace
{
SkinnedMeshRenderer* Unwrap(ScriptingObject* handle)
{
    return ScriptingObjectToObject<SkinnedMeshRenderer>(handle);
}
} // namespace

void SetBones(ScriptingObject* self, ScriptingArray* bones)
{
    SkinnedMeshRenderer* renderer = Unwrap(self);
    const uint32_t count = bones != nullptr ? ScriptingArrayLength(bones) : 0;
    dynamic_array<int32_t> ids(kMemTempAlloc);
    ids.resize(count);
    // Each element is an object reference, so the address is read as a pointer to a pointer. IDs
    // keep the array's order, and null elements keep their place as 0, so later bones do not
    // shift.
    for (uint32_t index = 0; index < count; ++index)
        ids[index] = ScriptingObjectGetInstanceID(*static_cast<ScriptingObject**>(
            ScriptingArrayElementAddress(bones, static_cast<int32_t>(index), sizeof(ScriptingObject*))));
    renderer->SetBones(ids.data(), ids.size());
}

ScriptingObject* GetSharedMesh(ScriptingObject* self)
{
    return GetOrCreateScriptingWrapper(Unwrap(self)->GetMesh());
}

void SetSharedMesh(ScriptingObject* self, ScriptingObject* mesh)
{
    Unwrap(self)->SetSharedMesh(DereferencePPtr<Mesh>(ScriptingObjectGetInstanceID(mesh)));
}
} // namespace skinned_mesh_renderer_natives
