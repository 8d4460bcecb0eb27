#pragma once
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/foundation/containers/FixedBlockPool.h"
#include "Runtime/foundation/containers/IntrusiveList.h"
#include "Runtime/foundation/input/InputEvent.h"
#include "Runtime/imgui/GUIState.h"
#include "Runtime/imgui/GUIWindows.h"

#include <cstdint>

// What the GUI keeps between events: the keyboard control, whether the running GUI may show keyboard focus,
// the windows and the named controls. Loaded into the GUI state when an event starts and stored back when it
// ends.
struct GUIKeyboardState
{
    int32_t keyboardControl = 0;
    int32_t hasKeyboardFocus = 1;
    GUIWindowList* windows = nullptr;
    GUINamedControls* namedControls = nullptr;
};

// A behaviour of the last layout pass with the depth its OnGUI left, in the depth list. The behaviour is held
// by instance ID: an OnGUI may destroy another behaviour before its turn comes.
struct GUIObjectEntry
{
    GUIObjectEntry* previous;
    GUIObjectEntry* next;
    int32_t depth;
    int32_t behaviourID;
};

// Turns each frame's input events and the repaint into calls of the OnGUI of every GUI behaviour (the enabled
// script behaviours with OnGUI, in the order they joined). Behaviours that use the automatic layout get a
// layout event first and then see the event in depth order (input front to back until one uses it, the
// repaint back to front); the others get the event alone, before them. Main thread only.
class GUIManager
{
public:
    GUIManager();
    ~GUIManager();
    GUIManager(const GUIManager&) = delete;
    GUIManager& operator=(const GUIManager&) = delete;

    // The event hook: every queued event but mouse moves through the GUI; the events a control used leave the
    // queue.
    void DoInputEvents();
    // The repaint hook: the frame's last queued event replayed as a repaint.
    void RepaintGUI();
    // One event through every GUI behaviour; the event's type becomes 12 when a control used it.
    void DoGUIEvent(InputEvent& event, bool isInputEvent);

    // Appends the behaviour's GUI list node (out of any list first).
    void AddBehaviour(MonoBehaviour& behaviour) { m_Behaviours.PushBack(behaviour.GetGUIListNode()); }
    bool GetMouseUsed() const { return m_MouseUsed; }
    double GetLastInputTime() const { return m_LastInputTime; }
    const GUIKeyboardState& GetKeyboardState() const { return m_KeyboardState; }

private:
    // Collects the layout behaviours and runs the others at once; whether one of them used the event.
    bool RunBehavioursWithoutLayout(dynamic_array<int32_t>& layoutBehaviours);
    void RunLayoutPass(GUIState& state, const dynamic_array<int32_t>& layoutBehaviours, bool windowsModal);
    // The one depth-list entry the windows take the input event around: the first with a modal window, else
    // the first of depth 1 or more, else the last.
    GUIObjectEntry* EntryWithWindows(bool windowsModal);
    bool RunInputPass(GUIState& state, bool windowsModal);
    void RunRepaintPass(GUIState& state, bool windowsModal);
    void MoveKeyboardFocus(GUIState& state, int32_t direction);
    void LoadKeyboardState(GUIState& state);
    // Also releases the windows' script references.
    void StoreKeyboardState(GUIState& state);
    void AppendDepthEntry(int32_t depth, int32_t behaviourID);
    void ClearDepthList();
    void SortDepthList();

    IntrusiveList<MonoBehaviour> m_Behaviours;
    bool m_MouseUsed = false;
    // A circular list around m_DepthHead, lowest depth first after sorting.
    GUIObjectEntry m_DepthHead{&m_DepthHead, &m_DepthHead, 0, 0};
    size_t m_DepthCount = 0;
    FixedBlockPool* m_EntryPool = nullptr;
    double m_LastInputTime = 0.0;
    InputEvent m_LastEvent;
    GUIKeyboardState m_KeyboardState;
};

// The process's GUI manager; null before InitGUIManager and after CleanupGUIManager.
GUIManager* GetGUIManager();
// Makes the GUI manager and the GUI state, and fills the player loop's GUI hooks (event and repaint).
void InitGUIManager();
// Frees the GUI state and the manager and empties the hooks it filled.
void CleanupGUIManager();
