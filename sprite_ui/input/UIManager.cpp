/*
 * Keeps the pointer records for the kit's input cameras and runs one input pass per frame. Awake
 * settles the pointer source, slot count and cameras; Start allocates the per-slot arrays and
 * calls SetupPointers, which builds the records and picks the poller delegate. Update then polls,
 * serves the keyboard if a control has focus, and dispatches, in that order. Edits to the camera
 * list go back through SetupPointers and so replace the records. The static instance is how
 * callers reach the manager; Awake, OnEnable and OnDestroy keep it current.
 */
#include "sprite_ui/input/UIManager.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"
#include "Runtime/Mono/ScriptingApi.h"
#include "script_api/application/Application.h"
#include "script_api/debug/Debug.h"
#include "script_api/delegates/DelegateClass.h"
#include "script_api/materials/Materials.h"
#include "script_api/screen/Screen.h"
#include "script_api/system/SystemInfo.h"
#include "script_api/system/TouchScreenKeyboard.h"
#include "script_api/time/Time.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/input/KitInterfaces.h"
#include "sprite_ui/input/UIManagerTexts.h"
#include "sprite_ui/support/KitCameras.h"
#include "sprite_ui/support/KitMethods.h"
#include "sprite_ui/support/KitObjects.h"

#include <algorithm>
#include <limits>
#include <string_view>

