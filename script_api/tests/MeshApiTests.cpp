/*
 * Exercises meshes, mesh filters, renderers, property blocks and mesh drawing through the
 * script-side handles, and checks the outcome on the engine objects behind them. A handle reaches
 * its engine object through a cached pointer, so tests typically act on one side and read the
 * other. Engine reports are captured where a call is expected to be refused, because such calls
 * log and carry on rather than raise. Tests that need engine-wide state, such as the scene
 * renderer list or the built-in meshes, set it up themselves. Handles that share a property block
 * clear their pointer after giving it up, so that a later finaliser run does not release it again.
 */
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/meshes/mesh/Mesh.h"
#include "Runtime/meshes/primitives/BuiltinMeshGeometry.h"
#include "Runtime/meshes/renderers/MeshFilter.h"
#include "Runtime/meshes/renderers/MeshIntermediateRenderer.h"
#include "Runtime/meshes/renderers/MeshRenderer.h"
#include "Runtime/meshes/renderers/SpriteRenderer.h"
#include "Runtime/objects/gameobject/AddComponentByName.h"
#include "Runtime/objects/registry/FindObjects.h"
#include "Runtime/objects/registry/ObjectDestruction.h"
#include "Runtime/physics/colliders/BoxCollider.h"
#include "Runtime/rendering/scene/SceneRendererList.h"
#include "Runtime/serialization/resources/BuiltinResources.h"
#include "Runtime/shaders/blocks/MaterialPropertyBlock.h"
#include "Runtime/shaders/startup/ShadersStartup.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/serialization/ScopedBuiltinResources.h"
#include "script_api/graphics/Graphics.h"
#include "script_api/materials/MaterialPropertyBlock.h"
#include "script_api/meshes/Mesh.h"
#include "script_api/meshes/MeshComponents.h"
#include "script_api/meshes/Primitives.h"
#include "support/EngineObjectFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
namespace api = OxlenEngine;

// Meshes, mesh filters and renderers from scripts, over a quad of four vertices.
class MeshApiTest : public EngineObjectTest
{
protected:
    // The tests create components by class name, so the classes they use are registered here. The
    // Renderer and Collider bases come ahead of the classes built on them.
    void RegisterFurtherClasses() override
    {
        RegisterMeshClass();
        RegisterRendererClass();
        RegisterMeshFilterClass();
        RegisterMeshRendererClass();
        RegisterSpriteRendererClass();
        // The cube primitive's collider.
        RegisterColliderClass();
        RegisterBoxColliderClass();
    }

    // Builds a unit square in the z = 0 plane from two triangles that share the diagonal 0 to 2.
    // It has positions and six indices but no normals, colours or texture coordinates, which the
    // tests use as the empty case. The name Board appears in the expected report texts.
    api::Mesh* NewQuadMesh()
    {
        auto* handle = static_cast<api::Mesh*>(ScriptingObjectNew(ApiClass("OxlenEngine", "Mesh")));
        // Allocating the script object does not make the mesh; Construct does, so Engine may be
        // called only after it.
        handle->Construct();
        Mesh& mesh = Engine(handle);
        const Vector3f positions[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
        mesh.SetVertices(positions, 4);
        const uint32_t triangles[] = {0, 2, 1, 0, 3, 2};
        mesh.SetTriangles(0, triangles, 6, kPrimitiveTriangles);
        mesh.SetName("Board");
        return handle;
    }
    // The cast is unchecked: the caller must name the handle type that matches the object's class.
    template <typename Handle> static Handle* WrapperOf(::Object* object)
    {
        return static_cast<Handle*>(GetOrCreateScriptingWrapper(object));
    }
    // Dereferences the cached pointer without a check, so the handle must be constructed and its
    // mesh still alive.
    static Mesh& Engine(api::Mesh* handle)
    {
        return *static_cast<Mesh*>(ScriptingObjectGetCachedPtr(handle));
    }

    // Builds a script list by adding one element at a time, so its count equals the size of the
    // vector.
    template <typename Element> static ScriptingList<Element>* NewList(const std::vector<Element>& elements)
    {
        auto* list = script_runtime::New<ScriptingList<Element>>();
        for (const Element& element : elements)
            list->Add(element);
        return list;
    }
};
} // namespace

