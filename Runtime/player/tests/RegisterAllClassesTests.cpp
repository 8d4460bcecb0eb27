/*
 * Looks up each listed manager by class ID and by manager slot, and checks that both ways lead to
 * the same concrete class below GlobalGameManager. The classes are registered by the inherited
 * SetUp before the test body runs.
 */
#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/objects/classes/ClassRecord.h"
#include "support/PlayerClassesFixture.h"

#include <gtest/gtest.h>

namespace
{
// Adds nothing to its base; it exists to give these tests a suite name of their own.
class RegisterAllClassesTest : public PlayerClassesTest
{
};

TEST_F(RegisterAllClassesTest, TheEngineTableRegistersBothManagersUnderTheirSlots)
{
    struct Case
    {
        int32_t classID;
        int32_t slot;
        const char* name;
    } cases[] = {
        {ClassID::TimeManager, kTimeManagerSlot, "TimeManager"},
        {ClassID::AudioManager, kAudioManagerSlot, "AudioManager"},
        {ClassID::BuildSettings, kBuildSettingsSlot, "BuildSettings"},
        {ClassID::QualitySettings, kQualitySettingsSlot, "QualitySettings"},
        {ClassID::PlayerSettings, kPlayerSettingsSlot, "PlayerSettings"},
        {ClassID::GraphicsSettings, kGraphicsSettingsSlot, "GraphicsSettings"},
    };
    for (const auto& [classID, slot, name] : cases)
    {
        EXPECT_STREQ(GetClassNameFromID(classID), name);
        EXPECT_EQ(GetBaseClassID(classID), ClassID::GlobalGameManager);
        EXPECT_EQ(GetManagerClassID(slot), classID);
        // Stops the test on a null record, since the next line dereferences it.
        ASSERT_NE(FindClassRecord(classID), nullptr);
        EXPECT_FALSE(FindClassRecord(classID)->isAbstract);
    }
}
} // namespace
