/*
 * Keeps touches in a fixed table of slots and turns them into a per-frame list and simulated mouse
 * input. ProcessTouches finds or claims a slot for each platform touch and adds its movement;
 * UpdateTouches then ages slots without news, copies those in use to the published list, advances
 * the frame number and frees finished ones. The mouse step and the touch getters read the
 * published copy, so touches arriving between updates do not alter it. Acceleration samples are
 * kept apart under the mutex and share only the frame number. InitTouches must run first, since it
 * numbers the slots.
 */
#include "Runtime/platform_ios/input/TouchInput.h"

#include "Platform/UIKit/UIDevice.h"
#include "Platform/UIKit/UIView.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/threads/Mutex.h"
#include "Runtime/platform_ios/IPhoneScreenState.h"
#include "Runtime/platform_ios/entry/PlayerInputService.h"
#include "Runtime/platform_ios/sensors/GameControllers.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <memory>
#include <set>

namespace
{
// One tracked finger. The shared pointer keeps the platform touch alive while the slot holds it,
// so comparing pointers cannot match a new touch at a reused address; null marks a free slot.
struct TouchSlot
{
    Touch touch;
    std::shared_ptr<UITouch> platformTouch;
    uint32_t frameStamp = 0;
    float timestamp = 0.0f;
    // An end held back for a frame; 0 equals kTouchBegan and stands for nothing pending.
    int32_t pendingPhase = 0;
};

bool IsFinished(int32_t phase)
{
    return phase == kTouchEnded || phase == kTouchCancelled;
}

constexpr int32_t kFirstMouseButtonKey = 323;
constexpr int32_t kMouseDownEvent = 0;
constexpr int32_t kMouseUpEvent = 1;
constexpr int32_t kMouseMoveEvent = 2;
constexpr int32_t kMouseDragEvent = 3;
constexpr float kLargestFloat = 3.4028235e38f;

struct InputState
{
    Mutex mutex;
    // Atomic because AddAccelerationEvent may read it on another thread while UpdateTouches
    // advances it without the mutex.
    std::atomic<uint32_t> frame = 0;
    std::array<TouchSlot, kMaxTouches> slots;
    // One past the highest slot in use, not the number of touches: slots 0 and 2 in use give 3.
    int32_t usedCount = 0;
    // Dense copy of the slots in use, so its index can differ from Touch::id.
    std::array<TouchSlot, kMaxTouches> published;
    uint32_t publishedCount = 0;
    std::set<const UIView*> ignoredViews;
    std::set<const UIView*> mainMappedViews;
    UIView* mainView = nullptr;

    std::vector<AccelerationEvent> accelerationEvents;
    float lastAcceleration[3] = {};
    double lastSampleTime = -1.0;
    uint32_t accelerationFrame = 0;

