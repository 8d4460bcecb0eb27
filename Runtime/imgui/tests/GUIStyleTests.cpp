/*
 * Pins down how a GUI style is copied, stored, described as a type tree, read from an older layout
 * and walked for references. One sample style feeds the copy, storage, guided read and remap
 * tests; its written bytes are compared with an image built by hand in the same field order.
 * Reading goes the other way: bytes go into a style that is then written again, so one byte
 * comparison covers the stored fields. The clip offset is outside the stored form and is checked
 * on its own.
 */
#include "Runtime/imgui/GUIStyle.h"
#include "Runtime/serialization/transfer/ReferenceRemapTransfer.h"
#include "Runtime/testsupport/serialization/CommonStringPoolEnvironment.h"
#include "Runtime/testsupport/serialization/GuidedRead.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"
#include "Runtime/testsupport/serialization/StreamBytes.h"
#include "Runtime/testsupport/serialization/ValueTransfers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
const ::testing::Environment* const g_Environment =
    ::testing::AddGlobalTestEnvironment(new CommonStringPoolEnvironment);

using Bytes = std::vector<uint8_t>;

// Callers index the result from 0 to 7, so the eight states must stay adjacent in the style and in
// stored order: index 1 is m_Hover, index 7 is m_OnFocused.
GUIStyleState* States(GUIStyle& style)
{
    return &style.m_Normal;
}

// Every stored field differs from its default and from the others; state k's background is instance 11 + k
// and its colour (k, k + 0.25, k + 0.5, k + 0.75); the font is instance 19.
GUIStyle DistinctStyle()
{
    GUIStyle style;
    style.m_Name = "box";
    for (int k = 0; k < 8; ++k)
    {
        States(style)[k].m_Background.SetInstanceID(11 + k);
        const float base = static_cast<float>(k);
        // Quarter steps are exact in binary floating point, so the colours can be compared for
        // equality; state 2 gets (2, 2.25, 2.5, 2.75).
        States(style)[k].m_TextColor = ColorRGBA(base, base + 0.25f, base + 0.5f, base + 0.75f);
    }
    style.m_Border = {1, 2, 3, 4};
    style.m_Margin = {5, 6, 7, 8};
    style.m_Padding = {9, 10, 11, 12};
    style.m_Overflow = {-1, -2, -3, -4};
    style.m_Font.SetInstanceID(19);
    style.m_FontSize = 14;
    style.m_FontStyle = 2;
    style.m_Alignment = 4;
    style.m_WordWrap = true;
    // Rich text and stretch width default to true, word wrap and stretch height to false; the four
    // are set to the opposite here so that a lost value shows up in a comparison.
    style.m_RichText = false;
    style.m_TextClipping = kGUITextClip;
    style.m_ImagePosition = kGUITextOnly;
    style.m_ContentOffset = Vector2f(1.5f, -2.5f);
    // Not part of the stored form: a direct copy carries it, while a style read from bytes keeps
    // its default.
    style.m_ClipOffset = Vector2f(7.0f, 8.0f);
    style.m_FixedWidth = 120.0f;
    style.m_FixedHeight = 24.0f;
    style.m_StretchWidth = false;
    style.m_StretchHeight = true;
    return style;
}

// The stored form written out by hand: a reference is its instance ID and 8 zero bytes outside a file.
Bytes StyleImage(GUIStyle& style, bool bigEndian)
{
    // The order of the calls is the format. A field added to the style's transfer or moved in it
    // has to change here too, along with the expected type tree.
    StreamBytes bytes(bigEndian);
    bytes.AddString(style.m_Name.c_str());
    for (int k = 0; k < 8; ++k)
    {
        const GUIStyleState& state = States(style)[k];
        bytes.Add<int32_t>(state.m_Background.GetInstanceID()).Add<int64_t>(0);
        bytes.Add(state.m_TextColor.r)
            .Add(state.m_TextColor.g)
            .Add(state.m_TextColor.b)
            .Add(state.m_TextColor.a);
    }
    for (const RectOffset* offset : {&style.m_Border, &style.m_Margin, &style.m_Padding, &style.m_Overflow})
        bytes.Add(offset->m_Left).Add(offset->m_Right).Add(offset->m_Top).Add(offset->m_Bottom);
    bytes.Add<int32_t>(style.m_Font.GetInstanceID()).Add<int64_t>(0);
    bytes.Add(style.m_FontSize).Add(style.m_FontStyle).Add(style.m_Alignment);
    // Two one-byte flags and two bytes of padding, so the next int starts on a multiple of four.
    bytes.Add<uint8_t>(style.m_WordWrap).Add<uint8_t>(style.m_RichText).Align();
    bytes.Add(style.m_TextClipping).Add(style.m_ImagePosition);
    bytes.Add(style.m_ContentOffset.x).Add(style.m_ContentOffset.y);
    bytes.Add(style.m_FixedWidth).Add(style.m_FixedHeight);
    bytes.Add<uint8_t>(style.m_StretchWidth).Add<uint8_t>(style.m_StretchHeight).Align();
    return bytes.Bytes();
}

