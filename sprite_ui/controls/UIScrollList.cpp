/*
 * Holds the items of a scrolling list under one content object and keeps order, sizes, container
 * and visibility bookkeeping in step while items come and go. Adding with a text and creating from
 * a prefab both end in InsertItemFull, which parents the item, queues it in pendingItems and
 * starts a layout; removal undoes the same links and lays out again. The entry points that add
 * call EnsureStarted first, so the list works before the engine has run Awake and Start. Sizes
 * flow one way: SetupSizes turns the configured sizes into world sizes, then the clip rectangle is
 * built, then the items are laid out. The registration at the end exposes fields and methods to
 * scripts by name.
 */
#include "sprite_ui/controls/UIScrollList.h"

#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"
#include "script_api/delegates/DelegateClass.h"
#include "script_api/math/Mathf.h"
#include "script_api/time/Time.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/ControlSupport.h"
#include "sprite_ui/controls/ListObjectRef.h"
#include "sprite_ui/controls/ListTexts.h"
#include "sprite_ui/controls/UISlider.h"
#include "sprite_ui/input/UIManager.h"
#include "sprite_ui/sprites/SpriteBatchManager.h"
#include "sprite_ui/sprites/SpriteRoot.h"
#include "sprite_ui/support/KitArrays.h"
#include "sprite_ui/support/KitCameras.h"
#include "sprite_ui/support/KitColliders.h"
#include "sprite_ui/support/KitMethods.h"
#include "sprite_ui/support/KitObjects.h"
#include "sprite_ui/support/KitStrings.h"
#include "sprite_ui/text/SpriteText.h"
#include "sprite_ui/tweens/KitAnimation.h"

#include <algorithm>
#include <limits>
#include <string>

