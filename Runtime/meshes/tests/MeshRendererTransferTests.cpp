/*
 * Checks the stored form of the mesh filter, mesh renderer and sprite renderer. Each test sets
 * values on a fresh object, compares the type tree built from it with the expected field lines,
 * then has every read kind bring the values back. A remap pass with a noting functor follows,
 * which shows the object references and their flags as the transfer visits them. The last test
 * stores a stand-alone struct under an older field name and reads it into a real filter.
 */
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
// Registered during static initialization, because GoogleTest must know an environment before the
// tests are run; GoogleTest takes ownership of it and deletes it.
const ::testing::Environment* const g_Environment =
    ::testing::AddGlobalTestEnvironment(new CommonStringPoolEnvironment);

TEST_F(MeshRendererTest, TheFilterStoresItsMeshInEveryTransferKind)
{
    MeshFilter* filter = Produce<MeshFilter>();
    // No object has this ID: the reference is stored as a number and need not resolve.
    filter->SetSharedMesh(42);
    TypeTree tree;
    BuildStoredTree(*filter, tree);
    // Both references take 12 bytes. The flags shown here in hexadecimal come back in decimal from
    // the functor below.
    EXPECT_THAT(DescribeChildren(tree.Root()),
                ElementsAre("m_GameObject PPtr<GameObject> 0x10041 12", "m_Mesh PPtr<Mesh> 0x800 12"));
    ExpectEveryReadGivesTheValues<MeshFilter>(*filter,
                                              [](MeshFilter& read) { EXPECT_EQ(read.GetSharedMesh(), 42); });

    NotingIDFunctor functor;
    ReferenceRemapTransfer transfer(kNoTransferOptions, functor, true);
    filter->RemapObjectReferences(transfer);
    // Each visit reads ID/flags: 65601 is 0x10041 and 2048 is 0x800, the flags of the two tree
    // lines above.
    EXPECT_THAT(functor.visits, ElementsAre("0/65601", "42/2048"));
    // The functor answers an ID with that ID plus 100, so 42 becomes 142, which proves the answer
    // is written back.
    EXPECT_EQ(filter->GetSharedMesh(), 142);
}

TEST_F(MeshRendererTest, TheRendererStoresItsAdditionalStreamsAfterTheRenderersFields)
{
    Mesh* streams = MakeMesh(3);
    MeshRenderer* renderer = Produce<MeshRenderer>();
    renderer->SetMaterialCount(2);
    renderer->SetMaterial(5, 1);
    // The read-back compares the resolved pointer, so this has to be a live mesh, unlike the
    // material ID 5 above.
    renderer->SetAdditionalVertexStreams(streams->GetInstanceID());
    TypeTree tree;
    BuildStoredTree(*renderer, tree);
    const std::vector<std::string> fields = DescribeChildren(tree.Root());
    // Sixteen fields come from the base renderer; the seventeenth is the streams reference.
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
    // The additional streams are the last reference visited, with the flags 0x1 of their tree
    // line.
    EXPECT_EQ(functor.visits.back(), std::to_string(streams->GetInstanceID()) + "/1");
}

TEST_F(MeshRendererTest, TheSpriteRendererStoresItsSpriteAndColourAlignedAfterTheRenderersFields)
{
    SpriteRenderer* renderer = Produce<SpriteRenderer>();
    renderer->SetSprite(31);
    renderer->SetColor(ColorRGBA(0.25f, 0.5f, 0.75f, 0.125f));
    TypeTree tree;
    BuildStoredTree(*renderer, tree);
    const std::vector<std::string> fields = DescribeChildren(tree.Root());
    // An assertion that ends the test, since the two lines below index the list at 16 and 17.
    ASSERT_EQ(fields.size(), 18u);
    EXPECT_EQ(fields[16], "m_Sprite PPtr<Sprite> 0x0 12");
    // 16 bytes are four floats; the 0x4000 bit in the flags asks for alignment after the field.
    EXPECT_EQ(fields[17], "m_Color ColorRGBA 0x204000 16");
    ExpectEveryReadGivesTheValues<SpriteRenderer>(*renderer,
                                                  [](SpriteRenderer& read)
                                                  {
                                                      EXPECT_EQ(read.GetSpriteID(), 31);
                                                      EXPECT_EQ(read.GetColor(),
                                                                ColorRGBA(0.25f, 0.5f, 0.75f, 0.125f));
                                                  });

    NotingIDFunctor functor;
    ReferenceRemapTransfer transfer(kNoTransferOptions, functor, true);
    renderer->RemapObjectReferences(transfer);
    EXPECT_EQ(functor.visits.back(), "31/0");
    // 31 plus the functor's 100.
    EXPECT_EQ(renderer->GetSpriteID(), 131);
}

// The filter as older data stores it: the mesh under its former name.
struct OlderMeshFilterData
{
    PPtr<Mesh> mesh;

    // The same type name as the real filter, so the tree describes a filter with another field
    // name.
    static const char* GetTypeString() { return "MeshFilter"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        // The name under which the tree lists the field; a guided read finds fields by it.
        transfer.Transfer(mesh, "m_LodMesh");
    }
};

TEST_F(MeshRendererTest, DataStoringTheFormerMeshNameReadsIntoTheMesh)
{
    OlderMeshFilterData older;
    older.mesh.SetInstanceID(77);
    StoredForm form = MakeStoredForm(older);
    MeshFilter* filter = Produce<MeshFilter>();
    // The stored tree has no "m_Mesh", so the filter has to accept the former name to get 77.
    ReadGuided(*filter, form.tree, form.bytes);
    EXPECT_EQ(filter->GetSharedMesh(), 77);
}
} // namespace
