/*
 * Supplies the mesh service the sprites work through: the installed one, or a fallback with no
 * state whose setters drop their arguments and whose getters answer null, false or zero. The
 * choice is made on each call to the accessor, so handles obtained from one service should not be
 * assumed to mean anything to another. Callers get a usable reference in both cases, but must
 * still test each handle for null.
 */
#include "sprite_ui/support/KitMeshes.h"

#include "Runtime/foundation/utility/ServiceSlot.h"

namespace SpriteUI
{
namespace api = OxlenEngine;

namespace
{
// No meshes: nothing is made or found, so the sprites keep their arrays and upload nothing.
class NoKitMeshes final : public KitMeshes
{
public:
    Object* CreateMesh() override { return nullptr; }
    void ClearMesh(Object*) override {}
    void SetVertices(Object*, ScriptingArrayOf<api::Vector3>*) override {}
    // Null rather than an empty array, so a caller must test it before reading a length; the
    // triangles getter does the same.
    ScriptingArrayOf<api::Vector3>* GetVertices(Object*) override { return nullptr; }
    void SetUV(Object*, ScriptingArrayOf<api::Vector2>*) override {}
    void SetUV2(Object*, ScriptingArrayOf<api::Vector2>*) override {}
    void SetColors(Object*, ScriptingArrayOf<api::Color>*) override {}
    void SetTriangles(Object*, ScriptingArrayOf<int32_t>*) override {}
    ScriptingArrayOf<int32_t>* GetTriangles(Object*) override { return nullptr; }
    void SetBoneWeights(Object*, ScriptingArrayOf<api::BoneWeight>*) override {}
    void SetBindposes(Object*, ScriptingArrayOf<api::Matrix4x4>*) override {}
    void RecalculateNormals(Object*) override {}
    void RecalculateBounds(Object*) override {}
    Component* GetMeshFilter(GameObject*) override { return nullptr; }
    // Adding yields null as well, so a null from the getter followed by an add does not guarantee
    // a component.
    Component* AddMeshFilter(GameObject*) override { return nullptr; }
    Component* GetMeshRenderer(GameObject*) override { return nullptr; }
    Component* AddMeshRenderer(GameObject*) override { return nullptr; }
    Object* GetSharedMesh(Component*) override { return nullptr; }
    void SetSharedMesh(Component*, Object*) override {}
    bool GetEnabled(Component*) override { return false; }
    void SetEnabled(Component*, bool) override {}
    Object* GetSharedMaterial(Component*) override { return nullptr; }
    void SetSharedMaterial(Component*, Object*) override {}
    Object* GetMaterial(Component*) override { return nullptr; }
    api::Bounds GetBounds(Component*) override { return {}; }
    Component* GetSkinnedMeshRenderer(GameObject*) override { return nullptr; }
    Object* GetSkinnedSharedMesh(Component*) override { return nullptr; }
    void SetSkinnedSharedMesh(Component*, Object*) override {}
    void SetBones(Component*, ScriptingArrayOf<api::Transform*>*) override {}
    Object* GetMainTexture(Object*) override { return nullptr; }
    void SetMainTexture(Object*, Object*) override {}
    api::Color GetColor(Object*) override { return {}; }
    void SetColor(Object*, api::Color) override {}
    // Both texture sizes are zero here, so code that divides by them, as when turning pixels into
    // UVs, has to check first.
    int32_t GetTextureWidth(Object*) override { return 0; }
    int32_t GetTextureHeight(Object*) override { return 0; }
    void Destroy(Object*, bool) override {}
    void DontDestroyOnLoad(Object*) override {}
};
} // namespace

KitMeshes& GetKitMeshes()
{
    // Built on the first call and shared by all later ones, which is harmless because it has no
    // fields.
    static NoKitMeshes none;
    KitMeshes* installed = ServiceSlot<KitMeshes>::Get();
    return installed != nullptr ? *installed : none;
}
} // namespace SpriteUI
