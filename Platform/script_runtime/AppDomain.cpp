#include "Platform/script_runtime/AppDomain.h"

#include "Platform/script_runtime/Invocation.h"
#include "Platform/script_runtime/Runtime.h"
#include "Runtime/foundation/utility/ServiceSlot.h"

namespace script_runtime
{
namespace
{
constexpr const char* kHandlerNamespace = "System";
constexpr const char* kHandlerClassName = "UnhandledExceptionEventHandler";

// The handler class, from whichever image registers it (the script API, which owns delegates); without it
// the event raises System.NotSupportedException.
ScriptingClass* RequireHandlerClass()
{
    for (ScriptingImage* image : GetImages())
        if (ScriptingClass* found = image->FindClass(kHandlerNamespace, kHandlerClassName))
            return found;
    RaiseCoreException("System", "NotSupportedException",
                       "The class System.UnhandledExceptionEventHandler is not loaded.");
}

DelegateOperations& RequireDelegateOperations()
{
    DelegateOperations* operations = ServiceSlot<DelegateOperations>::Get();
    if (operations == nullptr)
        RaiseCoreException("System", "NotSupportedException", "Delegates are not available.");
    return *operations;
}

// "Invoke" of the delegate's class or its nearest base.
ScriptingMethodInfo* FindInvoke(ScriptingClass* delegateClass)
{
    for (ScriptingClass* current = delegateClass; current != nullptr; current = current->parent)
        for (ScriptingMethodInfo* method : current->methods)
            if (method->name == "Invoke" && !method->IsStatic())
                return method;
    return nullptr;
}
} // namespace

void ScriptingUnhandledExceptionEventArgs::Construct(ScriptingObject* exception, bool terminating)
{
    exceptionObject = exception;
    isTerminating = terminating;
}

ScriptingAppDomain* ScriptingAppDomain::get_CurrentDomain()
{
    ScriptingDomain* domain = GetDomain();
    if (domain == nullptr)
        return nullptr;
    if (domain->objectHandle == 0)
    {
        ScriptingObject* object = AllocateObject(ClassOf<ScriptingAppDomain>());
        if (object == nullptr)
            return nullptr;
        domain->objectHandle = NewHandle(object);
    }
    return static_cast<ScriptingAppDomain*>(GetHandleTarget(domain->objectHandle));
}

void ScriptingAppDomain::add_UnhandledException(ScriptingDelegate* value)
{
    DelegateOperations& operations = RequireDelegateOperations();
    operations.CheckClass(value, RequireHandlerClass());
    unhandledException = operations.Combine(unhandledException, value);
}

void ScriptingAppDomain::remove_UnhandledException(ScriptingDelegate* value)
{
    DelegateOperations& operations = RequireDelegateOperations();
    operations.CheckClass(value, RequireHandlerClass());
    unhandledException = operations.Remove(unhandledException, value);
}

void RaiseUnhandledExceptionEvent(ScriptingObject* exception, bool isTerminating)
{
    ScriptingAppDomain* domain = ScriptingAppDomain::get_CurrentDomain();
    ScriptingDelegate* handler = domain != nullptr ? domain->unhandledException : nullptr;
    ScriptingMethodInfo* invoke = handler != nullptr ? FindInvoke(handler->GetClass()) : nullptr;
    if (invoke == nullptr)
    {
        ReportUnhandledException(exception);
        return;
    }
    auto* arguments = static_cast<ScriptingUnhandledExceptionEventArgs*>(
        AllocateObject(ClassOf<ScriptingUnhandledExceptionEventArgs>()));
    if (arguments == nullptr)
    {
        ReportUnhandledException(exception);
        return;
    }
    arguments->Construct(exception, isTerminating);
    void* parameters[] = {domain, arguments};
    ScriptingObject* handlerException = nullptr;
    Invoke(invoke, handler, parameters, &handlerException);
    if (handlerException != nullptr)
        ReportUnhandledException(handlerException);
}

void RegisterAppDomain(ImageBuilder& image)
{
    image.Class<ScriptingEventArgs, ScriptingObject>("System", "EventArgs",
                                                     kTypeAttributePublic | kTypeAttributeSerializable);
    image
        .Class<ScriptingUnhandledExceptionEventArgs, ScriptingEventArgs>(
            "System", "UnhandledExceptionEventArgs", kTypeAttributePublic | kTypeAttributeSerializable)
        .Field<&ScriptingUnhandledExceptionEventArgs::exceptionObject>("m_Exception", kFieldAttributePrivate)
        .Field<&ScriptingUnhandledExceptionEventArgs::isTerminating>("m_IsTerminating",
                                                                     kFieldAttributePrivate)
        .Constructor<&ScriptingUnhandledExceptionEventArgs::Construct>()
        .Method<&ScriptingUnhandledExceptionEventArgs::get_ExceptionObject>("get_ExceptionObject")
        .Method<&ScriptingUnhandledExceptionEventArgs::get_IsTerminating>("get_IsTerminating");
    image
        .Class<ScriptingAppDomain, ScriptingObject>("System", "AppDomain",
                                                    kTypeAttributePublic | kTypeAttributeSealed)
        .Field<&ScriptingAppDomain::unhandledException>("UnhandledException", kFieldAttributePrivate)
        .Method<&ScriptingAppDomain::get_CurrentDomain>("get_CurrentDomain")
        .Method<&ScriptingAppDomain::add_UnhandledException>("add_UnhandledException")
        .Method<&ScriptingAppDomain::remove_UnhandledException>("remove_UnhandledException");
}
} // namespace script_runtime
