/*
 * Turns script logging and line-drawing calls into engine binding calls. The message methods first
 * make a script string of the object and then pass it with a level to Internal_Log; exceptions go
 * to a binding of their own without being turned into text here. What a null message does depends
 * on the method: some log a fixed text, the others raise before the engine is called.
 */
#include "script_api/debug/Debug.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Registration.h"
#include "script_api/bindings/BindingSlotTable.h"
#include "script_api/format/ObjectText.h"
#include "script_api/math/ValueRules.h"

namespace OxlenEngine
{
namespace
{
// Indices into the slot table below, which has to list its signatures in this same order.
enum DebugBinding
{
    kInternalLog,
    kInternalLogException,
    kDebugDrawLine,
    kIsDebugBuild,
};

NamedBindingSlot g_DebugBindings[] = {
    {"OxlenEngine.Debug::Internal_Log(System.Int32,System.String,OxlenEngine.Object)", {}},
    {"OxlenEngine.Debug::Internal_LogException(System.Exception,OxlenEngine.Object)", {}},
    {"OxlenEngine.Debug::INTERNAL_CALL_DrawLine(OxlenEngine.Vector3&,OxlenEngine.Vector3&,OxlenEngine.Color&,"
     "System."
     "Single,System.Boolean)",
     {}},
    {"OxlenEngine.Debug::get_isDebugBuild()", {}},
};

// The forgiving form, used by Log and LogError without a context: a null message is logged as the
// text "Null".
ScriptingString* MessageText(ScriptingObject* message)
{
    return NewScriptString(message != nullptr ? ObjectText(message) : Debug::kNullMessageText);
}

// The strict form, used by both warning methods and by LogError with a context. It runs while the
// arguments of Internal_Log are being made, so on a null message nothing reaches the log.
ScriptingString* RequiredMessageText(ScriptingObject* message)
{
    if (message == nullptr)
        script_runtime::RaiseCoreException("System", "NullReferenceException", nullptr);
    return NewScriptString(ObjectText(message));
}
} // namespace

std::span<NamedBindingSlot> DebugBindingSlots()
{
    return g_DebugBindings;
}

void Debug::Log(ScriptingObject* message)
{
    Internal_Log(0, MessageText(message), nullptr);
}

void Debug::LogError(ScriptingObject* message)
{
    Internal_Log(2, MessageText(message), nullptr);
}

void Debug::LogErrorWithContext(ScriptingObject* message, Object* context)
{
    Internal_Log(2, RequiredMessageText(message), context);
}

void Debug::LogWarning(ScriptingObject* message)
{
    Internal_Log(1, RequiredMessageText(message), nullptr);
}

void Debug::LogWarningWithContext(ScriptingObject* message, Object* context)
{
    Internal_Log(1, RequiredMessageText(message), context);
}

// The exception is not tested here; a null one is handed to the binding as it is.
void Debug::LogException(ScriptingException* exception)
{
    Internal_LogException(exception, nullptr);
}

void Debug::LogExceptionWithContext(ScriptingException* exception, Object* context)
{
    Internal_LogException(exception, context);
}

void Debug::DrawLine(Vector3 start, Vector3 end, Color color)
{
    INTERNAL_CALL_DrawLine(start, end, color, 0.0f, true);
}

bool Debug::get_isDebugBuild()
{
    // Asks the engine on each call; the answer is not kept.
    return g_DebugBindings[kIsDebugBuild].Get<bool (*)()>()();
}

void Debug::Internal_Log(int32_t level, ScriptingString* message, Object* context)
{
    g_DebugBindings[kInternalLog].Get<void (*)(int32_t, BindingString, ScriptingObject*)>()(
        level, BindingString{message}, context);
}

void Debug::Internal_LogException(ScriptingException* exception, Object* context)
{
    g_DebugBindings[kInternalLogException].Get<void (*)(ScriptingObject*, ScriptingObject*)>()(exception,
                                                                                               context);
}

void Debug::INTERNAL_CALL_DrawLine(Vector3& start, Vector3& end, Color& color, float duration, bool depthTest)
{
    // The engine gets pointers to local copies in its own types, valid until the call returns; the
    // caller's values are not written back.
    auto startCopy = CopyAs<Vector3f>(start);
    auto endCopy = CopyAs<Vector3f>(end);
    auto colorCopy = CopyAs<ColorRGBA>(color);
    g_DebugBindings[kDebugDrawLine]
        .Get<void (*)(const Vector3f*, const Vector3f*, const ColorRGBA*, float, bool)>()(
            &startCopy, &endCopy, &colorCopy, duration, depthTest);
}

void RegisterDebug(script_runtime::ImageBuilder& image)
{
    constexpr uint16_t kPrivate = kMethodAttributePrivate;
    // The forms with a context are registered under the same script names as those without, so
    // scripts see them as overloads told apart by their parameters. The C++ names differ so that
    // each can be named as a template argument.
    image.Class<Debug, ScriptingObject>("OxlenEngine", "Debug", kTypeAttributePublic | kTypeAttributeSealed)
        .Method<&Debug::INTERNAL_CALL_DrawLine>("INTERNAL_CALL_DrawLine", kPrivate)
        .Method<&Debug::DrawLine>("DrawLine")
        .Method<&Debug::Internal_Log>("Internal_Log", kPrivate)
        .Method<&Debug::Internal_LogException>("Internal_LogException", kPrivate)
        .Method<&Debug::Log>("Log")
        .Method<&Debug::LogError>("LogError")
        .Method<&Debug::LogErrorWithContext>("LogError")
        .Method<&Debug::LogException>("LogException")
        .Method<&Debug::LogExceptionWithContext>("LogException")
        .Method<&Debug::LogWarning>("LogWarning")
        .Method<&Debug::LogWarningWithContext>("LogWarning")
        .Method<&Debug::get_isDebugBuild>("get_isDebugBuild");
}
} // namespace OxlenEngine