TEST_F(MeshApiTest, AScriptMadeMeshReadsBackWhatItWasGiven)
{
    api::Mesh* handle = NewQuadMesh();
    Mesh& mesh = Engine(handle);
    // Construct gives the mesh a registered ID and links it back to its handle, so the same script
    // object is found from either side.
    EXPECT_NE(mesh.GetInstanceID(), 0);
    EXPECT_EQ(mesh.GetCachedScriptObject(), handle);

    ScriptingArrayOf<api::Vector3>* vertices = handle->get_vertices();
    ASSERT_EQ(vertices->length, 4u);
    EXPECT_EQ((*vertices)[2].x, 1.0f);
    EXPECT_EQ((*vertices)[3].y, 1.0f);
    // A channel the mesh does not have answers an empty array, not null.
    EXPECT_EQ(handle->get_normals()->length, 0u);
    EXPECT_EQ(handle->get_uv()->length, 0u);

    // One coordinate per vertex; the last x of 0.5 differs from a plain unit square, so the values
    // read back must be the ones set.
    handle->SetUVs(0, NewList<api::Vector2>({{0, 0}, {1, 0}, {1, 1}, {0.5f, 1}}));
    ScriptingArrayOf<api::Vector2>* uvs = handle->get_uv();
    ASSERT_EQ(uvs->length, 4u);
    EXPECT_EQ((*uvs)[3].x, 0.5f);
    handle->SetColors(NewList<api::Color32>(std::vector<api::Color32>(4, api::Color32{10, 20, 30, 40})));
    ScriptingArrayOf<api::Color32>* colors = handle->get_colors32();
    ASSERT_EQ(colors->length, 4u);
    EXPECT_EQ((*colors)[1].b, 30);

    ScriptingArrayOf<int32_t>* triangles = handle->get_triangles();
    ASSERT_EQ(triangles->length, 6u);
    // Position 4 in 0, 2, 1, 0, 3, 2 holds 3, so the winding order is kept as given.
    EXPECT_EQ((*triangles)[4], 3);
    EXPECT_EQ(handle->GetIndices(0)->length, 6u);

    handle->ClearKeepingLayout();
    EXPECT_EQ(mesh.GetVertexCount(), 0u);
    // The mesh reference dangles from here on; only the handle is used. The script object outlives
    // its engine mesh, and calling it raises a null reference exception instead of reading freed
    // memory.
    DestroyObjectInternal(&mesh);
    EXPECT_EQ(RaisedBy([&] { handle->get_vertices(); }), "System.NullReferenceException: ");
}

