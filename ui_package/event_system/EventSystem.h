#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "ui_package/event_system/EventData.h"
#include "ui_package/event_system/RaycastResult.h"
#include "ui_package/event_system/UIBehaviour.h"

#include <cstdint>

namespace UIPackage
{
struct BaseInputModule;

// Runs the UI's input each frame: owns the selection, keeps the input modules of its game object, picks the
// one that processes input and raycasts a pointer through every active raycaster with one fixed order of the
// hits. One event system is current at a time; only the current one acts in its update.
struct EventSystem : UIBehaviour
{
    static constexpr int32_t kDefaultDragThreshold = 5;

    ScriptingList<BaseInputModule*>* m_SystemInputModules;
    BaseInputModule* m_CurrentInputModule;
    OxlenEngine::GameObject* m_FirstSelected;
    bool m_SendNavigation;
    int32_t m_DragThreshold;
    OxlenEngine::GameObject* m_CurrentSelected;
    bool m_SelectionGuard;
    BaseEventData* m_DummyData;

    static inline EventSystem* s_Current = nullptr;

    // An empty module list, navigation on, a drag threshold of 5 pixels.
    void Construct();

    static EventSystem* get_current() { return s_Current; }
    static void set_current(EventSystem* value) { s_Current = value; }
    bool get_sendNavigationEvents() { return m_SendNavigation; }
    void set_sendNavigationEvents(bool value) { m_SendNavigation = value; }
    int32_t get_pixelDragThreshold() { return m_DragThreshold; }
    void set_pixelDragThreshold(int32_t value) { m_DragThreshold = value; }
    BaseInputModule* get_currentInputModule() { return m_CurrentInputModule; }
    OxlenEngine::GameObject* get_firstSelectedGameObject() { return m_FirstSelected; }
    void set_firstSelectedGameObject(OxlenEngine::GameObject* value) { m_FirstSelected = value; }
    OxlenEngine::GameObject* get_currentSelectedGameObject() { return m_CurrentSelected; }
    // Obsolete: always null.
    OxlenEngine::GameObject* get_lastSelectedGameObject() { return nullptr; }
    bool get_alreadySelecting() { return m_SelectionGuard; }
    // The record of selection changes made without one, owned by this system, made on first use.
    BaseEventData* get_baseEventDataCache();

    // Every input module of the game object that is alive and active, in component order.
    void UpdateModules();
    // Deselects the old selection, stores the new one and selects it, with the record; refused (logged)
    // while a change is in progress; selecting the selected object sends nothing.
    void SetSelectedGameObject(OxlenEngine::GameObject* selected, BaseEventData* pointer);
    void SetSelectedGameObjectWithCache(OxlenEngine::GameObject* selected);
    // The hits of every active raycaster for the pointer, sorted front to back.
    void RaycastAll(PointerEventData* eventData, ScriptingList<RaycastResult>* raycastResults);
    bool IsPointerOverGameObject(int32_t pointerId);
    bool IsPointerOverAnyGameObject() { return IsPointerOverGameObject(-1); }
    // Negative when lhs sorts first: camera depth, the modules' priorities, sorting layer and order, UI
    // depth, distance, then the order found.
    static int32_t RaycastComparer(const RaycastResult& lhs, const RaycastResult& rhs);

    void OnEnable() override;
    void OnDisable() override;
    // Ticks every module, changes to the first one that wants to activate (or, with none current, to the
    // first supported one) and lets the current one process, unless the module changed this frame.
    void Update();
    // The selection on its first line, two empty lines, then the current module's text.
    ScriptingString* ToString();

    void ChangeEventModule(BaseInputModule* module);
};

// Forgets the current event system and the raycaster list of an earlier runtime.
void ForgetEventSystemStatics();
void RegisterEventSystem(script_runtime::ImageBuilder& image);
} // namespace UIPackage
