/*
 * Checks what the script logging calls leave behind: the text, mode and context object of engine
 * reports, and the console lines of logged exceptions. The message tests read a ReportCapture that
 * has to exist before the call, while exceptions are looked for in a ConsoleCapture. ObjectText is
 * tested directly too, as the conversion from a value to its text.
 */
#include "Runtime/testsupport/ReportCapture.h"
#include "artifacts/generated/common/runtime/DebugNatives.h"
#include "script_api/debug/Debug.h"
#include "script_api/format/ObjectText.h"
#include "script_api/math/Quaternion.h"
#include "support/EngineObjectFixture.h"

namespace
{
namespace api = OxlenEngine;

class DebugTest : public EngineObjectTest
{
};

TEST_F(DebugTest, InternalLogMapsLevelsToModesAndPassesTheContext)
{
    // Pairs a level with the mode bits its report must carry. The unlisted level -1 gets the same
    // mode as 3, so an unknown level is still logged.
    struct Case
    {
        int32_t level;
        uint32_t mode;
    } cases[] = {{0, 0x4400}, {1, 0x4200}, {2, 0x4100}, {3, 0x204000}, {-1, 0x204000}};
    api::Object* context = BoundHandle<api::Object>(Produce<EditorExtension>(), "Object");
    for (const Case& c : cases)
    {
        // A new capture per case keeps the expected count at one and the report at index 0.
        ReportCapture reports;
        api::Debug::Internal_Log(c.level, script_runtime::NewStringFromUtf8("text"), context);
        ASSERT_TRUE(reports.ExpectReportCount(1)) << c.level;
        EXPECT_EQ(reports.Reports()[0].text, "text");
        EXPECT_EQ(reports.Reports()[0].mode, c.mode) << c.level;
        EXPECT_EQ(reports.Reports()[0].instanceID, context->GetInstanceID());
    }
    ReportCapture reports;
    // A null text becomes an empty one and a null context the instance ID 0; neither raises.
    api::Debug::Internal_Log(0, nullptr, nullptr);
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_EQ(reports.Reports()[0].text, "");
    EXPECT_EQ(reports.Reports()[0].instanceID, 0);
}

// Log and LogError accept a null message and write "Null". LogWarning and the two forms with a
// context raise instead, though a null context is fine as long as there is a message.
TEST_F(DebugTest, MessageFormsAndTheirNullRules)
{
    ReportCapture reports;
    api::Debug::Log(nullptr);
    api::Debug::Log(script_runtime::BoxValue(int32_t{5}));
    api::Debug::LogError(script_runtime::BoxValue(0.1f));
    api::Debug::LogWarning(script_runtime::NewStringFromUtf8("careful"));
    api::Debug::LogErrorWithContext(script_runtime::BoxValue(api::Vector3{1.0f, 2.0f, 3.0f}), nullptr);
    api::Debug::LogError(nullptr);
    EXPECT_EQ(RaisedBy([] { api::Debug::LogWarning(nullptr); }), "System.NullReferenceException: ");
    EXPECT_EQ(RaisedBy([] { api::Debug::LogWarningWithContext(nullptr, nullptr); }),
              "System.NullReferenceException: ");
    EXPECT_EQ(RaisedBy([] { api::Debug::LogErrorWithContext(nullptr, nullptr); }),
              "System.NullReferenceException: ");

    // Six entries for the six calls that report, in call order. The three raising calls have no
    // entry, because they raise before anything is reported.
    struct Expected
    {
        const char* text;
        uint32_t mode;
    } expected[] = {{"Null", 0x4400},    {"5", 0x4400},         {"0.1", 0x4100},
                    {"careful", 0x4200}, {"(1, 2, 3)", 0x4100}, {"Null", 0x4100}};
    ASSERT_TRUE(reports.ExpectReportCount(std::size(expected)));
    for (size_t i = 0; i < std::size(expected); ++i)
    {
        EXPECT_EQ(reports.Reports()[i].text, expected[i].text) << i;
        EXPECT_EQ(reports.Reports()[i].mode, expected[i].mode) << i;
    }
}

TEST_F(DebugTest, ExceptionsReachTheScriptExceptionLog)
{
    api::Object* context = BoundHandle<api::Object>(Produce<EditorExtension>(), "Object");
    ScriptingException* exception = script_runtime::NewException(
        ScriptingClassFromName(ScriptingGetCorlib(), "System", "ArgumentException"), "bad argument");
    // Logged exceptions are looked for in the console output, so this test captures that instead
    // of reports.
    ConsoleCapture console;
    api::Debug::LogExceptionWithContext(exception, context);
    api::Debug::LogException(exception);
    std::vector<ConsoleCapture::Line> lines = console.Texts();
    int logged = 0;
    // The search accepts the text anywhere in a line, so anything printed around it does not
    // matter. One hit with the context and one without make two.
    for (const ConsoleCapture::Line& line : lines)
        logged += line.text.find("ArgumentException: bad argument") != std::string::npos ? 1 : 0;
    EXPECT_EQ(logged, 2) << console.All();
}

TEST_F(DebugTest, DrawLineDoesNothingAndTheDebugFlagIsFalseWithoutBuildSettings)
{
    ReportCapture reports;
    api::Debug::DrawLine({0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, api::Color::get_red());
    reports.ExpectNoReports();
    EXPECT_FALSE(api::Debug::get_isDebugBuild());
}

// Numbers, characters and truth values have forms of their own, a string is its own text, and a
// plain object gives its class name.
TEST_F(DebugTest, ObjectTexts)
{
    EXPECT_EQ(api::ObjectText(script_runtime::BoxValue(true)), "True");
    EXPECT_EQ(api::ObjectText(script_runtime::BoxValue(int64_t{-7})), "-7");
    EXPECT_EQ(api::ObjectText(script_runtime::BoxValue(2.5)), "2.5");
    EXPECT_EQ(api::ObjectText(script_runtime::BoxValue(uint8_t{200})), "200");
    EXPECT_EQ(api::ObjectText(script_runtime::BoxValue(char16_t{u'x'})), "x");
    EXPECT_EQ(api::ObjectText(script_runtime::NewStringFromUtf8("itself")), "itself");
    EXPECT_EQ(
        api::ObjectText(ScriptingObjectNew(ScriptingClassFromName(ScriptingGetCorlib(), "System", "Object"))),
        "System.Object");
    EXPECT_EQ(api::ObjectText(script_runtime::BoxValue(api::Quaternion::get_identity())), "(0, 0, 0, 1)");
    // A handle's text is its own ToString: the name and the engine class.
    EXPECT_EQ(api::ObjectText(BoundHandle<api::Object>(Produce<EditorExtension>(), "Object")),
              " (OxlenEngine.EditorExtension)");
    // Null gives an empty text here, so the word "Null" seen in the log comes from the logging
    // calls and not from this conversion.
    EXPECT_EQ(api::ObjectText(nullptr), "");
}
} // namespace
