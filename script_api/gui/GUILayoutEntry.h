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
struct GUILayoutOption;
struct GUIStyle;
struct RectOffset;

// One rectangle of the recorded layout: its size limits (a maximum of 0 reads as none given to the groups),
// the rectangle the placing passes give it, its stretch weights and its style. Measured width first, then
// height, and placed in the same order.
struct GUILayoutEntry : ScriptingObject
{
    float minWidth;
    float maxWidth;
    float minHeight;
    float maxHeight;
    Rect rect;
    int32_t stretchWidth;
    int32_t stretchHeight;
    GUIStyle* m_Style;

    // The nesting of the text form.
    static inline int32_t indent = 0;

    // A null style stands for the none style.
    void Construct(float minW, float maxW, float minH, float maxH, GUIStyle* style);
    // The style must not be null; the options are applied after it.
    void ConstructWithOptions(float minW, float maxW, float minH, float maxH, GUIStyle* style,
                              ScriptingArrayOf<GUILayoutOption*>* options);

    GUIStyle* get_style() { return m_Style; }
    // Stores the style and applies its stretch settings.
    void set_style(GUIStyle* value);

    // "<indentation><style> <class> (x:<left>-<right>, y:<top>-<bottom>)   W: <min>-<max>[+], H: ...", a "+"
    // marking a stretching direction.
    virtual ScriptingString* ToString();
    // The style's margin.
    virtual RectOffset* get_margin();
    // A plain entry keeps the sizes it was given.
    virtual void CalcWidth() {}
    virtual void CalcHeight() {}
    virtual void SetHorizontal(float x, float width);
    virtual void SetVertical(float y, float height);
    // A stretch weight of 1 in each direction the style stretches without a fixed size there, else 0.
    virtual void ApplyStyleSettings(GUIStyle* style);
    // The options in order, then a maximum below its minimum raised to it. A value of the wrong boxed type
    // raises System.InvalidCastException with the options before it applied.
    virtual void ApplyOptions(ScriptingArrayOf<GUILayoutOption*>* options);
};

// Whether the entry is a space: one whose style is the layout's space style.
bool IsLayoutSpace(GUILayoutEntry* entry);

void RegisterGUILayoutEntry(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
