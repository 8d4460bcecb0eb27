/*
 * Checks how a property block keeps shader values: a list of entries, each with a name, a shape
 * and an offset into one shared array of floats. The tests fill a block through its adders and
 * setters, then compare the raw entries and values as well as the typed getters, so that layout
 * and lookup are both pinned. Later ones take a block through its recorded words, through arrays
 * it does not own and through its reference count. The hash is a stored result: GetHash returns
 * what the last ComputeHash left there, so the order of these calls matters.
 */
#include "Runtime/shaders/blocks/MaterialPropertyBlock.h"
#include "Runtime/shaders/blocks/RecordedPropertyBlock.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "ShaderTestFixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// Two calls with the same name give ids that match, so a test can look an entry up by calling this
// again instead of keeping the id.
FastPropertyName BlockNamed(const char* name)
{
    FastPropertyName id;
    id.Init(name);
    return id;
}

using MaterialPropertyBlockTest = ShaderTest;

TEST_F(MaterialPropertyBlockTest, AComponentOfAMissingVectorAddsAZeroVectorAndOtherShapesAreRefused)
{
    MaterialPropertyBlock block(kMemRenderer);
    const FastPropertyName name = BlockNamed("_Tint");
    // The block is empty, so writing component 2 of 4 columns adds the whole four-float entry,
    // with the other three zero: (0, 0, 5, 0).
    block.SetVectorComponent(name, 4, 2, 5.0f);
    ASSERT_EQ(block.GetProperties().size(), 1u);
    const float* vector = block.GetVector(name);
    ASSERT_NE(vector, nullptr);
    EXPECT_EQ(vector[0], 0.0f);
    EXPECT_EQ(vector[1], 0.0f);
    EXPECT_EQ(vector[2], 5.0f);
    EXPECT_EQ(vector[3], 0.0f);

    ReportCapture reports;
    // The name already holds a four-column vector. A float or a texture under it would need
    // another shape, so both are refused with this report, and the entry and its four values stay.
    const char* const differs = "The material property is different from already stored property.";
    REJECTS(reports, block.SetFloat(name, 1.0f), differs, block.GetValues().size());
    REJECTS(reports, block.SetTexture(name, 2, 7), differs, block.GetValues().size());
    for (const ReportCapture::Report& report : reports.Reports())
        EXPECT_EQ(report.mode, 1u);
    EXPECT_EQ(block.GetProperties().size(), 1u);
    EXPECT_EQ(block.GetValues().size(), 4u);
    EXPECT_EQ(block.GetVector(name)[2], 5.0f);
    // The name is present, but its entry is a vector, so a lookup for a float gives null.
    EXPECT_EQ(block.GetFloat(name), nullptr);

    // A component outside the entry's columns writes nothing.
    block.SetVectorComponent(name, 4, 4, 1.0f);
    // One column has only component 0, so component 1 is out of range and no value is added for
    // the new name.
    block.SetVectorComponent(BlockNamed("_Other"), 1, 1, 1.0f);
    EXPECT_EQ(block.GetValues().size(), 4u);
}

TEST_F(MaterialPropertyBlockTest, AddingKeepsDuplicatesAndTheFirstEntryOfANameIsTheOneSeen)
{
    MaterialPropertyBlock block(kMemRenderer);
    const FastPropertyName name = BlockNamed("_Cutoff");
    // Adding appends without searching for the name, while setting overwrites the first match. The
    // values go from 1, 2 to 3, 2.
    block.AddFloat(name, 1.0f);
    block.AddFloat(name, 2.0f);
    block.SetFloat(name, 3.0f);
    ASSERT_EQ(block.GetProperties().size(), 2u);
    EXPECT_EQ(block.GetValues()[0], 3.0f);
    EXPECT_EQ(block.GetValues()[1], 2.0f);
    EXPECT_EQ(*block.GetFloat(name), 3.0f);

    block.SetVector(BlockNamed("_Color"), {1.0f, 2.0f, 3.0f, 4.0f});
    // The second set finds the first one's entry and rewrites it, so the count is 3 and not 4.
    block.SetVector(BlockNamed("_Color"), {5.0f, 6.0f, 7.0f, 8.0f});
    EXPECT_EQ(block.GetProperties().size(), 3u);
    EXPECT_EQ(block.GetVector(BlockNamed("_Color"))[3], 8.0f);
    const MaterialPropertyBlock::Property& color = block.GetProperties()[2];
    EXPECT_EQ(color.rows, 1);
    EXPECT_EQ(color.columns, 4);
    EXPECT_EQ(color.arrayCount, 1);
    // The two floats take values 0 and 1, so the vector begins at offset 2.
    EXPECT_EQ(color.offset, 2);
}

