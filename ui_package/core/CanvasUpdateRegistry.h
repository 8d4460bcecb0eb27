#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/ScriptInterface.h"
#include "script_api/objects/EngineObjectHandles.h"
#include "ui_package/core/IndexedSet.h"
#include "ui_package/core/InterfaceCalls.h"

#include <cstdint>
#include <type_traits>

namespace UIPackage
{
// The rebuild stages: three of the layout pass, two of the graphic pass, then the number of stages.
enum class CanvasUpdate : int32_t
{
    Prelayout = 0,
    Layout = 1,
    PostLayout = 2,
    PreRender = 3,
    LatePreRender = 4,
    MaxUpdateValue = 5,
};

// A rebuildable element, operations in slot order: the rebuild of a stage, the transform that orders the
// layout queue and is the context of logged failures, the completion calls of both passes, the
// destroyed test.
#define OXLEN_CANVAS_ELEMENT_CALLS(X)                                                                        \
    X(Rebuild, Rebuild, void(CanvasUpdate))                                                                  \
    X(transform, get_transform, OxlenEngine::Transform*())                                                   \
    X(LayoutComplete, LayoutComplete, void())                                                                \
    X(GraphicUpdateComplete, GraphicUpdateComplete, void())                                                  \
    X(IsDestroyed, IsDestroyed, bool())

struct ICanvasElement : script_runtime::ScriptInterface
{
    struct Calls
    {
        OXLEN_CANVAS_ELEMENT_CALLS(OXLEN_INTERFACE_CALL_ENTRY)
        // The element's own equality in the rebuild queues (its Equals and GetHashCode): null for identity.
        const SetEquality* equality;
    };

    template <typename T>
    static constexpr Calls kCallsOf = {OXLEN_CANVAS_ELEMENT_CALLS(OXLEN_INTERFACE_CALL_OF) nullptr};
};

// Declares the class a canvas element: the interface, its operations (the transform getter unless a
// component's own serves) and its call table, with the element's equality when it has one.
template <typename T>
void ImplementCanvasElement(script_runtime::ClassBuilder<T>& builder,
                            const ICanvasElement::Calls& table = ICanvasElement::kCallsOf<T>)
{
    ImplementInterface<ICanvasElement>(builder, table);
    builder.template Method<&T::Rebuild>("Rebuild");
    if constexpr (!std::is_base_of_v<OxlenEngine::Component, T>)
        builder.template Method<&T::get_transform>("get_transform");
    builder.template Method<&T::LayoutComplete>("LayoutComplete")
        .template Method<&T::GraphicUpdateComplete>("GraphicUpdateComplete")
        .template Method<&T::IsDestroyed>("IsDestroyed");
}

// The one place where elements wait for their rebuild, and the one moment they are rebuilt: once a frame,
// on the canvas's before-render event, a layout pass over the layout queue (nearest the root first), the
// clippers, then a graphic pass over the graphic queue. Both queues are empty when the update returns.
struct CanvasUpdateRegistry : ScriptingObject
{
    bool m_PerformingLayoutUpdate;
    bool m_PerformingGraphicUpdate;
    IndexedSet* m_LayoutRebuildQueue;
    IndexedSet* m_GraphicRebuildQueue;

    // The registry, made on first use; a static of the program's data, which the collector scans.
    static inline CanvasUpdateRegistry* s_Instance = nullptr;

    // Makes both queues and subscribes PerformUpdate to the canvas's before-render event (for good).
    void Construct();
    static CanvasUpdateRegistry* get_instance();

    // Queued at the end unless queued already (then false); accepted at any time, also during the layout
    // pass.
    static void RegisterCanvasElementForLayoutRebuild(ICanvasElement* element);
    static bool TryRegisterCanvasElementForLayoutRebuild(ICanvasElement* element);
    // The same for graphics; during the graphic pass the request is logged and nothing is queued.
    static void RegisterCanvasElementForGraphicRebuild(ICanvasElement* element);
    // The layout side, then the graphic side: during that side's pass the request is logged and the queue
    // left alone; otherwise the side's completion call, then the element leaves the queue. A null element
    // outside the passes raises System.NullReferenceException.
    static void UnRegisterCanvasElementForRebuild(ICanvasElement* element);
    static bool IsRebuildingLayout();
    static bool IsRebuildingGraphics();

    // The frame's update, run from the before-render event.
    void PerformUpdate();

private:
    // A queue's completion call.
    using Completion = void (*ICanvasElement::Calls::*)(ScriptingObject* self);

    bool InternalRegisterCanvasElementForLayoutRebuild(ICanvasElement* element);
    void InternalRegisterCanvasElementForGraphicRebuild(ICanvasElement* element);
    // One side of unqueueing: refused while that queue's pass runs, else the completion call and removal.
    static void UnRegisterFromQueue(IndexedSet* queue, bool performing, Completion completion,
                                    ICanvasElement* element);
    void CleanInvalidItems();
    // From the last slot down: null entries leave, destroyed ones leave and then get the completion call.
    static void CleanQueue(IndexedSet* queue, Completion completion);
    // The completion call of every element in slot order, then the queue is emptied.
    static void CompleteAndClear(IndexedSet* queue, Completion completion);
    // Every stage of the range over the queue, the count read again at every step; a failing rebuild is
    // logged with the element's transform as context.
    static void RunStages(IndexedSet* queue, CanvasUpdate first, CanvasUpdate last);
};

// The transform's ancestor count; 0 for a null or destroyed transform.
int32_t ParentCount(OxlenEngine::Transform* child);
// False for null; an engine object only while it is alive; any other element.
bool ObjectValidForUpdate(ICanvasElement* element);

void RegisterCanvasUpdateRegistry(script_runtime::ImageBuilder& image);
} // namespace UIPackage
