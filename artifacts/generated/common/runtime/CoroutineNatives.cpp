/*
 * Starts and stops coroutines for script, either through the enumerator, the method name or the
 * handle of a running one. The start and single-stop natives check their argument, then pass self
 * through RequireScriptBehaviour, and only then touch the behaviour. A handle carries the address
 * of a native record, which RecordOf reads for stopping and for the release on finalisation.
 */
#include "artifacts/generated/common/runtime/CoroutineNatives.h"

#include "Runtime/Mono/Coroutine.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/objects/classes/ClassDerivation.h"
#include "script_api/coroutines/YieldInstructions.h"

namespace coroutine_natives
{
namespace
{
constexpr const char* kStartMessage = "Coroutines can only be started from a MonoBehaviour";
constexpr const char* kStopMessage = "Coroutines can only be stopped on a MonoBehaviour";

// The handle's behaviour; an object that is no registered script behaviour raises the message.
MonoBehaviour& RequireScriptBehaviour(ScriptingObject* self, const char* message)
{
    // Unwrapped as a plain Object first, because the cast to MonoBehaviour below is valid only
    // once the class ID has been checked.
    Object* object = ScriptingObjectToObject<Object>(self);
    if (object->GetInstanceID() == 0 || !IsDerivedFrom(object->GetClassID(), MonoBehaviour::kClassID))
        RaiseArgumentException("%s", message);
    return *static_cast<MonoBehaviour*>(object);
}

::Coroutine* RecordOf(ScriptingObject* handle)
{
    // The global ::Coroutine is the native record, while OxlenEngine::Coroutine is the script
    // handle whose m_Ptr points to it.
    return handle != nullptr ? static_cast<::Coroutine*>(static_cast<OxlenEngine::Coroutine*>(handle)->m_Ptr)
                             : nullptr;
}
} // namespace

ScriptingObject* StartCoroutineAuto(ScriptingObject* self, ScriptingObject* routine)
{
    RaiseNullReferenceIfNull(routine);
    return RequireScriptBehaviour(self, kStartMessage).StartCoroutineFromEnumerator(routine);
}

ScriptingObject* StartCoroutineByName(ScriptingObject* self, BindingString methodName, ScriptingObject* value)
{
    RaiseNullReferenceIfNull(methodName.text);
    MonoBehaviour& behaviour = RequireScriptBehaviour(self, kStartMessage);
    // The converted name is a local that lives until the function returns, so the pointer from
    // c_str() stays valid throughout the StartCoroutine call.
    const EngineString name = BindingString::ToUtf8(methodName);
    return CreateCoroutineHandle(behaviour.StartCoroutine(name.c_str(), value));
}

void StopCoroutineViaEnumerator(ScriptingObject* self, ScriptingObject* routine)
{
    RaiseNullReferenceIfNull(routine);
    RequireScriptBehaviour(self, kStopMessage).StopCoroutine(routine);
}

void StopCoroutineByHandle(ScriptingObject* self, ScriptingObject* routine)
{
    ::Coroutine* record = RaiseNullReferenceIfNull(RecordOf(routine));
    RequireScriptBehaviour(self, kStopMessage).StopCoroutineRecord(record);
}

void StopAllCoroutines(ScriptingObject* self)
{
    ScriptingObjectToObject<MonoBehaviour>(self)->StopAllCoroutines();
}

void ReleaseCoroutine(ScriptingObject* self)
{
    ::Coroutine::ReleaseFromManaged(RecordOf(self));
}
} // namespace coroutine_natives
