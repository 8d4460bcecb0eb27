/*
 * Runs queued input and the repaint through DoGUIEvent, which lends the kept keyboard state to the
 * shared GUIState for the length of one event. Behaviours without automatic layout run first; the
 * others get a layout pass that fills and sorts the depth list, and then an input or repaint pass
 * walks that list. The list is rebuilt for each event, and its entries name behaviours by instance
 * ID, which is looked up again before each call. InitGUIManager must have run before events can
 * flow, since it makes both the manager and the GUIState.
 */
#include "Runtime/imgui/GUIManager.h"

#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/imgui/GUIKeyboardNavigation.h"
#include "Runtime/imgui/GUIWindows.h"
#include "Runtime/imgui/UserAuthorizationDialog.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/registry/PPtr.h"
#include "Runtime/player/events/GUIEventManager.h"
#include "Runtime/player/input/InputManager.h"
#include "Runtime/player/loop/ModuleHooks.h"
#include "Runtime/player/screen/ScreenManager.h"
#include "Runtime/player/time/TimeManager.h"

namespace
{
GUIManager* g_GUIManager = nullptr;

constexpr uint32_t kEntryBubbleSize = 32768;
constexpr int32_t kCursorLocked = 1;
// Far from ordinary screen coordinates, so that hit tests against control rects fail while the
// cursor is locked.
constexpr float kLockedMousePosition = -10000.0f;
constexpr uint16_t kTabCharacter = 9;
constexpr uint16_t kBackTabCharacter = 25;
constexpr uint32_t kShiftModifier = 1;

MonoBehaviour* FindBehaviour(int32_t instanceID)
{
    return DereferencePPtr<MonoBehaviour>(instanceID);
}

// +1 for tab, -1 for shift-tab, else 0.
int32_t TabDirection(const InputEvent& event)
{
    if (event.type != kGUIKeyDown ||
        (event.character != kTabCharacter && event.character != kBackTabCharacter))
        return 0;
    // The modifier alone decides the direction: either character gives -1 with shift and +1
    // without it.
    return (event.modifiers & kShiftModifier) != 0 ? -1 : 1;
}

void InvokeSetMouseMoved()
{
    MonoManager* scripts = GetMonoManagerIfExists();
    if (scripts == nullptr || scripts->GetCommonClasses().sendMouseEventsSetMouseMoved == nullptr)
        return;
    ScriptingInvocation invocation(scripts->GetCommonClasses().sendMouseEventsSetMouseMoved);
    ScriptingObject* exception = nullptr;
    invocation.Invoke(&exception);
}

// The hook table holds plain function pointers, so the call finds the manager through the global,
// which is null outside InitGUIManager and CleanupGUIManager.
void DoInputEventsHook()
{
    if (g_GUIManager != nullptr)
        g_GUIManager->DoInputEvents();
}

void RepaintGUIHook()
{
    if (g_GUIManager != nullptr)
        g_GUIManager->RepaintGUI();
}
} // namespace

GUIManager::GUIManager() = default;

GUIManager::~GUIManager()
{
    // The entries go back before their pool is freed. A null pool is fine here, as entries exist
    // only once AppendDepthEntry has made the pool.
    ClearDepthList();
    if (m_EntryPool != nullptr)
        OXLEN_DELETE(m_EntryPool, kMemEditorGui);
    OXLEN_DELETE(m_KeyboardState.windows, kMemEditorGui);
    OXLEN_DELETE(m_KeyboardState.namedControls, kMemEditorGui);
}

