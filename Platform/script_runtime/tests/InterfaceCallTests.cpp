/*
 * Checks the tables of function pointers through which C++ calls an interface's members on a
 * script object. One macro list produces the table type, the table of an implementing class and
 * the interface's method records, so their members and order agree. Registration files tables with
 * classes, and CallsOf finds one through the class of an object. The classes cover an own table,
 * an inherited one, a replaced one and none at all; the last test covers class relations across a
 * restart.
 */
#include "Platform/script_runtime/InterfaceCalls.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Runtime.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace
{
struct ICounter : script_runtime::ScriptInterface
{
};
struct INamed : script_runtime::ScriptInterface
{
};

// A row gives the table member, the class method behind it and the signature without the object.
// The first row makes Add(counter, 3) on the table call counter's AddTo(3).
#define TEST_COUNTER_CALLS(X)                                                                                \
    X(Add, AddTo, int32_t(int32_t))                                                                          \
    X(count, get_count, int32_t())

struct CounterCalls
{
    TEST_COUNTER_CALLS(OXLEN_INTERFACE_CALL_ENTRY)
};

// A variable template gives one table with a fixed address for each T, so the tests can compare
// addresses to see which class's table was found.
template <typename T> constexpr CounterCalls kCounterCallsOf = {TEST_COUNTER_CALLS(OXLEN_INTERFACE_CALL_OF)};

struct Counter : ScriptingObject
{
    int32_t total;

    int32_t AddTo(int32_t amount) { return total += amount; }
    int32_t get_count() const { return total; }
};

// Counts twice what it is given.
struct DoubleCounter : Counter
{
    // Hides the base method instead of overriding it, as neither is virtual. A call reaches this
    // version only through DoubleCounter's own type or table; Counter's table would add the amount
    // once.
    int32_t AddTo(int32_t amount) { return total += 2 * amount; }
};

struct CounterChild : Counter
{
};
struct Uncounted : ScriptingObject
{
};

void RegisterCounters(script_runtime::ImageBuilder& image)
{
    using script_runtime::ClassOf;
    image.Interface<ICounter>("Tests", "ICounter") TEST_COUNTER_CALLS(OXLEN_INTERFACE_ABSTRACT_METHOD);
    image.Interface<INamed>("Tests", "INamed");
    // Implements and InterfaceCalls are separate steps: one declares the relation, the other files
    // the table. The table is kept by address, so it has to outlive the runtime.
    image.Class<Counter, ScriptingObject>("Tests", "Counter")
        .Implements(ClassOf<ICounter>())
        .InterfaceCalls(ClassOf<ICounter>(), &kCounterCallsOf<Counter>);
    image.Class<CounterChild, Counter>("Tests", "CounterChild");
    image.Class<DoubleCounter, Counter>("Tests", "DoubleCounter")
        .InterfaceCalls(ClassOf<ICounter>(), &kCounterCallsOf<DoubleCounter>);
    image.Class<Uncounted, ScriptingObject>("Tests", "Uncounted");
}

// The counters again, with Uncounted naming itself once it was asked whether it is named.
void RegisterNamedUncounted(script_runtime::ImageBuilder& image)
{
    using script_runtime::ClassOf;
    image.Interface<ICounter>("Tests", "ICounter") TEST_COUNTER_CALLS(OXLEN_INTERFACE_ABSTRACT_METHOD);
    image.Interface<INamed>("Tests", "INamed");
    auto uncounted = image.Class<Uncounted, ScriptingObject>("Tests", "Uncounted");
    // Asking before Implements makes sure a "no" has already been given for this pair. The restart
    // test then expects "yes", so an answer remembered from here must not outlast the change.
    EXPECT_FALSE(script_runtime::IsSubclassOf(ClassOf<Uncounted>(), ClassOf<INamed>()));
    uncounted.Implements(ClassOf<INamed>());
}

class InterfaceCallTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const script_runtime::ImageDefinition images[] = {{"Counters.dll", &RegisterCounters}};
        script_runtime::Initialize("Test Domain", images, 1);
    }
    void TearDown() override { script_runtime::Shutdown(); }

    template <typename T> static const CounterCalls* CallsOf(T* object)
    {
        return script_runtime::InterfaceCallsOf<ICounter, CounterCalls>(object);
    }
};

