/*
 * Compares the script bindings for time, preferences, device generation and particles with the
 * engine state behind them. The time tests run a TimeManager on a clock that they set by hand, one
 * frame at a time, and read the same frame through the bindings and the manager. The preference
 * tests write through the script API and look into the user defaults store directly, or the
 * reverse, with the files kept in a temporary home. The device and particle tests share the
 * preferences fixture but need nothing from the preferences themselves.
 */
#include "Platform/Device/DeviceGeneration.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Runtime/player/time/TimeManager.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/TemporaryHome.h"
#include "script_api/device/Device.h"
#include "script_api/particles/Particle.h"
#include "script_api/preferences/PlayerPrefs.h"
#include "script_api/time/Time.h"
#include "support/ScriptBehaviourFixture.h"

#include <variant>

namespace
{
namespace api = OxlenEngine;

// The user's folders (preferences, documents) of this test process live in a temporary home.
::testing::Environment* const g_Home = ::testing::AddGlobalTestEnvironment(new TemporaryHomeEnvironment);

// The base fixture takes a function that registers a game's classes. These tests have none, so it
// does nothing.
void RegisterNoDeviceGame(script_runtime::ImageBuilder&) {}

// A global and not a member, because the time source is a plain function pointer and cannot carry
// a fixture with it.
double g_DeviceNow = 0.0;
double FakeNow()
{
    return g_DeviceNow;
}

class TimeApiTest : public ScriptBehaviourTest
{
protected:
    TimeApiTest() : ScriptBehaviourTest(&RegisterNoDeviceGame) {}

    void SetUp() override
    {
        ScriptBehaviourTest::SetUp();
        m_Time = Produce<TimeManager>();
        SetManagerInSlot(kTimeManagerSlot, m_Time);
        // The clock gets its start value before the source is installed and the time is reset, so
        // the reset sees 50 and not what the previous test left behind.
        g_DeviceNow = 50.0;
        m_Time->SetRealTimeSource(&FakeNow);
        m_Time->ResetTime(true);
    }
    void TearDown() override
    {
        // The slot is emptied before the base teardown, so it no longer leads to the manager when
        // the objects go away.
        SetManagerInSlot(kTimeManagerSlot, nullptr);
        ScriptBehaviourTest::TearDown();
    }

    // The clock must move before Update, which takes its reading for the frame from it.
    void FrameAt(double now)
    {
        g_DeviceNow = now;
        m_Time->Update();
    }

