#include "Runtime/meshes/primitives/CreatePrimitive.h"

#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/meshes/renderers/MeshFilter.h"
#include "Runtime/meshes/renderers/MeshRenderer.h"
#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/objects/gameobject/AddComponentByName.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/rendering/services/MaterialsAndShadersServices.h"
#include "Runtime/serialization/resources/BuiltinResources.h"

#include <iterator>

namespace
{
struct PrimitiveShapeSource
{
    const char* name;
    const char* meshName;
};

constexpr PrimitiveShapeSource kPrimitiveShapeSources[] = {
    {"Sphere", "New-Sphere.fbx"}, {"Capsule", "New-Capsule.fbx"}, {"Cylinder", "New-Cylinder.fbx"},
    {"Cube", "Cube.fbx"},         {"Plane", "New-Plane.fbx"},     {"Quad", "Quad.fbx"},
};

int32_t DefaultMaterialID()
{
    MaterialsAndShadersServices* materials = ServiceSlot<MaterialsAndShadersServices>::Get();
    if (materials == nullptr)
        return 0;
    Material* material = materials->GetDefaultMaterial();
    return material != nullptr ? materials->GetMaterialInstanceID(*material) : 0;
}
} // namespace

GameObject* CreatePrimitive(int32_t type)
{
    if (type < 0 || type >= static_cast<int32_t>(std::size(kPrimitiveShapeSources)))
        return nullptr;
    const PrimitiveShapeSource& kind = kPrimitiveShapeSources[type];
    GameObject& gameObject = CreateGameObject(kind.name, "MeshFilter", "MeshRenderer", nullptr);
    if (auto* filter = static_cast<MeshFilter*>(gameObject.FindComponentExact(ClassID::MeshFilter)))
    {
        Object* mesh = GetBuiltinResources().GetResource(ClassID::Mesh, kind.meshName);
        filter->SetSharedMesh(mesh != nullptr ? mesh->GetInstanceID() : 0);
    }
    if (auto* renderer = static_cast<Renderer*>(gameObject.FindComponentDerived(ClassID::Renderer)))
    {
        if (renderer->GetMaterialCount() == 0)
            renderer->SetMaterialCount(1);
        renderer->SetMaterial(DefaultMaterialID(), 0);
    }
    return &gameObject;
}
