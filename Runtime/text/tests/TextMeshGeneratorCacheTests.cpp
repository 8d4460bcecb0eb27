/*
 * Checks the cache that hands out generated text meshes: which settings share an entry, what its
 * mesh holds, when unused entries go, and how cursor positions and indices are found from an
 * entry. Requests go through Get, which varies just the fields of a Request and the font, so a
 * different entry can be traced to the one field a test changed. The purge test depends on the
 * frame count, which it advances by the fixture's clock before and after its request.
 */
#include "TestBitmapFont.h"

#include "Runtime/testsupport/ReportCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class TextMeshCacheTest : public TextMeshTest
{
protected:
    // The font is made after the base's SetUp, since it is an object of the model started there.
    void SetUp() override
    {
        TextMeshTest::SetUp();
        font = MakeTestFont();
    }

    // The cached text in the test font, left-aligned in the upper left corner, white, with the settings
    // a test changes.
    struct Request
    {
        std::u16string text = u"ab\ncd";
        int32_t anchor = 0;
        int32_t alignment = 0;
        ColorRGBA32 color{0xFF, 0xFF, 0xFF, 0xFF};
        int32_t fontSize = 0;
        int32_t fontStyle = 0;
        float scale = 1.0f;
    };
    // The settings written out here are the same in each call and so cannot tell two entries
    // apart. Without a font given, the test font is used.
    GeneratedTextMesh* Get(const Request& request, Font* of = nullptr)
    {
        return GetGeneratedTextMesh(request.text.data(), static_cast<int32_t>(request.text.size()),
                                    of != nullptr ? of : font, request.anchor, request.alignment, false,
                                    false, request.color, request.fontSize, 0.0f, 4.0f, 1.0f, request.scale,
                                    request.fontStyle);
    }

    Font* font = nullptr;
};
} // namespace

TEST_F(TextMeshCacheTest, EqualSettingsShareOneEntryAndItsMesh)
{
    GeneratedTextMesh* entry = Get(Request());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(Get(Request()), entry);
    // The entry holds its mesh by instance ID, not by pointer, so the ID can be looked up even
    // after the mesh is gone.
    const Mesh* mesh = DereferencePPtr<Mesh>(entry->mesh);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->GetHideFlags(), 61u);
    EXPECT_EQ(mesh->GetVertexCount(), 5u * 4u + 4u);
    ASSERT_EQ(mesh->GetSubMeshCount(), 1u);
    // Five characters have vertices, but the line feed and the end draw nothing: four glyphs of
    // two triangles each.
    EXPECT_EQ(mesh->GetSubMesh(0).indexCount, 4u * 6u);
    // Each line has two glyphs 5 wide, and the two lines are 12 high each.
    EXPECT_EQ(entry->extents, Rectf(0.0f, 0.0f, 10.0f, 24.0f));
    // One cursor before each of the five characters and one after the last.
    EXPECT_EQ(entry->cursors.size(), 6u);
    // The bounds are the extents', for the mesh and its sub-mesh over every vertex.
    EXPECT_EQ(mesh->GetLocalAABB().m_Center, Vector3f(5.0f, 12.0f, 0.0f));
    // The extent of a bounding box is half its size: 10 x 24 gives 5 and 12.
    EXPECT_EQ(mesh->GetLocalAABB().m_Extent, Vector3f(5.0f, 12.0f, 0.0f));
    EXPECT_EQ(mesh->GetSubMesh(0).vertexCount, mesh->GetVertexCount());
    EXPECT_EQ(mesh->GetSubMesh(0).localAABB.m_Extent, Vector3f(5.0f, 12.0f, 0.0f));
    // Position, colour and uv0 of the quads: the second corner of "b" and its uv.
    const uint32_t count = mesh->GetVertexCount();
    dynamic_array<Vector3f> positions(count, Vector3f(), kMemTempAlloc);
    dynamic_array<ColorRGBA32> colors(count, ColorRGBA32(), kMemTempAlloc);
    dynamic_array<Vector2f> uvs(count, Vector2f(), kMemTempAlloc);
    mesh->ExtractVertexArray(positions.data());
    mesh->ExtractColorArray(colors.data());
    mesh->ExtractUvArray(0, 2, &uvs.data()->x);
    // Vertex 5 is the second corner of character 1. "b" starts at 5 and is 5 wide; its texture
    // rectangle ends at 0.125 + 0.0625 = 0.1875 and 0.25 + 0.125 = 0.375.
    EXPECT_EQ(positions[5].x, 10.0f);
    EXPECT_EQ(uvs[5], Vector2f(0.1875f, 0.375f));
    EXPECT_EQ(colors[5], ColorRGBA32(0xFF, 0xFF, 0xFF, 0xFF));

    Request otherColor;
    // One step of alpha is enough to need another entry.
    otherColor.color.a = 0xFE;
    Request otherScale;
    otherScale.scale = 2.0f;
    ReportCapture reports;
    reports.Ignore("only supported for dynamic fonts",
                   "the bitmap font is asked for its glyphs at twice its size");
    EXPECT_NE(Get(otherColor), entry);
    EXPECT_NE(Get(otherScale), entry);
    EXPECT_NE(Get(otherScale), Get(otherColor));

    // A dynamic font keys on its style; a bitmap font takes none.
    Font* dynamic = MakeDynamicFont(ReadFontFile("DejaVuSans.ttf"), 16);
    Request bold;
    bold.fontStyle = 1;
    EXPECT_NE(Get(bold, dynamic), Get(Request(), dynamic));
    EXPECT_EQ(Get(bold, dynamic)->fontStyle, 1);
}

