/*
 * Tests how motion, location and game controller readings reach the engine. Hardware is declared
 * and samples are delivered by hand through the platform classes, so no device is needed. Motion
 * and heading values are turned to match the orientation held in the global screen state.
 * Controllers are read by polling, and the calls this makes on the input service go to a log whose
 * order the tests rely on. Sensors, screen state and attached controllers outlive a test, so the
 * fixtures undo what was set up.
 */
#include "Platform/CoreMotion/MotionManager.h"
#include "Platform/GameController/GameController.h"
#include "Runtime/platform_ios/IPhoneScreenState.h"
#include "Runtime/platform_ios/input/TouchInput.h"
#include "Runtime/platform_ios/sensors/GameControllers.h"
#include "Runtime/platform_ios/sensors/LocationService.h"
#include "Runtime/platform_ios/sensors/MotionSensors.h"
#include "Runtime/testsupport/platform_ios/EngineDoubles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
class SensorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetIPhoneScreenState();
        InitTouches();
    }
    void TearDown() override
    {
        // A start does nothing while the sensors already run, so sensors left running here would
        // turn the next test's start into a no-op.
        StopMotionSensors();
        CMMotionManager::DeclareHardware(false, false, false);
        ResetIPhoneScreenState();
    }

    // Writes the orientation straight into the screen state, so no window has to rotate.
    static void Orient(int32_t orientation) { GetIPhoneScreenState().currentOrientation = orientation; }

    // The player settings' accelerometer frequency the tests start with.
    static constexpr float kSensorTestFrequency = 60.0f;
};

std::vector<float> Components(const SensorVector& v)
{
    return {v.x, v.y, v.z};
}
} // namespace

TEST_F(SensorTest, AccelerometerSamplesFollowTheContentOrientation)
{
    CMMotionManager::DeclareHardware(true, false, false);
    StartMotionSensors(kSensorTestFrequency);
    ASSERT_NE(GetMotionManager(), nullptr);
    EXPECT_TRUE(GetMotionManager()->IsAccelerometerActive());
    // The setting is a frequency while the manager wants an interval, hence the reciprocal.
    EXPECT_DOUBLE_EQ(GetMotionManager()->AccelerometerUpdateInterval(), 1.0 / 60.0);

    struct Case
    {
        int32_t orientation;
        std::vector<float> stored;
    };
    // The sample (0.1, -0.9) stays as it is in orientation 1 and has both signs flipped in 2.
    // Orientations 3 and 4 are opposite quarter turns: (-y, x) gives (0.9, 0.1), and (y, -x) gives
    // (-0.9, -0.1).
    for (const Case& c : {Case{1, {0.1f, -0.9f, 0.0f}}, Case{2, {-0.1f, 0.9f, 0.0f}},
                          Case{3, {0.9f, 0.1f, 0.0f}}, Case{4, {-0.9f, -0.1f, 0.0f}}})
    {
        Orient(c.orientation);
        // Events from the previous orientation would add up and break the expected count of one.
        ClearAccelerationEvents();
        GetMotionManager()->DeliverAccelerometerData({{0.1, -0.9, 0.0}, 5.0});
        // Delivered samples wait until this flush turns them into acceleration events.
        FlushMotionSamples();
        const std::vector<AccelerationEvent> events = GetAccelerationEvents();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ((std::vector<float>{events[0].x, events[0].y, events[0].z}), c.stored) << c.orientation;
    }

    // A second start subscribes nothing again.
    GetMotionManager()->StopAccelerometerUpdates();
    // The accelerometer has just been stopped directly at the manager, so a start that subscribed
    // again would show it as active below.
    StartMotionSensors(kSensorTestFrequency);
    EXPECT_FALSE(GetMotionManager()->IsAccelerometerActive());
}

TEST_F(SensorTest, NoAccelerometerUpdatesBelowOneHertzOrWithoutTheSensor)
{
    CMMotionManager::DeclareHardware(true, false, false);
    StartMotionSensors(0.5f);
    EXPECT_FALSE(GetMotionManager()->IsAccelerometerActive());
    // Needed for the second half: without it the next start would return early and the check would
    // pass whatever hardware is declared.
    StopMotionSensors();

    // The desktop itself has no accelerometer.
    CMMotionManager::DeclareHardware(false, false, false);
    StartMotionSensors(kSensorTestFrequency);
    EXPECT_FALSE(GetMotionManager()->IsAccelerometerActive());
}