void GUIManager::DoInputEvents()
{
    GUIEventManager& queue = GetGUIEventManager();
    // Copied before the loop, so that RepaintGUI can replay the newest event with its own type
    // even when a control uses it and it leaves the queue. An empty queue keeps the event of an
    // earlier frame.
    if (queue.GetCount() > 0)
        m_LastEvent = queue.GetEventAt(queue.GetCount() - 1);
    dynamic_array<size_t> usedPositions(kMemTempAlloc);
    for (size_t position = 0; position < queue.GetCount(); ++position)
    {
        InputEvent event = queue.GetEventAt(position);
        if (event.type == kGUIMouseMove)
            continue;
        if (event.type == kGUIMouseDown || event.type == kGUIMouseUp || event.type == kGUIKeyDown)
            if (auto* time = static_cast<TimeManager*>(FindManagerInTable(kTimeManagerSlot)))
                m_LastInputTime = time->GetRealtimeSinceStartup();
        DoGUIEvent(event, true);
        // DoGUIEvent writes the type back into this local copy; the queue itself is left alone
        // until the loop is over, so positions stay valid.
        if (event.type == kGUIUsed)
            usedPositions.push_back(position);
    }
    // Removal goes from the back, so that it never shifts a position still to be removed: with 1
    // and 3 used, taking out 1 first would leave the other event at 2.
    for (size_t index = usedPositions.size(); index-- > 0;)
        queue.RemoveEventAt(usedPositions[index]);
}

void GUIManager::RepaintGUI()
{
    // The flag is cleared first, so it is set after the repaint only if something set it again
    // meanwhile.
    if (auto* input = static_cast<InputManager*>(FindManagerInTable(kInputManagerSlot)))
        input->SetTextFieldInput(false);
    InputEvent repaint = m_LastEvent;
    repaint.type = kGUIRepaint;
    DoGUIEvent(repaint, false);
}

// Between LoadKeyboardState and StoreKeyboardState the GUI state owns the windows and the named
// controls, so every way out of this method has to store them back.
void GUIManager::DoGUIEvent(InputEvent& event, bool isInputEvent)
{
    GUIState& state = *GetGUIState();
    state.SetEvent(event);
    LoadKeyboardState(state);
    state.pixelsPerPoint = 1.0f;

    MonoBehaviour* dialog = UserAuthorizationDialog::SetVisible(GetUserAuthorizationState());
    if (dialog == nullptr && m_Behaviours.IsEmpty())
    {
        // With nobody to see the event, the caller's event keeps its type and so stays in the
        // queue.
        StoreKeyboardState(state);
        m_MouseUsed = false;
        return;
    }
    InputEvent& current = state.GetEvent();
    if (ScreenManager* screen = GetScreenManager();
        screen != nullptr && screen->GetCursorLockMode() == kCursorLocked)
    {
        // Only the state's copy is moved; the caller's event and m_LastEvent keep the real
        // position.
        current.mousePositionX = kLockedMousePosition;
        current.mousePositionY = kLockedMousePosition;
    }
    // Both are read before any OnGUI runs, because a control that uses the event overwrites its
    // type.
    const int32_t tabDirection = TabDirection(current);
    const int32_t typeOnEntry = current.type;

    dynamic_array<int32_t> layoutBehaviours(kMemTempAlloc);
    bool used = false;
    // While the dialog is visible it is the only one to get the event: it stands alone in the
    // layout list and the behaviours are not run at all.
    if (dialog != nullptr)
        layoutBehaviours.push_back(dialog->GetInstanceID());
    else
        used = RunBehavioursWithoutLayout(layoutBehaviours);

    // Decided once, so that the layout pass and the pass after it treat the windows alike.
    const bool windowsModal = state.windows != nullptr && state.windows->modal != nullptr;
    ClearDepthList();
    if (!layoutBehaviours.empty())
        RunLayoutPass(state, layoutBehaviours, windowsModal);

    if (isInputEvent)
    {
        // The flag carries over from one input event to the next; the repaint branch starts it
        // again at zero.
        state.mouseUsed = m_MouseUsed ? 1 : 0;
        if (!used)
            used = RunInputPass(state, windowsModal);
        // Zero stands for no focused control, which is what a press on an empty part of the screen
        // leaves behind.
        if (typeOnEntry == kGUIMouseDown && !used)
            state.keyboardControl = 0;
        if ((typeOnEntry == kGUIMouseDown || typeOnEntry == kGUIMouseUp) && used)
            state.mouseUsed = 1;
    }
    else
    {
        state.mouseUsed = 0;
        m_MouseUsed = false;
        RunRepaintPass(state, windowsModal);
    }

    // This has to follow the input pass, in which the key event made each object state scan its
    // focusable controls. An empty depth list offers no scans, so the focus then stays where it
    // is.
    if (tabDirection != 0 && !used && m_DepthCount != 0)
        MoveKeyboardFocus(state, tabDirection);

    StoreKeyboardState(state);
    m_MouseUsed = state.mouseUsed != 0;
    if (m_MouseUsed)
        InvokeSetMouseMoved();
    // The passes worked on the state's copy, so only this line lets DoInputEvents see that the
    // event was used.
    event.type = state.GetEvent().type;
}