// The mesh has four vertices for every character and four for the end; those of the glyphs take the text's
// colour, the others (the line break's empty quad, the end's) the default vertex: white, uv0 at zero.
TEST_F(TextMeshCacheTest, VerticesOfNoGlyphAreWhiteWithUvZero)
{
    Request red;
    red.color = ColorRGBA32(0xFF, 0x00, 0x00, 0xFF);
    GeneratedTextMesh* entry = Get(red);
    ASSERT_NE(entry, nullptr);
    const Mesh* mesh = DereferencePPtr<Mesh>(entry->mesh);
    ASSERT_NE(mesh, nullptr);
    const uint32_t count = mesh->GetVertexCount();
    ASSERT_EQ(count, 5u * 4u + 4u);
    dynamic_array<ColorRGBA32> colors(count, ColorRGBA32(), kMemTempAlloc);
    // Filled with ones, so that a zero found below must have come from the mesh.
    dynamic_array<Vector2f> uvs(count, Vector2f(1.0f, 1.0f), kMemTempAlloc);
    mesh->ExtractColorArray(colors.data());
    mesh->ExtractUvArray(0, 2, &uvs.data()->x);
    for (uint32_t vertex = 0; vertex < count; ++vertex)
    {
        // Vertices 0 to 7 are "ab", 8 to 11 the line feed, 12 to 19 "cd" and 20 to 23 the end.
        const bool ofAGlyph = vertex < 8 || (vertex >= 12 && vertex < 20);
        if (ofAGlyph)
            EXPECT_EQ(colors[vertex], red.color) << "vertex " << vertex;
        else
            EXPECT_TRUE(colors[vertex] == ColorRGBA32(0xFF, 0xFF, 0xFF, 0xFF) && uvs[vertex] == Vector2f())
                << "vertex " << vertex;
    }
}

TEST_F(TextMeshCacheTest, ABitmapFontTakesNoSizeAndWarnsOncePerNewEntry)
{
    Request sized;
    sized.fontSize = 24;
    ReportCapture reports;
    GeneratedTextMesh* entry = Get(sized);
    // The size is dropped before the lookup, so the repeated request and the one without a size
    // both find the entry made first, and the warning is not given again.
    EXPECT_EQ(Get(sized), entry);
    EXPECT_EQ(Get(Request()), entry);
    EXPECT_EQ(entry->fontSize, 0);
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_EQ(reports.Reports()[0].text,
              "Font size and style overrides are only supported for dynamic fonts.");
}