TEST_F(SensorTest, DeviceMotionIsTurnedWithTheInterfaceAndZeroWithoutIt)
{
    UpdateMotionSensors();
    EXPECT_EQ(Components(GetMotionRecords().gravity), (std::vector<float>{0.0f, 0.0f, 0.0f}));
    // Before a start the attitude is the identity rotation, with w at 1, and not four zeros, which
    // would be no rotation at all.
    EXPECT_FLOAT_EQ(GetMotionRecords().attitude.w, 1.0f);

    CMMotionManager::DeclareHardware(false, true, true);
    StartMotionSensors(kSensorTestFrequency);
    GetMotionManager()->DeliverGyroData({{1.0, 2.0, 3.0}});
    CMDeviceMotion motion;
    motion.gravity = {0.0, -1.0, 0.0};
    GetMotionManager()->DeliverDeviceMotion(motion);
    // The orientation is set after the samples came in and still takes effect, so the turning
    // happens in the update and not on delivery.
    Orient(2);
    UpdateMotionSensors();
    const MotionRecords& records = GetMotionRecords();
    // The turn is about the z axis, so x and y change sign while z keeps its 3.
    EXPECT_EQ(Components(records.gyroRotationRate), (std::vector<float>{-1.0f, -2.0f, 3.0f}));
    EXPECT_EQ(Components(records.gravity), (std::vector<float>{0.0f, 1.0f, 0.0f}));
    // The identity attitude upside down is the half turn about z.
    EXPECT_FLOAT_EQ(records.attitude.z, 1.0f);
    EXPECT_FLOAT_EQ(records.attitude.w, 0.0f);

    // No new sample is delivered: the update turns the stored one again, from its raw values and
    // not from the last result.
    Orient(3);
    UpdateMotionSensors();
    // A quarter turn about z has the sine and cosine of 45 degrees, about 0.7071, as its parts.
    // The opposite signs of z and w set its direction.
    EXPECT_FLOAT_EQ(GetMotionRecords().attitude.z, 0.70710677f);
    EXPECT_FLOAT_EQ(GetMotionRecords().attitude.w, -0.70710677f);

    // With the gyroscope feature off (as the player registers it) nothing but the accelerometer starts.
    StopMotionSensors();
    RegisterShellFeatures();
    StartMotionSensors(kSensorTestFrequency);
    EXPECT_FALSE(GetMotionManager()->IsGyroActive());
    EXPECT_FALSE(IsGyroscopeFeatureEnabled());
}

TEST_F(SensorTest, HeadingsAndLocationsFillTheRecords)
{
    // Its methods are called directly, since the location service itself reports being disabled,
    // as the end of this test confirms.
    LocationServiceDelegate delegate;
    Orient(4);
    CLHeading heading;
    heading.magneticHeading = 10.0;
    heading.trueHeading = 350.0;
    heading.x = 1.0;
    delegate.didUpdateHeading(heading);
    // Orientation 4 takes 90 degrees off and wraps the result into a full circle: 10 - 90 = -80
    // becomes 280, while 350 - 90 is 260 at once.
    EXPECT_FLOAT_EQ(GetLastHeading().magneticHeading, 280.0f);
    EXPECT_FLOAT_EQ(GetLastHeading().trueHeading, 260.0f);
    // The raw vector turns like an accelerometer sample, (x, y) to (y, -x), so x = 1 arrives as y
    // = -1.
    EXPECT_FLOAT_EQ(GetLastHeading().rawY, -1.0f);
    // The first heading is enough to switch the status to running.
    EXPECT_EQ(GetHeadingStatus(), kLocationRunning);

    const CLLocation fixes[] = {{1.0, 10.0, 20.0, 0.0, 5.0, 5.0}, {2.0, 11.0, 21.0, 3.0, 4.0, 6.0}};
    // Both fixes arrive in one call, and the last of them becomes the current location.
    delegate.didUpdateLocations(fixes, 2);
    EXPECT_EQ(GetLocationStatus(), kLocationRunning);
    EXPECT_DOUBLE_EQ(GetLastLocation().timestamp, 2.0);
    EXPECT_FLOAT_EQ(GetLastLocation().longitude, 21.0f);
    EXPECT_FALSE(delegate.shouldDisplayHeadingCalibration());

    delegate.didFailWithError("denied");
    EXPECT_EQ(GetLocationStatus(), kLocationFailed);
    EXPECT_EQ(GetHeadingStatus(), kLocationFailed);
    // A failure changes both states but keeps the last known location.
    EXPECT_FLOAT_EQ(GetLastLocation().latitude, 11.0f);
    EXPECT_FALSE(CLLocationManager::LocationServicesEnabled());
}

namespace
{
class ControllerTest : public ::testing::Test
{
protected:
    void SetUp() override { LoadGameControllerFramework(); }
    void TearDown() override
    {
        // Attached controllers are known to the whole process. One left behind would shift the
        // joystick numbers of the next test.
        for (const auto& controller : attached)
            GCController::Detach(controller);
    }

    std::shared_ptr<GCController> Attach(const std::string& vendor, bool extended)
    {
        attached.push_back(std::make_shared<GCController>(vendor, extended));
        GCController::Attach(attached.back());
        return attached.back();
    }
    // The joystick's own key states of the last poll, by name.
    std::vector<std::string> Keys(int32_t joystick, int32_t button)
    {
        return log.Matching("KeyNameToCode joystick " + std::to_string(joystick) + " button " +
                            std::to_string(button));
    }

    std::vector<std::shared_ptr<GCController>> attached;
    // The log, the input and the slot are declared in this order because each refers to the one
    // before it and must be destroyed first.
    EngineCallLog log;
    RecordingPlayerInput input{log};
    ScopedService<PlayerInputService> slot{&input};
};
} // namespace

