/*
 * Drives iterator methods written as C++ coroutines through the runtime's invocation path.
 * Invoking such a method gives an enumerator; MoveNext and get_Current are then invoked on it
 * through the method records of the enumerator interface. The coroutines log to a shared list of
 * steps and tracked objects report their finalised ids, which lets the tests tell when a body ran,
 * when its frame was destroyed and when an object it held was collected.
 */
#include "Platform/script_runtime/Enumerator.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Heap.h"
#include "Platform/script_runtime/Invocation.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Runtime.h"
#include "Runtime/testsupport/script_runtime/TestScripts.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using namespace script_runtime;
using ::testing::ElementsAre;

namespace
{
std::vector<std::string>& Steps()
{
    static std::vector<std::string> steps;
    return steps;
}

// Logs its destruction: shows when a frame holding it is destroyed.
struct FrameGuard
{
    ~FrameGuard() { Steps().push_back("frame destroyed"); }
};

// Iterator methods of a script class.
struct Routines : ScriptingObject
{
    // The log lines are part of the coroutine body, so they appear only as it is stepped. With
    // count 2 the first step logs "started" and yields 0, the second yields 1, and the third logs
    // "finished" and ends.
    ScriptIterator Count(int32_t count)
    {
        Steps().push_back("started");
        for (int32_t i = 0; i < count; ++i)
            co_yield BoxValue(i);
        Steps().push_back("finished");
    }

    ScriptIterator FailAfterOne()
    {
        // A null item is still an item: this step counts as a successful move, and the exception
        // comes on the next one.
        co_yield nullptr;
        RaiseCoreException("System", "NotSupportedException", "stepped too far");
    }

    // Holds a managed object in its frame across its yields.
    static ScriptIterator HoldLocal(int32_t id)
    {
        // Constructed on the first step, not when the method is invoked, so a frame that was never
        // stepped would log nothing.
        FrameGuard guard;
        auto* tracked = New<test_scripts::Tracked>();
        tracked->id = id;
        // The local pointer has to outlive this suspension because the next step yields it. Until
        // then the suspended frame is what refers to the object.
        co_yield nullptr;
        co_yield tracked;
    }
};

void RegisterIterators(ImageBuilder& image)
{
    image.Class<Routines, ScriptingObject>("Tests", "Routines")
        .Method<&Routines::Count>("Count")
        .Method<&Routines::FailAfterOne>("FailAfterOne")
        .Method<&Routines::HoldLocal>("HoldLocal");
}

class EnumeratorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const ImageDefinition images[] = {{test_scripts::kImageName, &test_scripts::RegisterTestScripts},
                                          {"Iterators.dll", &RegisterIterators}};
        Initialize("Test Domain", images, 2);
        // Cleared at the start rather than the end of a test, because shutting down the previous
        // runtime can itself finalise objects and add entries.
        Steps().clear();
        test_scripts::FinalizedIds().clear();
    }
    void TearDown() override { Shutdown(); }

    // Answers null for a name that is not registered. The tests pass the result straight to
    // Invoke, so a new iterator has to be added to RegisterIterators too.
    static ScriptingMethodInfo* Method(const char* name)
    {
        for (ScriptingMethodInfo* method : ClassOf<Routines>()->methods)
            if (method->name == name)
                return method;
        return nullptr;
    }

public:
    // Public because StepAndReadLocal, a free function outside the fixture, uses it as well.
    static ScriptingMethodInfo* InterfaceMethod(ScriptingClass* interfaceClass, const char* name)
    {
        for (ScriptingMethodInfo* method : interfaceClass->methods)
            if (method->name == name)
                return method;
        return nullptr;
    }

protected:
    // MoveNext through IEnumerator, as the engine calls it; false also when it threw.
    static bool MoveNext(ScriptingObject* enumerator, ScriptingObject** exception)
    {
        ScriptingObject* moved = Invoke(InterfaceMethod(ClassOf<ScriptingEnumeratorInterface>(), "MoveNext"),
                                        enumerator, nullptr, exception);
        // The result is a boxed bool whose value lies 16 bytes into the object, behind the header.
        // The null check comes first, as there is no box to read when the call threw.
        return moved != nullptr && *reinterpret_cast<bool*>(reinterpret_cast<uint8_t*>(moved) + 16);
    }
    static ScriptingObject* Current(ScriptingObject* enumerator)
    {
        ScriptingObject* exception = nullptr;
        return Invoke(InterfaceMethod(ClassOf<ScriptingEnumeratorInterface>(), "get_Current"), enumerator,
                      nullptr, &exception);
    }
};

TEST_F(EnumeratorTest, NothingRunsBeforeTheFirstStepAndEachYieldSetsCurrent)
{
    ScriptingMethodInfo* count = Method("Count");
    // Metadata shows the method as returning the enumerator interface, although its C++ return
    // type is ScriptIterator.
    EXPECT_EQ(count->returnType()->typeClass, ClassOf<ScriptingEnumeratorInterface>());

    Routines* routines = New<Routines>();
    int32_t two = 2;
    // A value-type argument is passed as the address of its value, so the array holds a pointer to
    // the integer.
    void* arguments[] = {&two};
    ScriptingObject* exception = nullptr;
    ScriptingObject* enumerator = Invoke(count, routines, arguments, &exception);
    ASSERT_NE(enumerator, nullptr);
    EXPECT_TRUE(IsSubclassOf(enumerator->GetClass(), ClassOf<ScriptingEnumeratorInterface>()));
    EXPECT_TRUE(IsSubclassOf(enumerator->GetClass(), ClassOf<ScriptingDisposableInterface>()));
    EXPECT_TRUE(Steps().empty());

    std::vector<int32_t> values;
    // Runs three moves for a count of 2: two succeed with 0 and 1, and the third ends the loop.
    while (MoveNext(enumerator, &exception))
        values.push_back(*reinterpret_cast<int32_t*>(reinterpret_cast<uint8_t*>(Current(enumerator)) + 16));
    EXPECT_EQ(exception, nullptr);
    EXPECT_THAT(values, ElementsAre(0, 1));
    EXPECT_THAT(Steps(), ElementsAre("started", "finished"));
    // Moving past the end keeps answering false and does not restart the body.
    EXPECT_FALSE(MoveNext(enumerator, &exception));
}

