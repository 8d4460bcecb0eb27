/*
 * Builds the default scene's objects in memory: built-in meshes, the main camera's view, a row of
 * coloured shapes, two physics cubes and one shape's turning animation. Both shape makers find
 * their meshes by path ID in a collection like the one MakeBuiltinMeshes returns. They hand back
 * game objects and materials in parallel lists, and AddTurningAnimation matches the first maker's
 * list by index against kDefaultSceneShapes. Places, sizes and colours come from the header's
 * tables. A mesh, material or component that cannot be had is skipped or left null, and the rest
 * is still built.
 */
#include "tools/datafolder/DefaultScene.h"
#include "tools/datafolder/TurningClip.h"

#include "Runtime/animation/component/Animation.h"

#include "Runtime/foundation/math/RotationConversion.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/meshes/mesh/Mesh.h"
#include "Runtime/meshes/primitives/BuiltinMeshGeometry.h"
#include "Runtime/meshes/renderers/MeshFilter.h"
#include "Runtime/meshes/renderers/MeshRenderer.h"
#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/objects/gameobject/AddComponentByName.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/platform_ios/entry/QuietShellBridge.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/serialization/resources/BuiltinResources.h"
#include "Runtime/shaders/assets/Shader.h"
#include "Runtime/shaders/materials/Material.h"
#include "Runtime/shaders/properties/FastPropertyName.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{
// The shape table holds angles in degrees while EulerToQuaternion is handed radians: the cube's 30
// degrees become about 0.524.
constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;

// The player's display as the camera sees it while it is added: a camera whose target display the shell lacks
// disables itself, and the folder is written without a shell, for the player's one display (the main
// screen). Nothing else of the shell is asked for while the camera is added.
class MainDisplayOnly final : public QuietShellBridge
{
public:
    int32_t DisplayCount() override { return 1; }
};
} // namespace

// The path ID is derived from the class and the file name, and the shape makers derive it the same
// way, so a name must be spelled alike in both places. A mesh that cannot be produced is left out,
// so the result may be shorter than the list of names.
FileObjects MakeBuiltinMeshes()
{
    FileObjects meshes;
    for (const char* name : BuiltinMeshNames())
    {
        auto* mesh =
            static_cast<Mesh*>(ProduceObject(ClassID::Mesh, 0, kMemBaseObject, kCreateObjectDefault));
        if (mesh == nullptr)
            continue;
        // Reset comes before the geometry, so that the defaults it sets cannot replace what is
        // filled in next.
        mesh->Reset();
        MakeBuiltinMeshGeometry(name, *mesh);
        if (std::strcmp(name, "Quad.fbx") == 0)
        {
            // The lightmapped quad's second texture coordinates are its first.
            std::vector<float> uvs(2 * static_cast<size_t>(mesh->GetVertexCount()));
            // The buffer holds two floats a vertex, 8 for four vertices, so the component count of
            // 2 has to agree here, in SetUv and in the buffer's size.
            mesh->ExtractUvArray(0, 2, uvs.data());
            mesh->SetUv(1, uvs.data(), static_cast<uint32_t>(mesh->GetVertexCount()), 2);
        }
        meshes.emplace_back(GetBuiltinResourcePathID(ClassID::Mesh, name), mesh);
    }
    return meshes;
}

Camera* AddCameraForMainDisplay(GameObject& gameObject)
{
    {
        // The bridge is declared before the guard that installs it, so the guard is destroyed
        // first, while the bridge it points to still exists. The inner block keeps the
        // substitution to the adding of the camera.
        MainDisplayOnly display;
        const ScopedService<ShellBridge> installed(&display);
        // The names are a variable argument list, and the closing nullptr marks its end.
        AddComponentsByName(gameObject, "Camera", nullptr);
    }
    return static_cast<Camera*>(gameObject.FindComponentExact(ClassID::Camera));
}

void AddMainCameraView(GameObject& mainCamera)
{
    // The place is set whether or not a camera can be added; the clear flags and the colour need
    // the camera.
    mainCamera.GetTransformComponent()->SetPosition(kMainCameraPosition);
    if (Camera* camera = AddCameraForMainDisplay(mainCamera))
    {
        camera->SetClearFlags(kSolidColorClearFlags);
        camera->SetBackgroundColor(kDefaultBackgroundColor);
    }
}