    Vector2f previousAverage;
    bool previousButtons[2] = {};
    uint32_t previousFingers = 0;
};

InputState& Touches()
{
    static InputState s_State;
    return s_State;
}

float ScreenWidth()
{
    return static_cast<float>(GetIPhoneScreenState().currentWidth);
}

float ScreenHeight()
{
    return static_cast<float>(GetIPhoneScreenState().currentHeight);
}

Vector2f ToVector(CGPoint point)
{
    return {static_cast<float>(point.x), static_cast<float>(point.y)};
}

TouchSlot* FindSlot(InputState& s, const std::shared_ptr<UITouch>& touch)
{
    for (int32_t k = 0; k < s.usedCount; ++k)
    {
        TouchSlot& slot = s.slots[k];
        // A slot whose end is pending or was set this frame is passed over: if the platform reuses
        // the same touch object, the new touch gets its own slot and the old end is still
        // published.
        const bool finishedThisFrame = slot.frameStamp >= s.frame && IsFinished(slot.touch.phase);
        if (slot.platformTouch == touch && !IsFinished(slot.pendingPhase) && !finishedThisFrame)
            return &slot;
    }
    for (int32_t k = 0; k < kMaxTouches; ++k)
    {
        TouchSlot& slot = s.slots[k];
        if (slot.platformTouch == nullptr)
        {
            slot.platformTouch = touch;
            s.usedCount = std::max(s.usedCount, k + 1);
            return &slot;
        }
    }
    ReportStringAtLine("Out of free touches!", kReportError, 150);
    return nullptr;
}

// Merges a platform phase into the slot's phase for this frame. Must run before the caller adds
// movement, as it clears the deltas on the first news of a frame.
void ApplyPhase(const InputState& s, TouchSlot& slot, const UITouch& touch)
{
    const int32_t phase = touch.Phase();
    // Starting the clock at the touch's own time makes the first deltaTime 0.
    if (phase == kTouchBegan)
        slot.timestamp = static_cast<float>(touch.Timestamp());
    if (phase == kTouchBegan || slot.frameStamp < s.frame)
    {
        slot.touch.deltaPos = {};
        slot.touch.deltaTime = 0.0f;
        slot.touch.tapCount = 0;
        slot.touch.phase = phase;
        slot.pendingPhase = 0;
        return;
    }
    if (phase == kTouchMoved)
    {
        if (slot.touch.phase == kTouchStationary)
            slot.touch.phase = kTouchMoved;
    }
    else if (IsFinished(phase))
    {
        // Scripts see the began first; the end waits for the next frame.
        if (slot.touch.phase == kTouchBegan)
            slot.pendingPhase = phase;
        else
            slot.touch.phase = phase;
    }
}

// A touch mouse event at the input manager's mouse position (y from the top), with its delta.
InputEvent MouseEvent(PlayerInputService& input, int32_t type, int32_t button, uint32_t fingers)
{
    InputState& s = Touches();
    InputEvent event;
    event.type = type;
    event.button = button;
    const Vector2f position = input.GetMousePosition();
    event.mousePositionX = position.x;
    // Touch positions count from the bottom, GUI events from the top: at height 960, y 200 becomes
    // 760.
    event.mousePositionY = ScreenHeight() - position.y;
    const Vector2f delta = input.GetMouseDelta();
    event.deltaX = delta.x;
    event.deltaY = delta.y;
    event.pressure = 1.0f;
    int32_t clicks = 1;
    for (uint32_t index = 0; index < fingers && index < s.publishedCount; ++index)
        clicks = std::max(clicks, s.published[index].touch.tapCount);
    event.clickCount = clicks;
    return event;
}

// Derives the mouse from the published list, so it must run after publishing. Two fingers hold
// buttons 0 and 1, three hold all three.
void UpdateTouchMouse()
{
    InputState& s = Touches();
    PlayerInputService* input = ServiceSlot<PlayerInputService>::Get();
    const uint32_t fingers = GetActiveTouchCount();
    bool down[3];
    for (uint32_t button = 0; button < 3; ++button)
    {
        down[button] = button < fingers;
        // Sends each held button every frame and a lifted one once more as up: going from 3
        // fingers to 1 sends 0 down, 1 and 2 up.
        if (input != nullptr && input->GetSimulateMouseWithTouches() &&
            (button < fingers || button < s.previousFingers))
            input->SetKeyState(kFirstMouseButtonKey + static_cast<int32_t>(button), down[button]);
    }
    s.previousFingers = fingers;
    if (input == nullptr)
        return;

    if (s.publishedCount > 0)
    {
        Vector2f average;
        for (uint32_t index = 0; index < s.publishedCount; ++index)
        {
            average.x += s.published[index].touch.pos.x;
            average.y += s.published[index].touch.pos.y;
        }
        average.x /= static_cast<float>(s.publishedCount);
        average.y /= static_cast<float>(s.publishedCount);
        input->SetMousePosition(average);
        input->SetMouseDelta({average.x - s.previousAverage.x, average.y - s.previousAverage.y});
        s.previousAverage = average;
    }

    const Vector2f delta = input->GetMouseDelta();
    if (delta.x * delta.x + delta.y * delta.y > 1e-6f)
    {
        // One event per movement: a drag of the first button held before and now, else of the second, else
        // a plain move.
        int32_t type = kMouseMoveEvent;
        int32_t button = 0;
        // previousButtons is still last frame's state here; the loop below updates it, so a press
        // that also moves sends a move and then a down.
        if (s.previousButtons[0] && down[0])
            type = kMouseDragEvent;
        else if (s.previousButtons[1] && down[1])
        {
            type = kMouseDragEvent;
            button = 1;
        }
        input->QueueGUIEvent(MouseEvent(*input, type, button, fingers));
    }

    for (int32_t button = 0; button < 2; ++button)
    {
        if (down[button] == s.previousButtons[button])
            continue;
        input->QueueGUIEvent(
            MouseEvent(*input, down[button] ? kMouseDownEvent : kMouseUpEvent, button, fingers));
        if (!down[button])
        {
            InputEvent away = MouseEvent(*input, kMouseUpEvent, button, fingers);
            away.mousePositionX = kLargestFloat;
            away.mousePositionY = kLargestFloat;
            input->QueueGUIEvent(away);
        }
        s.previousButtons[button] = down[button];
    }
}

// Whether the view is an ignored view or lies within one (the keyboard's toolbar and the field on it): the
// touches of the keyboard's own controls are not the game's.
bool InIgnoredView(const InputState& s, const UIView* view)
{
    for (const UIView* at = view; at != nullptr; at = at->Superview())
        if (s.ignoredViews.contains(at))
            return true;
    return false;
}
} // namespace

