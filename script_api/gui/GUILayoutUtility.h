#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "script_api/math/Rect.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
struct GUIContent;
struct GUILayoutGroup;
struct GUILayoutOption;
struct GUIObjectStack;
struct GUIStyle;

// The keeper of automatic layout. In the layout event every layout call records an entry or a group of the
// current owner's (or window's) tree; at the end of that event the tree is measured and placed. Every later
// event reads the rectangles back in the same order through the groups' cursors.
struct GUILayoutUtility : ScriptingObject
{
    // One recorded layout: the group entries go into (the innermost open one), the stack of open groups with
    // the root at the bottom, and the group of free-standing areas.
    struct LayoutCache : ScriptingObject
    {
        GUILayoutGroup* topLevel;
        GUIObjectStack* layoutGroups;
        GUILayoutGroup* windows;

        // A fresh root, pushed onto a new stack, and a fresh group of areas.
        void Construct();
    };

    // The caches of the owners and of the windows, by ID. The runtime has no dictionary class: each map is a
    // list of IDs and a list of caches at the same indices.
    static inline ScriptingList<int32_t>* s_StoredLayoutIDs = nullptr;
    static inline ScriptingList<LayoutCache*>* s_StoredLayouts = nullptr;
    static inline ScriptingList<int32_t>* s_StoredWindowIDs = nullptr;
    static inline ScriptingList<LayoutCache*>* s_StoredWindows = nullptr;
    // The working view: its three fields are overwritten with the selected cache's; it is never replaced.
    static inline LayoutCache* current = nullptr;
    static inline GUIStyle* s_SpaceStyle = nullptr;
    // Returned by the rectangle queries of the layout event and of used events.
    static constexpr Rect kDummyRect{0.0f, 0.0f, 1.0f, 1.0f};

    static void StaticConstruct();

    // The cache of the ID in the windows' or the owners' map, made when absent, copied into current.
    static LayoutCache* SelectIDList(int32_t instanceID, bool isWindow);
    // The owner's cache; the layout event starts a new recording in it.
    static void Begin(int32_t instanceID);
    // The window's cache; the layout event starts a new recording whose root carries the window ID, the
    // style and the options.
    static void BeginWindow(int32_t windowID, GUIStyle* style, ScriptingArrayOf<GUILayoutOption*>* options);
    // Measures and places the recorded tree: a behaviour's root against the screen in points (and its own
    // maximum size), a window's root at its own place; then the areas.
    static void Layout();
    // As Layout for a behaviour's root, given the whole screen.
    static void LayoutWholeScreen();
    // Each entry, which must be a group, laid out on its own; the group's cursor reset after.
    static void LayoutFreeGroup(GUILayoutGroup* toplevel);
    // The group at its own position, at its measured maximum size held inside the limits it had before.
    static void LayoutSingleGroup(GUILayoutGroup* group);
    // A new group of the type, which must be GUILayoutGroup or derive from it (System.ArgumentException).
    // The native window's rect ((0, 0, 0, 0) for none) and its move, through the bindings; the layout passes
    // do not call them.
    static Rect Internal_GetWindowRect(int32_t windowID);
    static void Internal_MoveWindow(int32_t windowID, Rect rect);
    static void INTERNAL_CALL_Internal_MoveWindow(int32_t windowID, Rect& rect);
    static GUILayoutGroup* CreateLayoutGroupOfType(ScriptingTypeObject* layoutType);
    // Records a new group of the type (layout and used events) or reads the next entry back, which must be a
    // group; either way it becomes the current group.
    static GUILayoutGroup* BeginLayoutGroup(GUIStyle* style, ScriptingArrayOf<GUILayoutOption*>* options,
                                            ScriptingTypeObject* layoutType);
    // The enclosing group becomes current again.
    static void EndLayoutGroup();
    // As BeginLayoutGroup without options, among the free-standing areas.
    static GUILayoutGroup* BeginLayoutArea(GUIStyle* style, ScriptingTypeObject* layoutType);

    // The rectangle of a control showing the content in the style: recorded in the layout event (a
    // word-wrap sizer when the style's height depends on its width), read back after. Only inside OnGUI.
    static Rect GetRect(GUIContent* content, GUIStyle* style, ScriptingArrayOf<GUILayoutOption*>* options);
    static Rect DoGetRectForContent(GUIContent* content, GUIStyle* style,
                                    ScriptingArrayOf<GUILayoutOption*>* options);
    // The rectangle of an entry of fixed width and height.
    static Rect GetRectOfSize(float width, float height, GUIStyle* style,
                              ScriptingArrayOf<GUILayoutOption*>* options);
    static Rect DoGetRect(float minWidth, float maxWidth, float minHeight, float maxHeight, GUIStyle* style,
                          ScriptingArrayOf<GUILayoutOption*>* options);

    // The style of spaces; every read switches its width stretching off.
    static GUIStyle* get_spaceStyle();
};

void RegisterGUILayoutUtility(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
