#pragma once
#include "script_api/delegates/Delegate.h"
#include "script_api/objects/EngineObjectHandles.h"
#include "sprite_ui/input/KeyboardRequest.h"
#include "sprite_ui/input/PointerInfo.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
struct Material;
struct TextAsset;
struct Transform;
struct TouchScreenKeyboard;
} // namespace OxlenEngine

namespace SpriteUI
{
struct IUIObject;

// The devices the input manager polls.
enum class PointerSource : int32_t
{
    MouseOnly = 0,
    TouchOnly = 1,
    TouchAuto = 2,
    RayOnly = 3,
    MouseAndRay = 4,
    TouchAndRay = 5,
};

// The ray pointer's button as the game sets it: Once is pressed for one poll, then Up again.
enum class RayButtonState : int32_t
{
    Up = 0,
    Once = 1,
    Held = 2,
};

// One input camera: the camera (a component handle until cameras come to the script API), the layers its
// rays may hit and their depth.
struct InputCamera : ScriptingObject
{
    OxlenEngine::Component* camera;
    int32_t mask;
    float rayDepth;

    // All layers, infinite depth.
    void Construct();
};

// A pointer whose ray hit an object that is no control: its slot and the input camera.
struct NonUIHit
{
    int32_t pointerIndex;
    int32_t cameraIndex;
};

// A game listener of pointer records, each given its own copy.
struct PointerListener : OxlenEngine::Delegate
{
    void Invoke(POINTER_INFO ptr);
};

// The polling routine of the pointer source, bound at set-up.
struct PointerPoller : OxlenEngine::Delegate
{
    void Invoke();
};

// The kit's input manager: one per scene. Each frame it polls the mouse, the touches and a ray pointer into
// one record per pointer and input camera, polls the on-screen keyboard for the focused control, and
// delivers the records to the controls the pointers' rays hit (UIManagerPolling.cpp, UIManagerDispatch.cpp,
// UIManagerFocus.cpp). Its fields are in their declared order; the records live in arrays made at set-up,
// so a frame allocates nothing but what the game's listeners do.
struct UIManager : OxlenEngine::MonoBehaviour
{
    static UIManager* instance;

    PointerSource pointerSource;
    // Pixels a mouse or touch pointer may move on x or on y and still tap.
    float dragThreshold;
    // World distance the ray point may move and still tap.
    float rayDragThreshold;
    float rayDepth;
    int32_t rayMask;
    // The ray pointer, not the others, clears the focus on empty presses.
    bool focusWithRay;
    // The input button of the ray pointer; empty: rayActive.
    ScriptingString* rayButtonName;
    OxlenEngine::Transform* rayTransform;
    ScriptingArrayOf<InputCamera*>* uiCameras;
    OxlenEngine::Component* rayCaster;
    bool blockInput;
    float defaultDragOffset;
    int32_t defaultDragEasing;
    float defaultDragDuration;
    OxlenEngine::TextAsset* defaultFont;
    OxlenEngine::Material* defaultFontMaterial;
    bool autoRotatePortrait;
    bool autoRotatePortraitUpsideDown;
    bool autoRotateLandscapeLeft;
    bool autoRotateLandscapeRight;
    RayButtonState rayActive;
    // Whether the ray pointer is polled: while off it casts nothing and delivers no press, release or tap.
    bool rayPointerOn;
    // The records of the mouse and the touches, camera by camera: record [camera, slot] at
    // camera × pointerCount + slot.
    ScriptingArrayOf<POINTER_INFO>* pointers;
    ScriptingArrayOf<NonUIHit>* nonUIHits;
    ScriptingArrayOf<bool>* nonUIQueued;
    ScriptingArrayOf<bool>* overUI;
    bool rayNonUIHit;
    int32_t pointerSlots;
    // Finger ids at or above this take the last touch slot.
    int32_t touchSlots;
    // The slots polled this frame, in polling order.
    ScriptingArrayOf<int32_t>* activePointers;
    int32_t activeCount;
    int32_t nonUIHitCount;
    POINTER_INFO rayPtr;
    PointerPoller* poller;
    PointerListener* nonUIHitListener;
    PointerListener* pointerListener;
    PointerListener* rayListener;
    IUIObject* focusObj;
    ScriptingString* controlText;
    int32_t caret;
    KeyboardRequest kbRequest;
    int32_t inputLockCount;
    bool started;
    bool awakened;
    float now;
    float lastTime;
    float realDelta;
    int32_t lastPolledFrame;
    int32_t actionCounter;
    int32_t pointerCount;
    // Scratch reused every frame.
    OxlenEngine::RaycastHit tempHit;
    OxlenEngine::Vector3 dragDistance;
    bool mouseButtonDown;
    IUIObject* tempObj;
    POINTER_INFO tempPtr;
    // The keyboard's editing buffer (the text last given to it).
    ScriptingString* textBuffer;
    OxlenEngine::TouchScreenKeyboard* keyboard;
    OxlenEngine::Vector3 rayOffset;

    // The settings' defaults, then the behaviour's construction.
    void Construct();

    // The stored instance, else the first manager in the scene, awoken now; null when none.
    static UIManager* get_Instance();
    static bool get_Exists();
    // Whether the stored instance is alive with its object active and the manager enabled.
    static bool IsAwakeInstance();

    // Registers the instance unless another manager is the instance and awake: a manager whose object
    // sleeps (a scene's root hidden while another scene is added over it) gives the instance up to the added
    // scene's manager, and takes it back in OnEnable when that one is gone or asleep.
    void Awake();
    void OnEnable();
    void Start();
    void OnDestroy();
    void OnLevelWasLoaded(int32_t level);
    void Update();

