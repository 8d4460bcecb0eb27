/*
 * Checks how a skinned mesh renderer passes through serialization: the layout of its stored tree,
 * the values that reads bring back, and the order in which object references are remapped. One
 * renderer with known bones and a root bone feeds these checks, the remapping last because it
 * changes the IDs. A second test stores a small struct shaped like older data and reads it into a
 * current renderer.
 */
#include "Runtime/meshes/tests/EveryReadChecks.h"
#include "Runtime/meshes/tests/SkinnedMeshRendererFixture.h"
#include "Runtime/serialization/transfer/PPtrTransfer.h"
#include "Runtime/serialization/transfer/ReferenceRemapTransfer.h"
#include "Runtime/testsupport/serialization/NotingIDFunctor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace
{
TEST_F(SkinnedMeshRendererTest, TheStoredFieldsFollowTheRenderersInEveryTransferKind)
{
    auto* renderer = Produce<SkinnedMeshRenderer>();
    renderer->SetQuality(2);
    renderer->SetUpdateWhenOffscreen(true);
    const int32_t bones[] = {31, 0};
    renderer->SetBones(bones, 2);
    renderer->SetRootBone(33);
    TypeTree tree;
    BuildStoredTree(*renderer, tree);
    const std::vector<std::string> fields = DescribeChildren(tree.Root());
    ASSERT_GE(fields.size(), 8u);
    // Only the last eight children are compared, so fields stored ahead of them may change; the
    // size assertion keeps end() - 8 inside the vector.
    EXPECT_THAT(std::vector<std::string>(fields.end() - 8, fields.end()),
                ElementsAre("m_Quality int 0x800 4", "m_UpdateWhenOffscreen bool 0x4800 1",
                            "m_Mesh PPtr<Mesh> 0x0 12", "m_Bones vector 0x4001 -1",
                            "m_BlendShapeWeights vector 0x0 -1", "m_RootBone PPtr<Transform> 0x0 12",
                            "m_AABB AABB 0x0 24", "m_DirtyAABB bool 0x4001 1"));
    ExpectEveryReadGivesTheValues<SkinnedMeshRenderer>(
        *renderer,
        [](SkinnedMeshRenderer& read)
        {
            EXPECT_EQ(read.GetBonesPerVertex(), 2);
            ASSERT_EQ(read.GetBones().size(), 2u);
            EXPECT_EQ(read.GetBones()[0].GetInstanceID(), 31);
            EXPECT_TRUE(read.IsBoundsCacheDirty());
        },
        3);

    NotingIDFunctor functor;
    ReferenceRemapTransfer transfer(kNoTransferOptions, functor, true);
    renderer->RemapObjectReferences(transfer);
    // The mesh comes first with ID 0, then bones 31 and 0 noted with 1, then root bone 33. New IDs
    // are written back, so bone 31 reads as 131 afterwards.
    EXPECT_THAT(std::vector<std::string>(functor.visits.end() - 4, functor.visits.end()),
                ElementsAre("0/0", "31/1", "0/1", "33/0"));
    EXPECT_EQ(renderer->GetBones()[0].GetInstanceID(), 131);
}

// The renderer as older data stores it: the mesh under its former name.
struct OlderSkinnedMeshRendererData
{
    PPtr<Mesh> mesh;

    static const char* GetTypeString() { return "SkinnedMeshRenderer"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        // The type string is the renderer's own and the mesh is all that is stored, so the read
        // depends on this one name.
        transfer.Transfer(mesh, "m_LodMesh");
    }
};

TEST_F(SkinnedMeshRendererTest, DataStoringTheFormerMeshNameReadsIntoTheMesh)
{
    Mesh* mesh = MakeSkinnedMesh();
    OlderSkinnedMeshRendererData older;
    older.mesh.SetInstanceID(mesh->GetInstanceID());
    StoredForm form = MakeStoredForm(older);
    auto* renderer = Produce<SkinnedMeshRenderer>();
    ReadGuided(*renderer, form.tree, form.bytes);
    EXPECT_EQ(renderer->GetMesh(), mesh);
}
} // namespace
