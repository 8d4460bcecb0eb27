#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/ManagedObjects.h"
#include "script_api/delegates/Delegate.h"
#include "script_api/math/Color.h"
#include "script_api/math/Matrix4x4.h"
#include "script_api/math/Rect.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
struct GUIContent;
struct GUIObjectStack;
struct GUISkin;
struct GUIStyle;
struct Material;
struct Texture;
struct TextEditor;

// How DrawTexture fits an image into its rectangle.
enum class ScaleMode : int32_t
{
    StretchToFill = 0,
    ScaleAndCrop = 1,
    ScaleToFit = 2,
};

// GUI.WindowFunction: draws the contents of the window of the ID.
struct WindowFunction : Delegate
{
    void Invoke(int32_t id);
};

// The static front of the immediate-mode controls: what applies to every control (tint, changed flag, skin,
// GUI matrix), the controls placed at a rectangle, clip groups and texture drawing.
struct GUI : ScriptingObject
{
    static inline int32_t s_HotTextField = -1;
    // Control-ID hints of boxes, toggles, sliders and groups: the string hashes of our per-kind names.
    static inline int32_t s_BoxHash = 0;
    static inline int32_t s_ToggleHash = 0;
    static inline int32_t s_SliderHash = 0;
    static inline int32_t s_BeginGroupHash = 0;
    static inline GUISkin* s_Skin = nullptr;
    // While a slider trough is held: the earliest time of the next page step and the side of the thumb the
    // press lies on (0 none, 1 after the thumb, -1 before it).
    static inline ScriptingDateTime nextScrollStepTime{};
    static inline int32_t scrollTroughSide = 0;
    // The scroll views' stack of states.
    static inline GUIObjectStack* s_ScrollViewStates = nullptr;

    static void StaticConstruct();

    static Color get_color();
    static void set_color(Color value);
    static GUISkin* get_skin();
    // Null or a destroyed skin stand for the default skin; the skin becomes current.
    static void set_skin(GUISkin* value);
    static Matrix4x4 get_matrix();
    static void set_matrix(Matrix4x4 value);

    static void Box(Rect position, ScriptingString* text);
    // Draws on a repaint only; takes a passive control ID in every event.
    static void BoxWithStyle(Rect position, GUIContent* content, GUIStyle* style);
    // With the skin's label style.
    static void Label(Rect position, ScriptingString* text);
    static void LabelWithStyle(Rect position, GUIContent* content, GUIStyle* style);
    // With the skin's button style.
    static bool Button(Rect position, ScriptingString* text);
    static bool ButtonWithStyle(Rect position, GUIContent* content, GUIStyle* style);
    static bool Toggle(Rect position, bool value, GUIContent* content, GUIStyle* style);
    static float HorizontalSlider(Rect position, float value, float leftValue, float rightValue,
                                  GUIStyle* slider, GUIStyle* thumb);
    static float Slider(Rect position, float value, float size, float start, float end, GUIStyle* slider,
                        GUIStyle* thumb, bool horiz, int32_t id);
    // Draws the group's content unless both content and style are the none ones, then clips to it.
    static void BeginGroup(Rect position, GUIContent* content, GUIStyle* style);
    static void EndGroup();
    // The text field: the content's text, cut to the maximum length (negative: none), edited in place by the
    // field's text editor. Mobile platforms edit through the on-screen keyboard.
    static void DoTextField(Rect position, int32_t id, GUIContent* content, bool multiline, int32_t maxLength,
                            GUIStyle* style);
    static void DoTextFieldWithSecureText(Rect position, int32_t id, GUIContent* content, bool multiline,
                                          int32_t maxLength, GUIStyle* style, ScriptingString* secureText);
    // A field given a secure text draws the mask character once per character of it.
    static void DoTextFieldWithMask(Rect position, int32_t id, GUIContent* content, bool multiline,
                                    int32_t maxLength, GUIStyle* style, ScriptingString* secureText,
                                    char16_t maskChar);
    // The mask character once per character of the password on repaints and mouse downs, else the password.
    static ScriptingString* PasswordFieldGetStrToRepaint(ScriptingString* password, char16_t maskChar);
    static void HandleTextFieldEventForDesktop(Rect position, int32_t id, GUIContent* content, bool multiline,
                                               int32_t maxLength, GUIStyle* style,
                                               ScriptingString* secureText, char16_t maskChar,
                                               TextEditor* editor);
    static void HandleTextFieldEventForTouchscreen(Rect position, int32_t id, GUIContent* content,
                                                   bool multiline, int32_t maxLength, GUIStyle* style,
                                                   ScriptingString* secureText, char16_t maskChar,
                                                   TextEditor* editor);
    static void DrawTexture(Rect position, Texture* image);
    static void DrawTextureScaled(Rect position, Texture* image, ScaleMode scaleMode);
    static void DrawTextureBlended(Rect position, Texture* image, ScaleMode scaleMode, bool alphaBlend);
    // On a repaint only; a missing image is reported with a warning.
    static void DrawTextureWithAspect(Rect position, Texture* image, ScaleMode scaleMode, bool alphaBlend,
                                      float imageAspect);

    // The engine's call for each window (GUIWindows): the window's layout cache selected, in the layout event
    // its recording begun (at the forced size when forceRect is not 0), the window's skin current while the
    // function runs, the recording laid out in the layout event and the skin before restored. An exception
    // from the function leaves at once, skipping the last two steps.
    static void CallWindowDelegate(WindowFunction* function, int32_t id, GUISkin* skin, int32_t forceRect,
                                   float width, float height, GUIStyle* style);

    // Bindings.
    static void INTERNAL_get_color(Color& value);
    static void INTERNAL_set_color(Color& value);
    static bool get_changed();
    static void set_changed(bool value);
    static void INTERNAL_CALL_DoLabel(Rect& position, GUIContent* content, intptr_t style);
    static bool INTERNAL_CALL_DoButton(Rect& position, GUIContent* content, intptr_t style);
    static bool INTERNAL_CALL_DoToggle(Rect& position, int32_t id, bool value, GUIContent* content,
                                       intptr_t style);
    static Material* get_blendMaterial();
    static Material* get_blitMaterial();
    static bool get_usePageScrollbars();
    static void InternalRepaintEditorWindow();
};

void RegisterGUI(script_runtime::ImageBuilder& image);
// The text field's calls, added to the GUI class.
void RegisterGUITextField(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
