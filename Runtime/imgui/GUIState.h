#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/input/InputEvent.h"
#include "Runtime/foundation/math/ColorRGBA.h"
#include "Runtime/foundation/math/Rect.h"
#include "Runtime/imgui/GUIClip.h"

#include <cstdint>
#include <map>
#include <string>

// The GUI's event types the native side handles by name; 9, 10 and 13 to 16 are handled by number only.
enum GUIEventType : int32_t
{
    kGUIMouseDown = 0,
    kGUIMouseUp = 1,
    kGUIMouseMove = 2,
    kGUIMouseDrag = 3,
    kGUIKeyDown = 4,
    kGUIKeyUp = 5,
    kGUIScrollWheel = 6,
    kGUIRepaint = 7,
    kGUILayout = 8,
    kGUIIgnore = 11,
    kGUIUsed = 12,
};

// How a control takes keyboard focus: 1 and anything above 2 are focusable.
enum GUIFocusType : int32_t
{
    kGUIFocusNative = 0,
    kGUIFocusKeyboard = 1,
    kGUIFocusPassive = 2,
};

// One control ID of a behaviour, in the order it was first asked for.
struct GUIControlIDEntry
{
    int32_t hint = 0;
    int32_t id = 0;
    bool focusable = false;
    // (-1, -1, -1, -1) until a rect is given.
    Rectf rect{-1.0f, -1.0f, -1.0f, -1.0f};
};

// What one behaviour's OnGUI keeps between calls: its control IDs, and the keyboard-navigation scan of the
// last call. tabState: 1 before the keyboard control was met, 2 right after it, 3 after the next focusable
// control; the keyboard controls are -1 when none was seen.
class ObjectGUIState
{
public:
    // The scan and the cursor start again; the IDs stay.
    void Reset();
    // The index in ids of the hint's ID: the first entry with the hint from the cursor on (its id not 0),
    // else a new entry with the counter's next ID. The cursor moves past it.
    size_t GetIDForHint(int32_t hint, bool focusable, int32_t& nextControlID);

    int32_t tabState = 1;
    int32_t firstKeyboardControl = -1;
    int32_t lastKeyboardControl = -1;
    int32_t previousKeyboardControl = -1;
    int32_t nextKeyboardControl = -1;
    bool hasKeyboardControl = false;
    dynamic_array<GUIControlIDEntry> ids{kMemDynamicArray};
    int32_t cursor = 0;
};

// The process-wide control ID counter and the control that owns the mouse (0: none); hoverAllowed is false
// while the mouse is over a window other than the one being drawn.
struct GUIGlobalState
{
    int32_t nextControlID = 1;
    int32_t hotControl = 0;
    bool hoverAllowed = true;
};

// A named control: its ID and the window it was named in (-1 outside windows).
struct GUINamedControl
{
    int32_t controlID = 0;
    int32_t windowID = -1;
};
using GUINamedControls = std::map<std::string, GUINamedControl>;

class GUIWindowList;

// What a control needs while one OnGUI runs: the current event, the colours, the enabled and changed flags,
// the keyboard control, the clip stack and the pixels per point. One per process (GetGUIState), made by the
// GUI manager's start. Main thread only.
class GUIState
{
public:
    GUIState();
    ~GUIState();
    GUIState(const GUIState&) = delete;
    GUIState& operator=(const GUIState&) = delete;

    // The running OnGUI's object state; colours white, enabled, unchanged, depth 1, the object state's scan
    // reset; one more OnGUI running.
    void BeginOnGUI(ObjectGUIState& objectState);
    // Drops the next control's name and the object state; one OnGUI fewer running.
    void EndOnGUI();
    // Makes the script side's master event current (OxlenEngine.Event.Internal_MakeMasterEventCurrent), then
    // copies the event into the state's event.
    void SetEvent(const InputEvent& event);
    // The script-owned event becomes the state's event (the state's own is freed).
    void SetNativeEvent(InputEvent* event);
    InputEvent& GetEvent() { return *m_Event; }

    // Outside OnGUI the counter's next ID; -1 while the event is used; else the behaviour's ID for the hint,
    // advancing the keyboard scan on a key press and naming it when a name is pending. A rect is kept for a
    // focusable control outside the layout event.
    int32_t GetControlID(int32_t hint, int32_t focusType);
    int32_t GetControlID(int32_t hint, int32_t focusType, const Rectf& rect);
    // The name the next focusable or native control ID is given.
    void SetNextControlName(const char* name);
    // Null when no control has the name.
    const GUINamedControl* FindNamedControl(const char* name) const;

    // All bits set while the mouse lies inside the current clip region.
    int32_t GetMouseInClip() const { return clip.GetMouseInClip(); }

    int32_t keyboardControl = 0;
    // Made on first use of a control name; the keyboard state keeps it between events.
    GUINamedControls* namedControls = nullptr;
    // The windows while an event is processed; the keyboard state keeps them between events.
    GUIWindowList* windows = nullptr;
    ColorRGBA color{1.0f, 1.0f, 1.0f, 1.0f};
    ColorRGBA backgroundColor{1.0f, 1.0f, 1.0f, 1.0f};
    ColorRGBA contentColor{1.0f, 1.0f, 1.0f, 1.0f};
    int32_t enabled = 1;
    int32_t changed = 0;
    // Lower is in front.
    int32_t depth = 0;
    int32_t hasKeyboardFocus = 1;
    ObjectGUIState* objectGUIState = nullptr;
    int32_t mouseUsed = 0;
    GUIGlobalState* global = nullptr;
    int32_t onGUIDepth = 0;
    float pixelsPerPoint = 1.0f;
    GUIClipState clip{pixelsPerPoint};
    // The tooltips of the control under the mouse and of the keyboard control, as the controls drew them.
    std::u16string mouseTooltip;
    std::u16string keyboardTooltip;

private:
    int32_t GetControlID(int32_t hint, int32_t focusType, const Rectf* rect);
    void AdvanceKeyboardScan(int32_t id);
    void NameControl(int32_t id);

    InputEvent* m_Event = nullptr;
    bool m_OwnsEvent = true;
    std::string m_NextControlName;
    bool m_HasNextControlName = false;
};

// The process's GUI state; null before the GUI manager's start and after its stop.
GUIState* GetGUIState();
void SetGUIState(GUIState* state);
