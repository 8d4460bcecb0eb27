#include "Platform/Substance/AssemblyFormat.h"
#include "Platform/Substance/KitBytes.h"
#include "Platform/Substance/SubstanceKit.h"
#include "Platform/Substance/SubstanceKitFailures.h"
#include "Platform/Substance/startup/SubstanceStartup.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

using namespace SubstanceKit;

namespace
{
std::vector<std::pair<uint32_t, std::pair<uint32_t, uint32_t>>> g_Renumbered;

void RecordRenumbered(uint32_t kind, uint32_t oldId, uint32_t newId)
{
    g_Renumbered.push_back({kind, {oldId, newId}});
}

Assembly MakeAssembly()
{
    Assembly assembly;
    AssemblyPrototype prototype;
    prototype.name = "stone";
    prototype.inputs.push_back({10, kSubstanceInputInteger, "level", {5, 0, 0, 0}});
    prototype.inputs.push_back({11, kSubstanceInputFloat, "blend", {std::bit_cast<uint32_t>(0.5f), 0, 0, 0}});
    prototype.inputs.push_back({12, kSubstanceInputInteger2, "$outputsize", {2, 1, 0, 0}});
    prototype.outputs.push_back({20, "diffuse"});
    prototype.outputs.push_back({21, "normal"});
    assembly.prototypes.push_back(prototype);
    return assembly;
}

struct Computed
{
    ComputedOutput output;
    std::vector<uint8_t> pixels;
};

struct KitRecorder
{
    std::vector<Computed> computed;
    std::vector<uint8_t> image = {77, 0, 0, 255};
    uint32_t imageRequests = 0;

    static void* Allocate(void*, size_t size, size_t) { return std::malloc(size); }
    static void OutputComputed(void* user, Handle*, const ComputedOutput& output)
    {
        const uint8_t* pixels = static_cast<const uint8_t*>(output.pixels);
        static_cast<KitRecorder*>(user)->computed.push_back({output, {pixels, pixels + output.size}});
        std::free(output.pixels);
    }
    static bool InputImage(void* user, Handle*, uint32_t, const uint8_t*, SubstanceKit::InputImage& image)
    {
        KitRecorder& recorder = *static_cast<KitRecorder*>(user);
        ++recorder.imageRequests;
        image = {recorder.image.data(), 1, 1};
        return true;
    }
};

class SubstanceKitTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        StartSubstance();
        g_Renumbered.clear();
        ASSERT_EQ(CreateEngineContext(&m_Engine, {&m_Recorder, &KitRecorder::Allocate,
                                                  &KitRecorder::OutputComputed, &KitRecorder::InputImage}),
                  0);
        ASSERT_EQ(
            CreateLinkerContext(&m_Context, kSubstanceLinkerContextVersion, kSubstanceLinkerContextPlatform),
            0);
        ASSERT_EQ(SetLinkerIdCallback(m_Context, kSubstanceLinkerIdCallbackKind, &RecordRenumbered), 0);
        ASSERT_EQ(CreateLinker(&m_Linker, m_Context), 0);
    }

    void TearDown() override
    {
        ReleaseHandle(m_Handle);
        ReleaseLinker(m_Linker);
        ReleaseLinkerContext(m_Context);
        ReleaseEngineContext(m_Engine);
        StopSubstance();
    }

    int Push(const std::vector<uint8_t>& bytes)
    {
        return substanceLinkerHandlePushAssemblyMemory(m_Linker, bytes.data(), uint32_t(bytes.size()));
    }

    // Links, copies the bytes into 8-byte aligned storage and makes the handle on them.
    void LinkAndInit()
    {
        const uint8_t* bytes = nullptr;
        size_t size = 0;
        ASSERT_EQ(substanceLinkerHandleLink(m_Linker, &bytes, &size), 0);
        m_Linked.assign((size + 7) / 8, 0);
        std::memcpy(m_Linked.data(), bytes, size);
        ASSERT_EQ(substanceHandleInit(&m_Handle, m_Engine, m_Linked.data(), size, nullptr), 0);
    }

    KitRecorder m_Recorder;
    EngineContext* m_Engine = nullptr;
    LinkerContext* m_Context = nullptr;
    Linker* m_Linker = nullptr;
    Handle* m_Handle = nullptr;
    std::vector<uint64_t> m_Linked;
};

