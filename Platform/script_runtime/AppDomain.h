#pragma once
#include "Platform/script_runtime/CoreTypes.h"

namespace script_runtime
{
class ImageBuilder;

// System.EventArgs.
struct ScriptingEventArgs : ScriptingObject
{
};

// System.UnhandledExceptionEventArgs: the object a thread ended with and whether the runtime ends.
struct ScriptingUnhandledExceptionEventArgs : ScriptingEventArgs
{
    ScriptingObject* exceptionObject;
    bool isTerminating;

    void Construct(ScriptingObject* exception, bool terminating);
    ScriptingObject* get_ExceptionObject() { return exceptionObject; }
    bool get_IsTerminating() { return isTerminating; }
};

// System.AppDomain: the script object of the runtime's one domain. Its event UnhandledException is raised
// on a thread the runtime started when a script exception ends it.
struct ScriptingAppDomain : ScriptingObject
{
    // The subscribed handlers, combined (System.UnhandledExceptionEventHandler); null for none.
    ScriptingDelegate* unhandledException;

    // Made on first use and kept until the runtime shuts down; null while it does not run.
    static ScriptingAppDomain* get_CurrentDomain();
    // A handler of another class than System.UnhandledExceptionEventHandler raises
    // System.InvalidCastException.
    void add_UnhandledException(ScriptingDelegate* value);
    void remove_UnhandledException(ScriptingDelegate* value);
};

// What the core library's events need of delegates, whose state belongs to the script API: it installs
// them (ServiceSlot<DelegateOperations>) at its start (StartScriptApi). Without them an event raises
// System.NotSupportedException.
class DelegateOperations
{
public:
    // b appended to a.
    virtual ScriptingDelegate* Combine(ScriptingDelegate* a, ScriptingDelegate* b) = 0;
    // a without the last occurrence of b.
    virtual ScriptingDelegate* Remove(ScriptingDelegate* a, ScriptingDelegate* b) = 0;
    // Raises System.InvalidCastException unless the value is null or of the class.
    virtual void CheckClass(ScriptingDelegate* value, ScriptingClass* eventClass) = 0;

protected:
    ~DelegateOperations() = default;
};

// Raises the current domain's UnhandledException event with (domain, arguments of the exception and the
// flag) on the calling thread. Without a handler the exception is reported as unhandled
// (ReportUnhandledException); an exception the handler throws is reported the same way.
void RaiseUnhandledExceptionEvent(ScriptingObject* exception, bool isTerminating);

// System.EventArgs, System.UnhandledExceptionEventArgs and System.AppDomain.
void RegisterAppDomain(ImageBuilder& image);
} // namespace script_runtime
