/*
 * Keeps the GUI's windows between events and runs each one's script function under the state it
 * was registered with. RegisterGUIWindow creates and updates windows during layout; BeginWindows
 * hands an input event to at most one window, EndWindows runs the listed ones for layout and
 * repaint, and RepaintModalWindow paints the modal one. They reach the script through DoWindow,
 * which changes the GUI state, so its callers restore it from a SavedWindowState. The list owned
 * by the GUI state holds the windows front first, with a modal window in a slot of its own.
 */
#include "Runtime/imgui/GUIWindows.h"

#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/imgui/GUIBehaviourEvent.h"
#include "Runtime/imgui/GUIStyle.h"

#include <algorithm>
#include <cstring>

namespace
{
// What every call that runs windows gives back to the GUI state afterwards.
struct SavedWindowState
{
    explicit SavedWindowState(const GUIState& state)
        : matrix(state.clip.GetMatrix()), color(state.color), contentColor(state.contentColor),
          backgroundColor(state.backgroundColor), enabled(state.enabled)
    {
    }

    void Restore(GUIState& state) const
    {
        state.clip.SetMatrix(state.GetEvent(), matrix);
        state.color = color;
        state.contentColor = contentColor;
        state.backgroundColor = backgroundColor;
        state.enabled = enabled;
    }

    Matrix4x4f matrix;
    ColorRGBA color;
    ColorRGBA contentColor;
    ColorRGBA backgroundColor;
    int32_t enabled;
};

bool RectContains(const Rectf& rect, float x, float y)
{
    // The right and bottom edges are outside: x 10 with width 20 holds 10 but not 30, so of two
    // windows side by side only one is hit at the shared edge.
    return x >= rect.x && x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height;
}

bool MouseInside(const Rectf& rect, const InputEvent& event)
{
    return RectContains(rect, event.mousePositionX, event.mousePositionY);
}

void SetHandle(ScriptingGCHandle& handle, ScriptingObject* object)
{
    if (handle != 0)
        ScriptingGCHandleFree(handle);
    handle = object != nullptr ? ScriptingGCHandleNew(object) : 0;
}

ScriptingObject* TargetOf(ScriptingGCHandle handle)
{
    return handle != 0 ? ScriptingGCHandleGetTarget(handle) : nullptr;
}

// The native style record a script GUIStyle keeps right after its object header; null without one.
const GUIStyle* NativeStyleOf(ScriptingObject* style)
{
    if (style == nullptr)
        return nullptr;
    intptr_t pointer = 0;
    std::memcpy(&pointer, reinterpret_cast<const uint8_t*>(style) + kScriptingObjectHeaderSize,
                sizeof(pointer));
    return reinterpret_cast<const GUIStyle*>(pointer);
}

void DestroyWindow(GUIWindow* window)
{
    OXLEN_DELETE(window, kMemEditorGui);
}

void CallWindowDelegate(GUIWindow& window)
{
    MonoManager* scripts = GetMonoManagerIfExists();
    if (scripts == nullptr || scripts->GetCommonClasses().gUICallWindowDelegate == nullptr)
        return;
    ScriptingInvocation invocation(scripts->GetCommonClasses().gUICallWindowDelegate);
    invocation.Arguments().AddObject(TargetOf(window.function));
    invocation.Arguments().AddInt(window.id);
    invocation.Arguments().AddObject(TargetOf(window.skin));
    invocation.Arguments().AddInt(window.forceRect ? 1 : 0);
    invocation.Arguments().AddFloat(window.rect.width);
    invocation.Arguments().AddFloat(window.rect.height);
    invocation.Arguments().AddObject(TargetOf(window.style));
    // The exception has to come back here unlogged: InvokeEndGUIFromException gets the first look
    // at it, and only one it declines is logged.
    invocation.logException = false;
    ScriptingObject* exception = nullptr;
    invocation.Invoke(&exception);
    if (exception != nullptr && !InvokeEndGUIFromException(exception))
        LogScriptingException(exception, 0, nullptr);
}

void RunWindowIfItHasAFunction(GUIWindow* window, GUIState& state)
{
    // The function handle is 0 once the references are released, so the window is skipped until a
    // layout registers it again.
    if (window != nullptr && window->function != 0)
        DoWindow(*window, state);
}

// The window a release, a move or a drag goes to without a modal window: the focused one while a control owns
// the mouse.
GUIWindow* WindowForMouseEvent(GUIWindowList& list, GUIState& state)
{
    // Mouse down has given the focus to the window it hit, so a drag that leaves that window's
    // rectangle still reaches it.
    if (state.global->hotControl != 0)
        return list.Find(list.focusedWindowID);
    return WindowUnderMouse(list, state);
}

// Takes a window out of the list (not the modal slot); whether it was there.
bool TakeOutOfList(GUIWindowList& list, GUIWindow* window)
{
    auto found = std::find(list.windows.begin(), list.windows.end(), window);
    if (found == list.windows.end())
        return false;
    list.windows.erase(found);
    list.needsSort = true;
    return true;
}
} // namespace