// The texel rule of a base output at one level texel.
uint8_t RuleTexel(uint32_t inputSum, uint32_t key, uint32_t x, uint32_t y, uint32_t channel)
{
    return uint8_t(inputSum + key + 64 * channel + x + 2 * y);
}

TEST(SubstanceAssembly, WritesAndReadsBackEveryField)
{
    const Assembly written = MakeAssembly();
    const std::vector<uint8_t> bytes = WriteAssembly(written);
    Assembly read;
    ASSERT_TRUE(ReadAssembly(bytes.data(), bytes.size(), read));
    ASSERT_EQ(read.prototypes.size(), 1u);
    const AssemblyPrototype& prototype = read.prototypes[0];
    EXPECT_EQ(prototype.name, "stone");
    ASSERT_EQ(prototype.inputs.size(), 3u);
    EXPECT_EQ(prototype.inputs[1].id, 11u);
    EXPECT_EQ(prototype.inputs[1].name, "blend");
    EXPECT_EQ(prototype.inputs[1].value[0], std::bit_cast<uint32_t>(0.5f));
    EXPECT_EQ(prototype.inputs[2].type, uint32_t(kSubstanceInputInteger2));
    ASSERT_EQ(prototype.outputs.size(), 2u);
    EXPECT_EQ(prototype.outputs[1].id, 21u);
    EXPECT_EQ(prototype.outputs[1].name, "normal");
}

TEST_F(SubstanceKitTest, MalformedAssembliesAreRefusedWithTheirCodeAndMergeNothing)
{
    const std::vector<uint8_t> good = WriteAssembly(MakeAssembly());
    Assembly repeated = MakeAssembly();
    repeated.prototypes[0].outputs[1].id = 20;
    Assembly unknownType = MakeAssembly();
    unknownType.prototypes[0].inputs[0].type = 6;
    std::vector<uint8_t> hugeCount = good;
    hugeCount[12] = 0xFF;
    hugeCount[13] = 0xFF;
    std::vector<uint8_t> badMagic = good;
    badMagic[0] = 'X';
    std::vector<uint8_t> badVersion = good;
    badVersion[4] = 2;
    std::vector<uint8_t> trailing = good;
    trailing.push_back(0);
    const std::vector<std::vector<uint8_t>> cases = {badMagic,
                                                     badVersion,
                                                     hugeCount,
                                                     {good.begin(), good.end() - 1},
                                                     WriteAssembly(repeated),
                                                     WriteAssembly(unknownType),
                                                     trailing,
                                                     {}};
    for (const std::vector<uint8_t>& bytes : cases)
        EXPECT_EQ(Push(bytes), kSubstanceMalformedAssembly);
    const uint8_t* linked = nullptr;
    size_t size = 0;
    EXPECT_EQ(substanceLinkerHandleLink(m_Linker, &linked, &size), kSubstanceNothingToLink);
}

TEST_F(SubstanceKitTest, ASecondPushRenumbersCollidingIdsThroughTheCallbackAndTheHandleListsInputsInOrder)
{
    const std::vector<uint8_t> bytes = WriteAssembly(MakeAssembly());
    ASSERT_EQ(Push(bytes), 0);
    EXPECT_TRUE(g_Renumbered.empty());
    ASSERT_EQ(Push(bytes), 0);
    const std::vector<std::pair<uint32_t, std::pair<uint32_t, uint32_t>>> expected = {
        {1, {10, 13}}, {1, {11, 14}}, {1, {12, 15}}, {0, {20, 22}}, {0, {21, 23}}};
    EXPECT_EQ(g_Renumbered, expected);
    const int32_t seed[4] = {3, 0, 0, 0};
    EXPECT_EQ(FixInput(m_Linker, 14, seed), 0);
    EXPECT_EQ(FixInput(m_Linker, 99, seed), kSubstanceUnknownId);
    LinkAndInit();
    std::vector<InputDesc> listed;
    InputDesc desc = {};
    for (uint32_t index = 0; GetInputDesc(m_Handle, index, &desc) == 0; ++index)
        listed.push_back(desc);
    ASSERT_EQ(listed.size(), 5u);
    const uint32_t ids[] = {10, 11, 12, 13, 15};
    for (size_t i = 0; i < listed.size(); ++i)
        EXPECT_EQ(listed[i].inputId, ids[i]);
    EXPECT_EQ(listed[1].type, uint32_t(kSubstanceInputFloat));
    EXPECT_EQ(GetInputDesc(m_Handle, 5, &desc), kSubstanceIndexOutOfRange);
}