TEST(RectOffset, SumsItsEdgesAndRemovesThemFromARect)
{
    const RectOffset offset{4, 6, 2, 3};
    EXPECT_EQ(offset.GetHorizontal(), 10);
    EXPECT_EQ(offset.GetVertical(), 5);
    // x is 10 + 4 and y is 20 + 2, while the width loses both horizontal edges, 100 - 10, and the
    // height both vertical ones, 50 - 5.
    EXPECT_EQ(offset.Remove(Rectf(10, 20, 100, 50)), Rectf(14, 22, 90, 45));
    // Edges larger than the rect leave a negative size.
    EXPECT_EQ((RectOffset{8, 8, 0, 0}.Remove(Rectf(0, 0, 10, 10))), Rectf(8, 0, -6, 10));
}

TEST(GUIAlignment, FactorsPlaceContentFromUpperLeftToLowerRight)
{
    // The values run row by row through a 3 x 3 grid: the remainder by 3 gives the column and the
    // quotient the row, so 5 is column 2, row 1 and expects (1, 0.5). Values outside the grid,
    // here -1 and 9, fall back to the upper left.
    const struct
    {
        int32_t alignment;
        Vector2f factors;
    } cases[] = {
        {0, {0.0f, 0.0f}}, {1, {0.5f, 0.0f}}, {2, {1.0f, 0.0f}}, {3, {0.0f, 0.5f}},  {4, {0.5f, 0.5f}},
        {5, {1.0f, 0.5f}}, {6, {0.0f, 1.0f}}, {8, {1.0f, 1.0f}}, {-1, {0.0f, 0.0f}}, {9, {0.0f, 0.0f}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetGUIAlignmentFactors(c.alignment), c.factors) << c.alignment;
}

TEST(GUIStyle, NewStyleDefaultsAndCopiesTakeEveryFieldWithTheClipOffset)
{
    GUIStyle fresh;
    EXPECT_TRUE(fresh.m_Name.empty());
    EXPECT_EQ(fresh.m_OnFocused.m_TextColor, ColorRGBA(0, 0, 0, 1));
    EXPECT_EQ(fresh.m_OnFocused.m_Background.GetInstanceID(), 0);
    EXPECT_EQ(fresh.m_Padding, RectOffset{});
    EXPECT_TRUE(fresh.m_RichText);
    EXPECT_FALSE(fresh.m_WordWrap);
    EXPECT_TRUE(fresh.m_StretchWidth);
    EXPECT_FALSE(fresh.m_StretchHeight);
    EXPECT_EQ(fresh.m_ImagePosition, kGUIImageLeft);

    GUIStyle original = DistinctStyle();
    GUIStyle copy = original;
    EXPECT_EQ(copy.m_ClipOffset, Vector2f(7.0f, 8.0f));
    EXPECT_EQ(copy.m_Name, "box");
    // Comparing stored bytes covers the stored fields at once; the clip offset is not among them
    // and needs its own check above.
    EXPECT_EQ(WriteToBytes(copy), WriteToBytes(original));
    original.m_Name = "changed";
    EXPECT_EQ(copy.m_Name, "box");
}

TEST(GUIStyleTransfer, StoredFormInEitherByteOrderWithItsAlignment)
{
    GUIStyle style = DistinctStyle();
    const Bytes little = StyleImage(style, false);
    const Bytes big = StyleImage(style, true);
    EXPECT_EQ(WriteToBytes(style), little);

    GUIStyle plain;
    // The returned count must equal the size of the image, which shows that the read ends exactly
    // at the last byte, padding included.
    EXPECT_EQ(ReadFromBytes<StreamReadTransfer>(plain, little), little.size());
    EXPECT_EQ(WriteToBytes(plain), little);
    EXPECT_EQ(plain.m_ClipOffset, Vector2f()); // not stored

    GUIStyle swapped;
    EXPECT_EQ(ReadFromBytes<SwappedStreamReadTransfer>(swapped, big), big.size());
    EXPECT_EQ(WriteToBytes(swapped), little);

    // An unnamed style is the smallest: 4 + 8 x 28 + 4 x 16 + 12 + 12 + 4 + 8 + 8 + 8 + 4 bytes.
    GUIStyle unnamed;
    EXPECT_EQ(WriteToBytes(unnamed).size(), 348u);
}

// The nodes of a style's tree, indented, as "name type flags" (where the type name is kept, sizes and offsets
// left out).
std::vector<std::string> StyleNodes()
{
    std::vector<std::string> nodes;
    for (std::string line : DescribeValueTree(GUIStyle()))
    {
        // The search runs from the end because a node can itself be called "size", as the array's
        // length is; a search from the front would cut that line at its name.
        line = line.substr(0, line.rfind(" size "));
        // The star follows the type name, so it is the last character when no flags come after it
        // and stands before a space otherwise.
        if (line.back() == '*')
            line.pop_back();
        else if (const size_t star = line.find("* "); star != std::string::npos)
            line.erase(star, 1);
        nodes.push_back(line);
    }
    return nodes;
}

// The style's own fields in order.
std::vector<std::string> TopLevelNodes()
{
    std::vector<std::string> nodes;
    // One level of depth is two spaces: deeper nodes have a blank as their third character, and
    // the root has no indent. Checking the length first keeps line[2] in range.
    for (const std::string& line : StyleNodes())
        if (line.size() > 2 && line[0] == ' ' && line[2] != ' ')
            nodes.push_back(line.substr(2));
    return nodes;
}

TEST(GUIStyleTransfer, TypeTreeNamesTheFieldsInStoredOrderWithTheirMarks)
{
    // 0x4000 stands on the second bool of each pair, the two places where StyleImage pads after
    // flags. m_ClipOffset has no node, since it is not stored.
    const std::vector<std::string> expected = {
        "m_Name string flags 0xC000",
        "m_Normal GUIStyleState",
        "m_Hover GUIStyleState",
        "m_Active GUIStyleState",
        "m_Focused GUIStyleState",
        "m_OnNormal GUIStyleState",
        "m_OnHover GUIStyleState",
        "m_OnActive GUIStyleState",
        "m_OnFocused GUIStyleState",
        "m_Border RectOffset",
        "m_Margin RectOffset",
        "m_Padding RectOffset",
        "m_Overflow RectOffset",
        "m_Font PPtr<Font>",
        "m_FontSize int",
        "m_FontStyle int",
        "m_Alignment int",
        "m_WordWrap bool",
        "m_RichText bool flags 0x4000",
        "m_TextClipping int",
        "m_ImagePosition int",
        "m_ContentOffset Vector2f flags 0x200000",
        "m_FixedWidth float",
        "m_FixedHeight float",
        "m_StretchWidth bool",
        "m_StretchHeight bool flags 0x4000",
    };
    EXPECT_EQ(TopLevelNodes(), expected);

    // The name's characters are marked 1 and aligned inside; a state holds its background reference (both
    // members marked 1) and its colour.
    const std::vector<std::string> nodes = StyleNodes();
    const std::vector<std::string> head = {
        "m_Value GUIStyle flags 0x8000",    "  m_Name string flags 0xC000",
        "    Array Array flags 0x4001",     "      size int flags 0x1",
        "      data char flags 0x1",        "  m_Normal GUIStyleState",
        "    m_Background PPtr<Texture2D>", "      m_FileID int flags 0x1",
        "      m_PathID SInt64 flags 0x1",  "    m_TextColor ColorRGBA flags 0x200000",
    };
    ASSERT_GE(nodes.size(), head.size());
    EXPECT_EQ(std::vector<std::string>(nodes.begin(), nodes.begin() + head.size()), head);
}

// A style stored by an older layout: the padding under another type name and without its right and bottom
// edges, no flags and no font.
struct StoredEdges
{
    int32_t m_Left = 0;
    int32_t m_Top = 0;
    // Differs from the type name of the style's own edges, so the read has to find the padding by
    // its field name.
    static const char* GetTypeString() { return "Edges"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Left, "m_Left");
        transfer.Transfer(m_Top, "m_Top");
    }
};
struct OlderStyle
{
    EngineString m_Name;
    StoredEdges m_Padding;
    int32_t m_FontSize = 0;
    static const char* GetTypeString() { return "GUIStyle"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Name, "m_Name");
        transfer.Transfer(m_Padding, "m_Padding");
        transfer.Transfer(m_FontSize, "m_FontSize");
    }
};