TEST_F(MaterialPropertyBlockTest, TextureIdsAreKeptBitForBit)
{
    MaterialPropertyBlock block(kMemRenderer);
    const FastPropertyName name = BlockNamed("_MainTex");
    // A pattern that reads as a signalling NaN.
    block.SetTexture(name, 2, 0x7F800001u);
    // Another dimension does not count as another shape for a texture: the entry is reused and its
    // dimension goes from 2 to 4.
    block.SetTexture(name, 4, 0xFFFFFFFEu);
    ASSERT_EQ(block.GetProperties().size(), 1u);
    EXPECT_EQ(block.GetProperties()[0].textureDimension, 4);
    uint32_t stored = 0;
    // The bits are copied out because this pattern is also a NaN, which compares unequal even to
    // itself as a float.
    std::memcpy(&stored, block.GetValues().data(), sizeof(stored));
    EXPECT_EQ(stored, 0xFFFFFFFEu);
}

TEST_F(MaterialPropertyBlockTest, ARecordedBlockReadsBackItsEntriesAndDropsOnesBeyondItsValues)
{
    MaterialPropertyBlock block(kMemRenderer);
    block.AddFloat(BlockNamed("_Cutoff"), 0.5f);
    block.AddVector(BlockNamed("_Color"), Vector4f(1.0f, 2.0f, 3.0f, 4.0f));
    block.AddTexture(BlockNamed("_MainTex"), 4, 0x7F800001u);
    dynamic_array<int32_t> words(kMemTempAlloc);
    // A word already in the array shows that the writer appends, so the entries begin at index 1.
    words.push_back(42);
    int32_t entryCount = 0;
    int32_t valueCount = 0;
    WriteRecordedPropertyBlock(block, words, entryCount, valueCount);
    ASSERT_EQ(entryCount, 3);
    ASSERT_EQ(valueCount, 6);
    // Three entries of four words, then 1 + 4 + 1 values, after the leading word: 19 in all.
    ASSERT_EQ(words.size(), 1u + 3 * 4 + 6);

    MaterialPropertyBlock read(kMemRenderer);
    // An older entry shows that reading replaces the contents: six values afterwards, not seven.
    read.AddFloat(BlockNamed("_Old"), 1.0f);
    const int32_t* entries = words.data() + 1;
    ReadRecordedPropertyBlock(read, entries, entryCount, entries + 3 * 4, valueCount);
    EXPECT_EQ(read.GetValues().size(), 6u);
    EXPECT_EQ(read.ComputeHash(), block.ComputeHash());
    ASSERT_EQ(read.GetProperties().size(), 3u);
    EXPECT_EQ(read.GetProperties()[2].textureDimension, 4);
    EXPECT_EQ(*read.GetFloat(BlockNamed("_Cutoff")), 0.5f);

    // Values cut short: the vector and the texture lie beyond them.
    ReadRecordedPropertyBlock(read, entries, entryCount, entries + 3 * 4, 3);
    // Of three values, only the float at offset 0 fits. The vector needs values 1 to 4 and the
    // texture value 5.
    ASSERT_EQ(read.GetProperties().size(), 1u);
    EXPECT_EQ(read.GetFloat(BlockNamed("_Color")), nullptr);
}

TEST_F(MaterialPropertyBlockTest, TheHashCoversTheValuesOnly)
{
    EXPECT_EQ(GetEmptyPropertyBlockHash(), 0x106E08D9u);
    MaterialPropertyBlock empty(kMemRenderer);
    EXPECT_EQ(empty.GetHash(), 0x106E08D9u);
    EXPECT_EQ(empty.ComputeHash(), 0x106E08D9u);

    MaterialPropertyBlock one(kMemRenderer);
    one.AddFloat(BlockNamed("_A"), 1.0f);
    EXPECT_EQ(one.ComputeHash(), 0x52B93761u);
    MaterialPropertyBlock renamed(kMemRenderer);
    renamed.AddFloat(BlockNamed("_B"), 1.0f);
    // Only the name differs, so equal hashes show that names are left out. The stored hash of the
    // other block is current because ComputeHash has just run on it.
    EXPECT_EQ(renamed.ComputeHash(), one.GetHash());

    one.SetFloat(BlockNamed("_A"), 2.0f);
    // Changing a value leaves the stored hash stale until ComputeHash is called again.
    EXPECT_EQ(one.GetHash(), 0x52B93761u);
    EXPECT_NE(one.ComputeHash(), 0x52B93761u);
}