// One material and one game object are appended for a row, so the same index in both lists means
// the same shape. A row without a material is skipped before its game object is created, which
// keeps the lists equally long.
DefaultSceneObjects MakeDefaultSceneShapes(Shader& shader, const FileObjects& builtinResources)
{
    DefaultSceneObjects made;
    for (const DefaultSceneShape& shape : kDefaultSceneShapes)
    {
        auto* material =
            static_cast<Material*>(ProduceObject(ClassID::Material, 0, kMemBaseObject, kCreateObjectDefault));
        if (material == nullptr)
            continue;
        // The shader first: a material reset without one would look for the error shader.
        material->SetShader(&shader);
        material->Reset();
        material->SetName(shape.name);
        material->SaveColor(GetFastPropertyID("_Color"), shape.color);
        made.materials.push_back(material);

        GameObject& gameObject = CreateGameObject(shape.name, "MeshFilter", "MeshRenderer", nullptr);
        Transform& transform = *gameObject.GetTransformComponent();
        transform.SetPosition(shape.position);
        // The angles are scaled before the conversion: the cube's {20, 30, 0} degrees go in as
        // about {0.349, 0.524, 0}.
        transform.SetLocalRotation(EulerToQuaternion(shape.eulerDegrees * kDegreesToRadians));
        transform.SetLocalScale(Vector3f(shape.scale, shape.scale, shape.scale));
        // A mesh missing from the resources does not drop the shape: its filter gets instance ID
        // 0, and the object keeps its place in the list.
        const Object* mesh =
            FindFileObject(builtinResources, GetBuiltinResourcePathID(ClassID::Mesh, shape.meshName));
        if (auto* filter = static_cast<MeshFilter*>(gameObject.FindComponentExact(ClassID::MeshFilter)))
            filter->SetSharedMesh(mesh != nullptr ? mesh->GetInstanceID() : 0);
        if (auto* renderer = static_cast<MeshRenderer*>(gameObject.FindComponentExact(ClassID::MeshRenderer)))
        {
            // The count is set first, so that slot 0 exists when the material is put into it.
            renderer->SetMaterialCount(1);
            renderer->SetMaterial(material->GetInstanceID(), 0);
            renderer->SetLightProbeUsage(std::strcmp(shape.name, kProbeLitShapeName) == 0 ? 1 : 0);
            if (std::strcmp(shape.name, kLightmappedShapeName) == 0)
            {
                renderer->SetLightmapIndex(0);
                // The first two numbers scale and the last two offset: u runs from 0 * 0.5 + 0.25
                // = 0.25 to 1 * 0.5 + 0.25 = 0.75, and v keeps its full range.
                renderer->SetLightmapST(kQuadLightmapST);
            }
        }
        made.gameObjects.push_back(&gameObject);
    }
    return made;
}

DefaultSceneObjects MakeDefaultScenePhysicsShapes(Shader& colorShader, const FileObjects& builtinResources)
{
    DefaultSceneObjects made;
    // The rows share this one mesh and differ in scale, so it is looked up once, before the loop.
    const Object* cube =
        FindFileObject(builtinResources, GetBuiltinResourcePathID(ClassID::Mesh, "Cube.fbx"));
    for (const DefaultScenePhysicsShape& shape : kDefaultScenePhysicsShapes)
    {
        auto* material =
            static_cast<Material*>(ProduceObject(ClassID::Material, 0, kMemBaseObject, kCreateObjectDefault));
        if (material == nullptr)
            continue;
        material->SetShader(&colorShader);
        material->Reset();
        material->SetName(shape.name);
        material->SaveColor(GetFastPropertyID("_Color"), shape.color);
        made.materials.push_back(material);

        // The body before the collider: the collider, awoken after it, finds its actor.
        GameObject& gameObject =
            shape.falls ? CreateGameObject(shape.name, "MeshFilter", "MeshRenderer", "Rigidbody",
                                           "BoxCollider", nullptr)
                        : CreateGameObject(shape.name, "MeshFilter", "MeshRenderer", "BoxCollider", nullptr);
        Transform& transform = *gameObject.GetTransformComponent();
        // The heights in the table fit together for a cube of side 1: the floor's top is at -2.2 +
        // 0.1 = -2.1, and the drop's centre at 1.15 puts its underside at 0.9, which is
        // kDropHeight above it.
        transform.SetPosition(shape.position);
        transform.SetLocalScale(shape.scale);
        if (auto* filter = static_cast<MeshFilter*>(gameObject.FindComponentExact(ClassID::MeshFilter)))
            filter->SetSharedMesh(cube != nullptr ? cube->GetInstanceID() : 0);
        if (auto* renderer = static_cast<MeshRenderer*>(gameObject.FindComponentExact(ClassID::MeshRenderer)))
        {
            renderer->SetMaterialCount(1);
            renderer->SetMaterial(material->GetInstanceID(), 0);
            renderer->SetLightProbeUsage(std::strcmp(shape.name, kProbeLitShapeName) == 0 ? 1 : 0);
            if (std::strcmp(shape.name, kLightmappedShapeName) == 0)
            {
                renderer->SetLightmapIndex(0);
                renderer->SetLightmapST(kQuadLightmapST);
            }
        }
        made.gameObjects.push_back(&gameObject);
    }
    return made;
}

// Expects the list in the order of kDefaultSceneShapes with no row left out, because the row at an
// index names the game object at that index.
TurningAnimation AddTurningAnimation(const DefaultSceneObjects& shapes)
{
    TurningAnimation made;
    // Both bounds are needed, as the list is the caller's and may be shorter or longer than the
    // table.
    for (size_t index = 0; index < shapes.gameObjects.size() && index < std::size(kDefaultSceneShapes);
         ++index)
    {
        const DefaultSceneShape& shape = kDefaultSceneShapes[index];
        // Wrapping one side in std::string makes this compare characters; two plain char pointers
        // would compare addresses.
        if (std::string(shape.name) != kTurningShapeName)
            continue;
        // The clip starts from the same row and the same conversion as the transform in
        // MakeDefaultSceneShapes. If one changes, so must the other, or the cube would jump when
        // the clip plays.
        made.clip = MakeTurningClip(kTurnClipName, EulerToQuaternion(shape.eulerDegrees * kDegreesToRadians),
                                    shape.position, kTurnSeconds, kTurnBobHeight);
        // Without a clip no Animation is added and both members stay null. The reverse can differ:
        // a clip may be returned with a null animation, so a caller has to check them separately.
        if (made.clip == nullptr)
            return made;
        GameObject& gameObject = *shapes.gameObjects[index];
        AddComponentsByName(gameObject, "Animation", nullptr);
        made.animation = static_cast<Animation*>(gameObject.FindComponentExact(ClassID::Animation));
        if (made.animation != nullptr)
        {
            made.animation->SetClip(made.clip);
            made.animation->AddClip(made.clip);
            made.animation->SetPlayAutomatically(true);
        }
    }
    return made;
}
