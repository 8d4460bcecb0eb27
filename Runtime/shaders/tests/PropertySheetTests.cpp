/*
 * Checks how a property sheet stores shader values: entries grouped by kind, values appended to
 * one byte buffer, and typed lookups that return offsets into it. A texture entry points to a
 * separate record and brings three derived vectors. Setting a texture updates both and links the
 * record to its scale-offset vector. That link decides whether a later coordinate scale reaches
 * the sheet, and copies start without it. Further tests cover default textures, dimension checks,
 * the view used by parameter layouts, and the global state, which must be running before its sheet
 * is used.
 */
#include "Runtime/shaders/properties/GlobalShaderState.h"
#include "Runtime/shaders/properties/PropertySheet.h"
#include "Runtime/shaders/properties/TexEnvOperations.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "ShaderTestFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Prismatica::PropertySheet;
using Prismatica::TexEnv;
using Prismatica::TextureEntryValue;

namespace
{
FastPropertyName SheetNamed(const char* name)
{
    FastPropertyName id;
    id.Init(name);
    return id;
}

// Compares without tolerance, so the expected numbers must be exactly those the sheet computes.
// The label tells apart several vectors checked in one test.
void ExpectVector(const Vector4f& actual, const Vector4f& expected, const char* what)
{
    EXPECT_EQ(actual.x, expected.x) << what;
    EXPECT_EQ(actual.y, expected.y) << what;
    EXPECT_EQ(actual.z, expected.z) << what;
    EXPECT_EQ(actual.w, expected.w) << what;
}

// Lists names by entry index, which is the grouped order of the kinds and not the order in which
// values were added.
std::vector<std::string> NamesInOrder(const PropertySheet& sheet)
{
    std::vector<std::string> names;
    for (int32_t index = 0; index < sheet.PropertyCount(); ++index)
        names.emplace_back(sheet.GetName(index).GetName());
    return names;
}

// Counts notifications, so a test can tell a sheet that reports to its owner from a copy that has
// none.
class OwnerDouble : public Prismatica::PropertySheetOwner
{
public:
    void SetPropertiesChanged() override { ++changes; }
    int32_t changes = 0;
};

using PropertySheetTest = ShaderTest;

TEST_F(PropertySheetTest, AnEntryJoinsTheEndOfItsKindsRangeAndItsValueTheEndOfTheBuffer)
{
    PropertySheet sheet(kMemShader);
    sheet.SetFloat(SheetNamed("_First"), 1.0f);
    sheet.SetVector(SheetNamed("_Color"), {1.0f, 2.0f, 3.0f, 4.0f});
    sheet.SetFloat(SheetNamed("_Second"), 2.0f);

    // "_Second" is added last but moves ahead of "_Color", because floats come before vectors.
    EXPECT_EQ(NamesInOrder(sheet), (std::vector<std::string>{"_First", "_Second", "_Color"}));
    EXPECT_EQ(sheet.RangeEnd(Prismatica::kFloatProperty), 2);
    EXPECT_EQ(sheet.RangeEnd(Prismatica::kVectorProperty), 3);
    // A kind without entries ends where the one before it ends, so the ranges stay contiguous.
    EXPECT_EQ(sheet.RangeEnd(Prismatica::kBufferProperty), 3);
    // Offsets follow the order of insertion: the first float takes bytes 0 to 4, the vector 4 to
    // 20 and the second float 20 to 24. Entry 1 therefore lies behind entry 2 in the buffer, and
    // an entry index says nothing about the offset.
    EXPECT_EQ(sheet.GetOffset(0), 0);
    EXPECT_EQ(sheet.GetOffset(2), 4);
    EXPECT_EQ(sheet.GetOffset(1), 20);
    EXPECT_EQ(sheet.GetValueSize(), 24u);
    EXPECT_EQ(sheet.GetFloatAt(sheet.FindFloat(SheetNamed("_Second"))), 2.0f);

    // Overwriting keeps the entry; the same id as another kind is a second entry, each kind seeing its own.
    sheet.SetFloat(SheetNamed("_First"), 5.0f);
    sheet.SetVector(SheetNamed("_First"), {6.0f, 7.0f, 8.0f, 9.0f});
    EXPECT_EQ(sheet.PropertyCount(), 4);
    EXPECT_EQ(sheet.GetFloatAt(sheet.FindFloat(SheetNamed("_First"))), 5.0f);
    ExpectVector(sheet.GetVectorAt(sheet.FindVector(SheetNamed("_First"))), {6.0f, 7.0f, 8.0f, 9.0f},
                 "_First");
    // Without a kind, the lookup stops at the float entry, which comes before the vector of the
    // same name.
    EXPECT_EQ(sheet.FindProperty(SheetNamed("_First")), 0);
    EXPECT_EQ(sheet.FindMatrix(SheetNamed("_First")), -1);
    EXPECT_EQ(sheet.FindProperty(SheetNamed("_Missing")), -1);

    Matrix4x4f matrix;
    matrix.SetIdentity();
    // An element off the diagonal, so that an identity matrix returned by mistake would not pass.
    matrix.Get(0, 3) = 5.0f;
    sheet.SetMatrix(SheetNamed("_Transform"), matrix);
    EXPECT_EQ(sheet.GetMatrixAt(sheet.FindMatrix(SheetNamed("_Transform"))).Get(0, 3), 5.0f);
    EXPECT_EQ(sheet.GetMemoryEstimate(), 176u + 5 + 5 + sheet.GetValueSize() + 5);
}

// Enough entries that the lookup grows several times and ids collide in its slots: every id of every kind
// is found at its own entry, in the sheet and in a copy of it, and ids of a kind not given stay missing.
TEST_F(PropertySheetTest, ManyEntriesOfSeveralKindsAreEachFoundAtTheirOwnEntry)
{
    PropertySheet sheet(kMemShader);
    constexpr int32_t kCount = 70;
    for (int32_t index = 0; index < kCount; ++index)
    {
        const FastPropertyName name = SheetNamed(("_Many" + std::to_string(index)).c_str());
        sheet.SetFloat(name, static_cast<float>(index));
        // Even names get a vector too, which makes 105 entries from 70 names. A lookup that
        // compared just the id and not the kind would mix up the two values.
        if (index % 2 == 0)
            sheet.SetVector(name, {static_cast<float>(index), 0.0f, 0.0f, 1.0f});
    }
    PropertySheet copy(sheet, kMemShader);
    for (const PropertySheet* found : {&sheet, &copy})
        for (int32_t index = 0; index < kCount; ++index)
        {
            const FastPropertyName name = SheetNamed(("_Many" + std::to_string(index)).c_str());
            EXPECT_EQ(found->GetFloatAt(found->FindFloat(name)), static_cast<float>(index)) << index;
            if (index % 2 == 0)
                EXPECT_EQ(found->GetVectorAt(found->FindVector(name)).x, static_cast<float>(index)) << index;
            else
                EXPECT_EQ(found->FindVector(name), -1) << index;
            EXPECT_EQ(found->FindMatrix(name), -1) << index;
        }
    EXPECT_EQ(sheet.FindFloat(SheetNamed("_NotInTheSheet")), -1);
}

TEST_F(PropertySheetTest, ATextureEntryComesAfterItsThreeDerivedVectors)
{
    PropertySheet sheet(kMemShader);
    sheet.SetFloat(SheetNamed("_Cutoff"), 0.5f);
    // Set beforehand to show that creating the texture entry reuses an existing vector of that
    // name, resets its value to {1, 1, 0, 0} and marks it as derived.
    sheet.SetVector(SheetNamed("_MainTex_ST"), {9.0f, 9.0f, 9.0f, 9.0f});
    TexEnv& env = sheet.GetOrCreateTextureEntry(SheetNamed("_MainTex"));

    EXPECT_EQ(NamesInOrder(sheet), (std::vector<std::string>{"_Cutoff", "_MainTex_ST", "_MainTex_TexelSize",
                                                             "_MainTex_HDR", "_MainTex"}));
    ExpectVector(sheet.GetVectorAt(sheet.FindVector(SheetNamed("_MainTex_ST"))), {1.0f, 1.0f, 0.0f, 0.0f},
                 "_ST");
    ExpectVector(sheet.GetVectorAt(sheet.FindVector(SheetNamed("_MainTex_TexelSize"))),
                 {1.0f, 1.0f, 1.0f, 1.0f}, "_TexelSize");
    ExpectVector(sheet.GetVectorAt(sheet.FindVector(SheetNamed("_MainTex_HDR"))), {1.0f, 0.01f, 0.0f, 0.0f},
                 "_HDR");
    for (int32_t index = 1; index <= 3; ++index)
        EXPECT_EQ(sheet.GetFlags(index), Prismatica::kPropertyDerived) << index;
    EXPECT_EQ(sheet.GetFlags(4), 0);

    // Float 0..4, vectors 4..52; the texture value aligns to 8.
    const int32_t offset = sheet.FindTexture(SheetNamed("_MainTex"));
    // The derived vectors end at 52, and the next multiple of 8 is 56.
    EXPECT_EQ(offset, 56);
    const TextureEntryValue entry = sheet.GetTextureAt(offset);
    EXPECT_EQ(entry.texEnv, &env);
    EXPECT_EQ(entry.stOffset, sheet.FindVector(SheetNamed("_MainTex_ST")));
    EXPECT_EQ(entry.texelSizeOffset, sheet.FindVector(SheetNamed("_MainTex_TexelSize")));
    EXPECT_EQ(entry.hdrOffset, sheet.FindVector(SheetNamed("_MainTex_HDR")));
    EXPECT_EQ(env.ownerSheet, &sheet);
    EXPECT_EQ(env.expectedDimension, 5);
    // Creating the entry does not link the record to its scale-offset vector. The link is made
    // when a texture is set, although the entry itself already knows the offset.
    EXPECT_EQ(env.stOffset, -1);
    // A second request returns the same record and adds no entries, so a reference to the record
    // stays usable.
    EXPECT_EQ(&sheet.GetOrCreateTextureEntry(SheetNamed("_MainTex")), &env);
    EXPECT_EQ(sheet.PropertyCount(), 5);
}

TEST_F(PropertySheetTest, SettingATextureFillsItsRecordAndVectors)
{
    PropertySheet sheet(kMemShader);
    LoggingTexture* texture = MakeTexture();
    // Two different values with one negative, to show that the sign is kept and that the last two
    // components are not reciprocals: 1 / -0.5 would give -2, but 4 is expected.
    texture->SetTexelSize(0.25f, -0.5f);
    const FastPropertyName name = SheetNamed("_MainTex");
    sheet.SetTextureWithPlacement(name, texture, 2.0f, 3.0f, 0.25f, 0.5f);

    const TextureEntryValue entry = sheet.GetTextureAt(sheet.FindTexture(name));
    const TexEnv& env = *entry.texEnv;
    EXPECT_EQ(env.textureID, static_cast<uint32_t>(texture->GetTextureID()));
    // Both ids are equal because a texture is present. They can differ when the entry falls back
    // to a default texture.
    EXPECT_EQ(env.effectiveTextureID, env.textureID);
    EXPECT_EQ(env.assignedDimension, kTexDim2D);
    // The record is now linked, so scale changes made through it can reach the vector in the
    // sheet.
    EXPECT_EQ(env.stOffset, entry.stOffset);
    ExpectVector(sheet.GetVectorAt(entry.texelSizeOffset), {0.25f, -0.5f, 4.0f, 4.0f}, "texel");
    ExpectVector(sheet.GetVectorAt(entry.stOffset), {2.0f, 3.0f, 0.25f, 0.5f}, "_ST");

    // A texture of the device known by id, with its coordinate scale; then none.
    sheet.SetTextureById(name, 77, 128, 64, 0.5f, 0.25f, 0.5f, 0.75f);
    EXPECT_EQ(env.textureID, 77u);
    EXPECT_EQ(env.assignedDimension, 2);
    ExpectVector(sheet.GetVectorAt(entry.stOffset), {1.0f, 2.25f, 0.25f, 0.5f}, "_ST by id");
    ExpectVector(sheet.GetVectorAt(entry.texelSizeOffset), {0.5f, 0.25f, 128.0f, 64.0f}, "texel by id");
    sheet.SetTexture(name, nullptr);
    EXPECT_EQ(env.textureID, 0u);
    EXPECT_EQ(env.assignedDimension, 0);
    ExpectVector(sheet.GetVectorAt(entry.texelSizeOffset), {1.0f, 1.0f, 1.0f, 1.0f}, "texel of none");
    // Without a texture the coordinate scale is back at 1, so the placement given at the start
    // reappears. This works because the record keeps the unscaled placement apart from the
    // product.
    ExpectVector(sheet.GetVectorAt(entry.stOffset), {2.0f, 3.0f, 0.25f, 0.5f}, "_ST of none");
}

TEST_F(PropertySheetTest, ATextureOfAnotherDimensionIsReportedTwiceAndStaysBound)
{
    PropertySheet sheet(kMemShader);
    const FastPropertyName name = SheetNamed("_Cube");
    TexEnv declared;
    // The expected dimension comes from the record passed in. An entry made by
    // GetOrCreateTextureEntry would expect 5 instead.
    declared.expectedDimension = kTexDimCube;
    sheet.AddTextureEntry(name, declared);
    LoggingTexture* texture = MakeTexture(kTexDim2D);

    ReportCapture reports;
    sheet.SetTexture(name, texture);
    // One assignment gives two reports, the first without the property name and the second with
    // it.
    ASSERT_TRUE(reports.ExpectReportCount(2));
    EXPECT_EQ(reports.Reports()[0].text,
              "Error assigning 2D texture to cubemap texture property: Dimensions must match");
    EXPECT_EQ(reports.Reports()[1].text,
              "Error assigning 2D texture to cubemap texture property '_Cube': Dimensions must match");
    EXPECT_EQ(reports.Reports()[1].mode, 1u);
    const TexEnv& env = *sheet.GetTextureAt(sheet.FindTexture(name)).texEnv;
    // The mismatch is reported but does not undo the assignment: record and id are those of the 2D
    // texture.
    EXPECT_EQ(env.textureID, static_cast<uint32_t>(texture->GetTextureID()));
    EXPECT_EQ(env.assignedDimension, kTexDim2D);
}

TEST_F(PropertySheetTest, PlacementSnapsInTheRecordButNotInScaleOffset)
{
    PropertySheet sheet(kMemShader);
    const FastPropertyName name = SheetNamed("_MainTex");
    // Very close to 1, so the record stores exactly 1, while the vector keeps the number as given.
    // The offset of 1e-7 is treated alike and becomes 0 in the record.
    sheet.SetTextureScale(name, 1.0000005f, 1.0f);
    sheet.SetTextureOffset(name, 1e-7f, 0.0f);
    const TextureEntryValue entry = sheet.GetTextureAt(sheet.FindTexture(name));
    EXPECT_EQ(entry.texEnv->scale.x, 1.0f);
    EXPECT_EQ(entry.texEnv->scale.y, 1.0f);
    EXPECT_EQ(entry.texEnv->offset.x, 0.0f);
    ExpectVector(sheet.GetVectorAt(entry.stOffset), {1.0000005f, 1.0f, 1e-7f, 0.0f}, "_ST");

    // Far enough from 1 to be stored unchanged.
    sheet.SetTextureScale(name, 1.5f, 1.0f);
    EXPECT_EQ(entry.texEnv->scale.x, 1.5f);
    sheet.SetTextureById(name, 5, 4, 4, 0.25f, 0.25f, 2.0f, 4.0f);
    // Components 0 and 1 are the scale, 2 and 3 the offset. Index 4 is out of range and changes
    // nothing.
    sheet.SetTextureScaleOffsetComponent(name, 1, 3.0f);
    sheet.SetTextureScaleOffsetComponent(name, 2, 0.5f);
    sheet.SetTextureScaleOffsetComponent(name, 4, 9.0f);
    EXPECT_EQ(entry.texEnv->scale.y, 3.0f);
    EXPECT_EQ(entry.texEnv->offset.x, 0.5f);
    // The vector is the record's scale times the coordinate scale of 2 and 4: 1.5 * 2 = 3 and 3 *
    // 4 = 12.
    ExpectVector(sheet.GetVectorAt(entry.stOffset), {3.0f, 12.0f, 0.5f, 0.0f}, "_ST by component");
}

TEST_F(PropertySheetTest, AnEmptyTextureTakesItsDefaultTexturesId)
{
    LoggingTexture* white = MakeTexture();
    // The default is looked up among the built-in textures as well as in the global sheet, so one
    // source of each sort is prepared.
    Prismatica::SetFromTexture(device.builtinValues.textures[0], white);
    LoggingTexture* global = MakeTexture();
    GetGlobalShaderState()->sheet.SetTexture(SheetNamed("_GlobalTex"), global);

    PropertySheet sheet(kMemShader);
    TexEnv byBuiltin;
    byBuiltin.defaultTexture = SheetNamed("white").index;
    TexEnv byGlobal;
    byGlobal.defaultTexture = SheetNamed("_GlobalTex").index;
    TexEnv byMissing;
    byMissing.defaultTexture = SheetNamed("_NotInTheGlobalSheet").index;
    TexEnv byVectorName;
    byVectorName.defaultTexture = SheetNamed("oxlen_SpecCube1_ProbePosition").index;
    const struct
    {
        const char* property;
        // A reference, so the records above must outlive the table. The temporary in the last row
        // lives as long as the table, because it is bound in a braced aggregate initializer.
        const TexEnv& record;
        uint32_t effective;
    } cases[] = {
        {"_ByBuiltin", byBuiltin, static_cast<uint32_t>(white->GetTextureID())},
        {"_ByGlobal", byGlobal, static_cast<uint32_t>(global->GetTextureID())},
        {"_ByMissing", byMissing, 0u},
        {"_ByVectorName", byVectorName, 0u},
        {"_WithoutDefault", TexEnv(), 0u},
    };
    for (const auto& c : cases)
    {
        TexEnv& env = sheet.AddTextureEntry(SheetNamed(c.property), c.record);
        // Setting no texture is what resolves the default name into the effective id. A name that
        // leads to no texture gives 0, just like having no default.
        sheet.SetTexture(SheetNamed(c.property), nullptr);
        EXPECT_EQ(env.effectiveTextureID, c.effective) << c.property;
        ProgramTextureBinding binding;
        Prismatica::PrepareTextureBinding(env, 3, 1, binding);
        EXPECT_EQ(binding.textureUnit, 3);
        EXPECT_EQ(binding.samplerIndex, 1);
        EXPECT_EQ(binding.textureID, static_cast<int32_t>(c.effective)) << c.property;
    }
}

// Preparing a binding can change the record itself. With no effective texture, an assigned
// dimension of 0 or 5 becomes 2 while 3 is kept, and with an effective id of 9 even 0 is left
// alone.
TEST_F(PropertySheetTest, ABindingWithoutTextureCountsAs2D)
{
    struct Case
    {
        int32_t assigned;
        uint32_t effective;
        int32_t after;
    };
    for (const Case& c : {Case{0, 0, 2}, Case{5, 0, 2}, Case{3, 0, 3}, Case{0, 9, 0}})
    {
        TexEnv env;
        env.assignedDimension = c.assigned;
        env.effectiveTextureID = c.effective;
        ProgramTextureBinding binding;
        Prismatica::PrepareTextureBinding(env, 0, 0, binding);
        EXPECT_EQ(env.assignedDimension, c.after) << c.assigned << " " << c.effective;
        EXPECT_EQ(binding.textureID, static_cast<int32_t>(c.effective));
    }
}

TEST_F(PropertySheetTest, TheCoordinateScaleRewritesOnlyALinkedScaleOffset)
{
    OwnerDouble owner;
    PropertySheet sheet(kMemShader);
    sheet.SetOwner(&owner);
    const FastPropertyName name = SheetNamed("_MainTex");
    sheet.SetTextureWithPlacement(name, MakeTexture(), 2.0f, 2.0f, 0.5f, 0.0f);
    TexEnv& env = *sheet.GetTextureAt(sheet.FindTexture(name)).texEnv;
    // Works on the record alone and finds the vector through its sheet and stored offset: 2 * 0.5
    // = 1 and 2 * 0.25 = 0.5.
    Prismatica::SetUVScale(env, 0.5f, 0.25f);
    // Placing the texture and rescaling it add up to a single notification.
    EXPECT_EQ(owner.changes, 1);
    const int32_t st = sheet.FindVector(SheetNamed("_MainTex_ST"));
    ExpectVector(sheet.GetVectorAt(st), {1.0f, 0.5f, 0.5f, 0.0f}, "linked");

    // A copy has no owner and its records are unlinked until their texture is set again.
    PropertySheet copy(sheet, kMemShader);
    EXPECT_EQ(copy.GetOwner(), nullptr);
    TexEnv& copied = *copy.GetTextureAt(copy.FindTexture(name)).texEnv;
    EXPECT_NE(&copied, &env);
    EXPECT_EQ(copied.ownerSheet, &copy);
    // Unlinked although the copied layout has the vector at the same offset, which is why the
    // offset found in the source also serves to read the copy.
    EXPECT_EQ(copied.stOffset, -1);
    EXPECT_EQ(copied.scale.x, 2.0f);
    Prismatica::SetUVScale(copied, 4.0f, 4.0f);
    ExpectVector(copy.GetVectorAt(st), {1.0f, 0.5f, 0.5f, 0.0f}, "unlinked copy");
    copy.SetTexture(name, MakeTexture());
    // The record kept its placement of 2, so the linked vector becomes 2 * 4 = 8. The earlier
    // factors of 0.5 and 0.25 are gone.
    Prismatica::SetUVScale(copied, 4.0f, 4.0f);
    ExpectVector(copy.GetVectorAt(st), {8.0f, 8.0f, 0.5f, 0.0f}, "linked again");
    // Changes to the copy do not reach the owner of the source.
    EXPECT_EQ(owner.changes, 1);

    // CopyFrom takes the source's owner, with fresh records.
    PropertySheet taken(kMemShader);
    // An entry that must disappear, as CopyFrom replaces the contents and does not merge them.
    taken.SetFloat(SheetNamed("_Replaced"), 1.0f);
    taken.CopyFrom(sheet);
    EXPECT_EQ(taken.GetOwner(), &owner);
    EXPECT_EQ(NamesInOrder(taken), NamesInOrder(sheet));
    TexEnv& takenEnv = *taken.GetTextureAt(taken.FindTexture(name)).texEnv;
    EXPECT_EQ(takenEnv.ownerSheet, &taken);
    EXPECT_EQ(takenEnv.textureID, env.textureID);

    // Binding a record without "_ST" leaves the sheet's value alone.
    Prismatica::SetTextureIdAndUVScale(env, 42, 3.0f, 3.0f);
    EXPECT_EQ(env.effectiveTextureID, 42u);
    EXPECT_EQ(env.stOffset, -1);
    Prismatica::SetUVScale(env, 8.0f, 8.0f);
    ExpectVector(sheet.GetVectorAt(st), {1.0f, 0.5f, 0.5f, 0.0f}, "unlinked by id");
}

TEST_F(PropertySheetTest, TheParameterLayoutsViewFindsValuesAndBindsTexturesOfTheWantedDimension)
{
    PropertySheet sheet(kMemShader);
    sheet.SetFloat(SheetNamed("_Value"), 2.0f);
    LoggingTexture* texture = MakeTexture(kTexDim3D);
    sheet.SetTexture(SheetNamed("_Volume"), texture);
    sheet.GetOrCreateTextureEntry(SheetNamed("_Empty"));
    const ShaderPropertySheetView& view = sheet;

    EXPECT_EQ(view.FindPropertyOffset(ShaderPropertyKind::kFloat, SheetNamed("_Value").index), 0);
    // A name stored as one kind is missing for the others, so a layout that asks for the wrong
    // kind gets -1 and not an offset to misread.
    EXPECT_EQ(view.FindPropertyOffset(ShaderPropertyKind::kVector, SheetNamed("_Value").index), -1);
    EXPECT_EQ(view.FindPropertyOffset(ShaderPropertyKind::kBuffer, SheetNamed("_Value").index), -1);
    const int32_t volume = view.FindPropertyOffset(ShaderPropertyKind::kTexture, SheetNamed("_Volume").index);
    ASSERT_GE(volume, 0);

    ProgramTextureBinding binding;
    // A 3D texture is refused where 2D is wanted. A wanted dimension of 5 accepts it further down.
    EXPECT_FALSE(view.PrepareTextureBinding(volume, kTexDim2D, 1, 0, binding));
    EXPECT_TRUE(view.PrepareTextureBinding(volume, kTexDim3D, 1, 2, binding));
    EXPECT_EQ(binding.textureUnit, 1);
    EXPECT_EQ(binding.samplerIndex, 2);
    EXPECT_EQ(binding.textureID, texture->GetTextureID());
    EXPECT_TRUE(view.PrepareTextureBinding(volume, 5, 0, 0, binding));
    const int32_t empty = view.FindPropertyOffset(ShaderPropertyKind::kTexture, SheetNamed("_Empty").index);
    // Even with 5 the binding fails here, since the entry exists but has no texture.
    EXPECT_FALSE(view.PrepareTextureBinding(empty, 5, 0, 0, binding));
}

TEST_F(PropertySheetTest, TheGlobalStateLivesFromStartToStop)
{
    GlobalShaderState* state = GetGlobalShaderState();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->sheet.GetOwner(), nullptr);
    EXPECT_EQ(state->sheet.GetMemoryLabel(), kMemShader);
    state->keywords.Enable(70);
    EXPECT_TRUE(state->keywords.IsEnabled(70));
    // Keywords 70 and 6 share bit 6 in different words, so enabling one must not show up as the
    // other.
    EXPECT_FALSE(state->keywords.IsEnabled(6));
    state->keywords.Disable(70);
    // Valid indexes run from 0 to 127. Those outside are ignored without touching other bits, and
    // with 70 disabled again the set must equal an empty one.
    state->keywords.Enable(128);
    state->keywords.Enable(-1);
    EXPECT_FALSE(state->keywords.IsEnabled(128));
    EXPECT_EQ(state->keywords, ShaderKeywordSet());
    // The state pointer taken above must not be used after this.
    StopShaders();
    EXPECT_EQ(GetGlobalShaderState(), nullptr);
    // Started again so that the test leaves a global state behind, as it found one.
    StartShaders();
}
} // namespace