TEST_F(SubstanceKitTest, ARunComputesTheSelectedShuffledOutputsByTheTexelRule)
{
    ASSERT_EQ(Push(WriteAssembly(MakeAssembly())), 0);
    OutputShuffle inverted = {
        {{20, 3, 1.0f, 0.0f}, {20, 0, 0.0f, 1.0f}, {21, 1, 0.0f, 1.0f}, {20, 2, 0.0f, 1.0f}}, 1};
    uint32_t shuffled = 0;
    ASSERT_EQ(AddShuffledOutput(m_Linker, &shuffled, kSubstanceFormatRGBA8, 0, kSubstanceShuffledOutputKind,
                                &inverted),
              0);
    EXPECT_EQ(shuffled, 22u);
    OutputShuffle missingSource = inverted;
    missingSource.channels[2].sourceOutputId = 77;
    uint32_t unused = 0;
    EXPECT_EQ(AddShuffledOutput(m_Linker, &unused, 0, 0, kSubstanceShuffledOutputKind, &missingSource),
              kSubstanceUnknownId);
    ASSERT_EQ(substanceLinkerHandleSelectOutputs(m_Linker, kSubstanceSelectClear, 0), 0);
    ASSERT_EQ(substanceLinkerHandleSelectOutputs(m_Linker, kSubstanceSelectOutput, shuffled), 0);
    EXPECT_EQ(substanceLinkerHandleSelectOutputs(m_Linker, kSubstanceSelectOutput, 99), kSubstanceUnknownId);
    LinkAndInit();
    const uint32_t diffuseOnly = 20;
    EXPECT_EQ(PushOutputs(m_Handle, kSubstancePushOutputs, &diffuseOnly, 1, 0), kSubstanceUnknownId);

    const int32_t level = 9;
    ASSERT_EQ(SetInput(m_Handle, 0, 0, kSubstanceInputInteger, &level, nullptr), 0);
    EXPECT_EQ(SetInput(m_Handle, 0, 0, kSubstanceInputFloat, &level, nullptr), kSubstanceTypeMismatch);
    EXPECT_EQ(SetInput(m_Handle, kSubstanceSetInputHint, 1, kSubstanceInputFloat, nullptr, nullptr), 0);
    ASSERT_EQ(PushOutputs(m_Handle, kSubstancePushOutputsHint, &shuffled, 1, 0), 0);
    ASSERT_EQ(SubstanceKit::Run(m_Handle, 0), 0);
    EXPECT_TRUE(m_Recorder.computed.empty()) << "a hint alone computes nothing";
    ASSERT_EQ(PushOutputs(m_Handle, kSubstancePushOutputs, &shuffled, 1, 0), 0);
    ASSERT_EQ(SubstanceKit::Run(m_Handle, 0), 0);
    EndComputation(m_Handle);

    ASSERT_EQ(m_Recorder.computed.size(), 1u);
    const Computed& computed = m_Recorder.computed[0];
    // "$outputsize" (2, 1) is 4 x 2 texels with the full chain of 3 levels: 32 + 8 + 4 bytes.
    EXPECT_EQ(computed.output.outputId, shuffled);
    EXPECT_EQ(computed.output.width, 4);
    EXPECT_EQ(computed.output.height, 2);
    EXPECT_EQ(computed.output.mipCount, 3);
    ASSERT_EQ(computed.pixels.size(), 44u);
    const uint32_t sum = 9 + 127;
    const uint8_t alpha = RuleTexel(sum, 20, 1, 1, 3);
    const size_t texel = (1 * 4 + 1) * 4;
    EXPECT_EQ(computed.pixels[texel + 0], uint8_t(int(255 - alpha)));
    EXPECT_EQ(computed.pixels[texel + 1], RuleTexel(sum, 20, 1, 1, 0));
    EXPECT_EQ(computed.pixels[texel + 2], RuleTexel(sum, 21, 1, 1, 1));
    EXPECT_EQ(computed.pixels[texel + 3], RuleTexel(sum, 20, 1, 1, 2));
    EXPECT_EQ(computed.pixels[32 + 1], RuleTexel(sum, 20, 0, 0, 0)) << "level 1 starts after level 0";
}

