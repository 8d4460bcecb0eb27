// The settings managers read by field name from data of another layout (the type-tree-guided read).
#include "Runtime/player/settings/BuildSettings.h"
#include "Runtime/player/time/TimeManager.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/serialization/GuidedRead.h"
#include "support/InputManagerFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// An earlier time manager layout: the maximum step first, no time scale.
struct StoredTimeManager
{
    float m_Maximum = 0;
    float m_Step = 0;
    static const char* GetTypeString() { return "TimeManager"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Maximum, "Maximum Allowed Timestep");
        transfer.Transfer(m_Step, "Fixed Timestep");
    }
};

TEST(GuidedReadTransferTest, TheTimeManagerTakesItsFieldsByNameAndKeepsTheMissingScale)
{
    StoredTimeManager stored{0.5f, 0.04f};
    StoredForm form = MakeStoredForm(stored);
    for (bool swapped : {false, true})
    {
        TimeManager read(kMemBaseObject, kCreateObjectDefault);
        read.Reset();
        read.SetTimeScale(1.5f);
        ReadGuided(read, form.tree, swapped ? SwappedStoredBytes(form) : form.bytes,
                   swapped ? kTransferSwapEndianess : kNoTransferOptions);
        EXPECT_EQ(read.GetFixedDeltaTime(), 0.04f) << swapped;
        EXPECT_EQ(read.GetMaximumDeltaTime(), 0.5f) << swapped;
        EXPECT_EQ(read.GetTimeScale(), 1.5f) << swapped;
    }
}

// An earlier build settings layout holding only the scenes and the version.
struct GuidedStoredBuildSettings
{
    dynamic_array<EngineString> m_Scenes;
    EngineString m_Version;
    static const char* GetTypeString() { return "BuildSettings"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Version, "m_Version");
        transfer.Transfer(m_Scenes, "scenes");
    }
};

TEST(GuidedReadTransferTest, BuildSettingsReadTheirOwnLayoutAndAnOlderOne)
{
    BuildSettings written(kMemBaseObject, kCreateObjectDefault);
    StoredForm own = MakeStoredForm(written);
    for (bool swapped : {false, true})
    {
        BuildSettings read(kMemBaseObject, kCreateObjectDefault);
        ReadGuided(read, own.tree, swapped ? SwappedStoredBytes(own) : own.bytes,
                   swapped ? kTransferSwapEndianess : kNoTransferOptions);
        EXPECT_EQ(WriteToBytes(read), own.bytes) << swapped;
    }

    GuidedStoredBuildSettings older;
    older.m_Scenes = {EngineString("Assets/Menu.unity"), EngineString("Assets/Run.unity")};
    older.m_Version = "4.6.1";
    StoredForm form = MakeStoredForm(older);
    BuildSettings read(kMemBaseObject, kCreateObjectDefault);
    ReadGuided(read, form.tree, form.bytes);
    ASSERT_EQ(read.GetSceneCount(), 2);
    EXPECT_EQ(read.GetScenes()[1], "Assets/Run.unity");
    EXPECT_EQ(read.GetVersion(), "4.6.1");
    // Fields the data lacks keep the defaults.
    EXPECT_TRUE(read.GetEnableDynamicBatching());
    EXPECT_TRUE(read.GetPreloadedPlugins().empty());
}

// An axis of an earlier layout: a name and two keys by name, nothing else.
struct GuidedStoredAxis
{
    EngineString m_Name;
    EngineString m_Positive;
    EngineString m_Negative;
    static const char* GetTypeString() { return "InputAxis"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Name, "m_Name");
        transfer.Transfer(m_Positive, "positiveButton");
        transfer.Transfer(m_Negative, "negativeButton");
    }
};

struct StoredInputManager
{
    uint16_t m_Version = 1;
    std::vector<GuidedStoredAxis> m_Axes;
    static const char* GetTypeString() { return "InputManager"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(m_Version);
        transfer.Transfer(m_Axes, "m_Axes");
    }
};

class GuidedInputManagerTest : public InputManagerTest
{
};

TEST_F(GuidedInputManagerTest, VersionOneDataGetsTheUIAxesAndKeyNamesBecomeCodes)
{
    StoredInputManager stored;
    stored.m_Axes = {{"Fire", "joystick 3 button 7", "no such key"}, {"Jump", "space", ""}};
    for (uint16_t version : {1, 2})
    {
        stored.m_Version = version;
        StoredForm form = MakeStoredForm(stored);
        for (bool swapped : {false, true})
        {
            InputManager* read = Produce<InputManager>();
            const InputAxis horizontal = read->GetAxes()[0];
            ReadGuided(*read, form.tree, swapped ? SwappedStoredBytes(form) : form.bytes,
                       swapped ? kTransferSwapEndianess : kNoTransferOptions);

            std::vector<std::string> names;
            for (const InputAxis& axis : read->GetAxes())
                names.emplace_back(axis.GetName().c_str());
            std::vector<std::string> expected = {"Fire", "Jump"};
            if (version == 1)
                expected.insert(expected.end(), {"Submit", "Submit", "Cancel"});
            EXPECT_EQ(names, expected) << version << swapped;

            const InputAxis& fire = read->GetAxes()[0];
            EXPECT_EQ(fire.GetPositiveKey(), 397);
            EXPECT_EQ(fire.GetNegativeKey(), 0);
            EXPECT_EQ(read->GetAxes()[1].GetPositiveKey(), 32);
            // Fields the data lacks keep what the axis held.
            EXPECT_EQ(fire.GetAltPositiveKey(), horizontal.GetAltPositiveKey());
            EXPECT_EQ(fire.GetGravity(), horizontal.GetGravity());
            EXPECT_EQ(fire.GetSensitivity(), horizontal.GetSensitivity());
            EXPECT_EQ(fire.GetNameHash(), ComputeStringHash32("Fire"));
        }
    }
}
} // namespace