void GUIWindow::ReleaseReferences()
{
    SetHandle(function, nullptr);
    SetHandle(skin, nullptr);
    SetHandle(style, nullptr);
}

GUIWindowList::~GUIWindowList()
{
    for (GUIWindow* window : windows)
        DestroyWindow(window);
    // A window sits either in the list or in the modal slot, never in both; otherwise it would be
    // deleted twice here.
    DestroyWindow(modal);
}

GUIWindow* GUIWindowList::Find(int32_t id) const
{
    for (GUIWindow* window : windows)
        if (window->id == id)
            return window;
    return modal != nullptr && modal->id == id ? modal : nullptr;
}

void GUIWindowList::ReleaseReferences()
{
    for (GUIWindow* window : windows)
        window->ReleaseReferences();
    if (modal != nullptr)
        modal->ReleaseReferences();
}

Rectf RegisterGUIWindow(const GUIWindowRegistration& registration)
{
    GUIState* state = GetGUIState();
    if (state == nullptr)
        return registration.rect;
    // Outside layout nothing is created or updated: the caller gets the stored rectangle, or its
    // own back for an unknown id.
    if (state->GetEvent().type != kGUILayout)
    {
        const GUIWindow* window = state->windows != nullptr ? state->windows->Find(registration.id) : nullptr;
        return window != nullptr ? window->rect : registration.rect;
    }
    if (state->windows == nullptr)
        state->windows = OXLEN_NEW(GUIWindowList, kMemEditorGui);
    GUIWindowList& list = *state->windows;

    GUIWindow* window = list.Find(registration.id);
    if (window == nullptr)
    {
        window = OXLEN_NEW(GUIWindow, kMemEditorGui);
        window->id = registration.id;
        window->rect = registration.rect;
        // Sorted windows are numbered from 0, so -1 puts a new one in front of them. A modal
        // window stays out of the list and goes into the slot further down.
        window->depth = -1;
        if (!registration.modal)
            list.windows.insert(list.windows.begin(), window);
        list.needsSort = true;
    }
    else if (window == list.modal && !registration.modal)
    {
        list.modal = nullptr;
        window->depth = -1;
        list.windows.insert(list.windows.begin(), window);
        list.needsSort = true;
    }
    if (registration.modal && list.modal != window)
    {
        // The window leaves the list before it enters the slot, and the previous modal window is
        // destroyed because the slot holds only one. For a window just created the removal finds
        // nothing.
        TakeOutOfList(list, window);
        DestroyWindow(list.modal);
        list.modal = window;
    }

    // A rectangle set by MoveWindow wins for one layout: moved to x 50 while the script still
    // passes 10, the window keeps 50 and returns it, and the next layout takes whatever the script
    // passes then.
    if (window->moved)
        window->moved = false;
    else
        window->rect = registration.rect;
    window->title.emplace(registration.title);
    window->used = true;
    window->forceRect = registration.forceRect;
    SetHandle(window->function, registration.function);
    SetHandle(window->skin, registration.skin);
    SetHandle(window->style, registration.style);
    // The window runs later, when the registering code may have changed these values, so it
    // carries its own copy for DoWindow to put back.
    window->color = state->color;
    window->backgroundColor = state->backgroundColor;
    window->contentColor = state->contentColor;
    window->matrix = state->clip.GetMatrix();
    window->enabled = state->enabled != 0;
    return window->rect;
}

