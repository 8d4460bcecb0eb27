/*
 * Checks how calls into managed code are put together and run: arguments are gathered as pointers
 * with a kind code, their count is compared with the method's, and results and exceptions are
 * handed back to native code. An invocation is built around a looked-up method, filled through
 * Arguments() and then run with Invoke, InvokeBoolean or InvokeChecked. The first test needs no
 * fixture; the others run on MonoManagerTest.
 */
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "support/MonoManagerFixture.h"

namespace
{
class ScriptingInvocationTest : public MonoManagerTest
{
};

TEST(ScriptingArgumentsTest, ValuesGoToSlotsAndObjectsPassAsThemselves)
{
    ScriptingArguments arguments;
    arguments.AddInt(5);
    arguments.AddFloat(1.5f);
    int marker = 0;
    // A struct goes in by address, so slot 2 must be &marker itself and marker has to stay alive
    // as long as the arguments are used.
    arguments.AddStruct(&marker);
    arguments.AddEnum(3);
    arguments.AddBoolean(true);
    EXPECT_EQ(arguments.GetCount(), 5);
    EXPECT_EQ(*static_cast<int32_t*>(arguments.GetArgumentPointers()[0]), 5);
    EXPECT_EQ(*static_cast<float*>(arguments.GetArgumentPointers()[1]), 1.5f);
    EXPECT_EQ(arguments.GetArgumentPointers()[2], &marker);
    EXPECT_EQ(*static_cast<uint8_t*>(arguments.GetArgumentPointers()[4]), 1);
    // Kind codes in the order the arguments were added: int 1, float 2, struct 5, enum 7, boolean
    // 0.
    const int32_t kinds[] = {1, 2, 5, 7, 0};
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_EQ(arguments.GetKind(i), kinds[i]);
    EXPECT_NE(arguments.GetArgumentPointers()[0], arguments.GetArgumentPointers()[1]);
}

TEST_F(ScriptingInvocationTest, EachAddedStringIsANewManagedString)
{
    ScriptingArguments arguments;
    arguments.AddString("same");
    arguments.AddString("same");
    EXPECT_NE(arguments.GetArgumentPointers()[0], arguments.GetArgumentPointers()[1]);
    EXPECT_EQ(ScriptingStringToUtf8(static_cast<ScriptingString*>(arguments.GetArgumentPointers()[1])),
              "same");
    EXPECT_EQ(arguments.GetKind(1), ScriptingArguments::kArgumentString);
}

TEST_F(ScriptingInvocationTest, CheckedInvocationsCallOnlyWithTheRightArgumentCount)
{
    ScriptingInvocation invocation("OxlenEngine.dll", "Tests", "Checks", "CountArguments");
    ASSERT_NE(invocation.method, nullptr);
    // No argument has been added yet while the method takes three, so the call is refused and null
    // comes back.
    EXPECT_EQ(ScriptingInvocation::InvokeChecked(invocation), nullptr);

    invocation.Arguments().AddInt(1);
    invocation.Arguments().AddFloat(2);
    invocation.Arguments().AddString("three");
    invocation.Arguments().AddInt(4);
    EXPECT_FALSE(invocation.Check());
    // Four arguments were added for a method that takes three; the count is cut from 4 to 3, after
    // which the checked call goes through.
    invocation.Arguments().AdjustArgumentCount(invocation.method);
    EXPECT_EQ(invocation.Arguments().GetCount(), 3);
    ScriptingObject* result = ScriptingInvocation::InvokeChecked(invocation);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(script_runtime::Unbox<int32_t>(result), 3);

    ScriptingInvocation missing("OxlenEngine.dll", "Tests", "Checks", "Missing");
    EXPECT_EQ(missing.method, nullptr);
    EXPECT_FALSE(missing.Check());
}

TEST_F(ScriptingInvocationTest, InvokeBooleanIsTrueOnlyForABoxedTrue)
{
    ScriptingClass* checks = FindScriptClass("", "Tests", "Checks");
    // For -4 the method still returns an object, a boxed false, so the box has to be opened and
    // not just compared with null.
    for (auto [value, expected] : {std::pair{4, true}, std::pair{-4, false}})
    {
        ScriptingInvocation invocation(checks, "IsPositive");
        invocation.Arguments().AddInt(value);
        ScriptingObject* exception = nullptr;
        EXPECT_EQ(invocation.InvokeBoolean(&exception), expected);
    }
    // A result that is not a boolean.
    ScriptingInvocation counting(checks, "CountArguments");
    counting.Arguments().AddInt(1);
    counting.Arguments().AddFloat(2);
    counting.Arguments().AddString("x");
    ScriptingObject* exception = nullptr;
    // The result is a boxed int 3: not null, yet not a boolean either, so it counts as false.
    EXPECT_FALSE(counting.InvokeBoolean(&exception));
}

TEST_F(ScriptingInvocationTest, AnExceptionIsLoggedAgainstTheObjectUnlessLoggingIsOff)
{
    ScriptingClass* probe = FindScriptClass("", "Tests", "Probe");
    for (bool log : {true, false})
    {
        // Each pass gets its own capture; otherwise the text logged with log set to true would
        // still be there when the second pass expects none.
        ConsoleCapture console;
        ScriptingInvocation invocation(probe, "Throw");
        invocation.Arguments().AddString("thrown");
        invocation.logException = log;
        invocation.logObjectID = 12;
        ScriptingObject* exception = nullptr;
        EXPECT_EQ(invocation.Invoke(&exception), nullptr);
        ASSERT_NE(exception, nullptr);
        EXPECT_EQ(invocation.exception, exception);
        EXPECT_EQ(console.Contains("ArgumentException: thrown"), log) << console.All();
    }

    ScriptingInvocationNoArgs noArguments(ScriptingClassFindMethod(probe, "ThrowWhileCollecting", 0));
    noArguments.logException = false;
    ScriptingObject* exception = nullptr;
    EXPECT_EQ(noArguments.Invoke(&exception), nullptr);
    EXPECT_NE(exception, nullptr);
    // Check still passes after a call that threw.
    EXPECT_TRUE(noArguments.Check());
}
} // namespace