    // Input cameras: the index is clamped; each rebuilds the records (every target dropped).
    void AddCamera(OxlenEngine::Component* camera, int32_t mask, float depth, int32_t index);
    void RemoveCamera(int32_t index);
    void ReplaceCamera(int32_t index, OxlenEngine::Component* camera);
    // Makes the records for the cameras and binds the poller of the source.
    void SetupPointers();

    // A nesting count: input stays blocked until every lock is released.
    void LockInput();
    void UnlockInput();

    void AddNonUIHitListener(PointerListener* listener);
    void RemoveNonUIHitListener(PointerListener* listener);
    void SetNonUIHitListener(PointerListener* listener);
    void AddPointerListener(PointerListener* listener);
    void RemovePointerListener(PointerListener* listener);
    void AddRayListener(PointerListener* listener);
    void RemoveRayListener(PointerListener* listener);

    RayButtonState get_RayActive() { return rayActive; }
    void set_RayActive(RayButtonState value) { rayActive = value; }
    void set_RayOffset(OxlenEngine::Vector3 value) { rayOffset = value; }
    bool get_RayPointerOn() { return rayPointerOn; }
    void set_RayPointerOn(bool value) { rayPointerOn = value; }
    int32_t get_PointerSlots() { return pointerSlots; }

    // The pollers (UIManagerPolling.cpp).
    void PollMouse();
    void PollTouches();
    void PollRay();

    // Dispatch, releases and queries (UIManagerDispatch.cpp).
    void DispatchInput();
    void ReleasePointer(int32_t slot);
    void ReleaseOtherPointers(int32_t slot);
    void RetargetPointers(IUIObject* from, IUIObject* to);
    void DetargetControl(IUIObject* control);
    bool IsPointerOverUI(int32_t slot);
    bool IsAnyPointerOverUI();
    bool GetPointerForControl(IUIObject* control, POINTER_INFO& ptr);
    bool GetPointer(int32_t slot, int32_t cameraIndex, POINTER_INFO& ptr);

    // Keyboard focus (UIManagerFocus.cpp).
    IUIObject* get_FocusObject() { return focusObj; }
    void set_FocusObject(IUIObject* value);
    int32_t get_Caret() { return caret; }
    void set_Caret(int32_t value) { caret = value; }
    void PollKeyboard();
    // 0 when either text is null; else the first index where they differ; the new text's length when the
    // shorter text is a prefix of the other.
    static int32_t FindCaretPos(ScriptingString* oldText, ScriptingString* newText);

    // The record of a slot seen through an input camera.
    POINTER_INFO& PointerAt(int32_t cameraIndex, int32_t slot)
    {
        return (*pointers)[static_cast<size_t>(cameraIndex * pointerCount + slot)];
    }
    int32_t CameraCount() { return uiCameras != nullptr ? static_cast<int32_t>(uiCameras->length) : 0; }
    InputCamera* CameraAt(int32_t index) { return (*uiCameras)[static_cast<size_t>(index)]; }

private:
    // A new action: the record reset with the next action number, pressed at the point, without target.
    void BeginPress(POINTER_INFO& ptr, OxlenEngine::Vector3 pressPoint);
    // The tap ends when the pointer is farther than the drag threshold from its press on x or on y.
    void TestTapThreshold(POINTER_INFO& ptr, OxlenEngine::Vector3 position);
    // Runs the frame update when it has not run in this frame.
    void UpdateOnce();
    void DispatchPointer(POINTER_INFO& ptr, int32_t cameraIndex);
    // The event handlers: false ends the record's dispatch without marking its slot as over a control.
    bool DispatchPress(POINTER_INFO& ptr, int32_t cameraIndex);
    bool DispatchRelease(POINTER_INFO& ptr, int32_t cameraIndex);
    bool DispatchHover(POINTER_INFO& ptr, int32_t cameraIndex);
    bool DispatchDrag(POINTER_INFO& ptr, int32_t cameraIndex);
    void BeginDrag(POINTER_INFO& ptr);
    void UpdateDrag(POINTER_INFO& ptr);
    // The game object under the dragged target among the drag's casts; null when none.
    OxlenEngine::GameObject* FindDropTarget(POINTER_INFO& ptr);
    // Focus rule A, press on nothing.
    void FocusOnEmptyPress(const POINTER_INFO& ptr);
    // Casts the record's ray into tempHit; false on a miss (the record's hit then cleared).
    bool CastRecord(POINTER_INFO& ptr);
    // The control behind the stored hit, asked with the record; null for a non-control.
    IUIObject* FindCandidate(POINTER_INFO& ptr);
    void QueueNonUIHit(int32_t slot, int32_t cameraIndex);
    void FlushNonUIHits();
    void SetOverUI(int32_t slot);
    bool IsCameraLive(int32_t cameraIndex);
    // ReleaseOff to the record's target (a copy, not a tap), which it then forgets.
    void ReleaseRecord(POINTER_INFO& ptr);
    // A copy of the record with the event to the control.
    void SendCopy(IUIObject* control, const POINTER_INFO& ptr, PointerEvent evt);
    void RebuildCameras(ScriptingArrayOf<InputCamera*>* cameras);
    OxlenEngine::Ray CameraRay(OxlenEngine::Component* camera, OxlenEngine::Vector3 screenPoint);
    void CloseKeyboard();
};

void RegisterUIManager(script_runtime::ImageBuilder& image);
// Forgets what the manager keeps across calls on the script heap (the instance, the pollers' texts): the
// kit's image registration runs it for a new runtime.
void ForgetUIManagerStatics();
} // namespace SpriteUI
