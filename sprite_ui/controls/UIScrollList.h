#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "script_api/delegates/Delegate.h"
#include "script_api/math/Quaternion.h"
#include "script_api/math/Vector2.h"
#include "script_api/math/Vector3.h"
#include "script_api/objects/EngineObjectHandles.h"
#include "sprite_ui/controls/ControlFactory.h"
#include "sprite_ui/controls/DragDropHelper.h"
#include "sprite_ui/controls/IUIListObject.h"
#include "sprite_ui/input/KitDelegates.h"
#include "sprite_ui/input/KitInterfaces.h"
#include "sprite_ui/input/PointerInfo.h"
#include "sprite_ui/panels/PanelInterfaceMembers.h"
#include "sprite_ui/sprites/Rect3D.h"

#include <cstdint>

namespace SpriteUI
{
struct Interpolator;
struct KitAnimation;
struct SpriteBatchManager;
struct UISlider;

enum class ListOrientation : int32_t
{
    Horizontal = 0,
    Vertical = 1,
};

// Where the first item sits: the top of a column or the left of a row (Forward), else the other end.
enum class ListItemDirection : int32_t
{
    Forward = 0,
    Reverse = 1,
};

// Placement across the scroll axis; any other value places as Center.
enum class ListItemAlignment : int32_t
{
    LeftOrTop = 0,
    Center = 1,
    RightOrBottom = 2,
};

// The cross-axis coordinate of an item in a layout pass, for scripts: the list's passes choose their
// cross-axis function as a C++ member (one of the six Offset... functions).
struct ItemOffsetDelegate : OxlenEngine::Delegate
{
    float Invoke(IUIListObject* item);
};

// Told when the list starts scrolling to an item.
struct SnapDelegate : OxlenEngine::Delegate
{
    void Invoke(IUIListObject* item);
};

// Declared with the list for scripts; the list never makes or calls one.
struct FloatTestDelegate : OxlenEngine::Delegate
{
    bool Invoke(float value);
};

// A prefab the list makes an item of at Start, with its text ("" for none).
struct ListItemPrefab : ScriptingObject
{
    OxlenEngine::GameObject* prefab;
    ScriptingString* text;
};

// The kit's scrolling list: items (objects implementing IUIListObject) parented under one child object of the
// list (the content root), placed one after another along x (a row) or y (a column), and scrolled by moving
// the content root along the axis. Scroll position 0 shows the start of the content, 1 its end. Only the
// items in the view are shown: those crossing the view's edges are clipped to it, those out of it hidden
// (and, unless batched, deactivated). Its items and set-up are here, the layout passes in
// UIScrollListLayout.cpp, the visibility pass in UIScrollListVisibility.cpp, the motion in
// UIScrollListMotion.cpp.
struct UIScrollList : OxlenEngine::MonoBehaviour
{
    bool dragToScroll;
    float wheelScrollFactor;
    float inertiaDecay;
    bool snapToItems;
    float minSnapTime;
    int32_t snapEaseType;
    UISlider* scrollBar;
    ListOrientation orientation;
    ListItemDirection itemDirection;
    ListItemAlignment itemAlignment;
    OxlenEngine::Vector2 viewSize;
    OxlenEngine::Vector2 viewSizeWorld;
    bool sizesInPixels;
    OxlenEngine::Component* renderCamera;
    Rect3D clipRect;
    float itemSpacing;
    float itemSpacingWorld;
    bool spaceAtEnds;
    float endPadding;
    float endPaddingWorld;
    bool activateOnAdd;
    bool clipItems;
    bool reclipWhenMoved;
    bool layoutOnChange;
    float dragThreshold;
    ScriptingArrayOf<OxlenEngine::GameObject*>* initialItems;
    ScriptingArrayOf<ListItemPrefab*>* initialPrefabs;
    OxlenEngine::MonoBehaviour* invokeTarget;
    ScriptingString* invokeMethod;
    SpriteBatchManager* spriteManager;
    bool releasePointersOnDisable;
    int32_t layoutEaseType;
    float layoutEaseTime;
    float layoutEaseDelay;
    bool lockInputWhileEasing;
    bool easeThisLayout;
    bool easeExtentChange;
    ScriptingList<KitAnimation*>* runningEases;
    KitAnimation* extentEase;
    bool layoutOnEnable;
    float contentExtents;
    IUIListObject* selectedItem;
    IUIObject* lastClickedItem;
    float scrollPosition;
    OxlenEngine::GameObject* contentRoot;
    ScriptingList<IUIListObject*>* items;
    ScriptingList<IUIListObject*>* visibleItems;
    ScriptingList<IUIListObject*>* visibleScratch;
    bool inputEnabled;
    IUIContainer* container;
    PointerInputDelegate* inputHandler;
    ControlDelegate* valueChangedHandler;
    SnapDelegate* snapHandler;
    OxlenEngine::Vector3 lastPosition;
    OxlenEngine::Quaternion lastRotation;
    OxlenEngine::Vector3 lastScale;
    bool started;
    bool awoken;
    ScriptingList<IUIListObject*>* pendingItems;
    bool insertedMidList;
    bool coasting;
    bool pointerUp;
    float velocitySmoothing;
    float smoothedVelocity;
    float overscrollLimit;
    float velocity;
    float stopVelocityLog;
    float lastRealTime;
    float frameTime;
    float velocitySampleInterval;
    float sampleTimer;
    float scrollRange;
    float autoScrollTime;
    float autoScrollStart;
    float autoScrollTarget;
    float autoScrollDelta;
    float autoScrollElapsed;
    bool autoScrolling;
    bool dragged;
    Interpolator* autoScrollEase;
    IUIListObject* scrollTarget;
    float worldUnitsPerPixel;
    DragDropDelegate* dragDropHandler;

