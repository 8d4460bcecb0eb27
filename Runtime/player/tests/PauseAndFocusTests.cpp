/*
 * Puts a PlayerPauseAndFocus through changes of state and focus and checks what follows: audio
 * calls in the fixture's log, the cursor flags, the next frame's delta time and whether focus
 * messages are sent. The outcome depends on the build settings in their manager slot, so tests put
 * null there or settings read from bytes with a chosen engine version. The log is not cleared
 * within a test, so later expectations repeat the earlier entries.
 */
#include "Runtime/player/loop/PauseAndFocus.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"
#include "Runtime/testsupport/serialization/StreamBytes.h"
#include "support/PlayerLoopFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
class PauseAndFocusTest : public PlayerLoopTest
{
protected:
    // Build settings of the given engine version, as loaded.
    BuildSettings* BuildSettingsOfVersion(const std::string& version)
    {
        // The bytes follow the order of the read: two integers, the flags, the version, a second
        // string, three integers. Only the version varies; the rest is zero or empty.
        StreamBytes bytes;
        bytes.Add<int32_t>(0).Add<int32_t>(0);
        for (int flag = 0; flag < BuildSettings::kFlagCount; ++flag)
            bytes.Add<uint8_t>(0);
        // The flags are single bytes, so the stream is padded before the string that follows them.
        bytes.Align().AddString(version).AddString("");
        bytes.Add<int32_t>(0).Add<int32_t>(0).Add<int32_t>(0);
        BuildSettings* settings = Produce<BuildSettings>();
        ReadFromBytes<StreamReadTransfer>(*settings, bytes.Bytes());
        settings->AwakeFromLoad(kAwakeLoadedFromFile);
        return settings;
    }

    PlayerPauseAndFocus pause;
};

TEST_F(PauseAndFocusTest, PausingPausesAudioOnceAndReleasesTheCursor)
{
    GetScreenManager()->SetCursorInWindow(true);
    // A paused player ignores further pauses, even of the other kind: the state stays
    // kPlayerPaused and the audio is paused once. The test therefore resumes before it tries
    // kPlayerPausedKeepingDisplay.
    pause.SetState(kPlayerPaused);
    pause.SetState(kPlayerPaused);
    pause.SetState(kPlayerPausedKeepingDisplay);
    EXPECT_EQ(pause.GetState(), kPlayerPaused);
    EXPECT_THAT(log, ElementsAre("Audio paused"));
    EXPECT_FALSE(GetScreenManager()->GetCursorInWindow());
    EXPECT_FALSE(GetScreenManager()->GetAllowCursorLock());

    pause.SetState(kPlayerRunning);
    EXPECT_EQ(pause.GetState(), kPlayerRunning);
    EXPECT_THAT(log, ElementsAre("Audio paused", "Audio resumed"));

    // 1 leaves the cursor alone.
    GetScreenManager()->SetCursorInWindow(true);
    pause.SetState(kPlayerPausedKeepingDisplay);
    EXPECT_EQ(pause.GetState(), kPlayerPausedKeepingDisplay);
    EXPECT_TRUE(GetScreenManager()->GetCursorInWindow());
}

TEST_F(PauseAndFocusTest, BeforeTheBuildSettingsExistNothingChanges)
{
    SetManagerInSlot(kBuildSettingsSlot, nullptr);
    pause.SetState(kPlayerPaused);
    EXPECT_EQ(pause.GetState(), kPlayerRunning);
    EXPECT_THAT(log, IsEmpty());
    pause.SendFocus(true);
    SetManagerInSlot(kBuildSettingsSlot, BuildSettingsOfVersion("5.2.1p3"));
    // Filling the slot does not change the answer by itself; the next SendFocus does. The earlier
    // call with the empty slot thus left the decision open.
    EXPECT_FALSE(pause.SendsFocusMessages());
    pause.SendFocus(true);
    EXPECT_TRUE(pause.SendsFocusMessages());
}

TEST_F(PauseAndFocusTest, TheFirstFrameAfterResumingAdvancesTheNominalStep)
{
    time->SetTimeScale(0.5f);
    pause.SetState(kPlayerPaused);
    Frame(0.1);
    pause.SetState(kPlayerRunning);
    // Neither the 30 seconds nor the paused time reaches the delta: it is the 0.02 s step times
    // the scale of 0.5, so 0.01 s.
    Frame(30.0);
    EXPECT_EQ(time->GetDeltaTime(), 0.02f * 0.5f);
}

TEST_F(PauseAndFocusTest, FocusMessagesGoOnlyToDataOfNewerEngines)
{
    const struct
    {
        const char* version;
        // The boundary lies between 2.6.1f3 and 2.6.1f4, so the comparison has to reach the last
        // number of the version.
        bool sends;
    } cases[] = {{"5.2.1p3", true}, {"1.6.0", false}, {"2.6.1f3", false}, {"2.6.1f4", true}};
    for (const auto& c : cases)
    {
        SetManagerInSlot(kBuildSettingsSlot, BuildSettingsOfVersion(c.version));
        // A new object for each version, because one that has decided keeps its answer.
        PlayerPauseAndFocus focus;
        focus.SendFocus(false);
        EXPECT_EQ(focus.SendsFocusMessages(), c.sends) << c.version;
    }

    // Decided once.
    PlayerPauseAndFocus focus;
    SetManagerInSlot(kBuildSettingsSlot, BuildSettingsOfVersion("1.6.0"));
    focus.SendFocus(true);
    SetManagerInSlot(kBuildSettingsSlot, BuildSettingsOfVersion("5.2.1p3"));
    focus.SendFocus(true);
    EXPECT_FALSE(focus.SendsFocusMessages());
}
} // namespace
