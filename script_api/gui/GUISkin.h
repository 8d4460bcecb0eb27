#pragma once
#include "Platform/script_runtime/Enumerator.h"
#include "Platform/script_runtime/ManagedObjects.h"
#include "script_api/delegates/Delegate.h"
#include "script_api/math/Color.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
struct Font;
struct GUIStyle;

// The text-editing settings of a skin: word and line selection by clicks, the cursor's colour and blink
// period (negative: the platform's), the selection's colour.
struct GUISettings : ScriptingObject
{
    bool m_DoubleClickSelectsWord;
    bool m_TripleClickSelectsLine;
    Color m_CursorColor;
    float m_CursorFlashSpeed;
    Color m_SelectionColor;

    void Construct();
    bool get_doubleClickSelectsWord() { return m_DoubleClickSelectsWord; }
    bool get_tripleClickSelectsLine() { return m_TripleClickSelectsLine; }
    Color get_cursorColor() { return m_CursorColor; }
    // The field when it is 0 or more, else the platform's period.
    float get_cursorFlashSpeed();
    Color get_selectionColor() { return m_SelectionColor; }

    // Bindings.
    static float Internal_GetCursorFlashSpeed();
};

// GUISkin.SkinChangedDelegate: told when a skin becomes current.
struct SkinChangedDelegate : Delegate
{
    void Invoke();
};

// The styles of every control: a font, twenty style slots found by their registration names, custom styles
// found by their own names, and the text-editing settings. The style cache lists (name, style) pairs in
// insertion order and finds names by ordinal comparison ignoring case.
struct GUISkin : ScriptableObject
{
    static constexpr int32_t kSlotCount = 20;

    Font* m_Font;
    GUIStyle* m_box;
    GUIStyle* m_button;
    GUIStyle* m_toggle;
    GUIStyle* m_label;
    GUIStyle* m_textField;
    GUIStyle* m_textArea;
    GUIStyle* m_window;
    GUIStyle* m_horizontalSlider;
    GUIStyle* m_horizontalSliderThumb;
    GUIStyle* m_verticalSlider;
    GUIStyle* m_verticalSliderThumb;
    GUIStyle* m_horizontalScrollbar;
    GUIStyle* m_horizontalScrollbarThumb;
    GUIStyle* m_horizontalScrollbarLeftButton;
    GUIStyle* m_horizontalScrollbarRightButton;
    GUIStyle* m_verticalScrollbar;
    GUIStyle* m_verticalScrollbarThumb;
    GUIStyle* m_verticalScrollbarUpButton;
    GUIStyle* m_verticalScrollbarDownButton;
    GUIStyle* m_scrollView;
    ScriptingArrayOf<GUIStyle*>* m_CustomStyles;
    GUISettings* m_Settings;
    ScriptingArrayOf<ScriptingString*>* m_StyleNames;
    ScriptingArrayOf<GUIStyle*>* m_Styles;
    int32_t m_StyleCount;

    static inline GUISkin* current = nullptr;
    static inline SkinChangedDelegate* m_SkinChanged = nullptr;
    static inline GUIStyle* ms_Error = nullptr;

    // New settings, the engine object, then custom styles of one null entry.
    void Construct();
    void OnEnable();

    Font* get_font() { return m_Font; }
    // Becomes the styles' default font too while the skin is current.
    void set_font(Font* value);
    // Slot 0..19 (the slots 1 to 20): read, or replaced followed by Apply.
    GUIStyle*& Slot(int32_t slot);
    void SetSlot(int32_t slot, GUIStyle* style);
    ScriptingArrayOf<GUIStyle*>* get_customStyles() { return m_CustomStyles; }
    void set_customStyles(ScriptingArrayOf<GUIStyle*>* value);
    GUISettings* get_settings() { return m_Settings; }
    // The style given for names the skin does not know: it stretches in height and has red text.
    static GUIStyle* get_error();

    // Reports a missing custom-style array, then builds the cache.
    void Apply();
    void BuildStyleCache();
    // The cached style of the name, any letter case; null (and an error for a destroyed skin) without one.
    GUIStyle* FindStyle(ScriptingString* styleName);
    // FindStyle, or the error style with a warning.
    GUIStyle* GetStyle(ScriptingString* styleName);
    void MakeCurrent();
    // The cached styles in insertion order.
    script_runtime::ScriptIterator GetEnumerator();
};

void RegisterGUISkin(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
