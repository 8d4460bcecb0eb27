#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/player/settings/BuildSettings.h"
#include "Runtime/player/time/TimeManager.h"
#include "Runtime/serialization/transfer/TypeTreeBuildTransfer.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"
#include "Runtime/testsupport/serialization/StreamBytes.h"
#include "Runtime/testsupport/serialization/TreeDescription.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace
{
std::vector<uint8_t> TimeManagerBytes(float step, float maximum, float scale, bool bigEndian = false)
{
    StreamBytes bytes(bigEndian);
    bytes.Add(step).Add(maximum).Add(scale);
    return bytes.Bytes();
}

TEST(TimeManagerTransferTest, ThreeFloatsWithoutPaddingInEveryKind)
{
    TimeManager written(kMemBaseObject, kCreateObjectDefault);
    written.Reset();
    written.SetFixedDeltaTime(0.0125f);
    written.SetMaximumDeltaTime(0.25f);
    written.SetTimeScale(1.5f);
    EXPECT_EQ(WriteToBytes(written), TimeManagerBytes(0.0125f, 0.25f, 1.5f));

    for (bool bigEndian : {false, true})
    {
        TimeManager read(kMemBaseObject, kCreateObjectDefault);
        const std::vector<uint8_t> stored = TimeManagerBytes(0.04f, 0.5f, 0.25f, bigEndian);
        size_t end = bigEndian ? ReadFromBytes<SwappedStreamReadTransfer>(read, stored)
                               : ReadFromBytes<StreamReadTransfer>(read, stored);
        EXPECT_EQ(end, 12u);
        EXPECT_EQ(read.GetFixedDeltaTime(), 0.04f) << bigEndian;
        EXPECT_EQ(read.GetMaximumDeltaTime(), 0.5f) << bigEndian;
        EXPECT_EQ(read.GetTimeScale(), 0.25f) << bigEndian;
    }

    TypeTree tree;
    TypeTreeBuildTransfer transfer(kNoTransferOptions, tree, &written, sizeof(written));
    written.BuildObjectTypeTree(transfer);
    EXPECT_STREQ(tree.Root().GetType(), "TimeManager");
    EXPECT_EQ(tree.Root().GetNode().m_ByteSize, 12);
    EXPECT_THAT(DescribeChildren(tree.Root()),
                ElementsAre("Fixed Timestep float 0x0 4", "Maximum Allowed Timestep float 0x0 4",
                            "m_TimeScale float 0x0 4"));
}

TEST(TimeManagerTransferTest, AStoredStepOrScaleThatWouldStallTheLoopIsRepairedWithAWarning)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        float storedStep;
        float storedScale;
        float step;
        float scale;
        const char* warning;
    } cases[] = {
        {0.0f, 1.0f, 0.0001f, 1.0f, "The stored fixed time step 0 is below 0.0001; 0.0001 is used instead."},
        {-0.5f, 2.0f, 0.0001f, 2.0f, "The stored fixed time step -0.5 is below 0.0001"},
        {nan, 2.0f, 0.0001f, 2.0f, "The stored fixed time step nan is below 0.0001"},
        {0.02f, 150.0f, 0.02f, 1.0f,
         "The stored time scale 150 is not between 0 and 100; 1 is used instead."},
        {0.02f, -1.0f, 0.02f, 1.0f, "The stored time scale -1 is not between 0 and 100"},
        {0.02f, nan, 0.02f, 1.0f, "The stored time scale nan is not between 0 and 100"},
        {0.00005f, 0.0f, 0.0001f, 0.0f, "The stored fixed time step 5e-05 is below 0.0001"},
        {20.0f, 100.0f, 20.0f, 100.0f, nullptr},
    };
    for (const Case& c : cases)
    {
        TimeManager time(kMemBaseObject, kCreateObjectDefault);
        ReadFromBytes<StreamReadTransfer>(time, TimeManagerBytes(c.storedStep, 0.05f, c.storedScale));
        ConsoleCapture console;
        time.AwakeFromLoad(kAwakeLoadedFromFile);

        EXPECT_EQ(time.GetFixedDeltaTime(), c.step) << c.storedStep;
        EXPECT_EQ(time.GetTimeScale(), c.scale) << c.storedScale;
        // Everything else stays as stored; loading does not check consistency.
        EXPECT_EQ(time.GetMaximumDeltaTime(), 0.05f);
        EXPECT_EQ(time.GetFixedTime().inverseDeltaTime, 1.0f / c.step);
        EXPECT_EQ(time.GetFixedTime().smoothDeltaTime, c.step);
        if (c.warning == nullptr)
            EXPECT_TRUE(console.Texts().empty());
        else
            EXPECT_TRUE(console.Contains(c.warning)) << console.All();
    }
}

