/*
 * Checks how a procedural material reads its stored forms, awakes, animates, copies itself and
 * reloads its textures. Apart from the test of the old form, materials come from the fixture's
 * MakeProceduralMaterial, which creates the textures, sets the data and awakes the result. A test
 * that then edits a texture's record awakes the material again to see the change in its outputs.
 * The reading tests write a form to bytes and read it into a newly produced material. Results are
 * judged by the material's data, its textures' records and the device calls recorded in programs.
 */
#include "ProceduralTestFixture.h"
#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/serialization/transfer/StreamReadTransfer.h"
#include "Runtime/serialization/transfer/SwappedStreamReadTransfer.h"
#include "Runtime/testsupport/serialization/GuidedRead.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"
#include "Runtime/textures/ProceduralMaterialReloads.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The stored form of an old procedural material: the root version, one maximum size, the flags and an empty
// prototype name, with or without a loading behaviour.
struct OldMaterialForm
{
    // The version is a member so that one struct can be written both as root version 2, whose
    // single size is converted on reading, and as version 3, whose single size is not.
    int32_t version = 2;
    int32_t maximumSize = 10;
    uint32_t flags = kSubstanceLegacyLoadingBehavior | kSubstanceCacheInvalid;

    static const char* GetTypeString() { return "ProceduralMaterial"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(int16_t(version));
        transfer.Transfer(maximumSize, "m_MaximumSize");
        transfer.Transfer(flags, "m_Flags");
        EngineString prototypeName;
        transfer.Transfer(prototypeName, "m_PrototypeName");
    }
};

SubstanceInput NamedInput(const char* name, int32_t internalType)
{
    SubstanceInput input;
    input.name = name;
    input.internalType = internalType;
    return input;
}

class ProceduralMaterialTest : public ProceduralTest
{
};

TEST_F(ProceduralMaterialTest, AnOldFormMovesBitZeroIntoTheLoadingBehaviourAndOneSizeIntoBoth)
{
    OldMaterialForm old;
    const StoredForm form = MakeStoredForm(old);
    ProceduralMaterial* material = Produce<ProceduralMaterial>();
    // The name is set before the read because the stored prototype name is empty and the material
    // is expected to fill it from its own name.
    material->SetName("Rock");
    ReadGuided(*material, form.tree, form.bytes);
    EXPECT_EQ(material->GetData().m_LoadingBehavior, kSubstanceLoadGenerate);
    // Neither stored bit is left: the legacy bit has turned into the loading behaviour, and
    // cacheInvalid does not survive the read.
    EXPECT_EQ(material->GetData().m_Flags, 0u);
    EXPECT_EQ(material->GetWidth(), 10);
    EXPECT_EQ(material->GetHeight(), 10);
    EXPECT_TRUE(material->GetGenerateMipmaps());
    EXPECT_EQ(material->GetData().m_PrototypeName, "Rock");

    // This form still carries m_MaximumSize 10, so a width of 9 below shows that the field is
    // ignored from version 3 on and the material's starting size stays.
    old.version = 3;
    old.flags = 0;
    const StoredForm newer = MakeStoredForm(old);
    ProceduralMaterial* sized = Produce<ProceduralMaterial>();
    ReadGuided(*sized, newer.tree, newer.bytes);
    EXPECT_EQ(sized->GetWidth(), 9) << "a newer root keeps its two sizes";
    EXPECT_EQ(sized->GetData().m_LoadingBehavior, kSubstanceLoadNothing);
}

