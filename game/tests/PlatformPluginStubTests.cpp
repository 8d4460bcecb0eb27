/*
 * Drives the plugin stub's three static callback fields and its eleven operations. Listeners
 * registered as a script class are wrapped in delegates, chained into the fields and raised, and
 * each call they receive is appended to one shared log that the tests compare. The operations are
 * instead found by name and invoked through the scripting interface, to show that they run and
 * leave the callbacks untouched. Log and fields are static, so the fixture clears the log before
 * each test and the fields after it.
 */
#include "Runtime/Mono/ScriptingApi.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "game/services/PlatformPluginStub.h"
#include "support/ServicesFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Stub = Morrowcart::PlatformPluginStub;

// What the callbacks' handlers hear, as "<listener> <arguments>".
struct PluginListener : ScriptingObject
{
    // Shared by all listeners, so the calls of two listeners end up in one list in the order they
    // were made.
    static inline std::vector<std::string> heard;
    // Tells listeners apart in the log: tag 2 hearing -4 and false gives "2 -4 false".
    int32_t tag;

    void OnFlag(bool flag) { Hear(flag ? "true" : "false"); }
    void OnNumberFlag(int32_t number, bool flag)
    {
        Hear(std::to_string(number) + (flag ? " true" : " false"));
    }
    void OnNumberAmount(int32_t number, float amount)
    {
        // std::to_string prints a float with six decimals, so 0.25f is logged as "0.250000" and
        // the expected texts must be spelled that way.
        Hear(std::to_string(number) + " " + std::to_string(amount));
    }
    void Hear(const std::string& what) { heard.push_back(std::to_string(tag) + " " + what); }
};

// HandlerOf finds the handlers by these names, so a renamed method has to change here and in the
// tests. Hear is left out, as it is only called from C++.
void RegisterPluginTestClasses(script_runtime::ImageBuilder& image)
{
    image.Class<PluginListener, ScriptingObject>("", "PluginListener")
        .Field<&PluginListener::tag>("tag")
        .Method<&PluginListener::OnFlag>("OnFlag")
        .Method<&PluginListener::OnNumberFlag>("OnNumberFlag")
        .Method<&PluginListener::OnNumberAmount>("OnNumberAmount");
}

class PlatformPluginStubTest : public ServicesTest
{
protected:
    PlatformPluginStubTest() : ServicesTest(&RegisterPluginTestClasses) {}

    void SetUp() override
    {
        ServicesTest::SetUp();
        PluginListener::heard.clear();
    }

    void TearDown() override
    {
        // Dropped before the base tears down, so that no handler of this test stays in the static
        // fields for the next one.
        Stub::PlatformPluginCallbackA = nullptr;
        Stub::PlatformPluginCallbackB = nullptr;
        Stub::PlatformPluginCallbackC = nullptr;
        ServicesTest::TearDown();
    }

    // Makes a new listener on each call and binds it to the named method. The delegate is created
    // with Handler's own class, which is what makes the downcast valid. The count of -1 matches
    // any number of parameters, so the same lookup serves OnFlag with one and OnNumberFlag with
    // two.
    template <typename Handler> static Handler* HandlerOf(int32_t tag, const char* method)
    {
        auto* listener = script_runtime::New<PluginListener>();
        listener->tag = tag;
        return static_cast<Handler*>(OxlenEngine::Delegate::Create(
            script_runtime::ClassOf<Handler>(), listener,
            ScriptingClassFindMethod(script_runtime::ClassOf<PluginListener>(), method, -1)));
    }

    // Combining leaves both arguments as they were and returns a chain that calls a before b.
    template <typename Handler> static Handler* Chain(Handler* a, Handler* b)
    {
        return static_cast<Handler*>(OxlenEngine::Delegate::Combine(a, b));
    }
    // Returns the shortened chain instead of changing a, so callers must assign the result back to
    // the field.
    template <typename Handler> static Handler* Without(Handler* a, Handler* b)
    {
        return static_cast<Handler*>(OxlenEngine::Delegate::Remove(a, b));
    }
};
} // namespace