bool GUIManager::RunBehavioursWithoutLayout(dynamic_array<int32_t>& layoutBehaviours)
{
    // Each node goes back onto the list as the walk reaches it, so behaviours that join or leave the list
    // meanwhile never break the walk.
    IntrusiveList<MonoBehaviour> pending;
    pending.AppendAll(m_Behaviours);
    bool used = false;
    while (!pending.IsEmpty())
    {
        GUIBehaviourListNode& node = pending.Front();
        // PushBack takes the node out of the pending list, which is what moves the loop on. It
        // comes before DoGUI, so that a behaviour which leaves the list in its OnGUI is not put
        // back afterwards.
        m_Behaviours.PushBack(node);
        MonoBehaviour* behaviour = node.GetOwner();
        // Layout behaviours are collected even after the event was used, as they still need their
        // layout pass; the others are no longer called once one reports a use.
        if (behaviour->GetUseGUILayout())
            layoutBehaviours.push_back(behaviour->GetInstanceID());
        else if (!used)
            used = behaviour->DoGUI(0, 0) != 0;
    }
    return used;
}

void GUIManager::RunLayoutPass(GUIState& state, const dynamic_array<int32_t>& layoutBehaviours,
                               bool windowsModal)
{
    const int32_t type = state.GetEvent().type;
    // The same event is shown under the layout type; the real type is put back at the end for the
    // pass that follows.
    state.GetEvent().type = kGUILayout;
    BeginWindows(state, true, !windowsModal);
    for (int32_t behaviourID : layoutBehaviours)
        if (MonoBehaviour* behaviour = FindBehaviour(behaviourID))
        {
            // The state has room for one depth only, so it is read right after this call, before
            // another OnGUI can replace it.
            behaviour->DoGUI(1, 0);
            AppendDepthEntry(state.depth, behaviourID);
        }
    state.clip.BeginFrame(state.GetEvent());
    EndWindows(state, !windowsModal);
    state.clip.EndFrame(state.GetEvent());
    // The sort is stable, so behaviours of equal depth keep the order in which they were
    // collected.
    SortDepthList();
    state.GetEvent().type = type;
}

// Without a modal window, sorted depths -1, 0, 1, 5 give the entry of depth 1, and depths -2, 0
// give the last one. An empty list gives the list head, which the loop in RunInputPass never
// reaches.
GUIObjectEntry* GUIManager::EntryWithWindows(bool windowsModal)
{
    if (windowsModal)
        return m_DepthHead.next;
    for (GUIObjectEntry* entry = m_DepthHead.next; entry != &m_DepthHead; entry = entry->next)
        if (entry->depth >= 1)
            return entry;
    return m_DepthHead.previous;
}

bool GUIManager::RunInputPass(GUIState& state, bool windowsModal)
{
    GUIObjectEntry* withWindows = EntryWithWindows(windowsModal);
    for (GUIObjectEntry* entry = m_DepthHead.next; entry != &m_DepthHead; entry = entry->next)
    {
        if (entry == withWindows)
            BeginWindows(state, true, !windowsModal);
        MonoBehaviour* behaviour = FindBehaviour(entry->behaviourID);
        const bool used = behaviour != nullptr && behaviour->DoGUI(1, 0) != 0;
        // This closes what BeginWindows opened for the entry, and must do so before the early
        // return below and even if the behaviour is gone.
        if (entry == withWindows)
            EndWindows(state, !windowsModal);
        if (used)
            return true;
    }
    return false;
}

