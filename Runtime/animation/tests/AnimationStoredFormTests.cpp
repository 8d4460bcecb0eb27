// The stored forms of clips and components: round trips in every read kind, refused clip data, older
// component versions.
#include "AnimationTestFixture.h"

#include "Runtime/serialization/transfer/PPtrTransfer.h"
#include "Runtime/serialization/transfer/StreamReadTransfer.h"
#include "Runtime/serialization/transfer/SwappedStreamReadTransfer.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/serialization/GuidedRead.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"
#include "Runtime/testsupport/serialization/TreeDescription.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <functional>
#include <limits>

namespace
{
// The full clip, its comparison and the damage cases share literal values, so a number changed in
// MakeFullClip must be changed in ExpectSameClip and in the Patched calls as well.
class AnimationStoredFormTest : public LegacyAnimationTest
{
protected:
    // A clip with one curve of every kind, events given out of order, and its other fields set.
    AnimationClip* MakeFullClip()
    {
        // The key times 0.75 and 1.5, the event time 1.25 and the sample rate 30 double as search
        // patterns for Patched, which alters the first match. Giving one of these values to
        // another field could move the damage to the wrong place.
        AnimationClip* clip = Produce<AnimationClip>();
        clip->SetName("Swing");
        clip->SetLegacy(true);
        clip->SetWrapMode(kWrapModePingPong);
        clip->SetSampleRate(30.0f);
        QuaternionCurve rotation;
        rotation.path = "Arm";
        rotation.curve.AddKey(KeyframeTpl<Quaternionf>(0.0f, Quaternionf(0.0f, 0.0f, 0.0f, 1.0f)));
        // The rotation is of unit length: 0.6 squared plus 0.8 squared is 0.36 + 0.64 = 1.
        rotation.curve.AddKey(KeyframeTpl<Quaternionf>(0.75f, Quaternionf(0.0f, 0.6f, 0.0f, 0.8f)));
        clip->GetRotationCurves().push_back(rotation);
        Vector3Curve position;
        position.path = "Arm/Hand";
        position.curve.AddKey(KeyframeTpl<Vector3f>(0.25f, Vector3f(1.0f, 2.0f, 3.0f)));
        clip->GetPositionCurves().push_back(position);
        Vector3Curve scale;
        scale.curve.AddKey(KeyframeTpl<Vector3f>(1.5f, Vector3f(2.0f, 2.0f, 2.0f)));
        clip->GetScaleCurves().push_back(scale);
        FloatCurve value;
        value.path = "Arm";
        value.attribute = "m_Intensity";
        value.classID = 108;
        value.curve.AddKey(Keyframe(0.0f, 1.0f, 0.5f, -0.5f));
        // This key at 2.0 is the latest time in the whole clip, after the scale key at 1.5 and the
        // event at 1.25, so it sets the end of the range that the tests expect.
        value.curve.AddKey(Keyframe(2.0f, 3.0f));
        value.curve.SetPostInfinity(kWrapRepeat);
        clip->GetFloatCurves().push_back(value);
        PPtrCurve references;
        references.attribute = "m_Sprite";
        references.classID = 212;
        // The reference points at the clip itself, so it resolves to a live object without the
        // test having to make another one.
        references.curve.push_back(PPtrKeyframe{0.5f, PPtr<Object>(clip)});
        clip->GetPPtrCurves().push_back(references);
        AnimationEvent late = MakeEvent(1.25f, "Late");
        late.stringParameter = "text";
        late.floatParameter = 0.5f;
        late.intParameter = 7;
        late.messageOptions = 1;
        // The list is filled directly with the later event in front, so the order found after
        // reading shows that storing and reading a clip sorts it.
        clip->GetEvents() = {late, MakeEvent(0.5f, "Early")};
        return clip;
    }

