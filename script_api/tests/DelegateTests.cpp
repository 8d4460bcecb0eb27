/*
 * Tests script delegates: binding, combining, removing, invoking and the passage to and from
 * native functions. Handlers are made from Recorder objects whose id appears in g_DelegateCalls,
 * so the order of the entries shows which parts of a chain ran. A small image registered by the
 * fixture supplies the target class and two further delegate types. The log callbacks of
 * Application are static and are cleared after each test while the runtime is still up.
 */
#include "Platform/script_runtime/Registration.h"
#include "Runtime/testsupport/script_api/ScriptApiFixture.h"
#include "script_api/application/Application.h"
#include "script_api/math/Vector3.h"
#include "script_api/objects/TrackedReference.h"

#include <string>
#include <vector>

namespace
{
namespace api = OxlenEngine;

std::vector<std::string> g_DelegateCalls;

// The target of the bound handlers; the id tells apart handlers that share a method.
struct Recorder : ScriptingObject
{
    int32_t id;

    // Writes id, condition and type number, so handler 1 called with "m" and LogType::Log leaves
    // "1:m:3". The stack trace is left out.
    void Record(ScriptingString* condition, ScriptingString*, api::LogType type)
    {
        g_DelegateCalls.push_back(std::to_string(id) + ":" + script_runtime::StringToUtf8(condition) + ":" +
                                  std::to_string(static_cast<int32_t>(type)));
    }
    // Logs before it raises, so a test can see that the handler was reached and that those after
    // it were not.
    void Throw(ScriptingString*, ScriptingString*, api::LogType)
    {
        g_DelegateCalls.push_back(std::to_string(id) + ":throws");
        script_runtime::RaiseCoreException("System", "NotSupportedException", "handler failed");
    }
    // Takes one parameter where the log callback has three, which makes it the example of a method
    // that cannot be bound.
    static void Quiet(ScriptingString*) {}
};

// Exists for its signature: a Vector3 parameter has no native form here, so making this type from
// a native function must fail.
struct VectorCallback : api::Delegate
{
    void Invoke(api::Vector3 value) { (void)value; }
};

struct ReferenceCallback : api::Delegate
{
    void Invoke(api::TrackedReference* reference)
    {
        // A reference object goes into the argument array as the object pointer itself, not as the
        // address of the variable. The thunk casts the entry back on that assumption.
        void* arguments[] = {reference};
        InvokeWithArguments(arguments);
    }
};

std::vector<intptr_t> g_Pointers;

void RecordPointer(intptr_t pointer)
{
    g_Pointers.push_back(pointer);
}

// Hands the tracked reference to the native function in its native form.
ScriptingObject* CallWithPointer(void* function, void** arguments)
{
    reinterpret_cast<void (*)(intptr_t)>(function)(
        api::TrackedReference::ToNative(static_cast<api::TrackedReference*>(arguments[0])));
    return nullptr;
}

// The delegate types are registered under the runtime's multicast class, although the C++ structs
// derive from api::Delegate.
void RegisterDelegateTestImage(script_runtime::ImageBuilder& image)
{
    image.Class<Recorder, ScriptingObject>("Tests", "Recorder")
        .Field<&Recorder::id>("id")
        .Method<&Recorder::Record>("Record")
        .Method<&Recorder::Throw>("Throw")
        .Method<&Recorder::Quiet>("Quiet");
    image.Class<VectorCallback, ScriptingMulticastDelegate>("Tests", "VectorCallback")
        .Method<&VectorCallback::Invoke>("Invoke");
    image.Class<ReferenceCallback, ScriptingMulticastDelegate>("Tests", "ReferenceCallback")
        .Method<&ReferenceCallback::Invoke>("Invoke");
}

std::vector<std::string> g_NativeCalls;

// The native form of a log handler: it gets C strings and a plain number. A missing stack trace
// arrives as an empty string, as in "message||4".
void NativeHandler(const char* condition, const char* stackTrace, int32_t type)
{
    g_NativeCalls.push_back(std::string(condition) + "|" + stackTrace + "|" + std::to_string(type));
}

class DelegateTest : public ScriptApiTest
{
protected:
    std::vector<script_runtime::ImageDefinition> TestImages() override
    {
        return {{"Delegates.dll", &RegisterDelegateTestImage}};
    }

    // Empties the two call lists, which outlive a test. g_Pointers is emptied by the test that
    // uses it.
    void SetUp() override
    {
        ScriptApiTest::SetUp();
        g_DelegateCalls.clear();
        g_NativeCalls.clear();
    }
    void TearDown() override
    {
        // The static handlers refer to script objects of the current runtime, so they are dropped
        // before the base class shuts it down.
        api::Application::s_LogCallbackHandler = nullptr;
        api::Application::s_LogCallbackHandlerThreaded = nullptr;
        ScriptApiTest::TearDown();
    }

