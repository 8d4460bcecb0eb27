#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "script_api/math/Rect.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
// The script handle of four edges (left, right, top, bottom) of a border, margin, padding or overflow: its
// own native record, or one of a style's, which the style owns and keeps alive through the handle.
struct RectOffset : ScriptingObject
{
    intptr_t m_Ptr;
    // The style whose record this is; null when the handle owns its record.
    ScriptingObject* m_SourceStyle;

    // Its own zero record.
    void Construct();
    // A style's record, never freed by the handle.
    void ConstructForStyle(ScriptingObject* sourceStyle, intptr_t source);
    // Frees an own record; a style's is left alone.
    void Finalize();

    // "RectOffset (l:<left> r:<right> t:<top> b:<bottom>)".
    ScriptingString* ToString();
    // The rectangle with the edges taken off.
    Rect Remove(Rect rect);

    // Bindings.
    void Init();
    void Cleanup();
    int32_t get_left();
    void set_left(int32_t value);
    int32_t get_right();
    void set_right(int32_t value);
    int32_t get_top();
    void set_top(int32_t value);
    int32_t get_bottom();
    void set_bottom(int32_t value);
    int32_t get_horizontal();
    int32_t get_vertical();
    static Rect INTERNAL_CALL_Remove(RectOffset* self, Rect& rect);
};

void RegisterRectOffset(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
