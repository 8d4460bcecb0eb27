/*
 * Checks how running methods, exceptions and raw trace text become the stack trace text scripts
 * and the log see, and how the engine's own exception type carries its data. Traces come from
 * three sources: frames built by hand from MethodRecord, methods put on the running stack by
 * RunningMethodScope, and strings passed to the postprocessor. The project folder is shared static
 * state that shortens file paths, so tests that depend on it set it before formatting. Some calls
 * go through ScriptingMethodInvoke as well, to cover the registered methods and not just the C++
 * functions.
 */
#include "Platform/script_runtime/Invocation.h"
#include "Platform/script_runtime/Registration.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "script_api/debug/OxlenException.h"
#include "script_api/debug/StackTraceUtility.h"
#include "support/EngineObjectFixture.h"

#include <string>
#include <vector>

namespace
{
using OxlenEngine::StackTraceUtility;
using script_runtime::StackFrame;

// A method record of a class the test names, with the parameter types given.
struct MethodRecord
{
    // The method points at the declaring member of the same record, so a record has to stay where
    // it was built and outlive the frames and scopes that take its address.
    MethodRecord(const char* namespaceName, const char* className, const char* methodName,
                 std::vector<ScriptingTypeResolver> parameters = {})
    {
        declaring.name = className;
        declaring.namespaceName = namespaceName;
        method.name = methodName;
        method.declaringClass = &declaring;
        method.parameterTypes = std::move(parameters);
    }
    ScriptingClass declaring;
    ScriptingMethodInfo method;
};

class StackTraceUtilityTest : public EngineObjectTest
{
protected:
    static ScriptingString* Str(const char* text) { return script_runtime::NewStringFromUtf8(text); }

    // A null trace is passed on as a null string, not as an empty one, so both inputs can be
    // tested.
    static std::string Postprocessed(const char* trace, bool strip = true)
    {
        return Text(StackTraceUtility::PostprocessStacktrace(trace != nullptr ? Str(trace) : nullptr, strip));
    }

    // The exception is built but not thrown, so its trace is exactly the text given here, or null
    // when none is given.
    static ScriptingException* ExceptionWithTrace(const char* className, const char* message,
                                                  const char* trace, ScriptingException* inner = nullptr)
    {
        ScriptingClass* exceptionClass = ScriptingClassFromName(ScriptingGetCorlib(), "System", className);
        ScriptingException* exception = script_runtime::NewException(exceptionClass, message);
        exception->innerException = inner;
        exception->stackTrace = trace != nullptr ? Str(trace) : nullptr;
        return exception;
    }

