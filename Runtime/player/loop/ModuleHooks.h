#pragma once
#include <cstdint>

// The player loop's module hooks: a fixed table of functions that optional modules (physics, 2D physics,
// animation, the canvas, text rendering, particles, playables, tree wind, global illumination, the GUI)
// fill when they start and that the loop calls at fixed points. A module's stop empties the slots its start
// filled; an empty slot is skipped.
using ModuleHook = void (*)();

// The slots, named after where the loop calls them (or, where nobody does, what fills them).
enum ModuleHookSlot : int32_t
{
    kHookAfterMouseEvents = 0,
    kHookAfterUpdateDelayedCalls = 1,
    kHookPhysicsFixedStep = 2,
    kHookPhysicsInterpolate = 3,
    kHookPhysicsTimeStopped = 4,
    kHookPhysicsFrameEnd = 5,
    kHookPhysicsWriteTransforms = 6,
    kHookPhysics2DInterpolate = 7,
    kHookPhysics2DFixedStep = 8,
    kHookAnimationUncalled = 9,
    kHookAnimationUpdate = 10,
    kHookCanvasWithoutCamera = 11,
    kHookCanvasWithCamera = 12,
    kHookCanvasFullScreen = 13,
    kHookCanvasUpdate = 14,
    kHookCanvasSecondPass = 15,
    kHookCanvasWillRender = 16,
    kHookAfterTimeSecond = 17,
    kHookAfterTimeFirst = 18,
    kHookTextGeneratorCleanup = 19,
    kHookAfterNetwork = 20,
    kHookAfterPhysicsFrameEnd = 21,
    kHookParticles = 22,
    kHookPlayablesUpdate = 23,
    kHookPlayablesLateEnd = 24,
    kHookPlayablesFixedBehaviours = 25,
    kHookPlayablesBeforeAnimation = 26,
    kHookPlayablesAfterAnimation = 27,
    kHookPlayablesAfterPhysics = 28,
    kHookPlayablesAfterAudio = 29,
    kHookPlayablesPrepareFrame = 30,
    kHookPlayablesFixedStepStart = 31,
    kHookTreeWind = 32,
    kHookGlobalIllumination = 33,
    kHookAfterReadyQuery = 34,
    kHookUncalled = 35,
    kHookAfterCanvasWillRender = 36,
    kHookAfterRecursionGuard = 37,
    kHookLateEnd = 38,
    kHookEndOfFrameCalls = 39,
    kHookGUIRepaint = 40,
    kHookGUIInputEvents = 41,
};

class ModuleHookTable
{
public:
    static constexpr int32_t kSlotCount = 42;

    // A module's registration; a slot outside the table is ignored.
    void Set(int32_t slot, ModuleHook hook);
    // A module's stop: empties the slot when it still holds the module's function.
    void Clear(int32_t slot, ModuleHook hook);
    ModuleHook Get(int32_t slot) const;
    // Calls the slot's function; nothing for an empty slot.
    void Call(int32_t slot) const;

private:
    ModuleHook m_Slots[kSlotCount] = {};
};

// The process's table, empty at start.
ModuleHookTable& GetModuleHooks();