TEST_F(EnumeratorTest, ResettingRaisesNotSupportedAndTheMethodKeepsItsPlace)
{
    ScriptingObject* exception = nullptr;
    int32_t two = 2;
    void* arguments[] = {&two};
    ScriptingObject* enumerator = Invoke(Method("Count"), New<Routines>(), arguments, &exception);
    ASSERT_TRUE(MoveNext(enumerator, &exception));
    Invoke(InterfaceMethod(ClassOf<ScriptingEnumeratorInterface>(), "Reset"), enumerator, nullptr,
           &exception);
    ASSERT_NE(exception, nullptr);
    EXPECT_EQ(exception->GetClass()->name, "NotSupportedException");
    // The first move yielded 0. Getting 1 here, not 0 again, shows that the refused Reset left the
    // position unchanged.
    ASSERT_TRUE(MoveNext(enumerator, &exception));
    EXPECT_EQ(*reinterpret_cast<int32_t*>(reinterpret_cast<uint8_t*>(Current(enumerator)) + 16), 1);
}

TEST_F(EnumeratorTest, AnExceptionInsideComesOutOfMoveNextAndEndsTheMethod)
{
    ScriptingObject* exception = nullptr;
    ScriptingObject* enumerator = Invoke(Method("FailAfterOne"), New<Routines>(), nullptr, &exception);
    EXPECT_TRUE(MoveNext(enumerator, &exception));
    EXPECT_FALSE(MoveNext(enumerator, &exception));
    ASSERT_NE(exception, nullptr);
    EXPECT_EQ(exception->GetClass()->name, "NotSupportedException");
    // The exception slot still holds the earlier exception when this call starts. Finding it null
    // afterwards shows that a call which raises nothing clears it, and that the ended method does
    // not raise again.
    EXPECT_FALSE(MoveNext(enumerator, &exception));
    EXPECT_EQ(exception, nullptr);
}

// Starts the method in a frame of its own and steps it once; only the handle keeps its enumerator.
[[gnu::noinline]] uint32_t StartHolding(ScriptingMethodInfo* method, ScriptingMethodInfo* moveNext,
                                        int32_t id)
{
    int32_t argument = id;
    void* arguments[] = {&argument};
    ScriptingObject* exception = nullptr;
    // HoldLocal is static, so there is no target object.
    ScriptingObject* enumerator = Invoke(method, nullptr, arguments, &exception);
    // This step stops the body at its first yield, with both the guard and the tracked object live
    // in the frame.
    Invoke(moveNext, enumerator, nullptr, &exception);
    return NewHandle(enumerator);
}

// Steps the enumerator of the handle once more and reads the id of the object it yields.
[[gnu::noinline]] int32_t StepAndReadLocal(uint32_t handle)
{
    ScriptingObject* enumerator = GetHandleTarget(handle);
    ScriptingObject* exception = nullptr;
    Invoke(EnumeratorTest::InterfaceMethod(ClassOf<ScriptingEnumeratorInterface>(), "MoveNext"), enumerator,
           nullptr, &exception);
    ScriptingObject* local =
        Invoke(EnumeratorTest::InterfaceMethod(ClassOf<ScriptingEnumeratorInterface>(), "get_Current"),
               enumerator, nullptr, &exception);
    // The fallback of -1 differs from the id 7 used by the test, so a missing item cannot pass for
    // the right one.
    return local != nullptr ? static_cast<test_scripts::Tracked*>(local)->id : -1;
}

// Writes zeroes over the stack area that earlier calls used, since a conservative scan would take
// a stale pointer there for a reference. The volatile buffer keeps the compiler from dropping the
// writes, and noinline gives it a frame of its own below the caller.
[[gnu::noinline]] void ClearStack()
{
    volatile char buffer[64 * 1024];
    for (size_t i = 0; i < sizeof(buffer); ++i)
        buffer[i] = 0;
}

// Repeats the collection because objects can become free in stages: the tracked object stays
// reachable until the enumerator's frame is gone, so a single round may not finalise both.
void CollectAndDrain()
{
    ClearStack();
    for (int i = 0; i < 3; ++i)
    {
        CollectGarbage();
        RunPendingFinalizers();
    }
}

TEST_F(EnumeratorTest, ManagedLocalsOfASuspendedFrameSurviveAndAnUnfinishedFrameGoesWithItsEnumerator)
{
    uint32_t handle = StartHolding(Method("HoldLocal"),
                                   InterfaceMethod(ClassOf<ScriptingEnumeratorInterface>(), "MoveNext"), 7);
    // The only intended path to the object now runs from the handle through the enumerator and its
    // suspended frame to the local.
    CollectAndDrain();
    EXPECT_TRUE(test_scripts::FinalizedIds().empty());
    EXPECT_EQ(StepAndReadLocal(handle), 7);

    FreeHandle(handle);
    CollectAndDrain();
    // The body was stepped twice and is still suspended at its second yield, so this entry comes
    // from destroying an unfinished frame, not from the body reaching its end.
    EXPECT_THAT(Steps(), ElementsAre("frame destroyed"));
    EXPECT_THAT(test_scripts::FinalizedIds(), ElementsAre(7));
}
} // namespace
