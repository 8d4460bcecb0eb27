/*
 * Checks how a text mesh is stored, how large a mesh it builds and how it hands that mesh to a
 * renderer. The storage test starts from one hand-built byte image, TextMeshBytes, which backs the
 * plain, the byte-swapped and the tree-guided reads alike. The other tests start from NewTextMesh,
 * and the coordinates they expect depend on the centring it sets.
 */
#include "TextElementFixture.h"

#include "Runtime/testsupport/serialization/CommonStringPoolEnvironment.h"
#include "Runtime/testsupport/serialization/GuidedRead.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"
#include "Runtime/testsupport/serialization/StreamBytes.h"
#include "Runtime/testsupport/serialization/TreeDescription.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace
{
// googletest takes ownership of the environment, so nothing here deletes it. The constant exists
// for its initialiser, which registers the environment during static initialisation, before any
// test runs.
const ::testing::Environment* const g_TextMeshEnvironment =
    ::testing::AddGlobalTestEnvironment(new CommonStringPoolEnvironment);

// A text mesh's stored bytes: the component's game object reference, then its fields with distinct values.
std::vector<uint8_t> TextMeshBytes(bool bigEndian)
{
    // The order of the Add calls is the stored field order and must match the tree listed in the
    // test below. Distinct values make two swapped fields of the same type show up as a
    // difference.
    StreamBytes b(bigEndian);
    b.Add<int32_t>(0).Add<int64_t>(0);
    b.AddString("Sign");
    b.Add(0.5f).Add(2.0f).Add(1.5f);
    b.Add<int16_t>(7).Add<int16_t>(2);
    b.Add(3.0f).Add<int32_t>(20).Add<int32_t>(1);
    // The flag takes one byte, so the padding has to follow it before the four-byte integer that
    // starts the font reference.
    b.Add<uint8_t>(0).Align();
    b.Add<int32_t>(0).Add<int64_t>(0);
    // The colour goes in as raw bytes, so its order stays 10 20 30 40 in both byte orders, unlike
    // the numbers above.
    b.AddRaw(std::string_view("\x10\x20\x30\x40", 4));
    return b.Bytes();
}

class TextMeshComponentTest : public TextElementTest
{
protected:
    // A middle-centred text mesh of the font on an active object.
    TextMesh* NewTextMesh(const char* text, Font* of)
    {
        TextMesh* textMesh = NewOnObject<TextMesh>();
        textMesh->SetText(text);
        textMesh->SetFont(of->GetInstanceID());
        textMesh->SetAnchor(4);
        textMesh->SetAlignment(1);
        return textMesh;
    }
};
} // namespace

TEST_F(TextMeshComponentTest, TheStoredFormReadsInBothByteOrdersWritesBackAndNamesItsTree)
{
    for (bool bigEndian : {false, true})
    {
        const std::vector<uint8_t> stored = TextMeshBytes(bigEndian);
        TextMesh* textMesh = Produce<TextMesh>();
        // The read answers where it stopped. Comparing that with the size catches a field that is
        // skipped or read with the wrong width, even when the values happen to look right.
        const size_t end = bigEndian ? ReadFromBytes<SwappedStreamReadTransfer>(*textMesh, stored)
                                     : ReadFromBytes<StreamReadTransfer>(*textMesh, stored);
        EXPECT_EQ(end, stored.size()) << bigEndian;
        // Writing uses one byte order whichever way the bytes were read, so the swapped round is
        // also compared with the unswapped image.
        EXPECT_EQ(WriteToBytes(*textMesh), TextMeshBytes(false)) << bigEndian;
    }

    TextMesh* textMesh = Produce<TextMesh>();
    TypeTree tree;
    BuildStoredTree(*textMesh, tree);
    EXPECT_STREQ(tree.Root().GetType(), "TextMesh");
    EXPECT_EQ(tree.Root().GetNode().m_Version, 3);
    // Each entry gives name, type, flags and byte size. A reference is 12 bytes, four plus eight,
    // and -1 marks the text, whose length varies.
    EXPECT_THAT(DescribeChildren(tree.Root()),
                ElementsAre("m_GameObject PPtr<GameObject> 0x10041 12", "m_Text string 0x8000 -1",
                            "m_OffsetZ float 0x0 4", "m_CharacterSize float 0x0 4",
                            "m_LineSpacing float 0x0 4", "m_Anchor SInt16 0x0 2", "m_Alignment SInt16 0x0 2",
                            "m_TabSize float 0x0 4", "m_FontSize int 0x0 4", "m_FontStyle int 0x0 4",
                            "m_RichText bool 0x4000 1", "m_Font PPtr<Font> 0x0 12",
                            "m_Color ColorRGBA v2 0x0 4"));
    for (bool bigEndian : {false, true})
    {
        // Here the tree drives the read instead of the fixed field order. The swapped input is
        // derived from the same form, so the tree must be built before the bytes can be swapped.
        StoredForm form;
        BuildStoredTree(*textMesh, form.tree);
        form.bytes = TextMeshBytes(false);
        const std::vector<uint8_t> bytes = bigEndian ? SwappedStoredBytes(form) : form.bytes;
        TextMesh* read = Produce<TextMesh>();
        EXPECT_EQ(
            ReadGuided(*read, form.tree, bytes, bigEndian ? kTransferSwapEndianess : kNoTransferOptions),
            bytes.size());
        EXPECT_EQ(WriteToBytes(*read), form.bytes) << bigEndian;
    }
}