    TimeManager* m_Time = nullptr;
};

TEST_F(TimeApiTest, TheBindingsReadTheFrameOfTheTimeManager)
{
    FrameAt(50.0);
    FrameAt(50.0);
    FrameAt(50.1);
    FrameAt(50.3);
    // Restarting the level time after some frames have passed separates the time since level load
    // from the total time. Without it the check that they differ would have nothing to show.
    m_Time->RestartLevelTime();
    FrameAt(50.3);
    FrameAt(50.7);
    // Guards the comparisons below: if the clock had not advanced, many of them would hold merely
    // as zero against zero.
    ASSERT_GT(m_Time->GetCurTime(), 0.0);
    EXPECT_EQ(api::Time::get_time(), static_cast<float>(m_Time->GetCurTime()));
    EXPECT_EQ(api::Time::get_timeSinceLevelLoad(), static_cast<float>(m_Time->GetTimeSinceLevelLoad()));
    EXPECT_NE(api::Time::get_timeSinceLevelLoad(), api::Time::get_time());
    EXPECT_EQ(api::Time::get_deltaTime(), m_Time->GetDeltaTime());
    EXPECT_EQ(api::Time::get_unscaledTime(), static_cast<float>(m_Time->GetUnscaledTime()));
    EXPECT_EQ(api::Time::get_unscaledDeltaTime(), static_cast<float>(m_Time->GetUnscaledDeltaTime()));
    EXPECT_EQ(api::Time::get_fixedDeltaTime(), 0.02f);
    EXPECT_EQ(api::Time::get_smoothDeltaTime(), m_Time->GetSmoothDeltaTime());
    EXPECT_EQ(api::Time::get_frameCount(), m_Time->GetFrameCount());
    // The clock moves on without a frame, so the real time is compared at a later moment than the
    // last Update.
    g_DeviceNow = 51.0;
    EXPECT_EQ(api::Time::get_realtimeSinceStartup(), static_cast<float>(m_Time->GetRealtimeSinceStartup()));
}

TEST_F(TimeApiTest, AScaleOutsideZeroToHundredIsRefused)
{
    api::Time::set_timeScale(2.5f);
    EXPECT_EQ(api::Time::get_timeScale(), 2.5f);
    ConsoleCapture console;
    api::Time::set_timeScale(101.0f);
    api::Time::set_timeScale(-0.5f);
    // Both refused values, 101 and -0.5, leave the scale at 2.5; they are not clamped to the
    // nearest limit.
    EXPECT_EQ(api::Time::get_timeScale(), 2.5f);
    EXPECT_TRUE(console.Contains("Time.timeScale is out of range. Needs to be between 0 and 100."));
    // The upper limit itself is allowed.
    api::Time::set_timeScale(100.0f);
    EXPECT_EQ(api::Time::get_timeScale(), 100.0f);
}

class PlayerPrefsApiTest : public ScriptApiTest
{
protected:
    static ScriptingString* Str(const char* text) { return ScriptingStringNew(text); }
};

TEST_F(PlayerPrefsApiTest, TextsAreStoredAndSurviveARestartOfTheStore)
{
    api::PlayerPrefs::SetString(Str("Leader"), Str("Ysolde"));
    // A null text is stored as an empty one. The key then exists, so reading it gives "" and not
    // the default passed in.
    api::PlayerPrefs::SetString(Str("Cleared"), nullptr);
    EXPECT_EQ(Text(api::PlayerPrefs::GetStringOrEmpty(Str("Leader"))), "Ysolde");
    EXPECT_EQ(Text(api::PlayerPrefs::GetString(Str("Cleared"), Str("default"))), "");
    EXPECT_EQ(Text(api::PlayerPrefs::GetString(Str("Missing"), Str("default"))), "default");
    EXPECT_EQ(Text(api::PlayerPrefs::GetStringOrEmpty(Str("Missing"))), "");
    // The values must be saved before the file is read again below.
    api::PlayerPrefs::Save();

    // A second store opened on the same file stands for a restart: it can know only what Save has
    // written.
    UserDefaults restarted(UserDefaults::StandardFilePath());
    const std::optional<UserDefaultsValue> stored = restarted.ValueForKey("Leader");
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(std::get<std::string>(*stored), "Ysolde");
}

TEST_F(PlayerPrefsApiTest, AKeyHoldingANumberHasAValueButNoText)
{
    // The number goes in through the store itself, which gives the key a value that is not text.
    // HasKey ignores the type, while GetString falls back to the default.
    ASSERT_TRUE(UserDefaults::Standard().SetValue("Score", int32_t{12}));
    EXPECT_TRUE(api::PlayerPrefs::HasKey(Str("Score")));
    EXPECT_EQ(Text(api::PlayerPrefs::GetString(Str("Score"), Str("default"))), "default");
    api::PlayerPrefs::DeleteKey(Str("Score"));
    EXPECT_FALSE(api::PlayerPrefs::HasKey(Str("Score")));
}

TEST_F(PlayerPrefsApiTest, ARefusedTextRaisesThePreferencesException)
{
    // A lone surrogate has no UTF-8 form the store accepts.
    const char16_t loneSurrogate[] = {u'a', 0xD800};
    // The length is passed explicitly, so the array needs no terminator.
    ScriptingString* text = script_runtime::AllocateString(loneSurrogate, 2);
    ConsoleCapture console;
    const std::string raised = RaisedBy([&] { api::PlayerPrefs::SetString(Str("Bad"), text); });
    EXPECT_EQ(raised, "OxlenEngine.PlayerPrefsException: Could not store preference value");
    // The refusal happens before anything is kept: no key remains after the exception.
    EXPECT_FALSE(api::PlayerPrefs::HasKey(Str("Bad")));
    EXPECT_TRUE(
        console.Contains("The user defaults did not store a value: keys and texts must be valid UTF-8"))
        << console.All();
}

TEST_F(PlayerPrefsApiTest, TheDeviceGenerationIsTheDeviceLayers)
{
    // The script enumeration must use the same numbers as the device layer, since the value is
    // compared after a plain cast.
    EXPECT_EQ(static_cast<int32_t>(api::iOS::Device::get_generation()), GetDeviceGeneration());
}

TEST_F(PlayerPrefsApiTest, ParticleAccessorsComeInTheirDeclaredOrder)
{
    ScriptingClass* particleClass = ApiClass("OxlenEngine", "Particle");
    ASSERT_NE(particleClass, nullptr);
    std::vector<ScriptingMethod> methods;
    ScriptingClassGetMethods(particleClass, methods);
    std::vector<std::string> getters;
    // Searching backwards from position 0 can match only at the start of the name, so this is a
    // prefix test that drops the setters and other methods.
    for (ScriptingMethod method : methods)
        if (std::string(ScriptingMethodGetName(method)).rfind("get_", 0) == 0)
            getters.push_back(ScriptingMethodGetName(method));
    // Comparing vectors checks the order as well as the names, so moving an accessor in the
    // registration fails here.
    EXPECT_EQ(getters,
              (std::vector<std::string>{"get_position", "get_velocity", "get_energy", "get_startEnergy",
                                        "get_size", "get_rotation", "get_angularVelocity", "get_color"}));
    // Each accessor reaches its own field: the floats are fields 1 to 5 after the two vectors.
    api::Particle particle{};
    // The five values differ and follow the order of the fields in memory, which is not the order
    // of the getters above: size comes first here, energy fourth. Any two accessors swapped would
    // show up as swapped numbers.
    particle.set_size(1.0f);
    particle.set_rotation(2.0f);
    particle.set_angularVelocity(3.0f);
    particle.set_energy(4.0f);
    particle.set_startEnergy(5.0f);
    float floats[5];
    // The copy starts after two vectors of three floats, at byte 24, and reads the fields as raw
    // memory.
    std::memcpy(floats, reinterpret_cast<const char*>(&particle) + 2 * sizeof(api::Vector3), sizeof(floats));
    EXPECT_EQ(std::vector<float>(floats, floats + 5), (std::vector<float>{1, 2, 3, 4, 5}));
    // Six floats for the vectors, five single ones and four for the colour make 15, so there is no
    // padding.
    EXPECT_EQ(sizeof(api::Particle), 15 * sizeof(float));
}
} // namespace
