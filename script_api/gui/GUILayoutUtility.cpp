/*
 * Runs automatic layout in two passes: the layout event records a tree of entries, and later
 * events read the computed rectangles back. Begin or BeginWindow selects a cache by ID and copies
 * its fields into the shared current; group, area and rectangle calls then work on current. Layout
 * or LayoutWholeScreen ends the recording, settling widths before heights and leaving the results
 * in the recorded entries. Reading goes by position, so the calls of a later event must match
 * those of the layout event in number and order. Each begun group or area needs one
 * EndLayoutGroup.
 */
#include "script_api/gui/GUILayoutUtility.h"

#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Runtime.h"
#include "Runtime/foundation/math/Rect.h"
#include "script_api/bindings/BindingSlotTable.h"
#include "script_api/gui/Event.h"
#include "script_api/gui/GUIContent.h"
#include "script_api/gui/GUILayoutGroup.h"
#include "script_api/gui/GUILayoutOption.h"
#include "script_api/gui/GUIObjectStack.h"
#include "script_api/gui/GUIStyle.h"
#include "script_api/gui/GUIUtility.h"
#include "script_api/gui/GUIWordWrapSizer.h"
#include "script_api/gui/ScriptObjectConstruction.h"
#include "script_api/math/ValueRules.h"
#include "script_api/screen/Screen.h"

#include <algorithm>
#include <string>

