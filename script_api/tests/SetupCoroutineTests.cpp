/*
 * Calls methods by name through SetupCoroutine on a small class hierarchy and checks what comes
 * back or what is raised. RegisterInvokedImage describes the classes to the runtime, TestImages
 * hands them to the fixture as an image, and SetUp creates the target object that both tests call
 * on. The first test covers calls that return a value, the second the calls that fail before,
 * during or inside the invocation.
 */
#include "Platform/script_runtime/Registration.h"
#include "Runtime/testsupport/script_api/ScriptApiFixture.h"
#include "script_api/invocation/SetupCoroutine.h"

namespace
{
namespace api = OxlenEngine;

struct InvokedBase : ScriptingObject
{
    int32_t Inherited() { return 11; }
};

struct Invoked : InvokedBase
{
    int32_t Ping() { return 7; }
    int32_t Echo(int32_t value) { return value + 1; }
    ScriptingString* Name(ScriptingString* text) { return text; }
    void Throw() { script_runtime::RaiseCoreException("System", "NotSupportedException", "from the target"); }
    static ScriptingString* Hidden(ScriptingString* text) { return text; }
};

void RegisterInvokedImage(script_runtime::ImageBuilder& image)
{
    image.Class<InvokedBase, ScriptingObject>("Tests", "InvokedBase")
        .Method<&InvokedBase::Inherited>("Inherited");
    // Ping, Echo and Hidden are marked private, so a successful call by name shows that the lookup
    // is not limited to public methods.
    image.Class<Invoked, InvokedBase>("Tests", "Invoked")
        .Method<&Invoked::Ping>("Ping", kMethodAttributePrivate)
        .Method<&Invoked::Echo>("Echo", kMethodAttributePrivate)
        .Method<&Invoked::Name>("Name")
        .Method<&Invoked::Throw>("Throw")
        .Method<&Invoked::Hidden>("Hidden", kMethodAttributePrivate);
}

class SetupCoroutineTest : public ScriptApiTest
{
protected:
    std::vector<script_runtime::ImageDefinition> TestImages() override
    {
        return {{"Invoked.dll", &RegisterInvokedImage}};
    }

    void SetUp() override
    {
        // The base set-up has to come first, since the next statement expects to find the
        // Invoked.dll image that TestImages describes.
        ScriptApiTest::SetUp();
        m_Target = ScriptingObjectNew(
            ScriptingClassFromName(script_runtime::FindImage("Invoked.dll"), "Tests", "Invoked"));
    }

    static ScriptingString* Str(const char* text) { return script_runtime::NewStringFromUtf8(text); }

    ScriptingObject* m_Target = nullptr;
};

TEST_F(SetupCoroutineTest, InvokesNonPublicInstanceAndStaticMethodsByName)
{
    EXPECT_EQ(
        script_runtime::Unbox<int32_t>(api::SetupCoroutine::InvokeMember(m_Target, Str("Ping"), nullptr)), 7);
    // The one argument travels as an object, so the integer is boxed: 41 goes in, Echo adds 1, and
    // the result has to be unboxed to give 42.
    EXPECT_EQ(script_runtime::Unbox<int32_t>(api::SetupCoroutine::InvokeMember(
                  m_Target, Str("Echo"), script_runtime::BoxValue(int32_t{41}))),
              42);
    // The target's class is Invoked, but this method is registered on InvokedBase, so the lookup
    // has to go on to the parent class.
    EXPECT_EQ(script_runtime::Unbox<int32_t>(
                  api::SetupCoroutine::InvokeMember(m_Target, Str("Inherited"), nullptr)),
              11);
    EXPECT_EQ(Text(static_cast<ScriptingString*>(
                  api::SetupCoroutine::InvokeMember(m_Target, Str("Name"), Str("text")))),
              "text");
    // A static call takes the type object in place of an instance. Hidden returns its argument
    // unchanged, so getting the same text back shows that the argument arrived.
    ScriptingTypeObject* type = script_runtime::GetTypeObject(m_Target->GetClass());
    EXPECT_EQ(Text(static_cast<ScriptingString*>(
                  api::SetupCoroutine::InvokeStatic(type, Str("Hidden"), Str("quiet")))),
              "quiet");
}

TEST_F(SetupCoroutineTest, FailuresOfTheInvocation)
{
    // The two null cases differ: a null target gives a NullReferenceException with an empty
    // message, a null type an ArgumentNullException that names the parameter.
    EXPECT_EQ(RaisedBy([&] { api::SetupCoroutine::InvokeMember(nullptr, Str("Ping"), nullptr); }),
              "System.NullReferenceException: ");
    EXPECT_EQ(RaisedBy([&] { api::SetupCoroutine::InvokeStatic(nullptr, Str("Hidden"), nullptr); }),
              "System.ArgumentNullException: type");
    EXPECT_EQ(RaisedBy([&] { api::SetupCoroutine::InvokeMember(m_Target, Str("Missing"), nullptr); }),
              "System.MissingMethodException: Method 'Tests.Invoked.Missing' not found.");
    // A null argument asks for a method without parameters; Echo has one.
    EXPECT_NE(RaisedBy([&] { api::SetupCoroutine::InvokeMember(m_Target, Str("Echo"), nullptr); })
                  .find("MissingMethodException"),
              std::string::npos);
    // Echo does take one argument, so the lookup succeeds here and the wrong type is reported as
    // an ArgumentException, not as a missing method.
    EXPECT_NE(RaisedBy([&] { api::SetupCoroutine::InvokeMember(m_Target, Str("Echo"), Str("not an int")); })
                  .find("System.ArgumentException"),
              std::string::npos);
    ScriptingTypeObject* type = script_runtime::GetTypeObject(m_Target->GetClass());
    EXPECT_NE(RaisedBy([&] { api::SetupCoroutine::InvokeStatic(type, Str("Ping"), nullptr); })
                  .find("MissingMethodException"),
              std::string::npos)
        << "an instance method is no static one";

    try
    {
        api::SetupCoroutine::InvokeMember(m_Target, Str("Throw"), nullptr);
        FAIL() << "the target's exception must arrive";
    }
    catch (const script_runtime::ScriptExceptionCarrier& carrier)
    {
        // What the target raises does not arrive bare: the carrier holds a
        // TargetInvocationException, and the NotSupportedException raised by Throw is its inner
        // exception with the message intact.
        auto* wrapped = static_cast<ScriptingException*>(carrier.GetException());
        EXPECT_EQ(wrapped->GetClass()->name, "TargetInvocationException");
        ASSERT_NE(wrapped->innerException, nullptr);
        EXPECT_EQ(wrapped->innerException->GetClass()->name, "NotSupportedException");
        EXPECT_EQ(Text(wrapped->innerException->message), "from the target");
    }
}
} // namespace
