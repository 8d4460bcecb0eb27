/*
 * Catches script exceptions that nothing handled, logs them and passes control to the engine.
 * RegisterUECatcher must run first: it wraps HandleException in a delegate and subscribes it to
 * the current domain. When the event fires, HandleException logs the exception and its inner chain
 * through Debug, then calls the native handler.
 */
#include "script_api/system/UnhandledExceptionHandler.h"

#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Runtime.h"
#include "Platform/script_runtime/Strings.h"
#include "script_api/bindings/BindingSlotTable.h"
#include "script_api/debug/Debug.h"

namespace OxlenEngine
{
namespace
{
NamedBindingSlot g_UnhandledExceptionBindings[] = {
    {"OxlenEngine.UnhandledExceptionHandler::NativeUnhandledExceptionHandler()", {}},
};

// Returns the first static method with this name, or null. It looks only at the class's own list
// and ignores parameters, so a static overload registered earlier would be picked.
const ScriptingMethodInfo* FindStaticMethod(ScriptingClass* scriptClass, const char* name)
{
    for (const ScriptingMethodInfo* method : scriptClass->methods)
        if (method->name == name && method->IsStatic())
            return method;
    return nullptr;
}

void LogWithTitle(const std::string& title, ScriptingException* exception)
{
    Debug::LogError(script_runtime::NewStringFromUtf8((title + ExceptionText(exception)).c_str()));
}
} // namespace

std::span<NamedBindingSlot> UnhandledExceptionBindingSlots()
{
    return g_UnhandledExceptionBindings;
}

// Both arguments are references, so the array holds the object pointers themselves, in the order
// of the handler's parameters.
void UnhandledExceptionEventHandler::Invoke(ScriptingObject* sender,
                                            script_runtime::ScriptingUnhandledExceptionEventArgs* e)
{
    void* arguments[] = {sender, e};
    InvokeWithArguments(arguments);
}

// Needs a non-null exception. A class without a namespace gives just its name, with no leading
// dot; only a null message drops the ": " part.
std::string ExceptionText(ScriptingException* exception)
{
    const ScriptingClass* exceptionClass = exception->GetClass();
    std::string text = exceptionClass->namespaceName.empty()
                           ? exceptionClass->name
                           : exceptionClass->namespaceName + "." + exceptionClass->name;
    if (exception->message != nullptr)
        text += ": " + script_runtime::StringToUtf8(exception->message);
    return text;
}

void UnhandledExceptionHandler::RegisterUECatcher()
{
    ScriptingClass* handlerClass = script_runtime::ClassOf<UnhandledExceptionEventHandler>();
    // The lookup uses the name given in RegisterUnhandledExceptionHandler, so renaming the method
    // there without changing this string makes it return null.
    const ScriptingMethodInfo* method =
        FindStaticMethod(script_runtime::ClassOf<UnhandledExceptionHandler>(), "HandleException");
    // The target is null because HandleException is static.
    Delegate* handler = Delegate::Create(handlerClass, nullptr, method);
    script_runtime::ScriptingAppDomain::get_CurrentDomain()->add_UnhandledException(handler);
}

void UnhandledExceptionHandler::HandleException(ScriptingObject*,
                                                script_runtime::ScriptingUnhandledExceptionEventArgs* args)
{
    ScriptingObject* thrown = args->get_ExceptionObject();
    // Scripts can surface an object that is not an exception; the type test guards the
    // static_cast, and such an object or null goes unlogged.
    if (thrown != nullptr &&
        script_runtime::IsSubclassOf(thrown->GetClass(), script_runtime::ClassOf<ScriptingException>()))
        LogExceptionChain(script_runtime::NewStringFromUtf8(kUnhandledTitle),
                          static_cast<ScriptingException*>(thrown));
    // Comes after the logging because this call may not return.
    NativeUnhandledExceptionHandler();
}

// An exception "System.Exception: a" wrapping "System.Exception: b" gives two log entries:
// "Unhandled Exception: System.Exception: a", then "Inner Exception: System.Exception: b". The
// loop stops at the first null innerException.
void UnhandledExceptionHandler::LogExceptionChain(ScriptingString* title, ScriptingException* exception)
{
    LogWithTitle(script_runtime::StringToUtf8(title), exception);
    for (ScriptingException* inner = exception->innerException; inner != nullptr;
         inner = inner->innerException)
        LogWithTitle(kInnerTitle, inner);
}

void UnhandledExceptionHandler::NativeUnhandledExceptionHandler()
{
    g_UnhandledExceptionBindings[0].Get<void (*)()>()();
}

void RegisterUnhandledExceptionHandler(script_runtime::ImageBuilder& image)
{
    constexpr uint16_t kPrivate = kMethodAttributePrivate;
    constexpr uint32_t kSealed = kTypeAttributePublic | kTypeAttributeSealed;
    // The four fields are declared in the C++ base Delegate but registered on this class, whose
    // registered parent is ScriptingMulticastDelegate.
    image
        .Class<UnhandledExceptionEventHandler, ScriptingMulticastDelegate>(
            "System", "UnhandledExceptionEventHandler", kSealed)
        .Field<&Delegate::m_Target>("m_target", kFieldAttributePrivate)
        .Field<&Delegate::m_Method>("m_method", kFieldAttributePrivate)
        .Field<&Delegate::m_NativeFunction>("m_native", kFieldAttributePrivate)
        .Field<&Delegate::m_NativeThunk>("m_thunk", kFieldAttributePrivate)
        .Method<&UnhandledExceptionEventHandler::Invoke>("Invoke",
                                                         kMethodAttributePublic | kMethodAttributeVirtual);
    image
        .Class<UnhandledExceptionHandler, ScriptingObject>("OxlenEngine", "UnhandledExceptionHandler",
                                                           kSealed)
        .Method<&UnhandledExceptionHandler::RegisterUECatcher>("RegisterUECatcher", kPrivate)
        .Method<&UnhandledExceptionHandler::HandleException>("HandleException", kPrivate)
        .Method<&UnhandledExceptionHandler::LogExceptionChain>("LogExceptionChain", kPrivate)
        .Method<&UnhandledExceptionHandler::NativeUnhandledExceptionHandler>(
            "NativeUnhandledExceptionHandler", kPrivate);
}
} // namespace OxlenEngine
