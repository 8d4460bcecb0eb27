/*
 * Carries log messages between script delegates and plain C++ functions. FromNative wraps a
 * function pointer in a delegate together with a thunk that knows its signature. Invoke packs a
 * message into an untyped argument array, and the thunk unpacks the same layout to make the typed
 * call, so the two must change together.
 */
#include "script_api/application/LogCallback.h"

#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"

#include <string>

namespace OxlenEngine
{
namespace
{
ScriptingObject* CallNativeLogCallback(void* function, void** arguments)
{
    std::string condition = script_runtime::StringToUtf8(static_cast<ScriptingString*>(arguments[0]));
    std::string stackTrace = script_runtime::StringToUtf8(static_cast<ScriptingString*>(arguments[1]));
    // Objects are stored in the array as their own pointers, but a value as a pointer to it, hence
    // the extra dereference here. LogType has int32_t underneath, so Warning arrives as 2.
    int32_t type = *static_cast<int32_t*>(arguments[2]);
    reinterpret_cast<LogCallback::NativeFunction>(function)(condition.c_str(), stackTrace.c_str(), type);
    return nullptr;
}
} // namespace

void LogCallback::Invoke(ScriptingString* condition, ScriptingString* stackTrace, LogType type)
{
    void* arguments[] = {condition, stackTrace, &type};
    InvokeWithArguments(arguments);
}

LogCallback* LogCallback::FromNative(NativeFunction function)
{
    // The function's type is erased here and restored by the cast in the thunk; both must name
    // NativeFunction.
    return static_cast<LogCallback*>(Delegate::FromNativeFunction(
        script_runtime::ClassOf<LogCallback>(), reinterpret_cast<void*>(function), &CallNativeLogCallback));
}

void RegisterLogCallback(script_runtime::ImageBuilder& image, ScriptingClass* application)
{
    constexpr uint32_t kSealed = kTypeAttributePublic | kTypeAttributeSealed;
    image.Enum<LogType>("OxlenEngine", "LogType");
    image.Class<LogCallback, ScriptingMulticastDelegate>("", "LogCallback", kSealed)
        .NestedIn(application)
        .Field<&Delegate::m_Target>("m_target", kFieldAttributePrivate)
        .Field<&Delegate::m_Method>("m_method", kFieldAttributePrivate)
        .Field<&Delegate::m_NativeFunction>("m_native", kFieldAttributePrivate)
        .Field<&Delegate::m_NativeThunk>("m_thunk", kFieldAttributePrivate)
        .Method<&LogCallback::Invoke>("Invoke", kMethodAttributePublic | kMethodAttributeVirtual);
}
} // namespace OxlenEngine
