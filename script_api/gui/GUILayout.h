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
struct GUIContent;
struct GUILayoutOption;
struct GUIStyle;

// The calls OnGUI code makes to place controls without rectangles: options, spaces, rows, columns, screen
// areas and the layouted controls. Each records an entry or a group in the layout event and reads its
// rectangle back in the later events.
struct GUILayout : ScriptingObject
{
    // The text whose size in the horizontal slider's style sizes a layouted slider.
    static constexpr const char* kSliderSampleText = "mmmmmmmmmm";

    static GUILayoutOption* Width(float width);
    static GUILayoutOption* Height(float height);
    static GUILayoutOption* MaxWidth(float maxWidth);
    static GUILayoutOption* ExpandWidth(bool expand);
    static GUILayoutOption* ExpandHeight(bool expand);

    // A fixed space along the current group's direction.
    static void Space(float pixels);
    // A space of stretch weight 10000 along the current group's direction.
    static void FlexibleSpace();

    static void BeginHorizontal(ScriptingArrayOf<GUILayoutOption*>* options);
    // A box is drawn at the row unless both the style and the content are the none ones.
    static void BeginHorizontalWithContent(GUIContent* content, GUIStyle* style,
                                           ScriptingArrayOf<GUILayoutOption*>* options);
    static void EndHorizontal();
    static void BeginVertical(ScriptingArrayOf<GUILayoutOption*>* options);
    // A box is drawn at the column only for a style other than the none one.
    static void BeginVerticalWithContent(GUIContent* content, GUIStyle* style,
                                         ScriptingArrayOf<GUILayoutOption*>* options);
    static void EndVertical();
    static void BeginArea(Rect screenRect);
    // A free-standing group at the rectangle, laid out on its own, clipping what is drawn inside it.
    static void BeginAreaWithContent(Rect screenRect, GUIContent* content, GUIStyle* style);
    // Nothing in a used event.
    static void EndArea();

    // A single-line text field without a maximum length in the skin's text-field style; the edited text.
    static ScriptingString* TextField(ScriptingString* text, ScriptingArrayOf<GUILayoutOption*>* options);
    // Sized while it has the keyboard focus with the input method's composition after the text.
    static ScriptingString* DoTextField(ScriptingString* text, int32_t maxLength, bool multiline,
                                        GUIStyle* style, ScriptingArrayOf<GUILayoutOption*>* options);
    static bool Toggle(bool value, GUIContent* content, ScriptingArrayOf<GUILayoutOption*>* options);
    static bool DoToggle(bool value, GUIContent* content, GUIStyle* style,
                         ScriptingArrayOf<GUILayoutOption*>* options);
    static float HorizontalSlider(float value, float leftValue, float rightValue,
                                  ScriptingArrayOf<GUILayoutOption*>* options);
    static float DoHorizontalSlider(float value, float leftValue, float rightValue, GUIStyle* slider,
                                    GUIStyle* thumb, ScriptingArrayOf<GUILayoutOption*>* options);
    static void Label(ScriptingString* text, ScriptingArrayOf<GUILayoutOption*>* options);
    static void DoLabel(GUIContent* content, GUIStyle* style, ScriptingArrayOf<GUILayoutOption*>* options);
    static bool Button(ScriptingString* text, ScriptingArrayOf<GUILayoutOption*>* options);
    static bool ButtonWithStyle(ScriptingString* text, GUIStyle* style,
                                ScriptingArrayOf<GUILayoutOption*>* options);
    // With the skin's button style.
    static bool ButtonWithContent(GUIContent* content, ScriptingArrayOf<GUILayoutOption*>* options);
    static bool DoButton(GUIContent* content, GUIStyle* style, ScriptingArrayOf<GUILayoutOption*>* options);
};

void RegisterGUILayout(script_runtime::ImageBuilder& image);
// The layouted text field, added to the layout class.
void RegisterGUILayoutTextField(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
