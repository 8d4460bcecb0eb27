#pragma once
#include "Platform/UIKit/UITouch.h"
#include "Runtime/foundation/math/Vector2.h"

#include <cstdint>
#include <vector>

class UIView;

// The engine's touch and accelerometer input on this device. Touches come from the views (ProcessTouches,
// main thread, also while paused); once a frame UpdateTouches ages them, publishes the frame's list for the
// scripts and turns them into mouse keys and GUI mouse events. Acceleration samples may arrive on another
// thread and are kept under the input mutex.

// Phases: 0 began, 1 moved, 2 stationary, 3 ended, 4 cancelled (3 and 4 are finished).
enum TouchPhase : int32_t
{
    kTouchBegan = 0,
    kTouchMoved = 1,
    kTouchStationary = 2,
    kTouchEnded = 3,
    kTouchCancelled = 4,
};

// What the scripts read of a touch.
struct Touch
{
    int32_t id = 0;
    // Pixels, origin bottom left.
    Vector2f pos;
    // Points in the reference view, origin top left.
    Vector2f rawPos;
    Vector2f deltaPos;
    float deltaTime = 0.0f;
    int32_t tapCount = 0;
    int32_t phase = kTouchCancelled;
};
static_assert(sizeof(Touch) == 40);

constexpr int32_t kMaxTouches = 128;
constexpr int32_t kMaxAccelerationEventsPerFrame = 120;

struct AccelerationEvent
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float deltaTime = 0.0f;
};

// Mode 1: the view's touches are taken in the main view's coordinates; mode 0: its touches are ignored;
// other modes only remove it. A registered view must be unregistered before it goes.
void RegisterTouchView(UIView* view, int32_t mode);
void UnregisterTouchView(UIView* view);
// The engine's main view (set by the shell when it makes the view): the reference of mode 1 views and the
// host of the keyboard's editor.
void SetMainGameView(UIView* view);
UIView* GetMainGameView();

void ProcessTouches(const UITouchSet& touches, const UITouchSet& allTouches);
void UpdateTouches();
void InitTouches();
void ResetTouches();
void ShutdownTouches();

uint32_t GetTouchCount();
uint32_t GetActiveTouchCount();
bool GetTouch(uint32_t index, Touch& touch);
bool IsMousePresent();

void AddAccelerationEvent(float x, float y, float z, double timestamp);
void ClearAccelerationEvents();
// A copy of this frame's samples, taken under the input mutex.
std::vector<AccelerationEvent> GetAccelerationEvents();
Vector2f ConvertTouchPosition(const UIView* view, double x, double y);
