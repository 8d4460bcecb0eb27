/*
 * Runs script methods through Invoke and checks what comes back: a result, or the exception
 * written through the out parameter when the call raises. Further tests unbox a value as the wrong
 * class, register one class name twice, and run a liveness scan whose callback gathers ids through
 * its userData pointer. The fixture starts the runtime before each test and shuts it down
 * afterwards, so no script object may be kept from one test to the next.
 */
#include "Platform/script_runtime/Invocation.h"

#include "Platform/script_runtime/Liveness.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "support/RuntimeFixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstring>

using namespace script_runtime;
using test_scripts::Animal;
using test_scripts::Tracked;

namespace
{
// Compares names only and answers the first match in the class's method list, so overloads cannot
// be told apart here. Null when no method has the name.
ScriptingMethodInfo* MethodNamed(ScriptingClass* scriptClass, const char* name)
{
    for (ScriptingMethodInfo* method : scriptClass->methods)
        if (method->name == name)
            return method;
    return nullptr;
}

TEST_F(ScriptRuntimeTest, AnExceptionSurvivesCollectionsMadeWhileItsStackUnwinds)
{
    ScriptingMethodInfo* method = MethodNamed(ClassOf<test_scripts::Probe>(), "ThrowWhileCollecting");
    // Starts as a non-null junk pointer, so the checks below can hold only if Invoke overwrites
    // the out parameter.
    ScriptingObject* exception = reinterpret_cast<ScriptingObject*>(1);
    EXPECT_EQ(Invoke(method, nullptr, nullptr, &exception), nullptr);
    ASSERT_NE(exception, nullptr);
    EXPECT_EQ(exception->GetClass()->name, "NotSupportedException");
    auto* scriptException = static_cast<ScriptingException*>(exception);
    EXPECT_EQ(StringToUtf8(scriptException->message), "raised before the collection");
    EXPECT_EQ(StringToUtf8(scriptException->stackTrace), "Tests.Probe:ThrowWhileCollecting()\n");
}

TEST_F(ScriptRuntimeTest, AbstractAndNullTargetCallsComeBackAsExceptions)
{
    ScriptingClass* enumerator = ClassOf<ScriptingEnumeratorInterface>();
    ScriptingObject* exception = nullptr;

    // Through the interface's method the object's implementation runs.
    auto* dog = New<test_scripts::Dog>();
    dog->legs = 2;
    ScriptingObject* result = Invoke(MethodNamed(enumerator, "MoveNext"), dog, nullptr, &exception);
    EXPECT_EQ(exception, nullptr);
    EXPECT_TRUE(Unbox<bool>(result));

    // An object of a class without an implementation.
    Invoke(MethodNamed(enumerator, "MoveNext"), New<Tracked>(), nullptr, &exception);
    ASSERT_NE(exception, nullptr);
    EXPECT_EQ(exception->GetClass()->name, "MissingMethodException");

    // exception still holds the MissingMethodException of the previous call, so it is the class
    // name below, not the null check, that proves this call wrote its own.
    Invoke(MethodNamed(ClassOf<Animal>(), "GetLegs"), nullptr, nullptr, &exception);
    ASSERT_NE(exception, nullptr);
    EXPECT_EQ(exception->GetClass()->name, "NullReferenceException");
}

TEST_F(ScriptRuntimeTest, AnObjectPassesThroughAnInterfaceTypeItsClassDoesNotDeriveFromInCpp)
{
    // Dog implements IEnumerator as a script class only; the argument and the result keep its address.
    auto* dog = New<test_scripts::Dog>();
    // A reference argument goes into the array as the object pointer itself, not as the address of
    // a variable holding it.
    void* arguments[] = {dog};
    ScriptingObject* exception = nullptr;
    ScriptingObject* result =
        Invoke(MethodNamed(ClassOf<test_scripts::Probe>(), "PassRoutine"), nullptr, arguments, &exception);
    EXPECT_EQ(exception, nullptr);
    EXPECT_EQ(result, dog);
}

TEST_F(ScriptRuntimeTest, UnboxingTakesOnlyTheExactClass)
{
    ScriptingObject* boxed = BoxValue<int32_t>(17);
    EXPECT_EQ(Unbox<int32_t>(boxed), 17);
    // The unary plus turns each captureless lambda into a plain function pointer. Without it the
    // two lambdas would have different types and could not share one initialiser list.
    for (auto unbox : {+[](ScriptingObject* value) { Unbox<uint32_t>(value); },
                       +[](ScriptingObject* value) { Unbox<test_scripts::Mood>(value); }})
    {
        try
        {
            unbox(boxed);
            ADD_FAILURE() << "unboxed to another class";
        }
        catch (const ScriptExceptionCarrier& carrier)
        {
            EXPECT_EQ(carrier.GetException()->GetClass()->name, "InvalidCastException");
        }
    }
}

TEST_F(ScriptRuntimeTest, ASecondClassOfOneNameInAnImageIsRefusedWithAReport)
{
    ConsoleCapture console;
    ScriptingImage image("Twice.dll");
    ImageBuilder builder(image);
    ScriptingClass* first = builder.PlainClass("Tests", "Twice", ClassOf<ScriptingObject>()).Get();
    // The refused registration yields a null class, and the checks after it show that the first
    // class stays the one found and the only one listed.
    EXPECT_EQ(builder.PlainClass("Tests", "Twice", ClassOf<ScriptingObject>()).Get(), nullptr);
    EXPECT_EQ(image.FindClass("Tests", "Twice"), first);
    EXPECT_EQ(image.classes.size(), 1u);
    EXPECT_TRUE(console.Contains("The class Tests.Twice is already registered in Twice.dll"));
}

struct Found
{
    std::vector<int32_t> ids;
    int32_t batches = 0;
};

// May be called several times for one scan, so it appends to the record behind userData. The cast
// to Tracked relies on the scan's filter class being Tracked.
void Collect(ScriptingObject** objects, int32_t count, void* userData)
{
    auto* found = static_cast<Found*>(userData);
    ++found->batches;
    for (int32_t i = 0; i < count; ++i)
        found->ids.push_back(static_cast<Tracked*>(objects[i])->id);
}

Tracked* MakeTracked(int32_t id, Tracked* next)
{
    Tracked* tracked = New<Tracked>();
    tracked->id = id;
    tracked->next = next;
    return tracked;
}

TEST_F(ScriptRuntimeTest, TheLivenessScanFollowsFieldsArraysAndStaticsAndReportsTheFilterClassInBatches)
{
    // A cycle 1 -> 2 -> 3 -> 1 held by an array of objects; 9 is held by nothing the scan sees.
    Tracked* third = MakeTracked(3, nullptr);
    Tracked* first = MakeTracked(1, MakeTracked(2, third));
    third->next = first;
    // The second slot holds an Animal, which the filter must keep out of the reported ids.
    auto* array =
        static_cast<ScriptingArrayOf<ScriptingObject*>*>(AllocateArray(ClassOf<ScriptingObject>(), 2));
    (*array)[0] = first;
    (*array)[1] = New<Animal>();
    Tracked* unreachable = MakeTracked(9, nullptr);
    (void)unreachable;

    // Static, so that the captureless lambdas below can count in them and still convert to plain
    // function pointers.
    static int32_t stops = 0;
    static int32_t starts = 0;
    Found found;
    LivenessState* state = BeginLiveness(
        ClassOf<Tracked>(), 2, &Collect, &found, [] { ++stops; }, [] { ++starts; });
    MarkFromRoot(array, state);
    // This object was already reached through the array. Marking it again must not report it
    // twice, as the exact list of ids below confirms.
    MarkFromRoot(first, state);
    MarkFromStatics(state);
    EndLiveness(state);

    // Sorted first, so the test does not depend on the order in which the scan reports objects.
    std::sort(found.ids.begin(), found.ids.end());
    EXPECT_EQ(found.ids, (std::vector<int32_t>{1, 2, 3}));
    // Three objects with a batch limit of 2 need two calls: one with two objects and one with the
    // remaining one.
    EXPECT_EQ(found.batches, 2);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(starts, 1);
}
} // namespace
