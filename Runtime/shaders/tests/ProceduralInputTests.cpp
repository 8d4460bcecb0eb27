/*
 * Follows an input value from the material to the kit. The first group sets values through
 * SetInputValue and checks what is stored, which flags are raised and whether the cache is
 * invalidated. The second group skips the material: it puts inputs straight into a snapshot, calls
 * ApplyInputs and reads what reached the kit from the first byte of a computed output. In
 * ApplyInputs, pass 0 pushes the values and pass 1 announces changes as hints and clears the
 * flags.
 */
#include "Platform/Substance/SubstanceKit.h"
#include "ProceduralTestFixture.h"
#include "Runtime/shaders/procedural/SubstanceInputPush.h"
#include "Runtime/shaders/procedural/SubstanceLinkedData.h"
#include "SubstanceTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{
struct PostedError
{
    std::string message;
    int32_t materialID;
    uint32_t code;
};

// Shared by the tests because the error callback has no user pointer. SetUp empties it, and a test
// that expects errors from more than one call must empty it in between.
std::vector<PostedError> g_Posted;

void RecordError(const char* message, int32_t materialID, uint32_t code)
{
    g_Posted.push_back({message, materialID, code});
}

// The range only limits a value when the flags contain kInputClamp.
SubstanceInput NumericInput(int32_t internalType, uint32_t flags, float minimum, float maximum)
{
    SubstanceInput input;
    input.name = "value";
    input.internalType = internalType;
    input.flags = flags;
    input.minimum = minimum;
    input.maximum = maximum;
    return input;
}

SubstanceValue Value(float a, float b = 0, float c = 0, float d = 0)
{
    SubstanceValue value;
    value.scalar[0] = a;
    value.scalar[1] = b;
    value.scalar[2] = c;
    value.scalar[3] = d;
    return value;
}

class ProceduralInputTest : public ProceduralTest
{
protected:
    void SetUp() override
    {
        ProceduralTest::SetUp();
        g_Posted.clear();
    }

    // The material's only input after the value was set.
    SubstanceInput Set(SubstanceInput input, const SubstanceValue& value,
                       int32_t behaviour = kSubstanceLoadBaked)
    {
        ProceduralMaterial* material = MakeProceduralMaterial(behaviour, 1, {input}, kPackageID);
        // A reference into the material, not a copy: SetInputValue is given the material's own
        // record and changes it in place.
        SubstanceInput& stored = material->GetData().m_Inputs[0];
        // Removes the flag before the call, so that the returned flags show what setting the value
        // raised.
        stored.flags &= ~uint32_t(kInputNeedsApply);
        material->SetInputValue(stored, value);
        // Only the input is returned, so the material's flags are kept here for tests that look at
        // kSubstanceCacheInvalid.
        lastFlags = material->GetData().m_Flags;
        return stored;
    }

    uint32_t lastFlags = 0;
};

// Integer results fit adding 0.5 and cutting off the fraction: 2.5 becomes 3, and -1.7 becomes
// -1.2 and then -1, not -2. Without kInputClamp the -1 stays, although the minimum is 0. With it,
// 10.6 ends at 10 and -3 at 0.
TEST_F(ProceduralInputTest, NewValuesAreRoundedClampedAndCheckedAgainstTheEnumeration)
{
    struct Case
    {
        SubstanceInput input;
        SubstanceValue value;
        float expected[4];
    };
    SubstanceInput enumeration = NumericInput(4, 0, 0, 0);
    // An enumeration value is compared by its whole part but stored as given: 4.9 counts as the
    // listed 4 and stays 4.9. 5.0 is not listed and is replaced by 2, the first entry.
    enumeration.type = kInputTypeEnumeration;
    enumeration.enumValues = {{2, "two"}, {4, "four"}, {8, "eight"}};
    const SubstanceInput clampedInteger = NumericInput(4, kInputClamp, 0, 10);
    const SubstanceInput integer = NumericInput(4, 0, 0, 10);
    SubstanceInput floatPair = NumericInput(1, kInputClamp, 0, 1);
    // The input has two components, so the 3s in the last two must survive a new value of 7 there.
    floatPair.value = Value(0, 0, 3, 3);
    const std::vector<Case> cases = {
        {clampedInteger, Value(10.6f), {10, 0, 0, 0}}, {clampedInteger, Value(-3), {0, 0, 0, 0}},
        {clampedInteger, Value(2.5f), {3, 0, 0, 0}},   {integer, Value(2.5f), {3, 0, 0, 0}},
        {integer, Value(-1.7f), {-1, 0, 0, 0}},        {floatPair, Value(1.5f, -0.2f, 7, 7), {1, 0, 3, 3}},
        {enumeration, Value(4.9f), {4.9f, 0, 0, 0}},   {enumeration, Value(5.0f), {2, 0, 0, 0}},
    };
    for (size_t i = 0; i < cases.size(); ++i)
    {
        const SubstanceInput stored = Set(cases[i].input, cases[i].value);
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(stored.value.scalar[c], cases[i].expected[c]) << "case " << i << " component " << c;
    }
}