TEST_F(ControllerTest, ControllersAreNamedByProfileAttachmentAndVendor)
{
    // Counted before attaching, because controllers that are really connected take the first
    // numbers and shift the expected ones.
    const int32_t sdlControllers = GetJoystickCount();
    Attach("Pad Maker", true);
    Attach("Forwarded Pad", false);
    const int32_t first = sdlControllers;
    std::vector<std::string> names;
    GetJoystickNames(names);
    ASSERT_EQ(names.size(), static_cast<size_t>(sdlControllers + 2));
    // The index counts from 0 while the number in the name counts from 1.
    EXPECT_EQ(names[first], "[extended,wireless] joystick " + std::to_string(first + 1) + " by Pad Maker");
    EXPECT_EQ(names[first + 1],
              "[basic,unknown] joystick " + std::to_string(first + 2) + " by Forwarded Pad");

    char small[12];
    GetJoystickName(first, small, sizeof(small));
    // The twelve-byte buffer holds eleven characters and the terminator, so a long name is cut and
    // still ends properly.
    EXPECT_STREQ(small, "[extended,w");
    char none[16];
    // This index is one past the last joystick, which gives a fixed name instead of an error.
    GetJoystickName(first + 2, none, sizeof(none));
    EXPECT_STREQ(none, "unknown");
}

TEST_F(ControllerTest, PollingSetsAxesButtonsAndTheOnePollPauseButton)
{
    // The checks below name joysticks 1 and 2 outright, so a real controller in first place would
    // make them fail.
    if (GetJoystickCount() != 0)
        GTEST_SKIP() << "a real controller is connected";
    const auto pad = Attach("Pad", true);
    GCGamepadState state;
    state.leftThumbstickY = 0.5f;
    state.rightThumbstickX = 0.25f;
    state.dpadUp = 0.5f;
    state.leftTrigger = 0.75f;
    pad->SetState(state);

    PollJoysticks();
    // The vertical axis changes its sign on the way: 0.5 on the stick arrives as -0.5.
    EXPECT_THAT(log.Matching("SetJoystickAxis 1 1 "), ElementsAre("SetJoystickAxis 1 1 -0.500000"));
    EXPECT_THAT(log.Matching("SetJoystickAxis 1 2 "), ElementsAre("SetJoystickAxis 1 2 0.250000"));
    // A half-pressed d-pad reads pressed, its axis 1.
    EXPECT_THAT(log.Matching("SetJoystickAxis 1 4 "), ElementsAre("SetJoystickAxis 1 4 1.000000"));
    // The trigger does not pass on its analog value either: 0.75 arrives as 1.
    EXPECT_THAT(log.Matching("SetJoystickAxis 1 10 "), ElementsAre("SetJoystickAxis 1 10 1.000000"));
    // The name without a joystick number is looked up too, in addition to the one for joystick 1.
    EXPECT_THAT(log.calls, Contains("KeyNameToCode joystick button 4"));
    ASSERT_TRUE(pad->ControllerPausedHandler());

    // One press of the pause button: button 0 reads pressed in the next poll only.
    pad->PressPauseButton();
    // Clearing the log before a poll limits the checks after it to the calls of that poll.
    log.calls.clear();
    PollJoysticks();
    // Relies on the state being set directly after the key name is looked up, so the next log
    // entry is the answer. The loop stops one entry early to have a next one, and a name never
    // looked up gives an empty text.
    const auto pressedAfter = [&](const std::string& keyName)
    {
        for (size_t index = 0; index + 1 < log.calls.size(); ++index)
            if (log.calls[index] == "KeyNameToCode " + keyName)
                return log.calls[index + 1];
        return std::string();
    };
    EXPECT_EQ(pressedAfter("joystick 1 button 0"), "SetKeyState " + std::to_string(19) + " 1");
    log.calls.clear();
    PollJoysticks();
    // The first poll used up the press, so the button is released again without a further event
    // from the controller.
    EXPECT_EQ(pressedAfter("joystick 1 button 0"), "SetKeyState 19 0");

    // A basic gamepad: the d-pad drives axes 0 and 1, and there are no triggers.
    const auto basic = Attach("Basic", false);
    GCGamepadState dpad;
    dpad.dpadX = -1.0f;
    dpad.dpadY = 1.0f;
    basic->SetState(dpad);
    log.calls.clear();
    PollJoysticks();
    // This pad was attached second and is therefore joystick 2. Its vertical d-pad axis is
    // inverted like a stick: up is 1 on the pad and -1 here.
    EXPECT_THAT(log.Matching("SetJoystickAxis 2 0 "), ElementsAre("SetJoystickAxis 2 0 -1.000000"));
    EXPECT_THAT(log.Matching("SetJoystickAxis 2 1 "), ElementsAre("SetJoystickAxis 2 1 -1.000000"));
    EXPECT_THAT(log.Matching("SetJoystickAxis 2 10 "), IsEmpty());
}