    static void ExpectSameClip(AnimationClip& read, AnimationClip& original)
    {
        EXPECT_STREQ(read.GetName(), "Swing");
        EXPECT_TRUE(read.IsLegacy());
        EXPECT_EQ(read.GetWrapMode(), kWrapModePingPong);
        EXPECT_EQ(read.GetSampleRate(), 30.0f);
        ASSERT_EQ(read.GetRotationCurves().size(), 1u);
        EXPECT_EQ(read.GetRotationCurves()[0].path, "Arm");
        ASSERT_EQ(read.GetRotationCurves()[0].curve.GetKeyCount(), 2);
        EXPECT_EQ(read.GetRotationCurves()[0].curve.GetKey(1).value.y, 0.6f);
        ASSERT_EQ(read.GetPositionCurves().size(), 1u);
        EXPECT_EQ(read.GetPositionCurves()[0].path, "Arm/Hand");
        EXPECT_EQ(read.GetPositionCurves()[0].curve.GetKey(0).value.z, 3.0f);
        ASSERT_EQ(read.GetScaleCurves().size(), 1u);
        EXPECT_EQ(read.GetScaleCurves()[0].curve.GetKey(0).time, 1.5f);
        ASSERT_EQ(read.GetFloatCurves().size(), 1u);
        const FloatCurve& value = read.GetFloatCurves()[0];
        EXPECT_EQ(value.attribute, "m_Intensity");
        EXPECT_EQ(value.classID, 108);
        EXPECT_EQ(value.curve.GetKey(0).outSlope, -0.5f);
        EXPECT_EQ(value.curve.GetPostInfinity(), kWrapRepeat);
        ASSERT_EQ(read.GetPPtrCurves().size(), 1u);
        ASSERT_EQ(read.GetPPtrCurves()[0].curve.size(), 1u);
        // The stored reference names the clip that was written, not the copy being read, which is
        // why the original is passed in beside it.
        EXPECT_EQ(read.GetPPtrCurves()[0].curve[0].value.GetInstanceID(), original.GetInstanceID());
        // Events come back in time order.
        ASSERT_EQ(read.GetEvents().size(), 2u);
        EXPECT_EQ(read.GetEvents()[0].functionName, "Early");
        const AnimationEvent& late = read.GetEvents()[1];
        EXPECT_EQ(late.functionName, "Late");
        EXPECT_EQ(late.stringParameter, "text");
        EXPECT_EQ(late.floatParameter, 0.5f);
        EXPECT_EQ(late.intParameter, 7);
        EXPECT_EQ(late.messageOptions, 1);
        EXPECT_FLOAT_EQ(read.GetRange().end, 2.0f);
    }