TEST(GUIStyleTransfer, GuidedReadTakesWhatIsStoredAndKeepsTheRest)
{
    OlderStyle older;
    older.m_Name = "label";
    older.m_Padding = {3, 5};
    older.m_FontSize = 12;
    StoredForm stored = MakeStoredForm(older);

    for (bool swapped : {false, true})
    {
        // Starting from the sample and not from a default style makes kept fields visible: font 19
        // or hover background 12 could not come from a default.
        GUIStyle style = DistinctStyle();
        const Bytes bytes = swapped ? SwappedStoredBytes(stored) : stored.bytes;
        ReadGuided(style, stored.tree, bytes, swapped ? kTransferSwapEndianess : kNoTransferOptions);
        EXPECT_EQ(style.m_Name, "label");
        // Left 3 and top 5 come from the stored edges; right 10 and bottom 12 stay from the
        // sample's {9, 10, 11, 12}.
        EXPECT_EQ(style.m_Padding, (RectOffset{3, 10, 5, 12}));
        EXPECT_EQ(style.m_FontSize, 12);
        EXPECT_EQ(style.m_Font.GetInstanceID(), 19);
        EXPECT_EQ(style.m_Hover.m_Background.GetInstanceID(), 12);
        EXPECT_FALSE(style.m_RichText);
    }

    // A style's own stored form reads back whole.
    GUIStyle source = DistinctStyle();
    StoredForm own = MakeStoredForm(source);
    GUIStyle read;
    ReadGuided(read, own.tree, own.bytes);
    EXPECT_EQ(WriteToBytes(read), own.bytes);
}