TEST_F(ProceduralMaterialTest, TheStoredFormReadsBackInBothByteOrdersAndGuided)
{
    SubstanceInput input = NamedInput("roughness", 4);
    input.label = "Roughness";
    input.type = kInputTypeEnumeration;
    input.value.scalar[0] = 4;
    input.componentLabels = {"R"};
    input.minimum = -2;
    input.maximum = 12;
    input.step = 0.5f;
    // The hint bit is set here to show that it is lost on the way: clamp and hint go in, clamp and
    // needsApply come out.
    input.flags = kInputClamp | kInputHint;
    // The order given is 9, 3, but the field is a std::set, so it is held and compared as 3, 9.
    input.alteredTexturesUID = {9, 3};
    input.enumValues = {{2, "two"}, {4, "four"}};
    ProceduralMaterial* material = MakeProceduralMaterial(kSubstanceLoadCached, 2, {input});
    material->SetName("Stored");
    material->GetData().m_PrototypeName = "Proto";
    // Writing the form changes the material itself: cacheInvalid is set here and is expected to be
    // gone from this same object once MakeStoredForm has run.
    material->GetData().m_Flags = kSubstanceIsReadable | kSubstanceCacheInvalid;
    material->GetData().m_Hash.bytes[3] = 77;
    material->SetAnimationUpdateRate(30);
    const StoredForm form = MakeStoredForm(*material);

    // One set of expectations serves the three ways of reading, and the trace names the one that
    // failed. An ASSERT in here leaves the lambda only, so the remaining reads are still checked.
    const auto check = [&](ProceduralMaterial& read, const char* kind)
    {
        SCOPED_TRACE(kind);
        const ProceduralMaterialData& data = read.GetData();
        EXPECT_EQ(data.m_LoadingBehavior, kSubstanceLoadCached);
        EXPECT_EQ(data.m_Flags, uint32_t(kSubstanceIsReadable));
        EXPECT_EQ(data.m_PrototypeName, "Proto");
        EXPECT_EQ(data.m_Hash.bytes[3], 77);
        EXPECT_EQ(read.GetAnimationUpdateRate(), 30);
        ASSERT_EQ(read.GetTextures().size(), 2u);
        EXPECT_EQ(read.GetTextures()[1].GetInstanceID(), material->GetTextures()[1].GetInstanceID());
        ASSERT_EQ(data.m_Inputs.size(), 1u);
        const SubstanceInput& readInput = data.m_Inputs[0];
        EXPECT_EQ(readInput.name, "roughness");
        EXPECT_EQ(readInput.label, "Roughness");
        EXPECT_EQ(readInput.value.scalar[0], 4.0f);
        EXPECT_EQ(readInput.maximum, 12.0f);
        EXPECT_EQ(readInput.step, 0.5f);
        EXPECT_EQ(readInput.flags, uint32_t(kInputClamp | kInputNeedsApply))
            << "hint cleared, needsApply set";
        EXPECT_EQ(readInput.alteredTexturesUID, (std::set<uint32_t>{3, 9}));
        ASSERT_EQ(readInput.enumValues.size(), 2u);
        EXPECT_EQ(readInput.enumValues[1].text, "four");
        EXPECT_EQ(readInput.componentLabels.size(), 1u);
    };
    EXPECT_EQ(material->GetData().m_Flags, uint32_t(kSubstanceIsReadable)) << "a write clears cacheInvalid";
    ProceduralMaterial* plain = Produce<ProceduralMaterial>();
    // The returned count must equal the size of the form: a field skipped or read with the wrong
    // width would leave the reader short of the end or past it.
    EXPECT_EQ(ReadFromBytes<StreamReadTransfer>(*plain, form.bytes), form.bytes.size());
    check(*plain, "plain read");
    ProceduralMaterial* swapped = Produce<ProceduralMaterial>();
    // Swapping reverses the bytes within values and adds none, so the length of the unswapped form
    // is the right one to compare with.
    EXPECT_EQ(ReadFromBytes<SwappedStreamReadTransfer>(*swapped, SwappedStoredBytes(form)),
              form.bytes.size());
    check(*swapped, "swapped read");
    ProceduralMaterial* guided = Produce<ProceduralMaterial>();
    ReadGuided(*guided, form.tree, form.bytes);
    check(*guided, "guided read");
}

TEST_F(ProceduralMaterialTest, MissingTexturesOrPackagesBreakAMaterialButBakedOnesNeedNoPackage)
{
    // The first material has no textures and is broken even though it is baked; the second has a
    // texture but package ID 0, for which FindPackage returns null, and a generating material
    // needs its package.
    EXPECT_TRUE(MakeProceduralMaterial(kSubstanceLoadBaked, 0)->GetData().HasFlag(kSubstanceBroken));
    EXPECT_TRUE(MakeProceduralMaterial(kSubstanceLoadGenerate, 1)->GetData().HasFlag(kSubstanceBroken));
    ProceduralMaterial* baked = MakeProceduralMaterial(kSubstanceLoadBaked, 2);
    EXPECT_FALSE(baked->GetData().HasFlag(kSubstanceBroken));
    // Awaking builds one output per texture in the order of the textures, so outputs[1] must carry
    // the ID of texture 1. It also makes the material the owner of its textures.
    ASSERT_EQ(baked->GetData().outputs.size(), 2u);
    EXPECT_EQ(baked->GetData().outputs[1].textureID, TextureOf(*baked, 1)->GetInstanceID());
    EXPECT_EQ(TextureOf(*baked, 0)->GetOwningMaterial(), baked);

    dynamic_array<PPtr<ProceduralTexture>> textures = baked->GetTextures();
    // No object has the ID -999, so the reference resolves to nothing. The second awake must
    // notice this, mark the material broken although its other texture is present, and set the
    // entry to 0.
    textures[0].SetInstanceID(-999);
    baked->SetTextures(textures);
    baked->AwakeFromLoad(kAwakeLoadedFromFile);
    EXPECT_TRUE(baked->GetData().HasFlag(kSubstanceBroken));
    EXPECT_EQ(baked->GetTextures()[0].GetInstanceID(), 0) << "the missing entry is cleared";
}

