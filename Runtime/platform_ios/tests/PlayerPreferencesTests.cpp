/*
 * Tests the player preference calls on top of the standard UserDefaults store. A global test
 * environment redirects the configuration folder first, which keeps the tests away from the
 * preferences of whoever runs them. The tests share that one store within the process, so values
 * written by one are still there for the next. A restart and a damaged file are played with
 * separate UserDefaults objects opened on a given path.
 */
#include "Platform/Foundation/UserDefaults.h"
#include "Runtime/foundation/preferences/PreferenceValues.h"
#include "Runtime/platform_ios/PlayerPreferences.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace
{
// The standard store of this test process lives in a temporary config folder, set before any test runs.
class TemporaryConfigFolder : public ::testing::Environment
{
public:
    // The last argument makes the call replace a value inherited from the calling environment.
    void SetUp() override { setenv("XDG_CONFIG_HOME", m_Folder.Path().c_str(), 1); }

private:
    // Lives as long as the environment object, which GoogleTest owns once it is registered, so the
    // folder is there for all tests.
    TemporaryFolder m_Folder;
};

::testing::Environment* const g_ConfigFolder = ::testing::AddGlobalTestEnvironment(new TemporaryConfigFolder);
} // namespace

TEST(PlayerPreferences, TextsSurviveARestartOfTheStore)
{
    // The text ends with a four-byte UTF-8 sequence, which has to come back byte for byte, also
    // after passing through the file.
    EXPECT_TRUE(SetPrefsString("PlayerName", "Ysolde \xF0\x9F\x98\x80"));
    EXPECT_TRUE(HasPrefsKey("PlayerName"));
    EXPECT_EQ(GetPrefsString("PlayerName", "none"), "Ysolde \xF0\x9F\x98\x80");
    SetPrefsString("Doomed", "x");
    DeletePrefsKey("Doomed");
    EXPECT_FALSE(HasPrefsKey("Doomed"));
    EXPECT_EQ(GetPrefsString("Doomed", "none"), "none");
    // The second store below reads the file, not this process's values, so they have to be written
    // out first.
    SavePrefs();

    UserDefaults restarted(UserDefaults::StandardFilePath());
    EXPECT_EQ(restarted.TakeLoadProblem(), "");
    const std::optional<UserDefaultsValue> stored = restarted.ValueForKey("PlayerName");
    // An assertion, because the lines after it dereference the optional and would be undefined
    // without a value.
    ASSERT_TRUE(stored.has_value());
    ASSERT_TRUE(std::holds_alternative<std::string>(*stored));
    EXPECT_EQ(std::get<std::string>(*stored), "Ysolde \xF0\x9F\x98\x80");
    EXPECT_FALSE(restarted.ValueForKey("Doomed").has_value());
}

TEST(PlayerPreferences, TextsThatAreNotUtf8AreRefusedWithAReport)
{
    ConsoleCapture console;
    // The first text stops after two bytes of a four-byte sequence. In the second call the key is
    // at fault: the byte FF never occurs in UTF-8.
    EXPECT_FALSE(SetPrefsString("PlayerName", "cut \xF0\x9F"));
    EXPECT_FALSE(SetPrefsString("Bad\xFFKey", "value"));
    ASSERT_EQ(console.Texts().size(), 2u);
    EXPECT_EQ(console.Texts()[0].level, kConsoleError);
    EXPECT_TRUE(console.Contains("keys and texts must be valid UTF-8"));
    EXPECT_FALSE(HasPrefsKey("Bad\xFFKey"));
}

TEST(PlayerPreferences, AtSignsInKeysBecomeUnderscores)
{
    SetPrefsString("a@b@@c", "value");
    EXPECT_TRUE(UserDefaults::Standard().ValueForKey("a_b__c").has_value());
    EXPECT_FALSE(UserDefaults::Standard().ValueForKey("a@b@@c").has_value());
    EXPECT_EQ(GetPrefsString("a_b__c", ""), "value");
    // Reading replaces at signs too, so "a@b@_c" also leads to "a_b__c". Keys that differ only in
    // these two characters therefore share one entry.
    EXPECT_EQ(GetPrefsString("a@b@_c", ""), "value");
}

TEST(PlayerPreferences, OnlyIntegerAndBooleanValuesAnswerGetPrefsInt)
{
    UserDefaults& defaults = UserDefaults::Standard();
    struct Case
    {
        const char* key;
        UserDefaultsValue value;
        int expected;
    };
    // The default -99 marks values that do not count as integers, even the whole 3.0 and the text
    // "12". Wider integers keep their low 32 bits: 0x100000005 becomes 5, and -0x100000001 ends in
    // FFFFFFFF, which is -1. The byte 200 stays positive.
    const Case cases[] = {
        {"IntQuality", int32_t{3}, 3},
        {"ByteValue", uint8_t{200}, 200},
        {"ShortValue", int16_t{-5}, -5},
        {"BoolTrue", true, 1},
        {"BoolFalse", false, 0},
        {"Wide", uint64_t{0x100000005ull}, 5},
        {"WideNegative", int64_t{-0x100000001ll}, -1},
        {"Half", 2.5, -99},
        {"FloatWhole", 3.0f, -99},
        {"Text", std::string("12"), -99},
    };
    for (const Case& c : cases)
    {
        defaults.SetValue(c.key, c.value);
        EXPECT_EQ(GetPrefsInt(c.key, -99), c.expected) << c.key;
    }
    EXPECT_EQ(GetPrefsInt("Absent", 42), 42);
    // A number is not a text.
    EXPECT_EQ(GetPrefsString("IntQuality", "fallback"), "fallback");
    // A value of the wrong type makes the getter answer its default, but the key still exists.
    EXPECT_TRUE(HasPrefsKey("Half"));
}

TEST(PlayerPreferences, ServeTheFoundationYesNoValues)
{
    // From here on the foundation's own preference calls reach the same store, where a boolean is
    // kept as a text.
    InstallPlayerPreferencesStore();
    SetPrefBool("StatsDone", true);
    EXPECT_EQ(GetPrefsString("StatsDone", ""), "yes");
    EXPECT_TRUE(GetPrefBool("StatsDone", false));
    SetPrefsString("StatsDone", "maybe");
    EXPECT_FALSE(GetPrefBool("StatsDone", false));
    EXPECT_EQ(GetPrefString("Absent"), "");
}

TEST(PlayerPreferences, DamagedStoreIsReportedOnce)
{
    // A folder of its own keeps the damaged file apart from the standard store that the other
    // tests use.
    const fs::path folder = fs::path(UserDefaults::StandardFilePath()).parent_path() / "damaged";
    fs::create_directories(folder);
    const std::string file = (folder / "UserDefaults.json").string();
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before the store opens it.
    std::ofstream(file) << "garbage";

    UserDefaults damaged(file);
    ConsoleCapture console;
    ReportUserDefaultsLoadProblem(damaged);
    // The first report uses up the problem, so this call prints nothing.
    ReportUserDefaultsLoadProblem(damaged);
    ASSERT_EQ(console.Texts().size(), 1u);
    EXPECT_EQ(console.Texts()[0].level, kConsoleError);
    EXPECT_TRUE(
        console.Contains("is damaged (it is not valid JSON: the error is at byte 1); it was kept as"));
    EXPECT_TRUE(fs::exists(file + ".corrupt"));
}
