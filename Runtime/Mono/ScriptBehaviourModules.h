#pragma once
#include "Runtime/Mono/ScriptingApi.h"
#include "Runtime/foundation/utility/ServiceSlot.h"

#include <cstdint>

class Component;
class MonoBehaviour;
class Object;

// What script behaviours ask of the subsystems above the script runtime that drive some of their methods.
// Each subsystem installs its interface in its ServiceSlot when it starts and removes it when it stops;
// without one the step that needs it is skipped.

// The rendering pipeline's list of behaviours with OnRenderObject; the render loop calls
// MonoBehaviour::RenderObject for each.
class RenderObjectBehaviourList
{
public:
    virtual ~RenderObjectBehaviourList() = default;
    // Moves the behaviour to the front of the list (adds it when it is not listed).
    virtual void AddToFront(MonoBehaviour& behaviour) = 0;
    // Nothing when it is not listed.
    virtual void Remove(MonoBehaviour& behaviour) = 0;
};

// An image filter of a camera: the behaviour's OnRenderImage between a source and a destination render
// texture.
struct ScriptImageFilter
{
    MonoBehaviour* behaviour;
    void (*callback)(MonoBehaviour* behaviour, Object* source, Object* destination);
    bool transformsToLDR;
    bool opaque;
};

// The cameras' image filters (the camera is the game object's component of class 20).
class CameraImageFilters
{
public:
    virtual ~CameraImageFilters() = default;
    virtual void AddImageFilter(Component& camera, const ScriptImageFilter& filter) = 0;
    virtual void RemoveImageFilter(Component& camera, MonoBehaviour& behaviour) = 0;
};

// The immediate-mode GUI: its per-behaviour state, the behaviours with OnGUI, and running one OnGUI. A
// behaviour joins the GUI's list with its GUI list node (MonoBehaviour::GetGUIListNode) and leaves it by
// unlinking that node itself.
class ImmediateModeGUIModule
{
public:
    virtual ~ImmediateModeGUIModule() = default;
    virtual void* CreateGUIState() = 0;
    virtual void DestroyGUIState(void* state) = 0;
    // Appends the behaviour's node to the list (out of the list first when it is listed).
    virtual void AddGUIBehaviour(MonoBehaviour& behaviour) = 0;
    // Runs the behaviour's OnGUI method on its instance and answers the module's result.
    virtual int32_t DoOnGUI(void* state, int32_t layoutMode, int32_t skinMode, ScriptingMethod method,
                            ScriptingObject* instance, int32_t instanceID) = 0;
};

// The audio module's custom filters, which call a behaviour's OnAudioFilterRead.
class ScriptAudioFilterModule
{
public:
    virtual ~ScriptAudioFilterModule() = default;
    virtual void* CreateCustomFilter(MonoBehaviour& behaviour) = 0;
    virtual void ReleaseCustomFilter(MonoBehaviour& behaviour, void* filter) = 0;
    // The filter's sound-processing unit.
    virtual void* GetFilterUnit(void* filter) = 0;
    virtual void SetBypass(void* unit, bool bypass) = 0;
};

// The 3D physics module's managed collision objects made from the native collision data of a message.
class ScriptCollisionObjects
{
public:
    virtual ~ScriptCollisionObjects() = default;
    virtual ScriptingObject* MakeCollision(void* collisionData) = 0;
};

// The 2D physics module's managed collision objects made from the native contact data of a message.
class ScriptCollision2DObjects
{
public:
    virtual ~ScriptCollision2DObjects() = default;
    virtual ScriptingObject* MakeCollision2D(void* collisionData) = 0;
};