TEST_F(PlatformPluginStubTest,
       EachRaiserCallsItsChainInOrderWithoutRemovedHandlersAndAnEmptyFieldRaisesNothing)
{
    ReportCapture reports;
    using A = Morrowcart::PlatformPluginFlagHandler;
    using B = Morrowcart::PlatformPluginNumberFlagHandler;
    using C = Morrowcart::PlatformPluginNumberAmountHandler;
    // The first handlers are kept in variables because removing them later needs the same
    // delegates.
    A* firstA = HandlerOf<A>(1, "OnFlag");
    B* firstB = HandlerOf<B>(1, "OnNumberFlag");
    C* firstC = HandlerOf<C>(1, "OnNumberAmount");
    Stub::PlatformPluginCallbackA = Chain(firstA, HandlerOf<A>(2, "OnFlag"));
    Stub::PlatformPluginCallbackB = Chain(firstB, HandlerOf<B>(2, "OnNumberFlag"));
    Stub::PlatformPluginCallbackC = Chain(firstC, HandlerOf<C>(2, "OnNumberAmount"));
    Stub::RaiseCallbackA(true);
    Stub::RaiseCallbackB(-4, false);
    Stub::RaiseCallbackC(9, 0.25f);
    // Each raiser finishes its whole chain, listener 1 then listener 2, before the next raiser
    // runs.
    EXPECT_EQ(PluginListener::heard, (std::vector<std::string>{"1 true", "2 true", "1 -4 false", "2 -4 false",
                                                               "1 9 0.250000", "2 9 0.250000"}));

    PluginListener::heard.clear();
    Stub::PlatformPluginCallbackA = Without(Stub::PlatformPluginCallbackA, firstA);
    Stub::PlatformPluginCallbackB = Without(Stub::PlatformPluginCallbackB, firstB);
    Stub::PlatformPluginCallbackC = Without(Stub::PlatformPluginCallbackC, firstC);
    Stub::RaiseCallbackA(false);
    Stub::RaiseCallbackB(3, true);
    Stub::RaiseCallbackC(0, -1.5f);
    // Only listener 2 is left in each chain, and it still receives the arguments unchanged.
    EXPECT_EQ(PluginListener::heard, (std::vector<std::string>{"2 false", "2 3 true", "2 0 -1.500000"}));

    PluginListener::heard.clear();
    // A field without handlers is null, and raising it must be a quiet no-op rather than a null
    // reference.
    Stub::PlatformPluginCallbackA = nullptr;
    Stub::PlatformPluginCallbackB = nullptr;
    Stub::PlatformPluginCallbackC = nullptr;
    Stub::RaiseCallbackA(true);
    Stub::RaiseCallbackB(1, true);
    Stub::RaiseCallbackC(1, 1.0f);
    EXPECT_TRUE(PluginListener::heard.empty());
    reports.ExpectNoReports();
}

TEST_F(PlatformPluginStubTest, TheElevenOperationsRunFromScriptsAndChangeNothing)
{
    ReportCapture reports;
    auto* a = HandlerOf<Morrowcart::PlatformPluginFlagHandler>(1, "OnFlag");
    auto* b = HandlerOf<Morrowcart::PlatformPluginNumberFlagHandler>(1, "OnNumberFlag");
    auto* c = HandlerOf<Morrowcart::PlatformPluginNumberAmountHandler>(1, "OnNumberAmount");
    Stub::PlatformPluginCallbackA = a;
    Stub::PlatformPluginCallbackB = b;
    Stub::PlatformPluginCallbackC = c;

    // Looks the stub up by name in the game's image, with an empty namespace, so the operations
    // are reached the way scripts reach them.
    ScriptingClass* stubClass = ScriptingClassFromName(
        script_runtime::FindImage(Morrowcart::kMorrowcartImageName), "", "PlatformPluginStub");
    ASSERT_NE(stubClass, nullptr);
    // The table below stores the addresses of these three locals, so they must stay alive until
    // the loop ends.
    bool flag = true;
    int32_t number = 7;
    float amount = 0.5f;
    // Value arguments are passed to the invoke call by pointer, in parameter order. The length of
    // each list also serves as the parameter count for the lookup.
    const struct
    {
        const char* name;
        std::vector<void*> arguments;
    } operations[] = {
        {"Initialise", {}},
        {"Shutdown", {}},
        {"SetEnabled", {&flag}},
        {"SetOption", {&number, &flag}},
        {"SetAmount", {&number, &amount}},
        {"Request", {&number}},
        {"Cancel", {&number}},
        {"ShowPanel", {}},
        {"HidePanel", {}},
        {"Pause", {&flag}},
        {"Refresh", {}},
    };
    for (const auto& [name, arguments] : operations)
    {
        ScriptingMethod method =
            ScriptingClassFindMethod(stubClass, name, static_cast<int32_t>(arguments.size()));
        ASSERT_NE(method, nullptr) << name;
        ScriptingObject* exception = nullptr;
        // The table is const while the invoke call takes a mutable argument array, so each pass
        // works on a copy.
        std::vector<void*> passed = arguments;
        // The operations are static, so no instance is given, and they return nothing, which reads
        // as null. A raised exception would come back through the last argument rather than as a
        // C++ throw.
        EXPECT_EQ(ScriptingMethodInvoke(method, nullptr, passed.data(), &exception), nullptr) << name;
        EXPECT_EQ(exception, nullptr) << name;
    }
    EXPECT_EQ(Stub::PlatformPluginCallbackA, a);
    EXPECT_EQ(Stub::PlatformPluginCallbackB, b);
    EXPECT_EQ(Stub::PlatformPluginCallbackC, c);
    // The listeners were attached throughout, so an empty log shows that no operation raised a
    // callback.
    EXPECT_TRUE(PluginListener::heard.empty());
    reports.ExpectNoReports();
}