TEST_F(TextMeshCacheTest, TheAnyAnchorMatchesEveryAnchorAndAlignmentThreeFollowsTheAnchor)
{
    Request centred;
    centred.anchor = 4;
    centred.alignment = 3;
    GeneratedTextMesh* entry = Get(centred);
    // Anchor 4 is the middle one of three rows of three, so its column, 4 % 3 = 1, becomes the
    // alignment.
    EXPECT_EQ(entry->alignment, 1);
    Request any;
    // With anchor 9 the alignment does not count either: the request asks for 2 and still gets the
    // entry aligned by 1.
    any.anchor = 9;
    any.alignment = 2;
    EXPECT_EQ(Get(any), entry);

    Request fresh = any;
    fresh.text = u"new";
    GeneratedTextMesh* made = Get(fresh);
    EXPECT_NE(made, entry);
    // With nothing to match, the entry is made with the upper left anchor.
    EXPECT_EQ(made->anchor, 0);
}

TEST_F(TextMeshCacheTest, EntriesUnusedForMoreThanFiveFramesArePurged)
{
    frames.AdvanceTo(10);
    // Just the ID is kept, because the purge below removes the entry itself. This request is the
    // entry's last use, at frame 10.
    const int32_t mesh = Get(Request())->mesh;
    frames.AdvanceTo(15);
    PurgeUnusedTextMeshes();
    // 15 - 10 = 5 frames is not yet more than five; at 16 it is 6. Looking up the mesh does not
    // count as a use of the entry.
    EXPECT_NE(DereferencePPtr<Mesh>(mesh), nullptr);
    frames.AdvanceTo(16);
    PurgeUnusedTextMeshes();
    EXPECT_EQ(DereferencePPtr<Mesh>(mesh), nullptr);
    EXPECT_NE(Get(Request())->mesh, mesh);
}

TEST_F(TextMeshCacheTest, CursorsAreClampedToTheTextAndOffsetByTheAnchor)
{
    const GeneratedTextMesh& entry = *Get(Request());
    const Rectf rect(100.0f, 200.0f, 40.0f, 30.0f);
    EXPECT_EQ(GetAnchorOffset(entry, rect), Vector2f(100.0f, 200.0f));
    // -3 is taken as 0. Position 4 lies one glyph into the second line, 100 + 5 and 200 + 12, and
    // 100 is taken as 5, the end of the text.
    EXPECT_EQ(GetCursorPosition(entry, rect, -3), Vector2f(100.0f, 200.0f));
    EXPECT_EQ(GetCursorPosition(entry, rect, 4), Vector2f(105.0f, 212.0f));
    EXPECT_EQ(GetCursorPosition(entry, rect, 100), Vector2f(110.0f, 212.0f));

    // The lower right anchor: the block's height (24) is taken from the rectangle's.
    Request lowerRight;
    lowerRight.anchor = 8;
    // x is the rectangle's right edge, 100 + 40, with no text width taken off; y is 200 + 30 - 24.
    EXPECT_EQ(GetAnchorOffset(*Get(lowerRight), rect), Vector2f(140.0f, 206.0f));
}

TEST_F(TextMeshCacheTest, APointLeftOfALineFindsItsFirstCharacterAndRightOfItItsEnd)
{
    const GeneratedTextMesh& entry = *Get(Request());
    const Rectf rect(0.0f, 0.0f, 100.0f, 100.0f);
    struct Case
    {
        Vector2f point;
        int32_t index;
    };
    // Lines are 12 high, so y 15 falls on the second one. Within a line the nearer cursor wins:
    // between those at 5 and 10, x 6 gives 1 and x 8 gives 2. Right of the first line the result
    // is 2, before the line feed.
    const Case cases[] = {
        {{-5.0f, 15.0f}, 3}, {{50.0f, 3.0f}, 2}, {{6.0f, 3.0f}, 1}, {{8.0f, 3.0f}, 2}, {{50.0f, 15.0f}, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetCursorIndexAtPosition(entry, rect, c.point), c.index) << c.point.x << ", " << c.point.y;
}
