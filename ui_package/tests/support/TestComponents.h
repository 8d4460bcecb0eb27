#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"
#include "script_api/cameras/Camera.h"
#include "script_api/objects/EngineObjectHandles.h"
#include "support/GraphicTestComponents.h"
#include "support/RebuildTestComponents.h"
#include "support/SelectableTestComponents.h"
#include "ui_package/event_system/BaseInputModule.h"
#include "ui_package/event_system/BaseRaycaster.h"
#include "ui_package/event_system/EventData.h"
#include "ui_package/event_system/EventInterfaces.h"
#include "ui_package/event_system/UIBehaviour.h"

#include <functional>
#include <string>
#include <vector>

// The classes of the test image ("UIPackageTests.dll", namespace "Tests"): a handler that writes what it
// receives into one trace, a raycaster that hands out the hits a test gives it, and an input module whose
// answers a test sets and whose calls it counts.

// "<object name>:<event>" per call, in order.
inline std::vector<std::string> g_Trace;
// Run by a handler after it traced its call (a nested walk, a selection change); empty for none.
inline std::function<void(const char* event)> g_AfterHandling;

// Handles clicks, selection and pointer enter and exit; throws on a click when told to.
struct RecordingHandler : UIPackage::UIBehaviour
{
    bool throwOnClick;
    bool useOnClick;

    void Note(const char* event, UIPackage::BaseEventData* eventData)
    {
        g_Trace.push_back(script_runtime::StringToUtf8(get_gameObject()->get_name()) + ":" + event +
                          (eventData != nullptr && eventData->used ? " (used)" : ""));
        if (g_AfterHandling)
            g_AfterHandling(event);
    }
    void OnPointerClick(UIPackage::PointerEventData* eventData)
    {
        Note("click", eventData);
        if (useOnClick)
            eventData->Use();
        if (throwOnClick)
            script_runtime::RaiseCoreException("System", "InvalidOperationException",
                                               "the click handler failed");
    }
    void OnPointerEnter(UIPackage::PointerEventData* eventData) { Note("enter", eventData); }
    void OnPointerExit(UIPackage::PointerEventData* eventData) { Note("exit", eventData); }
    void OnSelect(UIPackage::BaseEventData* eventData) { Note("select", eventData); }
    void OnDeselect(UIPackage::BaseEventData* eventData) { Note("deselect", eventData); }
};

// What a pointer handler saw last: the click count and button of the last click.
inline int32_t g_LastClickCount = 0;
inline UIPackage::InputButton g_LastClickButton = UIPackage::InputButton::Left;

// The handler of a button: pointer down, up and click.
struct PressRecorder : UIPackage::UIBehaviour
{
    void Note(const char* event)
    {
        g_Trace.push_back(script_runtime::StringToUtf8(get_gameObject()->get_name()) + ":" + event);
    }
    void OnPointerDown(UIPackage::PointerEventData*) { Note("down"); }
    void OnPointerUp(UIPackage::PointerEventData*) { Note("up"); }
    void OnPointerClick(UIPackage::PointerEventData* eventData)
    {
        Note("click");
        g_LastClickCount = eventData->clickCount;
        g_LastClickButton = eventData->button;
    }
};

// The handler of something dragged (a scroll view's content, a draggable item) and of drops.
struct DragRecorder : UIPackage::UIBehaviour
{
    void Note(const char* event)
    {
        g_Trace.push_back(script_runtime::StringToUtf8(get_gameObject()->get_name()) + ":" + event);
    }
    void OnInitializePotentialDrag(UIPackage::PointerEventData*) { Note("potential drag"); }
    void OnBeginDrag(UIPackage::PointerEventData*) { Note("begin drag"); }
    void OnDrag(UIPackage::PointerEventData*) { Note("drag"); }
    void OnEndDrag(UIPackage::PointerEventData*) { Note("end drag"); }
    void OnDrop(UIPackage::PointerEventData*) { Note("drop"); }
};