void DoWindow(GUIWindow& window, GUIState& state)
{
    GUIWindowList& list = *state.windows;
    InputEvent& event = state.GetEvent();
    state.color = window.color;
    state.backgroundColor = window.backgroundColor;
    state.contentColor = window.contentColor;
    state.enabled = window.enabled ? 1 : 0;
    state.clip.SetMatrix(event, window.matrix);
    list.current = &window;

    const bool mouseInside = MouseInside(window.rect, event);
    if (event.type == kGUIRepaint && mouseInside)
        state.mouseUsed = 1;
    const int32_t savedFocus = state.hasKeyboardFocus;
    const bool focused = list.focusedWindowID == window.id;
    state.hasKeyboardFocus = savedFocus != 0 && focused ? 1 : 0;
    if (event.type == kGUIRepaint)
        if (const GUIStyle* style = NativeStyleOf(TargetOf(window.style)))
            style->Draw(state, window.rect, *window.title, mouseInside, false, focused, false);

    // The frame is drawn before this push because window.rect is given in the outer coordinates;
    // the contents run inside the pushed rectangle.
    state.clip.Push(event, window.rect, Vector2f(0.0f, 0.0f), Vector2f(0.0f, 0.0f), false);
    ObjectGUIState* savedObjectState = state.objectGUIState;
    state.BeginOnGUI(window.objectGUIState);
    // Beginning the OnGUI makes the colours white again; inside the window they are the window's.
    state.color = window.color;
    state.backgroundColor = window.backgroundColor;
    state.contentColor = window.contentColor;
    state.enabled = window.enabled ? 1 : 0;

    state.hasKeyboardFocus = focused ? 1 : 0;
    CallWindowDelegate(window);

    // The setup is undone in reverse order. Putting back the caller's colours, matrix and enabled
    // flag is left to the caller's SavedWindowState.
    state.EndOnGUI();
    state.objectGUIState = savedObjectState;
    state.clip.Pop(state.GetEvent());
    list.current = nullptr;
    state.hasKeyboardFocus = savedFocus;
}

void BeginWindows(GUIState& state, bool startClip, bool ignoreModal)
{
    if (state.windows == nullptr)
        return;
    GUIWindowList& list = *state.windows;
    const SavedWindowState saved(state);
    InputEvent& event = state.GetEvent();
    if (startClip)
        state.clip.BeginFrame(event);
    if (list.needsSort)
        SortWindows(list);

    const bool useModal = !ignoreModal && list.modal != nullptr;
    const int32_t type = event.type;
    GUIWindow* chosen = nullptr;
    switch (type)
    {
    case kGUIMouseDown:
        // Focus is dropped first, so a click outside the windows leaves it at -1. A listed window
        // that is hit gets depth -1 and the sort brings it to the front: with depths 0, 1 and 2, a
        // click on the last makes it 0 and the others 1 and 2.
        list.focusedWindowID = -1;
        chosen = useModal ? list.modal : WindowUnderMouse(list, state);
        if (chosen != nullptr)
        {
            chosen->depth = -1;
            list.focusedWindowID = chosen->id;
            SortWindows(list);
        }
        break;
    case kGUIMouseUp:
    case kGUIMouseMove:
    case kGUIMouseDrag:
        chosen = useModal ? list.modal : WindowForMouseEvent(list, state);
        break;
    case kGUIScrollWheel:
    case 9:
    case 10:
    case 15:
        chosen = useModal ? list.modal : WindowUnderMouse(list, state);
        break;
    case kGUIRepaint:
        // No window is painted here; that is up to EndWindows. Only hover is settled, for the
        // controls outside the windows: a window under the mouse, or a modal one, takes it from
        // them.
        state.global->hoverAllowed = !useModal && WindowUnderMouse(list, state) == nullptr;
        return;
    case kGUILayout:
        // Registration sets the flag again before EndWindows, which destroys listed windows where
        // it is still false.
        for (GUIWindow* window : list.windows)
            window->used = false;
        if (list.modal != nullptr && !ignoreModal)
            list.modal->used = false;
        break;
    default:
        chosen = useModal ? list.modal : list.Find(list.focusedWindowID);
        break;
    }
    if (type != kGUILayout)
        RunWindowIfItHasAFunction(chosen, state);

    if (useModal)
    {
        // Once the modal window has run, a press or scroll it left over is ignored so that nothing
        // beneath reacts. Release, move and drag are let through while a control is hot, so that
        // the control owning the mouse can still follow it.
        InputEvent& current = state.GetEvent();
        const bool hot = state.global->hotControl != 0;
        if (current.type == kGUIMouseDown || current.type == kGUIScrollWheel ||
            (!hot && current.type >= kGUIMouseUp && current.type <= kGUIMouseDrag))
            current.type = kGUIIgnore;
    }
    saved.Restore(state);
    if (startClip)
        state.clip.EndFrame(state.GetEvent());
}