TEST_F(ProceduralMaterialTest, AlphaSourcesTakeThePackageIdOfTheFirstOutputOfTheirUsage)
{
    ProceduralMaterial* material = MakeProceduralMaterial(kSubstanceLoadBaked, 3);
    // The alpha source is named by usage 6 and has only the low half of its ID, 0x11. The high
    // half, the package's, has to be found among the outputs whose Type is 6.
    SubstanceOutputRecord& normal = TextureOf(*material, 0)->GetOutputRecord();
    normal.AlphaSource = 6;
    normal.m_AlphaSourceUID = 0x11;
    TextureOf(*material, 1)->GetOutputRecord().Type = 6;
    TextureOf(*material, 1)->GetOutputRecord().m_SubstanceTextureUID = 0x0000004000000002ull;
    // A second output of usage 6 with package half 0x50 shows that the search stops at the first:
    // the result joins 0x40 from texture 1 with 0x11, giving 0x0000004000000011.
    TextureOf(*material, 2)->GetOutputRecord().Type = 6;
    TextureOf(*material, 2)->GetOutputRecord().m_SubstanceTextureUID = 0x0000005000000003ull;
    material->AwakeFromLoad(kAwakeLoadedFromFile);
    EXPECT_EQ(material->GetData().outputs[0].m_AlphaSourceUID, 0x0000004000000011ull);
}

TEST_F(ProceduralMaterialTest, AnimationUpdatesOnceTheRateHasPassedOrWhenTimeGoesBack)
{
    SubstanceInput time = NamedInput("$time", 0);
    ProceduralMaterial* material = MakeProceduralMaterial(kSubstanceLoadBaked, 1, {time});
    // Awaking may already have made requests, so the counts below are taken relative to this one.
    const int32_t requests = material->GetProcessingCount();
    // With the starting rate, 0.0 and 0.03 are too early and 0.05 is late enough, so the three
    // calls make one request. Its time is also what the $time input receives.
    for (float at : {0.0f, 0.03f, 0.05f})
        material->UpdateAnimation(at);
    EXPECT_EQ(material->GetProcessingCount(), requests + 1);
    EXPECT_EQ(material->GetLastAnimationTime(), 0.05f);
    EXPECT_EQ(material->GetData().m_Inputs[0].value.scalar[0], 0.05f);
    // 0.01 is below the last time of 0.05, so waiting for the rate to pass would stall the
    // animation until time caught up again; the update happens at once instead.
    material->UpdateAnimation(0.01f);
    EXPECT_EQ(material->GetProcessingCount(), requests + 2) << "a time below the last updates at once";
    // A rate of 0 switches animation off: even a step to 5.0 makes no request.
    material->SetAnimationUpdateRate(0);
    material->UpdateAnimation(5.0f);
    EXPECT_EQ(material->GetProcessingCount(), requests + 2);
}

TEST_F(ProceduralMaterialTest, ACopySharesTheTexturesUntilItsFirstRequestAndAnInstanceIsACopy)
{
    SubstanceInput level = NamedInput("level", 4);
    ProceduralMaterial* source = MakeProceduralMaterial(kSubstanceLoadGenerate, 2, {level}, kPackageID);
    ASSERT_FALSE(source->GetData().HasFlag(kSubstanceBroken));
    EXPECT_EQ(source->GetData().packageData, &package);
    source->SetName("Moss");
    // These three flags tell apart what a copy keeps: animated and readable are carried over, the
    // fixed size and seed is dropped, and the copy gains the shared textures and package linked
    // data flags.
    source->GetData().m_Flags |= kSubstanceFixedSizeAndSeed | kSubstanceAnimated | kSubstanceIsReadable;
    ProceduralMaterial* copy = source->Clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetData().m_Flags, uint32_t(kSubstanceAnimated | kSubstanceIsReadable |
                                                kSubstanceSharedTextures | kSubstancePackageLinkedData));
    EXPECT_EQ(copy->GetProcessingCount(), 1);
    EXPECT_EQ(copy->GetTextures()[1].GetInstanceID(), source->GetTextures()[1].GetInstanceID());
    EXPECT_EQ(copy->GetData().m_Inputs.size(), 1u);
    // The copy shares the package but not the linked data, which stays null until something
    // creates it for the copy.
    EXPECT_EQ(copy->GetData().linkedData, nullptr);
    EXPECT_EQ(copy->GetData().packageData, &package);

    // Clearing the flags first proves that the needsApply found after the request was set by the
    // request and not copied from the source.
    copy->GetData().m_Inputs[0].flags = 0;
    // The first request ends the sharing: the copy gets textures of its own, owns them, and its
    // output records must name the new IDs, or results would land in the source's textures.
    copy->RequestGeneration();
    EXPECT_FALSE(copy->GetData().HasFlag(kSubstanceSharedTextures));
    EXPECT_EQ(copy->GetProcessingCount(), 2);
    ProceduralTexture* own = TextureOf(*copy, 1);
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own->GetInstanceID(), source->GetTextures()[1].GetInstanceID());
    EXPECT_EQ(own->GetOwningMaterial(), copy);
    EXPECT_EQ(copy->GetData().outputs[1].textureID, own->GetInstanceID());
    EXPECT_EQ(copy->GetData().m_Inputs[0].flags, uint32_t(kInputNeedsApply));

    Material* instance = Material::GetInstantiatedMaterial(source, *own, true);
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->GetClassID(), ProceduralMaterial::kClassID);
    EXPECT_EQ(std::string(instance->GetName()), "Moss (Instance)");
    EXPECT_TRUE(static_cast<ProceduralMaterial*>(instance)->GetData().HasFlag(kSubstanceSharedTextures));
}

