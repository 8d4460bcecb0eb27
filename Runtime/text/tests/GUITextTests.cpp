/*
 * Checks a GUI text from its stored bytes to the matrices it sends to the graphics device. The
 * storage test reads one set of bytes in both byte orders, by a plain read and by one guided by
 * the type tree, and expects the same bytes back. The layout tests compare the screen rectangle
 * with hand-worked numbers and, for two of them, the recorded device calls with the matching
 * transform. The last test follows the choice of font and material down to the case where no font
 * is left. They share a font made anew in the set-up and a device whose call list is cleared
 * before each checked rendering.
 */
#include "TextElementFixture.h"

#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/serialization/CommonStringPoolEnvironment.h"
#include "Runtime/testsupport/serialization/GuidedRead.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"
#include "Runtime/testsupport/serialization/StreamBytes.h"
#include "Runtime/testsupport/serialization/TreeDescription.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace
{
// The constant exists so that the registration runs during static initialisation, before the tests
// start. GoogleTest takes ownership of the environment and deletes it.
const ::testing::Environment* const g_GUITextEnvironment =
    ::testing::AddGlobalTestEnvironment(new CommonStringPoolEnvironment);

// A GUI text's stored bytes: the behaviour's game object reference and enabled flag, then its fields with
// distinct values; references carry instance IDs (a stream outside a file).
std::vector<uint8_t> GUITextBytes(bool bigEndian)
{
    StreamBytes b(bigEndian);
    // A reference is a 4-byte and an 8-byte integer, 12 bytes in all. The one-byte flag after it
    // makes 13, so the alignment pads to 16 before the text begins.
    b.Add<int32_t>(0).Add<int64_t>(0).Add<uint8_t>(1).Align();
    b.AddString("Hi!");
    b.Add<int16_t>(4).Add<int16_t>(2);
    b.Add(1.5f).Add(-2.5f);
    b.Add(1.25f).Add(8.0f);
    b.Add<int32_t>(0).Add<int64_t>(0);
    b.Add<int32_t>(0).Add<int64_t>(0);
    b.Add<int32_t>(24).Add<int32_t>(2);
    // The colour goes in as raw bytes because its four channels are single bytes and keep their
    // order in both byte orders.
    b.AddRaw(std::string_view("\x10\x20\x30\x40", 4));
    // The two flags differ, so reading them in the wrong order would not go unnoticed.
    b.Add<uint8_t>(0).Add<uint8_t>(1);
    return b.Bytes();
}

class GUITextTest : public TextElementTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to run first, since the font is produced in the environment it
        // prepares.
        TextElementTest::SetUp();
        font = MakeTestFont();
    }

    // A pixel-correct text of the test font at the viewport point, with a material of its own.
    GUIText* NewText(const char* text, const Vector3f& position)
    {
        // The position is a share of the viewport, not pixels: 0.5 across 1024 pixels is 512. Font
        // and material are handed over as instance IDs, where 0 means none.
        GUIText* element = NewOnObject<GUIText>(position);
        element->SetText(text);
        element->SetFont(font->GetInstanceID());
        element->SetMaterial(Produce<Material>()->GetInstanceID());
        return element;
    }
    // The world matrices the device was given.
    std::vector<std::string> WorldMatrices() const
    {
        std::vector<std::string> matrices;
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test. The prefix with its space is 15 characters long, so what is kept is the
        // bare list of numbers, in the order of the calls.
        for (const std::string& call : device.calls)
            if (call.rfind("SetWorldMatrix ", 0) == 0)
                matrices.push_back(call.substr(15));
        return matrices;
    }

    Font* font = nullptr;
};
} // namespace

