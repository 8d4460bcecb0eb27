/*
 * Runs GenerateSubstanceOutputs on a small linked snapshot and checks which textures come back and
 * how many the kit had to compute. During a run the kit calls Allocate for pixel memory and
 * Computed for a finished output; Computed counts it and passes it to ReceiveComputedOutput, which
 * files it in the pass under its texture id. The pixels in the pass belong to the test, which must
 * free them before clearing the map or ending.
 */
#include "Platform/Substance/SubstanceKit.h"
#include "Runtime/foundation/files/FileSystem.h"
#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/serialization/downloadcache/DownloadCache.h"
#include "Runtime/shaders/procedural/ProceduralMaterialData.h"
#include "Runtime/shaders/procedural/SubstanceGeneration.h"
#include "Runtime/shaders/procedural/SubstanceLinkedData.h"
#include "Runtime/shaders/procedural/SubstanceMemory.h"
#include "SubstanceTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

namespace
{
// A snapshot linked to a kit handle over one prototype: an integer input altering the first output, and two
// outputs (linked ids 10 and 11, package ids 5 and 6) of textures 21 and 22, both with pixels, under
// behaviour 1; an image input, pushed on every pass, alters the first output too. What the kit computes goes
// to the pass.
class ProceduralGenerationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CreateFileSystem();
        // The error callback gets no user pointer, so the count is static and would carry over
        // from an earlier test without this reset.
        s_Errors = 0;
        SubstanceKit::Assembly assembly;
        assembly.prototypes.push_back(
            {"p",
             {{1, kSubstanceInputInteger, "shape", {}}, {2, kSubstanceInputImage, "mask", {}}},
             {{10, "base"}, {11, "normal"}}});
        ASSERT_EQ(SubstanceKit::CreateEngineContext(&engine, {this, &Allocate, &Computed, nullptr}), 0);
        SubstanceLinkedData* linked = MakeLinkedTestHandle(assembly, engine, linkedStorage);
        ASSERT_NE(linked, nullptr);
        snapshot.SetLinkedData(linked);
        // Leaves the snapshot as the owner of the linked record, so that ReleaseShared in TearDown
        // lets go of it.
        linked->ReleaseOwner();

        SubstanceInput input;
        input.name = "shape";
        input.internalType = kSubstanceInputInteger;
        input.flags = 0;
        // The id 5 is the package id of the first output, held in the upper half of its UID; a
        // change to this input therefore selects texture 21.
        input.alteredTexturesUID = {5};
        snapshot.m_Inputs.push_back(input);
        SubstanceInput mask;
        mask.name = "mask";
        mask.internalType = kInternalTypeImage;
        // The mask is the second input of the prototype, so its index in the handle is 1.
        mask.internalIndex = 1;
        mask.flags = 0;
        mask.alteredTexturesUID = {5};
        snapshot.m_Inputs.push_back(mask);
        snapshot.imageInputs.resize(1);
        pass.postError = &CountError;
        for (uint32_t i = 0; i < 2; ++i)
        {
            SubstanceOutputRecord record;
            record.textureID = int32_t(21 + i);
            record.uploadFormat = kTexFormatRGBA32;
            // The package id goes in the upper 32 bits and the linked id in the lower 32. For i =
            // 1 that is 6 and 11, with texture 22.
            record.m_SubstanceTextureUID = uint64_t(5 + i) << 32 | (10 + i);
            record.hasDevicePixels = true;
            snapshot.outputs.push_back(record);
        }
    }
    // The linked handle was made with this engine context, so the snapshot gives it up before the
    // context is released.
    void TearDown() override
    {
        for (auto& entry : pass.computedOutputs)
            FreeSubstanceBuffer(entry.second.pixels);
        snapshot.ReleaseShared();
        SubstanceKit::ReleaseEngineContext(engine);
        DestroyFileSystem();
    }

    static void* Allocate(void*, size_t size, size_t alignment)
    {
        // Must stay paired with FreeSubstanceBuffer, which frees the pixels that end up in the
        // pass.
        return AllocateSubstanceBuffer(size, alignment);
    }
    static void Computed(void* user, SubstanceKit::Handle*, const SubstanceKit::ComputedOutput& output)
    {
        auto* test = static_cast<ProceduralGenerationTest*>(user);
        ++test->computations;
        ReceiveComputedOutput(test->pass, output);
    }

    static void CountError(const char*, int32_t, uint32_t) { ++s_Errors; }

    std::set<int32_t> ComputedTextures() const
    {
        std::set<int32_t> textures;
        for (const auto& entry : pass.computedOutputs)
            textures.insert(entry.first);
        return textures;
    }

    std::vector<uint64_t> linkedStorage;
    SubstanceKit::EngineContext* engine = nullptr;
    ProceduralMaterialData snapshot;
    SubstanceGenerationPass pass;
    int32_t computations = 0;
    static inline int32_t s_Errors = 0;
};