void RegisterTouchView(UIView* view, int32_t mode)
{
    InputState& s = Touches();
    UnregisterTouchView(view);
    if (mode == 1)
        s.mainMappedViews.insert(view);
    else if (mode == 0)
        s.ignoredViews.insert(view);
}

void UnregisterTouchView(UIView* view)
{
    InputState& s = Touches();
    s.mainMappedViews.erase(view);
    s.ignoredViews.erase(view);
}

void SetMainGameView(UIView* view)
{
    Touches().mainView = view;
}

UIView* GetMainGameView()
{
    return Touches().mainView;
}

Vector2f ConvertTouchPosition(const UIView* view, double x, double y)
{
    const CGSize bounds = view != nullptr ? view->Bounds().size : CGSize{};
    // No view or an empty one gives (0, 0) instead of a division by zero.
    if (bounds.width <= 0.0 || bounds.height <= 0.0)
        return {};
    // Scales points to pixels and flips y: on a 640 by 960 screen with a 320 by 480 view, (80,
    // 120) becomes (160, 720).
    return {static_cast<float>(ScreenWidth() * x / bounds.width),
            static_cast<float>(ScreenHeight() * (1.0 - y / bounds.height))};
}

// May run several times in a frame; the movements add up. allTouches must hold every touch still
// down, as unfinished slots missing from it are cancelled.
void ProcessTouches(const UITouchSet& touches, const UITouchSet& allTouches)
{
    InputState& s = Touches();
    for (const std::shared_ptr<UITouch>& touch : touches)
    {
        if (touch == nullptr || InIgnoredView(s, touch->View()))
            continue;
        TouchSlot* slot = FindSlot(s, touch);
        if (slot == nullptr)
            continue;
        ApplyPhase(s, *slot, *touch);

        const UIView* reference = s.mainMappedViews.contains(touch->View()) ? s.mainView : touch->View();
        const CGPoint location = touch->LocationInView(reference);
        const CGPoint previous = touch->PreviousLocationInView(reference);
        const Vector2f position = ConvertTouchPosition(reference, location.x, location.y);
        const Vector2f previousPosition = ConvertTouchPosition(reference, previous.x, previous.y);
        slot->touch.pos = position;
        slot->touch.rawPos = ToVector(location);
        // Both points go through the same conversion, so the delta is in pixels with y up, like
        // pos.
        slot->touch.deltaPos.x += position.x - previousPosition.x;
        slot->touch.deltaPos.y += position.y - previousPosition.y;
        slot->touch.tapCount = touch->TapCount();

        const float timestamp = std::max(static_cast<float>(touch->Timestamp()), 0.0f);
        slot->touch.deltaTime += std::max(timestamp - slot->timestamp, 0.0f);
        slot->timestamp = timestamp;
        // Stamped last, since ApplyPhase compares the old stamp to spot the first news of the
        // frame.
        slot->frameStamp = s.frame;
    }

    for (int32_t k = 0; k < s.usedCount; ++k)
    {
        TouchSlot& slot = s.slots[k];
        // Slots with an end set or pending are skipped: the platform may already have dropped
        // them, and cancelling would overwrite a began not yet published.
        if (slot.platformTouch == nullptr || IsFinished(slot.touch.phase) || IsFinished(slot.pendingPhase))
            continue;
        if (std::find(allTouches.begin(), allTouches.end(), slot.platformTouch) == allTouches.end())
        {
            slot.touch.phase = kTouchCancelled;
            ReportStringAtLine("Stale touch detected!", kReportError, 356);
        }
    }
}

