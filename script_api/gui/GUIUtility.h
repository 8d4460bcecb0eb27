#pragma once
#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/ManagedObjects.h"
#include "script_api/math/Rect.h"
#include "script_api/math/Vector2.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
struct GUISkin;

// What the control-ID allocator does about keyboard focus: toggles, sliders and the native button take it
// natively, text fields by the keyboard, boxes and groups never.
enum class FocusType : int32_t
{
    Native = 0,
    Keyboard = 1,
    Passive = 2,
};

// The orderly way out of a GUI pass: the engine accepts it, or an exception carrying it as its inner
// exception, without logging it.
struct ExitGUIException : ScriptingException
{
};

// The script side's GUI utility: control IDs, the hot and keyboard controls, per-control state objects, the
// default skin, the copy buffer, what a pass did with mouse and keyboard, and the engine's entry points
// around every OnGUI.
struct GUIUtility : ScriptingObject
{
    // The skin mode and the behaviour's instance ID of the running pass, set by BeginGUI.
    static inline int32_t s_SkinMode = 0;
    static inline int32_t s_OriginalID = 0;

    // GetControlID with hint 0.
    static int32_t GetControlID(FocusType focus);
    // The form with a rectangle, kept with the ID for tab navigation.
    static int32_t GetControlIDWithRect(int32_t hint, FocusType focus, Rect position);
    static int32_t get_hotControl();
    static void set_hotControl(int32_t value);
    // The cached object of the control ID when its class is exactly the type's, else a new instance of the
    // type's class (made by its parameterless constructor) stored in its place.
    static ScriptingObject* GetStateObject(ScriptingTypeObject* type, int32_t controlID);
    // The skin of the running pass's skin mode.
    static GUISkin* GetDefaultSkin();
    static float get_pixelsPerPoint();
    // Raises System.ArgumentException unless an OnGUI is running.
    static void CheckOnGUI();

    // The engine's entry points: before each OnGUI (with the use-layout flag the behaviour's layout cache is
    // selected and begun), after it returned (in the layout event layout kind 1 lays the recording out
    // against the screen, kind 2 over the whole screen; the behaviour's cache is selected again), and after
    // it threw (true when the exception is, or carries as its inner exception, an ExitGUIException).
    static void BeginGUI(int32_t skinMode, int32_t instanceID, int32_t useGUILayout);
    static void EndGUI(int32_t layoutType);
    static bool EndGUIFromException(ScriptingException* exception);

    // The GUI matrix becomes a scale around the pivot (in the current clip's coordinates) times itself.
    static void ScaleAroundPivot(Vector2 scale, Vector2 pivotPoint);

    // Bindings.
    static int32_t GetControlIDWithHint(int32_t hint, FocusType focus);
    static int32_t INTERNAL_CALL_Internal_GetNextControlID2(int32_t hint, FocusType focus, Rect& position);
    static int32_t Internal_GetHotControl();
    static void Internal_SetHotControl(int32_t value);
    static int32_t get_keyboardControl();
    static void set_keyboardControl(int32_t value);
    static ScriptingString* get_systemCopyBuffer();
    static void set_systemCopyBuffer(ScriptingString* value);
    static GUISkin* Internal_GetDefaultSkin(int32_t skinMode);
    static void Internal_ExitGUI();
    static int32_t Internal_GetGUIDepth();
    static float Internal_GetPixelsPerPoint();
    static void set_mouseUsed(bool value);
    static void set_textFieldInput(bool value);
};

void RegisterGUIUtility(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
