/*
 * Checks how script code reaches native functions: how a requested name finds its registered
 * function, and how natives answer usable, unbound and null arguments. The binding table is
 * shared, so the test that fills it by hand clears it at its end, and the engine fixture fills it
 * in SetUp and clears it in TearDown. A helper turns the result or the exception of a call into
 * one string, so success and failure are compared in the same way.
 */
#include "Platform/script_runtime/Bindings.h"
#include "Runtime/Mono/ScriptingBindings.h"
#include "Runtime/objects/NamedObject.h"
#include "support/EngineFixture.h"

namespace
{
// These two are told apart by address and are never called.
void First() {}
void Second() {}

TEST(ScriptBindingTest, ResolutionTriesTheFullNameThenTheNameCutAtTheParenthesis)
{
    RegisterBinding("OxlenEngine.Debug::Internal_Log", reinterpret_cast<const void*>(&First));
    // Registering a name again replaces its function, so the cases below expect Second.
    RegisterBinding("OxlenEngine.Debug::Internal_Log", reinterpret_cast<const void*>(&Second));
    RegisterBinding("Tests.Exact::Call(System.Int32)", reinterpret_cast<const void*>(&First));
    // The first request has no entry with its parameter list, so it is cut at the parenthesis and
    // matches the bare name. "Tests.Exact::Call(System.Single)" is cut to "Tests.Exact::Call",
    // which is not registered, so the Int32 entry is not taken for it. In the last case the cut
    // leaves a space at the end, and the name no longer matches.
    struct Case
    {
        const char* requested;
        const void* function;
    } cases[] = {
        {"OxlenEngine.Debug::Internal_Log(System.Int32,System.String,OxlenEngine.Object)",
         reinterpret_cast<const void*>(&Second)},
        {"OxlenEngine.Debug::Internal_Log", reinterpret_cast<const void*>(&Second)},
        {"Tests.Exact::Call(System.Int32)", reinterpret_cast<const void*>(&First)},
        {"Tests.Exact::Call(System.Single)", nullptr},
        {"OxlenEngine.Debug::Internal_LogMore", nullptr},
        {"OxlenEngine.Debug::Internal_Log ()", nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResolveBinding(c.requested), c.function) << c.requested;
    script_runtime::ClearBindingTable();
}

class ScriptBindingEngineTest : public EngineScriptTest
{
protected:
    void SetUp() override
    {
        EngineScriptTest::SetUp();
        RegisterBinding("Tests.Natives::GetInstanceID",
                        reinterpret_cast<const void*>(&test_engine::NativeGetInstanceID));
        RegisterBinding("Tests.Natives::RequireText",
                        reinterpret_cast<const void*>(&test_engine::NativeRequireText));
    }
    void TearDown() override
    {
        script_runtime::ClearBindingTable();
        EngineScriptTest::TearDown();
    }

    // Calls a static method of NativeCaller; answers its int result or the exception's class and message.
    static std::string Call(const char* method, void* argument)
    {
        // The parameter count is part of the lookup, and a null argument selects the method
        // without parameters. A null therefore cannot be passed to a one-parameter method through
        // this helper; the test below invokes such methods directly.
        ScriptingMethod called = ScriptingClassFindMethod(EngineClass("Tests", "NativeCaller"), method,
                                                          argument != nullptr ? 1 : 0);
        void* arguments[] = {argument};
        ScriptingObject* exception = nullptr;
        ScriptingObject* result = ScriptingMethodInvoke(called, nullptr, arguments, &exception);
        if (exception != nullptr)
        {
            auto* scriptException = static_cast<ScriptingException*>(exception);
            return std::string(ScriptingClassGetName(ScriptingObjectGetClass(exception))) + " '" +
                   ScriptingStringToUtf8(scriptException->message).c_str() + "'";
        }
        // The methods called here must return an int, because the boxed result is unboxed as
        // int32_t.
        return std::to_string(script_runtime::Unbox<int32_t>(result));
    }
};

TEST_F(ScriptBindingEngineTest, NativesUnwrapHandlesAndRaiseForNullOrDestroyedObjects)
{
    Object* object = Produce<EditorExtension>();
    // The handle is put together by hand, with ID and pointer set separately, so that the test can
    // later take away the pointer alone.
    auto* handle =
        static_cast<ScriptingEngineObject*>(ScriptingObjectNew(EngineClass("OxlenEngine", "Object")));
    ScriptingObjectSetInstanceID(handle, object->GetInstanceID());
    ScriptingObjectSetCachedPtr(handle, object);
    EXPECT_EQ(ScriptingObjectGetCachedPtr(handle), object);
    EXPECT_EQ(Call("GetInstanceID", handle), std::to_string(object->GetInstanceID()));

    // Bound no longer: the instance ID alone does not make the handle usable.
    ScriptingObjectSetCachedPtr(handle, nullptr);
    EXPECT_EQ(ScriptingObjectGetInstanceID(handle), object->GetInstanceID());
    EXPECT_EQ(Call("GetInstanceID", handle), "NullReferenceException ''");

    // Both getters accept a null script object and answer null and 0.
    EXPECT_EQ(ScriptingObjectGetCachedPtr(nullptr), nullptr);
    EXPECT_EQ(ScriptingObjectGetInstanceID(nullptr), 0);
    ScriptingMethod getID =
        ScriptingClassFindMethod(EngineClass("Tests", "NativeCaller"), "GetInstanceID", 1);
    void* nullArgument[] = {nullptr};
    ScriptingObject* exception = nullptr;
    ScriptingMethodInvoke(getID, nullptr, nullArgument, &exception);
    ASSERT_NE(exception, nullptr);
    EXPECT_EQ(ScriptingStringToUtf8(static_cast<ScriptingException*>(exception)->message), "");

    EXPECT_EQ(Call("RequireText", ScriptingStringNew("four")), "4");
    ScriptingMethod requireText =
        ScriptingClassFindMethod(EngineClass("Tests", "NativeCaller"), "RequireText", 1);
    ScriptingMethodInvoke(requireText, nullptr, nullArgument, &exception);
    // The text tells this exception from the one above, whose message is empty.
    ASSERT_NE(exception, nullptr);
    EXPECT_EQ(ScriptingStringToUtf8(static_cast<ScriptingException*>(exception)->message), "(null)");
}

TEST_F(ScriptBindingEngineTest, ACallThroughAnUnregisteredBindingRaisesAnExceptionNamingIt)
{
    // The missing function shows when the method is called, as an exception that comes out of the
    // invocation like any other. Its text carries the full requested name, parentheses included.
    EXPECT_EQ(Call("CallMissing", nullptr),
              "MissingMethodException 'The native function Tests.Natives::Missing() is not registered'");
}

TEST(ScriptBindingTest, RaiseNullReferenceIfNullPassesValuesThrough)
{
    int value = 3;
    // The same address comes back, so a native can wrap an argument at the point of use.
    EXPECT_EQ(RaiseNullReferenceIfNull(&value), &value);
    EXPECT_TRUE(RaiseNullReferenceIfFalse(true));
}
} // namespace
