// The compiled half of a clip: its clip constant and bindings read back in every read kind, a clip without
// one, and compiled data that would lead sampling astray refused naming the clip.
#include "AnimationTestFixture.h"
#include "CompiledClipSupport.h"
#include "VantorClipTestSupport.h"
#include "VantorTestSupport.h"

#include "Runtime/animation/vantor/clips/ClipBindingSet.h"
#include "Runtime/animation/vantor/clips/ClipKernels.h"
#include "Runtime/animation/vantor/memory/ChainedAllocator.h"
#include "Runtime/animation/vantor/memory/VantorAllocator.h"
#include "Runtime/serialization/transfer/PPtrTransfer.h"
#include "Runtime/serialization/transfer/StreamReadTransfer.h"
#include "Runtime/serialization/transfer/SwappedStreamReadTransfer.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/serialization/GuidedRead.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
// What a compiled test clip is made of: a streamed motion curve (x at 3 per second), a dense root height
// over two frames and two constant muscles, over 2 s; a transform position binding (three curves) and a
// float binding of the Animator with a script.
struct CompiledParts
{
    // The curves are numbered across the three kinds in order: curve 0 is streamed, curve 1 is
    // dense and curves 2 and 3 are constants. The deltas and the channel indices below follow that
    // numbering.
    TestClipCurves curves;
    std::vector<vantor::ValueDelta> deltas;
    std::vector<std::pair<uint32_t, int32_t>> channels;
    std::vector<ClipGenericBinding> bindings;

    CompiledParts()
    {
        curves.streamedCount = 1;
        // A segment holds its curve index and then the coefficients, the 3 being the slope. The
        // closing key lies at 100 because the stream has to end after the 2 s stop time; a last
        // key at exactly 2 is refused.
        curves.keys = {{0.0f, {{0, 0.0f, 0.0f, 3.0f, 0.0f}}}, {100.0f, {{0, 0.0f, 0.0f, 0.0f, 0.0f}}}};
        curves.denseCount = 1;
        curves.frameCount = 2;
        // At 0.5 frames a second, frame 1 falls at 2 s, so the two samples span the whole clip.
        curves.sampleRate = 0.5f;
        curves.samples = {1.0f, 2.0f};
        curves.constants = {0.25f, -0.5f};
        // One start and stop pair per curve, in curve order. The streamed curve climbs 3 per
        // second for 2 s, hence 0 to 6; a constant has the same value at both ends.
        deltas = {{0.0f, 6.0f}, {1.0f, 2.0f}, {0.25f, 0.25f}, {-0.5f, -0.5f}};
        // Each pair sends a channel to the index of the curve that drives it. With four curves the
        // valid indices are 0 to 3.
        channels = {{vantor::kMotionChannel, 0},
                    {vantor::kRootChannel + 1, 1},
                    {vantor::kFirstMuscleChannel, 2},
                    {vantor::kFirstMuscleChannel + 1, 3}};
        ClipGenericBinding position;
        position.path = 77;
        position.attribute = 1;
        position.classID = ClassID::Transform;
        ClipGenericBinding value;
        value.attribute = 0x1234;
        value.classID = 95;
        value.customType = 8;
        // The position takes three curves and the float one, which uses up the clip's four
        // exactly, so one more binding is too many. The float binding has to stay last, since
        // Bindings() gives its script to the last entry.
        bindings = {position, value};
    }
};

class AnimationCompiledClipTest : public LegacyAnimationTest
{
protected:
    // Builds the constant in the fixture's chain allocator, so the reference is good only while
    // the fixture lives. The fields set here differ from one another, so that a value read into
    // the wrong place shows up.
    vantor::ClipMuscleConstant& MakeConstant(const CompiledParts& parts)
    {
        vantor::ClipMuscleConstant& constant =
            *MakeClipConstant(parts.curves, parts.deltas, parts.channels, chain);
        // The stop time has to agree with the parts: the deltas are worked out for 2 s and the
        // last key must come after it.
        constant.m_StopTime = 2.0f;
        constant.m_LoopTime = true;
        constant.m_CycleOffset = 0.25f;
        constant.m_OrientationOffsetY = 15.0f;
        constant.m_HeightFromFeet = true;
        constant.m_DeltaPose.m_DoFArray[3] = 0.5f;
        constant.m_FirstReferenceX.t.x = 1.0f;
        return constant;
    }

