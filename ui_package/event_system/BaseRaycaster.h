#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "ui_package/event_system/RaycastResult.h"
#include "ui_package/event_system/UIBehaviour.h"

#include <cstdint>
#include <limits>

namespace OxlenEngine
{
struct Camera;
}

namespace UIPackage
{
struct PointerEventData;

// The contract of a raycaster: it appends the hits of a pointer to a list and names the camera and the two
// priorities the event system sorts the hits by first. A raycaster is listed in the raycaster registry
// exactly while it is enabled.
struct BaseRaycaster : UIBehaviour
{
    static constexpr int32_t kLowestPriority = std::numeric_limits<int32_t>::min();

    void Construct() { UIBehaviour::Construct(); }

    virtual void Raycast(PointerEventData* eventData, ScriptingList<RaycastResult>* resultAppendList) = 0;
    virtual OxlenEngine::Camera* get_eventCamera() = 0;
    // Obsolete: the two priorities below replace it.
    virtual int32_t get_priority() { return 0; }
    virtual int32_t get_sortOrderPriority() { return kLowestPriority; }
    virtual int32_t get_renderOrderPriority() { return kLowestPriority; }

    void OnEnable() override;
    void OnDisable() override;
    // The game object, the event camera and the two priorities, labelled, one a line.
    ScriptingString* ToString();
};

// The raycasters that are enabled, in the order they were enabled.
struct RaycasterRegistry : ScriptingObject
{
    static inline ScriptingList<BaseRaycaster*>* s_Raycasters = nullptr;

    // Appends the raycaster unless it is listed already.
    static void AddRaycaster(BaseRaycaster* baseRaycaster);
    static void RemoveRaycasters(BaseRaycaster* baseRaycaster);
    // The list itself, made empty on first use.
    static ScriptingList<BaseRaycaster*>* GetRaycasters();
};

void RegisterRaycasters(script_runtime::ImageBuilder& image);
} // namespace UIPackage