TEST_F(MeshApiTest, AMeshThatIsNotReadableAnswersEmptyArraysButTakesItsSkin)
{
    api::Mesh* handle = NewQuadMesh();
    Mesh& mesh = Engine(handle);
    // Turns off script access to the vertex and index data; the skin setters further down still
    // work.
    mesh.SetIsReadable(false);
    ReportCapture reports;
    EXPECT_EQ(handle->get_vertices()->length, 0u);
    EXPECT_EQ(handle->get_triangles()->length, 0u);
    // The setter is refused as well, so passing null does not clear the indices: the sub-mesh
    // keeps its six.
    handle->set_triangles(nullptr);
    // One report for each of the three refused calls. It has to be an ASSERT because the entries
    // are indexed next.
    ASSERT_TRUE(reports.ExpectReportCount(3));
    EXPECT_EQ(reports.Reports()[0].text, "Not allowed to access vertices on mesh 'Board'");
    EXPECT_EQ(reports.Reports()[0].mode, 1u);
    EXPECT_EQ(reports.Reports()[0].instanceID, 0);
    EXPECT_EQ(reports.Reports()[1].text, "Not allowed to access triangles on mesh 'Board'");
    EXPECT_EQ(mesh.GetSubMesh(0).indexCount, 6u);

    auto* weights = static_cast<ScriptingArrayOf<api::BoneWeight>*>(
        ScriptingArrayNew(ApiClass("OxlenEngine", "BoneWeight"), sizeof(api::BoneWeight), 4));
    (*weights)[2] = api::BoneWeight{1.0f, 0.0f, 0.0f, 0.0f, 3, 0, 0, 0};
    handle->set_boneWeights(weights);
    auto* poses = static_cast<ScriptingArrayOf<api::Matrix4x4>*>(
        ScriptingArrayNew(ApiClass("OxlenEngine", "Matrix4x4"), sizeof(api::Matrix4x4), 2));
    handle->set_bindposes(poses);
    EXPECT_EQ(mesh.GetSharedMeshData().m_Skin.size(), 4u);
    EXPECT_EQ(mesh.GetSharedMeshData().m_Skin[2].boneIndex[0], 3u);
    EXPECT_EQ(mesh.GetBindposes().size(), 2u);
}

