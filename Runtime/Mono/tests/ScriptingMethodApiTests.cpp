/*
 * Exercises the method side of the scripting API on a running script runtime: finding methods by
 * name, parameter count and flags, resolving virtual methods for an object, invoking them and
 * constructing objects. Arguments travel as a raw pointer array or as a ScriptingArguments list,
 * value results come back boxed, and exceptions come back through an out parameter. The expected
 * strings and numbers depend on the fixture's script classes, such as Probe, Animal and
 * SearchDerived, so a change there has to be matched here.
 */
#include "Runtime/Mono/ScriptingApi.h"
#include "Runtime/Mono/ScriptingArguments.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "support/MonoFixture.h"

#include <string>

namespace
{
using test_scripts::Point;

// Turns a search result into text that fits in a table: the declaring class, the parameter count
// and an "s" for a static method. A two-parameter instance method of SearchDerived becomes
// "SearchDerived/2", a static one without parameters in SearchBase becomes "SearchBase/0s", and a
// failed search becomes "null".
std::string Identify(ScriptingMethod method)
{
    if (method == nullptr)
        return "null";
    return std::string(ScriptingClassGetName(ScriptingMethodGetClass(method))) + "/" +
           std::to_string(ScriptingMethodGetParameterCount(method)) +
           (ScriptingMethodIsInstance(method) ? "" : "s");
}

TEST_F(ScriptingApiTest, MethodSearchByNameCountAndFlags)
{
    ScriptingClass* derived = SearchClass("Search", "SearchDerived");
    ScriptingClass* base = SearchClass("Search", "SearchBase");
    // One search for "Find". A parameterCount of -1 accepts any count, and the flags narrow the
    // search further. The search climbs from the given class to its base unless
    // kSearchThisClassOnly is set: {derived, 0} reaches the static method in SearchBase, while the
    // same search with that flag ends in null. With kSearchInstanceOnly and count 0 it is also
    // null, because the parameterless method is static.
    struct Case
    {
        ScriptingClass* scriptClass;
        int32_t parameterCount;
        int32_t flags;
        const char* found;
    } cases[] = {
        // The generic definition declared first in the derived class is never a match.
        {derived, -1, 0, "SearchDerived/2"},
        {derived, 0, 0, "SearchBase/0s"},
        {derived, 1, 0, "SearchBase/1"},
        {derived, -1, kSearchThisClassOnly, "SearchDerived/2"},
        {derived, 0, kSearchThisClassOnly, "null"},
        {derived, -1, kSearchStaticOnly, "SearchBase/0s"},
        {derived, -1, kSearchParameterlessOnly, "SearchBase/0s"},
        {derived, -1, kSearchInstanceOnly, "SearchDerived/2"},
        {derived, 0, kSearchInstanceOnly, "null"},
        {base, -1, kSearchInstanceOnly | kSearchThisClassOnly, "SearchBase/1"},
        {base, 2, 0, "null"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            Identify(ScriptingClassFindMethodWithFlags(c.scriptClass, "Find", c.parameterCount, c.flags)),
            c.found)
            << ScriptingClassGetName(c.scriptClass) << " " << c.parameterCount << " " << c.flags;

    EXPECT_EQ(ScriptingFindMethod(nullptr, "Find", 0), nullptr);
    EXPECT_EQ(Identify(ScriptingFindMethod(derived, "Find", kSearchStaticOnly)), "SearchBase/0s");
    // The last argument is a limit that is itself left out of the search. Null sets no limit, base
    // still leaves derived to be searched, and derived as its own limit leaves nothing.
    EXPECT_EQ(Identify(ScriptingFindMethodBelow("Find", derived, nullptr)), "SearchDerived/2");
    EXPECT_EQ(Identify(ScriptingFindMethodBelow("Find", derived, base)), "SearchDerived/2");
    EXPECT_EQ(ScriptingFindMethodBelow("Find", derived, derived), nullptr);
    EXPECT_EQ(Identify(ScriptingClassFindMethod(derived, "Find", 1)), "SearchBase/1");

    std::vector<ScriptingMethod> methods;
    ScriptingClassGetMethods(derived, methods);
    // Methods of the base class are not listed, only the two that derived declares, the generic
    // definition among them.
    EXPECT_EQ(methods.size(), 2u);
    // Parameter indexes start at 0, so index 2 is one past the end of this two-parameter method
    // and yields null instead of a type.
    EXPECT_EQ(ScriptingMethodGetParameterType(methods[1], 2), nullptr);
    EXPECT_EQ(ScriptingTypeGetKind(ScriptingMethodGetParameterType(methods[1], 1)), 0x08);
}

// Each method is looked up on the type that declares it first and then resolved for a particular
// object. Speak and MoveNext lead to Dog's own versions, the second through an interface. GetLegs
// comes back unchanged for a dog, since Dog has no override of it.
TEST_F(ScriptingApiTest, VirtualMethodsResolveToTheOverrideOrTheInterfaceImplementation)
{
    ScriptingObject* dog = ScriptingObjectNew(TestClass("Dog"));
    ScriptingObject* animal = ScriptingObjectNew(TestClass("Animal"));
    ScriptingMethod speak = ScriptingClassFindMethod(TestClass("Animal"), "Speak", 0);
    ScriptingMethod moveNext =
        ScriptingClassFindMethod(CoreClass("System.Collections", "IEnumerator"), "MoveNext", 0);
    ScriptingMethod legs = ScriptingClassFindMethod(TestClass("Animal"), "GetLegs", 0);

    EXPECT_EQ(ScriptingMethodGetClass(ScriptingObjectGetVirtualMethod(dog, speak)), TestClass("Dog"));
    EXPECT_EQ(ScriptingObjectGetVirtualMethod(animal, speak), speak);
    EXPECT_EQ(ScriptingMethodGetClass(ScriptingObjectGetVirtualMethod(dog, moveNext)), TestClass("Dog"));
    EXPECT_EQ(ScriptingObjectGetVirtualMethod(dog, legs), legs);

    ScriptingObject* exception = nullptr;
    EXPECT_EQ(ScriptingStringToUtf8(reinterpret_cast<ScriptingString*>(ScriptingMethodInvoke(
                  ScriptingObjectGetVirtualMethod(dog, speak), dog, nullptr, &exception))),
              "Woof");
}

TEST_F(ScriptingApiTest, CallsTakeEveryArgumentKindAndBoxValueResults)
{
    ScriptingMethod describe = ScriptingClassFindMethod(TestClass("Probe"), "Describe", -1);
    // The coordinates add up to 1 + 2 + 3.5 = 6.5, which is the 6.500000 in the expected text.
    Point point{1, 2, 3.5f};
    int marker = 0;
    ScriptingArguments arguments;
    arguments.AddBoolean(true);
    arguments.AddInt(-12);
    arguments.AddFloat(0.5f);
    // A character outside ASCII: the text becomes a managed string and is converted back, and must
    // return as the same UTF-8 bytes.
    arguments.AddString("h\xC3\xA9llo");
    arguments.AddObject(ScriptingObjectNew(TestClass("Dog")));
    arguments.AddStruct(&point);
    // Of the 4 and the 3 given here, the 3 is what shows up in the expected text.
    arguments.AddArray(ScriptingArrayNew(CoreClass("System", "Int32"), 4, 3));
    arguments.AddEnum(7);
    arguments.AddIntPtr(&marker);
    ScriptingObject* exception = nullptr;
    ScriptingObject* result = ScriptingMethodInvokeConverting(describe, nullptr, arguments, &exception, 0);
    EXPECT_EQ(exception, nullptr);
    EXPECT_EQ(ScriptingStringToUtf8(reinterpret_cast<ScriptingString*>(result)),
              "true -12 0.500000 h\xC3\xA9llo Dog 6.500000 3 7 pointer");

    float value = 3;
    // A value argument is passed as a pointer to the plain native value, not as a box. The result
    // does arrive boxed, so its class can be checked before it is unboxed: half of 3 is 1.5.
    void* halfArguments[] = {&value};
    ScriptingObject* half = ScriptingMethodInvoke(ScriptingClassFindMethod(TestClass("Probe"), "Half", 1),
                                                  nullptr, halfArguments, &exception);
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(ScriptingObjectGetClass(half), CoreClass("System", "Single"));
    EXPECT_EQ(script_runtime::Unbox<float>(half), 1.5f);

    float factor = 2;
    void* scaleArguments[] = {&point, &factor};
    ScriptingObject* scaled = ScriptingMethodInvoke(ScriptingClassFindMethod(TestClass("Probe"), "Scale", 2),
                                                    nullptr, scaleArguments, &exception);
    ASSERT_NE(scaled, nullptr);
    EXPECT_EQ(ScriptingObjectGetClass(scaled), TestClass("Point"));
    // The point's z of 3.5 times the factor 2 gives 7.
    EXPECT_EQ(script_runtime::Unbox<Point>(scaled).z, 7.0f);

    ScriptingString* filled = nullptr;
    int32_t number = 0;
    // Out parameters take the address of the variable to be written. For the string this is the
    // address of the reference, one level more than when a string is passed in, so the script can
    // store a new string in filled and 42 in number.
    void* fillArguments[] = {&filled, &number};
    ScriptingMethodInvoke(ScriptingClassFindMethod(TestClass("Probe"), "Fill", 2), nullptr, fillArguments,
                          &exception);
    EXPECT_EQ(ScriptingStringToUtf8(filled), "filled");
    EXPECT_EQ(number, 42);
}

TEST_F(ScriptingApiTest, ConvertingInvocationUnboxesBoxedValuesOfTheExactClass)
{
    ScriptingMethod half = ScriptingClassFindMethod(TestClass("Probe"), "Half", 1);
    ScriptingObject* exception = nullptr;
    {
        ScriptingArguments arguments;
        // A boxed float matches the float parameter, so with kInvokeConvertArguments it is unboxed
        // for the call: 9 becomes 4.5.
        arguments.AddObject(script_runtime::BoxValue(9.0f));
        ScriptingObject* result =
            ScriptingMethodInvokeConverting(half, nullptr, arguments, &exception, kInvokeConvertArguments);
        EXPECT_EQ(script_runtime::Unbox<float>(result), 4.5f);
    }
    {
        ScriptingArguments arguments;
        // A boxed int is not widened to float. Its class differs from the parameter's, so the call
        // yields null and an InvalidCastException.
        arguments.AddObject(script_runtime::BoxValue(9));
        EXPECT_EQ(
            ScriptingMethodInvokeConverting(half, nullptr, arguments, &exception, kInvokeConvertArguments),
            nullptr);
        ASSERT_NE(exception, nullptr);
        EXPECT_STREQ(ScriptingClassGetName(ScriptingObjectGetClass(exception)), "InvalidCastException");
    }
}

TEST_F(ScriptingApiTest, ExceptionsComeBackThroughTheOutParameterWhichIsClearedFirst)
{
    ScriptingMethod thrower = ScriptingClassFindMethod(TestClass("Probe"), "Throw", 1);
    ScriptingString* message = ScriptingStringNew("bad argument");
    // A managed string is passed as the object pointer itself, without the extra address that a
    // value argument needs.
    void* arguments[] = {message};
    ScriptingObject* exception = nullptr;
    EXPECT_EQ(ScriptingMethodInvoke(thrower, nullptr, arguments, &exception), nullptr);
    ASSERT_NE(exception, nullptr);
    EXPECT_STREQ(ScriptingClassGetName(ScriptingObjectGetClass(exception)), "ArgumentException");

    ScriptingMethod half = ScriptingClassFindMethod(TestClass("Probe"), "Half", 1);
    float value = 1;
    void* halfArguments[] = {&value};
    // The variable still holds the ArgumentException from the call above. A call that succeeds has
    // to reset it to null, or a caller reusing the variable would take the old error for a new
    // one.
    ScriptingMethodInvoke(half, nullptr, halfArguments, &exception);
    EXPECT_EQ(exception, nullptr);
}

TEST_F(ScriptingApiTest, ObjectNewRunsNoConstructorAndSwallowsClassInitialisationExceptions)
{
    ScriptingObject* animal = ScriptingObjectNew(TestClass("Animal"));
    ASSERT_NE(animal, nullptr);
    // The field is still 0 because allocation alone runs no constructor; the default constructor
    // below sets it to 4.
    EXPECT_EQ(static_cast<test_scripts::Animal*>(animal)->legs, 0);
    // Starts as a non-null dummy so that the check for null proves the call wrote to the variable.
    // The dummy must not be dereferenced.
    ScriptingObject* exception = reinterpret_cast<ScriptingObject*>(1);
    ScriptingObjectRunDefaultConstructor(animal, &exception);
    EXPECT_EQ(exception, nullptr);
    EXPECT_EQ(static_cast<test_scripts::Animal*>(animal)->legs, 4);

    // A class whose static constructor throws gives a null object, so callers have to test the
    // result of ScriptingObjectNew.
    EXPECT_EQ(ScriptingObjectNew(SearchClass("Search", "ThrowingStaticConstructor")), nullptr);
}

TEST_F(ScriptingApiTest, InvokeDefaultConstructorLogsTheExceptionAndIgnoresNull)
{
    ConsoleCapture console;
    ScriptingObjectInvokeDefaultConstructor(nullptr);
    EXPECT_TRUE(console.Texts().empty());
    // This variant has no out parameter for the exception, so the console is where it becomes
    // visible.
    ScriptingObjectInvokeDefaultConstructor(ScriptingObjectNew(SearchClass("Search", "ThrowingConstructor")));
    EXPECT_TRUE(console.Contains("ArgumentException: not like this")) << console.All();
}
} // namespace
