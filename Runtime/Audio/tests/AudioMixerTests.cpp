// Mixer definitions written as blobs: the reader and its refusals, and the runtime mixing through its groups
// on the capture output (levels, transitions, mute and solo, effects, suspension).
#include "Runtime/Audio/mixer/AudioMixer.h"
#include "Runtime/Audio/mixer/MixerLevels.h"
#include "Runtime/Audio/tests/SoundLayerFixture.h"
#include "Runtime/testsupport/ReportCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// Builds mixer definitions in memory and checks both stages that use them: the reader, which fills
// tables or refuses the bytes, and the runtime, which makes channel groups and effect DSPs from
// them. MixerBlob::Write lays out the bytes, TestMixer hands them to the mixer, and EnsureRuntime
// builds from them. Update then turns the current snapshot values into group volumes and effect
// levels. The sound tests play a constant signal and measure the peak of a pulled block, so a
// level is a plain number. A test that made a runtime releases it before its mixer goes out of
// scope.
constexpr unsigned int kMixBlock = 1024;
// Half of full scale leaves headroom: the send test adds up to 0.75 and still does not reach 1.
constexpr float kMixToneLevel = 0.5f;

// What a blob holds, written at the blob's positions with self-relative offsets.
struct BlobGroup
{
    // The index of an earlier group, or -1 for the master, which has to be group 0.
    int32_t parent;
    // This and the pitch index point into the values of a snapshot; they are not levels
    // themselves. Groups may share a value.
    uint32_t volumeIndex;
    uint32_t pitchIndex;
    uint8_t mute = 0;
    uint8_t solo = 0;
    const char* name = "Group";
};

struct BlobEffect
{
    BlobEffect(int32_t type, uint32_t group = 0, int32_t sendTarget = -1, int32_t wetIndex = -1,
               std::vector<uint32_t> parameters = {})
        : type(type), group(group), sendTarget(sendTarget), wetIndex(wetIndex),
          parameters(std::move(parameters))
    {
    }
    // Negative types are the mixer's own: -3 sends, -4 receives and -5 ducks. From 1000 on the
    // type picks a plugin by name, 1000 the first name and 1001 the second. The others are types
    // of the kit's DSP units.
    int32_t type;
    uint32_t group;
    // The index of the receiving effect in the blob's effect list, or -1 for none.
    int32_t sendTarget;
    // The index of the snapshot value that holds the wet level in decibels, or -1 for none.
    int32_t wetIndex;
    std::vector<uint32_t> parameters;
};

struct BlobSnapshot
{
    BlobSnapshot(std::vector<float> values, int32_t transitionType = 0)
        : values(std::move(values)), transitionType(transitionType)
    {
    }
    // All snapshots of a blob need the same number of values, because groups and effects index
    // into whichever one is current.
    std::vector<float> values;
    // The shape of a transition towards this snapshot, so it is the target's type that counts.
    int32_t transitionType;
};

struct MixerBlob
{
    std::vector<BlobGroup> groups;
    std::vector<BlobEffect> effects;
    std::vector<BlobSnapshot> snapshots;
    std::vector<std::string> pluginNames;
    // Indices of the values that can be overridden from outside. The position in this list is the
    // position in the runtime's exposedOverrides: with {1}, override 0 drives value 1.
    std::vector<uint32_t> exposed;
    uint32_t sideChainBuffers = 0;

