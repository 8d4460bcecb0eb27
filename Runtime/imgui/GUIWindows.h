#pragma once
#include "Runtime/Mono/ScriptingApi.h"
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/math/ColorRGBA.h"
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/math/Rect.h"
#include "Runtime/imgui/GUIContent.h"
#include "Runtime/imgui/GUIState.h"

#include <cstdint>
#include <optional>

// A movable region of the GUI with its own control IDs, colours and GUI matrix, whose contents a script
// function draws (through the script side's GUI.CallWindowDelegate). The three script references are
// garbage-collector handles (0: none) that live from the layout pass of one event to the end of that event.
struct GUIWindow
{
    GUIWindow() = default;
    GUIWindow(const GUIWindow&) = delete;
    GUIWindow& operator=(const GUIWindow&) = delete;
    ~GUIWindow() { ReleaseReferences(); }

    // Frees every handle that is set and clears it.
    void ReleaseReferences();

    int32_t id = 0;
    ObjectGUIState objectGUIState;
    // In the coordinates of the GUI the window belongs to.
    Rectf rect;
    // Position in the sorted list, 0 in front.
    int32_t depth = 0;
    // An owned copy of the registered title (contents are copied, not assigned).
    std::optional<GUIContent> title{std::in_place};
    // Registered again in this frame's layout.
    bool used = false;
    // The rect was changed by a move.
    bool moved = false;
    bool forceRect = false;
    ScriptingGCHandle function = 0;
    ScriptingGCHandle skin = 0;
    // The script GUIStyle of the frame.
    ScriptingGCHandle style = 0;
    ColorRGBA color{1.0f, 1.0f, 1.0f, 1.0f};
    ColorRGBA backgroundColor{1.0f, 1.0f, 1.0f, 1.0f};
    ColorRGBA contentColor{1.0f, 1.0f, 1.0f, 1.0f};
    Matrix4x4f matrix;
    bool enabled = true;
};

// The windows of the GUI, front first, and the modal window kept apart. The keyboard state owns it between
// events, the GUI state during one; it exists from the first registration on.
class GUIWindowList
{
public:
    GUIWindowList() = default;
    GUIWindowList(const GUIWindowList&) = delete;
    GUIWindowList& operator=(const GUIWindowList&) = delete;
    ~GUIWindowList();

    // The window with the ID in the list, then in the modal slot; null when none has it.
    GUIWindow* Find(int32_t id) const;
    // Releases the script references of every window.
    void ReleaseReferences();

    dynamic_array<GUIWindow*> windows{kMemEditorGui};
    int32_t focusedWindowID = -1;
    bool needsSort = false;
    // The window whose function runs, else null.
    GUIWindow* current = nullptr;
    GUIWindow* modal = nullptr;
};

// What a window is registered with for this frame.
struct GUIWindowRegistration
{
    int32_t id = 0;
    Rectf rect;
    GUIContent title;
    // The window function delegate, the skin inside the window and the script GUIStyle of the frame (each may
    // be null).
    ScriptingObject* function = nullptr;
    ScriptingObject* skin = nullptr;
    ScriptingObject* style = nullptr;
    bool forceRect = false;
    // Kept in the modal slot, apart from the list; a modal registration replaces another modal window.
    bool modal = false;
};

// Registers a window for the running OnGUI in the layout event: a new window goes in front; the colours,
// GUI matrix and enabled flag are the running GUI's; the window counts as used. A window a move changed keeps
// its rect (and its moved flag is cleared), else it takes the registered rect. Outside the layout event
// nothing is registered. The window's rect after the registration; the registered rect without a GUI state.
Rectf RegisterGUIWindow(const GUIWindowRegistration& registration);

// Around the behaviours of one event: chooses the window the event goes to and runs it (the repaint only
// works out whether hovering is allowed, the layout only clears the used flags). A modal window turns the
// mouse events it keeps from the GUI behind it into ignore events.
void BeginWindows(GUIState& state, bool startClip, bool ignoreModal);
// After the behaviours: paints the windows back to front, or in the layout drops the windows not registered
// again and lays out the others; the script references are released after any other event.
void EndWindows(GUIState& state, bool ignoreModal);
// Paints the modal window last.
void RepaintModalWindow(GUIState& state);
// One window's GUI: its colours, matrix and object state, its frame on a repaint, a clip region of its rect
// and its function through the script side's GUI.CallWindowDelegate.
void DoWindow(GUIWindow& window, GUIState& state);

// By depth (equal depths keep their order), then the depths renumbered 0, 1, 2, ... in order.
void SortWindows(GUIWindowList& list);
// The modal window when the mouse lies in it, else the front-most window under the mouse in its own matrix;
// null when none. Leaves the last tried window's matrix set.
GUIWindow* WindowUnderMouse(GUIWindowList& list, GUIState& state);
GUIWindow* FocusedWindow(GUIState& state);
// (0, 0, 0, 0) when no window has the ID.
Rectf GetWindowRect(GUIState& state, int32_t id);
// Sets moved only when the rect really changes; nothing when no window has the ID.
void MoveWindow(GUIState& state, int32_t id, const Rectf& rect);