TEST_F(TextMeshComponentTest, TheMeshIsTheExtentsScaledByThePixelScaleCentredOnTheObject)
{
    // "WWWW" is 40 wide and one line of 10 high at pixel scale 0.1.
    StoredFontFields fields = TestFontFields();
    fields.lineSpacing = 10.0f;
    fields.pixelScale = 0.1f;
    TextMesh* textMesh = NewTextMesh("WWWW", MakeTestFont(fields));
    textMesh->UpdateMesh();
    Mesh* mesh = textMesh->GetMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->GetHideFlags(), 61u);
    const AABB& bounds = mesh->GetLocalAABB();
    // The anchor set by NewTextMesh puts the centre at the origin. The extent is half the size: 40
    // x 0.1 = 4 wide gives 2, and 10 x 0.1 = 1 high gives 0.5.
    EXPECT_NEAR(bounds.m_Center.x, 0.0f, 1e-6f);
    EXPECT_NEAR(bounds.m_Center.y, 0.0f, 1e-6f);
    EXPECT_NEAR(bounds.m_Extent.x, 2.0f, 1e-6f);
    EXPECT_NEAR(bounds.m_Extent.y, 0.5f, 1e-6f);
    // The glyphs' corners lie inside; the first "W" starts at the left edge.
    dynamic_array<Vector3f> positions(mesh->GetVertexCount(), Vector3f(), kMemTempAlloc);
    mesh->ExtractVertexArray(positions.data());
    EXPECT_NEAR(positions[0].x, -2.0f, 1e-6f);

    // An empty text: the four vertices of the end of the text and no triangles.
    textMesh->SetText("");
    // The mesh pointer from the first update is used again below, so the update has to rebuild the
    // same mesh object and not replace it.
    textMesh->UpdateMesh();
    EXPECT_EQ(mesh->GetVertexCount(), 4u);
    ASSERT_EQ(mesh->GetSubMeshCount(), 1u);
    EXPECT_EQ(mesh->GetSubMesh(0).indexCount, 0u);
}

TEST_F(TextMeshComponentTest, ARendererAddedLaterGetsTheMeshAndTheFontsMaterialForAnEmptyFirstSlot)
{
    Font* font = MakeTestFont();
    Material* fontMaterial = Produce<Material>();
    font->SetDefaultMaterial(fontMaterial->GetInstanceID());
    Material* own = Produce<Material>();
    // An empty slot, id 0, must take the font's material, while a slot that already holds a
    // material must keep it. Each round makes a new text mesh, so the cases share no renderer.
    for (Material* first : {static_cast<Material*>(nullptr), own})
    {
        TextMesh* textMesh = NewTextMesh("ab", font);
        MeshRenderer* renderer = Produce<MeshRenderer>();
        renderer->SetMaterialCount(1);
        renderer->SetMaterial(first != nullptr ? first->GetInstanceID() : 0, 0);
        // The renderer joins after the text mesh and no UpdateMesh call follows, so adding the
        // component must itself connect the two.
        textMesh->GetGameObject()->AddComponentInternal(renderer);
        EXPECT_EQ(renderer->GetSharedMeshID(), textMesh->GetMesh()->GetInstanceID());
        EXPECT_EQ(renderer->GetMaterialID(0), (first != nullptr ? first : fontMaterial)->GetInstanceID());
    }
    // A renderer without slots keeps none.
    TextMesh* textMesh = NewTextMesh("ab", font);
    // No SetMaterialCount here: the font's material may fill a slot but must not create one, while
    // the mesh is still assigned.
    MeshRenderer* renderer = Produce<MeshRenderer>();
    textMesh->GetGameObject()->AddComponentInternal(renderer);
    EXPECT_EQ(renderer->GetMaterialCount(), 0);
    EXPECT_EQ(renderer->GetSharedMeshID(), textMesh->GetMesh()->GetInstanceID());
}