using HashBytes = std::array<uint8_t, 16>;

HashBytes HashOf(uint8_t first)
{
    HashBytes bytes;
    for (size_t index = 0; index < bytes.size(); ++index)
        bytes[index] = static_cast<uint8_t>(first + index);
    return bytes;
}

// The settings' stored form, built by hand.
struct StoredBuildSettings
{
    std::vector<std::string> scenes;
    std::vector<std::string> plugins;
    std::array<bool, 16> flags = {};
    std::string version = "5.2.1p3";
    std::string authToken;
    std::vector<std::pair<int32_t, HashBytes>> classHashes;
    std::vector<std::pair<HashBytes, HashBytes>> scriptHashes;
    std::vector<int32_t> graphicsAPIs;

    std::vector<uint8_t> Bytes(bool bigEndian = false) const
    {
        StreamBytes bytes(bigEndian);
        for (const std::vector<std::string>* list : {&scenes, &plugins})
        {
            bytes.Add<int32_t>(static_cast<int32_t>(list->size()));
            for (const std::string& text : *list)
                bytes.AddString(text);
        }
        for (bool flag : flags)
            bytes.Add<uint8_t>(flag ? 1 : 0);
        bytes.Align().AddString(version).AddString(authToken);
        bytes.Add<int32_t>(static_cast<int32_t>(classHashes.size()));
        for (const auto& [classID, hash] : classHashes)
            bytes.Add(classID).AddRaw(Raw(hash));
        bytes.Add<int32_t>(static_cast<int32_t>(scriptHashes.size()));
        for (const auto& [first, second] : scriptHashes)
            bytes.AddRaw(Raw(first)).AddRaw(Raw(second));
        bytes.Add<int32_t>(static_cast<int32_t>(graphicsAPIs.size()));
        for (int32_t api : graphicsAPIs)
            bytes.Add(api);
        return bytes.Bytes();
    }

    static std::string_view Raw(const HashBytes& hash)
    {
        return {reinterpret_cast<const char*>(hash.data()), hash.size()};
    }
};

StoredBuildSettings FullSettings()
{
    StoredBuildSettings stored;
    stored.scenes = {"Assets/Scenes/Menu.unity", "Assets/Run.unity"};
    stored.plugins = {"libPlugin"};
    stored.flags[0] = true;
    stored.flags[11] = true;
    stored.flags[13] = true;
    stored.flags[15] = true;
    stored.authToken = "token!";
    stored.classHashes = {{4, HashOf(0x10)}, {114, HashOf(0x80)}};
    stored.scriptHashes = {{HashOf(0x01), HashOf(0xA0)}};
    stored.graphicsAPIs = {16, 11, 0x01020304};
    return stored;
}

std::vector<std::string> Texts(const dynamic_array<EngineString>& texts)
{
    return std::vector<std::string>(texts.begin(), texts.end());
}

HashBytes BytesOf(const Hash128& hash)
{
    HashBytes bytes;
    std::memcpy(bytes.data(), hash.bytes, bytes.size());
    return bytes;
}

void ExpectFullSettings(const BuildSettings& settings)
{
    EXPECT_THAT(Texts(settings.GetScenes()), ElementsAre("Assets/Scenes/Menu.unity", "Assets/Run.unity"));
    EXPECT_THAT(Texts(settings.GetPreloadedPlugins()), ElementsAre("libPlugin"));
    EXPECT_TRUE(settings.GetEnableDynamicBatching());
    EXPECT_FALSE(settings.GetIsDebugBuild());
    EXPECT_TRUE(settings.GetUsesOnMouseEvents());
    EXPECT_EQ(settings.GetVersion(), "5.2.1p3");
    EXPECT_EQ(settings.GetAuthToken(), "token!");
    ASSERT_EQ(settings.GetRuntimeClassHashes().size(), 2u);
    EXPECT_EQ(settings.GetRuntimeClassHashes()[1].classID, ClassID::MonoBehaviour);
    EXPECT_EQ(BytesOf(settings.GetRuntimeClassHashes()[1].hash), HashOf(0x80));
    ASSERT_EQ(settings.GetScriptHashes().size(), 1u);
    EXPECT_EQ(BytesOf(settings.GetScriptHashes()[0].second), HashOf(0xA0));
    EXPECT_THAT(std::vector<int32_t>(settings.GetGraphicsAPIs().begin(), settings.GetGraphicsAPIs().end()),
                ElementsAre(16, 11, 0x01020304));
}