    // The bytes of the clip "Walk" with the compiled parts: a plain clip's bytes with its empty compiled
    // part (size, a default constant, no bindings) replaced.
    std::vector<uint8_t> CompiledClipBytes(const CompiledParts& parts)
    {
        AnimationClip* plain = Produce<AnimationClip>();
        plain->SetName("Walk");
        // The plain clip doubles as the script of the float binding. Its ID is kept so that a test
        // can compare it after reading; another call overwrites it, so compare before building
        // more bytes.
        scriptID = plain->GetInstanceID();
        ClipBindingConstant bindings = Bindings(parts, plain);
        return BytesWithCompiledPart(*plain, MakeConstant(parts), bindings);
    }

    // Copies the bindings and sets the script on the last one, so the list must not be empty. When
    // a test appends a duplicate, the duplicate gets the script and the earlier entry keeps none.
    static ClipBindingConstant Bindings(const CompiledParts& parts, AnimationClip* script)
    {
        ClipBindingConstant bindings;
        bindings.genericBindings = parts.bindings;
        bindings.genericBindings.back().script.SetInstanceID(script->GetInstanceID());
        bindings.flags = 1;
        return bindings;
    }

    // The values of every curve at the time.
    std::vector<float> SampleAll(const vantor::ClipMuscleConstant& constant, float time)
    {
        const vantor::ClipCurveData& data = *constant.m_Clip;
        vantor::ClipCurveCache* cache =
            vantor::CreateClipCurveCache(data, vantor::GetClipCurveCount(constant), heap);
        vantor::ClipCurveOutput* output = vantor::CreateClipCurveOutput(data, heap);
        vantor::SampleAllCurves(data, *cache, time, *output);
        // The values are copied out because the output they lie in is destroyed on the next line.
        std::vector<float> values(output->m_Values, output->m_Values + vantor::GetClipCurveCount(constant));
        vantor::DestroyClipCurveOutput(output, heap);
        vantor::DestroyClipCurveCache(cache, heap);
        return values;
    }

    vantor::memory::ChainedAllocator chain{4096};
    vantor::memory::VantorAllocator heap{kMemAnimation};
    // The object the float binding names as its script.
    int32_t scriptID = 0;
};

TEST_F(AnimationCompiledClipTest, TheCompiledClipReadsBackInEveryReadKind)
{
    const std::vector<uint8_t> bytes = CompiledClipBytes(CompiledParts());
    auto* source = Produce<AnimationClip>();
    ReadFromBytes<StreamReadTransfer>(*source, bytes, 16);
    ASSERT_NE(source->GetRuntimeClip(), nullptr);
    // Writing back the identical bytes also covers the fields that are not compared one by one
    // below, such as the orientation offset.
    EXPECT_EQ(WriteToBytes(*source), bytes);
    const StoredForm form = MakeStoredForm(*source);
    // The same clip goes through three readers: a plain stream, a byte-swapped stream, and a read
    // guided by the stored type tree. The last two take their input from the stored form made from
    // the clip just read.
    const std::vector<std::function<void(AnimationClip&)>> reads = {
        [&](AnimationClip& read) { ReadFromBytes<StreamReadTransfer>(read, bytes); },
        [&](AnimationClip& read)
        { ReadFromBytes<SwappedStreamReadTransfer>(read, SwappedStoredBytes(form)); },
        [&](AnimationClip& read) { ReadGuided(read, form.tree, form.bytes); },
    };
    // A new clip for each reader keeps values left by an earlier read from hiding a field that a
    // later one misses.
    for (const auto& read : reads)
    {
        auto* clip = Produce<AnimationClip>();
        read(*clip);
        const vantor::ClipMuscleConstant* constant = clip->GetRuntimeClip();
        ASSERT_NE(constant, nullptr);
        EXPECT_EQ(vantor::GetClipCurveCount(*constant), 4u);
        EXPECT_EQ(constant->m_IndexArray[vantor::kFirstMuscleChannel + 1], 3);
        // A channel without a curve holds -1. That makes -1 a legal index, unlike the other
        // negative ones.
        EXPECT_EQ(constant->m_IndexArray[vantor::kFirstGoalChannel], -1);
        EXPECT_EQ(constant->m_ValueArrayDelta[1].m_Stop, 2.0f);
        EXPECT_EQ(constant->m_StopTime, 2.0f);
        EXPECT_EQ(constant->m_CycleOffset, 0.25f);
        EXPECT_TRUE(constant->m_LoopTime && constant->m_HeightFromFeet && !constant->m_Mirror);
        EXPECT_EQ(constant->m_DeltaPose.m_DoFArray[3], 0.5f);
        EXPECT_EQ(constant->m_FirstReferenceX.t.x, 1.0f);
        // Streamed, dense (halfway between frames 0 and 1 at 1 s) and constant values.
        EXPECT_EQ(SampleAll(*constant, 1.0f), (std::vector<float>{3.0f, 1.5f, 0.25f, -0.5f}));

        // The bindings are compared through ToCurveBinding(), so this checks the conversion from
        // the stored form as well as the read.
        const ClipBindingConstant& bindings = clip->GetClipBindingConstant();
        ASSERT_EQ(bindings.genericBindings.size(), 2u);
        EXPECT_EQ(bindings.flags, 1u);
        const CurveBinding position = bindings.genericBindings[0].ToCurveBinding();
        EXPECT_EQ(position.path, 77u);
        EXPECT_EQ(position.classID, ClassID::Transform);
        const CurveBinding value = bindings.genericBindings[1].ToCurveBinding();
        EXPECT_EQ(value.attribute, 0x1234u);
        EXPECT_EQ(value.customType, 8);
        EXPECT_EQ(value.script, scriptID);
    }
}