namespace SpriteUI
{
namespace api = OxlenEngine;

// May name a manager that is asleep, so code that needs a working one asks IsAwakeInstance rather
// than comparing with null.
UIManager* UIManager::instance = nullptr;

namespace
{
// A null string matches nothing, not even an empty text. The comparison is exact, case included.
bool TextEquals(ScriptingString* text, const char* utf8)
{
    return text != nullptr && script_runtime::StringToUtf8(text) == utf8;
}

// For value elements, which lie in the array itself: the element size is that of the value, so an
// int32_t array steps by 4 bytes.
template <typename Element> ScriptingArrayOf<Element>* NewArray(int32_t length)
{
    return static_cast<ScriptingArrayOf<Element>*>(ScriptingArrayNew(script_runtime::ClassOf<Element>(),
                                                                     static_cast<int32_t>(sizeof(Element)),
                                                                     static_cast<uint32_t>(length)));
}

// InputCamera is a class, so the array holds references and its element size is that of a pointer.
// NewArray would pass the size of the whole object instead. The callers fill the entries.
ScriptingArrayOf<InputCamera*>* NewCameraArray(int32_t length)
{
    return static_cast<ScriptingArrayOf<InputCamera*>*>(
        ScriptingArrayNew(script_runtime::ClassOf<InputCamera>(), static_cast<int32_t>(sizeof(InputCamera*)),
                          static_cast<uint32_t>(length)));
}

// Construct has to run before the assignments, because it sets mask and depth to their defaults
// and would wipe out the arguments.
InputCamera* NewInputCamera(api::Component* camera, int32_t mask, float depth)
{
    auto* entry = script_runtime::New<InputCamera>();
    entry->Construct();
    entry->camera = camera;
    entry->mask = mask;
    entry->rayDepth = depth;
    return entry;
}

void LogError(const char* text)
{
    api::Debug::LogError(ScriptingStringNew(text));
}
} // namespace

void InputCamera::Construct()
{
    // -1 has all 32 bits set, so the mask takes in every layer.
    mask = -1;
    rayDepth = std::numeric_limits<float>::infinity();
}

void PointerListener::Invoke(POINTER_INFO ptr)
{
    // The listeners get the address of this call's own copy, so nothing they change reaches the
    // sender's record.
    void* arguments[] = {&ptr};
    InvokeWithArguments(arguments);
}

void PointerPoller::Invoke()
{
    InvokeWithArguments(nullptr);
}

void UIManager::Construct()
{
    // A placeholder that Awake turns into TouchOnly. SetupPointers has no case for it and would
    // report an unknown source.
    pointerSource = PointerSource::TouchAuto;
    dragThreshold = 8.0f;
    rayDragThreshold = 2.0f;
    rayDepth = std::numeric_limits<float>::infinity();
    rayMask = -1;
    rayButtonName = ScriptingStringNew("");
    // The single entry starts without a camera; Awake puts the main camera into entries that have
    // none.
    uiCameras = NewCameraArray(1);
    (*uiCameras)[0] = NewInputCamera(nullptr, -1, std::numeric_limits<float>::infinity());
    defaultDragOffset = 1.0f;
    defaultDragEasing = 22;
    defaultDragDuration = 1.0f;
    autoRotatePortrait = true;
    autoRotatePortraitUpsideDown = true;
    autoRotateLandscapeLeft = true;
    autoRotateLandscapeRight = true;
    rayActive = RayButtonState::Up;
    rayPointerOn = true;
    // No frame has this number, so the first Update cannot take its frame for one already polled.
    lastPolledFrame = -1;
    MonoBehaviour::Construct();
}

// Returns the current instance while it exists, even if it is asleep. Otherwise it searches the
// scene for a manager, and returns null when there is none.
UIManager* UIManager::get_Instance()
{
    if (Exists(instance))
        return instance;
    UIManager* found = api::Object::FindObjectOfType<UIManager>();
    // The manager found may not have been woken by the engine yet, so it is woken here and the
    // caller gets one with its source and cameras settled. If it was awake before, the call
    // returns at once.
    if (found != nullptr)
        found->Awake();
    return found;
}

// Not a mere test: through get_Instance it can search the scene and wake a manager.
bool UIManager::get_Exists()
{
    return get_Instance() != nullptr;
}

void UIManager::Awake()
{
    // Awake can run twice, once from get_Instance and once from the engine; the second run must
    // not repeat the setup.
    if (awakened)
        return;
    awakened = true;
    // An active manager keeps its place and this one only logs the error, yet goes on with its own
    // setup. A sleeping or destroyed instance is replaced without a message.
    if (IsAwakeInstance())
        LogError(UIManagerTexts::kSecondManager);
    else
        instance = this;

    if (pointerSource == PointerSource::TouchAuto)
        pointerSource = PointerSource::TouchOnly;
    // Only the touch sources pass the rotation settings to the screen; with the others the
    // screen's own settings stay as they are.
    switch (pointerSource)
    {
    case PointerSource::TouchOnly:
    case PointerSource::TouchAndRay:
        api::Screen::set_autorotateToPortrait(autoRotatePortrait);
        api::Screen::set_autorotateToPortraitUpsideDown(autoRotatePortraitUpsideDown);
        api::Screen::set_autorotateToLandscapeLeft(autoRotateLandscapeLeft);
        api::Screen::set_autorotateToLandscapeRight(autoRotateLandscapeRight);
        // The number of touches followed at once: 11 on the one model named in the texts, 5
        // elsewhere. It sizes the per-slot arrays and, multiplied by the camera count, the record
        // array.
        pointerCount =
            TextEquals(api::SystemInfo::get_deviceModel(), UIManagerTexts::kElevenTouchModel) ? 11 : 5;
        break;
    default:
        pointerCount = 1;
        break;
    }
    // The mouse's slot is no touch slot: a mouse source has 1 - 1 = 0 touch slots, while a touch
    // source counts all its 5 or 11.
    touchSlots = pointerSource == PointerSource::MouseOnly || pointerSource == PointerSource::MouseAndRay
                     ? pointerCount - 1
                     : pointerCount;

    // Guarantees at least one entry, which the ray caster's fallback below relies on when it reads
    // entry 0.
    if (CameraCount() == 0)
    {
        uiCameras = NewCameraArray(1);
        (*uiCameras)[0] = NewInputCamera(api::Camera::get_main(), -1, std::numeric_limits<float>::infinity());
    }
    for (int32_t index = 0; index < CameraCount(); ++index)
        if (!Exists(CameraAt(index)->camera))
            CameraAt(index)->camera = api::Camera::get_main();
    // Comes after the loop, so that entry 0 has already had its missing camera filled in.
    if (!Exists(rayCaster))
        rayCaster = CameraAt(0)->camera;
}

// Allocates what is kept per slot, using the pointerCount that Awake worked out, so Awake has to
// come first.
void UIManager::Start()
{
    if (started)
        return;
    // Set before SetupPointers is called: that method calls Start while the flag is clear, and the
    // two would otherwise call each other without end.
    started = true;
    pointerSlots = pointerCount;
    // These arrays have one entry per slot, whatever the number of cameras, so a change of cameras
    // does not need to reallocate them.
    activePointers = NewArray<int32_t>(pointerSlots);
    overUI = NewArray<bool>(pointerSlots);
    nonUIHits = NewArray<NonUIHit>(pointerSlots);
    nonUIQueued = NewArray<bool>(pointerSlots);
    nonUIHitCount = 0;
    SetupPointers();
}

// Builds everything that depends on the cameras and the pointer source. The record array is new
// each time, so a press in progress is not carried over.
void UIManager::SetupPointers()
{
    if (!started)
        Start();
    const int32_t cameraCount = CameraCount();
    // One record for each pair of camera and slot: 2 cameras with 5 touch slots give 10.
    pointers = NewArray<POINTER_INFO>(cameraCount * pointerCount);

    // The main camera stands in for a missing ray caster here without being stored in rayCaster.
    // If there is neither, the error is logged, rayTransform keeps its value and the setup goes
    // on.
    api::Component* caster = Exists(rayCaster) ? rayCaster : api::Camera::get_main();
    if (Exists(caster))
        rayTransform = caster->get_transform();
    else
        LogError(UIManagerTexts::kNoRayCaster);

    // Gives a range of slots their identity, for every camera. Camera, depth and mask are copied
    // out of the camera's entry, so a later change to the entry does not show in the records until
    // they are filled again.
    auto fillSlots = [&](PointerKind kind, int32_t firstSlot, int32_t slotCount)
    {
        for (int32_t cameraIndex = 0; cameraIndex < cameraCount; ++cameraIndex)
            for (int32_t slot = firstSlot; slot < firstSlot + slotCount; ++slot)
            {
                // Has to be a reference, as the values must land in the array and not in a copy.
                POINTER_INFO& record = PointerAt(cameraIndex, slot);
                record.id = slot;
                record.kind = kind;
                record.camera = CameraAt(cameraIndex)->camera;
                record.rayDepth = CameraAt(cameraIndex)->rayDepth;
                record.layerMask = CameraAt(cameraIndex)->mask;
            }
    };
    // Binds a polling method to this manager by its script name. The text must match a name given
    // in RegisterUIManager, so renaming a polling method means changing both places.
    auto pollerOf = [&](const char* method)
    {
        return static_cast<PointerPoller*>(
            api::Delegate::Create(script_runtime::ClassOf<PointerPoller>(), this,
                                  MethodNamed(script_runtime::ClassOf<UIManager>(), method)));
    };
    switch (pointerSource)
    {
    case PointerSource::MouseOnly:
    case PointerSource::MouseAndRay:
        // With both devices the delegate calls the mouse poll first and the ray poll second, in
        // the order they were combined.
        poller = pointerSource == PointerSource::MouseOnly
                     ? pollerOf("PollMouse")
                     : static_cast<PointerPoller*>(
                           api::Delegate::Combine(pollerOf("PollMouse"), pollerOf("PollRay")));
        (*activePointers)[0] = 0;
        // The mouse is always present, so its slot 0 is entered as the one active pointer at
        // setup. The touch cases leave the active list alone.
        activeCount = 1;
        fillSlots(PointerKind::Mouse, 0, 1);
        break;
    case PointerSource::TouchOnly:
    case PointerSource::TouchAndRay:
        poller = pointerSource == PointerSource::TouchOnly
                     ? pollerOf("PollTouches")
                     : static_cast<PointerPoller*>(
                           api::Delegate::Combine(pollerOf("PollTouches"), pollerOf("PollRay")));
        fillSlots(PointerKind::Touch, 0, pointerCount);
        break;
    case PointerSource::RayOnly:
        poller = pollerOf("PollRay");
        // The ray pointer has its own record, rayPtr, and takes no slot, so no slot is active.
        activeCount = 0;
        break;
    default:
        LogError(UIManagerTexts::kUnknownPointerSource);
        // Update checks for a null poller and goes on to the keyboard and the dispatch without
        // polling.
        poller = nullptr;
        break;
    }
    if (pointerSource == PointerSource::RayOnly || pointerSource == PointerSource::MouseAndRay ||
        pointerSource == PointerSource::TouchAndRay)
    {
        // There is one ray pointer for the manager, not one per camera. Its depth and mask come
        // from the manager's own fields, not from a camera entry, and the id -1 keeps it apart
        // from the slots, which start at 0.
        rayPtr.kind = PointerKind::Ray;
        rayPtr.id = -1;
        rayPtr.rayDepth = rayDepth;
        rayPtr.layerMask = rayMask;
        rayPtr.camera = rayCaster;
    }
}

// The common end of the three camera edits: the records copy camera settings, so they are rebuilt
// even when the array is the same one as before.
void UIManager::RebuildCameras(ScriptingArrayOf<InputCamera*>* cameras)
{
    uiCameras = cameras;
    SetupPointers();
}

void UIManager::AddCamera(api::Component* camera, int32_t mask, float depth, int32_t index)
{
    const int32_t count = CameraCount();
    // An index out of range is moved to the nearest end: with 2 cameras, 9 becomes 2 and appends,
    // and -1 becomes 0 and puts the new camera first.
    const int32_t at = std::clamp(index, 0, count);
    ScriptingArrayOf<InputCamera*>* cameras = NewCameraArray(count + 1);
    // The source index moves on only when an old entry is taken. With entries A and B and the new
    // one at 1, target 0 takes A, target 1 the new entry and target 2 takes B.
    for (int32_t source = 0, target = 0; target < count + 1; ++target)
        (*cameras)[static_cast<size_t>(target)] =
            target == at ? NewInputCamera(camera, mask, depth) : CameraAt(source++);
    RebuildCameras(cameras);
}

void UIManager::RemoveCamera(int32_t index)
{
    const int32_t count = CameraCount();
    // Besides having nothing to remove, an empty list would give the clamp below an upper bound of
    // -1, under its lower bound, which std::clamp does not allow.
    if (count == 0)
        return;
    // An index past the end removes the last camera: with 2 cameras, 5 becomes 1.
    const int32_t at = std::clamp(index, 0, count - 1);
    ScriptingArrayOf<InputCamera*>* cameras = NewCameraArray(count - 1);
    // Here the target index moves on only for entries that are kept, which closes the gap.
    for (int32_t source = 0, target = 0; source < count; ++source)
        if (source != at)
            (*cameras)[static_cast<size_t>(target++)] = CameraAt(source);
    RebuildCameras(cameras);
}

void UIManager::ReplaceCamera(int32_t index, api::Component* camera)
{
    const int32_t count = CameraCount();
    if (count == 0)
        return;
    // Only the camera changes; the entry keeps its mask and ray depth. The index is clamped as in
    // RemoveCamera.
    CameraAt(std::clamp(index, 0, count - 1))->camera = camera;
    RebuildCameras(uiCameras);
}

// Locks are counted, so several callers can block input at the same time, each pairing its call
// with one UnlockInput.
void UIManager::LockInput()
{
    blockInput = true;
    ++inputLockCount;
}

void UIManager::UnlockInput()
{
    // After two locks the first unlock takes the count from 2 to 1 and input stays blocked; the
    // second finds 1 and opens it. A surplus unlock leaves the count at 0, so it cannot cancel out
    // a later lock.
    if (inputLockCount <= 1)
    {
        inputLockCount = 0;
        blockInput = false;
        return;
    }
    --inputLockCount;
}

// Cameras that went away with the old level are replaced by the current main camera; those that
// still exist are kept.
void UIManager::OnLevelWasLoaded(int32_t)
{
    for (int32_t index = 0; index < CameraCount(); ++index)
        if (!Exists(CameraAt(index)->camera))
            CameraAt(index)->camera = api::Camera::get_main();
    if (!Exists(rayCaster))
        rayCaster = api::Camera::get_main();
    // The setter runs with null even though nothing has focus. A control that has focus keeps it
    // across the load.
    if (focusObj == nullptr)
        set_FocusObject(nullptr);
    // Locks do not outlive the level they were taken in, however many were open.
    blockInput = false;
    inputLockCount = 0;
}

// The existence test comes first, so that the active state is not asked of a null or destroyed
// object.
bool UIManager::IsAwakeInstance()
{
    return Exists(instance) && instance->get_isActiveAndEnabled();
}

// While another manager is active this does nothing, so enabling a second one does not push out
// the first.
void UIManager::OnEnable()
{
    // A manager woken again (its scene's root shown after a scene added over it has gone) takes the instance
    // back from a destroyed or sleeping one.
    if (awakened && !IsAwakeInstance())
        instance = this;
}

void UIManager::OnDestroy()
{
    // A manager that is not the instance must leave it alone when it goes, or it would unseat the
    // one in use.
    if (instance == this)
        instance = nullptr;
}

void UIManager::Update()
{
    // Real time, so the delta does not follow the game's time scale. The clock is read before the
    // frame check, so a second call in the same frame still moves it on.
    now = api::Time::get_realtimeSinceStartup();
    realDelta = now - lastTime;
    lastTime = now;
    const int32_t frame = api::Time::get_frameCount();
    if (lastPolledFrame == frame)
        return;
    // Marked before the work starts, so that a handler calling UpdateOnce during the pass finds
    // the frame done and does not start a second pass inside the first.
    lastPolledFrame = frame;
    if (poller != nullptr)
        poller->Invoke();
    if (focusObj != nullptr)
        PollKeyboard();
    DispatchInput();
}

// Lets a caller have this frame's input before the engine reaches the manager; the engine's own
// Update later in the frame then returns at the frame check.
void UIManager::UpdateOnce()
{
    if (lastPolledFrame != api::Time::get_frameCount())
        Update();
}

void UIManager::AddNonUIHitListener(PointerListener* listener)
{
    // Combining yields a delegate that has to be stored back. A listener added twice is called
    // twice.
    nonUIHitListener = static_cast<PointerListener*>(api::Delegate::Combine(nonUIHitListener, listener));
}

void UIManager::RemoveNonUIHitListener(PointerListener* listener)
{
    // Takes out one entry per call, so a listener added twice is still called once after one
    // removal.
    nonUIHitListener = static_cast<PointerListener*>(api::Delegate::Remove(nonUIHitListener, listener));
}

// Drops every listener added before, and null leaves none.
void UIManager::SetNonUIHitListener(PointerListener* listener)
{
    nonUIHitListener = listener;
}

void UIManager::AddPointerListener(PointerListener* listener)
{
    pointerListener = static_cast<PointerListener*>(api::Delegate::Combine(pointerListener, listener));
}

void UIManager::RemovePointerListener(PointerListener* listener)
{
    pointerListener = static_cast<PointerListener*>(api::Delegate::Remove(pointerListener, listener));
}

// Ray listeners form a list of their own, so adding one here does not add it to the pointer
// listeners.
void UIManager::AddRayListener(PointerListener* listener)
{
    rayListener = static_cast<PointerListener*>(api::Delegate::Combine(rayListener, listener));
}

void UIManager::RemoveRayListener(PointerListener* listener)
{
    rayListener = static_cast<PointerListener*>(api::Delegate::Remove(rayListener, listener));
}

api::Ray UIManager::CameraRay(api::Component* camera, api::Vector3 screenPoint)
{
    return RayThrough(camera, screenPoint);
}

// Describes the manager and its helper types to the script image. The polling methods are listed
// although they are private, because SetupPointers looks them up here by name.
void RegisterUIManager(script_runtime::ImageBuilder& image)
{
    ScriptingClass* manager =
        image.Class<UIManager, api::MonoBehaviour>("", "UIManager")
            .StaticField("instance", &UIManager::instance)
            .Field<&UIManager::pointerSource>("pointerSource")
            .Field<&UIManager::dragThreshold>("dragThreshold")
            .Field<&UIManager::rayDragThreshold>("rayDragThreshold")
            .Field<&UIManager::rayDepth>("rayDepth")
            .Field<&UIManager::rayMask>("rayMask")
            .Field<&UIManager::focusWithRay>("focusWithRay")
            .Field<&UIManager::rayButtonName>("rayButtonName")
            .Field<&UIManager::rayTransform>("rayTransform")
            .Field<&UIManager::uiCameras>("uiCameras")
            .Field<&UIManager::rayCaster>("rayCaster")
            .Field<&UIManager::blockInput>("blockInput")
            .Field<&UIManager::defaultDragOffset>("defaultDragOffset")
            .Field<&UIManager::defaultDragEasing>("defaultDragEasing")
            .Field<&UIManager::defaultDragDuration>("defaultDragDuration")
            .Field<&UIManager::defaultFont>("defaultFont")
            .Field<&UIManager::defaultFontMaterial>("defaultFontMaterial")
            .Field<&UIManager::autoRotatePortrait>("autoRotatePortrait")
            .Field<&UIManager::autoRotatePortraitUpsideDown>("autoRotatePortraitUpsideDown")
            .Field<&UIManager::autoRotateLandscapeLeft>("autoRotateLandscapeLeft")
            .Field<&UIManager::autoRotateLandscapeRight>("autoRotateLandscapeRight")
            .Field<&UIManager::rayActive>("rayActive")
            .Field<&UIManager::rayPointerOn>("rayPointerOn")
            .Field<&UIManager::pointers>("pointers", kFieldAttributePrivate)
            .Field<&UIManager::nonUIHits>("nonUIHits", kFieldAttributePrivate)
            .Field<&UIManager::nonUIQueued>("nonUIQueued", kFieldAttributePrivate)
            .Field<&UIManager::overUI>("overUI", kFieldAttributePrivate)
            .Field<&UIManager::rayNonUIHit>("rayNonUIHit", kFieldAttributePrivate)
            .Field<&UIManager::pointerSlots>("pointerSlots", kFieldAttributePrivate)
            .Field<&UIManager::touchSlots>("touchSlots", kFieldAttributePrivate)
            .Field<&UIManager::activePointers>("activePointers", kFieldAttributePrivate)
            .Field<&UIManager::activeCount>("activeCount", kFieldAttributePrivate)
            .Field<&UIManager::nonUIHitCount>("nonUIHitCount", kFieldAttributePrivate)
            .Field<&UIManager::rayPtr>("rayPtr", kFieldAttributePrivate)
            .Field<&UIManager::poller>("poller", kFieldAttributePrivate)
            .Field<&UIManager::nonUIHitListener>("nonUIHitListener", kFieldAttributePrivate)
            .Field<&UIManager::pointerListener>("pointerListener", kFieldAttributePrivate)
            .Field<&UIManager::rayListener>("rayListener", kFieldAttributePrivate)
            .Field<&UIManager::focusObj>("focusObj", kFieldAttributePrivate)
            .Field<&UIManager::controlText>("controlText", kFieldAttributePrivate)
            .Field<&UIManager::caret>("caret", kFieldAttributePrivate)
            .Field<&UIManager::kbRequest>("kbRequest", kFieldAttributePrivate)
            .Field<&UIManager::inputLockCount>("inputLockCount", kFieldAttributePrivate)
            .Field<&UIManager::started>("started", kFieldAttributePrivate)
            .Field<&UIManager::awakened>("awakened", kFieldAttributePrivate)
            .Field<&UIManager::now>("now", kFieldAttributePrivate)
            .Field<&UIManager::lastTime>("lastTime", kFieldAttributePrivate)
            .Field<&UIManager::realDelta>("realDelta", kFieldAttributePrivate)
            .Field<&UIManager::lastPolledFrame>("lastPolledFrame", kFieldAttributePrivate)
            .Field<&UIManager::actionCounter>("actionCounter", kFieldAttributePrivate)
            .Field<&UIManager::pointerCount>("pointerCount", kFieldAttributePrivate)
            .Field<&UIManager::tempHit>("tempHit", kFieldAttributePrivate)
            .Field<&UIManager::dragDistance>("dragDistance", kFieldAttributePrivate)
            .Field<&UIManager::mouseButtonDown>("mouseButtonDown", kFieldAttributePrivate)
            .Field<&UIManager::tempObj>("tempObj", kFieldAttributePrivate)
            .Field<&UIManager::tempPtr>("tempPtr", kFieldAttributePrivate)
            .Field<&UIManager::textBuffer>("textBuffer", kFieldAttributePrivate)
            .Field<&UIManager::keyboard>("keyboard", kFieldAttributePrivate)
            .Field<&UIManager::rayOffset>("rayOffset", kFieldAttributePrivate)
            .Constructor<&UIManager::Construct>()
            .Method<&UIManager::get_Instance>("get_Instance")
            .Method<&UIManager::get_Exists>("get_Exists")
            .Method<&UIManager::Awake>("Awake")
            .Method<&UIManager::Start>("Start")
            .Method<&UIManager::OnEnable>("OnEnable")
            .Method<&UIManager::OnDestroy>("OnDestroy")
            .Method<&UIManager::OnLevelWasLoaded>("OnLevelWasLoaded")
            .Method<&UIManager::Update>("Update")
            .Method<&UIManager::AddCamera>("AddCamera")
            .Method<&UIManager::RemoveCamera>("RemoveCamera")
            .Method<&UIManager::ReplaceCamera>("ReplaceCamera")
            .Method<&UIManager::SetupPointers>("SetupPointers")
            .Method<&UIManager::LockInput>("LockInput")
            .Method<&UIManager::UnlockInput>("UnlockInput")
            .Method<&UIManager::AddNonUIHitListener>("AddNonUIHitListener")
            .Method<&UIManager::RemoveNonUIHitListener>("RemoveNonUIHitListener")
            .Method<&UIManager::SetNonUIHitListener>("SetNonUIHitListener")
            .Method<&UIManager::AddPointerListener>("AddPointerListener")
            .Method<&UIManager::RemovePointerListener>("RemovePointerListener")
            .Method<&UIManager::AddRayListener>("AddRayListener")
            .Method<&UIManager::RemoveRayListener>("RemoveRayListener")
            .Method<&UIManager::get_RayActive>("get_RayActive")
            .Method<&UIManager::set_RayActive>("set_RayActive")
            .Method<&UIManager::set_RayOffset>("set_RayOffset")
            .Method<&UIManager::get_RayPointerOn>("get_RayPointerOn")
            .Method<&UIManager::set_RayPointerOn>("set_RayPointerOn")
            .Method<&UIManager::get_PointerSlots>("get_PointerSlots")
            .Method<&UIManager::PollMouse>("PollMouse", kMethodAttributePrivate)
            .Method<&UIManager::PollTouches>("PollTouches", kMethodAttributePrivate)
            .Method<&UIManager::PollRay>("PollRay", kMethodAttributePrivate)
            .Method<&UIManager::DispatchInput>("DispatchInput", kMethodAttributePrivate)
            .Method<&UIManager::ReleasePointer>("ReleasePointer")
            .Method<&UIManager::ReleaseOtherPointers>("ReleaseOtherPointers")
            .Method<&UIManager::RetargetPointers>("RetargetPointers")
            .Method<&UIManager::DetargetControl>("DetargetControl")
            .Method<&UIManager::IsPointerOverUI>("IsPointerOverUI")
            .Method<&UIManager::IsAnyPointerOverUI>("IsAnyPointerOverUI")
            .Method<&UIManager::GetPointerForControl>("GetPointerForControl")
            .Method<&UIManager::GetPointer>("GetPointer")
            .Method<&UIManager::get_FocusObject>("get_FocusObject")
            .Method<&UIManager::set_FocusObject>("set_FocusObject")
            .Method<&UIManager::get_Caret>("get_Caret")
            .Method<&UIManager::set_Caret>("set_Caret")
            .Method<&UIManager::FindCaretPos>("FindCaretPos")
            .Get();
    // The types from here on are nested in the manager's class, which is why the long chain above
    // ends by returning that class.
    image.Enum<PointerSource>("", "PointerSource").NestedIn(manager);
    image.Enum<RayButtonState>("", "RayButtonState").NestedIn(manager);
    image.Class<InputCamera, ScriptingObject>("", "InputCamera")
        .NestedIn(manager)
        .Field<&InputCamera::camera>("camera")
        .Field<&InputCamera::mask>("mask")
        .Field<&InputCamera::rayDepth>("rayDepth")
        .Constructor<&InputCamera::Construct>();
    // Registered as a value type, in keeping with NewArray, which lays the hits out inside the
    // array.
    image.ValueType<NonUIHit>("", "NonUIHit")
        .NestedIn(manager)
        .Field<&NonUIHit::pointerIndex>("pointerIndex")
        .Field<&NonUIHit::cameraIndex>("cameraIndex");
    api::RegisterDelegateClass<PointerListener>(image, "", "PointerListener").NestedIn(manager);
    api::RegisterDelegateClass<PointerPoller>(image, "", "PointerPoller").NestedIn(manager);
}
} // namespace SpriteUI