// Setting the stored value again must raise no flag and keep the cache, or an unchanged material
// would be generated anew. A different value raises kInputChanged under each behaviour tried here.
TEST_F(ProceduralInputTest, OnlyARealChangeIsFlaggedAndInvalidatesTheCache)
{
    SubstanceInput input = NumericInput(0, 0, 0, 0);
    input.value = Value(0.25f);
    EXPECT_EQ(Set(input, Value(0.25f), kSubstanceLoadCached).flags, 0u);
    EXPECT_EQ(lastFlags & kSubstanceCacheInvalid, 0u);
    EXPECT_EQ(Set(input, Value(0.5f), kSubstanceLoadCached).flags, uint32_t(kInputChanged));
    EXPECT_NE(lastFlags & kSubstanceCacheInvalid, 0u);
    EXPECT_EQ(Set(input, Value(0.5f), kSubstanceLoadBaked).flags, uint32_t(kInputChanged));
    EXPECT_EQ(lastFlags & kSubstanceCacheInvalid, 0u) << "only behaviours 4 and 5 keep a cache";

    SubstanceInput texture = NumericInput(kInternalTypeImage, 0, 0, 0);
    texture.type = kInputTypeTexture;
    EXPECT_EQ(Set(texture, Value(0), kSubstanceLoadCachedOnRequest).flags, uint32_t(kInputChanged))
        << "a texture input is always changed";
    EXPECT_NE(lastFlags & kSubstanceCacheInvalid, 0u);
    // Has the same internal type as the texture input above but not kInputTypeTexture, and that is
    // what decides whether it gets flagged.
    SubstanceInput image = NumericInput(kInternalTypeImage, 0, 0, 0);
    EXPECT_EQ(Set(image, Value(3)).flags, 0u) << "no component count: nothing stored or flagged";
}

// Setting the seed takes the material out of the fixed size and seed mode. The three materials
// differ in whether they have a package and in their loading behaviour, which decides if they are
// relinked, just updated or left alone.
TEST_F(ProceduralInputTest, TheSeedUnderAFixedSizeAndSeedRelinksAndWithoutAPackageOnlyClearsTheFlag)
{
    SubstanceInput seed = NumericInput(4, 0, 0, 0);
    seed.name = "$randomseed";
    ProceduralMaterial* material = MakeProceduralMaterial(kSubstanceLoadGenerate, 1, {seed}, kPackageID);
    SubstanceLinkedData* linked = SubstanceLinkedData::Create();
    material->GetData().SetLinkedData(linked);
    // The material's data is now the one owner, so the relink can drop the record.
    linked->ReleaseOwner();
    material->GetData().m_Flags |= kSubstanceFixedSizeAndSeed;
    material->GetData().m_Inputs[0].flags = 0;
    // The seed is already 0, so kInputChanged is not raised; the kInputNeedsApply expected below
    // comes without any change of value.
    material->SetInputValueByName("$randomseed", Value(0));
    EXPECT_FALSE(material->GetData().HasFlag(kSubstanceFixedSizeAndSeed));
    EXPECT_EQ(material->GetData().linkedData, nullptr) << "the linked data went with the relink";
    EXPECT_EQ(material->GetData().packageData, &package);
    EXPECT_EQ(material->GetData().m_Inputs[0].flags, uint32_t(kInputNeedsApply));

    // Without a package there is nothing to relink. The flag is still cleared and the value
    // stored, because a baked material does not count as broken for lacking a package.
    ProceduralMaterial* baked = MakeProceduralMaterial(kSubstanceLoadBaked, 1, {seed});
    baked->GetData().m_Flags |= kSubstanceFixedSizeAndSeed;
    baked->SetInputValueByName("$randomseed", Value(5));
    EXPECT_FALSE(baked->GetData().HasFlag(kSubstanceFixedSizeAndSeed));
    EXPECT_EQ(baked->GetData().packageData, nullptr);
    EXPECT_EQ(baked->GetData().m_Inputs[0].value.scalar[0], 5.0f);

    // The same missing package breaks a material that has to generate, so its seed stays at 0.
    ProceduralMaterial* broken = MakeProceduralMaterial(kSubstanceLoadGenerate, 1, {seed});
    broken->SetInputValueByName("$randomseed", Value(5));
    EXPECT_EQ(broken->GetData().m_Inputs[0].value.scalar[0], 0.0f) << "a broken material ignores values";
}