    // The bytes with the first float of the value replaced.
    static std::vector<uint8_t> Patched(std::vector<uint8_t> bytes, float from, float to)
    {
        // The search compares bit patterns instead of float values, so a NaN can be written in
        // unchanged and a match is exact.
        const uint32_t pattern = std::bit_cast<uint32_t>(from);
        const uint32_t replacement = std::bit_cast<uint32_t>(to);
        // The search goes byte by byte because a field need not start at a multiple of four in the
        // vector, and memcpy reads such a position without an alignment problem. Adding 4 to i,
        // instead of subtracting it from the size, keeps the unsigned arithmetic right for fewer
        // than four bytes.
        for (size_t i = 0; i + 4 <= bytes.size(); ++i)
        {
            uint32_t word;
            std::memcpy(&word, &bytes[i], 4);
            if (word == pattern)
            {
                std::memcpy(&bytes[i], &replacement, 4);
                return bytes;
            }
        }
        // A missing pattern marks the test as failed but does not stop it. The bytes go back
        // unaltered, so the caller's later checks will usually fail too.
        ADD_FAILURE() << "no float " << from << " in the bytes";
        return bytes;
    }
};

TEST_F(AnimationStoredFormTest, AClipReadsBackInEveryReadKind)
{
    AnimationClip* clip = MakeFullClip();
    const std::vector<uint8_t> bytes = WriteToBytes(*clip);
    const StoredForm form = MakeStoredForm(*clip);
    // The same clip is read from its plain bytes, from bytes in the opposite order, and field by
    // field under the guidance of its type tree. The lambdas hold references to the locals above,
    // so they must not outlive this test.
    const std::vector<std::function<void(AnimationClip&)>> reads = {
        [&](AnimationClip& read) { ReadFromBytes<StreamReadTransfer>(read, bytes, 16); },
        [&](AnimationClip& read)
        { ReadFromBytes<SwappedStreamReadTransfer>(read, SwappedStoredBytes(form)); },
        [&](AnimationClip& read) { ReadGuided(read, form.tree, form.bytes); },
    };
    for (const auto& read : reads)
    {
        // A new clip for each read keeps values left by one kind of read from hiding a field that
        // the next one misses.
        auto* copy = Produce<AnimationClip>();
        read(*copy);
        ExpectSameClip(*copy, *clip);
    }
}

TEST_F(AnimationStoredFormTest, DamagedClipDataIsRefusedNamingTheClipAndLeavesItEmpty)
{
    AnimationClip* clip = MakeFullClip();
    const std::vector<uint8_t> bytes = WriteToBytes(*clip);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Damage
    {
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    std::vector<uint8_t> truncated(bytes.begin(),
                                   bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2));
    // The first case turns the rotation key times 0 and 0.75 into 0 and -1, which no longer rise.
    // The NaN goes into the scale curve's single key, where there is no neighbour to compare with,
    // so just the finiteness check can catch it.
    const Damage damages[] = {
        {Patched(bytes, 0.75f, -1.0f), "the key times of a curve do not rise"},
        {Patched(bytes, 1.5f, nan), "a key time is not a finite number"},
        {Patched(bytes, 1.25f, std::numeric_limits<float>::infinity()),
         "an event time is not a finite number"},
        {Patched(bytes, 30.0f, 0.0f), "the sample rate is not a positive number"},
        {truncated, "the data ends before the clip does"},
    };
    for (const Damage& damage : damages)
    {
        auto* read = Produce<AnimationClip>();
        ReportCapture reports;
        reports.Ignore("corrupted", "the reader's own report of data that ends early");
        ReadFromBytes<StreamReadTransfer>(*read, damage.bytes);
        reports.ExpectReports({std::string("could not be read: ") + damage.reason});
        // One bad value costs the clip its sound parts too: an infinite event time, for example,
        // must also leave the rotation and float curves empty.
        EXPECT_TRUE(read->GetRotationCurves().empty() && read->GetFloatCurves().empty() &&
                    read->GetPPtrCurves().empty() && read->GetEvents().empty())
            << damage.reason;
        // A clip without content answers with a range that ends at 1, not with the 2.0 of the data
        // it refused.
        EXPECT_EQ(read->GetRange().end, 1.0f);
    }
}

TEST_F(AnimationStoredFormTest, AClipReadAgainRefreshesTheStatesPlayingIt)
{
    AnimationClip* clip = MakeFullClip();
    const std::vector<uint8_t> bytes = WriteToBytes(*clip);
    // The target has the stored clip's name but is shorter, 0.5 against 2.0, and has no events.
    // The state therefore keeps its name while its range and event flag must change.
    AnimationClip* target = MakeLegacyClip("Swing", 0.5f);
    Animation& animation = MakeAnimation({target});
    AnimationState* state = animation.GetStateAtIndex(0);
    ASSERT_NE(state, nullptr);
    // Making the component may already have marked changes on the state. Taking them first means
    // the exact comparison at the end sees just what the new read caused.
    state->TakePendingChanges();
    // The data is read into the clip that the state already plays, so the state has to be told of
    // the new content although its clip pointer stays the same. The checks come after both calls
    // and do not settle which one tells it.
    ReadFromBytes<StreamReadTransfer>(*target, bytes);
    target->AwakeFromLoad(kAwakeLoadedFromFile);
    EXPECT_FLOAT_EQ(state->GetRange().end, 2.0f);
    EXPECT_TRUE(state->HasFlag(AnimationState::kClipHasEvents));
    EXPECT_EQ(state->GetPendingChanges(), AnimationState::kRebindNeeded);
}

TEST_F(AnimationStoredFormTest, TheComponentStoresItsFieldsInOrderAndReadsThemBack)
{
    AnimationClip* clip = MakeLegacyClip("walk", 1.0f);
    Animation& animation = MakeAnimation({clip});
    animation.SetClip(clip);
    animation.SetWrapMode(kWrapModeLoop);
    animation.SetAnimatePhysics(true);
    animation.SetCullingType(Animation::kCullingAnimateWhenVisible);
    TypeTree tree;
    BuildStoredTree(animation, tree);
    const std::vector<std::string> children = DescribeChildren(tree.Root());
    std::vector<std::string> names;
    // A description begins with the field's name and a space. If there is no space, find returns
    // npos and substr keeps the whole text.
    for (const std::string& child : children)
        names.push_back(child.substr(0, child.find(' ')));
    EXPECT_EQ(names, (std::vector<std::string>{"m_GameObject", "m_Enabled", "m_Animation", "m_Animations",
                                               "m_WrapMode", "m_PlayAutomatically", "m_AnimatePhysics",
                                               "m_CullingType"}));
    // Node 0 is the root, which carries the version of the component. The version 2 test below
    // overwrites this same field to pass its data off as older.
    EXPECT_EQ(tree.GetNode(0).m_Version, 3);
    // These positions count from 0 in the list above: m_Animation, m_Animations and
    // m_PlayAutomatically. A field inserted before them shifts the indices.
    for (size_t index : {2u, 3u, 5u})
        EXPECT_NE(children[index].find("0x800"), std::string::npos) << children[index];

    const std::vector<uint8_t> bytes = WriteToBytes(animation);
    auto* read = Produce<Animation>();
    ReadFromBytes<StreamReadTransfer>(*read, bytes);
    EXPECT_EQ(read->GetClip(), clip);
    ASSERT_EQ(read->GetClips().size(), 1u);
    EXPECT_EQ(read->GetWrapMode(), kWrapModeLoop);
    EXPECT_TRUE(read->GetAnimatePhysics());
    // The false comes from MakeAnimation, which turns automatic playing off before it adds the
    // clips.
    EXPECT_FALSE(read->GetPlayAutomatically());
    EXPECT_EQ(read->GetCullingType(), Animation::kCullingAnimateWhenVisible);
}

// The component as version 2 stored it: the visibility flag after the wrap mode, no culling type.
struct Version2Animation
{
    PPtr<AnimationClip> animation;
    std::vector<PPtr<AnimationClip>> animations;
    // The values from here on are what the version test expects to find in the component, apart
    // from the visibility flag, which that test sets itself.
    int32_t wrapMode = kWrapModeOnce;
    bool animateOnlyIfVisible = true;
    bool playAutomatically = false;
    bool animatePhysics = true;