    static ScriptingClass* TestClass(const char* name)
    {
        return ScriptingClassFromName(script_runtime::FindImage("Delegates.dll"), "Tests", name);
    }
    static ScriptingClass* LogCallbackClass() { return script_runtime::ClassOf<api::LogCallback>(); }

    // Binds a new Recorder, so two handlers never share a target. The 3 is the parameter count
    // used to find the method.
    static api::LogCallback* Handler(int32_t id, const char* method = "Record")
    {
        auto* recorder = static_cast<Recorder*>(ScriptingObjectNew(TestClass("Recorder")));
        recorder->id = id;
        return static_cast<api::LogCallback*>(api::Delegate::Create(
            LogCallbackClass(), recorder, ScriptingClassFindMethod(TestClass("Recorder"), method, 3)));
    }

    // Starts from an empty list so that the result belongs to this one call. A null handler, which
    // is what an emptied chain is, gives an empty list.
    static std::vector<std::string> CallsOf(api::LogCallback* handler)
    {
        g_DelegateCalls.clear();
        if (handler != nullptr)
            handler->Invoke(script_runtime::NewStringFromUtf8("m"), nullptr, api::LogType::Log);
        return g_DelegateCalls;
    }

    // Builds the entries that CallsOf produces for these ids; Ids({1, 2}) gives "1:m:3" and
    // "2:m:3".
    static std::vector<std::string> Ids(std::initializer_list<int> ids)
    {
        std::vector<std::string> calls;
        for (int id : ids)
            calls.push_back(std::to_string(id) + ":m:3");
        return calls;
    }
};

TEST_F(DelegateTest, CombineAndRemoveTables)
{
    api::LogCallback* a = Handler(1);
    api::LogCallback* b = Handler(2);
    api::LogCallback* c = Handler(3);
    auto combine = [](api::Delegate* x, api::Delegate* y)
    { return static_cast<api::LogCallback*>(api::Delegate::Combine(x, y)); };
    auto remove = [](api::Delegate* x, api::Delegate* y)
    { return static_cast<api::LogCallback*>(api::Delegate::Remove(x, y)); };
    // Combining leaves its operands as they are, so abc can serve again in the cases below after
    // abca has been made from it.
    api::LogCallback* abc = combine(combine(a, b), c);
    api::LogCallback* abca = combine(abc, a);

    // The results are computed while the table is built and invoked in the loop. Removal looks for
    // the second chain as an unbroken run: b, c is found in a, b, c and leaves a, but c, b is not
    // found and nothing is removed. If there are several matches the last one goes.
    struct Case
    {
        const char* name;
        api::LogCallback* result;
        std::vector<std::string> calls;
    } cases[] = {
        {"null + a", combine(nullptr, a), Ids({1})},
        {"a + null", combine(a, nullptr), Ids({1})},
        {"a + b + c", abc, Ids({1, 2, 3})},
        {"(a + b) + (c + a)", combine(combine(a, b), combine(c, a)), Ids({1, 2, 3, 1})},
        {"abca - a removes the last a", remove(abca, a), Ids({1, 2, 3})},
        {"abc - (b + c)", remove(abc, combine(b, c)), Ids({1})},
        {"abc - (c + b) leaves it", remove(abc, combine(c, b)), Ids({1, 2, 3})},
        {"a - a", remove(a, a), {}},
        {"abc - null", remove(abc, nullptr), Ids({1, 2, 3})},
        {"null - a", remove(nullptr, a), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CallsOf(c.result), c.calls) << c.name;
    EXPECT_EQ(remove(a, a), nullptr);
    // Combining with null hands back the very same delegate, not a copy.
    EXPECT_EQ(combine(nullptr, a), a);

    // Equality by target and method.
    Recorder* target = static_cast<Recorder*>(a->get_Target());
    // A second delegate object on the same target and method equals the first. Handler(2) uses the
    // same method but another target and does not.
    api::LogCallback* sameBinding = static_cast<api::LogCallback*>(api::Delegate::Create(
        LogCallbackClass(), target, ScriptingClassFindMethod(TestClass("Recorder"), "Record", 3)));
    EXPECT_TRUE(a->Equals(sameBinding));
    EXPECT_FALSE(a->Equals(b));
    EXPECT_FALSE(a->Equals(target));
    EXPECT_EQ(a->GetMethod()->name, "Record");
}

TEST_F(DelegateTest, AnExceptionStopsTheRestAndBindingFailuresRaise)
{
    api::LogCallback* chain = static_cast<api::LogCallback*>(
        api::Delegate::Combine(api::Delegate::Combine(Handler(1), Handler(2, "Throw")), Handler(3)));
    EXPECT_EQ(RaisedBy([&] { CallsOf(chain); }), "System.NotSupportedException: handler failed");
    // The list was emptied before the invocation, so it shows that handler 1 ran, handler 2 raised
    // and handler 3 was not reached.
    EXPECT_EQ(g_DelegateCalls, (std::vector<std::string>{"1:m:3", "2:throws"}));

    const std::string kBindFailure = "System.ArgumentException: Cannot bind to the target method because its "
                                     "signature differs from that of the delegate type.";
    ScriptingObject* recorder = ScriptingObjectNew(TestClass("Recorder"));
    // No method, a method with the wrong parameters and an instance method without a target fail
    // with the same message.
    EXPECT_EQ(RaisedBy([&] { api::Delegate::Create(LogCallbackClass(), recorder, nullptr); }), kBindFailure);
    EXPECT_EQ(RaisedBy(
                  [&]
                  {
                      api::Delegate::Create(LogCallbackClass(), recorder,
                                            ScriptingClassFindMethod(TestClass("Recorder"), "Quiet", 1));
                  }),
              kBindFailure);
    EXPECT_EQ(RaisedBy(
                  [&]
                  {
                      api::Delegate::Create(LogCallbackClass(), nullptr,
                                            ScriptingClassFindMethod(TestClass("Recorder"), "Record", 3));
                  }),
              kBindFailure);

    EXPECT_EQ(RaisedBy([&] { CheckDelegateClass(Handler(1), TestClass("VectorCallback")); }),
              "System.InvalidCastException: Cannot cast from source type 'LogCallback' to destination type "
              "'Tests.VectorCallback'.");
    // The delegate's own class is accepted, and RaisedBy gives an empty text when nothing was
    // raised.
    EXPECT_EQ(RaisedBy([&] { CheckDelegateClass(Handler(1), LogCallbackClass()); }), "");
    // The parameter types are examined when the delegate is made, so the error comes without any
    // invocation.
    EXPECT_EQ(
        RaisedBy([&] { api::Delegate::FromNativeFunction(TestClass("VectorCallback"), nullptr, nullptr); }),
        "System.NotSupportedException: Cannot marshal type 'OxlenEngine.Vector3'.");
}

TEST_F(DelegateTest, CallLogCallbackHandsEachMessageToTheHandlers)
{
    ScriptingString* text = script_runtime::NewStringFromUtf8("message");
    ScriptingString* trace = script_runtime::NewStringFromUtf8("trace");
    // Without handlers the message is dropped quietly.
    api::Application::CallLogCallback(text, trace, api::LogType::Warning, true);
    EXPECT_TRUE(g_DelegateCalls.empty());

    api::Application::s_LogCallbackHandler = Handler(1);
    api::Application::s_LogCallbackHandlerThreaded = Handler(2);
    api::Application::CallLogCallback(text, trace, api::LogType::Warning, true);
    EXPECT_EQ(g_DelegateCalls, (std::vector<std::string>{"1:message:2", "2:message:2"}));

    g_DelegateCalls.clear();
    // With false as the last argument the ordinary handler is left out and the threaded one alone
    // is called; with true both are, the ordinary one first.
    api::Application::CallLogCallback(text, trace, api::LogType::Error, false);
    EXPECT_EQ(g_DelegateCalls, (std::vector<std::string>{"2:message:0"})) << "off the main thread";

    g_DelegateCalls.clear();
    api::Application::s_LogCallbackHandler = Handler(3, "Throw");
    EXPECT_EQ(RaisedBy([&] { api::Application::CallLogCallback(text, trace, api::LogType::Log, true); }),
              "System.NotSupportedException: handler failed");
    EXPECT_EQ(g_DelegateCalls, (std::vector<std::string>{"3:throws"}))
        << "a throwing first handler skips the second";

    // The throwing handler has to go first, or it would end the call before the native one is
    // reached.
    api::Application::s_LogCallbackHandler = nullptr;
    api::Application::s_LogCallbackHandlerThreaded = api::LogCallback::FromNative(&NativeHandler);
    api::Application::CallLogCallback(text, nullptr, api::LogType::Exception, true);
    EXPECT_EQ(g_NativeCalls, (std::vector<std::string>{"message||4"}));
}
} // namespace

TEST_F(DelegateTest, ANativeFunctionTakesATrackedReferenceAsItsPointer)
{
    g_Pointers.clear();
    // RecordPointer has the signature of the native side, and the thunk converts the script
    // argument before calling it.
    auto* callback = static_cast<ReferenceCallback*>(api::Delegate::FromNativeFunction(
        TestClass("ReferenceCallback"), reinterpret_cast<void*>(&RecordPointer), &CallWithPointer));
    auto* reference =
        static_cast<api::TrackedReference*>(ScriptingObjectNew(ApiClass("OxlenEngine", "TrackedReference")));
    // Gives the reference a recognisable pointer value. It is passed on as a number and never
    // followed, so it need not be a real address.
    reference->FromNative(0x5678);
    callback->Invoke(reference);
    // A null reference is a valid argument and reaches the native function as 0.
    callback->Invoke(nullptr);
    EXPECT_EQ(g_Pointers, (std::vector<intptr_t>{0x5678, 0}));
}
