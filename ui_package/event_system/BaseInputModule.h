#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "ui_package/event_system/EventData.h"
#include "ui_package/event_system/UIBehaviour.h"

#include <cstdint>

namespace UIPackage
{
struct EventSystem;

// The contract an event system drives its input modules by: it ticks every module once a frame, activates
// the first supported one that wants to, and lets the current one process the frame's input.
struct BaseInputModule : UIBehaviour
{
    ScriptingList<RaycastResult>* m_RaycastResultCache;
    AxisEventData* m_AxisEventData;
    EventSystem* m_EventSystem;
    BaseEventData* m_BaseEventData;

    // An empty raycast result cache.
    void Construct();

    EventSystem* get_eventSystem() { return m_EventSystem; }

    // The module's overridable operations, in slot order.
    virtual void Process() = 0;
    // The module's move record, made on first use and reused: used cleared, vector and direction set.
    virtual AxisEventData* GetAxisEventData(float x, float y, float moveDeadZone);
    // The module's plain record, made on first use and reused, used cleared.
    virtual BaseEventData* GetBaseEventData();
    virtual bool IsPointerOverGameObject(int32_t) { return false; }
    // Enabled on a game object active in the hierarchy.
    virtual bool ShouldActivateModule() { return get_enabled() && get_gameObject()->get_activeInHierarchy(); }
    virtual void DeactivateModule() {}
    virtual void ActivateModule() {}
    virtual void UpdateModule() {}
    virtual bool IsModuleSupported() { return true; }

    // Links the module to the event system of its game object and refreshes that system's module list.
    void OnEnable() override;
    // The event system's module list drops the now disabled module.
    void OnDisable() override;

    // The first hit in list order whose game object is alive; the empty result when there is none.
    static RaycastResult FindFirstRaycast(ScriptingList<RaycastResult>* candidates);
    // With the dead zone 0.6.
    static MoveDirection DetermineMoveDirection(float x, float y);
    // None inside the dead zone (compared squared); horizontal when |x| > |y|, else vertical.
    static MoveDirection DetermineMoveDirectionWithDeadZone(float x, float y, float deadZone);
    // The nearest object both lie under (an object counts as its own ancestor); null when none.
    static OxlenEngine::GameObject* FindCommonRoot(OxlenEngine::GameObject* g1, OxlenEngine::GameObject* g2);
    // Pointer-exit to the objects the pointer left and pointer-enter to those it entered, child first, below
    // the root the old and new targets share; `hovered` follows.
    void HandlePointerExitAndEnter(PointerEventData* currentPointerData,
                                   OxlenEngine::GameObject* newEnterTarget);
};

void RegisterBaseInputModule(script_runtime::ImageBuilder& image);
} // namespace UIPackage