namespace SpriteUI
{
namespace api = OxlenEngine;

namespace
{
// The box that catches drags on the empty background is nearly flat: its width and height follow
// the view, and this is its extent along local z.
constexpr float kBackgroundBoxDepth = 0.001f;
// Moves the centre of that box along local z, off the plane z = 0 on which the content root is
// placed.
constexpr float kBackgroundBoxOffset = 0.01f;
// The sampling period the velocity smoothing is scaled against.
constexpr float kSmoothingPeriod = 0.045f;

// The world size of one screen pixel of the camera at the point's depth; the fallback without a live camera.
float PixelSizeAt(api::Component* camera, api::Vector3 point, float fallback)
{
    // The camera reference may be set while no live camera stands behind it, so the test is on
    // what CameraOf returns and not on the reference.
    return CameraOf(camera) != nullptr ? PixelWorldSizeAt(camera, point) : fallback;
}

} // namespace

// An object argument goes into the array as the reference itself, and the boxed result is unboxed
// to the return type.
float ItemOffsetDelegate::Invoke(IUIListObject* item)
{
    void* arguments[] = {item};
    return script_runtime::Unbox<float>(InvokeWithArguments(arguments));
}

void SnapDelegate::Invoke(IUIListObject* item)
{
    void* arguments[] = {item};
    InvokeWithArguments(arguments);
}

// Unlike the item delegates, this one takes a plain value, so the array holds the address of the
// parameter; that is valid here because the call ends before the parameter goes out of scope.
bool FloatTestDelegate::Invoke(float value)
{
    void* arguments[] = {&value};
    return script_runtime::Unbox<bool>(InvokeWithArguments(arguments));
}

// Sets the defaults that differ from zero and creates the lists, so methods such as GetItem and
// ClearList find list objects even before Awake has run.
void UIScrollList::Construct()
{
    dragToScroll = true;
    wheelScrollFactor = 100.0f;
    inertiaDecay = 0.04f;
    minSnapTime = 1.0f;
    snapEaseType = static_cast<int32_t>(EasingType::ExponentialOut);
    itemAlignment = ListItemAlignment::Center;
    spaceAtEnds = true;
    activateOnAdd = true;
    clipItems = true;
    layoutOnChange = true;
    // NaN means "not configured". Start replaces it with the manager's threshold, so any real
    // number, zero included, counts as a deliberate setting and is kept.
    dragThreshold = std::numeric_limits<float>::quiet_NaN();
    // Empty arrays rather than null, although Start checks for null as well because both fields
    // are open to scripts.
    initialItems = NewKitArray<api::GameObject*>(0);
    initialPrefabs = NewKitArray<ListItemPrefab*>(0);
    invokeMethod = ScriptingStringNew("");
    layoutEaseType = static_cast<int32_t>(EasingType::ExponentialOut);
    layoutEaseTime = 0.5f;
    lockInputWhileEasing = true;
    runningEases = NewKitList<KitAnimation*>();
    layoutOnEnable = true;
    items = NewKitList<IUIListObject*>();
    visibleItems = NewKitList<IUIListObject*>();
    visibleScratch = NewKitList<IUIListObject*>();
    inputEnabled = true;
    pendingItems = NewKitList<IUIListObject*>();
    pointerUp = true;
    stopVelocityLog = -4.0f;
    velocitySampleInterval = 0.06f;
    MonoBehaviour::Construct();
}

// Can be reached from the engine and from EnsureStarted, whichever comes first; the flag turns the
// second call into nothing, so a scroll position set in between is not reset.
void UIScrollList::Awake()
{
    if (awoken)
        return;
    awoken = true;
    // A reversed list begins at the far end of the 0 to 1 scroll range.
    if (itemDirection == ListItemDirection::Reverse)
        scrollPosition = 1.0f;
    // The easing function is looked up once from snapEaseType, so assigning snapEaseType after
    // this point does not by itself change autoScrollEase.
    autoScrollEase = KitAnimation::GetInterpolator(static_cast<EasingType>(snapEaseType));
    // Expresses the sampling interval in units of the smoothing period: with the default 0.06 this
    // gives 0.06 / 0.045, about 1.33.
    velocitySmoothing = velocitySampleInterval / kSmoothingPeriod;
}

// Builds what the list needs before it can take items, in a fixed order: content root, sizes, clip
// rectangle, scroll bar links, then the initial items.
void UIScrollList::Start()
{
    if (started)
        return;
    // Must be set before the work below. Creating the initial items calls EnsureStarted again, and
    // with the flag still false that would enter Start anew without end.
    started = true;
    api::Transform* own = get_transform();
    // A content root that already exists is kept with its children; otherwise a new one is made
    // whose local transform is the identity, so that item positions under it match the list's own
    // space.
    if (!Exists(contentRoot))
    {
        contentRoot = script_runtime::New<api::GameObject>();
        contentRoot->ConstructWithName(ScriptingStringNew(ListTexts::kContentRootName));
        api::Transform* root = contentRoot->get_transform();
        root->set_parentInternal(own);
        root->set_localPosition({0.0f, 0.0f, 0.0f});
        root->set_localRotation(api::Quaternion::get_identity());
        root->set_localScale({1.0f, 1.0f, 1.0f});
    }
    // World sizes have to be known before the clip rectangle is built and before the first item
    // arrives, since items are placed by them.
    SetupSizes();
    // Starting values for time and for the list's own position, rotation and scale, so that later
    // comparisons begin from the present state and not from zero.
    lastRealTime = api::Time::get_realtimeSinceStartup();
    lastPosition = own->get_position();
    lastRotation = own->get_rotation();
    lastScale = own->get_lossyScale();
    BuildClipRect();
    if (Exists(scrollBar))
    {
        // The handlers are bound by method name, so these strings must stay equal to the names
        // given in RegisterUIScrollList.
        scrollBar->AddValueChangedHandler(NewDelegateTo<ControlDelegate>(this, "OnScrollBarChanged"));
        scrollBar->AddInputHandler(NewDelegateTo<PointerInputDelegate>(this, "OnScrollBarInput"));
    }
    if (dragToScroll)
        FitBackgroundBox();
    // Slots that are unassigned or whose object has been destroyed are passed over; the remaining
    // ones keep their array order.
    for (uint64_t i = 0; initialItems != nullptr && i < initialItems->length; ++i)
        if (api::GameObject* itemObject = (*initialItems)[i]; Exists(itemObject))
            AddItemObject(itemObject);
    for (uint64_t i = 0; initialPrefabs != nullptr && i < initialPrefabs->length; ++i)
    {
        ListItemPrefab* entry = (*initialPrefabs)[i];
        if (entry == nullptr)
            continue;
        api::GameObject* prefab = entry->prefab;
        // An entry without a prefab of its own borrows that of the first entry. With entries (A,
        // "one") and (none, "two"), both items are copies of A, the second with the text "two". If
        // the first entry has none either, the entry is skipped.
        if (!Exists(prefab) && (*initialPrefabs)[0] != nullptr)
            prefab = (*initialPrefabs)[0]->prefab;
        if (!Exists(prefab))
            continue;
        // An empty text is turned into null, because InsertItemFull sets a text only when it is
        // not null; the created item thus keeps the text its prefab came with.
        ScriptingString* itemText =
            entry->text != nullptr && entry->text->length == 0 ? nullptr : entry->text;
        CreateItemWithText(prefab, itemText);
    }
    // Done last and only for a threshold still unset. Without a manager the value stays NaN, and
    // every ordered comparison with NaN is false.
    if (std::isnan(dragThreshold) && UIManager::get_Exists())
        dragThreshold = UIManager::get_Instance()->dragThreshold;
}

// Awake has to precede Start, as in the engine's own order. Both return at once when already done,
// so calling this repeatedly is cheap.
void UIScrollList::EnsureStarted()
{
    if (!awoken)
        Awake();
    if (!started)
        Start();
}

// Derives the world sizes from the configured ones. The configured fields are left as they are, so
// it can be run again after a camera change without scaling a value twice.
void UIScrollList::SetupSizes()
{
    // A live camera that was assigned wins. Otherwise the manager's first camera is taken, and
    // failing that the main camera; the choice is stored, so later calls keep it as long as it
    // lives.
    if (!Exists(renderCamera))
    {
        UIManager* manager = UIManager::get_Exists() ? UIManager::get_Instance() : nullptr;
        api::Component* managerCamera =
            manager != nullptr && manager->CameraCount() > 0 && manager->CameraAt(0) != nullptr
                ? manager->CameraAt(0)->camera
                : nullptr;
        renderCamera = Exists(managerCamera) ? managerCamera : api::Camera::get_main();
    }
    if (sizesInPixels)
    {
        // The pixel size must be measured first, since the three conversions below multiply by it.
        // At 0.01 world units per pixel, a view of 200 by 100 becomes 2 by 1 and a spacing of 10
        // becomes 0.1.
        MeasurePixelSize();
        viewSizeWorld = {viewSize.x * worldUnitsPerPixel, viewSize.y * worldUnitsPerPixel};
        itemSpacingWorld = itemSpacing * worldUnitsPerPixel;
        endPaddingWorld = endPadding * worldUnitsPerPixel;
    }
    else
    {
        viewSizeWorld = viewSize;
        itemSpacingWorld = itemSpacing;
        endPaddingWorld = endPadding;
    }
    // The box copies viewSizeWorld, so it is refitted after the sizes above have been settled.
    if (dragToScroll)
        FitBackgroundBox();
    // The items are told last, when the list's camera and sizes already hold their new values.
    for (int32_t i = 0; i < items->GetCount(); ++i)
        ListObjectRef((*items)[i]).UpdateCamera();
}

// Gives a drag that starts between the items something to hit.
void UIScrollList::FitBackgroundBox()
{
    api::GameObject* own = get_gameObject();
    api::Collider* collider = ColliderOf(own);
    // A box is added only when the object has no collider at all. If it carries another kind, the
    // cast below yields null and that collider is left exactly as it was set up.
    if (collider == nullptr)
        collider = own->AddComponent<api::BoxCollider>();
    auto* box = api::AsInstanceOf<api::BoxCollider>(Alive(collider));
    if (box == nullptr)
        return;
    box->set_size({viewSizeWorld.x, viewSizeWorld.y, kBackgroundBoxDepth});
    box->set_center({0.0f, 0.0f, kBackgroundBoxOffset});
    // As a trigger the box can be hit by pointer rays without pushing physical bodies away.
    box->set_isTrigger(true);
}

// The present value is passed as its own fallback, so a list without a live camera keeps the last
// measured size.
void UIScrollList::MeasurePixelSize()
{
    worldUnitsPerPixel = PixelSizeAt(renderCamera, get_transform()->get_position(), worldUnitsPerPixel);
}

// Changes the world size of the view only. Neither viewSize nor worldUnitsPerPixel is written, so
// the next SetupSizes, for instance through UpdateCamera, computes the view from viewSize again.
// For example, 300 by 200 pixels at 0.01 gives a view of 3 by 2.
void UIScrollList::SetViewSizeInPixels(api::Component* camera, int32_t width, int32_t height)
{
    const float size = PixelSizeAt(camera, get_transform()->get_position(), worldUnitsPerPixel);
    viewSizeWorld = {static_cast<float>(width) * size, static_cast<float>(height) * size};
    BuildClipRect();
    RemeasureAndLayOutItems();
}

// The order matters: the clip rectangle follows from the new sizes, and the items are then
// measured and placed against both.
void UIScrollList::UpdateCamera()
{
    SetupSizes();
    BuildClipRect();
    RemeasureAndLayOutItems();
}

// Accepts an object only if a list item can be found on it. Otherwise a warning with both object
// names is logged and the list stays unchanged; a missing or destroyed object is ignored silently.
void UIScrollList::AddItemObject(api::GameObject* itemObject)
{
    if (!Exists(itemObject))
        return;
    if (IUIListObject* item = ListObjectOf(itemObject))
    {
        AddItem(item);
        return;
    }
    LogKitWarning(ListTexts::kNoItemBefore + script_runtime::StringToUtf8(itemObject->get_name()) +
                  ListTexts::kNoItemBetween + script_runtime::StringToUtf8(get_gameObject()->get_name()) +
                  ListTexts::kNoItemAfter);
}

void UIScrollList::AddItemWithText(IUIListObject* item, ScriptingString* itemText)
{
    if (item == nullptr)
        return;
    // Must come before get_Count is read, because Start may itself add the initial items. With
    // three of them, a count read too early would be 0 and put the new item in front instead of
    // behind them.
    EnsureStarted();
    InsertItemFull(item, get_Count(), itemText, false);
}

// The common path for the adding methods here. It prepares the object, links it to the list,
// enters it into the item lists and finally chooses the layout it needs. The position may be out
// of range; the text may be null to leave the item's own.
void UIScrollList::InsertItemFull(IUIListObject* item, int32_t position, ScriptingString* itemText, bool ease)
{
    // Besides null, an item is refused when its class has no list operations registered, since
    // everything below works through them.
    if (item == nullptr || UIListObjectCallsOf(static_cast<ScriptingObject*>(item)) == nullptr)
        return;
    // An item put at the end moves no other, so the items are not eased then. With five items and
    // easing requested, position 2 eases the layout and position 5 does not; easeExtentChange
    // keeps the request in both cases.
    easeThisLayout = ease && position < get_Count();
    easeExtentChange = ease;
    EnsureStarted();
    const ListObjectRef entry(item);
    api::GameObject* itemObject = entry.GameObject();
    api::GameObject* own = get_gameObject();
    // Activation comes first and the check of the list second, so an item added to an inactive
    // list ends up inactive whatever activateOnAdd says.
    if (activateOnAdd && !itemObject->get_activeInHierarchy())
        itemObject->SetActive(true);
    if (!own->get_activeInHierarchy())
        itemObject->SetActive(false);
    itemObject->set_layer(own->get_layer());
    if (container != nullptr)
        SendChildToContainer(container, itemObject, true);
    api::Transform* itemTransform = entry.Transform();
    // The local rotation, scale and position are relative to the parent, so they are reset after
    // the item has been moved under the content root.
    itemTransform->set_parentInternal(contentRoot->get_transform());
    itemTransform->set_localRotation(api::Quaternion::get_identity());
    itemTransform->set_localScale({1.0f, 1.0f, 1.0f});
    itemTransform->set_localPosition({0.0f, 0.0f, 0.0f});
    entry.AttachToList(this);
    if (itemText != nullptr)
        entry.SetItemText(itemText);
    const int32_t count = get_Count();
    // Positions out of range are pulled in: with three items, -1 becomes 0 and 9 becomes 3, which
    // means appending.
    const int32_t p = std::clamp(position, 0, count);
    // A clipping list hides the item until it has been placed, so that it does not show at the
    // origin where it was just put.
    if (clipItems)
        entry.HideAway();
    entry.SetListIndex(p);
    pendingItems->Add(item);
    if (p == count)
    {
        items->Add(item);
        // An appended item joins the visible items at once, at their end, which keeps that list in
        // item order.
        visibleItems->Add(item);
    }
    else
    {
        // Items behind the new one have to move, so this flag rules out the short path below that
        // places pending items alone.
        insertedMidList = true;
        InsertAt(items, p, item);
        JoinVisibleItems(item, p);
    }
    // With automatic layout off the item is already a full member of the list but stays queued in
    // pendingItems, and no layout is started from here. This lets a caller add many items and lay
    // them out once.
    if (!layoutOnChange)
        return;
    if (insertedMidList || easeThisLayout)
        RemeasureAndLayOutItems();
    else
        PlacePendingItems();
}

// Keeps visibleItems in the order of items. The item must already stand in items at the given
// position, because its predecessor is read from position - 1.
void UIScrollList::JoinVisibleItems(IUIListObject* item, int32_t position)
{
    if (visibleItems->GetCount() == 0)
    {
        visibleItems->Add(item);
        return;
    }
    // There is no predecessor to look up at the front, and reading items at -1 would be out of
    // range; the item is left out of visibleItems at this point.
    if (position == 0)
        return;
    // With items A B C D and B C visible, inserting X at 2 finds B at visible index 0, so X goes
    // to 1 and the order becomes B X C.
    const int32_t predecessor = IndexIn(visibleItems, (*items)[position - 1]);
    if (predecessor >= 0)
        InsertAt(visibleItems, predecessor + 1, item);
    else if (ListObjectRef((*visibleItems)[0]).ListIndex() < position)
        visibleItems->Add(item);
    else
        InsertAt(visibleItems, 0, item);
}

IUIListObject* UIScrollList::CreateItemWithText(api::GameObject* prefab, ScriptingString* itemText)
{
    EnsureStarted();
    return CreateItemFull(prefab, get_Count(), itemText, false);
}

// Makes an item from a prefab and inserts it. Null is returned when the prefab or its copy holds
// no list item or the sprite manager yields no sprite.
IUIListObject* UIScrollList::CreateItemFull(api::GameObject* prefab, int32_t position,
                                            ScriptingString* itemText, bool ease)
{
    EnsureStarted();
    IUIListObject* model = ListObjectOf(prefab);
    if (model == nullptr)
        return nullptr;
    const ListObjectRef modelEntry(model);
    // Set on the prefab's own item before copying, so the prefab itself is changed by this call.
    modelEntry.SetRenderCamera(renderCamera);
    api::GameObject* copy = nullptr;
    // Two ways to copy. A group, or any item in a list without a sprite manager, is instantiated
    // as a plain object; a single sprite is created by the manager directly.
    if (!Exists(spriteManager) || modelEntry.IsGroup())
    {
        copy = api::Object::Instantiate(prefab);
        if (Exists(spriteManager))
        {
            // The sprites of a copied group are handed to the manager one by one. The argument
            // false leaves out those on inactive children.
            ScriptingArrayOf<SpriteRoot*>* sprites = copy->GetComponentsInChildren<SpriteRoot>(false);
            for (uint64_t i = 0; sprites != nullptr && i < sprites->length; ++i)
                spriteManager->AddSprite((*sprites)[i]);
        }
    }
    else
    {
        SpriteRoot* sprite =
            spriteManager->CreateSpritePlaced(prefab, {0.0f, 0.0f, 0.0f}, api::Quaternion::get_identity());
        if (!Exists(sprite))
            return nullptr;
        copy = sprite->get_gameObject();
    }
    // The item has to be looked up again on the copy, because model belongs to the prefab.
    IUIListObject* item = ListObjectOf(copy);
    if (item == nullptr)
        return nullptr;
    InsertItemFull(item, position, itemText, ease);
    return item;
}

// Takes one item out and drops every reference this list holds to it before the layout runs. An
// index out of range does nothing.
void UIScrollList::RemoveItemAtEased(int32_t index, bool destroy, bool ease)
{
    const int32_t count = get_Count();
    if (index < 0 || index >= count)
        return;
    IUIListObject* item = (*items)[index];
    const ListObjectRef entry(item);
    // Removing the last item leaves nothing behind it to close up, so with four items index 3 is
    // not eased and index 1 is, if requested.
    easeThisLayout = index == count - 1 ? false : ease;
    easeExtentChange = ease;
    api::GameObject* itemObject = entry.GameObject();
    if (container != nullptr)
        SendChildToContainer(container, itemObject, false);
    if (selectedItem == item)
    {
        selectedItem = nullptr;
        entry.SetSelected(false);
    }
    // The last clicked object may be the item itself or a control inside it. Both are forgotten,
    // the second being recognised by its container, so that no reference to a part of the removed
    // item remains.
    if (lastClickedItem != nullptr)
    {
        auto* clicked = static_cast<ScriptingObject*>(lastClickedItem);
        const UIObjectCalls* calls = UIObjectCallsOf(clicked);
        auto* clickedContainer =
            calls != nullptr ? static_cast<ScriptingObject*>(calls->get_Container(clicked)) : nullptr;
        auto* removed = static_cast<ScriptingObject*>(item);
        if (clicked == removed || (clickedContainer != nullptr && clickedContainer == removed))
            lastClickedItem = nullptr;
    }
    visibleItems->Remove(item);
    pendingItems->Remove(item);
    if (destroy)
    {
        entry.DestroyItem();
        api::Object::Destroy(itemObject, 0.0f);
    }
    else
    {
        // An item that is kept is detached from the content root and switched off, ready for the
        // caller to use elsewhere.
        entry.Transform()->set_parentInternal(nullptr);
        itemObject->SetActive(false);
    }
    items->RemoveAt(index);
    // The remaining items are laid out even when layoutOnChange is off; that setting is consulted
    // on insertion, not here.
    LayOutItems();
}

// Translates the item into its index. An item that is null or not in this list is ignored.
void UIScrollList::RemoveItemEased(IUIListObject* item, bool destroy, bool ease)
{
    const int32_t index = IndexIn(items, item);
    if (item != nullptr && index >= 0)
        RemoveItemAtEased(index, destroy, ease);
}

// Empties the list in one pass, with a single layout at the end instead of one per item as
// repeated removal would cause.
void UIScrollList::ClearList(bool destroy)
{
    selectedItem = nullptr;
    lastClickedItem = nullptr;
    for (int32_t i = 0; i < items->GetCount(); ++i)
    {
        const ListObjectRef entry((*items)[i]);
        api::GameObject* itemObject = entry.GameObject();
        if (container != nullptr)
            SendChildToContainer(container, itemObject, false);
        // Detached in both cases, so the content root has lost its items by the time the empty
        // list is laid out.
        entry.Transform()->set_parentInternal(nullptr);
        if (destroy)
            api::Object::Destroy(itemObject, 0.0f);
        else
            itemObject->SetActive(false);
    }
    visibleItems->Clear();
    items->Clear();
    pendingItems->Clear();
    LayOutItems();
}

IUIListObject* UIScrollList::GetItem(int32_t index)
{
    return index >= 0 && index < get_Count() ? (*items)[index] : nullptr;
}

// Moves the items from one container to another. The old one must be told while the field still
// refers to it, then the field changes, then the new one is told. Null on either side skips that
// half, and setting the same container again sends nothing.
void UIScrollList::set_Container(IUIContainer* newContainer)
{
    if (newContainer == container)
        return;
    for (int32_t i = 0; container != nullptr && i < items->GetCount(); ++i)
        SendChildToContainer(container, ListObjectRef((*items)[i]).GameObject(), false);
    container = newContainer;
    for (int32_t i = 0; container != nullptr && i < items->GetCount(); ++i)
        SendChildToContainer(container, ListObjectRef((*items)[i]).GameObject(), true);
}

// Takes the offered container only if IsClaimedBy agrees. Unlike set_Container, it sends no
// messages about the items already in the list.
bool UIScrollList::ClaimByContainer(IUIContainer* offering)
{
    if (!IsClaimedBy(this, offering))
        return false;
    container = offering;
    return true;
}
} // namespace SpriteUI

