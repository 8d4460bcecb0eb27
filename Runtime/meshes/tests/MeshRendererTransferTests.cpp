#include "Runtime/meshes/tests/EveryReadChecks.h"
#include "Runtime/meshes/tests/MeshRendererFixture.h"

#include "Runtime/serialization/transfer/PPtrTransfer.h"
#include "Runtime/serialization/transfer/ReferenceRemapTransfer.h"
#include "Runtime/testsupport/serialization/CommonStringPoolEnvironment.h"
#include "Runtime/testsupport/serialization/GuidedRead.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"
#include "Runtime/testsupport/serialization/NotingIDFunctor.h"
#include "Runtime/testsupport/serialization/TreeDescription.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace
{
const ::testing::Environment* const g_Environment =
    ::testing::AddGlobalTestEnvironment(new CommonStringPoolEnvironment);

TEST_F(MeshRendererTest, TheFilterStoresItsMeshInEveryTransferKind)
{
    MeshFilter* filter = Produce<MeshFilter>();
    filter->SetSharedMesh(42);
    TypeTree tree;
    BuildStoredTree(*filter, tree);
    EXPECT_THAT(DescribeChildren(tree.Root()),
                ElementsAre("m_GameObject PPtr<GameObject> 0x10041 12", "m_Mesh PPtr<Mesh> 0x800 12"));
    ExpectEveryReadGivesTheValues<MeshFilter>(*filter,
                                              [](MeshFilter& read) { EXPECT_EQ(read.GetSharedMesh(), 42); });

    NotingIDFunctor functor;
    ReferenceRemapTransfer transfer(kNoTransferOptions, functor, true);
    filter->RemapObjectReferences(transfer);
    EXPECT_THAT(functor.visits, ElementsAre("0/65601", "42/2048"));
    EXPECT_EQ(filter->GetSharedMesh(), 142);
}

TEST_F(MeshRendererTest, TheRendererStoresItsAdditionalStreamsAfterTheRenderersFields)
{
    Mesh* streams = MakeMesh(3);
    MeshRenderer* renderer = Produce<MeshRenderer>();
    renderer->SetMaterialCount(2);
    renderer->SetMaterial(5, 1);
    renderer->SetAdditionalVertexStreams(streams->GetInstanceID());
    TypeTree tree;
    BuildStoredTree(*renderer, tree);
    const std::vector<std::string> fields = DescribeChildren(tree.Root());
    EXPECT_EQ(fields.size(), 17u);
    EXPECT_EQ(fields.back(), "m_AdditionalVertexStreams PPtr<Mesh> 0x1 12");
    ExpectEveryReadGivesTheValues<MeshRenderer>(*renderer,
                                                [streams](MeshRenderer& read)
                                                {
                                                    EXPECT_EQ(read.GetMaterialCount(), 2);
                                                    EXPECT_EQ(read.GetMaterialID(1), 5);
                                                    EXPECT_EQ(read.GetAdditionalVertexStreams(), streams);
                                                });

    NotingIDFunctor functor;
    ReferenceRemapTransfer transfer(kNoTransferOptions, functor, true);
    renderer->RemapObjectReferences(transfer);
    EXPECT_EQ(functor.visits.back(), std::to_string(streams->GetInstanceID()) + "/1");
}

// The filter as older data stores it: the mesh under its former name.
struct OlderMeshFilterData
{
    PPtr<Mesh> mesh;

    static const char* GetTypeString() { return "MeshFilter"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(mesh, "m_LodMesh");
    }
};

TEST_F(MeshRendererTest, DataStoringTheFormerMeshNameReadsIntoTheMesh)
{
    OlderMeshFilterData older;
    older.mesh.SetInstanceID(77);
    StoredForm form = MakeStoredForm(older);
    MeshFilter* filter = Produce<MeshFilter>();
    ReadGuided(*filter, form.tree, form.bytes);
    EXPECT_EQ(filter->GetSharedMesh(), 77);
}
} // namespace