namespace OxlenEngine
{
namespace
{
using LayoutCache = GUILayoutUtility::LayoutCache;

// The values index g_GUILayoutUtilityBindings, so both must keep the same order: kLayoutMoveWindow
// is 1 and picks the second entry.
enum GUILayoutUtilityBinding
{
    kLayoutGetWindowRect,
    kLayoutMoveWindow,
};

NamedBindingSlot g_GUILayoutUtilityBindings[] = {
    {"OxlenEngine.GUILayoutUtility::Internal_GetWindowRect(System.Int32)", {}},
    {"OxlenEngine.GUILayoutUtility::INTERNAL_CALL_Internal_MoveWindow(System.Int32,OxlenEngine.Rect&)", {}},
};

// Function is the native signature the slot is called with. The caller names it, so it has to fit
// the function bound there.
template <typename Function> Function LayoutUtilityBinding(GUILayoutUtilityBinding binding)
{
    return g_GUILayoutUtilityBindings[binding].Get<Function>();
}

template <typename T> T* LayoutUtilityNotNull(T* value)
{
    if (value == nullptr)
        script_runtime::RaiseCoreException("System", "NullReferenceException", nullptr);
    return value;
}

// C++ callers do not start the class themselves: the entry points that read its statics do.
void EnsureLayoutStatics()
{
    script_runtime::EnsureClassInitialized(script_runtime::ClassOf<GUILayoutUtility>());
}

// Raises a NullReferenceException when there is no current event, so the callers need no check of
// their own.
EventType CurrentEventType()
{
    return LayoutUtilityNotNull(Event::get_current())->get_type();
}

// The lower bound when the value lies below it, else the upper bound when it lies above it.
float ClampLayoutValue(float value, float low, float high)
{
    // The lower test comes first, so with crossed limits the result depends on the value: 5
    // between 10 and 8 gives 10, while 20 gives 8.
    if (value < low)
        return low;
    if (value > high)
        return high;
    return value;
}

LayoutCache* NewLayoutCache()
{
    auto* cache = script_runtime::New<LayoutCache>();
    cache->Construct();
    return cache;
}

// The cache stored under the ID in the map of the two lists, made and stored when absent.
LayoutCache* FindOrAddCache(ScriptingList<int32_t>* ids, ScriptingList<LayoutCache*>* caches, int32_t id)
{
    // A linear scan. An ID is stored once, because it is added only after the scan has found
    // nothing.
    for (int32_t index = 0; index < ids->GetCount(); ++index)
        if ((*ids)[index] == id)
            return (*caches)[index];
    // Made before either list grows, so a raise while building it leaves the IDs and caches at
    // matching indices.
    LayoutCache* cache = NewLayoutCache();
    ids->Add(id);
    caches->Add(cache);
    return cache;
}

// Copies references, not groups: both caches then share one stack and one tree, so what is
// recorded through current lands in the stored cache. Reassigning topLevel in the target
// afterwards leaves the source's root as it was, which is how a stored cache keeps its root while
// groups open and close.
void CopyInto(LayoutCache* target, const LayoutCache* source)
{
    target->topLevel = source->topLevel;
    target->layoutGroups = source->layoutGroups;
    target->windows = source->windows;
}

// A new recording in the cache and current (which share the stack): a new root on the cleared stack and
// a new group of areas.
void StartRecording(LayoutCache* cache, GUILayoutGroup* root)
{
    LayoutCache* current = GUILayoutUtility::current;
    // The root goes into both: current for the calls of this event, the cache so that later events
    // find it through CopyInto.
    current->topLevel = cache->topLevel = root;
    // Clearing also drops groups an earlier event left open, so the root is again the bottom of
    // the stack.
    current->layoutGroups->Clear();
    current->layoutGroups->Push(root);
    current->windows = cache->windows = NewGUILayoutGroup();
}

// The group an event reads back in place of recording it; a plain entry there is a layout mismatch.
GUILayoutGroup* NextRecordedGroup(GUILayoutGroup* parent)
{
    GUILayoutEntry* entry = parent->GetNext();
    if (!script_runtime::IsSubclassOf(entry->GetClass(), script_runtime::ClassOf<GUILayoutGroup>()))
    {
        const std::string message =
            "Layout mismatch: a group was begun where the layout event recorded a control, in the event " +
            EventTypeName(CurrentEventType());
        script_runtime::RaiseCoreException("System", "ArgumentException", message.c_str());
    }
    auto* group = static_cast<GUILayoutGroup*>(entry);
    // The group's own entries are read from the first one again in this event.
    group->ResetCursor();
    return group;
}

// The group recorded (layout and used events) in or read back from the parent, made current.
GUILayoutGroup* BeginGroupIn(GUILayoutGroup* parent, GUIStyle* style,
                             ScriptingArrayOf<GUILayoutOption*>* options, ScriptingTypeObject* layoutType)
{
    const EventType type = CurrentEventType();
    GUILayoutGroup* group = nullptr;
    // Style, options and type matter only while recording; when read back, the group keeps what it
    // was recorded with.
    if (type == EventType::Layout || type == EventType::Used)
    {
        group = GUILayoutUtility::CreateLayoutGroupOfType(layoutType);
        group->set_style(style);
        if (options != nullptr)
            group->ApplyOptions(options);
        // Added last, so a raise from the options leaves the parent without a half-made entry.
        parent->Add(group);
    }
    else
    {
        group = NextRecordedGroup(parent);
    }
    // Pushed on both paths, so that EndLayoutGroup has one group to pop for each begin, whichever
    // event runs.
    GUILayoutUtility::current->layoutGroups->Push(group);
    GUILayoutUtility::current->topLevel = group;
    return group;
}

// The root of a behaviour laid out from the corner at the size given.
void LayoutRoot(GUILayoutGroup* root, float width, float height)
{
    // Widths are settled before heights are measured, because a word-wrapped entry's height
    // depends on its width.
    root->CalcWidth();
    root->SetHorizontal(0.0f, width);
    root->CalcHeight();
    root->SetVertical(0.0f, height);
}

// Layout works in points: 1600 pixels at 2 pixels per point are 800 points.
float ScreenWidthInPoints()
{
    return static_cast<float>(Screen::get_width()) / GUIUtility::get_pixelsPerPoint();
}

float ScreenHeightInPoints()
{
    return static_cast<float>(Screen::get_height()) / GUIUtility::get_pixelsPerPoint();
}

template <typename Element> ScriptingList<Element>* NewList()
{
    return script_runtime::New<ScriptingList<Element>>();
}
} // namespace

void LayoutCache::Construct()
{
    topLevel = NewGUILayoutGroup();
    layoutGroups = script_runtime::New<GUIObjectStack>();
    layoutGroups->Construct();
    windows = NewGUILayoutGroup();
    // The root is on the stack from the start, so a group begun later has something to return to
    // when it ends.
    layoutGroups->Push(topLevel);
}

void GUILayoutUtility::StaticConstruct()
{
    s_StoredLayoutIDs = NewList<int32_t>();
    s_StoredLayouts = NewList<LayoutCache*>();
    s_StoredWindowIDs = NewList<int32_t>();
    s_StoredWindows = NewList<LayoutCache*>();
    // This cache is in neither map; selecting an ID overwrites its fields.
    current = NewLayoutCache();
    s_SpaceStyle = nullptr;
}

LayoutCache* GUILayoutUtility::SelectIDList(int32_t instanceID, bool isWindow)
{
    EnsureLayoutStatics();
    // Owners and windows have separate maps, so an owner and a window with the same number do not
    // share a recording.
    LayoutCache* cache = isWindow ? FindOrAddCache(s_StoredWindowIDs, s_StoredWindows, instanceID)
                                  : FindOrAddCache(s_StoredLayoutIDs, s_StoredLayouts, instanceID);
    CopyInto(current, cache);
    return cache;
}

void GUILayoutUtility::Begin(int32_t instanceID)
{
    LayoutCache* cache = SelectIDList(instanceID, false);
    // The layout event replaces the tree recorded last for this ID; other events go back to the
    // stored root, whose rectangles the layout pass has filled.
    if (CurrentEventType() == EventType::Layout)
        StartRecording(cache, NewGUILayoutGroup());
    else
        CopyInto(current, cache);
}

void GUILayoutUtility::BeginWindow(int32_t windowID, GUIStyle* style,
                                   ScriptingArrayOf<GUILayoutOption*>* options)
{
    LayoutCache* cache = SelectIDList(windowID, true);
    if (CurrentEventType() != EventType::Layout)
    {
        CopyInto(current, cache);
        return;
    }
    GUILayoutGroup* root = NewGUILayoutGroup();
    root->set_style(style);
    // An ID other than -1 sends Layout down the single-group path, which keeps the root at its own
    // position instead of the screen corner.
    root->windowID = windowID;
    if (options != nullptr)
        root->ApplyOptions(options);
    // The root is complete before it replaces the old one, so a raise from the options keeps the
    // earlier recording.
    StartRecording(cache, root);
}

void GUILayoutUtility::Layout()
{
    EnsureLayoutStatics();
    // The current group is taken as the root, so the groups begun must have been ended before this
    // call.
    GUILayoutGroup* root = LayoutUtilityNotNull(current->topLevel);
    if (root->windowID == -1)
    {
        root->CalcWidth();
        // The maximum is read after CalcWidth has measured the tree: on a screen 800 points wide a
        // maximum of 500 gives 500, and one of 1200 gives 800.
        root->SetHorizontal(0.0f, std::min(ScreenWidthInPoints(), root->maxWidth));
        root->CalcHeight();
        root->SetVertical(0.0f, std::min(ScreenHeightInPoints(), root->maxHeight));
    }
    else
    {
        LayoutSingleGroup(root);
    }
    // Areas are recorded outside the root's entries, so the steps above have not placed them.
    LayoutFreeGroup(current->windows);
}

void GUILayoutUtility::LayoutWholeScreen()
{
    EnsureLayoutStatics();
    // Unlike in Layout, the root's own maximum size is not applied and its window ID is not looked
    // at.
    LayoutRoot(LayoutUtilityNotNull(current->topLevel), ScreenWidthInPoints(), ScreenHeightInPoints());
    LayoutFreeGroup(current->windows);
}

void GUILayoutUtility::LayoutFreeGroup(GUILayoutGroup* toplevel)
{
    LayoutUtilityNotNull(toplevel);
    for (int32_t index = 0; index < toplevel->entries->GetCount(); ++index)
    {
        GUILayoutEntry* entry = (*toplevel->entries)[index];
        // The static_cast below checks nothing at run time, so the class is tested first.
        if (!script_runtime::IsSubclassOf(entry->GetClass(), script_runtime::ClassOf<GUILayoutGroup>()))
            script_runtime::RaiseCoreException("System", "InvalidCastException",
                                               "Specified cast is not valid.");
        LayoutSingleGroup(static_cast<GUILayoutGroup*>(entry));
    }
    // BeginLayoutArea reads the areas back through this cursor in later events.
    toplevel->ResetCursor();
}

void GUILayoutUtility::LayoutSingleGroup(GUILayoutGroup* group)
{
    // CalcWidth overwrites the limits, so they are saved first. With limits of 100 and 300, a
    // measured maximum of 450 gives 300, 200 stays 200 and 60 gives 100.
    const float givenMinWidth = group->minWidth;
    const float givenMaxWidth = group->maxWidth;
    group->CalcWidth();
    group->SetHorizontal(group->rect.x, ClampLayoutValue(group->maxWidth, givenMinWidth, givenMaxWidth));
    // Saved before CalcHeight replaces them in turn. The height is measured only now because it
    // may depend on the width just set.
    const float givenMinHeight = group->minHeight;
    const float givenMaxHeight = group->maxHeight;
    group->CalcHeight();
    group->SetVertical(group->rect.y, ClampLayoutValue(group->maxHeight, givenMinHeight, givenMaxHeight));
}

GUILayoutGroup* GUILayoutUtility::CreateLayoutGroupOfType(ScriptingTypeObject* layoutType)
{
    ScriptingClass* groupClass = script_runtime::ClassOf<GUILayoutGroup>();
    // Tested before construction, so a wrong type does not get its constructor run; a null type
    // raises the same exception. Derived groups such as GUIScrollGroup pass.
    if (layoutType == nullptr || !script_runtime::IsSubclassOf(layoutType->representedClass, groupClass))
        script_runtime::RaiseCoreException(
            "System", "ArgumentException",
            "The layout type must be GUILayoutGroup or a class derived from it.");
    return static_cast<GUILayoutGroup*>(NewWithParameterlessConstructor(layoutType->representedClass));
}

GUILayoutGroup* GUILayoutUtility::BeginLayoutGroup(GUIStyle* style,
                                                   ScriptingArrayOf<GUILayoutOption*>* options,
                                                   ScriptingTypeObject* layoutType)
{
    EnsureLayoutStatics();
    return BeginGroupIn(LayoutUtilityNotNull(current->topLevel), style, options, layoutType);
}

void GUILayoutUtility::EndLayoutGroup()
{
    EnsureLayoutStatics();
    // Pop undoes the push of the matching begin call and Peek gives the group below. One end too
    // many removes the root itself; Peek then raises on the empty stack and topLevel stays
    // unchanged.
    current->layoutGroups->Pop();
    ScriptingObject* top = current->layoutGroups->Peek();
    if (top != nullptr &&
        !script_runtime::IsSubclassOf(top->GetClass(), script_runtime::ClassOf<GUILayoutGroup>()))
        script_runtime::RaiseCoreException("System", "InvalidCastException", "Specified cast is not valid.");
    current->topLevel = static_cast<GUILayoutGroup*>(top);
}

GUILayoutGroup* GUILayoutUtility::BeginLayoutArea(GUIStyle* style, ScriptingTypeObject* layoutType)
{
    EnsureLayoutStatics();
    // The parent is the group of areas, but the new group goes on the same stack, so
    // EndLayoutGroup returns to the group that was open around the area.
    return BeginGroupIn(LayoutUtilityNotNull(current->windows), style, nullptr, layoutType);
}

Rect GUILayoutUtility::GetRect(GUIContent* content, GUIStyle* style,
                               ScriptingArrayOf<GUILayoutOption*>* options)
{
    return DoGetRectForContent(content, style, options);
}

Rect GUILayoutUtility::DoGetRectForContent(GUIContent* content, GUIStyle* style,
                                           ScriptingArrayOf<GUILayoutOption*>* options)
{
    EnsureLayoutStatics();
    GUIUtility::CheckOnGUI();
    switch (CurrentEventType())
    {
    case EventType::Layout:
        // Wrapped text has no single size yet: its height needs the width that the layout decides
        // later, so a sizer is recorded in place of a measured entry.
        if (LayoutUtilityNotNull(style)->get_heightDependsOnWidth())
        {
            auto* sizer = script_runtime::New<GUIWordWrapSizer>();
            sizer->Construct(style, content, options);
            current->topLevel->Add(sizer);
        }
        else
        {
            // The measured size serves as minimum and maximum alike: content of 80 by 20 is
            // recorded as 80 to 80 wide and 20 to 20 high, with the options handed along.
            const Vector2 size = style->CalcSize(content);
            auto* entry = script_runtime::New<GUILayoutEntry>();
            entry->ConstructWithOptions(size.x, size.x, size.y, size.y, style, options);
            current->topLevel->Add(entry);
        }
        // The real rectangle exists only after the layout pass, so callers must not rely on the
        // place or size of this one.
        return kDummyRect;
    // A used event neither records a control nor takes a recorded entry.
    case EventType::Used:
        return kDummyRect;
    default:
        // Entries are matched by position alone: a control that appears now but was not there in
        // the layout event takes the rectangle meant for the next one.
        return current->topLevel->GetNext()->rect;
    }
}

Rect GUILayoutUtility::GetRectOfSize(float width, float height, GUIStyle* style,
                                     ScriptingArrayOf<GUILayoutOption*>* options)
{
    // Equal minimum and maximum are what fix the size; the options still go along to the entry.
    return DoGetRect(width, width, height, height, style, options);
}

Rect GUILayoutUtility::DoGetRect(float minWidth, float maxWidth, float minHeight, float maxHeight,
                                 GUIStyle* style, ScriptingArrayOf<GUILayoutOption*>* options)
{
    EnsureLayoutStatics();
    switch (CurrentEventType())
    {
    // The braces are needed: without them the later case labels would jump past the initialisation
    // of entry, which C++ rejects.
    case EventType::Layout:
    {
        auto* entry = script_runtime::New<GUILayoutEntry>();
        entry->ConstructWithOptions(minWidth, maxWidth, minHeight, maxHeight, style, options);
        current->topLevel->Add(entry);
        return kDummyRect;
    }
    case EventType::Used:
        return kDummyRect;
    default:
        return current->topLevel->GetNext()->rect;
    }
}

GUIStyle* GUILayoutUtility::get_spaceStyle()
{
    EnsureLayoutStatics();
    if (s_SpaceStyle == nullptr)
    {
        // Made on first use and then kept, as StaticConstruct leaves it null.
        s_SpaceStyle = script_runtime::New<GUIStyle>();
        s_SpaceStyle->Construct();
    }
    // The style is shared and can be changed by whoever holds it; setting this at each call undoes
    // an earlier change.
    s_SpaceStyle->set_stretchWidth(false);
    return s_SpaceStyle;
}

void RegisterGUILayoutUtility(script_runtime::ImageBuilder& image)
{
    // Statics left by an earlier runtime of the process name objects of its heap; the class initialisation
    // of this runtime makes them again.
    GUILayoutUtility::s_StoredLayoutIDs = nullptr;
    GUILayoutUtility::s_StoredLayouts = nullptr;
    GUILayoutUtility::s_StoredWindowIDs = nullptr;
    GUILayoutUtility::s_StoredWindows = nullptr;
    GUILayoutUtility::current = nullptr;
    GUILayoutUtility::s_SpaceStyle = nullptr;
    // Assembly access (internal).
    constexpr uint16_t kInternal = 0x3;
    constexpr uint16_t kInternalMethod = 0x3;
    constexpr uint16_t kPrivateStatic = kFieldAttributePrivate | kFieldAttributeStatic;
    constexpr uint16_t kInternalStatic = kInternal | kFieldAttributeStatic;
    // Two script names cover two C++ methods each: GetRect stands for GetRect and GetRectOfSize,
    // DoGetRect for DoGetRectForContent and DoGetRect. Scripts tell them apart by their
    // parameters.
    auto builder =
        image.Class<GUILayoutUtility, ScriptingObject>("OxlenEngine", "GUILayoutUtility")
            .StaticField("s_StoredLayoutIDs", &GUILayoutUtility::s_StoredLayoutIDs, kPrivateStatic)
            .StaticField("s_StoredLayouts", &GUILayoutUtility::s_StoredLayouts, kPrivateStatic)
            .StaticField("s_StoredWindowIDs", &GUILayoutUtility::s_StoredWindowIDs, kPrivateStatic)
            .StaticField("s_StoredWindows", &GUILayoutUtility::s_StoredWindows, kPrivateStatic)
            .StaticField("current", &GUILayoutUtility::current, kInternalStatic)
            .StaticField("s_SpaceStyle", &GUILayoutUtility::s_SpaceStyle, kPrivateStatic)
            .StaticConstructor(&GUILayoutUtility::StaticConstruct)
            .Method<&GUILayoutUtility::SelectIDList>("SelectIDList", kInternalMethod)
            .Method<&GUILayoutUtility::Begin>("Begin", kInternalMethod)
            .Method<&GUILayoutUtility::BeginWindow>("BeginWindow", kInternalMethod)
            .Method<&GUILayoutUtility::Layout>("Layout", kInternalMethod)
            .Method<&GUILayoutUtility::LayoutWholeScreen>("LayoutWholeScreen", kInternalMethod)
            .Method<&GUILayoutUtility::LayoutFreeGroup>("LayoutFreeGroup", kInternalMethod)
            .Method<&GUILayoutUtility::LayoutSingleGroup>("LayoutSingleGroup", kMethodAttributePrivate)
            .Method<&GUILayoutUtility::CreateLayoutGroupOfType>("CreateLayoutGroupOfType",
                                                                kMethodAttributePrivate)
            .Method<&GUILayoutUtility::BeginLayoutGroup>("BeginLayoutGroup", kInternalMethod)
            .Method<&GUILayoutUtility::EndLayoutGroup>("EndLayoutGroup", kInternalMethod)
            .Method<&GUILayoutUtility::BeginLayoutArea>("BeginLayoutArea", kInternalMethod)
            .Method<&GUILayoutUtility::GetRect>("GetRect")
            .Method<&GUILayoutUtility::DoGetRectForContent>("DoGetRect", kMethodAttributePrivate)
            .Method<&GUILayoutUtility::GetRectOfSize>("GetRect")
            .Method<&GUILayoutUtility::DoGetRect>("DoGetRect", kMethodAttributePrivate)
            .Method<&GUILayoutUtility::get_spaceStyle>("get_spaceStyle", kInternalMethod)
            .Method<&GUILayoutUtility::Internal_GetWindowRect>("Internal_GetWindowRect",
                                                               kMethodAttributePrivate)
            .Method<&GUILayoutUtility::Internal_MoveWindow>("Internal_MoveWindow", kMethodAttributePrivate)
            .Method<&GUILayoutUtility::INTERNAL_CALL_Internal_MoveWindow>("INTERNAL_CALL_Internal_MoveWindow",
                                                                          kMethodAttributePrivate);
    // Registered after the outer class, because NestedIn needs the class that builder holds.
    image.Class<GUILayoutUtility::LayoutCache, ScriptingObject>("", "LayoutCache", kTypeAttributeSealed)
        .Field<&GUILayoutUtility::LayoutCache::topLevel>("topLevel", kInternal)
        .Field<&GUILayoutUtility::LayoutCache::layoutGroups>("layoutGroups", kInternal)
        .Field<&GUILayoutUtility::LayoutCache::windows>("windows", kInternal)
        .Constructor<&GUILayoutUtility::LayoutCache::Construct>()
        .NestedIn(builder.Get());
}

std::span<NamedBindingSlot> GUILayoutUtilityBindingSlots()
{
    // A view of the table itself, not a copy, so a slot filled through it is the one
    // LayoutUtilityBinding reads.
    return g_GUILayoutUtilityBindings;
}

Rect GUILayoutUtility::Internal_GetWindowRect(int32_t windowID)
{
    return CopyAs<Rect>(LayoutUtilityBinding<Rectf (*)(int32_t)>(kLayoutGetWindowRect)(windowID));
}

void GUILayoutUtility::Internal_MoveWindow(int32_t windowID, Rect rect)
{
    // The rect is this method's own copy, so the by-reference call cannot change the caller's.
    INTERNAL_CALL_Internal_MoveWindow(windowID, rect);
}

void GUILayoutUtility::INTERNAL_CALL_Internal_MoveWindow(int32_t windowID, Rect& rect)
{
    // The native side gets a pointer to a local that ends with this call, so it must not keep it.
    const auto moved = CopyAs<Rectf>(rect);
    LayoutUtilityBinding<void (*)(int32_t, const Rectf*)>(kLayoutMoveWindow)(windowID, &moved);
}
} // namespace OxlenEngine