TEST_F(SubstanceKitTest, SelectingAnOutputKeepsTheShuffledOutputsThatReadIt)
{
    ASSERT_EQ(Push(WriteAssembly(MakeAssembly())), 0);
    const OutputShuffle fromNormal = {{{21, 0, 0, 1}, {21, 1, 0, 1}, {21, 2, 0, 1}, {21, 3, 0, 1}}, 0};
    uint32_t shuffled = 0;
    ASSERT_EQ(AddShuffledOutput(m_Linker, &shuffled, 0, 1, kSubstanceShuffledOutputKind, &fromNormal), 0);
    ASSERT_EQ(substanceLinkerHandleSelectOutputs(m_Linker, kSubstanceSelectOutput, 21), 0);
    LinkAndInit();
    for (uint32_t id : {21u, shuffled})
        EXPECT_EQ(PushOutputs(m_Handle, kSubstancePushOutputs, &id, 1, 0), 0) << id;
    const uint32_t unselected = 20;
    EXPECT_EQ(PushOutputs(m_Handle, kSubstancePushOutputs, &unselected, 1, 0), kSubstanceUnknownId);
}

TEST_F(SubstanceKitTest, ImageInputsAreAskedForAtEachRunAndAddTheirFirstRed)
{
    Assembly assembly = MakeAssembly();
    assembly.prototypes[0].inputs = {{30, kSubstanceInputImage, "pattern", {}}};
    ASSERT_EQ(Push(WriteAssembly(assembly)), 0);
    LinkAndInit();
    const uint32_t output = 20;
    ASSERT_EQ(PushOutputs(m_Handle, kSubstancePushOutputs, &output, 1, 0), 0);
    ASSERT_EQ(SubstanceKit::Run(m_Handle, 0), 0);
    EXPECT_EQ(m_Recorder.imageRequests, 0u) << "an image input never set is empty";
    const uint8_t block[kSubstanceImageInputBlockSize] = {};
    ASSERT_EQ(SetInput(m_Handle, 0, 0, kSubstanceInputImage, block, nullptr), 0);
    ASSERT_EQ(PushOutputs(m_Handle, kSubstancePushOutputs, &output, 1, 0), 0);
    ASSERT_EQ(SubstanceKit::Run(m_Handle, 0), 0);
    EXPECT_EQ(m_Recorder.imageRequests, 1u);
    ASSERT_EQ(m_Recorder.computed.size(), 2u);
    EXPECT_EQ(m_Recorder.computed[0].output.width, 256) << "no output size input: 256 x 256";
    EXPECT_EQ(m_Recorder.computed[0].pixels[0], RuleTexel(0, 20, 0, 0, 0));
    EXPECT_EQ(m_Recorder.computed[1].pixels[0], RuleTexel(77, 20, 0, 0, 0));
}

TEST_F(SubstanceKitTest, HandlesReadTheHeaderSizeWhenGivenNoneAndRefuseMisalignedOrDamagedData)
{
    ASSERT_EQ(Push(WriteAssembly(MakeAssembly())), 0);
    const uint8_t* bytes = nullptr;
    size_t size = 0;
    ASSERT_EQ(substanceLinkerHandleLink(m_Linker, &bytes, &size), 0);
    std::vector<uint64_t> aligned((size + 15) / 8, 0);
    uint8_t* storage = reinterpret_cast<uint8_t*>(aligned.data());
    std::memcpy(storage, bytes, size);
    ASSERT_EQ(substanceHandleInit(&m_Handle, m_Engine, storage, 0, nullptr), 0);
    InputDesc desc = {};
    EXPECT_EQ(GetInputDesc(m_Handle, 2, &desc), 0);
    Handle* other = nullptr;
    std::memmove(storage + 4, storage, size);
    EXPECT_EQ(substanceHandleInit(&other, m_Engine, storage + 4, size, nullptr), kSubstanceInvalidArgument);
    std::memmove(storage, storage + 4, size);
    EXPECT_EQ(substanceHandleInit(&other, m_Engine, storage, size - 1, nullptr),
              kSubstanceMalformedLinkedData);
    storage[0] = 'X';
    EXPECT_EQ(substanceHandleInit(&other, m_Engine, storage, 0, nullptr), kSubstanceMalformedLinkedData);
    EXPECT_EQ(other, nullptr);
}

