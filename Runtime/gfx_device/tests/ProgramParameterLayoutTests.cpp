/*
 * Checks how ProgramParameterLayout collects a program's parameters, counts the bytes their values
 * take, finds them by name id and dimension, and writes the values into a byte buffer. Tests build
 * a layout through its Add calls, then read its public lists or call Finalise, the Find methods or
 * PrepareValues. The fixture installs a name table that turns names into ids, and two noting
 * classes catch what the layout reports back. Buffer parameters are tested under two renderer
 * kinds, because the current device decides how their list is laid out.
 */
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/ProgramParameterLayout.h"
#include "Runtime/gfx_device/PropertyNameIds.h"
#include "Runtime/testsupport/gfx_device/InterningPropertyNames.h"
#include "Runtime/testsupport/gfx_device/RecordingGfxDevice.h"
#include "Runtime/testsupport/gfx_device/SmallPropertySheet.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace
{
// Notes the uses programs record.
class NotedUses : public ShaderPropertyUses
{
public:
    void RecordPropertyUse(int32_t nameId, int32_t valueSize) override
    {
        // Kept in call order with duplicates, so a test compares both the sequence and the number
        // of notes.
        uses.emplace_back(nameId, valueSize);
    }

    std::vector<std::pair<int32_t, int32_t>> uses;
};

// Splits each recorded value over parallel lists so that a test can compare one aspect at a time
// with a literal list.
class NotingRecorder : public ProgramValueRecorder
{
public:
    void RecordValue(const RecordedProgramValue& value) override
    {
        // The tuple order is source, name id, offset; the expected lists in the tests rely on it.
        values.emplace_back(value.source, value.nameId, value.offset);
        kinds.push_back(value.kind);
        sheetOffsets.push_back(value.sheetOffset);
        // Only textures add an entry here, so this list is shorter than the other three and does
        // not share their indices.
        if (value.kind == ShaderPropertyKind::kTexture)
            textureArguments.emplace_back(value.textureUnit, value.samplerIndex);
    }
    std::vector<std::tuple<int32_t, int32_t, int32_t>> values;
    std::vector<ShaderPropertyKind> kinds;
    std::vector<int32_t> sheetOffsets;
    std::vector<std::pair<int32_t, int32_t>> textureArguments;
};

class ProgramParameterLayoutTest : public ::testing::Test
{
protected:
    // Members are constructed before SetUp runs, so the name service is already installed when the
    // built-in tables are built.
    void SetUp() override { BuildBuiltinValueNameTables(); }
    void TearDown() override
    {
        // The global device pointer is cleared before the delete, so it never points at a
        // destroyed device.
        SetGfxDevice(nullptr);
        OXLEN_DELETE(m_Device, kMemGfxDevice);
        FreeBuiltinValueNameTables();
    }
    // Call this at most once per test: TearDown deletes only the device that m_Device last points
    // to.
    void UseDevice(int32_t rendererKind)
    {
        m_Device = OXLEN_NEW(RecordingGfxDevice, kMemGfxDevice);
        m_Device->rendererKind = rendererKind;
        SetGfxDevice(m_Device);
    }
    int32_t Id(const char* name) { return m_Names.GetPropertyNameId(name); }

    InterningPropertyNames m_Names;
    // Declared after m_Names because members are destroyed in reverse order: the service is
    // withdrawn while the table it points to still exists.
    ScopedService<PropertyNameIds> m_Installed{&m_Names};
    // Stays null in tests that never call UseDevice.
    RecordingGfxDevice* m_Device = nullptr;
};

// Follows the running total through one parameter of each sort: 16 for a vector, 68 for a matrix,
// 12 for a texture, 4 for a buffer and 16 for a built-in vector, 116 bytes in all.
TEST_F(ProgramParameterLayoutTest, EachAddGrowsTheValueSizeAndTheSheetNotesOrdinaryNames)
{
    ProgramParameterLayout layout;
    EXPECT_TRUE(layout.deviceParams.empty());
    NotedUses noted;
    layout.AddVectorParam(3, 0, 4, "_Color", -1, &noted);
    EXPECT_EQ(layout.valueSize, 16);
    EXPECT_EQ(layout.state, ProgramParameterLayout::kStateIndexStale);
    layout.AddMatrixParam(4, 0, "_Bones", 4, 3, -1, &noted);
    // The matrix adds 68 bytes, a 4-byte marker and 16 floats, although it is declared with 4 rows
    // and 3 columns: 16 + 4 + 64 = 84.
    EXPECT_EQ(layout.valueSize, 84);
    layout.AddTextureParam(1, 0, "_MainTex", 2, &noted);
    EXPECT_EQ(layout.valueSize, 96);
    layout.AddBufferParam(0, "_Points", &noted, 5);
    EXPECT_EQ(layout.valueSize, 100);
    // Built-in values are the device's: the layout grows, nothing is noted.
    layout.AddVectorParam(6, 0, 4, "oxlen_LODFade", -1, &noted);
    EXPECT_EQ(layout.valueSize, 116);

    const std::vector<std::pair<int32_t, int32_t>> uses = {
        {Id("_Color"), 16}, {Id("_Bones"), 68}, {Id("_MainTex"), 12}, {Id("_Points"), 4}};
    EXPECT_EQ(noted.uses, uses);
    // Textures and buffers go to lists of their own, so the five Add calls leave three entries
    // here: "_Color", "_Bones" and the built-in vector.
    ASSERT_EQ(layout.valueParams.size(), 3u);
    const ProgramValueParam& bones = layout.valueParams[1];
    EXPECT_EQ(std::make_tuple(bones.nameId, bones.location, bones.arraySize, bones.rowCount,
                              bones.columnCount, bones.isMatrix),
              std::make_tuple(Id("_Bones"), 4, 1, uint8_t{4}, uint8_t{3}, uint8_t{1}));
    // A built-in vector gets no interned id: its index is combined with the 0x40000000 bit, which
    // tells it apart from ordinary names.
    EXPECT_EQ(layout.valueParams[2].nameId, static_cast<int32_t>(0x40000000u | kBuiltinVectorLODFade));
}

// These matrices take no room among the prepared values: both Add calls leave valueSize at 0, the
// value lists empty and the uses unnoted, and change only fixed slots of builtinMatrices.
TEST_F(ProgramParameterLayoutTest, PerObjectMatricesOnlyFillTheirBuiltinEntry)
{
    ProgramParameterLayout layout;
    NotedUses noted;
    layout.constantBuffers.emplace_back();
    // The buffer's name and size must be set before the matrix is added, since both are packed
    // into the matrix's entry.
    layout.constantBuffers[0].nameId = Id("PerDraw");
    layout.constantBuffers[0].size = 256;
    layout.AddMatrixParam(7, 0, "glstate_matrix_mvp", 4, 4, -1, &noted);
    layout.AddMatrixParam(64, 0, "_Object2World", 4, 4, 0, &noted);
    const BuiltinMatrixParam& mvp = layout.builtinMatrices.params[0];
    // Adding with buffer index -1 stores 0 as the entry's constantBuffer, which here means outside
    // any constant buffer.
    EXPECT_EQ(std::make_tuple(mvp.location, mvp.rowCount, mvp.columnCount, mvp.constantBuffer),
              std::make_tuple(7, uint16_t{4}, uint16_t{4}, 0));
    EXPECT_EQ(layout.builtinMatrices.params[2].location, 64);
    // The buffer is stored as a key, not as its index: name id in the low 16 bits, size above
    // them. A size of 256 contributes 256 << 16 = 0x01000000.
    EXPECT_EQ(static_cast<uint32_t>(layout.builtinMatrices.params[2].constantBuffer),
              static_cast<uint32_t>(Id("PerDraw")) | (256u << 16));
    // A slot whose matrix was not added keeps location -1.
    EXPECT_EQ(layout.builtinMatrices.params[1].location, -1);
    EXPECT_TRUE(layout.valueParams.empty());
    EXPECT_TRUE(layout.constantBuffers[0].params.empty());
    EXPECT_EQ(layout.valueSize, 0);
    EXPECT_TRUE(noted.uses.empty());
}

TEST_F(ProgramParameterLayoutTest, OpenGLESBufferListsAreIndexedByBindIndexWithFillers)
{
    UseDevice(kRendererOpenGLES3);
    ProgramParameterLayout layout;
    layout.AddBufferParam(2, "_Second", nullptr, 7);
    // Bind index 2 needs three records, so slots 0 and 1 are filled with placeholders whose name
    // id is -1.
    ASSERT_EQ(layout.bufferParams.size(), 3u);
    for (int32_t filler = 0; filler < 2; ++filler)
    {
        const ProgramBufferParam& record = layout.bufferParams[filler];
        EXPECT_EQ(std::make_tuple(record.nameId, record.bindIndex, record.extraValue),
                  std::make_tuple(-1, 0, -1));
    }
    EXPECT_EQ(layout.bufferParams[2].nameId, Id("_Second"));
    EXPECT_EQ(layout.bufferParams[2].extraValue, 7);
    // Fillers count as well: 3 records of 4 bytes make 12.
    EXPECT_EQ(layout.valueSize, 12);
    layout.AddBufferParam(0, "_First", nullptr, 1);
    // Index 0 already has a filler, which is replaced in place, so neither the list nor valueSize
    // grows.
    EXPECT_EQ(layout.bufferParams.size(), 3u);
    EXPECT_EQ(layout.bufferParams[0].nameId, Id("_First"));
    EXPECT_EQ(layout.valueSize, 12);
}

TEST_F(ProgramParameterLayoutTest, OtherDevicesAppendBufferRecords)
{
    UseDevice(kRendererMetal);
    ProgramParameterLayout layout;
    layout.AddBufferParam(2, "_Second", nullptr, 7);
    layout.AddBufferParam(0, "_First", nullptr, 1);
    ASSERT_EQ(layout.bufferParams.size(), 2u);
    // Position follows the order of the Add calls here, so the bind index has to be read from the
    // record; there are no fillers and the size is 2 * 4 = 8.
    EXPECT_EQ(layout.bufferParams[0].bindIndex, 2);
    EXPECT_EQ(layout.bufferParams[1].bindIndex, 0);
    EXPECT_EQ(layout.valueSize, 8);
}

TEST_F(ProgramParameterLayoutTest, TheNameIndexIsSortedAndLookupsTakeTheFirstMatch)
{
    // Ids are requested in this order on purpose: the index sorts by id, not by spelling, so
    // "_Late" comes before "_Early".
    const int32_t late = Id("_Late");
    const int32_t early = Id("_Early");
    const int32_t shared = Id("_Shared");
    ProgramParameterLayout layout;
    layout.constantBuffers.emplace_back();
    layout.constantBuffers.emplace_back();
    // The copy of "_Shared" inside buffer 1 is added before the one outside, so a lookup that
    // followed insertion order would return location 0 instead of 2.
    layout.AddVectorParam(0, 0, 4, "_Shared", 1, nullptr);
    layout.AddVectorParam(1, 0, 4, "_Late", -1, nullptr);
    layout.AddVectorParam(2, 0, 4, "_Shared", -1, nullptr);
    layout.AddVectorParam(3, 0, 4, "_Early", 0, nullptr);
    layout.Finalise();
    EXPECT_EQ(layout.state, ProgramParameterLayout::kStateIndexCurrent);
    ASSERT_EQ(layout.nameIndex.size(), 4u);
    std::vector<std::tuple<int32_t, int32_t, int32_t>> index;
    for (const ProgramNameIndexEntry& entry : layout.nameIndex)
        index.emplace_back(entry.nameId, entry.constantBuffer, entry.paramIndex);
    // Equal ids are ordered by buffer, with -1 (outside any buffer) first. The last number counts
    // within the parameter's own list: "_Shared" is 1 outside, after "_Late", but 0 in buffer 1.
    const std::vector<std::tuple<int32_t, int32_t, int32_t>> expected = {
        {late, -1, 0}, {early, 0, 0}, {shared, -1, 1}, {shared, 1, 0}};
    EXPECT_EQ(index, expected);

    // Starts at a value that is no valid answer here, so the check below proves that the lookup
    // wrote it.
    int32_t constantBuffer = 5;
    const ProgramValueParam* found = layout.FindValueParam(shared, constantBuffer);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(constantBuffer, -1);
    EXPECT_EQ(found->location, 2);
    found = layout.FindValueParam(early, constantBuffer);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(constantBuffer, 0);
    EXPECT_EQ(found->location, 3);
    EXPECT_EQ(layout.FindValueParam(Id("_Absent"), constantBuffer), nullptr);

    // A parameter added afterwards is found: the lookup rebuilds the stale index.
    layout.AddVectorParam(9, 0, 4, "_Added", -1, nullptr);
    found = layout.FindValueParam(Id("_Added"), constantBuffer);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->location, 9);
}