    // Lays out a fixed header of 240 bytes and appends the tables behind it. Header fields hold
    // counts and offsets; each table is appended first and its position then entered in the
    // header.
    std::vector<uint8_t> Write() const
    {
        std::vector<uint8_t> bytes(240, 0);
        // Looks up the data pointer at each call, since an append may have moved the bytes.
        auto put32 = [&bytes](size_t at, uint32_t value) { std::memcpy(bytes.data() + at, &value, 4); };
        // Returns a position and not a pointer, because the next resize could leave a pointer
        // dangling.
        auto append = [&bytes](const void* data, size_t size)
        {
            const size_t at = bytes.size();
            bytes.resize(at + size);
            // The data pointer of an empty vector may be null, which memcpy does not allow even
            // for size 0.
            if (size > 0)
                std::memcpy(bytes.data() + at, data, size);
            return at;
        };
        auto point = [&bytes](size_t at, size_t target)
        {
            // An offset counts from the field that holds it, not from the start of the blob. The
            // group table lands at 240 and its field is at 8, so 232 is stored. A target before
            // the field would give a negative offset.
            const auto offset = static_cast<int64_t>(target) - static_cast<int64_t>(at);
            std::memcpy(bytes.data() + at, &offset, 8);
        };
        put32(0, static_cast<uint32_t>(groups.size()));
        // Sixteen bytes a group: three 32-bit fields, the mute and solo bytes at 12 and 13, and
        // two bytes left zero.
        std::vector<uint8_t> groupTable(groups.size() * 16, 0);
        std::vector<uint8_t> ids(groups.size() * 16, 0);
        std::string names;
        for (size_t index = 0; index < groups.size(); ++index)
        {
            std::memcpy(&groupTable[index * 16], &groups[index].parent, 4);
            std::memcpy(&groupTable[index * 16 + 4], &groups[index].volumeIndex, 4);
            std::memcpy(&groupTable[index * 16 + 8], &groups[index].pitchIndex, 4);
            groupTable[index * 16 + 12] = groups[index].mute;
            groupTable[index * 16 + 13] = groups[index].solo;
            // The first byte of a 16-byte ID is the index plus one, so no group has an all-zero
            // ID. IDOf builds the same value; one byte is enough for 255 groups.
            ids[index * 16] = static_cast<uint8_t>(index + 1);
            // Names stand one after another, each closed by a zero byte, and belong to groups by
            // order alone.
            names += groups[index].name;
            names.push_back('\0');
        }
        point(8, append(groupTable.data(), groupTable.size()));
        point(24, append(ids.data(), ids.size()));
        point(136, append(names.data(), names.size()));
        put32(40, static_cast<uint32_t>(effects.size()));
        std::vector<uint8_t> effectTable(effects.size() * 48, 0);
        // The table is appended empty and filled in place. The parameter lists follow behind it,
        // and their self-relative offsets can be worked out only once each entry has its final
        // position.
        const size_t effectsAt = append(effectTable.data(), effectTable.size());
        point(48, effectsAt);
        for (size_t index = 0; index < effects.size(); ++index)
        {
            const BlobEffect& effect = effects[index];
            const size_t at = effectsAt + index * 48;
            std::memcpy(bytes.data() + at, &effect.type, 4);
            std::memcpy(bytes.data() + at + 4, &effect.group, 4);
            std::memcpy(bytes.data() + at + 8, &effect.sendTarget, 4);
            std::memcpy(bytes.data() + at + 12, &effect.wetIndex, 4);
            const int32_t none = -1;
            std::memcpy(bytes.data() + at + 16, &none, 4);
            put32(at + 24, static_cast<uint32_t>(effect.parameters.size()));
            // An effect without parameters still gets an offset, to the end of the bytes written
            // so far, next to a count of 0.
            point(at + 32, append(effect.parameters.data(), effect.parameters.size() * 4));
        }
        put32(80, sideChainBuffers);
        put32(88, static_cast<uint32_t>(snapshots.size()));
        std::vector<uint8_t> snapshotTable(snapshots.size() * 64, 0);
        // Built like the effect table: entries of 64 bytes first, then the value lists they point
        // to.
        const size_t snapshotsAt = append(snapshotTable.data(), snapshotTable.size());
        point(96, snapshotsAt);
        for (size_t index = 0; index < snapshots.size(); ++index)
        {
            const size_t at = snapshotsAt + index * 64;
            put32(at + 4, static_cast<uint32_t>(snapshots[index].values.size()));
            point(at + 8, append(snapshots[index].values.data(), snapshots[index].values.size() * 4));
            std::memcpy(bytes.data() + at + 24, &snapshots[index].transitionType, 4);
        }
        std::string plugins;
        for (const std::string& name : pluginNames)
            plugins += name + '\0';
        point(184, append(plugins.data(), plugins.size()));
        put32(200, static_cast<uint32_t>(exposed.size()));
        // Appended last. With no exposed values the plugin names end the blob, which the test of
        // the missing plugin name relies on.
        point(224, append(exposed.data(), exposed.size() * 4));
        return bytes;
    }
};

// Gives the ID that Write stores for the group at this index. IDs past the last group can be made
// too, to look up one that does not exist.
MixerGroupID IDOf(size_t group)
{
    MixerGroupID id;
    id.words[0] = static_cast<uint32_t>(group + 1);
    return id;
}

// A master group (value 0) with a "Music" child (value 1), pitches at value 2.
MixerBlob TwoGroups(float musicDecibels)
{
    MixerBlob blob;
    blob.groups = {{-1, 0, 2, 0, 0, "Master"}, {0, 1, 2, 0, 0, "Music"}};
    // Value 0 is the master's level and value 1 that of Music, both in decibels; value 2 is the
    // pitch factor both groups share.
    blob.snapshots = {BlobSnapshot({0.0f, musicDecibels, 1.0f})};
    blob.exposed = {1};
    return blob;
}

// Counts what it hands out, so a test sees every array freed.
class CountingMixerAllocator final : public MixerAllocator
{
public:
    // The requested alignment is not used: malloc aligns for every fundamental type.
    void* Allocate(size_t size, size_t) override
    {
        ++live;
        return std::malloc(size);
    }
    void Free(void* pointer) override
    {
        // Freeing null is allowed and was never counted, so counting it down would spoil the
        // balance.
        if (pointer != nullptr)
            --live;
        std::free(pointer);
    }
    int live = 0;
};