TEST_F(SubstanceKitTest, ARunTakesUpTheHardResourcesSetBeforeIt)
{
    ASSERT_EQ(Push(WriteAssembly(MakeAssembly())), 0);
    LinkAndInit();
    uint8_t record[kSubstanceHardResourcesSize] = {};
    const uint64_t budget = 0x4000000;
    std::memcpy(record + kSubstanceHardResourcesBudgetOffset, &budget, sizeof(budget));
    ASSERT_EQ(SetHardResources(m_Handle, 0, record, nullptr, 0), 0);
    EXPECT_EQ(GetMemoryBudget(m_Handle), 0u);
    ASSERT_EQ(SubstanceKit::Run(m_Handle, 0), 0);
    EXPECT_EQ(GetMemoryBudget(m_Handle), budget);
    EXPECT_TRUE(m_Recorder.computed.empty());
}

TEST_F(SubstanceKitTest, EveryOperationFailsWithTheCodeATestGivesIt)
{
    ASSERT_EQ(Push(WriteAssembly(MakeAssembly())), 0);
    LinkAndInit();
    const int code = 0x7A;
    const uint32_t output = 20;
    const int32_t values[4] = {};
    uint8_t record[kSubstanceHardResourcesSize] = {};
    LinkerContext* context = nullptr;
    Linker* linker = nullptr;
    Handle* handle = nullptr;
    uint32_t id = 0;
    InputDesc desc = {};
    const uint8_t* bytes = nullptr;
    size_t size = 0;
    const OutputShuffle shuffle = {{{20, 0, 0, 1}, {20, 1, 0, 1}, {20, 2, 0, 1}, {20, 3, 0, 1}}, 0};
    const std::vector<uint8_t> assembly = WriteAssembly(MakeAssembly());
    const std::vector<std::pair<SubstanceKitOperation, std::function<int()>>> calls = {
        {SubstanceKitOperation::CreateLinkerContext,
         [&] { return CreateLinkerContext(&context, 0x10001, 27); }},
        {SubstanceKitOperation::SetLinkerIdCallback,
         [&] { return SetLinkerIdCallback(m_Context, 4, nullptr); }},
        {SubstanceKitOperation::CreateLinker, [&] { return CreateLinker(&linker, m_Context); }},
        {SubstanceKitOperation::PushAssembly, [&] { return Push(assembly); }},
        {SubstanceKitOperation::AddShuffledOutput,
         [&] { return AddShuffledOutput(m_Linker, &id, 0, 0, 2, &shuffle); }},
        {SubstanceKitOperation::FixInput, [&] { return FixInput(m_Linker, 10, values); }},
        {SubstanceKitOperation::SelectOutputs,
         [&] { return substanceLinkerHandleSelectOutputs(m_Linker, 2, 0); }},
        {SubstanceKitOperation::Link, [&] { return substanceLinkerHandleLink(m_Linker, &bytes, &size); }},
        {SubstanceKitOperation::HandleInit,
         [&] { return substanceHandleInit(&handle, m_Engine, m_Linked.data(), 0, nullptr); }},
        {SubstanceKitOperation::GetInputDesc, [&] { return GetInputDesc(m_Handle, 0, &desc); }},
        {SubstanceKitOperation::SetInput, [&] { return SetInput(m_Handle, 0x800, 0, 4, nullptr, nullptr); }},
        {SubstanceKitOperation::PushOutputs, [&] { return PushOutputs(m_Handle, 2, &output, 1, 0); }},
        {SubstanceKitOperation::SetHardResources,
         [&] { return SetHardResources(m_Handle, 0, record, nullptr, 0); }},
        {SubstanceKitOperation::Run, [&] { return SubstanceKit::Run(m_Handle, 0); }},
    };
    ASSERT_EQ(calls.size(), size_t(SubstanceKitOperation::Count));
    for (const auto& [operation, call] : calls)
    {
        SetFailure(operation, code);
        EXPECT_EQ(call(), code) << int(operation);
        SetFailure(operation, 0);
        EXPECT_EQ(call(), 0) << int(operation);
    }
    ReleaseHandle(handle);
    ReleaseLinker(linker);
    ReleaseLinkerContext(context);
    SetFailure(SubstanceKitOperation::Run, code);
    StopSubstance();
    StartSubstance();
    EXPECT_EQ(SubstanceKit::Run(m_Handle, 0), 0) << "the start and the stop clear the failures";
    EXPECT_EQ(m_Recorder.computed.size(), 1u);
}
} // namespace