void EndWindows(GUIState& state, bool ignoreModal)
{
    if (state.windows == nullptr)
        return;
    GUIWindowList& list = *state.windows;
    const SavedWindowState saved(state);
    const int32_t type = state.GetEvent().type;
    if (type == kGUIRepaint)
    {
        GUIWindow* hovered = list.modal != nullptr ? list.modal : WindowUnderMouse(list, state);
        // The highest depth goes first, so the front window at index 0 is painted over the rest.
        // Hover is allowed only in the window under the mouse, and in none of these while a modal
        // window exists.
        for (size_t index = list.windows.size(); index-- > 0;)
        {
            GUIWindow* window = list.windows[index];
            state.global->hoverAllowed = window == hovered && list.modal == nullptr;
            RunWindowIfItHasAFunction(window, state);
        }
        state.global->hoverAllowed = ignoreModal || list.modal == nullptr;
    }
    else if (type == kGUILayout)
    {
        bool focusRemains = false;
        // Walking down the list keeps an erase from shifting windows not yet visited.
        for (size_t index = list.windows.size(); index-- > 0;)
        {
            GUIWindow* window = list.windows[index];
            if (!window->used)
            {
                list.windows.erase(list.windows.begin() + index);
                DestroyWindow(window);
                list.needsSort = true;
            }
            else if (window->id == list.focusedWindowID)
                focusRemains = true;
        }
        if (!ignoreModal && list.modal != nullptr && !list.modal->used)
        {
            DestroyWindow(list.modal);
            list.modal = nullptr;
        }
        if (!focusRemains)
            list.focusedWindowID = -1;
        if (list.needsSort)
            SortWindows(list);
        if (!ignoreModal)
            RunWindowIfItHasAFunction(list.modal, state);
        for (size_t index = 0; index < list.windows.size(); ++index)
            RunWindowIfItHasAFunction(list.windows[index], state);
    }
    saved.Restore(state);
    // Layout keeps the references because the event after it needs them to run the windows. With a
    // modal window in play they stay too, since RepaintModalWindow has yet to call its function
    // and releases them itself.
    if (type != kGUILayout && (ignoreModal || list.modal == nullptr))
        list.ReleaseReferences();
}

void RepaintModalWindow(GUIState& state)
{
    if (state.windows == nullptr)
        return;
    GUIWindowList& list = *state.windows;
    const SavedWindowState saved(state);
    if (state.GetEvent().type == kGUIRepaint)
    {
        state.global->hoverAllowed = true;
        RunWindowIfItHasAFunction(list.modal, state);
    }
    saved.Restore(state);
    if (state.GetEvent().type != kGUILayout)
        list.ReleaseReferences();
}

void SortWindows(GUIWindowList& list)
{
    // Stability keeps windows of equal depth in list order: two new ones at -1 and an old one at 0
    // become 0, 1 and 2, the newest in front, since registration inserts at the beginning.
    std::stable_sort(list.windows.begin(), list.windows.end(),
                     [](const GUIWindow* first, const GUIWindow* second)
                     { return first->depth < second->depth; });
    for (size_t index = 0; index < list.windows.size(); ++index)
        list.windows[index]->depth = static_cast<int32_t>(index);
    list.needsSort = false;
}

GUIWindow* WindowUnderMouse(GUIWindowList& list, GUIState& state)
{
    const InputEvent& event = state.GetEvent();
    if (list.modal != nullptr && MouseInside(list.modal->rect, event))
        return list.modal;
    for (GUIWindow* window : list.windows)
    {
        // The mouse is tested under each window's own matrix on a copy, so the real event stays as
        // it was. The list runs front to back, so the first hit is the topmost.
        InputEvent copy = event;
        state.clip.SetMatrix(copy, window->matrix);
        if (MouseInside(window->rect, copy))
            return window;
    }
    return nullptr;
}

GUIWindow* FocusedWindow(GUIState& state)
{
    return state.windows != nullptr ? state.windows->Find(state.windows->focusedWindowID) : nullptr;
}

Rectf GetWindowRect(GUIState& state, int32_t id)
{
    const GUIWindow* window = state.windows != nullptr ? state.windows->Find(id) : nullptr;
    return window != nullptr ? window->rect : Rectf();
}

void MoveWindow(GUIState& state, int32_t id, const Rectf& rect)
{
    GUIWindow* window = state.windows != nullptr ? state.windows->Find(id) : nullptr;
    // An unchanged rectangle must not set the moved flag, or the next layout would ignore the one
    // the script registers.
    if (window == nullptr || window->rect == rect)
        return;
    window->rect = rect;
    window->moved = true;
}