TEST_F(GUITextTest, TheStoredFormReadsInBothByteOrdersWritesBackAndNamesItsTree)
{
    for (bool bigEndian : {false, true})
    {
        const std::vector<uint8_t> stored = GUITextBytes(bigEndian);
        GUIText* text = Produce<GUIText>();
        const size_t end = bigEndian ? ReadFromBytes<SwappedStreamReadTransfer>(*text, stored)
                                     : ReadFromBytes<StreamReadTransfer>(*text, stored);
        // The end position must equal the size, which catches a field read too short or too long
        // even if the values before it are right.
        EXPECT_EQ(end, stored.size()) << bigEndian;
        EXPECT_EQ(text->GetText(), "Hi!");
        // Writing uses the native order, so both passes compare with the bytes that are not
        // big-endian.
        EXPECT_EQ(WriteToBytes(*text), GUITextBytes(false)) << bigEndian;
    }

    GUIText* text = Produce<GUIText>();
    TypeTree tree;
    BuildStoredTree(*text, tree);
    EXPECT_STREQ(tree.Root().GetType(), "GUIText");
    EXPECT_EQ(tree.Root().GetNode().m_Version, 3);
    // Each entry gives a field's name, type, flags and byte size, in stored order; -1 stands for a
    // size that varies, as for the text.
    EXPECT_THAT(DescribeChildren(tree.Root()),
                ElementsAre("m_GameObject PPtr<GameObject> 0x10041 12", "m_Enabled UInt8 0x4101 1",
                            "m_Text string 0x8800 -1", "m_Anchor SInt16 0x800 2",
                            "m_Alignment SInt16 0x800 2", "m_PixelOffset Vector2f 0x200000 8",
                            "m_LineSpacing float 0x0 4", "m_TabSize float 0x0 4", "m_Font PPtr<Font> 0x0 12",
                            "m_Material PPtr<Material> 0x0 12", "m_FontSize int 0x0 4",
                            "m_FontStyle int 0x0 4", "m_Color ColorRGBA v2 0x0 4",
                            "m_PixelCorrect bool 0x0 1", "m_RichText bool 0x0 1"));
    // The guided read over the tree gives the plain read's values in both byte orders.
    for (bool bigEndian : {false, true})
    {
        StoredForm form;
        BuildStoredTree(*text, form.tree);
        form.bytes = GUITextBytes(false);
        // The swapped bytes are derived from the native ones with the help of the tree, so this
        // pass tests the tree's description of the fields as well.
        const std::vector<uint8_t> bytes = bigEndian ? SwappedStoredBytes(form) : form.bytes;
        GUIText* read = Produce<GUIText>();
        EXPECT_EQ(
            ReadGuided(*read, form.tree, bytes, bigEndian ? kTransferSwapEndianess : kNoTransferOptions),
            bytes.size());
        EXPECT_EQ(WriteToBytes(*read), form.bytes) << bigEndian;
    }
}

TEST_F(GUITextTest, PixelCorrectTextStartsAtTheRoundedPointPlusTheOffset)
{
    GUIText* text = NewText("ab", Vector3f(0.5f, 0.5f, 0.0f));
    // An offset too small to reach the next whole pixel: 512 + 0.4 still ends at 512, in the
    // rectangle and in the matrix. The vertical origin is 0.5 of 768, which is 384, and 12 less
    // gives the lower edge 372.
    text->SetPixelOffset(Vector2f(0.4f, 0.0f));
    // The test font's "ab" is 10 wide and one line of 12 high; the block hangs down from the origin.
    EXPECT_EQ(text->GetScreenRect(Rectf(0.0f, 0.0f, 1024.0f, 768.0f)), Rectf(512.0f, 372.0f, 10.0f, 12.0f));

    // Drops the calls recorded so far, so that the matrices below come from this one rendering.
    device.calls.clear();
    text->RenderGUIElement(Rectf(0.0f, 0.0f, 1024.0f, 768.0f));
    // translation (512, 384) x scale (1, -1, 1) x translation (0, 0), then the saved matrix put back.
    EXPECT_THAT(WorldMatrices(), ElementsAre("1,0,0,0,0,-1,0,0,0,0,1,0,512,384,0,1", ::testing::_));
}