    // The settings' defaults, empty lists and arrays, a position of 0.
    void Construct();

    IUIObject* AsUIObject() { return script_runtime::ObjectAs<IUIObject>(this); }

    // Engine messages.
    void Awake();
    void Start();
    void OnEnable();
    // On real time: pending items placed, the transform watch, the drag's velocity sampled, then coasting
    // or the auto-scroll.
    void Update();
    // While playing: the list's tweens stopped; with releasePointersOnDisable its pointers detargeted.
    void OnDisable();

    // Items.
    void AddItemObject(OxlenEngine::GameObject* itemObject);
    void AddItem(IUIListObject* item) { AddItemWithText(item, nullptr); }
    void AddItemWithText(IUIListObject* item, ScriptingString* itemText);
    void InsertItem(IUIListObject* item, int32_t position) { InsertItemFull(item, position, nullptr, false); }
    void InsertItemEased(IUIListObject* item, int32_t position, bool ease)
    {
        InsertItemFull(item, position, nullptr, ease);
    }
    void InsertItemWithText(IUIListObject* item, int32_t position, ScriptingString* itemText)
    {
        InsertItemFull(item, position, itemText, false);
    }
    // Inserts at the position clamped to 0..Count; a null text keeps the item's own.
    void InsertItemFull(IUIListObject* item, int32_t position, ScriptingString* itemText, bool ease);
    IUIListObject* CreateItem(OxlenEngine::GameObject* prefab) { return CreateItemWithText(prefab, nullptr); }
    IUIListObject* CreateItemWithText(OxlenEngine::GameObject* prefab, ScriptingString* itemText);
    IUIListObject* CreateItemAt(OxlenEngine::GameObject* prefab, int32_t position)
    {
        return CreateItemFull(prefab, position, nullptr, false);
    }
    IUIListObject* CreateItemAtEased(OxlenEngine::GameObject* prefab, int32_t position, bool ease)
    {
        return CreateItemFull(prefab, position, nullptr, ease);
    }
    IUIListObject* CreateItemAtWithText(OxlenEngine::GameObject* prefab, int32_t position,
                                        ScriptingString* itemText)
    {
        return CreateItemFull(prefab, position, itemText, false);
    }
    // A copy of the prefab inserted at the position; null when the prefab or its copy has no item.
    IUIListObject* CreateItemFull(OxlenEngine::GameObject* prefab, int32_t position,
                                  ScriptingString* itemText, bool ease);
    void RemoveItemAt(int32_t index, bool destroy) { RemoveItemAtEased(index, destroy, false); }
    void RemoveItem(IUIListObject* item, bool destroy) { RemoveItemEased(item, destroy, false); }
    // An index outside the items is ignored.
    void RemoveItemAtEased(int32_t index, bool destroy, bool ease);
    // The first index holding that very item; an item not in the list is ignored.
    void RemoveItemEased(IUIListObject* item, bool destroy, bool ease);
    void ClearList(bool destroy);
    int32_t get_Count() { return items->GetCount(); }
    // Null outside 0..Count - 1.
    IUIListObject* GetItem(int32_t index);
    float get_ContentExtents() { return contentExtents; }
    float get_ScrollRange() { return scrollRange; }

    // Sizes and cameras.
    void SetupSizes();
    void MeasurePixelSize();
    void SetViewSizeInPixels(OxlenEngine::Component* camera, int32_t width, int32_t height);
    void UpdateCamera();

    // Layout passes (UIScrollListLayout.cpp).
    void LayOutItems() { RunLayout(false); }
    void RemeasureAndLayOutItems() { RunLayout(true); }
    void LayOutRow(bool remeasure);
    void LayOutColumn(bool remeasure);
    void PlacePendingItems();
    void UpdateContentExtents(float change);
    void OnItemEaseDone(KitAnimation* ease);
    float EaseScrollAfterResize(float time, float start, float change, float duration);
    float OffsetToTop(IUIListObject* item);
    float OffsetCenteredInRow(IUIListObject*) { return 0.0f; }
    float OffsetToBottom(IUIListObject* item);
    float OffsetToLeft(IUIListObject* item);
    float OffsetCenteredInColumn(IUIListObject*) { return 0.0f; }
    float OffsetToRight(IUIListObject* item);