    // The type string is the component's, so the tree made from this struct passes for that of an
    // Animation.
    static const char* GetTypeString() { return "Animation"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        // The order of these calls fixes the order of the fields in both the bytes and the tree,
        // so it must stay as version 2 had it.
        transfer.Transfer(animation, "m_Animation");
        transfer.Transfer(animations, "m_Animations");
        transfer.Transfer(wrapMode, "m_WrapMode");
        transfer.Transfer(animateOnlyIfVisible, "m_AnimateOnlyIfVisible");
        transfer.Transfer(playAutomatically, "m_PlayAutomatically");
        // Stored under its former name.
        transfer.Transfer(animatePhysics, "m_PlayFixedFrameRate");
        // Three bools in a row can leave the position unaligned, so the stored form is padded
        // after the last one.
        transfer.Align();
    }
};

TEST_F(AnimationStoredFormTest, VersionTwoDataTakesTheCullingTypeFromTheVisibilityFlagAndFormerNames)
{
    for (bool onlyIfVisible : {true, false})
    {
        Version2Animation old;
        old.animateOnlyIfVisible = onlyIfVisible;
        StoredForm form = MakeStoredForm(old);
        // The struct declares no version of its own, so the root is marked here, before the read,
        // to make the component take the path for older data.
        form.tree.GetNode(0).m_Version = 2;
        auto* read = Produce<Animation>();
        // The component is first asked for a type that is neither of the two expected results, so
        // that a read that skipped the conversion does not pass by chance.
        read->SetCullingType(3);
        ReadGuided(*read, form.tree, form.bytes);
        EXPECT_EQ(read->GetCullingType(), onlyIfVisible ? 1 : 0);
        EXPECT_EQ(read->GetWrapMode(), kWrapModeOnce);
        // The flag was stored as true under m_PlayFixedFrameRate, so finding it here shows that
        // the former name was matched.
        EXPECT_TRUE(read->GetAnimatePhysics());
    }
}

TEST_F(AnimationStoredFormTest, AStoredCullingTypeOfTwoOrThreeReadsAsWhenVisible)
{
    Animation& animation = MakeAnimation({});
    for (int32_t stored : {2, 3})
    {
        // Just the tree of this form is used. It describes the same component as the bytes written
        // below, so the patched bytes fit it as well.
        StoredForm form = MakeStoredForm(animation);
        const std::vector<uint8_t> bytes = WriteToBytes(animation);
        std::vector<uint8_t> patched = bytes;
        // The culling type is the last field.
        std::memcpy(&patched[patched.size() - 4], &stored, 4);
        auto* read = Produce<Animation>();
        ReadFromBytes<StreamReadTransfer>(*read, patched);
        EXPECT_EQ(read->GetCullingType(), Animation::kCullingAnimateWhenVisible);
        auto* guided = Produce<Animation>();
        // The guided read gets the same patched bytes as the plain one, so the correction has to
        // hold whichever way the component is read.
        ReadGuided(*guided, form.tree, patched);
        EXPECT_EQ(guided->GetCullingType(), Animation::kCullingAnimateWhenVisible);
    }
}
} // namespace
