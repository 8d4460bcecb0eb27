/*
 * Builds a ready-made game object from a table row picked by the kind number. CreatePrimitive
 * creates the object with its components by name, then fills them in turn: the mesh into the
 * filter, the adjustment to the collider, the material into the renderer. The mesh goes in before
 * the collider is adjusted, because a collider that fits the mesh is reset against it. A missing
 * mesh, physics module or default material does not stop the creation: the object is still
 * returned, without that part.
 */
#include "Runtime/meshes/primitives/CreatePrimitive.h"

#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/meshes/renderers/MeshFilter.h"
#include "Runtime/meshes/renderers/MeshRenderer.h"
#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/objects/gameobject/AddComponentByName.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/gameobject/ResetAndAwakeComponent.h"
#include "Runtime/player/loop/ModuleInterfaces.h"
#include "Runtime/player/loop/PhysicsModule.h"
#include "Runtime/rendering/services/RenderQueueMaterialServices.h"
#include "Runtime/serialization/resources/BuiltinResources.h"

#include <iterator>

namespace
{
// What a primitive's collider gets after it was added.
enum class PrimitiveColliderAdjustment
{
    None,
    CapsuleHeight,
    FitTheMesh,
};

struct PrimitiveShapeSource
{
    const char* name;
    const char* colliderName;
    const char* meshName;
    PrimitiveColliderAdjustment adjustment;
};

// The row's position is the kind number callers pass, so reordering rows changes what existing
// numbers create: type 3 gives "Cube" with a BoxCollider and "Cube.fbx".
constexpr PrimitiveShapeSource kPrimitiveShapeSources[] = {
    {"Sphere", "SphereCollider", "New-Sphere.fbx", PrimitiveColliderAdjustment::None},
    {"Capsule", "CapsuleCollider", "New-Capsule.fbx", PrimitiveColliderAdjustment::CapsuleHeight},
    {"Cylinder", "CapsuleCollider", "New-Cylinder.fbx", PrimitiveColliderAdjustment::CapsuleHeight},
    {"Cube", "BoxCollider", "Cube.fbx", PrimitiveColliderAdjustment::FitTheMesh},
    {"Plane", "MeshCollider", "New-Plane.fbx", PrimitiveColliderAdjustment::FitTheMesh},
    {"Quad", "MeshCollider", "Quad.fbx", PrimitiveColliderAdjustment::FitTheMesh},
};

constexpr float kPrimitiveCapsuleHeight = 2.0f;

// The collider is looked up by its base class, so one function serves the sphere, capsule, box and
// mesh colliders. An object without a collider is left as it is.
void AdjustPrimitiveCollider(GameObject& gameObject, PrimitiveColliderAdjustment adjustment)
{
    Component* collider = gameObject.FindComponentDerived(ClassID::Collider);
    if (collider == nullptr)
        return;
    if (adjustment == PrimitiveColliderAdjustment::CapsuleHeight)
    {
        // The height is set through the module's interface, so without a physics module the
        // capsule keeps the height it was created with.
        if (IPhysics* physics = GetPhysicsModule())
            physics->SetCapsuleColliderHeight(*collider, kPrimitiveCapsuleHeight);
    }
    else if (adjustment == PrimitiveColliderAdjustment::FitTheMesh)
        ResetAndAwakeComponent(*collider);
}

// Gives ID 0, meaning no material, when the service or its default material is absent.
int32_t DefaultMaterialID()
{
    RenderQueueMaterialServices* materials = ServiceSlot<RenderQueueMaterialServices>::Get();
    if (materials == nullptr)
        return 0;
    Material* material = materials->GetDefaultMaterial();
    return material != nullptr ? materials->GetMaterialInstanceID(*material) : 0;
}
} // namespace

GameObject* CreatePrimitive(int32_t type)
{
    // Checked before anything is created, so a refused kind leaves no half-built object behind.
    if (type < 0 || type >= static_cast<int32_t>(std::size(kPrimitiveShapeSources)))
        return nullptr;
    const PrimitiveShapeSource& kind = kPrimitiveShapeSources[type];
    GameObject& gameObject =
        CreateGameObject(kind.name, "MeshFilter", kind.colliderName, "MeshRenderer", nullptr);
    if (auto* filter = static_cast<MeshFilter*>(gameObject.FindComponentExact(ClassID::MeshFilter)))
    {
        Object* mesh = GetBuiltinResources().GetResource(ClassID::Mesh, kind.meshName);
        filter->SetSharedMesh(mesh != nullptr ? mesh->GetInstanceID() : 0);
    }
    AdjustPrimitiveCollider(gameObject, kind.adjustment);
    if (auto* renderer = static_cast<Renderer*>(gameObject.FindComponentDerived(ClassID::Renderer)))
    {
        // Slot 0 must exist before a material is written to it; a renderer that already has slots
        // keeps their count.
        if (renderer->GetMaterialCount() == 0)
            renderer->SetMaterialCount(1);
        renderer->SetMaterial(DefaultMaterialID(), 0);
    }
    return &gameObject;
}
