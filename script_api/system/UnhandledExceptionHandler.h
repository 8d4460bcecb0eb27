#pragma once
#include "Platform/script_runtime/AppDomain.h"
#include "script_api/delegates/Delegate.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
// System.UnhandledExceptionEventHandler: the handler type of AppDomain.UnhandledException. Delegates carry
// the script API's state, so the class is registered with the script API (namespace System).
struct UnhandledExceptionEventHandler : Delegate
{
    void Invoke(ScriptingObject* sender, script_runtime::ScriptingUnhandledExceptionEventArgs* e);
};

// Logs script exceptions that end a thread, then lets the engine react.
struct UnhandledExceptionHandler : ScriptingObject
{
    // The title of the exception that ended the thread, and of each inner exception.
    static constexpr const char* kUnhandledTitle = "Unhandled Exception: ";
    static constexpr const char* kInnerTitle = "Inner Exception: ";

    // Subscribes HandleException to the current domain's UnhandledException event (the engine calls it
    // by name when the script runtime starts).
    static void RegisterUECatcher();
    // An exception object is logged with its inner chain; then, whatever the object, the native handler
    // runs.
    static void HandleException(ScriptingObject* sender,
                                script_runtime::ScriptingUnhandledExceptionEventArgs* args);
    // Logs through Debug.LogError the title glued to the exception's text, then each inner exception with
    // the inner title, outermost first.
    static void LogExceptionChain(ScriptingString* title, ScriptingException* exception);
    // The binding: ends the process on the main thread, returns on any other.
    static void NativeUnhandledExceptionHandler();
};

// The exception's text: "Namespace.Class: message" ("Namespace.Class" without a message).
std::string ExceptionText(ScriptingException* exception);

void RegisterUnhandledExceptionHandler(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
