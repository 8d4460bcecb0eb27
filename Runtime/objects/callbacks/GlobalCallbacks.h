#pragma once
#include <cstdint>
#include <type_traits>

class Camera;
class PostLoadQueue;

// The engine's process-wide callback arrays, one per engine event. A module that must react to an event of
// another subsystem registers a function in the event's array at start-up and unregisters it at shut-down;
// the subsystem that owns the event runs the array. The set lives in static storage, is empty before any
// start-up code runs and is never freed. Registration happens on the main thread while no array runs.

// The most functions one array holds.
constexpr uint32_t kMaxCallback = 32;

// One array: the registered functions in registration order, then their count. The slots keep every
// function as one common pointer type; the array's index constant (GlobalCallbackArray) gives the type it
// is registered and called with, so a function is always called through its own type.
class CallbackArray
{
public:
    using StoredFunction = void (*)();

    // Appends the function. A full array reports "Callback registration failed. Increase kMaxCallback."
    // and registers nothing (false).
    bool Register(StoredFunction function);
    // Removes the first slot holding the function and moves the later ones down, keeping their order. A
    // function that is not registered reports "Callback unregistration failed. The function is not
    // registered." and changes nothing (false): a module that unregisters what it never registered has
    // lost track of its own registrations.
    bool Unregister(StoredFunction function);

    uint32_t GetCount() const { return m_Count; }
    StoredFunction GetFunction(uint32_t index) const { return m_Slots[index]; }

private:
    StoredFunction m_Slots[kMaxCallback] = {};
    uint32_t m_Count = 0;
};

// Names one array of the set and the arguments its functions take.
template <typename... Args> struct GlobalCallbackArray
{
    using Function = void (*)(Args...);
    uint32_t index;
};

class GlobalCallbackSet
{
public:
    // 24 event arrays, 11 per-renderer-type arrays (renderer types 0 to 10), one more event array.
    static constexpr uint32_t kArrayCount = 36;

    template <typename... Args>
    bool Register(GlobalCallbackArray<Args...> array,
                  typename GlobalCallbackArray<Args...>::Function function)
    {
        return m_Arrays[array.index].Register(reinterpret_cast<CallbackArray::StoredFunction>(function));
    }

    template <typename... Args>
    bool Unregister(GlobalCallbackArray<Args...> array,
                    typename GlobalCallbackArray<Args...>::Function function)
    {
        return m_Arrays[array.index].Unregister(reinterpret_cast<CallbackArray::StoredFunction>(function));
    }

    // Calls the array's functions in slot order. The count is read again before each call, so a function
    // that registers or unregisters during the run changes what runs after it.
    template <typename... Args>
    void Run(GlobalCallbackArray<Args...> array, std::type_identity_t<Args>... arguments) const
    {
        const CallbackArray& callbacks = m_Arrays[array.index];
        for (uint32_t slot = 0; slot < callbacks.GetCount(); ++slot)
            reinterpret_cast<typename GlobalCallbackArray<Args...>::Function>(callbacks.GetFunction(slot))(
                arguments...);
    }

    const CallbackArray& GetArray(uint32_t index) const { return m_Arrays[index]; }

private:
    CallbackArray m_Arrays[kArrayCount];
};

// The static set.
GlobalCallbackSet& GetGlobalCallbacks();

// The arrays the engine uses. Arrays 13 to 16, 18 and 19 belong to no event of the engine. The culling
// arrays (23: after the scene culling jobs; 24 + t: the visible renderers of renderer type t) and array 35
// (the graphics device's plug-in event callbacks) are named where their argument types live.

// At the very end of a scene load, after "OnLevelWasLoaded" was sent.
inline constexpr GlobalCallbackArray<> kSceneLoadEndCallbacks{0};
// Script-side tables to drop and build again; no event of the player runs it.
inline constexpr GlobalCallbackArray<> kScriptDomainReloadCallbacks{1};
// An object-loading step of a scene load, with the object's instance ID.
inline constexpr GlobalCallbackArray<int32_t> kObjectLoadedCallbacks{2};
// After the objects of the previous scene were unloaded during a scene load.
inline constexpr GlobalCallbackArray<> kSceneCleanupCallbacks{3};
// The loading thread, once per iteration of its loop.
inline constexpr GlobalCallbackArray<> kPreloadThreadCallbacks{4};
// Before and after a loaded scene's objects are woken: scene handle, post-load queue, load mode.
inline constexpr GlobalCallbackArray<int32_t, PostLoadQueue&, int32_t> kSceneLoadedCallbacks{5};
inline constexpr GlobalCallbackArray<int32_t, PostLoadQueue&, int32_t> kSceneAwokenCallbacks{6};
// After a scene load integrated its objects: the first step of the engine state reset that follows.
inline constexpr GlobalCallbackArray<> kAfterSceneLoadCallbacks{7};
// A loaded scene's record is dropped (its level was unloaded), with the scene handle.
inline constexpr GlobalCallbackArray<int32_t> kSceneUnloadedCallbacks{8};
// At the end of the engine's start without graphics.
inline constexpr GlobalCallbackArray<> kAfterEngineInitCallbacks{9};
// Before the graphics device is made.
inline constexpr GlobalCallbackArray<> kBeforeGfxDeviceCreationCallbacks{10};
// At the end of the graphics-side start.
inline constexpr GlobalCallbackArray<> kAfterGraphicsInitCallbacks{11};
// The first step of the player's clean-up, before the remaining objects are destroyed.
inline constexpr GlobalCallbackArray<> kBeforeObjectCleanupCallbacks{12};
// When the player quits.
inline constexpr GlobalCallbackArray<> kPlayerQuitCallbacks{17};
// When play ends; no event of the player runs it.
inline constexpr GlobalCallbackArray<> kEndOfPlayCallbacks{20};
// Before a camera of the camera list renders (before its pre-render message), with the camera.
inline constexpr GlobalCallbackArray<Camera&> kBeforeCameraRenderCallbacks{21};
// At the start of the render of a single camera outside the camera list, with the camera.
inline constexpr GlobalCallbackArray<Camera&> kBeforeStandaloneCameraRenderCallbacks{22};