// The handler of navigation on a selected object.
struct NavigationRecorder : UIPackage::UIBehaviour
{
    void Note(const char* event)
    {
        g_Trace.push_back(script_runtime::StringToUtf8(get_gameObject()->get_name()) + ":" + event);
    }
    void OnMove(UIPackage::AxisEventData*) { Note("move"); }
    void OnSubmit(UIPackage::BaseEventData*) { Note("submit"); }
    void OnCancel(UIPackage::BaseEventData*) { Note("cancel"); }
    void OnSelect(UIPackage::BaseEventData*) { Note("select"); }
    void OnDeselect(UIPackage::BaseEventData*) { Note("deselect"); }
};

// Counts its clicks without touching the script heap.
struct CountingClickHandler : UIPackage::UIBehaviour
{
    int32_t clicks;
    void OnPointerClick(UIPackage::PointerEventData*) { ++clicks; }
};

// A click handler that is no behaviour (a plain component class), for the rule that such components are
// always sent to.
struct PlainClickComponent : OxlenEngine::Component
{
};

// Appends the hits it holds, each with itself as module and its index in the list.
struct ListedRaycaster : UIPackage::BaseRaycaster
{
    ScriptingList<UIPackage::RaycastResult>* hits;
    OxlenEngine::Camera* camera;
    int32_t sortOrder;
    int32_t renderOrder;

    void Construct()
    {
        UIPackage::BaseRaycaster::Construct();
        hits = script_runtime::New<ScriptingList<UIPackage::RaycastResult>>();
        sortOrder = kLowestPriority;
        renderOrder = kLowestPriority;
    }
    void Raycast(UIPackage::PointerEventData*,
                 ScriptingList<UIPackage::RaycastResult>* resultAppendList) override
    {
        for (int32_t i = 0; i < hits->GetCount(); ++i)
        {
            UIPackage::RaycastResult hit = (*hits)[i];
            hit.module = this;
            hit.index = static_cast<float>(resultAppendList->GetCount());
            resultAppendList->Add(hit);
        }
    }
    OxlenEngine::Camera* get_eventCamera() override { return camera; }
    int32_t get_sortOrderPriority() override { return sortOrder; }
    int32_t get_renderOrderPriority() override { return renderOrder; }

    // A hit on the object at the distance, sorting layer 0 and order as given.
    void AddHit(OxlenEngine::GameObject* target, float distance, int32_t sortingOrder = 0, int32_t depth = 0)
    {
        UIPackage::RaycastResult hit{};
        hit.gameObject = target;
        hit.distance = distance;
        hit.sortingOrder = sortingOrder;
        hit.depth = depth;
        hits->Add(hit);
    }
};

// An input module whose support and wish to activate a test sets; it counts the event system's calls.
struct CountingModule : UIPackage::BaseInputModule
{
    bool supported;
    bool wantsActivation;
    int32_t updates;
    int32_t processes;
    int32_t activations;
    int32_t deactivations;

    void Construct()
    {
        UIPackage::BaseInputModule::Construct();
        supported = true;
        wantsActivation = true;
    }
    void Process() override { ++processes; }
    void UpdateModule() override { ++updates; }
    void ActivateModule() override { ++activations; }
    void DeactivateModule() override { ++deactivations; }
    bool IsModuleSupported() override { return supported; }
    bool ShouldActivateModule() override
    {
        return wantsActivation && BaseInputModule::ShouldActivateModule();
    }
};