TEST_F(MaterialPropertyBlockTest, ColoursAreStoredLinearAndReadBackInGammaInLinearSpace)
{
    MaterialPropertyBlock block(kMemRenderer);
    block.SetColorComponent(BlockNamed("_Gamma"), 4, 0, 0.5f);
    ColorRGBA color;
    ASSERT_TRUE(block.GetColor(BlockNamed("_Gamma"), color));
    EXPECT_EQ(color.r, 0.5f);
    EXPECT_FALSE(block.GetColor(BlockNamed("_Missing"), color));

    colorSpace.colorSpace = kLinearColorSpace;
    block.SetColorComponent(BlockNamed("_Linear"), 4, 0, 0.5f);
    block.SetColorComponent(BlockNamed("_Linear"), 4, 3, 0.5f);
    const float* stored = block.GetVector(BlockNamed("_Linear"));
    EXPECT_EQ(stored[0], GammaToLinearSpace(0.5f));
    ASSERT_TRUE(block.GetColor(BlockNamed("_Linear"), color));
    // The expected value goes through both conversions, since rounding may keep the round trip
    // from giving exactly 0.5.
    EXPECT_EQ(color.r, LinearToGammaSpace(GammaToLinearSpace(0.5f)));
    // Alpha is read as it is stored, without the conversion that red goes through.
    EXPECT_EQ(color.a, stored[3]);
}

TEST_F(MaterialPropertyBlockTest, AViewReadsExternalArraysAndCopiesThemBeforeAdding)
{
    MaterialPropertyBlock::Property properties[] = {{BlockNamed("_Value").index, 1, 1, 0, 1, 0}};
    float values[] = {4.0f};
    MaterialPropertyBlock block(kMemRenderer);
    block.AddFloat(BlockNamed("_Owned"), 1.0f);
    // The view replaces what the block owned and resets the stored hash to 0. Both arrays must
    // outlive the view, which only points at them.
    block.InitFromArrays(properties, 1, values, 1);
    EXPECT_EQ(block.GetHash(), 0u);
    EXPECT_FALSE(block.GetValues().owns_data());
    EXPECT_EQ(block.GetValues().get_memory_label(), kMemDynamicArray);
    EXPECT_EQ(*block.GetFloat(BlockNamed("_Value")), 4.0f);
    EXPECT_EQ(block.GetFloat(BlockNamed("_Owned")), nullptr);

    // The first add moves the block to storage of its own, holding the old value and the new one,
    // and leaves the outside array alone.
    block.AddFloat(BlockNamed("_Added"), 5.0f);
    EXPECT_TRUE(block.GetValues().owns_data());
    EXPECT_EQ(block.GetValues().size(), 2u);
    EXPECT_EQ(values[0], 4.0f);

    // A copy of a view owns its arrays.
    MaterialPropertyBlock view(kMemRenderer);
    view.InitFromArrays(properties, 1, values, 1);
    MaterialPropertyBlock copy(view);
    EXPECT_TRUE(copy.GetValues().owns_data());
    copy.SetFloat(BlockNamed("_Value"), 6.0f);
    EXPECT_EQ(values[0], 4.0f);
    // The copy took over the view's hash of 0, and setting a float did not refresh it.
    EXPECT_EQ(copy.GetHash(), 0u);
}

TEST_F(MaterialPropertyBlockTest, TheLastReleaseFreesAScriptsBlock)
{
    // A new block starts with one reference. The added one makes two, so the first release leaves
    // the block readable and the second frees it; it must not be touched after that.
    MaterialPropertyBlock* block = OXLEN_NEW(MaterialPropertyBlock, kMemRenderer, kMemRenderer);
    block->AddFloat(BlockNamed("_Value"), 1.0f);
    block->AddReference();
    block->Release();
    EXPECT_EQ(*block->GetFloat(BlockNamed("_Value")), 1.0f);
    block->Release();
}
} // namespace