    // Visibility (UIScrollListVisibility.cpp).
    void BuildClipRect();
    void UpdateVisibility();
    // The transform watch of Update: a moved, turned or scaled list rebuilds its clipping rectangle (and with
    // reclipWhenMoved runs the visibility pass); running item eases run it again.
    void WatchTransform();

    // Scrolling, input and selection (UIScrollListMotion.cpp).
    float get_ScrollPosition() { return scrollPosition; }
    void set_ScrollPosition(float position) { ScrollToPosition(position); }
    // Coasting, the drag's velocity and the auto-scroll stopped, then the position applied.
    void ScrollToPosition(float position);
    // Moves the content root to the position: nothing for a position that is not finite or without a
    // content root; a range of 0 or less keeps the root at 0.
    void ApplyScrollPosition(float position);
    // A wheel amount: the other way for a reverse list, clamped to 0..1.
    void ScrollByAmount(float amount);
    // An eased scroll that brings the item's origin to the view's centre (not clamped).
    void ScrollToItemEased(IUIListObject* item, float time, int32_t easing);
    void ScrollToIndexEased(int32_t index, float time, int32_t easing);
    void ScrollToItem(IUIListObject* item, float time) { ScrollToItemEased(item, time, snapEaseType); }
    void ScrollToIndex(int32_t index, float time) { ScrollToIndexEased(index, time, snapEaseType); }
    IUIListObject* get_ScrollTargetItem() { return scrollTarget; }
    void SnapToNearestItem();
    // A drag step of a pointer over the list or one of its items.
    void OnListDrag(POINTER_INFO ptr);
    void OnPointerUp();
    // What the list and its items share of a pointer record: isTap by the squared distance from the press
    // against the list's dragThreshold (a Tap beyond it becomes a Release; without a list isTap is set); the
    // drag steps and releases of the record; its wheel amount, unless from the ray pointer.
    static void TakeTapOrDrag(UIScrollList* list, POINTER_INFO& ptr);
    void TakeGesture(POINTER_INFO& ptr);
    void TakeWheel(const POINTER_INFO& ptr);
    void OnScrollBarChanged(IUIObject* slider);
    void OnScrollBarInput(POINTER_INFO& ptr);
    void OnItemTapped(IUIListObject* item);
    void OnItemClicked(IUIObject* control);
    IUIListObject* get_SelectedItem() { return selectedItem; }
    void set_SelectedItem(IUIListObject* item);
    void SetSelectedItem(int32_t index);
    IUIObject* get_LastClickedItem() { return lastClickedItem; }
    void AddSnapHandler(SnapDelegate* handler) { snapHandler = Combined(snapHandler, handler); }
    void RemoveSnapHandler(SnapDelegate* handler) { snapHandler = Removed(snapHandler, handler); }

    // Container membership.
    IUIContainer* get_Container() { return container; }
    void set_Container(IUIContainer* newContainer);
    bool ClaimByContainer(IUIContainer* offering);

    // IUIObject.
    bool get_InputEnabled() { return inputEnabled; }
    // Every item takes the value too.
    void set_InputEnabled(bool value);
    bool get_ReleasePointersOnDisable() { return releasePointersOnDisable; }
    void set_ReleasePointersOnDisable(bool value) { releasePointersOnDisable = value; }
    IUIObject* GetControl(POINTER_INFO&) { return AsUIObject(); }
    bool WantsFocus() { return false; }
    // The list's pointer events: tap or drag by the threshold, the handler, drag steps, releases and the
    // wheel while input is enabled; the record always goes on to the container.
    void OnInput(POINTER_INFO ptr);
    SPRITE_UI_PANEL_INTERFACE_MEMBERS

    SPRITE_UI_CONTROL_FACTORIES(UIScrollList)

private:
    void EnsureStarted();
    void StopMotion();
    // Update's first step, also run by ScrollToItem.
    void PlacePendingInUpdate();
    void Coast();
    // The position at which the item's origin lies at the view's centre.
    float ItemTarget(IUIListObject* item);
    // The two layout forms: running eases ended, the pass of the orientation, extents, visibility.
    void RunLayout(bool remeasure);
    void EndRunningEases();
    // Every running ease of the list is in runningEases; the first one takes the input lock's hold.
    void TrackEase(KitAnimation* ease);
    void HoldInputLock(bool hold);
    // The full pass of either orientation.
    void LayOutAlongAxis(bool remeasure);
    // Where the first item's leading edge lies: one spacing (with space at the ends) and the end padding
    // inside the view's starting edge.
    float FirstLeadingEdge();
    // The view length along the scroll axis.
    float ViewLength();
    // The cross-axis function of the alignment for the orientation.
    using OffsetFunction = float (UIScrollList::*)(IUIListObject*);
    OffsetFunction ChooseOffset();
    void FitBackgroundBox();
    void JoinVisibleItems(IUIListObject* item, int32_t position);
    // The items of the last pass's set that lie before the first or after the last item now shown are hidden;
    // every one of them when the two sets do not overlap.
    void HideLeftItems(int32_t first, int32_t last);
};

void RegisterUIScrollList(script_runtime::ImageBuilder& image);
} // namespace SpriteUI