TEST(BuildSettingsTransferTest, EveryFieldAndEveryFlagByteIsReadAndWrittenBackInPlace)
{
    const StoredBuildSettings stored = FullSettings();
    const std::vector<uint8_t> bytes = stored.Bytes();

    BuildSettings settings(kMemBaseObject, kCreateObjectDefault);
    EXPECT_EQ(ReadFromBytes<StreamReadTransfer>(settings, bytes, 32), bytes.size());
    ExpectFullSettings(settings);
    EXPECT_EQ(WriteToBytes(settings), bytes);

    BuildSettings swapped(kMemBaseObject, kCreateObjectDefault);
    EXPECT_EQ(ReadFromBytes<SwappedStreamReadTransfer>(swapped, stored.Bytes(true)), bytes.size());
    ExpectFullSettings(swapped);
    EXPECT_EQ(WriteToBytes(swapped), bytes);
}

TEST(BuildSettingsTransferTest, SettingsCreatedFromCodeWriteTheirDefaults)
{
    BuildSettings settings(kMemBaseObject, kCreateObjectDefault);
    StoredBuildSettings expected;
    expected.flags[11] = expected.flags[12] = expected.flags[13] = true;
    expected.version = "1.6.0";
    EXPECT_EQ(WriteToBytes(settings), expected.Bytes());
}

TEST(BuildSettingsTransferTest, TheTreeIsVersionTwoWithNamedFlagsMapsOfPairsAndHashesOfSixteenBytes)
{
    BuildSettings settings(kMemBaseObject, kCreateObjectDefault);
    TypeTree tree;
    TypeTreeBuildTransfer transfer(kNoTransferOptions, tree, &settings, sizeof(settings));
    settings.BuildObjectTypeTree(transfer);

    EXPECT_STREQ(tree.Root().GetType(), "BuildSettings");
    EXPECT_EQ(tree.Root().GetNode().m_Version, 2);
    std::vector<std::string> expected = {"scenes vector 0x8000 -1", "preloadedPlugins vector 0x8000 -1"};
    for (int flag = 0; flag < 11; ++flag)
        expected.push_back("buildFlag" + std::to_string(flag) + " bool 0x0 1");
    expected.insert(expected.end(), {"enableDynamicBatching bool 0x0 1", "isDebugBuild bool 0x0 1",
                                     "usesOnMouseEvents bool 0x0 1", "buildFlag14 bool 0x0 1",
                                     "buildFlag15 bool 0x4000 1", "m_Version string 0x8000 -1",
                                     "m_AuthToken string 0x8000 -1", "runtimeClassHashes map 0x0 -1",
                                     "scriptHashes map 0x0 -1", "m_GraphicsAPIs vector 0x0 -1"});
    EXPECT_THAT(DescribeChildren(tree.Root()), ElementsAreArray(expected));

    EXPECT_THAT(DescribeChildren(FindTypeTreeNodeByPath(tree.Root(), "runtimeClassHashes.Array")),
                ElementsAre("size int 0x0 4", "data pair 0x0 20"));
    EXPECT_THAT(DescribeChildren(FindTypeTreeNodeByPath(tree.Root(), "runtimeClassHashes.Array.data")),
                ElementsAre("first int 0x0 4", "second Hash128 0x0 16"));
    EXPECT_THAT(DescribeChildren(FindTypeTreeNodeByPath(tree.Root(), "scriptHashes.Array.data")),
                ElementsAre("first Hash128 0x0 16", "second Hash128 0x0 16"));
    const std::vector<std::string> hashBytes =
        DescribeChildren(FindTypeTreeNodeByPath(tree.Root(), "scriptHashes.Array.data.second"));
    ASSERT_EQ(hashBytes.size(), 16u);
    EXPECT_EQ(hashBytes.front(), "bytes[0] UInt8 0x0 1");
    EXPECT_EQ(hashBytes.back(), "bytes[15] UInt8 0x0 1");
    EXPECT_THAT(DescribeChildren(FindTypeTreeNodeByPath(tree.Root(), "m_GraphicsAPIs.Array")),
                ElementsAre("size int 0x0 4", "data int 0x0 4"));
}
} // namespace