void UpdateTouches()
{
    InputState& s = Touches();
    const uint32_t frame = s.frame;
    for (TouchSlot& slot : s.slots)
    {
        // Slots stamped this frame keep what ProcessTouches set; the rest become stationary or
        // take their pending end. A tap within frame 5 is published as began in 5 and as ended in
        // 6.
        if (slot.platformTouch == nullptr || slot.frameStamp >= frame || IsFinished(slot.touch.phase))
            continue;
        if (IsFinished(slot.pendingPhase))
        {
            slot.touch.phase = slot.pendingPhase;
            slot.pendingPhase = 0;
        }
        else
            slot.touch.phase = kTouchStationary;
        slot.touch.deltaPos = {};
        slot.frameStamp = frame;
    }

    uint32_t published = 0;
    for (const TouchSlot& slot : s.slots)
        if (slot.platformTouch != nullptr)
            s.published[published++] = slot;
    for (uint32_t index = published; index < s.publishedCount; ++index)
        s.published[index].platformTouch.reset();
    s.publishedCount = published;

    // Advancing before the sweep makes ends just published count as old, so they are freed now,
    // after being seen in exactly one frame.
    s.frame = frame + 1;
    int32_t used = 0;
    for (int32_t k = 0; k < kMaxTouches; ++k)
    {
        TouchSlot& slot = s.slots[k];
        if (k < s.usedCount && slot.platformTouch != nullptr && slot.frameStamp < s.frame &&
            IsFinished(slot.touch.phase))
            slot.platformTouch.reset();
        if (slot.platformTouch != nullptr)
            used = k + 1;
    }
    s.usedCount = used;

    UpdateTouchMouse();
    PollJoysticks();
}

void InitTouches()
{
    InputState& s = Touches();
    // Starts at 1 so that stamp 0 of a cleared slot lies in an earlier frame.
    s.frame = 1;
    ResetTouches();
    ClearAccelerationEvents();
    // A new start has had no sample yet: its first sample's time step is 0, not the time since the last
    // sample of an earlier start in the same process.
    ScopedMutexLock lock(s.mutex);
    s.lastSampleTime = -1.0;
}

void ResetTouches()
{
    InputState& s = Touches();
    s.usedCount = 0;
    for (uint32_t index = 0; index < s.publishedCount; ++index)
        s.published[index].platformTouch.reset();
    s.publishedCount = 0;
    for (int32_t k = 0; k < kMaxTouches; ++k)
    {
        TouchSlot& slot = s.slots[k];
        slot = TouchSlot();
        // The id is the slot's index, so it stays fixed for a touch's life and is reused
        // afterwards.
        slot.touch.id = k;
        slot.touch.phase = kTouchCancelled;
    }
}

void ShutdownTouches()
{
    ResetTouches();
    ClearAccelerationEvents();
    UIDevice& device = UIDevice::CurrentDevice();
    if (device.IsGeneratingDeviceOrientationNotifications())
        device.EndGeneratingDeviceOrientationNotifications();
}

// Includes touches that ended this frame, unlike GetActiveTouchCount.
uint32_t GetTouchCount()
{
    return Touches().publishedCount;
}

uint32_t GetActiveTouchCount()
{
    const InputState& s = Touches();
    uint32_t active = 0;
    for (uint32_t index = 0; index < s.publishedCount; ++index)
        if (s.published[index].platformTouch != nullptr && !IsFinished(s.published[index].touch.phase))
            ++active;
    return active;
}

// index is a position in the published list, not a Touch::id; touch is left alone when it is out
// of range.
bool GetTouch(uint32_t index, Touch& touch)
{
    const InputState& s = Touches();
    if (index >= s.publishedCount)
        return false;
    touch = s.published[index].touch;
    return true;
}

bool IsMousePresent()
{
    return false;
}

void AddAccelerationEvent(float x, float y, float z, double timestamp)
{
    InputState& s = Touches();
    ScopedMutexLock lock(s.mutex);
    // The first sample of a new frame empties the list; the frame change alone does not.
    if (s.accelerationFrame != s.frame)
    {
        s.accelerationEvents.clear();
        std::fill(std::begin(s.lastAcceleration), std::end(s.lastAcceleration), 0.0f);
    }
    const float deltaTime = s.lastSampleTime > 0.0 ? static_cast<float>(timestamp - s.lastSampleTime) : 0.0f;
    // Past the limit a sample is not stored, but its time still counts as the last one, so the
    // next step is measured from it.
    if (s.accelerationEvents.size() < static_cast<size_t>(kMaxAccelerationEventsPerFrame))
        s.accelerationEvents.push_back({x, y, z, deltaTime});
    s.lastAcceleration[0] = x;
    s.lastAcceleration[1] = y;
    s.lastAcceleration[2] = z;
    s.lastSampleTime = timestamp;
    s.accelerationFrame = s.frame;
}

void ClearAccelerationEvents()
{
    InputState& s = Touches();
    ScopedMutexLock lock(s.mutex);
    s.accelerationEvents.clear();
    std::fill(std::begin(s.lastAcceleration), std::end(s.lastAcceleration), 0.0f);
}

std::vector<AccelerationEvent> GetAccelerationEvents()
{
    InputState& s = Touches();
    ScopedMutexLock lock(s.mutex);
    return s.accelerationEvents;
}