TEST_F(ProceduralMaterialTest, AReturnedSnapshotKeepsTheMaterialsCurrentValuesAndReachesTheTextures)
{
    SubstanceInput level = NamedInput("level", 0);
    ProceduralMaterial* material = MakeProceduralMaterial(kSubstanceLoadBaked, 1, {level});
    // The snapshot is a copy by value, standing for the data a worker took away. Both sides are
    // then changed so that each field shows which one wins.
    ProceduralMaterialData snapshot = material->GetData();
    snapshot.m_Inputs[0].value.scalar[0] = 1.0f;
    snapshot.m_Inputs[0].flags = 0;
    snapshot.outputs[0].Type = 3;
    snapshot.outputs[0].uploadState = kUploadGenerated;
    snapshot.m_Flags |= kSubstanceCacheWritten;
    material->GetData().m_Inputs[0].value.scalar[0] = 6.0f;
    // The input value stays at the material's 6.0, as it may have been set while the worker ran,
    // while the input's flags and cacheWritten come from the snapshot.
    material->ApplyWorkerData(snapshot);
    EXPECT_EQ(material->GetData().m_Inputs[0].value.scalar[0], 6.0f);
    EXPECT_EQ(material->GetData().m_Inputs[0].flags, 0u);
    EXPECT_TRUE(material->GetData().HasFlag(kSubstanceCacheWritten));
    EXPECT_EQ(TextureOf(*material, 0)->GetOutputRecord().Type, 3);
    // The output's Type reaches the texture, but the upload state does not: it describes what the
    // device holds, and nothing was uploaded here.
    EXPECT_EQ(TextureOf(*material, 0)->GetOutputRecord().uploadState, kUploadPlaceholder);
}

TEST_F(ProceduralMaterialTest, ATextureReloadReuploadsABakedMaterialsTextures)
{
    ProceduralMaterial* material = MakeProceduralMaterial(kSubstanceLoadBaked, 1);
    ProceduralTexture* texture = TextureOf(*material, 0);
    const std::vector<uint8_t> baked(2 * 2 * 4, 5);
    texture->SetBakedData(baked, {2, 2, 1, kTexFormatRGBA32});
    texture->UploadBaked();
    // Uploading empties the baked data, so the same 16 bytes are given again; the reload then has
    // texels in memory to upload.
    texture->SetBakedData(baked, {2, 2, 1, kTexFormatRGBA32});
    ASSERT_NE(ServiceSlot<ProceduralMaterialReloads>::Get(), nullptr);
    // The calls of the first upload are dropped so that the counts below belong to the reload
    // alone.
    programs.calls.clear();
    Texture::ReloadAllTextures(true, true);
    EXPECT_EQ(texture->GetOutputRecord().uploadState, kUploadBaked);
    EXPECT_EQ(texture->GetDataWidth(), 2);
    EXPECT_TRUE(texture->GetBakedData().empty());
    size_t deletes = 0;
    size_t uploads = 0;
    for (const std::string& call : programs.calls)
    {
        // rfind with position 0 can match only at the start of the line, so this is a prefix test.
        // One delete and one upload mean the texture was replaced once and not handled twice.
        deletes += call.rfind("DeleteTexture", 0) == 0 ? 1 : 0;
        uploads += call.rfind("UploadTexture2D", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(deletes, 1u);
    EXPECT_EQ(uploads, 1u);
}
} // namespace
