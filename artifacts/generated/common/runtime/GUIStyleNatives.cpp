/*
 * Bridges script calls to the native GUI style record. Functions given a script object find the
 * record through its handle and those given an address use it directly, so one record is reached
 * both ways; Init makes it, Cleanup ends it, and use must lie between the two. Accessors copy
 * single fields, while drawing and measuring convert rectangles, colours and contents to native
 * types and then call the style's own methods. Drawing also depends on the current GUI state;
 * measuring does not ask for it.
 */
#include "artifacts/generated/common/runtime/GUIStyleNatives.h"

#include "Platform/script_runtime/Exceptions.h"
#include "Runtime/Mono/ScriptingApi.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/imgui/GUIContent.h"
#include "Runtime/imgui/GUIManager.h"
#include "Runtime/imgui/GUIState.h"
#include "Runtime/imgui/GUIStyle.h"
#include "Runtime/objects/registry/PPtr.h"
#include "artifacts/generated/common/runtime/GUINativeHandles.h"

namespace gui_style_natives
{
namespace
{
using gui_native_handles::NativeContentOf;

constexpr int32_t kStateCount = 8;
constexpr int32_t kOffsetCount = 4;

GUIStyle& Style(ScriptingObject* self)
{
    return gui_native_handles::RecordOf<GUIStyle>(self);
}

GUIStyle& StyleAt(intptr_t style)
{
    return gui_native_handles::RecordAt<GUIStyle>(style);
}

Rectf RectOf(const OxlenEngine::Rect* rect)
{
    return Rectf(rect->x, rect->y, rect->width, rect->height);
}

ColorRGBA ColorOf(const OxlenEngine::Color* color)
{
    return ColorRGBA(color->r, color->g, color->b, color->a);
}

OxlenEngine::Vector2 VectorOf(Vector2f value)
{
    return OxlenEngine::Vector2{value.x, value.y};
}

// Address of one element in a run of count equal members that starts at first. The step is the
// size of the pointed-to type, so with count 4 index 3 gives first + 3, while 4 and -1 raise
// before an address is formed.
intptr_t AddressIn(int32_t index, int32_t count, auto* first)
{
    if (index < 0 || index >= count)
        script_runtime::RaiseCoreException("System", "IndexOutOfRangeException", nullptr);
    return reinterpret_cast<intptr_t>(first + index);
}
} // namespace

void Init(ScriptingObject* self)
{
    gui_native_handles::MakeRecord<GUIStyle>(self);
}

// The addresses from GetStyleStatePtr and GetRectOffsetPtr point into this record, so they end
// with it.
void Cleanup(ScriptingObject* self)
{
    gui_native_handles::FreeRecord<GUIStyle>(self);
}

ScriptingString* GetName(ScriptingObject* self)
{
    return ScriptingStringNew(Style(self).m_Name.c_str());
}

void SetName(ScriptingObject* self, BindingString name)
{
    // Found before the text is converted, so a bad handle raises first.
    GUIStyle& style = Style(self);
    style.m_Name = BindingString::ToUtf8(name);
}

intptr_t GetStyleStatePtr(ScriptingObject* self, int32_t index)
{
    GUIStyle& style = Style(self);
    // AddressIn walks the eight states as if they were an array. The assertion ties the last one
    // to seven state sizes after the first, so a member inserted between them stops the build
    // instead of shifting the addresses: index 7 must land on m_OnFocused.
    static_assert(offsetof(GUIStyle, m_OnFocused) ==
                  offsetof(GUIStyle, m_Normal) + 7 * sizeof(GUIStyleState));
    return AddressIn(index, kStateCount, &style.m_Normal);
}

intptr_t GetRectOffsetPtr(ScriptingObject* self, int32_t index)
{
    GUIStyle& style = Style(self);
    // The same layout rule for the four offsets: index 3 must land on m_Overflow.
    static_assert(offsetof(GUIStyle, m_Overflow) == offsetof(GUIStyle, m_Border) + 3 * sizeof(RectOffset));
    return AddressIn(index, kOffsetCount, &style.m_Border);
}

int32_t GetImagePosition(ScriptingObject* self)
{
    return Style(self).m_ImagePosition;
}

bool GetWordWrap(ScriptingObject* self)
{
    return Style(self).m_WordWrap;
}

void GetContentOffset(ScriptingObject* self, OxlenEngine::Vector2* offset)
{
    *offset = VectorOf(Style(self).m_ContentOffset);
}

void SetContentOffset(ScriptingObject* self, const OxlenEngine::Vector2* offset)
{
    Style(self).m_ContentOffset = Vector2f(offset->x, offset->y);
}

void SetClipOffset(ScriptingObject* self, const OxlenEngine::Vector2* offset)
{
    Style(self).m_ClipOffset = Vector2f(offset->x, offset->y);
}

float GetFixedWidth(ScriptingObject* self)
{
    return Style(self).m_FixedWidth;
}

float GetFixedHeight(ScriptingObject* self)
{
    return Style(self).m_FixedHeight;
}

bool GetStretchWidth(ScriptingObject* self)
{
    return Style(self).m_StretchWidth;
}

void SetStretchWidth(ScriptingObject* self, bool value)
{
    Style(self).m_StretchWidth = value;
}

bool GetStretchHeight(ScriptingObject* self)
{
    return Style(self).m_StretchHeight;
}

void SetStretchHeight(ScriptingObject* self, bool value)
{
    Style(self).m_StretchHeight = value;
}

float GetLineHeight(intptr_t style)
{
    return StyleAt(style).GetLineHeight();
}

// Follows the font reference stored in the style itself; the font set through SetDefaultFont is
// not substituted here.
ScriptingObject* GetFontInternal(ScriptingObject* self)
{
    return GetOrCreateScriptingWrapper(DereferencePPtr(Style(self).m_Font.GetInstanceID()));
}

void Draw(intptr_t style, const OxlenEngine::Rect* position, ScriptingObject* content, int32_t controlID,
          bool on)
{
    // Style and content are resolved ahead of the GUI state test, so a style address of 0 raises
    // even when nothing would be drawn.
    const GUIStyle& drawn = StyleAt(style);
    const GUIContent& native = NativeContentOf(content);
    if (GUIState* state = GetGUIState())
        drawn.DrawForControl(*state, RectOf(position), native, controlID, on);
}

float GetCursorFlashOffset()
{
    const GUIManager* manager = GetGUIManager();
    return manager != nullptr ? static_cast<float>(manager->GetLastInputTime()) : 0.0f;
}

void DrawCursor(intptr_t style, const OxlenEngine::Rect* position, ScriptingObject* content, int32_t index,
                const OxlenEngine::Color* color)
{
    const GUIStyle& drawn = StyleAt(style);
    const GUIContent& native = NativeContentOf(content);
    if (GUIState* state = GetGUIState())
        drawn.DrawCursor(*state, RectOf(position), native, index, ColorOf(color));
}

// The style's address travels inside the argument block, and the block's flags are numbers of
// which any nonzero value counts as true.
void DrawWithTextSelection(ScriptingObject* content,
                           const OxlenEngine::Internal_DrawWithTextSelectionArguments* arguments)
{
    const GUIStyle& drawn = StyleAt(arguments->target);
    const GUIContent& native = NativeContentOf(content);
    if (GUIState* state = GetGUIState())
        drawn.DrawWithTextSelection(
            *state, RectOf(&arguments->position), native, arguments->isHover != 0, arguments->isActive != 0,
            arguments->on != 0, arguments->hasKeyboardFocus != 0, arguments->drawSelectionAsComposition != 0,
            arguments->firstPos, arguments->lastPos, ColorOf(&arguments->cursorColor),
            ColorOf(&arguments->selectionColor));
}

void SetDefaultFont(ScriptingObject* font)
{
    // A null font and a script object without a native object both end as instance ID 0, which
    // clears the default.
    const Object* object = font != nullptr ? ScriptingObjectGetCachedPtr(font) : nullptr;
    SetDefaultGUIFont(object != nullptr ? object->GetInstanceID() : 0);
}

void GetCursorPixelPosition(intptr_t style, const OxlenEngine::Rect* position, ScriptingObject* content,
                            int32_t index, OxlenEngine::Vector2* pixel)
{
    const GUIStyle& measured = StyleAt(style);
    *pixel = VectorOf(measured.GetCursorPixelPosition(RectOf(position), NativeContentOf(content), index));
}

// The reverse of GetCursorPixelPosition: takes a pixel position and gives the string index that
// belongs to it.
int32_t GetCursorStringIndex(intptr_t style, const OxlenEngine::Rect* position, ScriptingObject* content,
                             const OxlenEngine::Vector2* pixel)
{
    const GUIStyle& measured = StyleAt(style);
    return measured.GetCursorStringIndex(RectOf(position), NativeContentOf(content),
                                         Vector2f(pixel->x, pixel->y));
}

void CalcSize(intptr_t style, ScriptingObject* content, OxlenEngine::Vector2* size)
{
    const GUIStyle& measured = StyleAt(style);
    *size = VectorOf(measured.CalcSize(NativeContentOf(content)));
}

float CalcHeight(intptr_t style, ScriptingObject* content, float width)
{
    const GUIStyle& measured = StyleAt(style);
    return measured.CalcHeight(NativeContentOf(content), width);
}

void CalcMinMaxWidth(intptr_t style, ScriptingObject* content, float* minWidth, float* maxWidth)
{
    const GUIStyle& measured = StyleAt(style);
    // The caller's two floats are handed on as the outputs, so both pointers must be valid.
    measured.CalcMinMaxWidth(NativeContentOf(content), *minWidth, *maxWidth);
}
} // namespace gui_style_natives
