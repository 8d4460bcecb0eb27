/*
 * Drives a native SkinnedMeshRenderer through its script handle and checks that bones and the
 * shared mesh arrive in the native object and can be read back. The fixture registers the classes,
 * and each native object is paired with a script handle by BoundHandle.
 */
#include "Runtime/Mono/ScriptingApi.h"
#include "Runtime/meshes/mesh/Mesh.h"
#include "Runtime/meshes/renderers/SkinnedMeshRenderer.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/rendering/renderer/Renderer.h"
#include "Runtime/testsupport/Produce.h"
#include "script_api/meshes/SkinnedMeshRenderer.h"
#include "support/EngineObjectFixture.h"

#include <gtest/gtest.h>

namespace
{
namespace api = OxlenEngine;

class SkinnedMeshRendererApiTest : public EngineObjectTest
{
protected:
    void RegisterFurtherClasses() override
    {
        RegisterMeshClass();
        RegisterRendererClass();
        RegisterSkinnedMeshRendererClass();
    }
};
} // namespace

TEST_F(SkinnedMeshRendererApiTest, BonesAndTheSharedMeshReachTheRenderer)
{
    auto* renderer = Produce<SkinnedMeshRenderer>();
    api::SkinnedMeshRenderer* handle = BoundHandle<api::SkinnedMeshRenderer>(renderer, "SkinnedMeshRenderer");
    Transform* bone = Produce<Transform>();
    // A script array of two references, of which the second stays null to cover a bone slot
    // without a transform.
    auto* bones = static_cast<ScriptingArrayOf<api::Transform*>*>(
        ScriptingArrayNew(ApiClass("OxlenEngine", "Transform"), sizeof(ScriptingObject*), 2));
    (*bones)[0] = BoundHandle<api::Transform>(bone, "Transform");
    (*bones)[1] = nullptr;
    // Slots keep their positions: the null element becomes an entry with instance ID 0, so the
    // count stays 2.
    handle->set_bones(bones);
    ASSERT_EQ(renderer->GetBones().size(), 2u);
    EXPECT_EQ(renderer->GetBones()[0].GetInstanceID(), bone->GetInstanceID());
    EXPECT_EQ(renderer->GetBones()[1].GetInstanceID(), 0) << "a null element";
    handle->set_bones(nullptr);
    EXPECT_TRUE(renderer->GetBones().empty()) << "a null array";

    EXPECT_EQ(handle->get_sharedMesh(), nullptr);
    Mesh* mesh = Produce<Mesh>();
    api::Mesh* meshHandle = BoundHandle<api::Mesh>(mesh, "Mesh");
    handle->set_sharedMesh(meshHandle);
    EXPECT_EQ(renderer->GetMesh(), mesh);
    // Reading the mesh back gives the very handle that was set, not a second one for the same
    // mesh.
    EXPECT_EQ(handle->get_sharedMesh(), meshHandle);
    handle->set_sharedMesh(nullptr);
    EXPECT_EQ(renderer->GetMesh(), nullptr);

    // This handle is created without BoundHandle, so no native renderer stands behind it and the
    // getter has to raise.
    api::SkinnedMeshRenderer* unbound = static_cast<api::SkinnedMeshRenderer*>(
        ScriptingObjectNew(ApiClass("OxlenEngine", "SkinnedMeshRenderer")));
    EXPECT_EQ(RaisedBy([&] { unbound->get_sharedMesh(); }), "System.NullReferenceException: ");
}