// Walks from the back, so that nearer behaviours paint over farther ones. Sorted depths -1, 0, 1,
// 5 paint as 5, 1, the windows, 0, -1; windowsPainted keeps the windows from being painted again
// at a later entry.
void GUIManager::RunRepaintPass(GUIState& state, bool windowsModal)
{
    BeginWindows(state, true, !windowsModal);
    bool windowsPainted = false;
    for (GUIObjectEntry* entry = m_DepthHead.previous; entry != &m_DepthHead; entry = entry->previous)
    {
        if (MonoBehaviour* behaviour = FindBehaviour(entry->behaviourID))
            behaviour->DoGUI(1, 0);
        // The windows lie right in front of the last behaviour of depth 1 or more, else in front of all.
        const GUIObjectEntry* towardsFront = entry->previous;
        if (!windowsPainted && (towardsFront == &m_DepthHead || towardsFront->depth < 1))
        {
            state.clip.BeginFrame(state.GetEvent());
            EndWindows(state, !windowsModal);
            state.clip.EndFrame(state.GetEvent());
            windowsPainted = true;
        }
    }
    // Comes after every behaviour and the other windows, so that the modal window lies on top.
    if (windowsModal)
    {
        state.clip.BeginFrame(state.GetEvent());
        RepaintModalWindow(state);
        state.clip.EndFrame(state.GetEvent());
    }
}

// A focused window keeps tab among its own controls: as the only state in the list, it wraps from
// its last control to its first. Otherwise the behaviours' states are offered in depth order, with
// null for a behaviour destroyed since the layout pass.
void GUIManager::MoveKeyboardFocus(GUIState& state, int32_t direction)
{
    if (GUIWindow* focused = FocusedWindow(state))
    {
        ObjectGUIState* windowState = &focused->objectGUIState;
        state.keyboardControl = GetNextKeyboardControl(&windowState, 1, direction == 1);
        return;
    }
    dynamic_array<ObjectGUIState*> states(kMemTempAlloc);
    for (GUIObjectEntry* entry = m_DepthHead.next; entry != &m_DepthHead; entry = entry->next)
    {
        MonoBehaviour* behaviour = FindBehaviour(entry->behaviourID);
        states.push_back(behaviour != nullptr ? static_cast<ObjectGUIState*>(behaviour->GetOrCreateGUIState())
                                              : nullptr);
    }
    state.keyboardControl = GetNextKeyboardControl(states.data(), states.size(), direction == 1);
}

// The two pointers are moved, not shared: the destructors of both the manager and the GUI state
// delete the named controls, so only one side may hold them at a time.
void GUIManager::LoadKeyboardState(GUIState& state)
{
    state.keyboardControl = m_KeyboardState.keyboardControl;
    state.hasKeyboardFocus = m_KeyboardState.hasKeyboardFocus;
    state.namedControls = m_KeyboardState.namedControls;
    m_KeyboardState.namedControls = nullptr;
    state.windows = m_KeyboardState.windows;
    m_KeyboardState.windows = nullptr;
}

void GUIManager::StoreKeyboardState(GUIState& state)
{
    m_KeyboardState.keyboardControl = state.keyboardControl;
    m_KeyboardState.hasKeyboardFocus = state.hasKeyboardFocus;
    m_KeyboardState.namedControls = state.namedControls;
    state.namedControls = nullptr;
    m_KeyboardState.windows = state.windows;
    state.windows = nullptr;
    if (m_KeyboardState.windows != nullptr)
        m_KeyboardState.windows->ReleaseReferences();
}

void GUIManager::AppendDepthEntry(int32_t depth, int32_t behaviourID)
{
    if (m_EntryPool == nullptr)
        m_EntryPool =
            OXLEN_NEW(FixedBlockPool, kMemEditorGui, "mempoolalloc",
                      static_cast<uint32_t>(sizeof(GUIObjectEntry)), kEntryBubbleSize, kMemPoolAlloc);
    auto* entry = static_cast<GUIObjectEntry*>(m_EntryPool->Allocate());
    // Without a block the behaviour is left out of this event's input or repaint pass.
    if (entry == nullptr)
        return;
    *entry = GUIObjectEntry{m_DepthHead.previous, &m_DepthHead, depth, behaviourID};
    // The old tail must be linked before the head forgets it. In an empty list the old tail is the
    // head itself, so this also sets the head's next.
    m_DepthHead.previous->next = entry;
    m_DepthHead.previous = entry;
    ++m_DepthCount;
}