TEST_F(AnimationCompiledClipTest, AClipWithoutCurvesInItsConstantHasNoCompiledClip)
{
    auto* plain = Produce<AnimationClip>();
    plain->SetName("Still");
    const std::vector<uint8_t> plainBytes = WriteToBytes(*plain);
    auto* clip = Produce<AnimationClip>();
    ReadFromBytes<StreamReadTransfer>(*clip, CompiledClipBytes(CompiledParts()));
    // The clip must hold a compiled clip before the second read, or the null check after it would
    // prove nothing.
    ASSERT_NE(clip->GetRuntimeClip(), nullptr);
    // Read again from a clip that has none, it lets its compiled clip go.
    ReadFromBytes<StreamReadTransfer>(*clip, plainBytes);
    EXPECT_EQ(clip->GetRuntimeClip(), nullptr);
    EXPECT_TRUE(clip->GetClipBindingConstant().genericBindings.empty());
    EXPECT_EQ(WriteToBytes(*clip), plainBytes);
}

TEST_F(AnimationCompiledClipTest, CompiledDataThatWouldLeadSamplingAstrayIsRefusedNamingTheClip)
{
    // Pairs the reason expected in the report with the one change that causes it. The change is
    // made to the parts before they are turned into bytes, so the reader meets a well-formed
    // stream with bad contents.
    struct Damage
    {
        const char* reason;
        std::function<void(CompiledParts&)> apply;
    };
    // Each entry breaks one rule and leaves the others intact. Copying the last key to the front,
    // for instance, gives the times 100, 0, 100: they fall once, yet the stream still ends after
    // the stop time. Likewise three samples do not match two frames of one curve, and a second
    // float binding asks for five curves out of four.
    const Damage damages[] = {
        {"a channel's curve index lies outside the curves",
         [](CompiledParts& p) {
             // Index 4 is the first one past the four curves.
             p.channels.push_back({20, 4});
         }},
        {"a channel's curve index lies outside the curves",
         [](CompiledParts& p) {
             // The negative case uses -2 because -1 stands for a channel without a curve.
             p.channels.push_back({20, -2});
         }},
        {"the value deltas are not one per curve", [](CompiledParts& p) { p.deltas.pop_back(); }},
        {"a key holds no segment", [](CompiledParts& p) { p.curves.keys[0].segments.clear(); }},
        {"a key names a curve beyond the streamed curves",
         [](CompiledParts& p) { p.curves.keys[1].segments[0].curve = 1; }},
        {"the key times fall",
         [](CompiledParts& p) { p.curves.keys.insert(p.curves.keys.begin(), p.curves.keys[1]); }},
        {"the key stream does not end with a key after the stop time",
         [](CompiledParts& p) { p.curves.keys[1].time = 2.0f; }},
        {"the dense samples are not frames times curves",
         [](CompiledParts& p) { p.curves.samples.push_back(3.0f); }},
        {"the bindings name more curves than the compiled clip has",
         [](CompiledParts& p) { p.bindings.push_back(p.bindings.back()); }},
    };
    std::vector<std::pair<std::vector<uint8_t>, std::string>> cases;
    for (const Damage& damage : damages)
    {
        CompiledParts parts;
        damage.apply(parts);
        cases.push_back({CompiledClipBytes(parts), damage.reason});
    }
    const std::vector<uint8_t> sound = CompiledClipBytes(CompiledParts());
    // Cutting 40 bytes off the end of valid data tests running out of input, not bad contents.
    cases.push_back(
        {std::vector<uint8_t>(sound.begin(), sound.end() - 40), "the data ends before the clip does"});
    for (const auto& [bytes, reason] : cases)
    {
        auto* clip = Produce<AnimationClip>();
        ReportCapture reports;
        reports.Ignore("corrupted", "the reader's own report of data that ends early");
        ReadFromBytes<StreamReadTransfer>(*clip, bytes);
        // The report names 'Walk', so the name has to be read before the compiled part is refused.
        reports.ExpectReports({"The AnimationClip 'Walk' could not be read: " + reason});
        // A refusal leaves neither half behind: the clip has no constant and no bindings, even
        // where only one of them was at fault.
        EXPECT_EQ(clip->GetRuntimeClip(), nullptr) << reason;
        EXPECT_TRUE(clip->GetClipBindingConstant().genericBindings.empty());
    }
}

