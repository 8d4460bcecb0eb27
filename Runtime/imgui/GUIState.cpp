/*
 * Holds the state shared by the controls of a running OnGUI: the current event, control IDs, the
 * keyboard scan and control names. BeginOnGUI selects an object state and EndOnGUI lets it go; in
 * between, each GetControlID call matches a control to its earlier ID and, on a key press, feeds
 * the scan that tab navigation reads later.
 */
#include "Runtime/imgui/GUIState.h"

#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/imgui/GUIWindows.h"

namespace
{
GUIState* g_GUIState = nullptr;
} // namespace

// The ids list is kept and only its cursor goes back, so controls asked for in the same order get
// their earlier IDs again.
void ObjectGUIState::Reset()
{
    tabState = 1;
    firstKeyboardControl = -1;
    lastKeyboardControl = -1;
    previousKeyboardControl = -1;
    nextKeyboardControl = -1;
    hasKeyboardControl = false;
    cursor = 0;
}

// The search starts at the cursor, so equal hints name different controls by call order: with
// hints 7, 9, 7 and the cursor at 1, hint 7 gives index 2 and moves the cursor to 3. A miss
// appends a new entry and leaves the cursor at the end.
size_t ObjectGUIState::GetIDForHint(int32_t hint, bool focusable, int32_t& nextControlID)
{
    for (size_t index = static_cast<size_t>(cursor); index < ids.size(); ++index)
        if (ids[index].hint == hint)
        {
            if (ids[index].id == 0)
                break;
            cursor = static_cast<int32_t>(index + 1);
            return index;
        }
    GUIControlIDEntry entry;
    entry.hint = hint;
    entry.id = nextControlID++;
    entry.focusable = focusable;
    ids.push_back(entry);
    cursor = static_cast<int32_t>(ids.size());
    return ids.size() - 1;
}

GUIState::GUIState()
    : global(OXLEN_NEW(GUIGlobalState, kMemEditorGui)), m_Event(OXLEN_NEW(InputEvent, kMemEditorGui))
{
}

GUIState::~GUIState()
{
    // An event set through SetNativeEvent belongs to its giver and is not deleted here.
    if (m_OwnsEvent)
        OXLEN_DELETE(m_Event, kMemEditorGui);
    OXLEN_DELETE(global, kMemEditorGui);
    OXLEN_DELETE(namedControls, kMemEditorGui);
}

void GUIState::BeginOnGUI(ObjectGUIState& objectState)
{
    objectGUIState = &objectState;
    color = ColorRGBA(1.0f, 1.0f, 1.0f, 1.0f);
    backgroundColor = color;
    contentColor = color;
    enabled = 1;
    changed = 0;
    depth = 1;
    objectState.Reset();
    ++onGUIDepth;
}

void GUIState::EndOnGUI()
{
    // A name that no control took is dropped, or it would land on a control of the next OnGUI.
    m_NextControlName.clear();
    m_HasNextControlName = false;
    objectGUIState = nullptr;
    --onGUIDepth;
}

void GUIState::SetEvent(const InputEvent& event)
{
    // The copy below comes after the script call, so it goes into whichever event m_Event points
    // to by then.
    if (MonoManager* scripts = GetMonoManagerIfExists())
        if (ScriptingMethod makeCurrent = scripts->GetCommonClasses().eventInternal_MakeMasterEventCurrent)
        {
            ScriptingInvocation invocation(makeCurrent);
            ScriptingObject* exception = nullptr;
            invocation.Invoke(&exception);
        }
    *m_Event = event;
}

void GUIState::SetNativeEvent(InputEvent* event)
{
    // Without this return, passing the state's own event would delete it and then keep the
    // dangling pointer.
    if (event == m_Event)
        return;
    if (m_OwnsEvent)
        OXLEN_DELETE(m_Event, kMemEditorGui);
    m_OwnsEvent = false;
    m_Event = event;
}

int32_t GUIState::GetControlID(int32_t hint, int32_t focusType)
{
    return GetControlID(hint, focusType, nullptr);
}

int32_t GUIState::GetControlID(int32_t hint, int32_t focusType, const Rectf& rect)
{
    return GetControlID(hint, focusType, &rect);
}

int32_t GUIState::GetControlID(int32_t hint, int32_t focusType, const Rectf* rect)
{
    // Outside an OnGUI there is no list to remember the control in, so each call gets a fresh ID.
    if (objectGUIState == nullptr)
        return global->nextControlID++;
    const bool focusable = focusType == kGUIFocusKeyboard || focusType > kGUIFocusPassive;
    const int32_t type = m_Event->type;
    // A used event gets no ID, and the cursor stays where it is.
    if (type == kGUIUsed)
        return -1;
    const size_t index = objectGUIState->GetIDForHint(hint, focusable, global->nextControlID);
    const int32_t id = objectGUIState->ids[index].id;
    if (type == kGUIKeyDown && enabled == 1 && focusable)
        AdvanceKeyboardScan(id);
    if (rect != nullptr && type != kGUILayout && focusable)
        objectGUIState->ids[index].rect = *rect;
    if (focusType != kGUIFocusPassive && m_HasNextControlName)
        NameControl(id);
    return id;
}

// tabState is 1 until the focused control is met, 2 right after it and 3 once its successor is
// known. For IDs 5, 6, 7 with 6 focused, first and previous become 5, next and last 7. If the
// focused control is not met, hasKeyboardControl stays false and tab navigation ignores previous.
void GUIState::AdvanceKeyboardScan(int32_t id)
{
    ObjectGUIState& scan = *objectGUIState;
    if (scan.tabState == 2)
    {
        scan.nextKeyboardControl = id;
        scan.tabState = 3;
    }
    else if (scan.tabState == 1)
    {
        if (scan.firstKeyboardControl == -1)
            scan.firstKeyboardControl = id;
        if (id == keyboardControl)
        {
            scan.tabState = 2;
            scan.hasKeyboardControl = true;
        }
        else
            scan.previousKeyboardControl = id;
    }
    scan.lastKeyboardControl = id;
}

void GUIState::NameControl(int32_t id)
{
    if (namedControls == nullptr)
        namedControls = OXLEN_NEW(GUINamedControls, kMemEditorGui);
    // Older names of this ID go first, so that a control has one name at a time.
    for (auto entry = namedControls->begin(); entry != namedControls->end();)
        entry = entry->second.controlID == id ? namedControls->erase(entry) : std::next(entry);
    const GUIWindow* window = windows != nullptr ? windows->current : nullptr;
    (*namedControls)[m_NextControlName] = GUINamedControl{id, window != nullptr ? window->id : -1};
    m_NextControlName.clear();
    m_HasNextControlName = false;
}

void GUIState::SetNextControlName(const char* name)
{
    m_NextControlName = name != nullptr ? name : "";
    // Null withdraws a pending name, while an empty string still counts as one.
    m_HasNextControlName = name != nullptr;
}

const GUINamedControl* GUIState::FindNamedControl(const char* name) const
{
    if (namedControls == nullptr || name == nullptr)
        return nullptr;
    auto found = namedControls->find(name);
    return found != namedControls->end() ? &found->second : nullptr;
}

GUIState* GetGUIState()
{
    return g_GUIState;
}

void SetGUIState(GUIState* state)
{
    g_GUIState = state;
}