TEST_F(GUITextTest, MiddleCentreCentresTheTextOnThePoint)
{
    GUIText* text = NewText("ab", Vector3f(0.25f, 0.5f, 0.0f));
    text->SetAnchor(4);
    text->SetAlignment(1);
    const Rectf rect = text->GetScreenRect(Rectf(0.0f, 0.0f, 1024.0f, 768.0f));
    // The point is 0.25 of 1024 and 0.5 of 768, so (256, 384). With a width of 10 the left edge is
    // 251, and 251 + 5 gives 256; with a height of 12 the lower edge is 378, and 378 + 6 gives
    // 384.
    EXPECT_EQ(rect.x + rect.width / 2.0f, 256.0f);
    EXPECT_EQ(rect.y + rect.height / 2.0f, 384.0f);
    EXPECT_EQ(rect.width, 10.0f);
}

TEST_F(GUITextTest, OneFontPixelIsAFixedShareOfTheViewportWhenNotPixelCorrect)
{
    StoredFontFields fields = TestFontFields();
    fields.pixelScale = 1.0f;
    GUIText* text = NewText("W", Vector3f(0.5f, 0.5f, 0.0f));
    // Replaces the font NewText has set, so that the one with the changed pixel scale is measured.
    text->SetFont(MakeTestFont(fields)->GetInstanceID());
    text->SetPixelCorrect(false);
    // "W" is 10 font pixels wide: each 0.05 of the viewport, so half the 1024 pixels.
    const Rectf rect = text->GetScreenRect(Rectf(0.0f, 0.0f, 1024.0f, 768.0f));
    // Compared with a tolerance because 0.05 has no exact binary form. Ten font pixels give 10 x
    // 0.05 = 0.5 of the width, from 512 to the right edge at 1024.
    EXPECT_FLOAT_EQ(rect.width, 512.0f);
    EXPECT_FLOAT_EQ(rect.x, 512.0f);

    device.calls.clear();
    text->RenderGUIElement(Rectf(0.0f, 0.0f, 1024.0f, 768.0f));
    // translation (0.5, 0.5) x scale (0.05, -0.05, 1) over the 0..1 projection.
    EXPECT_THAT(WorldMatrices(), ::testing::Contains("0.05,0,0,0,0,-0.05,0,0,0,0,1,0,0.5,0.5,0,1"));
}

TEST_F(GUITextTest, TheElementsMaterialReplacesTheFontsAndWithoutTheDefaultFontNothingIsDrawn)
{
    Material* fontMaterial = Produce<Material>();
    font->SetDefaultMaterial(fontMaterial->GetInstanceID());
    GUIText* text = NewText("ab", Vector3f(0.5f, 0.5f, 0.0f));
    Font* foundFont = nullptr;
    Material* foundMaterial = nullptr;
    ASSERT_TRUE(text->GetFontAndMaterial(foundFont, foundMaterial));
    EXPECT_EQ(foundFont, font);
    // NewText does not hand out the material it makes, so the test can only tell that the one
    // found is not the font's.
    EXPECT_NE(foundMaterial, fontMaterial);
    // With no material of its own the text falls back to the default material of its font.
    text->SetMaterial(0);
    ASSERT_TRUE(text->GetFontAndMaterial(foundFont, foundMaterial));
    EXPECT_EQ(foundMaterial, fontMaterial);

    // No font of its own and no built-in font to fall back on.
    text->SetFont(0);
    ReportCapture reports;
    device.calls.clear();
    text->RenderGUIElement(Rectf(0.0f, 0.0f, 1024.0f, 768.0f));
    EXPECT_EQ(text->GetScreenRect(Rectf(0.0f, 0.0f, 1024.0f, 768.0f)), Rectf(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(WorldMatrices().empty());
    // Drawing and measuring each look for the font and report once, which makes two. The count is
    // asserted before the loop, which would pass without checking anything if there were no
    // reports.
    ASSERT_TRUE(reports.ExpectReportCount(2));
    for (const auto& report : reports.Reports())
    {
        EXPECT_EQ(report.text, "Couldn't load default font!");
        EXPECT_EQ(report.mode, kReportLog);
    }
}