TEST_F(AnimationCompiledClipTest, TheCacheSetSamplesClipsWithCurveDataAndSharesOneOutput)
{
    auto* compiled = Produce<AnimationClip>();
    ReadFromBytes<StreamReadTransfer>(*compiled, CompiledClipBytes(CompiledParts()));
    ASSERT_NE(compiled->GetRuntimeClip(), nullptr);
    auto* plain = Produce<AnimationClip>();
    // Three entries cover three cases: a clip with curve data, a clip without any, and an entry
    // left without a clip.
    vantor::ClipBindingSet& set = *vantor::CreateClipBindingSet(3, 0, 0, heap);
    set.m_Clips[0].m_Clip = compiled;
    // One fewer than the clip's own four curves, so the results tell which of the two counts was
    // used.
    set.m_Clips[0].m_CurveCount = 3;
    set.m_Clips[1].m_Clip = plain;
    // The flag picks the source of the curve count: false takes the clip's own 4, true the 3
    // stored in the entry.
    for (bool stored : {false, true})
    {
        vantor::ClipCacheSet* caches = vantor::CreateClipCacheSet(set, stored, heap);
        ASSERT_NE(caches, nullptr);
        ASSERT_EQ(caches->m_Count, 3u);
        ASSERT_NE(caches->m_Caches[0], nullptr);
        EXPECT_EQ(caches->m_Caches[1], nullptr);
        EXPECT_EQ(caches->m_Caches[2], nullptr);
        // One streamed and one dense curve, then the constants the count leaves: two of the clip's four, or
        // one of the entry's three.
        EXPECT_EQ(caches->m_Caches[0]->m_ConstantCount, stored ? 1u : 2u);
        vantor::SampleAllCurves(*compiled->GetRuntimeClip()->m_Clip, *caches->m_Caches[0], 1.0f,
                                *caches->m_Output);
        // The last value written follows the count. Four curves end with the second constant at
        // index 3, three curves end with the first constant at index 2.
        EXPECT_EQ(caches->m_Output->m_Values[stored ? 2 : 3], stored ? 0.25f : -0.5f);
        vantor::DestroyClipCacheSet(caches, heap);
    }
    vantor::DestroyClipCacheSet(nullptr, heap);
    // A stored count below the streamed and dense curves still leaves room for the two values sampling
    // writes; the output's values are the set's last allocation.
    set.m_Clips[0].m_CurveCount = 1;
    CountingVantorAllocator counting;
    vantor::ClipCacheSet* shortCount = vantor::CreateClipCacheSet(set, true, counting);
    ASSERT_NE(shortCount, nullptr);
    // The clip has one streamed and one dense curve, so the output gets two floats although the
    // entry says one.
    EXPECT_EQ(counting.lastSize, 2 * sizeof(float));
    vantor::DestroyClipCacheSet(shortCount, counting);
    EXPECT_EQ(counting.allocations, counting.deallocations);
    // Without clips the output holds nothing.
    vantor::ClipBindingSet& empty = *vantor::CreateClipBindingSet(0, 0, 0, heap);
    vantor::ClipCacheSet* none = vantor::CreateClipCacheSet(empty, false, heap);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->m_Count, 0u);
    EXPECT_EQ(none->m_Output->m_Values, nullptr);
    vantor::DestroyClipCacheSet(none, heap);
    vantor::DestroyClipBindingSet(&empty, heap);
    vantor::DestroyClipBindingSet(&set, heap);
}
} // namespace