TEST_F(ProgramParameterLayoutTest, TexturesAreFoundByTheirDimensionNotTheirSampler)
{
    ProgramParameterLayout layout;
    // Sampler and dimension are crossed between the two entries (4 and 2, then 2 and 4), so a
    // lookup that compared the sampler would return the wrong unit for both.
    layout.AddTextureParam(0, 4, "_Env", 2, nullptr);
    layout.AddTextureParam(1, 2, "_Env", 4, nullptr);
    const ProgramTextureParam* cube = layout.FindTextureParam(Id("_Env"), 4);
    ASSERT_NE(cube, nullptr);
    EXPECT_EQ(cube->textureUnit, 1);
    EXPECT_EQ(layout.FindTextureParam(Id("_Env"), 2)->textureUnit, 0);
    EXPECT_EQ(layout.FindTextureParam(Id("_Env"), 3), nullptr);
}

// Copies the bytes instead of casting the pointer, which avoids alignment and aliasing trouble.
// The caller must keep offset + sizeof(T) within the vector.
template <typename T> T ReadAt(const std::vector<uint8_t>& bytes, size_t offset)
{
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}

TEST_F(ProgramParameterLayoutTest, PreparedValuesComeFromTheSheetsInLayoutOrder)
{
    ProgramParameterLayout layout;
    layout.constantBuffers.emplace_back();
    layout.AddVectorParam(0, 0, 4, "_Color", -1, nullptr);
    layout.AddVectorParam(1, 0, 1, "_Cutoff", -1, nullptr);
    layout.AddMatrixParam(2, 0, "_Absent", 4, 4, -1, nullptr);
    layout.AddVectorParam(3, 0, 4, "oxlen_LODFade", -1, nullptr);
    layout.AddVectorParam(0, 0, 4, "_InBuffer", 0, nullptr);
    layout.AddTextureParam(5, 1, "_MainTex", 2, nullptr);
    layout.AddTextureParam(6, 2, "_NoTex", 2, nullptr);
    layout.AddBufferParam(0, "_Points", nullptr, 0);
    // 16 + 16 + 68 + 16 + 16 + 12 + 12 + 4 = 160; the one-component "_Cutoff" still takes a full
    // 16 bytes.
    ASSERT_EQ(layout.valueSize, 160);

    SmallPropertySheet material;
    SmallPropertySheet global;
    const float color[4] = {0.1f, 0.2f, 0.3f, 0.4f};
    const float cutoff = 0.5f;
    const float inBuffer[4] = {5.0f, 6.0f, 7.0f, 8.0f};
    const int32_t points = 9;
    material.Put(ShaderPropertyKind::kVector, Id("_Color"), color, sizeof(color));
    // The same name holds a vector and a float. A one-component parameter must take the float, so
    // 0.5 is expected below and not the vector's 0.1.
    global.Put(ShaderPropertyKind::kVector, Id("_Cutoff"), color, sizeof(color));
    global.Put(ShaderPropertyKind::kFloat, Id("_Cutoff"), &cutoff, sizeof(cutoff));
    global.Put(ShaderPropertyKind::kVector, Id("_InBuffer"), inBuffer, sizeof(inBuffer));
    // A texture of another dimension in the material leaves the global sheet's to be found.
    material.PutTexture(Id("_MainTex"), 3, 55);
    global.PutTexture(Id("_MainTex"), 2, 77);
    global.Put(ShaderPropertyKind::kBuffer, Id("_Points"), &points, sizeof(points));
    BuiltinShaderValueBlock builtins;
    builtins.vectors[kBuiltinVectorLODFade] = Vector4f(1.0f, 2.0f, 3.0f, 4.0f);

    // The fill byte shows which bytes were written. Writing starts at 8, so the values occupy 8 to
    // 167 and byte 168 must keep 0xEE.
    std::vector<uint8_t> bytes(200, 0xEE);
    NotingRecorder recorder;
    bool missing = false;
    // The sheets are searched material first, then global. The second pointer is the base for
    // recorded offsets, so the first value is recorded at 8, not 0.
    const uint8_t* end = layout.PrepareValues({&material, &global, &builtins}, bytes.data() + 8, bytes.data(),
                                              &recorder, missing);
    EXPECT_EQ(end, bytes.data() + 168);
    EXPECT_TRUE(missing);

    EXPECT_EQ(ReadAt<float>(bytes, 8), 0.1f);
    EXPECT_EQ(ReadAt<float>(bytes, 20), 0.4f);
    EXPECT_EQ(ReadAt<float>(bytes, 24), 0.5f);
    for (size_t zero = 28; zero < 40; zero += 4)
        EXPECT_EQ(ReadAt<float>(bytes, zero), 0.0f);
    // The matrix's marker is its element count, 16, with the floats following at 44.
    EXPECT_EQ(ReadAt<int32_t>(bytes, 40), 16);
    // A matrix found in no sheet becomes the identity: elements 0, 5, 10 and 15 are 1 and the rest
    // are 0.
    for (int32_t element = 0; element < 16; ++element)
        EXPECT_EQ(ReadAt<float>(bytes, 44 + 4 * element), element % 5 == 0 ? 1.0f : 0.0f) << element;
    EXPECT_EQ(ReadAt<float>(bytes, 108), 1.0f);
    EXPECT_EQ(ReadAt<float>(bytes, 120), 4.0f);
    EXPECT_EQ(ReadAt<float>(bytes, 124), 5.0f);
    EXPECT_EQ(ReadAt<float>(bytes, 136), 8.0f);
    EXPECT_EQ(ReadAt<ProgramTextureBinding>(bytes, 140).textureID, 77);
    EXPECT_EQ(ReadAt<ProgramTextureBinding>(bytes, 140).textureUnit, 5);
    EXPECT_EQ(ReadAt<ProgramTextureBinding>(bytes, 140).samplerIndex, 1);
    // A texture that is not found still gets its binding, with texture id 0 and its own unit, so
    // the values after it keep their offsets.
    EXPECT_EQ(ReadAt<ProgramTextureBinding>(bytes, 152).textureID, 0);
    EXPECT_EQ(ReadAt<ProgramTextureBinding>(bytes, 152).textureUnit, 6);
    EXPECT_EQ(ReadAt<int32_t>(bytes, 164), 9);
    EXPECT_EQ(bytes[168], 0xEE);

    // The built-in value (source 3) is the device's to fetch again; everything else is noted.
    const std::vector<std::tuple<int32_t, int32_t, int32_t>> noted = {
        {kValueFromMaterialSheet, Id("_Color"), 8},   {kValueFromGlobalSheet, Id("_Cutoff"), 24},
        {kValueNotFound, Id("_Absent"), 44},          {kValueFromGlobalSheet, Id("_InBuffer"), 124},
        {kValueFromGlobalSheet, Id("_MainTex"), 140}, {kValueNotFound, Id("_NoTex"), 152},
        {kValueFromGlobalSheet, Id("_Points"), 164}};
    EXPECT_EQ(recorder.values, noted);
    // Each with the kind of its value, a matrix's offset past its marker; only the material's value has a
    // sheet offset.
    using Kind = ShaderPropertyKind;
    const std::vector<Kind> kinds = {Kind::kVector,  Kind::kFloat,   Kind::kMatrix, Kind::kVector,
                                     Kind::kTexture, Kind::kTexture, Kind::kBuffer};
    EXPECT_EQ(recorder.kinds, kinds);
    EXPECT_EQ(recorder.sheetOffsets,
              (std::vector<int32_t>{material.FindPropertyOffset(Kind::kVector, Id("_Color")), -1, -1, -1, -1,
                                    -1, -1}));
    EXPECT_EQ(recorder.textureArguments, (std::vector<std::pair<int32_t, int32_t>>{{5, 1}, {6, 2}}));
}
} // namespace
