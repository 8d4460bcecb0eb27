#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "script_api/math/Matrix4x4.h"
#include "script_api/math/Rect.h"
#include "script_api/math/Vector2.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
// The script side's front of the native clip stack and GUI matrix.
struct GUIClip : ScriptingObject
{
    static void Push(Rect screenRect, Vector2 scrollOffset, Vector2 renderOffset, bool resetOffset);
    // A point in the current clip's coordinates in screen coordinates.
    static Vector2 Unclip(Vector2 position);
    static void SetMatrix(Matrix4x4 m);

    // Bindings.
    static void INTERNAL_CALL_Push(Rect& screenRect, Vector2& scrollOffset, Vector2& renderOffset,
                                   bool resetOffset);
    static void Pop();
    static void INTERNAL_CALL_Unclip_Vector2(Vector2& position);
    static Matrix4x4 GetMatrix();
    static void INTERNAL_CALL_SetMatrix(Matrix4x4& m);
};

void RegisterGUIClip(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