TEST_F(InterfaceCallTest, AnObjectsClassAnswersItsOwnTableOrTheOneItInherits)
{
    auto* counter = script_runtime::New<Counter>();
    auto* child = script_runtime::New<CounterChild>();
    auto* doubler = script_runtime::New<DoubleCounter>();

    EXPECT_EQ(CallsOf(counter), &kCounterCallsOf<Counter>);
    EXPECT_EQ(CallsOf(child), &kCounterCallsOf<Counter>);
    // A table filed by a derived class replaces the inherited one for that class alone.
    EXPECT_EQ(CallsOf(doubler), &kCounterCallsOf<DoubleCounter>);
    EXPECT_EQ(CallsOf(script_runtime::New<Counter>()), &kCounterCallsOf<Counter>);

    EXPECT_EQ(CallsOf(script_runtime::New<Uncounted>()), nullptr);
    // The type argument is spelled out because T cannot be deduced from nullptr.
    EXPECT_EQ(CallsOf<Counter>(nullptr), nullptr);
    // The object does have a table, but for ICounter; lookup goes by interface as well as by
    // class.
    EXPECT_EQ(script_runtime::FindInterfaceCalls(counter, script_runtime::ClassOf<INamed>()), nullptr);
}

TEST_F(InterfaceCallTest, TheEntriesMadeFromTheListCallEachClasssOwnMembers)
{
    auto* counter = script_runtime::New<Counter>();
    auto* doubler = script_runtime::New<DoubleCounter>();

    EXPECT_EQ(CallsOf(counter)->Add(counter, 3), 3);
    EXPECT_EQ(CallsOf(doubler)->Add(doubler, 3), 6);
    // DoubleCounter has no get_count of its own, so this entry calls the inherited one and reads
    // the 6 left by Add.
    EXPECT_EQ(CallsOf(doubler)->count(doubler), 6);

    // The interface's methods are the list's members, in its order.
    ScriptingClass* counterInterface = script_runtime::ClassOf<ICounter>();
    ASSERT_EQ(counterInterface->methods.size(), 2u);
    EXPECT_EQ(counterInterface->methods[0]->name, "AddTo");
    EXPECT_EQ(counterInterface->methods[0]->GetParameterCount(), 1);
    EXPECT_EQ(counterInterface->methods[1]->name, "get_count");
}

TEST_F(InterfaceCallTest, ALaterTableOfAnInterfaceReplacesTheClasssOwn)
{
    // The lambdas capture nothing and so convert to the plain function pointers of the table, in
    // the list's order: Add, then count. Static storage keeps the filed address valid until
    // TearDown, after this function has returned.
    static constexpr CounterCalls kReplacement = {
        [](ScriptingObject*, int32_t) { return -1; },
        [](ScriptingObject*) { return -2; },
    };
    ScriptingClass* counterClass = script_runtime::ClassOf<Counter>();
    script_runtime::FileInterfaceCalls(counterClass, script_runtime::ClassOf<ICounter>(), &kReplacement);
    script_runtime::FileInterfaceCalls(counterClass, script_runtime::ClassOf<INamed>(), &kReplacement);

    auto* counter = script_runtime::New<Counter>();
    EXPECT_EQ(CallsOf(counter), &kReplacement);
    // Three tables were filed for this class, one at registration and two here, yet there are two
    // entries: the second ICounter table took the place of the first, and INamed got its own.
    // Counter does not implement INamed, and the lookup still finds that table.
    EXPECT_EQ(counterClass->interfaceCalls.size(), 2u);
    EXPECT_EQ(script_runtime::FindInterfaceCalls(counter, script_runtime::ClassOf<INamed>()), &kReplacement);
}
TEST_F(InterfaceCallTest, ClassRelationsAreAnsweredAfreshOnceAClassChangesOrAnotherRuntimeStarts)
{
    using script_runtime::ClassOf;
    // These questions are asked so that answers exist before the restart. The one about Uncounted
    // and INamed is false here and has to be true afterwards.
    EXPECT_TRUE(script_runtime::IsSubclassOf(ClassOf<CounterChild>(), ClassOf<ICounter>()));
    EXPECT_FALSE(script_runtime::IsSubclassOf(ClassOf<Uncounted>(), ClassOf<INamed>()));
    EXPECT_FALSE(script_runtime::IsSubclassOf(ClassOf<Uncounted>(), ClassOf<ICounter>()));

    // The classes of a new runtime are new classes, wherever they were made.
    script_runtime::Shutdown();
    const script_runtime::ImageDefinition images[] = {{"Counters.dll", &RegisterNamedUncounted}};
    // This second runtime is the one that TearDown shuts down.
    script_runtime::Initialize("Test Domain", images, 1);
    EXPECT_TRUE(script_runtime::IsSubclassOf(ClassOf<Uncounted>(), ClassOf<INamed>()));
    EXPECT_FALSE(script_runtime::IsSubclassOf(ClassOf<Uncounted>(), ClassOf<ICounter>()));
}
} // namespace
