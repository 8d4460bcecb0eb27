/*
 * Declares the script-facing line, wire cube and colour calls, with INTERNAL_ bindings beside them
 * that take the same values by reference; the public calls pass their own by-value parameters on,
 * so a caller's variables stay untouched.
 */
#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "script_api/math/Color.h"
#include "script_api/math/Vector3.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
// Editor drawing aids; the player draws none of them.
struct Gizmos : ScriptingObject
{
    static void DrawLine(Vector3 from, Vector3 to);
    static void DrawWireCube(Vector3 center, Vector3 size);
    static void set_color(Color value);

    // Bindings.
    static void INTERNAL_CALL_DrawLine(Vector3& from, Vector3& to);
    static void INTERNAL_CALL_DrawWireCube(Vector3& center, Vector3& size);
    static void INTERNAL_set_color(Color& value);
};

void RegisterGizmos(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