void GUIManager::ClearDepthList()
{
    for (GUIObjectEntry* entry = m_DepthHead.next; entry != &m_DepthHead;)
    {
        // Read before the entry goes back to the pool, after which its memory may no longer be
        // touched.
        GUIObjectEntry* next = entry->next;
        m_EntryPool->Deallocate(entry);
        entry = next;
    }
    m_DepthHead.next = &m_DepthHead;
    m_DepthHead.previous = &m_DepthHead;
    m_DepthCount = 0;
}

namespace
{
// Merges two sorted chains (linked by next, null-terminated); on equal depths the first chain's entry comes
// first, which keeps the sort stable.
GUIObjectEntry* MergeByDepth(GUIObjectEntry* first, GUIObjectEntry* second)
{
    // A head on the stack spares a special case for the first entry. Only the next links are kept
    // right here; SortDepthList rebuilds the previous links.
    GUIObjectEntry head{nullptr, nullptr, 0, 0};
    GUIObjectEntry* tail = &head;
    while (first != nullptr && second != nullptr)
    {
        // A reference to the chain variable the entry came from, so that stepping it below moves
        // the right chain on.
        GUIObjectEntry*& taken = second->depth < first->depth ? second : first;
        tail->next = taken;
        tail = taken;
        taken = taken->next;
    }
    tail->next = first != nullptr ? first : second;
    return head.next;
}

// Splits, sorts both halves and merges them. A chain of 5 splits into 2 and 3; the start of the
// second half is found before the link between the halves is cut, or it would be lost.
GUIObjectEntry* MergeSortByDepth(GUIObjectEntry* chain, size_t count)
{
    if (count < 2)
    {
        if (chain != nullptr)
            chain->next = nullptr;
        return chain;
    }
    const size_t firstCount = count / 2;
    GUIObjectEntry* second = chain;
    for (size_t index = 0; index < firstCount; ++index)
        second = second->next;
    GUIObjectEntry* rest = second;
    GUIObjectEntry* last = chain;
    for (size_t index = 1; index < firstCount; ++index)
        last = last->next;
    last->next = nullptr;
    return MergeByDepth(MergeSortByDepth(chain, firstCount), MergeSortByDepth(rest, count - firstCount));
}
} // namespace

void GUIManager::SortDepthList()
{
    if (m_DepthCount < 2)
        return;
    // Opens the ring, because the merge sort works on a null-terminated chain; the loop below
    // restores the previous links and the last two lines close the ring again.
    m_DepthHead.previous->next = nullptr;
    GUIObjectEntry* sorted = MergeSortByDepth(m_DepthHead.next, m_DepthCount);
    GUIObjectEntry* previous = &m_DepthHead;
    for (GUIObjectEntry* entry = sorted; entry != nullptr; entry = entry->next)
    {
        entry->previous = previous;
        previous->next = entry;
        previous = entry;
    }
    previous->next = &m_DepthHead;
    m_DepthHead.previous = previous;
}

GUIManager* GetGUIManager()
{
    return g_GUIManager;
}

void InitGUIManager()
{
    g_GUIManager = OXLEN_NEW(GUIManager, kMemEditorGui);
    SetGUIState(OXLEN_NEW(GUIState, kMemEditorGui));
    // The hooks are filled last, when the manager and the state they lead to both exist.
    GetModuleHooks().Set(kHookGUIRepaint, &RepaintGUIHook);
    GetModuleHooks().Set(kHookGUIInputEvents, &DoInputEventsHook);
}

void CleanupGUIManager()
{
    ModuleHookTable& hooks = GetModuleHooks();
    // The hooks are emptied first, so that the player loop cannot call into a GUI that is being
    // freed.
    hooks.Clear(kHookGUIRepaint, &RepaintGUIHook);
    hooks.Clear(kHookGUIInputEvents, &DoInputEventsHook);
    GUIState* state = GetGUIState();
    SetGUIState(nullptr);
    OXLEN_DELETE(state, kMemEditorGui);
    OXLEN_DELETE(g_GUIManager, kMemEditorGui);
    g_GUIManager = nullptr;
}