namespace SpriteUI
{
// Describes the list and its helper types to the script runtime. The strings are the names scripts
// and by-name lookups use, so renaming a C++ member leaves them valid while changing a string does
// not. Several methods share one name as overloads and differ by their parameters, for example the
// three called AddItem.
void RegisterUIScrollList(script_runtime::ImageBuilder& image)
{
    using L = UIScrollList;
    image.Class<ListItemPrefab, ScriptingObject>("", "ListItemPrefab")
        .Field<&ListItemPrefab::prefab>("prefab")
        .Field<&ListItemPrefab::text>("text");
    // The finished class is kept in a variable because the delegate classes below are nested in it
    // and need it to exist first.
    ScriptingClass* list =
        image.Class<L, api::MonoBehaviour>("", "UIScrollList")
            .Implements(script_runtime::ClassOf<IUIObject>())
            .Field<&L::dragToScroll>("dragToScroll")
            .Field<&L::wheelScrollFactor>("wheelScrollFactor")
            .Field<&L::inertiaDecay>("inertiaDecay")
            .Field<&L::snapToItems>("snapToItems")
            .Field<&L::minSnapTime>("minSnapTime")
            .Field<&L::snapEaseType>("snapEaseType")
            .Field<&L::scrollBar>("scrollBar")
            .Field<&L::orientation>("orientation")
            .Field<&L::itemDirection>("itemDirection")
            .Field<&L::itemAlignment>("itemAlignment")
            .Field<&L::viewSize>("viewSize")
            .Field<&L::viewSizeWorld>("viewSizeWorld", kFieldAttributePrivate)
            .Field<&L::sizesInPixels>("sizesInPixels")
            .Field<&L::renderCamera>("renderCamera")
            .Field<&L::clipRect>("clipRect", kFieldAttributePrivate)
            .Field<&L::itemSpacing>("itemSpacing")
            .Field<&L::itemSpacingWorld>("itemSpacingWorld", kFieldAttributePrivate)
            .Field<&L::spaceAtEnds>("spaceAtEnds")
            .Field<&L::endPadding>("endPadding")
            .Field<&L::endPaddingWorld>("endPaddingWorld", kFieldAttributePrivate)
            .Field<&L::activateOnAdd>("activateOnAdd")
            .Field<&L::clipItems>("clipItems")
            .Field<&L::reclipWhenMoved>("reclipWhenMoved")
            .Field<&L::layoutOnChange>("layoutOnChange")
            .Field<&L::dragThreshold>("dragThreshold")
            .Field<&L::initialItems>("initialItems")
            .Field<&L::initialPrefabs>("initialPrefabs")
            .Field<&L::invokeTarget>("invokeTarget")
            .Field<&L::invokeMethod>("invokeMethod")
            .Field<&L::spriteManager>("spriteManager")
            .Field<&L::releasePointersOnDisable>("releasePointersOnDisable")
            .Field<&L::layoutEaseType>("layoutEaseType")
            .Field<&L::layoutEaseTime>("layoutEaseTime")
            .Field<&L::layoutEaseDelay>("layoutEaseDelay")
            .Field<&L::lockInputWhileEasing>("lockInputWhileEasing")
            .Field<&L::easeThisLayout>("easeThisLayout", kFieldAttributePrivate)
            .Field<&L::easeExtentChange>("easeExtentChange", kFieldAttributePrivate)
            .Field<&L::runningEases>("runningEases", kFieldAttributePrivate)
            .Field<&L::extentEase>("extentEase", kFieldAttributePrivate)
            .Field<&L::layoutOnEnable>("layoutOnEnable")
            .Field<&L::contentExtents>("contentExtents", kFieldAttributePrivate)
            .Field<&L::selectedItem>("selectedItem", kFieldAttributePrivate)
            .Field<&L::lastClickedItem>("lastClickedItem", kFieldAttributePrivate)
            .Field<&L::scrollPosition>("scrollPosition", kFieldAttributePrivate)
            .Field<&L::contentRoot>("contentRoot", kFieldAttributePrivate)
            .Field<&L::items>("items", kFieldAttributePrivate)
            .Field<&L::visibleItems>("visibleItems", kFieldAttributePrivate)
            .Field<&L::visibleScratch>("visibleScratch", kFieldAttributePrivate)
            .Field<&L::inputEnabled>("inputEnabled", kFieldAttributePrivate)
            .Field<&L::container>("container", kFieldAttributePrivate)
            .Field<&L::inputHandler>("inputHandler", kFieldAttributePrivate)
            .Field<&L::valueChangedHandler>("valueChangedHandler", kFieldAttributePrivate)
            .Field<&L::snapHandler>("snapHandler", kFieldAttributePrivate)
            .Field<&L::lastPosition>("lastPosition", kFieldAttributePrivate)
            .Field<&L::lastRotation>("lastRotation", kFieldAttributePrivate)
            .Field<&L::lastScale>("lastScale", kFieldAttributePrivate)
            .Field<&L::started>("started", kFieldAttributePrivate)
            .Field<&L::awoken>("awoken", kFieldAttributePrivate)
            .Field<&L::pendingItems>("pendingItems", kFieldAttributePrivate)
            .Field<&L::insertedMidList>("insertedMidList", kFieldAttributePrivate)
            .Field<&L::coasting>("coasting", kFieldAttributePrivate)
            .Field<&L::pointerUp>("pointerUp", kFieldAttributePrivate)
            .Field<&L::velocitySmoothing>("velocitySmoothing", kFieldAttributePrivate)
            .Field<&L::smoothedVelocity>("smoothedVelocity", kFieldAttributePrivate)
            .Field<&L::overscrollLimit>("overscrollLimit", kFieldAttributePrivate)
            .Field<&L::velocity>("velocity", kFieldAttributePrivate)
            .Field<&L::stopVelocityLog>("stopVelocityLog", kFieldAttributePrivate)
            .Field<&L::lastRealTime>("lastRealTime", kFieldAttributePrivate)
            .Field<&L::frameTime>("frameTime", kFieldAttributePrivate)
            .Field<&L::velocitySampleInterval>("velocitySampleInterval", kFieldAttributePrivate)
            .Field<&L::sampleTimer>("sampleTimer", kFieldAttributePrivate)
            .Field<&L::scrollRange>("scrollRange", kFieldAttributePrivate)
            .Field<&L::autoScrollTime>("autoScrollTime", kFieldAttributePrivate)
            .Field<&L::autoScrollStart>("autoScrollStart", kFieldAttributePrivate)
            .Field<&L::autoScrollTarget>("autoScrollTarget", kFieldAttributePrivate)
            .Field<&L::autoScrollDelta>("autoScrollDelta", kFieldAttributePrivate)
            .Field<&L::autoScrollElapsed>("autoScrollElapsed", kFieldAttributePrivate)
            .Field<&L::autoScrolling>("autoScrolling", kFieldAttributePrivate)
            .Field<&L::dragged>("dragged", kFieldAttributePrivate)
            .Field<&L::autoScrollEase>("autoScrollEase", kFieldAttributePrivate)
            .Field<&L::scrollTarget>("scrollTarget", kFieldAttributePrivate)
            .Field<&L::worldUnitsPerPixel>("worldUnitsPerPixel", kFieldAttributePrivate)
            .Field<&L::dragDropHandler>("dragDropHandler", kFieldAttributePrivate)
            .Constructor<&L::Construct>()
            .Method<&L::Awake>("Awake")
            .Method<&L::Start>("Start")
            .Method<&L::OnEnable>("OnEnable")
            .Method<&L::Update>("Update")
            .Method<&L::OnDisable>("OnDisable")
            .Method<&L::AddItemObject>("AddItem")
            .Method<&L::AddItem>("AddItem")
            .Method<&L::AddItemWithText>("AddItem")
            .Method<&L::InsertItem>("InsertItem")
            .Method<&L::InsertItemEased>("InsertItem")
            .Method<&L::InsertItemWithText>("InsertItem")
            .Method<&L::InsertItemFull>("InsertItem")
            .Method<&L::CreateItem>("CreateItem")
            .Method<&L::CreateItemWithText>("CreateItem")
            .Method<&L::CreateItemAt>("CreateItem")
            .Method<&L::CreateItemAtEased>("CreateItem")
            .Method<&L::CreateItemAtWithText>("CreateItem")
            .Method<&L::CreateItemFull>("CreateItem")
            .Method<&L::RemoveItemAt>("RemoveItem")
            .Method<&L::RemoveItem>("RemoveItem")
            .Method<&L::RemoveItemAtEased>("RemoveItem")
            .Method<&L::RemoveItemEased>("RemoveItem")
            .Method<&L::ClearList>("ClearList")
            .Method<&L::get_Count>("get_Count")
            .Method<&L::GetItem>("GetItem")
            .Method<&L::get_ContentExtents>("get_ContentExtents")
            .Method<&L::get_ScrollRange>("get_ScrollRange")
            .Method<&L::SetupSizes>("SetupSizes")
            .Method<&L::MeasurePixelSize>("MeasurePixelSize")
            .Method<&L::SetViewSizeInPixels>("SetViewSizeInPixels")
            .Method<&L::UpdateCamera>("UpdateCamera")
            .Method<&L::LayOutItems>("LayOutItems")
            .Method<&L::RemeasureAndLayOutItems>("RemeasureAndLayOutItems")
            .Method<&L::LayOutRow>("LayOutRow")
            .Method<&L::LayOutColumn>("LayOutColumn")
            .Method<&L::PlacePendingItems>("PlacePendingItems")
            .Method<&L::UpdateContentExtents>("UpdateContentExtents")
            .Method<&L::OnItemEaseDone>("OnItemEaseDone")
            .Method<&L::EaseScrollAfterResize>("EaseScrollAfterResize")
            .Method<&L::OffsetToTop>("OffsetToTop")
            .Method<&L::OffsetCenteredInRow>("OffsetCenteredInRow")
            .Method<&L::OffsetToBottom>("OffsetToBottom")
            .Method<&L::OffsetToLeft>("OffsetToLeft")
            .Method<&L::OffsetCenteredInColumn>("OffsetCenteredInColumn")
            .Method<&L::OffsetToRight>("OffsetToRight")
            .Method<&L::BuildClipRect>("BuildClipRect")
            .Method<&L::UpdateVisibility>("UpdateVisibility")
            .Method<&L::get_ScrollPosition>("get_ScrollPosition")
            .Method<&L::set_ScrollPosition>("set_ScrollPosition")
            .Method<&L::ScrollToPosition>("ScrollToPosition")
            .Method<&L::ApplyScrollPosition>("ApplyScrollPosition")
            .Method<&L::ScrollByAmount>("ScrollByAmount")
            .Method<&L::ScrollToItemEased>("ScrollToItem")
            .Method<&L::ScrollToIndexEased>("ScrollToItem")
            .Method<&L::ScrollToItem>("ScrollToItem")
            .Method<&L::ScrollToIndex>("ScrollToItem")
            .Method<&L::get_ScrollTargetItem>("get_ScrollTargetItem")
            .Method<&L::SnapToNearestItem>("SnapToNearestItem")
            .Method<&L::OnListDrag>("OnListDrag")
            .Method<&L::OnPointerUp>("OnPointerUp")
            .Method<&L::OnScrollBarChanged>("OnScrollBarChanged")
            .Method<&L::OnScrollBarInput>("OnScrollBarInput")
            .Method<&L::OnItemTapped>("OnItemTapped")
            .Method<&L::OnItemClicked>("OnItemClicked")
            .Method<&L::get_SelectedItem>("get_SelectedItem")
            .Method<&L::set_SelectedItem>("set_SelectedItem")
            .Method<&L::SetSelectedItem>("SetSelectedItem")
            .Method<&L::get_LastClickedItem>("get_LastClickedItem")
            .Method<&L::AddSnapHandler>("AddSnapHandler")
            .Method<&L::RemoveSnapHandler>("RemoveSnapHandler")
            .Method<&L::OnInput>("OnInput")
            .Method<&L::get_Container>("get_Container")
            .Method<&L::set_Container>("set_Container")
            .Method<&L::ClaimByContainer>("ClaimByContainer")
            .Method<&L::get_InputEnabled>("get_InputEnabled")
            .Method<&L::set_InputEnabled>("set_InputEnabled")
            .Method<&L::get_ReleasePointersOnDisable>("get_ReleasePointersOnDisable")
            .Method<&L::set_ReleasePointersOnDisable>("set_ReleasePointersOnDisable")
            .Method<&L::GetControl>("GetControl")
            .Method<&L::WantsFocus>("WantsFocus")
            .Method<&L::SetInputHandler>("SetInputHandler")
            .Method<&L::AddInputHandler>("AddInputHandler")
            .Method<&L::RemoveInputHandler>("RemoveInputHandler")
            .Method<&L::SetValueChangedHandler>("SetValueChangedHandler")
            .Method<&L::AddValueChangedHandler>("AddValueChangedHandler")
            .Method<&L::RemoveValueChangedHandler>("RemoveValueChangedHandler")
            .Method<&L::get_UserData>("get_UserData")
            .Method<&L::set_UserData>("set_UserData")
            .Method<&L::get_IsDraggable>("get_IsDraggable")
            .Method<&L::set_IsDraggable>("set_IsDraggable")
            .Method<&L::get_DropMask>("get_DropMask")
            .Method<&L::set_DropMask>("set_DropMask")
            .Method<&L::get_IsDragging>("get_IsDragging")
            .Method<&L::set_IsDragging>("set_IsDragging")
            .Method<&L::get_DropTarget>("get_DropTarget")
            .Method<&L::set_DropTarget>("set_DropTarget")
            .Method<&L::get_DropHandled>("get_DropHandled")
            .Method<&L::set_DropHandled>("set_DropHandled")
            .Method<&L::get_DragOffset>("get_DragOffset")
            .Method<&L::set_DragOffset>("set_DragOffset")
            .Method<&L::get_DragEasing>("get_DragEasing")
            .Method<&L::set_DragEasing>("set_DragEasing")
            .Method<&L::get_DragEasingDuration>("get_DragEasingDuration")
            .Method<&L::set_DragEasingDuration>("set_DragEasingDuration")
            .Method<&L::get_UseDefaultReturn>("get_UseDefaultReturn")
            .Method<&L::set_UseDefaultReturn>("set_UseDefaultReturn")
            .Method<&L::UpdateDragPosition>("UpdateDragPosition")
            .Method<&L::DefaultUpdateDragPosition>("DefaultUpdateDragPosition")
            .Method<&L::OnDragDropEvent>("OnDragDropEvent")
            .Method<&L::CancelDrag>("CancelDrag")
            .Method<&L::EndReturn>("EndReturn")
            .Method<&L::StartReturnAnimation>("StartReturnAnimation")
            .Method<&L::AddDragDropHandler>("AddDragDropHandler")
            .Method<&L::RemoveDragDropHandler>("RemoveDragDropHandler")
            .Method<&L::SetDragDropHandler>("SetDragDropHandler")
            .Method<&L::SetPositionUpdater>("SetPositionUpdater")
            .Method<&L::SetInternalHandler>("SetInternalHandler")
            .Method<&L::AddInternalHandler>("AddInternalHandler")
            .Method<&L::RemoveInternalHandler>("RemoveInternalHandler")
            .Method<&L::GetInternalHandler>("GetInternalHandler")
            .Method<&L::Create>("Create")
            .Method<&L::CreateRotated>("Create")
            .Get();
    image.Enum<ListOrientation>("UIScrollList", "Orientation");
    image.Enum<ListItemDirection>("UIScrollList", "ItemDirection");
    image.Enum<ListItemAlignment>("UIScrollList", "ItemAlignment");
    api::RegisterDelegateClass<ItemOffsetDelegate>(image, "UIScrollList", "ItemOffsetDelegate")
        .NestedIn(list);
    api::RegisterDelegateClass<SnapDelegate>(image, "UIScrollList", "SnapDelegate").NestedIn(list);
    api::RegisterDelegateClass<FloatTestDelegate>(image, "UIScrollList", "FloatTestDelegate").NestedIn(list);
    // Registers the operations that code holding a plain object reference looks up by class, as
    // RemoveItemAtEased does through UIObjectCallsOf for the clicked control.
    RegisterUIObjectCalls<UIScrollList>();
}
} // namespace SpriteUI
