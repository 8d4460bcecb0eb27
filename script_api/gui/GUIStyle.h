#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "script_api/math/Color.h"
#include "script_api/math/Rect.h"
#include "script_api/math/Vector2.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
struct Font;
struct GUIContent;
struct GUIStyleState;
struct RectOffset;

// What the selection-drawing binding takes by reference: the flags are non-zero for true.
struct Internal_DrawWithTextSelectionArguments
{
    intptr_t target;
    Rect position;
    int32_t firstPos;
    int32_t lastPos;
    Color cursorColor;
    Color selectionColor;
    int32_t isHover;
    int32_t isActive;
    int32_t on;
    int32_t hasKeyboardFocus;
    int32_t drawSelectionAsComposition;
};

// The script handle of a native style, which it owns from construction to finalisation; its normal state,
// margin and padding handles are made once, over the style's own records.
struct GUIStyle : ScriptingObject
{
    intptr_t m_Ptr;
    GUIStyleState* m_Normal;
    RectOffset* m_Margin;
    RectOffset* m_Padding;

    static inline bool showKeyboardFocus = true;
    static inline GUIStyle* s_None = nullptr;

    void Construct();
    // Cleanup; System.Object's finaliser, the base, does nothing.
    void Finalize();

    // The shared style with the defaults, made on first use.
    static GUIStyle* get_none();
    GUIStyleState* get_normal();
    RectOffset* get_margin();
    RectOffset* get_padding();
    Font* get_font();
    // The native line height rounded to the nearest whole number, a half to the even one.
    float get_lineHeight();
    Vector2 get_contentOffset();
    void set_contentOffset(Vector2 value);
    void set_Internal_clipOffset(Vector2 value);
    // No fixed height, word wrap on and the image not alone.
    bool get_heightDependsOnWidth();

    // A null content is reported ("Style.Draw may not be called with GUIContent that is null.") and nothing
    // is drawn.
    void Draw(Rect position, GUIContent* content, int32_t controlID, bool on);
    void DrawWithoutOn(Rect position, GUIContent* content, int32_t controlID);
    // On a repaint only, the cursor at the index in the current skin's cursor colour while it is shown: when
    // the skin's flash speed s is 0 or ((t - f) mod s) / s is below 0.5, with t the time since start-up and f
    // the time of the last pointer or key input; transparent otherwise. The control ID is not used.
    void DrawCursor(Rect position, GUIContent* content, int32_t controlID, int32_t cursorIndex);
    // The text with the selection from the first index to before the last behind it and the cursor, blinking
    // as DrawCursor's, in any event: hover when the position holds the mouse, active for the hot control,
    // keyboard focus for the keyboard control while showKeyboardFocus is set.
    void DrawWithTextSelection(Rect position, GUIContent* content, int32_t controlID,
                               int32_t firstSelectedCharacter, int32_t lastSelectedCharacter,
                               bool drawSelectionAsComposition);
    void DrawWithTextSelectionPlain(Rect position, GUIContent* content, int32_t controlID,
                                    int32_t firstSelectedCharacter, int32_t lastSelectedCharacter);
    // The style of the name in the current skin; without a current skin an error and the skin's error style.
    static GUIStyle* op_Implicit(ScriptingString* styleName);
    Vector2 GetCursorPixelPosition(Rect position, GUIContent* content, int32_t cursorStringIndex);
    int32_t GetCursorStringIndex(Rect position, GUIContent* content, Vector2 cursorPixelPosition);
    Vector2 CalcSize(GUIContent* content);
    float CalcHeight(GUIContent* content, float width);
    void CalcMinMaxWidth(GUIContent* content, float& minWidth, float& maxWidth);
    // "GUIStyle '<name>'".
    ScriptingString* ToString();

    // Bindings.
    void Init();
    void Cleanup();
    ScriptingString* get_name();
    void set_name(ScriptingString* value);
    intptr_t GetStyleStatePtr(int32_t index);
    intptr_t GetRectOffsetPtr(int32_t index);
    int32_t get_imagePosition();
    bool get_wordWrap();
    void INTERNAL_get_contentOffset(Vector2& value);
    void INTERNAL_set_contentOffset(Vector2& value);
    void INTERNAL_set_Internal_clipOffset(Vector2& value);
    float get_fixedWidth();
    float get_fixedHeight();
    bool get_stretchWidth();
    void set_stretchWidth(bool value);
    bool get_stretchHeight();
    void set_stretchHeight(bool value);
    static float Internal_GetLineHeight(intptr_t target);
    Font* GetFontInternal();
    static void INTERNAL_CALL_Internal_Draw2(intptr_t target, Rect& position, GUIContent* content,
                                             int32_t controlID, bool on);
    static float Internal_GetCursorFlashOffset();
    static void INTERNAL_CALL_Internal_DrawCursor(intptr_t target, Rect& position, GUIContent* content,
                                                  int32_t pos, Color& cursorColor);
    static void Internal_DrawWithTextSelection(GUIContent* content,
                                               Internal_DrawWithTextSelectionArguments& arguments);
    static void SetDefaultFont(Font* font);
    static void INTERNAL_CALL_Internal_GetCursorPixelPosition(intptr_t target, Rect& position,
                                                              GUIContent* content, int32_t cursorStringIndex,
                                                              Vector2& result);
    static int32_t INTERNAL_CALL_Internal_GetCursorStringIndex(intptr_t target, Rect& position,
                                                               GUIContent* content,
                                                               Vector2& cursorPixelPosition);
    static void Internal_CalcSize(intptr_t target, GUIContent* content, Vector2& result);
    static float Internal_CalcHeight(intptr_t target, GUIContent* content, float width);
    static void Internal_CalcMinMaxWidth(intptr_t target, GUIContent* content, float& minWidth,
                                         float& maxWidth);
};

void RegisterGUIStyle(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