class RecordingFunctor : public GenerateIDFunctor
{
public:
    int32_t GenerateInstanceID(int32_t instanceID, TransferMetaFlags metaFlags) override
    {
        seen.push_back(instanceID);
        flags.push_back(metaFlags);
        // A shifted ID makes it visible whether the transfer wrote the answer back: 18 becomes 118
        // or stays 18.
        return instanceID + 100;
    }
    std::vector<int32_t> seen;
    std::vector<TransferMetaFlags> flags;
};

TEST(GUIStyleTransfer, RemapVisitsTheEightBackgroundsThenTheFont)
{
    for (bool writeBack : {false, true})
    {
        GUIStyle style = DistinctStyle();
        RecordingFunctor functor;
        ReferenceRemapTransfer transfer(kNoTransferOptions, functor, writeBack);
        // Pushed around the whole walk, so the nine calls of the functor must report it; the pop
        // below balances it.
        transfer.PushMetaFlag(0x800);
        style.Transfer(transfer);
        transfer.PopMetaFlag();
        EXPECT_EQ(functor.seen, (std::vector<int32_t>{11, 12, 13, 14, 15, 16, 17, 18, 19}));
        EXPECT_EQ(functor.flags, std::vector<TransferMetaFlags>(9, 0x800));
        EXPECT_EQ(style.m_OnFocused.m_Background.GetInstanceID(), writeBack ? 118 : 18);
        EXPECT_EQ(style.m_Font.GetInstanceID(), writeBack ? 119 : 19);
    }
}
} // namespace