    // Finds the registered method by name and parameter count, for tests that invoke it the way
    // the runtime does.
    static ScriptingMethodInfo* UtilityMethod(const char* name, int32_t parameterCount)
    {
        return ScriptingClassFindMethod(ApiClass("OxlenEngine", "StackTraceUtility"), name, parameterCount);
    }
};

TEST_F(StackTraceUtilityTest, FramesBecomeLinesWithTheirParameterTypesAndKnownFiles)
{
    MethodRecord update("Game", "Mover", "Update");
    // The empty namespace must not leave a leading dot, and the by-reference string must show as
    // String& beside the plain String.
    MethodRecord place("", "Placer", "Place",
                       {&script_runtime::TypeOf<int32_t>, &script_runtime::TypeOf<ScriptingString*>,
                        &script_runtime::TypeOf<ScriptingString*&>});
    MethodRecord log("OxlenEngine", "Debug", "Log");
    ScriptingMethodInfo withoutClass;
    withoutClass.name = "Orphan";

    StackTraceUtility::SetProjectFolder(Str("/project/"));
    // Six frames give four lines: the frame without a method and the one whose method has no class
    // are skipped. A frame with no file gets no file reference, and Debug's loses the one it has.
    // The project folder is cut from the front of a path, so /project/Assets/Placer.cs becomes
    // Assets/Placer.cs, while /elsewhere/Mover.cs stays whole.
    const StackFrame frames[] = {
        {&update.method, &update.declaring, "", 0},
        {nullptr, nullptr, "", 0},
        {&withoutClass, nullptr, "/project/Assets/Orphan.cs", 3},
        {&place.method, &place.declaring, "/project/Assets/Placer.cs", 12},
        {&log.method, &log.declaring, "/project/Assets/Debug.cs", 40},
        {&update.method, &update.declaring, "/elsewhere/Mover.cs", 7},
    };
    EXPECT_EQ(StackTraceUtility::ExtractFormattedStackTrace(frames),
              "Game.Mover:Update()\n"
              "Placer:Place(Int32, String, String&) (at Assets/Placer.cs:12)\n"
              "OxlenEngine.Debug:Log()\n"
              "Game.Mover:Update() (at /elsewhere/Mover.cs:7)\n");
}

TEST_F(StackTraceUtilityTest, TheRunningMethodsAreTheTraceWithoutTheHelpersOwnFrame)
{
    MethodRecord update("Game", "Mover", "Update");
    MethodRecord step("Game", "Mover", "Step", {&script_runtime::TypeOf<float>});
    // Scopes nest like calls: the one opened last is the innermost method and comes first in the
    // trace, so Step is printed before Update.
    script_runtime::RunningMethodScope outer(&update.method);
    script_runtime::RunningMethodScope inner(&step.method);

    // Script code calling it directly, and the engine invoking it through the runtime.
    EXPECT_EQ(Text(StackTraceUtility::ExtractStackTrace()), "Game.Mover:Step(Single)\nGame.Mover:Update()\n");
    ScriptingObject* exception = nullptr;
    // The method is static and has no parameters, so both the target and the argument list are
    // null. The invocation must not add a line for ExtractStackTrace itself, hence the same text
    // as the direct call.
    ScriptingObject* invoked =
        ScriptingMethodInvoke(UtilityMethod("ExtractStackTrace", 0), nullptr, nullptr, &exception);
    ASSERT_EQ(exception, nullptr);
    EXPECT_EQ(Text(reinterpret_cast<ScriptingString*>(invoked)),
              "Game.Mover:Step(Single)\nGame.Mover:Update()\n");
}

TEST_F(StackTraceUtilityTest, AnExceptionChainGivesTheInnermostMessageAndItsFramesFirst)
{
    ScriptingException* inner =
        ExceptionWithTrace("ArgumentException", "bad index", "Game.Grid:Cell(Int32)\n");
    ScriptingException* outer =
        ExceptionWithTrace("Exception", "lookup failed", "Game.Grid:Update()\n", inner);
    // This stands for the code that asks for the description. Its frame closes each trace below,
    // after the frames of the exceptions.
    MethodRecord caller("Game", "Caller", "Run");
    script_runtime::RunningMethodScope running(&caller.method);

    ScriptingString* message = nullptr;
    ScriptingString* trace = nullptr;
    // The chain is walked from outer to inner, but the text is built the other way round: the
    // inner frames, a blank line, the Rethrow line naming the outer exception, its frames, another
    // blank line, then the current stack. The message comes from the innermost exception alone.
    StackTraceUtility::ExtractStringFromExceptionInternal(outer, message, trace);
    EXPECT_EQ(Text(message), "ArgumentException: bad index");
    EXPECT_EQ(Text(trace), "Game.Grid:Cell(Int32)\n\n"
                           "Rethrow as Exception: lookup failed\n"
                           "Game.Grid:Update()\n\n"
                           "Game.Caller:Run()\n");
    // The one-string form joins the same two parts, message first, with a newline between them.
    EXPECT_EQ(Text(StackTraceUtility::ExtractStringFromException(inner)),
              "ArgumentException: bad index\nGame.Grid:Cell(Int32)\n\nGame.Caller:Run()\n");

    // A blank message leaves the type's name alone; an exception without a trace has none to give.
    StackTraceUtility::ExtractStringFromExceptionInternal(ExceptionWithTrace("Exception", " \t\n", nullptr),
                                                          message, trace);
    EXPECT_EQ(Text(message), "Exception");
    // With no frames of its own, the exception leaves just the separating newline in front of the
    // caller's line.
    EXPECT_EQ(Text(trace), "\nGame.Caller:Run()\n");
}

TEST_F(StackTraceUtilityTest, OnlyAnExceptionCanBeDescribed)
{
    // Both start as null so that the check after the two refused calls can show that the message
    // was not written.
    ScriptingString* message = nullptr;
    ScriptingString* trace = nullptr;
    EXPECT_EQ(
        RaisedBy([&] { StackTraceUtility::ExtractStringFromExceptionInternal(nullptr, message, trace); }),
        "System.ArgumentException: ExtractStringFromException was given null instead of an exception");
    EXPECT_EQ(
        RaisedBy([&] { StackTraceUtility::ExtractStringFromExceptionInternal(Str("x"), message, trace); }),
        "System.ArgumentException: ExtractStringFromException was given an object that is no exception");
    EXPECT_EQ(message, nullptr);

    // The decision rests on the text of the trace line, not on a real type. The argument is a
    // plain object, so something other than a string, such as the boxed integer below, fails as an
    // invalid cast.
    EXPECT_TRUE(StackTraceUtility::IsSystemStacktraceType(Str("System.String:Concat()")));
    EXPECT_FALSE(StackTraceUtility::IsSystemStacktraceType(Str("Game.Mover:Update()")));
    EXPECT_EQ(RaisedBy([] { StackTraceUtility::IsSystemStacktraceType(Boxed(int32_t{1})); }),
              "System.InvalidCastException: Cannot cast from source type 'System.Int32' to destination type "
              "'System.String'.");
}

TEST_F(StackTraceUtilityTest, PostprocessingCleansTracesForTheLog)
{
    // The folder is cut only from the start of a path: /project/Assets/Mover.cs loses it, while
    // C:/project/Assets/Mover.cs in the cases below keeps its full path.
    StackTraceUtility::SetProjectFolder(Str("/project/"));
    struct Case
    {
        const char* trace;
        // With true, system frames are thinned out and an editor frame ends the trace; with false
        // both stay. The frames of StackTraceUtility and Debug at the top go even with false.
        bool strip;
        // Each line kept ends in a newline, even if the input's last line had none; input that is
        // null or only white space gives an empty string.
        const char* expected;
    } cases[] = {
        {nullptr, true, ""},
        {"\n  \n\t\n", true, ""},
        {"  Game.Mover:Update()  \n--- End of inner exception trace ---\nGame.Game:Run()", true,
         "Game.Mover:Update()\nGame.Game:Run()\n"},
        // A run of system frames keeps its last, cut before its file reference; the last line is kept whole.
        {"System.String:Concat()\nOxlenEngine.Transform:GetChild(Int32) (at "
         "Transform.cs:3)\nGame.Mover:Update()\n"
         "System.Object:ToString() (at Object.cs:1)",
         true,
         "OxlenEngine.Transform:GetChild(Int32)\nGame.Mover:Update()\nSystem.Object:ToString() (at "
         "Object.cs:1)\n"},
        {"System.String:Concat()\nGame.Mover:Update()", false,
         "System.String:Concat()\nGame.Mover:Update()\n"},
        // Editor frames and everything outside them end the trace.
        {"Game.Mover:Update()\nOxlenEditor.GameView:Render()\nGame.Later:Run()", true,
         "Game.Mover:Update()\n"},
        {"Game.Mover:Update()\nOxlenEditor.GameView:Render()", false,
         "Game.Mover:Update()\nOxlenEditor.GameView:Render()\n"},
        {"OxlenEngine.StackTraceUtility:ExtractStackTrace()\nOxlenEngine.Debug:LogWarning(Object)\n"
         "Game.Mover:Update()",
         false, "Game.Mover:Update()\n"},
        {"(wrapper managed-to-native)\nGame.Mover:Update()", true, "Game.Mover:Update()\n"},
        {"(wrapper managed-to-native)", false, "(wrapper managed-to-native)\n"},
        // A runtime's line: its prefix, offset and unknown file go; the file reference takes the trace's
        // form.
        {"at Game.Mover.Update () [0x0001c] in: <filename unknown>:0", true,
         "Game.Mover.Update () (at :0)\n"},
        {"at Game.Mover.Update () in: C:\\project\\Assets\\Mover.cs:12", true,
         "Game.Mover.Update () (at C:/project/Assets/Mover.cs:12)\n"},
        {"Game.Mover:Update() (at /project/Assets/Mover.cs:12)", true,
         "Game.Mover:Update() (at Assets/Mover.cs:12)\n"},
    };
    // The input is printed on failure, since the cases have no names, and EXPECT_EQ lets the
    // remaining cases run after one has failed.
    for (const Case& c : cases)
        EXPECT_EQ(Postprocessed(c.trace, c.strip), c.expected) << (c.trace != nullptr ? c.trace : "null");
}

TEST_F(StackTraceUtilityTest, TheProjectFolderStartsEmptyAndIsWhatTheEngineSets)
{
    // The path is relative from the start, so with an empty folder it is printed unchanged.
    MethodRecord update("Game", "Mover", "Update");
    const StackFrame frame{&update.method, &update.declaring, "Assets/Mover.cs", 4};
    EXPECT_EQ(StackTraceUtility::ExtractFormattedStackTrace({&frame, 1}),
              "Game.Mover:Update() (at Assets/Mover.cs:4)\n");
    EXPECT_EQ(Text(StackTraceUtility::projectFolder), "");

    // Invoking through the runtime takes an array of argument pointers; for a string, the pointer
    // is the object itself. With Assets/ as the folder, Assets/Mover.cs shortens to Mover.cs.
    void* folder[] = {Str("Assets/")};
    ScriptingObject* exception = nullptr;
    ScriptingMethodInvoke(UtilityMethod("SetProjectFolder", 1), nullptr, folder, &exception);
    ASSERT_EQ(exception, nullptr);
    EXPECT_EQ(StackTraceUtility::ExtractFormattedStackTrace({&frame, 1}),
              "Game.Mover:Update() (at Mover.cs:4)\n");
}

TEST_F(StackTraceUtilityTest, TheEngineExceptionCarriesItsResultCode)
{
    MakeAwakeManager();
    // The value does not fit a positive int32_t, so it is written unsigned and cast, which gives
    // the negative number with the same bits.
    constexpr int32_t kEngineResult = static_cast<int32_t>(0x80004003u);
    // Declared outside the try block because the exception is checked after the handler and serves
    // as the inner exception further down. It stays null if nothing is raised, which the assertion
    // after the handler catches.
    ScriptingException* raised = nullptr;
    try
    {
        RaiseOxlenException("the engine refused");
    }
    catch (const script_runtime::ScriptExceptionCarrier& carrier)
    {
        raised = static_cast<ScriptingException*>(carrier.GetException());
    }
    ASSERT_NE(raised, nullptr);
    EXPECT_EQ(raised->GetClass(), ApiClass("OxlenEngine", "OxlenException"));
    EXPECT_EQ(Text(raised->message), "the engine refused");
    EXPECT_EQ(raised->GetHResult(), kEngineResult);

    // Script code's constructors: each sets the code; the base exception's leave their own.
    ScriptingClass* engineException = ApiClass("OxlenEngine", "OxlenException");
    auto* plain = static_cast<ScriptingException*>(ScriptingObjectNew(engineException));
    OxlenEngine::ConstructOxlenException(plain);
    EXPECT_EQ(Text(plain->message), OxlenEngine::kOxlenExceptionDefaultMessage);
    EXPECT_EQ(plain->GetHResult(), kEngineResult);
    auto* wrapping = static_cast<ScriptingException*>(ScriptingObjectNew(engineException));
    // Giving a message and an inner exception must not change the result code, even though the
    // base class has a code of its own, as the last check shows.
    OxlenEngine::ConstructOxlenExceptionWithInner(wrapping, Str("outer"), raised);
    EXPECT_EQ(wrapping->innerException, raised);
    EXPECT_EQ(wrapping->GetHResult(), kEngineResult);
    EXPECT_NE(ExceptionWithTrace("Exception", "plain", nullptr)->GetHResult(), kEngineResult);
}

// A round trip in two steps: GetObjectData writes the original into a SerializationInfo, then the
// two-parameter constructor fills a fresh object from the same info.
TEST_F(StackTraceUtilityTest, TheEngineExceptionKeepsItsDataThroughItsDeserialisingConstructor)
{
    ScriptingClass* engineException = ApiClass("OxlenEngine", "OxlenException");
    ScriptingException* inner = ExceptionWithTrace("ArgumentException", "inner", "Game.Cart:Load()\n");
    auto* original = static_cast<ScriptingException*>(ScriptingObjectNew(engineException));
    OxlenEngine::ConstructOxlenExceptionWithInner(original, Str("the engine refused"), inner);
    original->stackTrace = Str("Game.Cart:Roll()\n");
    // A value other than the engine's code, so the copy can show whether its code was read from
    // the info or set by the constructor.
    original->SetHResult(42);

    ScriptingClass* infoClass =
        ScriptingClassFromName(ScriptingGetCorlib(), "System.Runtime.Serialization", "SerializationInfo");
    ASSERT_NE(infoClass, nullptr);
    auto* info = static_cast<ScriptingSerializationInfo*>(ScriptingObjectNew(infoClass));
    info->Construct(script_runtime::GetTypeObject(engineException));
    ScriptingStreamingContext context{};
    // The info is a reference type and goes in as the object pointer; the context is a value type,
    // so its address is passed. The same array serves both calls, which is how the constructor
    // gets the data written by the first.
    void* arguments[] = {info, &context};
    ScriptingObject* exception = nullptr;
    // Looked up on System.Exception but run on an OxlenException, so the inherited method has to
    // work for the derived type.
    ScriptingMethodInvoke(
        ScriptingClassFindMethod(ScriptingClassFromName(ScriptingGetCorlib(), "System", "Exception"),
                                 "GetObjectData", 2),
        original, arguments, &exception);
    ASSERT_EQ(exception, nullptr);

    // Nothing is set on this object by hand, so whatever the checks below find in it came through
    // the info.
    auto* copy = static_cast<ScriptingException*>(ScriptingObjectNew(engineException));
    ScriptingMethod deserialising = nullptr;
    for (ScriptingMethodInfo* method : engineException->methods)
        if (method->name == ".ctor" && method->GetParameterCount() == 2)
            deserialising = method;
    ASSERT_NE(deserialising, nullptr);
    ScriptingMethodInvoke(deserialising, copy, arguments, &exception);
    ASSERT_EQ(exception, nullptr);
    EXPECT_EQ(Text(copy->message), "the engine refused");
    // The inner exception is carried as a reference: the copy holds the same object, not a
    // duplicate.
    EXPECT_EQ(copy->innerException, inner);
    EXPECT_EQ(copy->GetHResult(), 42) << "the code read back, not the engine's";
    EXPECT_EQ(Text(copy->stackTrace), "Game.Cart:Roll()\n");
    // The recorded name is the full name of the derived class, although the writing method was
    // found on the base.
    EXPECT_EQ(Text(info->GetString(Str("ClassName"))), "OxlenEngine.OxlenException");
}
} // namespace