// Supplies what the mixer asks of its owner: the definition bytes, memory, the first snapshot and
// the output. Suspending is off unless a test turns it on.
class TestMixer final : public AudioMixer
{
public:
    explicit TestMixer(std::vector<uint8_t> blob, bool suspend = false)
        : bytes(std::move(blob)), suspend(suspend)
    {
    }
    const uint8_t* GetDefinitionBytes(size_t& size) override
    {
        size = bytes.size();
        // Points into this object's own vector, so the bytes must stay unchanged while the mixer
        // uses them.
        return bytes.data();
    }
    MixerAllocator& GetAllocator() override { return allocator; }
    int32_t GetStartSnapshot() const override { return 0; }
    bool GetEnableSuspend() const override { return suspend; }
    // The same level from which MixerLinearLevel returns 0.
    float GetSuspendThreshold() const override { return -80.0f; }
    AudioMixerGroupReference GetOutputGroup() const override { return output; }
    const char* GetMixerName() const override { return "Test mixer"; }

    std::vector<uint8_t> bytes;
    bool suspend;
    AudioMixerGroupReference output;
    // Destroyed before the base class part of the mixer. The runtime's memory comes from here, so
    // ReleaseRuntime has to run while the object is still whole.
    CountingMixerAllocator allocator;
};

TEST(MixerLevelsTest, TheFastExponentialIsThePolynomialAndNearTheExactOne)
{
    for (float x = -20.0f; x <= 20.0f; x += 0.037f)
    {
        // Floor and not truncation keeps the fraction within 0 and 1 for negative numbers: -2.3
        // splits into -3 and 0.7.
        const float whole = std::floor(x);
        const float f = x - whole;
        const float polynomial =
            (1.0f + 0.6822701f * f + 0.31772992f * f * f) * std::ldexp(1.0f, static_cast<int>(whole));
        // An exact comparison. The polynomial is 1 at fraction 0 and about 2 at fraction 1, so
        // neighbouring whole steps join without a jump.
        ASSERT_EQ(MixerFastExp2(x), polynomial) << x;
        // The approximation stays within 0.6 percent, and the sound tests below allow the same
        // error.
        ASSERT_NEAR(MixerFastExp2(x) / std::exp2(x), 1.0f, 0.006f) << x;
    }
    // Silence starts at -80 dB itself; -79.9 still gives a small level.
    EXPECT_EQ(MixerLinearLevel(-80.0f), 0.0f);
    EXPECT_EQ(MixerLinearLevel(-200.0f), 0.0f);
    EXPECT_GT(MixerLinearLevel(-79.9f), 0.0f);
    // Not a number gives 0, so it cannot spread into the mix.
    EXPECT_EQ(MixerFastExp2(std::nanf("")), 0.0f);
}

TEST(MixerLevelsTest, TransitionTypesShapeTheProgress)
{
    struct Case
    {
        int32_t type;
        float t;
        float factor;
    };
    // Type 0 is linear, 1 ends at 1 even for progress 2, 2 gives 0.25 at one half like a square,
    // and 3 gives 0.5 at one quarter like a root. Type 4 jumps as soon as progress leaves 0, type
    // 5 only when it reaches 1. The unknown types 6 and -1 stay at 0.
    const Case cases[] = {{0, 0.25f, 0.25f}, {1, 0.5f, 0.5f}, {1, 2.0f, 1.0f},  {2, 0.5f, 0.25f},
                          {3, 0.25f, 0.5f},  {4, 0.0f, 0.0f}, {4, 2e-9f, 1.0f}, {5, 0.999f, 0.0f},
                          {5, 1.0f, 1.0f},   {6, 1.0f, 0.0f}, {-1, 1.0f, 0.0f}};
    for (const Case& test : cases)
        EXPECT_FLOAT_EQ(MixerTransitionFactor(test.type, test.t), test.factor) << test.type << " " << test.t;
}

TEST(MixerDefinitionTest, TheReaderTakesEveryTableAtItsPosition)
{
    MixerBlob blob = TwoGroups(-6.0f);
    // The first effect has wet value 0 and one parameter, value 2. The second, type 1000, takes
    // the first plugin name.
    blob.effects = {BlobEffect(1, 1, -1, 0, {2}), BlobEffect(1000, 1)};
    blob.pluginNames = {"Echo"};
    // Three values again, as in the first snapshot; another count would have the blob refused.
    blob.snapshots.push_back(BlobSnapshot({1.0f, 2.0f, 3.0f}, 5));
    const std::vector<uint8_t> bytes = blob.Write();
    MixerDefinition definition;
    ASSERT_TRUE(ReadMixerDefinition(bytes.data(), bytes.size(), definition));
    ASSERT_EQ(definition.groups.size(), 2u);
    EXPECT_EQ(definition.groups[1].parent, 0);
    EXPECT_EQ(definition.groups[1].volumeIndex, 1u);
    EXPECT_THAT(definition.groupNames, ::testing::ElementsAre("Master", "Music"));
    EXPECT_EQ(definition.groupIDs[1].words[0], 2u);
    ASSERT_EQ(definition.effects.size(), 2u);
    EXPECT_THAT(definition.effects[0].parameterIndices, ::testing::ElementsAre(2u));
    EXPECT_THAT(definition.pluginEffectNames, ::testing::ElementsAre("Echo"));
    ASSERT_EQ(definition.snapshots.size(), 2u);
    EXPECT_EQ(definition.snapshots[1].transitionType, 5);
    EXPECT_THAT(definition.snapshots[0].values, ::testing::ElementsAre(0.0f, -6.0f, 1.0f));
    EXPECT_THAT(definition.exposedValueIndices, ::testing::ElementsAre(1u));
}