TEST_F(MeshApiTest, TextureCoordinatesFromAListKeepToTheirChannelsAndDimensions)
{
    api::Mesh* handle = NewQuadMesh();
    Mesh& mesh = Engine(handle);
    // One coordinate for each of the quad's four vertices, so the calls below are turned down for
    // their channel or dimension and not for their length.
    ScriptingList<api::Vector2>* four = NewList<api::Vector2>({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    {
        ReportCapture reports;
        // Channel 4 and, in the next call, dimension 5 are out of range. Both calls are dropped
        // without a report and leave no texture coordinate channel behind.
        handle->SetUVInternal(four, 4, 2);
        handle->SetUVInternal(four, 0, 5);
        reports.ExpectNoReports();
        EXPECT_EQ(mesh.GetAvailableChannels() & kTexCoordChannels, 0u);
    }
    // One short of the vertex count, which makes the calls below fail with a report.
    ScriptingList<api::Vector2>* three = NewList<api::Vector2>({{0, 0}, {1, 0}, {1, 1}});
    // The word in the message does not simply follow the channel number: channel 1 says uv2, while
    // 0, 2 and 3 say uv.
    struct Case
    {
        int32_t channel;
        const char* word;
    };
    for (const Case& c : {Case{0, "uv"}, Case{1, "uv2"}, Case{2, "uv"}, Case{3, "uv"}})
    {
        // A new capture for each channel, so the expected count is always one.
        ReportCapture reports;
        handle->SetUVs(c.channel, three);
        ASSERT_TRUE(reports.ExpectReportCount(1)) << c.channel;
        EXPECT_EQ(reports.Reports()[0].text, std::string("Mesh.") + c.word +
                                                 " is out of bounds. The supplied array needs to be the same "
                                                 "size as the Mesh.vertices array.");
    }
    handle->SetUVs(1, four);
    // Comparing the whole mask also shows that the refused calls added no channel.
    EXPECT_EQ(mesh.GetAvailableChannels() & kTexCoordChannels, ChannelBit(kShaderChannelTexCoord1));
    EXPECT_EQ(handle->get_uv2()->length, 4u);
}

TEST_F(MeshApiTest, SettingTrianglesMakesOneSubMeshWhileTheListFormKeepsTheCount)
{
    api::Mesh* handle = NewQuadMesh();
    Mesh& mesh = Engine(handle);
    // Starts with three sub-meshes so that the drop to one below is the setter's doing.
    mesh.SetSubMeshCount(3, false);
    ASSERT_EQ(mesh.GetSubMeshCount(), 3u);
    auto* triangles = static_cast<ScriptingArrayOf<int32_t>*>(
        ScriptingArrayNew(script_runtime::ClassOf<int32_t>(), sizeof(int32_t), 3));
    (*triangles)[0] = 0;
    (*triangles)[1] = 1;
    (*triangles)[2] = 2;
    // Assigning the whole triangle array replaces all sub-meshes with a single one, here of three
    // indices.
    handle->set_triangles(triangles);
    ASSERT_EQ(mesh.GetSubMeshCount(), 1u);
    EXPECT_EQ(mesh.GetSubMesh(0).indexCount, 3u);

    mesh.SetSubMeshCount(2, false);
    // The list form writes only the sub-mesh it names, so the count stays at 2.
    handle->SetTriangles(NewList<int32_t>({0, 2, 3}), 1);
    EXPECT_EQ(mesh.GetSubMesh(1).indexCount, 3u);
    // A null list empties sub-mesh 1 but does not remove it, and sub-mesh 0 keeps its three
    // indices.
    handle->SetTrianglesInternal(nullptr, 1);
    EXPECT_EQ(mesh.GetSubMeshCount(), 2u);
    EXPECT_EQ(mesh.GetSubMesh(1).indexCount, 0u);
    EXPECT_EQ(mesh.GetSubMesh(0).indexCount, 3u);
}

TEST_F(MeshApiTest, AFilterAndARendererAnswerThroughTheirHandles)
{
    // The null pointer ends the variable list of component names and must stay last.
    GameObject& gameObject = CreateGameObject("Shown", "MeshFilter", "MeshRenderer", nullptr);
    auto* filterObject = static_cast<MeshFilter*>(gameObject.FindComponentExact(ClassID::MeshFilter));
    auto* rendererObject = static_cast<MeshRenderer*>(gameObject.FindComponentExact(ClassID::MeshRenderer));
    auto* filter = BoundHandle<api::MeshFilter>(filterObject, "MeshFilter");
    // Bound as the base class, since the properties tested here belong to Renderer and not to
    // MeshRenderer.
    auto* renderer = BoundHandle<api::Renderer>(rendererObject, "Renderer");

    api::Mesh* mesh = NewQuadMesh();
    EXPECT_EQ(filter->get_sharedMesh(), nullptr);
    filter->set_sharedMesh(mesh);
    EXPECT_EQ(filter->get_sharedMesh(), mesh);
    // Setting the mesh on the filter also hands it to the renderer on the same game object, which
    // draws by this ID.
    EXPECT_EQ(rendererObject->GetSharedMeshID(), Engine(mesh).GetInstanceID());
    filter->set_sharedMesh(nullptr);
    // A null mesh is stored as instance ID 0.
    EXPECT_EQ(filterObject->GetSharedMesh(), 0);

    // The mode is kept in one byte: 257 is 256 + 1, so 1 remains.
    renderer->set_shadowCastingMode(static_cast<api::Rendering::ShadowCastingMode>(257));
    EXPECT_EQ(rendererObject->GetCastShadows(), 1);
    renderer->set_receiveShadows(false);
    EXPECT_FALSE(rendererObject->GetReceiveShadows());
    rendererObject->SetSortingOrder(-5);
    EXPECT_EQ(renderer->get_sortingOrder(), -5);
    renderer->set_enabled(false);
    EXPECT_FALSE(renderer->get_enabled());
    EXPECT_FALSE(renderer->get_isVisible());
    const api::Bounds bounds = renderer->get_bounds();
    // The filter's mesh was cleared above, so the bounds have no size.
    EXPECT_EQ(bounds.m_Extents.x, 0.0f);

    rendererObject->SetMaterialCount(0);
    EXPECT_EQ(renderer->get_sharedMaterial(), nullptr);
    // Setting a material on a renderer with no slots makes one slot, even when the material is
    // null.
    renderer->set_sharedMaterial(nullptr);
    EXPECT_EQ(rendererObject->GetMaterialCount(), 1);
    EXPECT_EQ(renderer->get_sharedMaterial(), nullptr);
    rendererObject->SetMaterialCount(3);
    rendererObject->SetMaterial(7, 2);
    // Only the first slot is written: the count stays at 3 and slot 2 keeps its ID of 7.
    renderer->set_material(nullptr);
    EXPECT_EQ(rendererObject->GetMaterialCount(), 3);
    EXPECT_EQ(rendererObject->GetMaterialID(2), 7);
}

TEST_F(MeshApiTest, EachHandleOfASharedBlockGivesUpItsOwnReference)
{
    auto* block = OXLEN_NEW(MaterialPropertyBlock, kMemRenderer, kMemRenderer);
    block->AddFloat(FastPropertyName{1}, 2.0f);
    // The block now has two references, one for each handle made below. A handle's m_Ptr is a bare
    // pointer, so assigning it takes no reference by itself.
    block->AddReference();
    ScriptingClass* blockClass = ApiClass("OxlenEngine", "MaterialPropertyBlock");
    auto* first = static_cast<api::MaterialPropertyBlock*>(ScriptingObjectNew(blockClass));
    auto* second = static_cast<api::MaterialPropertyBlock*>(ScriptingObjectNew(blockClass));
    first->m_Ptr = block;
    second->m_Ptr = block;
    // Each handle's finaliser runs once: a handle finalised here gives the collector's run no block.
    first->Finalize();
    first->m_Ptr = nullptr;
    // Reading the block is still valid here because the second handle holds the remaining
    // reference.
    EXPECT_EQ(*block->GetFloat(FastPropertyName{1}), 2.0f);
    // The last reference frees the block (the address sanitizer build holds it to exactly one free).
    second->DestroyBlock();
    second->m_Ptr = nullptr;
    auto* empty = static_cast<api::MaterialPropertyBlock*>(ScriptingObjectNew(blockClass));
    // A handle that has no block can be destroyed; the call does nothing and the pointer stays
    // null.
    empty->DestroyBlock();
    EXPECT_EQ(empty->m_Ptr, nullptr);
}

TEST_F(MeshApiTest, DrawMeshSubmitsAnIntermediateRendererForEveryCameraFromItsRecord)
{
    // The shaders, the renderer list and the pool must exist before the first DrawMesh; the end of
    // the test takes them down in the opposite order.
    StartShaders();
    CreateSceneRendererList(nullptr);
    CreateMeshIntermediateRendererPool();
    api::Mesh* mesh = NewQuadMesh();
    GameObject& anchorObject = CreateGameObject("Anchor", "Transform", nullptr);
    auto* anchor = BoundHandle<api::Transform>(anchorObject.GetTransformComponent(), "Transform");
    // Saved now because the anchor is destroyed before its ID is compared.
    const int32_t anchorID = anchorObject.GetTransformComponent()->GetInstanceID();
    auto* block = OXLEN_NEW(MaterialPropertyBlock, kMemRenderer, kMemRenderer);
    block->AddFloat(FastPropertyName{1}, 2.0f);
    auto* properties = static_cast<api::MaterialPropertyBlock*>(
        ScriptingObjectNew(ApiClass("OxlenEngine", "MaterialPropertyBlock")));
    properties->m_Ptr = block;
    // Starts from all zeros, so the diagonal has to be filled in; m03 then moves the mesh 4 along
    // x.
    api::Matrix4x4 matrix{};
    matrix.m00 = matrix.m11 = matrix.m22 = matrix.m33 = 1.0f;
    matrix.m03 = 4.0f;

    // The four calls cover the defaults, the form with two shadow flags and a property block, and
    // the form with a shadow mode and a probe anchor, first alive and then destroyed.
    api::Graphics::DrawMesh(mesh, matrix, nullptr, 3);
    api::Graphics::DrawMesh(mesh, matrix, nullptr, 40, nullptr, 0, properties, false, false);
    api::Graphics::DrawMesh(mesh, matrix, nullptr, 0, nullptr, 0, nullptr, 2, true, anchor);
    DestroyObjectInternal(&anchorObject);
    // The handle of a destroyed object, as the script side sees it.
    ScriptingObjectSetCachedPtr(anchor, nullptr);
    api::Graphics::DrawMesh(mesh, matrix, nullptr, 0, nullptr, 0, nullptr, 2, true, anchor);

    IntermediateRendererList& drawn = GetSceneRendererList()->GetIntermediateRenderers();
    // Even the call with the destroyed anchor is queued. The nodes stand in call order, which the
    // indices below rely on.
    ASSERT_EQ(drawn.GetCount(), 4u);
    const BaseRenderer& plain = *drawn.GetNodes()[0].renderer;
    // The short form casts and receives shadows by default.
    EXPECT_EQ(plain.GetCastShadows(), 1);
    EXPECT_TRUE(plain.GetReceiveShadows());
    EXPECT_EQ(drawn.GetNodes()[0].layer, 3);
    EXPECT_EQ(plain.GetCustomProperties(), nullptr);
    const BaseRenderer& unshadowed = *drawn.GetNodes()[1].renderer;
    EXPECT_EQ(unshadowed.GetCastShadows(), 0) << "cast shadows false gives mode 0";
    EXPECT_FALSE(unshadowed.GetReceiveShadows());
    ASSERT_NE(unshadowed.GetCustomProperties(), nullptr);
    // The draw keeps its own copy, so the script may change or give up its block before the frame
    // is rendered. The value and hash match because the original was not changed in between.
    EXPECT_NE(unshadowed.GetCustomProperties(), block) << "the block is copied";
    EXPECT_EQ(*unshadowed.GetCustomProperties()->GetFloat(FastPropertyName{1}), 2.0f);
    EXPECT_EQ(unshadowed.GetCustomProperties()->GetHash(), block->ComputeHash());
    const BaseRenderer& anchored = *drawn.GetNodes()[2].renderer;
    EXPECT_EQ(anchored.GetCastShadows(), 2);
    // A live anchor turns on reflection probe usage as mode 3; without an anchor it stays 0, as
    // the last node shows.
    EXPECT_EQ(anchored.GetReflectionProbeUsage(), 3);
    EXPECT_EQ(anchored.GetProbeAnchor(), anchorID);
    const BaseRenderer& destroyedAnchor = *drawn.GetNodes()[3].renderer;
    EXPECT_EQ(destroyedAnchor.GetProbeAnchor(), 0) << "a destroyed anchor counts as none";
    EXPECT_EQ(destroyedAnchor.GetReflectionProbeUsage(), 0);

    properties->DestroyBlock();
    // The handle's finaliser ran: the collector's run gives the block up no second time.
    properties->m_Ptr = nullptr;
    // The queued renderers are cleared while the pool and the list still exist. The drawn
    // reference points into that list and must not be used after it is destroyed.
    SceneRendererList::ClearIntermediateRenderers(drawn, 0);
    DestroyMeshIntermediateRendererPool();
    DestroySceneRendererList(nullptr);
    StopShaders();
}

TEST_F(MeshApiTest, ASpriteRendererIsFoundByItsClassAndReadsItsSorting)
{
    MakeAwakeManager();
    GameObject& sprite = CreateGameObject("Sprite", "SpriteRenderer", nullptr);
    auto* spriteObject = static_cast<SpriteRenderer*>(sprite.FindComponentExact(ClassID::SpriteRenderer));
    spriteObject->SetSortingLayerID(7);
    spriteObject->SetSortingOrder(-3);
    api::SpriteRenderer* renderer = WrapperOf<api::GameObject>(&sprite)->GetComponent<api::SpriteRenderer>();
    ASSERT_NE(renderer, nullptr);
    // The lookup returns the wrapper the object already has, so script code can compare handles by
    // identity.
    EXPECT_EQ(renderer, WrapperOf<api::SpriteRenderer>(spriteObject));
    EXPECT_EQ(renderer->get_sortingLayerID(), 7);
    EXPECT_EQ(renderer->get_sortingOrder(), -3);
    EXPECT_EQ(WrapperOf<api::GameObject>(&sprite)->GetComponent<api::Renderer>(), renderer)
        << "a SpriteRenderer is a Renderer";

    // The reverse case: a MeshRenderer is also a Renderer but must not be returned for
    // SpriteRenderer.
    GameObject& mesh = CreateGameObject("Mesh", "MeshFilter", "MeshRenderer", nullptr);
    EXPECT_EQ(WrapperOf<api::GameObject>(&mesh)->GetComponent<api::SpriteRenderer>(), nullptr);
}

TEST_F(MeshApiTest, APrimitiveIsMadeWithItsMeshAndRendererOrNotAtAll)
{
    MakeAwakeManager();
    Mesh* builtinCube = Produce<Mesh>();
    // Fills an ordinary mesh with the cube's geometry to stand for the built-in resource that
    // CreatePrimitive looks up.
    MakeBuiltinMeshGeometry("Cube.fbx", *builtinCube);
    // The lookup finds the cube by path ID only while this object lives, so it must stay in scope
    // across the CreatePrimitive calls.
    const ScopedBuiltinResources builtins(std::vector<std::pair<int64_t, Mesh*>>{
        {GetBuiltinResourcePathID(ClassID::Mesh, "Cube.fbx"), builtinCube}});
    api::GameObject* cube = api::GameObject::CreatePrimitive(api::PrimitiveType::Cube);
    ASSERT_NE(cube, nullptr);
    auto& gameObject = *static_cast<GameObject*>(ScriptingObjectGetCachedPtr(cube));
    EXPECT_STREQ(gameObject.GetName(), "Cube");
    std::vector<int32_t> classes;
    for (size_t index = 0; index < gameObject.GetComponentCount(); ++index)
        classes.push_back(gameObject.GetComponentAtIndex(index).GetClassID());
    // ElementsAre checks the order too, so the collider has to be added between the filter and the
    // renderer.
    EXPECT_THAT(classes, ::testing::ElementsAre(ClassID::Transform, ClassID::MeshFilter, ClassID::BoxCollider,
                                                ClassID::MeshRenderer));
    auto* filter = static_cast<MeshFilter*>(gameObject.FindComponentExact(ClassID::MeshFilter));
    // The filter refers to the built-in mesh itself, not a copy, and the renderer has the same ID.
    EXPECT_EQ(filter->GetSharedMesh(), builtinCube->GetInstanceID());
    auto* renderer = static_cast<MeshRenderer*>(gameObject.FindComponentExact(ClassID::MeshRenderer));
    EXPECT_EQ(renderer->GetSharedMeshID(), builtinCube->GetInstanceID());
    EXPECT_EQ(renderer->GetMaterialCount(), 1);

    // Counts the game objects in the registry, so one that was half made and left behind would be
    // noticed.
    const auto gameObjectCount = []
    {
        dynamic_array<Object*> found(kMemTempAlloc);
        FindObjectsOfClass(ClassID::GameObject, found, false);
        return found.size();
    };
    // Taken after the cube was made, so the cube is in both counts.
    const size_t before = gameObjectCount();
    // Kinds beyond either end of the enum, 6 and -1, answer null and must be refused before any
    // game object is left behind.
    EXPECT_EQ(api::GameObject::CreatePrimitive(static_cast<api::PrimitiveType>(6)), nullptr);
    EXPECT_EQ(api::GameObject::CreatePrimitive(static_cast<api::PrimitiveType>(-1)), nullptr);
    EXPECT_EQ(gameObjectCount(), before);
}
