/*
 * Starts serialization and the object model on the engine's own class table and checks that global
 * managers are registered consistently. For each row of a table, the class ID has to lead to the
 * expected name and base class, and the manager slot has to lead back to the same ID. The fixture
 * does the start and the stop around each test, without graphics or a scene.
 */
#include "Player/registration/EngineTables.h"
#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/objects/classes/ClassRecord.h"
#include "Runtime/objects/classes/ClassRegistration.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/startup/ObjectModelStartup.h"
#include "Runtime/serialization/startup/SerializationStartup.h"

#include <gtest/gtest.h>

namespace
{
// The object model started on the engine's class table, as the player's start does.
class RegisterAllClassesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        StartSerialization();
        StartObjectModel(GetEngineTables().registerClasses);
        PostInitializeAllClasses();
    }
    void TearDown() override
    {
        // The reverse of the start: the object model was started on top of serialization, so it
        // stops first.
        StopObjectModel();
        StopSerialization();
    }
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
        // Ends the test on a missing record, which the next line would otherwise dereference.
        ASSERT_NE(FindClassRecord(classID), nullptr);
        EXPECT_FALSE(FindClassRecord(classID)->isAbstract);
    }
}
} // namespace
