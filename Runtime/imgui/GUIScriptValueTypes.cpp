/*
 * Builds the transfer routines for the two GUI value types and publishes them through a service
 * slot, from which removal takes them again by installing null.
 */
#include "Runtime/imgui/GUIScriptValueTypes.h"

#include "Runtime/Mono/serialization/ScriptEngineValueRoutines.h"
#include "Runtime/imgui/GUIStyle.h"
#include "Runtime/imgui/RectOffset.h"

// This must stand before the style's routines are instantiated below, as a specialization has to
// be declared before its first use.
template <> inline constexpr bool script_special_types::kRunsAfterReadHook<GUIStyle> = true;

namespace
{
// A rect offset takes its 16 bytes; a style at least the 344 of an unnamed one without padding.
constexpr size_t kStoredRectOffsetSize = 16;
constexpr size_t kStoredStyleSize = 344;

const ScriptEngineValueTypes& Rows()
{
    // Function-local statics are built on the first call and stay in place, so the installed
    // pointer remains valid.
    static const ScriptEngineValueRoutines rectOffset =
        MakeScriptEngineValueRoutines<RectOffset, kStoredRectOffsetSize, false>();
    static const ScriptEngineValueRoutines style =
        MakeScriptEngineValueRoutines<GUIStyle, kStoredStyleSize, true>();
    static const ScriptEngineValueTypes rows{&rectOffset, &style};
    return rows;
}
} // namespace

void InstallGUIScriptValueTypes()
{
    ServiceSlot<const ScriptEngineValueTypes>::Install(&Rows());
}

void RemoveGUIScriptValueTypes()
{
    ServiceSlot<const ScriptEngineValueTypes>::Install(nullptr);
}