// Inputs pushed into a handle of the kit over an assembly of an integer input (0), an image input (1) and an
// output of assembly id 10, whose first texel tells the pushed sum.
class ProceduralInputPushTest : public ProceduralInputTest
{
protected:
    void SetUp() override
    {
        // The base clears the posted errors and prepares the fixture, so it runs before the kit
        // objects are made.
        ProceduralInputTest::SetUp();
        SubstanceKit::Assembly assembly;
        assembly.prototypes.push_back(
            {"p",
             {{1, kSubstanceInputInteger, "shape", {}}, {2, kSubstanceInputImage, "mask", {}}},
             {{10, "out"}}});
        ASSERT_EQ(SubstanceKit::CreateEngineContext(&engine, {this, &Allocate, &Computed, nullptr}), 0);
        SubstanceLinkedData* linked = MakeLinkedTestHandle(assembly, engine, linkedStorage);
        ASSERT_NE(linked, nullptr);
        snapshot.SetLinkedData(linked);
        linked->ReleaseOwner();
        snapshot.materialID = 77;
    }
    // Undoes SetUp in reverse: the snapshot lets go of the handle before the engine context it was
    // made with is released.
    void TearDown() override
    {
        snapshot.ReleaseShared();
        SubstanceKit::ReleaseEngineContext(engine);
        ProceduralInputTest::TearDown();
    }

    // Computed frees these blocks with std::free, so the two must change together.
    static void* Allocate(void*, size_t size, size_t) { return std::malloc(size); }
    // The callback owns the pixels it receives. It keeps one byte and frees the rest at once.
    static void Computed(void* user, SubstanceKit::Handle*, const SubstanceKit::ComputedOutput& output)
    {
        static_cast<ProceduralInputPushTest*>(user)->firstTexel = static_cast<uint8_t*>(output.pixels)[0];
        std::free(output.pixels);
    }

    // The index is the input's position in the handle. The returned reference points into a
    // vector, so it must be used before the next AddInput, which may move the elements.
    SubstanceInput& AddInput(uint32_t index, int32_t internalType, float value, uint32_t flags)
    {
        SubstanceInput input = NumericInput(internalType, flags, 0, 0);
        input.internalIndex = index;
        input.value = Value(value);
        snapshot.m_Inputs.push_back(input);
        return snapshot.m_Inputs.back();
    }

    // Runs the handle on output 10; the first texel's red byte.
    int32_t RunFirstTexel()
    {
        const uint32_t output = 10;
        EXPECT_EQ(SubstanceKit::PushOutputs(snapshot.linkedData->handle, 2, &output, 1, 0), 0);
        EXPECT_EQ(SubstanceKit::Run(snapshot.linkedData->handle, 0), 0);
        // Still -1 if the kit has never delivered an output, a value no byte can have.
        return firstTexel;
    }

    std::vector<uint64_t> linkedStorage;
    SubstanceKit::EngineContext* engine = nullptr;
    ProceduralMaterialData snapshot;
    int32_t firstTexel = -1;
    uint8_t computeFlag = 0;
    std::set<uint32_t> outputUIDs;
};

