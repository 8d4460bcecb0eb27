/*
 * Checks the name-to-value store used for serialisation, first by itself and then as the carrier
 * of an exception's data. Values go in under a name and come out through a getter for the expected
 * type, and misuse surfaces as a script exception that RaisedBy turns into a class name. The
 * second test writes an exception into a store, fills a fresh object from it and compares the
 * fields, then looks for the matching constructor in the core library's classes.
 */
#include "Platform/script_runtime/Serialization.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Invocation.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"
#include "Platform/script_runtime/TypeNames.h"
#include "support/RuntimeFixture.h"

#include <functional>
#include <string>

using namespace script_runtime;

namespace
{
class SerializationInfoTest : public ScriptRuntimeTest
{
protected:
    static ScriptingString* Text(const char* text) { return NewStringFromUtf8(text); }

    // The store is constructed with the type object of the class it describes, which is where
    // GetFullTypeName gets its answer from.
    static ScriptingSerializationInfo* NewInfo(ScriptingClass* described)
    {
        auto* info = New<ScriptingSerializationInfo>();
        info->Construct(GetTypeObject(described));
        return info;
    }

    // The class name of the exception the call raises; empty when it raises none.
    template <typename Call> static std::string RaisedBy(Call call)
    {
        try
        {
            call();
        }
        catch (const ScriptExceptionCarrier& carrier)
        {
            // The full name includes the namespace, so expectations read
            // "System.InvalidCastException" rather than the bare class name.
            return FullNameOf(carrier.GetException()->GetClass());
        }
        return "";
    }
};

TEST_F(SerializationInfoTest, ValuesAreReadBackByNameAndMisusesRaiseTheirExceptions)
{
    ScriptingSerializationInfo* info = NewInfo(ClassOf<ScriptingException>());
    EXPECT_EQ(StringToUtf8(info->GetFullTypeName()), "System.Exception");
    // Each number is three times its index, so a lookup that hits a neighbouring entry shows:
    // "value 17" must give 51.
    for (int32_t index = 0; index < 20; ++index)
        info->AddInt32(Text(("value " + std::to_string(index)).c_str()), index * 3);
    info->AddValue(Text("name"), Text("Morrow"));
    info->AddValue(Text("nothing"), nullptr);
    // 20 numbers, one text and one null make 22; an entry whose value is null counts too.
    EXPECT_EQ(info->GetMemberCount(), 22);
    EXPECT_EQ(info->GetInt32(Text("value 17")), 51);
    EXPECT_EQ(StringToUtf8(info->GetString(Text("name"))), "Morrow");
    // A stored null is answered as null, whereas a name that was never added raises, as the first
    // case below shows.
    EXPECT_EQ(info->GetString(Text("nothing")), nullptr);

    // Every lambda has its own type, so std::function lets them share one table. They use info by
    // reference and run only in the loop below.
    const struct
    {
        const char* what;
        std::function<void()> call;
        const char* raised;
    } cases[] = {
        {"a missing name", [&] { info->GetString(Text("Message")); },
         "System.Runtime.Serialization.SerializationException"},
        {"a name added twice", [&] { info->AddInt32(Text("value 3"), 1); },
         "System.Runtime.Serialization.SerializationException"},
        {"a null name", [&] { info->AddValue(nullptr, nullptr); }, "System.ArgumentNullException"},
        {"a number read as text", [&] { info->GetString(Text("value 1")); }, "System.InvalidCastException"},
        {"text read as a number", [&] { info->GetInt32(Text("name")); }, "System.InvalidCastException"},
        {"a value of another type",
         [&] { info->GetValue(Text("name"), GetTypeObject(ClassOf<ScriptingException>())); },
         "System.InvalidCastException"},
    };
    for (const auto& testCase : cases)
        EXPECT_EQ(RaisedBy(testCase.call), testCase.raised) << testCase.what;
    // Two of the cases try to add an entry, one under a used name and one under a null name.
    // Neither may leave anything behind.
    EXPECT_EQ(info->GetMemberCount(), 22) << "a refused value is not added";
}

TEST_F(SerializationInfoTest,
       AnExceptionWrittenAndReadBackKeepsItsDataAndClassesTakeTheDeserialisingConstructor)
{
    ScriptingClass* argumentClass = GetCoreLibrary()->FindClass("System", "ArgumentException");
    ScriptingException* inner = NewException(argumentClass, "inner text");
    ScriptingException* outer = NewException(ClassOf<ScriptingException>(), "outer text");
    outer->innerException = inner;
    outer->stackTrace = Text("Game.Cart:Roll()\n");
    outer->hResult = 17;

    ScriptingSerializationInfo* info = NewInfo(outer->GetClass());
    GetExceptionObjectData(outer, info, ScriptingStreamingContext{});
    EXPECT_EQ(StringToUtf8(info->GetString(Text("ClassName"))), "System.Exception");

    // The copy is allocated first and filled from the store afterwards, so the values checked
    // below come from the store and not from outer.
    auto* copy = static_cast<ScriptingException*>(AllocateObject(ClassOf<ScriptingException>()));
    ConstructExceptionFromData(copy, info, ScriptingStreamingContext{});
    EXPECT_EQ(StringToUtf8(copy->message), "outer text");
    // Compares addresses: the inner exception travels through the store as a reference and is not
    // itself copied.
    EXPECT_EQ(copy->innerException, inner);
    EXPECT_EQ(StringToUtf8(copy->stackTrace), "Game.Cart:Roll()\n");
    EXPECT_EQ(copy->hResult, 17);

    // Holds the class name alone, so reading the other data must fail with the exception for a
    // missing name.
    ScriptingSerializationInfo* withoutMessage = NewInfo(outer->GetClass());
    withoutMessage->AddValue(Text("ClassName"), Text("System.Exception"));
    EXPECT_EQ(
        RaisedBy([&] { ConstructExceptionFromData(copy, withoutMessage, ScriptingStreamingContext{}); }),
        "System.Runtime.Serialization.SerializationException");
    EXPECT_EQ(RaisedBy([&] { ConstructExceptionFromData(copy, nullptr, ScriptingStreamingContext{}); }),
              "System.ArgumentNullException");

    // Every exception class has the deserialising constructor (constructors are not inherited).
    for (const char* name : {"Exception", "ArgumentException", "NullReferenceException"})
    {
        int32_t deserialising = 0;
        // Adds 1 for each matching constructor, so a duplicate is noticed as well as an absence.
        // The parameter count is tested before parameterTypes[0] is read, which keeps a
        // constructor without parameters from being indexed.
        for (ScriptingMethodInfo* method : GetCoreLibrary()->FindClass("System", name)->methods)
            deserialising += method->name == ".ctor" && method->GetParameterCount() == 2 &&
                             method->parameterTypes[0]()->typeClass == ClassOf<ScriptingSerializationInfo>();
        EXPECT_EQ(deserialising, 1) << name;
    }
}
} // namespace