inline void RegisterTestComponents(script_runtime::ImageBuilder& image)
{
    using namespace UIPackage;
    image.Class<RecordingHandler, UIBehaviour>("Tests", "RecordingHandler")
        .Implements(script_runtime::ClassOf<IPointerClickHandler>())
        .Implements(script_runtime::ClassOf<IPointerEnterHandler>())
        .Implements(script_runtime::ClassOf<IPointerExitHandler>())
        .Implements(script_runtime::ClassOf<ISelectHandler>())
        .Implements(script_runtime::ClassOf<IDeselectHandler>())
        .Field<&RecordingHandler::throwOnClick>("throwOnClick")
        .Field<&RecordingHandler::useOnClick>("useOnClick")
        .Method<&RecordingHandler::OnPointerClick>("OnPointerClick")
        .Method<&RecordingHandler::OnPointerEnter>("OnPointerEnter")
        .Method<&RecordingHandler::OnPointerExit>("OnPointerExit")
        .Method<&RecordingHandler::OnSelect>("OnSelect")
        .Method<&RecordingHandler::OnDeselect>("OnDeselect");
    image.Class<PressRecorder, UIBehaviour>("Tests", "PressRecorder")
        .Implements(script_runtime::ClassOf<IPointerDownHandler>())
        .Implements(script_runtime::ClassOf<IPointerUpHandler>())
        .Implements(script_runtime::ClassOf<IPointerClickHandler>())
        .Method<&PressRecorder::OnPointerDown>("OnPointerDown")
        .Method<&PressRecorder::OnPointerUp>("OnPointerUp")
        .Method<&PressRecorder::OnPointerClick>("OnPointerClick");
    image.Class<DragRecorder, UIBehaviour>("Tests", "DragRecorder")
        .Implements(script_runtime::ClassOf<IInitializePotentialDragHandler>())
        .Implements(script_runtime::ClassOf<IBeginDragHandler>())
        .Implements(script_runtime::ClassOf<IDragHandler>())
        .Implements(script_runtime::ClassOf<IEndDragHandler>())
        .Implements(script_runtime::ClassOf<IDropHandler>())
        .Method<&DragRecorder::OnInitializePotentialDrag>("OnInitializePotentialDrag")
        .Method<&DragRecorder::OnBeginDrag>("OnBeginDrag")
        .Method<&DragRecorder::OnDrag>("OnDrag")
        .Method<&DragRecorder::OnEndDrag>("OnEndDrag")
        .Method<&DragRecorder::OnDrop>("OnDrop");
    image.Class<NavigationRecorder, UIBehaviour>("Tests", "NavigationRecorder")
        .Implements(script_runtime::ClassOf<IMoveHandler>())
        .Implements(script_runtime::ClassOf<ISubmitHandler>())
        .Implements(script_runtime::ClassOf<ICancelHandler>())
        .Implements(script_runtime::ClassOf<ISelectHandler>())
        .Implements(script_runtime::ClassOf<IDeselectHandler>())
        .Method<&NavigationRecorder::OnMove>("OnMove")
        .Method<&NavigationRecorder::OnSubmit>("OnSubmit")
        .Method<&NavigationRecorder::OnCancel>("OnCancel")
        .Method<&NavigationRecorder::OnSelect>("OnSelect")
        .Method<&NavigationRecorder::OnDeselect>("OnDeselect");
    image.Class<CountingClickHandler, UIBehaviour>("Tests", "CountingClickHandler")
        .Implements(script_runtime::ClassOf<IPointerClickHandler>())
        .Field<&CountingClickHandler::clicks>("clicks")
        .Method<&CountingClickHandler::OnPointerClick>("OnPointerClick");
    image.Class<PlainClickComponent, OxlenEngine::Component>("Tests", "PlainClickComponent")
        .Implements(script_runtime::ClassOf<IPointerClickHandler>());
    image.Class<ListedRaycaster, BaseRaycaster>("Tests", "ListedRaycaster")
        .Field<&ListedRaycaster::hits>("hits")
        .Field<&ListedRaycaster::camera>("camera")
        .Field<&ListedRaycaster::sortOrder>("sortOrder")
        .Field<&ListedRaycaster::renderOrder>("renderOrder")
        .Constructor<&ListedRaycaster::Construct>()
        .Method<&ListedRaycaster::Raycast>("Raycast")
        .Method<&ListedRaycaster::get_eventCamera>("get_eventCamera");
    image.Class<CountingModule, BaseInputModule>("Tests", "CountingModule")
        .Field<&CountingModule::supported>("supported")
        .Field<&CountingModule::wantsActivation>("wantsActivation")
        .Field<&CountingModule::updates>("updates")
        .Field<&CountingModule::processes>("processes")
        .Field<&CountingModule::activations>("activations")
        .Field<&CountingModule::deactivations>("deactivations")
        .Constructor<&CountingModule::Construct>()
        .Method<&CountingModule::Process>("Process");
    RegisterRebuildTestComponents(image);
    RegisterGraphicTestComponents(image);
    RegisterSelectableTestComponents(image);
}