TEST(MixerDefinitionTest, ABlobWhoseOffsetsCountsOrIndicesLeaveItIsRefused)
{
    struct Case
    {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    // Valid as it stands, so each case that alters it is refused for its own change.
    const std::vector<uint8_t> good = TwoGroups(0.0f).Write();
    cases.push_back({"shorter than the header", std::vector<uint8_t>(good.begin(), good.begin() + 200)});
    {
        std::vector<uint8_t> bytes = good;
        // Counted from the field at 8, this leads about a megabyte past the start, far beyond the
        // last byte.
        const int64_t far = 1 << 20;
        std::memcpy(bytes.data() + 8, &far, 8);
        cases.push_back({"groups past the end", bytes});
    }
    {
        std::vector<uint8_t> bytes = good;
        // From the field at 96 this leads to position -4, so negative offsets need their own
        // bound.
        const int64_t before = -100;
        std::memcpy(bytes.data() + 96, &before, 8);
        cases.push_back({"snapshots before the start", bytes});
    }
    {
        std::vector<uint8_t> bytes = good;
        // At 16 bytes a group this count asks for almost 64 GiB, which a blob of a few hundred
        // bytes cannot hold.
        const uint32_t many = 0xFFFFFFFFu;
        std::memcpy(bytes.data() + 0, &many, 4);
        cases.push_back({"a group count the blob cannot hold", bytes});
    }
    MixerBlob child = TwoGroups(0.0f);
    // Group 1 names itself. Parents must come first, which rules out cycles and lets one forward
    // pass find every parent already made.
    child.groups[1].parent = 1;
    cases.push_back({"a parent that is not before its child", child.Write()});
    MixerBlob noMaster = TwoGroups(0.0f);
    noMaster.groups[0].parent = 0;
    cases.push_back({"a first group that is no master", noMaster.Write()});
    MixerBlob volume = TwoGroups(0.0f);
    // The snapshot has three values, 0 to 2, so 3 is the first index outside.
    volume.groups[1].volumeIndex = 3;
    cases.push_back({"a volume past the values", volume.Write()});
    MixerBlob counts = TwoGroups(0.0f);
    counts.snapshots.push_back(BlobSnapshot({1.0f}));
    cases.push_back({"snapshots of different value counts", counts.Write()});
    MixerBlob effectGroup = TwoGroups(0.0f);
    effectGroup.effects = {BlobEffect(1, 2)};
    cases.push_back({"an effect of a group that does not exist", effectGroup.Write()});
    MixerBlob plugin = TwoGroups(0.0f);
    // Type 1001 needs a second name, but only one is written.
    plugin.effects = {BlobEffect(1001, 0)};
    plugin.pluginNames = {"Echo"};
    // The names are the blob's last bytes: the second name would lie past its end.
    plugin.exposed = {};
    cases.push_back({"a plugin effect without its name", plugin.Write()});
    MixerBlob target = TwoGroups(0.0f);
    target.effects = {BlobEffect(-3, 0, 4)};
    cases.push_back({"a send to an effect that does not exist", target.Write()});
    MixerBlob buffers = TwoGroups(0.0f);
    buffers.sideChainBuffers = 1000000;
    cases.push_back({"more side-chain buffers than effects", buffers.Write()});
    MixerBlob exposed = TwoGroups(0.0f);
    exposed.exposed = {9};
    cases.push_back({"an exposed parameter past the values", exposed.Write()});
    {
        std::vector<uint8_t> bytes = good;
        bytes.resize(bytes.size() - 1);
        bytes.back() = 'x';
        cases.push_back({"names without their end", bytes});
    }
    for (const Case& test : cases)
    {
        MixerDefinition definition;
        EXPECT_FALSE(ReadMixerDefinition(test.bytes.data(), test.bytes.size(), definition)) << test.what;
        // A refusal leaves no half-read tables behind.
        EXPECT_TRUE(definition.groups.empty()) << test.what;
    }
}

class AudioMixerTest : public SoundLayerTest
{
protected:
    void SetUp() override
    {
        SoundLayerTest::SetUp();
        // Four seconds of one constant sample value, 16384 of 32768. Without a waveform, the peak
        // of a block is the level itself, wherever the block starts.
        const std::vector<int32_t> samples(48000 * 4, static_cast<int32_t>(kMixToneLevel * 32768));
        const StreamedResource resource = WriteResource(
            "mixer.wav", SoundFiles::MakeWav(1, 1, 48000, 16, SoundFiles::IntegerSampleBytes(samples, 16)));
        clip = Produce<AudioClip>();
        clip->SetResource(resource);
        clip->SetChannels(1);
        clip->SetFrequency(48000);
        clip->SetLength(4.0f);
        clip->AwakeFromLoad(kAwakeLoadedFromFile);
    }
    // The channel's pointer lets go of its shared block while the engine's memory still runs.
    void TearDown() override
    {
        channel = SoundChannel();
        SoundLayerTest::TearDown();
    }

    // A tone playing into the channel group.
    void PlayInto(FMOD::ChannelGroup* group)
    {
        // Created paused, so that nothing is mixed before the channel has moved into the wanted
        // group; it is released only after that.
        channel = clip->CreateChannel(true, 0);
        ASSERT_TRUE(channel.IsValid());
        FMOD::Channel* kitChannel = channel->GetFMODChannel();
        ASSERT_NE(kitChannel, nullptr);
        ASSERT_EQ(kitChannel->setChannelGroup(group), FMOD_OK);
        ASSERT_EQ(kitChannel->setPaused(false), FMOD_OK);
    }

    // The loudest left sample of the next block.
    float Heard()
    {
        // Two interleaved channels, so the even positions hold the left one.
        std::vector<float> out(static_cast<size_t>(kMixBlock) * 2);
        Kit().pullOutput(out.data(), kMixBlock);
        float loudest = 0.0f;
        for (unsigned int frame = 0; frame < kMixBlock; ++frame)
            loudest = std::max(loudest, std::abs(out[frame * 2]));
        return loudest;
    }

    static float VolumeOf(FMOD::ChannelGroup* group)
    {
        // No volume is negative, so a -1 that comes back shows that the kit did not answer.
        float volume = -1.0f;
        group->getVolume(&volume);
        return volume;
    }

    AudioClip* clip = nullptr;
    SoundChannel channel;
};

TEST_F(AudioMixerTest, AGroupMixesAtItsLevelAndIsSilentFromMinus80Decibels)
{
    // -6.0206 dB is a factor of one half, so the tone of 0.5 should be heard at 0.25.
    TestMixer mixer(TwoGroups(-6.0206f).Write());
    manager->AddMixer(mixer);
    ASSERT_TRUE(mixer.EnsureRuntime());
    mixer.RouteOutput();
    FMOD::ChannelGroup* music = mixer.GetGroupChannelGroup(IDOf(1));
    ASSERT_NE(music, nullptr);
    // An ID that no group carries gives null, not the master.
    EXPECT_EQ(mixer.GetGroupChannelGroup(IDOf(7)), nullptr);
    PlayInto(music);
    // One block is let go after each change and the next one is measured.
    Heard();
    EXPECT_NEAR(Heard(), kMixToneLevel * 0.5f, kMixToneLevel * 0.5f * 0.006f);

    struct Case
    {
        float decibels;
        bool silent;
    };
    for (const Case& test : {Case{-80.0f, true}, Case{-79.9f, false}, Case{-100.0f, true}})
    {
        // Override 0 stands for the first exposed value, Music's level. An update of zero seconds
        // applies it without moving any transition on.
        mixer.GetRuntime()->exposedOverrides[0] = test.decibels;
        mixer.Update(0.0f);
        Heard();
        EXPECT_EQ(Heard() == 0.0f, test.silent) << test.decibels;
    }
    // The mixer lives on the stack, so the manager has to let go of it before the runtime is
    // released and the test ends.
    manager->RemoveMixer(mixer);
    mixer.ReleaseRuntime();
    EXPECT_EQ(mixer.allocator.live, 0);
}

TEST_F(AudioMixerTest, AnUpdateWithoutChangesLeavesTheKitAlone)
{
    TestMixer mixer(TwoGroups(-6.0f).Write());
    ASSERT_TRUE(mixer.EnsureRuntime());
    FMOD::ChannelGroup* music = mixer.GetGroupChannelGroup(IDOf(1));
    // A volume set behind the mixer's back works as a marker: if Update wrote the unchanged level
    // again, 0.3 would be lost.
    ASSERT_EQ(music->setVolume(0.3f), FMOD_OK);
    mixer.Update(0.1f);
    EXPECT_FLOAT_EQ(VolumeOf(music), 0.3f);
    mixer.GetRuntime()->exposedOverrides[0] = 0.0f;
    mixer.Update(0.1f);
    EXPECT_FLOAT_EQ(VolumeOf(music), 1.0f);
    mixer.ReleaseRuntime();
}

TEST_F(AudioMixerTest, JumpTransitionsSwitchAtTheStartOrAtTheEnd)
{
    for (int32_t type : {4, 5})
    {
        SCOPED_TRACE(type);
        MixerBlob blob = TwoGroups(0.0f);
        blob.snapshots.push_back(BlobSnapshot({0.0f, -20.0f, 1.0f}, type));
        TestMixer mixer(blob.Write());
        ASSERT_TRUE(mixer.EnsureRuntime());
        MixerRuntime& runtime = *mixer.GetRuntime();
        // Starts the transition by hand: snapshot 1 is the target and one second is the length.
        runtime.targetSnapshot = 1;
        runtime.transitionProgress = 0.0f;
        runtime.transitionDuration = 1.0f;
        // Progress goes 0.5, 0.75, 1. These steps add up exactly in binary, so type 5 does reach 1
        // on the last one. Type 4 holds the target value of -20 from the first step on.
        mixer.Update(0.5f);
        EXPECT_EQ(runtime.currentValues[1], type == 4 ? -20.0f : 0.0f);
        mixer.Update(0.25f);
        EXPECT_EQ(runtime.currentValues[1], type == 4 ? -20.0f : 0.0f);
        mixer.Update(0.25f);
        EXPECT_EQ(runtime.currentValues[1], -20.0f);
        mixer.ReleaseRuntime();
    }
}

TEST_F(AudioMixerTest, SoloingMutesEveryGroupNeitherSoloedNorBelowASoloedOne)
{
    MixerBlob blob;
    // Voices is soloed and Crowd is its child, so both stay open. The master and Music are
    // neither, and both are marked muted.
    blob.groups = {{-1, 0, 1, 0, 0, "Master"},
                   {0, 0, 1, 0, 1, "Voices"},
                   {0, 0, 1, 0, 0, "Music"},
                   {1, 0, 1, 0, 0, "Crowd"}};
    blob.snapshots = {BlobSnapshot({0.0f, 1.0f})};
    TestMixer mixer(blob.Write());
    ASSERT_TRUE(mixer.EnsureRuntime());
    const MixerRuntime& runtime = *mixer.GetRuntime();
    EXPECT_EQ(std::vector<uint8_t>(runtime.mutedGroups, runtime.mutedGroups + 4),
              (std::vector<uint8_t>{1, 0, 1, 0}));
    // A muted group hands out the shared mute group in place of its own, so whatever is played
    // into it lands there.
    EXPECT_EQ(mixer.GetGroupChannelGroup(IDOf(2)), runtime.muteGroup);
    EXPECT_EQ(mixer.GetGroupChannelGroup(IDOf(3)), runtime.groupChannelGroups[3]);
    mixer.ReleaseRuntime();
}

TEST_F(AudioMixerTest, EffectsThatCannotBeMadeAreLeftOutWithTheirMessage)
{
    MixerBlob blob = TwoGroups(0.0f);
    // A send without a target, a plugin nobody registered and one effect that can be made. Only
    // the missing plugin is reported; the send is left out without a message.
    blob.effects = {BlobEffect(-3, 1, -1), BlobEffect(1000, 1), BlobEffect(1, 1)};
    blob.pluginNames = {"Missing Echo"};
    TestMixer mixer(blob.Write());
    ReportCapture reports;
    ASSERT_TRUE(mixer.EnsureRuntime());
    reports.ExpectReports({"Audio effect Missing Echo could not be found."});
    const MixerRuntime& runtime = *mixer.GetRuntime();
    // Slots keep the blob's numbering, so an effect that was left out holds a null DSP instead of
    // moving the later ones up.
    EXPECT_EQ(runtime.effectSlots[0].dsp, nullptr);
    EXPECT_EQ(runtime.effectSlots[1].dsp, nullptr);
    EXPECT_NE(runtime.effectSlots[2].dsp, nullptr);
    // Update has to pass over the empty slots, and must not report them again.
    mixer.Update(0.1f);
    reports.ExpectNoReports();
    mixer.ReleaseRuntime();
}

TEST_F(AudioMixerTest, TheKitsBuiltInEffectsAreMadeByTypeAndOthersAreLeftOutWithTheMessage)
{
    MixerBlob blob = TwoGroups(0.0f);
    // High-pass, echo and reverb are the kit's; type 2 is none of its units.
    blob.effects = {BlobEffect(FMOD_DSP_TYPE_HIGHPASS, 1), BlobEffect(FMOD_DSP_TYPE_ECHO, 1),
                    BlobEffect(FMOD_DSP_TYPE_SFXREVERB, 1), BlobEffect(2, 1)};
    TestMixer mixer(blob.Write());
    ReportCapture reports;
    // The kit's own error goes to the console and not to the reports, so it is captured apart and
    // looked up at the end.
    ConsoleCapture console;
    ASSERT_TRUE(mixer.EnsureRuntime());
    reports.ExpectReports({"Could not initialise internal audio effect",
                           "AudioMixer: Instantiation of DSP effect of type 2 failed."});
    const MixerRuntime& runtime = *mixer.GetRuntime();
    const char* const names[] = {"Highpass", "Echo", "SFX Reverb"};
    for (size_t effect = 0; effect < 3; ++effect)
    {
        ASSERT_NE(runtime.effectSlots[effect].dsp, nullptr) << effect;
        char name[32] = {};
        ASSERT_EQ(runtime.effectSlots[effect].dsp->getInfo(name, nullptr, nullptr, nullptr, nullptr),
                  FMOD_OK);
        EXPECT_STREQ(name, names[effect]);
    }
    EXPECT_EQ(runtime.effectSlots[3].dsp, nullptr);
    mixer.ReleaseRuntime();
    EXPECT_NE(console.All().find("code=The audio kit does not offer this."), std::string::npos)
        << console.All();
}

TEST_F(AudioMixerTest, AnEffectWhoseWetLevelIsSilentIsBypassedUnlessTheMixerOwnsIt)
{
    // Value 3 is the wet level of the low-pass and of the ducking.
    MixerBlob blob = TwoGroups(0.0f);
    blob.snapshots = {BlobSnapshot({0.0f, 0.0f, 1.0f, 0.0f})};
    blob.effects = {BlobEffect(1, 1, -1, 3), BlobEffect(-5, 1, -1, 3)};
    blob.sideChainBuffers = 1;
    TestMixer mixer(blob.Write());
    // Every kit call of the wet and dry paths succeeds: no error is printed.
    ConsoleCapture console;
    ASSERT_TRUE(mixer.EnsureRuntime());
    MixerRuntime& runtime = *mixer.GetRuntime();
    // An effect with a wet level is wired twice: one connection through the effect and one around
    // it.
    ASSERT_NE(runtime.effectSlots[0].wetConnection, nullptr);
    ASSERT_NE(runtime.effectSlots[0].dryConnection, nullptr);
    auto bypassOf = [&runtime](size_t effect)
    {
        bool bypass = false;
        runtime.effectSlots[effect].dsp->getBypass(&bypass);
        return bypass;
    };
    EXPECT_FALSE(bypassOf(0));
    EXPECT_FALSE(bypassOf(1));
    // Start and target are both -100 dB, so the value is -100 whatever the progress. With
    // directTransition set, the targets come from directTargets and not from a snapshot.
    runtime.startValues[3] = -100.0f;
    runtime.targetSnapshot = 0;
    runtime.directTransition = 1;
    runtime.directTargets[3] = -100.0f;
    mixer.Update(0.0f);
    EXPECT_EQ(runtime.effectSlots[0].wetLevel, 0.0f);
    EXPECT_TRUE(bypassOf(0));
    // The ducking has the same silent wet level but stays active, since the mixer's own effects
    // are not bypassed.
    EXPECT_FALSE(bypassOf(1));
    float dry = 0.0f;
    runtime.effectSlots[0].dryConnection->getMix(&dry);
    // The path around the bypassed effect carries the full signal, so the sound goes on
    // unprocessed.
    EXPECT_EQ(dry, 1.0f);
    mixer.ReleaseRuntime();
    EXPECT_EQ(console.All(), "");
}

TEST_F(AudioMixerTest, ASendReachesItsReceiveThroughTheSideChain)
{
    // The send on "Music" feeds the receive on the master at -6.0206 dB; Music itself is silent.
    MixerBlob blob;
    blob.groups = {{-1, 0, 2, 0, 0, "Master"}, {0, 1, 2, 0, 0, "Music"}};
    blob.snapshots = {BlobSnapshot({0.0f, -100.0f, 1.0f, -6.0206f})};
    // Effect 0 receives on the master. Effect 1 sits on Music, sends to effect 0 and takes its
    // level from value 3.
    blob.effects = {BlobEffect(-4, 0), BlobEffect(-3, 1, 0, 3)};
    blob.sideChainBuffers = 1;
    TestMixer mixer(blob.Write());
    ASSERT_TRUE(mixer.EnsureRuntime());
    mixer.RouteOutput();
    ASSERT_NE(mixer.GetRuntime()->effectSlots[1].dsp, nullptr);
    FMOD::ChannelGroup* music = mixer.GetGroupChannelGroup(IDOf(1));
    // Raised at the kit itself, past the mixer's -100 dB. No Update follows before the
    // measurement. The direct path gives 0.5 and the receive adds 0.25, together 0.75.
    ASSERT_EQ(music->setVolume(1.0f), FMOD_OK);
    PlayInto(music);
    Heard();
    // Music's own volume carries the whole tone; the receive adds the sent half.
    EXPECT_NEAR(Heard(), kMixToneLevel * 1.5f, kMixToneLevel * 0.01f);
    mixer.ReleaseRuntime();
}

TEST_F(AudioMixerTest, ASilentMixerSuspendsAtCreationAndAPlayingChannelResumesIt)
{
    TestMixer mixer(TwoGroups(0.0f).Write(), true);
    ASSERT_TRUE(mixer.EnsureRuntime());
    mixer.RouteOutput();
    FMOD::DSP* head = nullptr;
    ASSERT_EQ(mixer.GetRuntime()->groupChannelGroups[0]->getDSPHead(&head), FMOD_OK);
    // Starts as the opposite of what is expected, so a call that wrote nothing would not pass.
    bool active = true;
    head->getActive(&active);
    EXPECT_FALSE(active);
    // A countdown of -1 marks a group that is already suspended.
    EXPECT_EQ(mixer.GetRuntime()->groupFaderStates[0].suspendCountdown, -1);

    PlayInto(mixer.GetGroupChannelGroup(IDOf(1)));
    // The channel is playing, but its group is still suspended: only the next Update notices the
    // channel and wakes the mixer.
    EXPECT_EQ(Heard(), 0.0f);
    mixer.Update(0.0f);
    head->getActive(&active);
    EXPECT_TRUE(active);
    Heard();
    EXPECT_NEAR(Heard(), kMixToneLevel, kMixToneLevel * 0.006f);

    // A chain of mixers wakes up to the device.
    TestMixer outer(TwoGroups(0.0f).Write(), true);
    // The inner mixer now plays into the Music group of the outer one, which is suspended because
    // nothing plays in it.
    mixer.output = {&outer, IDOf(1)};
    ASSERT_TRUE(outer.EnsureRuntime());
    // Called on the inner mixer, this has to follow the output reference and wake the outer one,
    // which has had no Update of its own.
    mixer.WakeOutputChain();
    FMOD::DSP* outerHead = nullptr;
    ASSERT_EQ(outer.GetRuntime()->groupChannelGroups[0]->getDSPHead(&outerHead), FMOD_OK);
    outerHead->getActive(&active);
    EXPECT_TRUE(active);
    // The inner mixer goes first, since its output still refers to the outer one.
    mixer.ReleaseRuntime();
    outer.ReleaseRuntime();
}

TEST_F(AudioMixerTest, AMixerWhoseDefinitionIsRefusedIsNotInitialized)
{
    std::vector<uint8_t> bytes = TwoGroups(0.0f).Write();
    // A hundred bytes do not even hold the header of 240, so the reader refuses them.
    bytes.resize(100);
    TestMixer mixer(bytes);
    ReportCapture reports;
    EXPECT_FALSE(mixer.EnsureRuntime());
    // Without a runtime, Update and RouteOutput each report once and do nothing more. The refusal
    // in EnsureRuntime shows only in its result.
    mixer.Update(0.1f);
    mixer.RouteOutput();
    reports.ExpectReports({"Mixer is not initialized", "Mixer is not initialized"});
}

TEST(MixerDefinitionTest, TheDuckVolumeParametersAreTheTable)
{
    struct Expected
    {
        const char* name;
        const char* unit;
        float minimum;
        float maximum;
        float defaultValue;
        float display1;
        float display2;
    };
    // The order matters, because parameters are addressed by index. The last two columns concern
    // display only: Sidechain Mix runs from 0 to 1 and has a display scale of 100 for its percent
    // unit.
    const Expected table[] = {
        {"Threshold", "dB", -80, 0, -10, 1, 1},   {"Ratio", "%", 0.2f, 10, 2, 1, 1},
        {"Attack Time", "s", 0, 10, 0.1f, 1, 3},  {"Release Time", "s", 0, 10, 0.3f, 1, 3},
        {"Make-up Gain", "dB", -80, 40, 0, 1, 1}, {"Knee", "dB", 0, 50, 10, 1, 1},
        {"Sidechain Mix", "%", 0, 1, 1, 100, 1},
    };
    const AudioEffectParameterDefinition* parameters = MixerDuckVolumeParameters();
    // The bound is the mixer's own count, so the table above needs a row for each parameter it
    // covers.
    for (int index = 0; index < kMixerDuckVolumeParameterCount; ++index)
    {
        const AudioEffectParameterDefinition& parameter = parameters[index];
        EXPECT_STREQ(parameter.name, table[index].name);
        EXPECT_STREQ(parameter.unit, table[index].unit);
        EXPECT_EQ(parameter.minimum, table[index].minimum);
        EXPECT_EQ(parameter.maximum, table[index].maximum);
        EXPECT_EQ(parameter.defaultValue, table[index].defaultValue);
        EXPECT_EQ(parameter.displayScale, table[index].display1);
        EXPECT_EQ(parameter.displayExponent, table[index].display2);
    }
    EXPECT_STREQ(
        parameters[6].description,
        "Sidechain/source mix. If set to 100% the compressor detects level entirely from sidechain signal.");
}
} // namespace