// All cases run on the same snapshot, so each one sets every field it depends on: input flags,
// device pixels and material flags. The return value is false when there was nothing to do; a
// broken material still returns true, though it computes nothing.
TEST_F(ProceduralGenerationTest, OnlyChangedPixelLessOrReadableOutputsAreComputed)
{
    struct Case
    {
        const char* name;
        uint32_t inputFlags;
        bool secondHasPixels;
        uint32_t materialFlags;
        bool handedOn;
        std::set<int32_t> textures;
    };
    const Case cases[] = {
        {"nothing changed but the image input", 0, true, 0, false, {}},
        {"a changed input", kInputChanged, true, 0, true, {21}},
        {"an input to apply", kInputNeedsApply, true, 0, true, {21}},
        // The image input's output goes along with whatever is computed.
        {"a texture without pixels", 0, false, 0, true, {21, 22}},
        {"readable", 0, true, kSubstanceIsReadable, true, {21, 22}},
        {"broken", kInputChanged, false, kSubstanceBroken, true, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        snapshot.m_Inputs[0].flags = c.inputFlags;
        snapshot.outputs[1].hasDevicePixels = c.secondHasPixels;
        snapshot.m_Flags = c.materialFlags;
        computations = 0;
        EXPECT_EQ(GenerateSubstanceOutputs(snapshot, pass), c.handedOn);
        EXPECT_EQ(ComputedTextures(), c.textures);
        // The set of textures can't show an output computed twice; the count can.
        EXPECT_EQ(computations, int32_t(c.textures.size()));
        // The broken case starts with kInputChanged set and computes nothing, so the clearing of
        // flags is not checked for it.
        if (c.materialFlags != kSubstanceBroken)
        {
            EXPECT_EQ(snapshot.m_Inputs[0].flags & (kInputChanged | kInputNeedsApply), 0u) << "flags cleared";
        }
        // The map holds raw pointers, so clearing it alone would leak the pixels and leaving it
        // filled would add old textures to the next case.
        for (auto& entry : pass.computedOutputs)
            FreeSubstanceBuffer(entry.second.pixels);
        pass.computedOutputs.clear();
    }
    EXPECT_EQ(s_Errors, 0);
}

// Generates twice with the same hash and cache. The first pass computes both outputs and writes
// them to the cache; the second must fill the pass from the cache without running the kit.
TEST_F(ProceduralGenerationTest, AFullCacheUnderBehaviourFourComputesNothingAndClearsTheInputsToApply)
{
    DownloadCache cache;
    OpenTestDownloadCache(cache);
    pass.cache = &cache;
    snapshot.m_LoadingBehavior = kSubstanceLoadCached;
    snapshot.m_Hash.bytes[3] = 9;
    // Being readable makes both outputs wanted although they have device pixels, as in the table
    // of the test above.
    snapshot.m_Flags = kSubstanceIsReadable;
    ASSERT_TRUE(GenerateSubstanceOutputs(snapshot, pass));
    EXPECT_EQ(computations, 2);
    EXPECT_TRUE(snapshot.HasFlag(kSubstanceCacheWritten));
    // Keeps the first RGBA32 texel, four bytes, because the buffer is freed before the second
    // pass.
    const std::vector<uint8_t> firstTexels(pass.computedOutputs.at(21).pixels,
                                           pass.computedOutputs.at(21).pixels + 4);
    for (auto& entry : pass.computedOutputs)
        FreeSubstanceBuffer(entry.second.pixels);
    pass.computedOutputs.clear();

    // Plain assignment also drops kSubstanceCacheWritten, which the first pass set.
    snapshot.m_Flags = kSubstanceIsReadable;
    snapshot.m_Inputs[0].flags = kInputNeedsApply;
    computations = 0;
    ASSERT_TRUE(GenerateSubstanceOutputs(snapshot, pass));
    // Zero computations with both textures present means that the pixels came from the cache.
    EXPECT_EQ(computations, 0);
    EXPECT_EQ(ComputedTextures(), (std::set<int32_t>{21, 22}));
    EXPECT_EQ(std::memcmp(pass.computedOutputs.at(21).pixels, firstTexels.data(), 4), 0);
    EXPECT_EQ(snapshot.m_Inputs[0].flags, 0u);
}
} // namespace