// The texel byte is the sum of the pushed values plus the output id 10, so 4.9 cut to 4 gives 14.
TEST_F(ProceduralInputPushTest, ValuesAreTruncatedForIntegerInputsAndAMissingImageRecordIsReported)
{
    AddInput(0, kSubstanceInputInteger, 4.9f, kInputNeedsApply).alteredTexturesUID = {5};
    // The snapshot's imageInputs is empty, so this input has no image record to push. It is
    // reported even though none of its flags are set, because images are not skipped when
    // unchanged.
    AddInput(1, kInternalTypeImage, 0, 0).alteredTexturesUID = {6};
    ApplyInputs(snapshot, 0, computeFlag, outputUIDs, &RecordError);
    ASSERT_EQ(g_Posted.size(), 1u);
    EXPECT_EQ(g_Posted[0].message, "Failed to apply substance input image");
    EXPECT_EQ(g_Posted[0].materialID, 77);
    EXPECT_EQ(g_Posted[0].code, 0u);
    EXPECT_EQ(outputUIDs, (std::set<uint32_t>{5, 6})) << "the image's outputs are still computed";
    EXPECT_EQ(computeFlag, 0) << "pass 0 marks nothing";
    EXPECT_EQ(snapshot.m_Inputs[0].flags, uint32_t(kInputNeedsApply));
    EXPECT_EQ(RunFirstTexel(), 4 + 10) << "4.9 is pushed as 4";
}

// The unflagged 9 would show as 19 in the texel; 10 means that it never reached the kit.
TEST_F(ProceduralInputPushTest, UnchangedInputsAreNotPushedAndKitRefusalsAreReported)
{
    AddInput(0, kSubstanceInputInteger, 9, 0);
    AddInput(1, 6, 0, kInputChanged);
    ApplyInputs(snapshot, 0, computeFlag, outputUIDs, &RecordError);
    EXPECT_EQ(RunFirstTexel(), 10) << "the unchanged value stays unpushed";
    ASSERT_EQ(g_Posted.size(), 1u);
    EXPECT_EQ(g_Posted[0].message, "Unsupported substance input type");
    g_Posted.clear();
    // The handle's input 0 is an integer, so pushing a float to it makes the kit return an error.
    snapshot.m_Inputs[0].internalType = kSubstanceInputFloat;
    snapshot.m_Inputs[0].flags = kInputNeedsApply;
    // Removes the input of the unsupported type, which would otherwise be able to post a second
    // error.
    snapshot.m_Inputs.pop_back();
    ApplyInputs(snapshot, 0, computeFlag, outputUIDs, &RecordError);
    ASSERT_EQ(g_Posted.size(), 1u);
    EXPECT_EQ(g_Posted[0].message, "Failed to apply substance input") << "the kit refuses the wrong type";
    EXPECT_EQ(g_Posted[0].code, 0u);
}

// Pass 1 sets the compute flag and clears kInputChanged and kInputNeedsApply. kInputNoHint is a
// lasting setting and has to survive.
TEST_F(ProceduralInputPushTest, HintsAnnounceChangesAndClearTheFlags)
{
    AddInput(0, kSubstanceInputInteger, 1, kInputChanged | kInputNeedsApply);
    // Has no image record either, yet nothing is posted for it in this pass.
    AddInput(1, kInternalTypeImage, 0, kInputNeedsApply | kInputNoHint);
    ApplyInputs(snapshot, 1, computeFlag, outputUIDs, &RecordError);
    EXPECT_EQ(computeFlag, 1);
    EXPECT_EQ(snapshot.m_Inputs[0].flags, 0u);
    EXPECT_EQ(snapshot.m_Inputs[1].flags, uint32_t(kInputNoHint));
    EXPECT_TRUE(g_Posted.empty());
    snapshot.m_Inputs[0].flags = kInputChanged;
    snapshot.m_Inputs[0].internalType = kSubstanceInputFloat;
    ApplyInputs(snapshot, 1, computeFlag, outputUIDs, &RecordError);
    ASSERT_EQ(g_Posted.size(), 1u);
    EXPECT_EQ(g_Posted[0].message, "Failed to apply substance input as hint");
    // A failed hint passes on the kit's error code, whereas the failed pushes of pass 0 report 0.
    EXPECT_EQ(g_Posted[0].code, uint32_t(kSubstanceTypeMismatch));

    snapshot.m_Flags |= kSubstanceFixedSizeAndSeed;
    snapshot.m_Inputs[0].name = "$outputsize";
    snapshot.m_Inputs[0].flags = kInputChanged;
    computeFlag = 0;
    ApplyInputs(snapshot, 1, computeFlag, outputUIDs, &RecordError);
    // A skipped input keeps its flag, unlike the inputs above that were announced.
    EXPECT_EQ(snapshot.m_Inputs[0].flags, uint32_t(kInputChanged)) << "skipped under fixedSizeAndSeed";
}
} // namespace
