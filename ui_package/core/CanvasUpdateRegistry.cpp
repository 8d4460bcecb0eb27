/*
 * Collects elements that need a rebuild in two queues and works through them when the canvas
 * raises its before-render event. PerformUpdate drops dead entries, runs the layout stages, lets
 * the clippers cull, then runs the graphic stages; each pass ends with completion calls and an
 * emptied queue. The two m_Performing flags link the passes to the static entry points, which log
 * and refuse requests that would disturb a running pass. Elements are reached through a call
 * table, which also supplies their equality in the queues.
 */
#include "ui_package/core/CanvasUpdateRegistry.h"

#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Strings.h"
#include "script_api/canvas/Canvas.h"
#include "script_api/debug/Debug.h"
#include "script_api/delegates/Delegate.h"
#include "script_api/format/ObjectText.h"
#include "script_api/transforms/TransformHandle.h"
#include "ui_package/UIPackageImage.h"
#include "ui_package/UIPackageTexts.h"
#include "ui_package/core/ClipperRegistry.h"
#include "ui_package/core/EngineNull.h"

#include <string>

namespace UIPackage
{
namespace
{
namespace api = OxlenEngine;

const ICanvasElement::Calls& ElementCalls(const ScriptingObject* element)
{
    return CallsOf<ICanvasElement>(element);
}

// The queues compare their elements by the elements' own equality (a layout rebuilder's is its root's),
// identity for every element that has none.
uint64_t HashOfElement(const ScriptingObject* element)
{
    const SetEquality* own = ElementCalls(element).equality;
    // Dropping the low four bits gives addresses 16 bytes apart neighbouring hashes: 0x1000
    // becomes 0x100 and 0x1010 becomes 0x101.
    return own != nullptr ? own->hash(element) : reinterpret_cast<uintptr_t>(element) >> 4;
}

bool ElementsEqual(const ScriptingObject* held, const ScriptingObject* element)
{
    // The held element's table decides here, while each hash comes from the element's own table,
    // so elements that compare equal must also hash alike.
    const SetEquality* own = ElementCalls(held).equality;
    return own != nullptr ? own->equal(held, element) : held == element;
}

// Both queues are made with the address of this table, so it has to live as long as they do.
constexpr SetEquality kElementEquality = {&HashOfElement, &ElementsEqual};

// The comparison of the layout queue's sort: nearer the root first.
int32_t SortLayoutList(ScriptingObject* x, ScriptingObject* y)
{
    // A negative result puts x first: 1 ancestor against 3 gives -2. Counts start at 0 and only
    // grow, so the difference of two cannot overflow.
    return ParentCount(ElementCalls(x).transform(x)) - ParentCount(ElementCalls(y).transform(y));
}

void PerformUpdateOfInstance()
{
    CanvasUpdateRegistry::get_instance()->PerformUpdate();
}

// The cast has to match PerformUpdateOfInstance, which Construct hands to the delegate: no
// arguments and no result, hence the ignored array and the null return.
ScriptingObject* CallRegistryUpdate(void* function, void**)
{
    reinterpret_cast<void (*)()>(function)();
    return nullptr;
}

// Only logs and then returns, so the caller has to leave the queue alone by itself.
void LogQueueRefusal(const char* prefix, ICanvasElement* element, const char* suffix)
{
    const std::string text = prefix + api::ObjectText(element) + suffix;
    api::Debug::LogError(script_runtime::NewStringFromUtf8(text.c_str()));
}
} // namespace

int32_t ParentCount(api::Transform* child)
{
    if (IsEngineNull(child))
        return 0;
    // The transform itself is not counted: in a chain of root, panel and button, the button gives
    // 2 and the root 0.
    int32_t count = 0;
    for (api::Transform* parent = child->get_parentInternal(); parent != nullptr;
         parent = parent->get_parentInternal())
        ++count;
    return count;
}

bool ObjectValidForUpdate(ICanvasElement* element)
{
    if (element == nullptr)
        return false;
    if (script_runtime::IsSubclassOf(element->GetClass(), script_runtime::ClassOf<api::Object>()))
        return IsAlive(script_runtime::ObjectAs<api::Object>(static_cast<ScriptingObject*>(element)));
    return true;
}

void CanvasUpdateRegistry::Construct()
{
    // The queues are made before the subscription, because the event handler runs PerformUpdate,
    // which uses both.
    m_LayoutRebuildQueue = IndexedSet::Make(&kElementEquality);
    m_GraphicRebuildQueue = IndexedSet::Make(&kElementEquality);
    api::Canvas::add_beforeCanvasRender(static_cast<api::CanvasRenderCallback*>(
        api::Delegate::FromNativeFunction(script_runtime::ClassOf<api::CanvasRenderCallback>(),
                                          reinterpret_cast<void*>(&PerformUpdateOfInstance),
                                          &CallRegistryUpdate)));
}

CanvasUpdateRegistry* CanvasUpdateRegistry::get_instance()
{
    if (s_Instance == nullptr)
    {
        // Stored before it subscribes, so that nothing run while it is made creates a second registry.
        s_Instance = script_runtime::New<CanvasUpdateRegistry>();
        s_Instance->Construct();
    }
    return s_Instance;
}

void CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(ICanvasElement* element)
{
    get_instance()->InternalRegisterCanvasElementForLayoutRebuild(element);
}

bool CanvasUpdateRegistry::TryRegisterCanvasElementForLayoutRebuild(ICanvasElement* element)
{
    return get_instance()->InternalRegisterCanvasElementForLayoutRebuild(element);
}

bool CanvasUpdateRegistry::InternalRegisterCanvasElementForLayoutRebuild(ICanvasElement* element)
{
    // The pass flag is not tested: RunStages reads the count at every step, so an element added by
    // a rebuild joins the current stage. One added during Layout gets Layout and PostLayout but no
    // Prelayout.
    if (m_LayoutRebuildQueue->Contains(element))
        return false;
    m_LayoutRebuildQueue->Add(element);
    return true;
}

void CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(ICanvasElement* element)
{
    get_instance()->InternalRegisterCanvasElementForGraphicRebuild(element);
}

void CanvasUpdateRegistry::InternalRegisterCanvasElementForGraphicRebuild(ICanvasElement* element)
{
    // During the layout pass and the culling this flag is still false, so a graphic queued there
    // is rebuilt in the same update.
    if (m_PerformingGraphicUpdate)
    {
        LogQueueRefusal(Texts::kGraphicRebuildDuringPassPrefix, element,
                        Texts::kGraphicRebuildDuringPassSuffix);
        return;
    }
    m_GraphicRebuildQueue->Add(element);
}

void CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(ICanvasElement* element)
{
    CanvasUpdateRegistry* registry = get_instance();
    // The two sides are judged apart: during the layout pass this one is refused while the graphic
    // side still goes through.
    UnRegisterFromQueue(registry->m_LayoutRebuildQueue, registry->m_PerformingLayoutUpdate,
                        &ICanvasElement::Calls::LayoutComplete, element);
    UnRegisterFromQueue(registry->m_GraphicRebuildQueue, registry->m_PerformingGraphicUpdate,
                        &ICanvasElement::Calls::GraphicUpdateComplete, element);
}

// Does not ask whether the element is queued; outside the pass the completion call is made either
// way.
void CanvasUpdateRegistry::UnRegisterFromQueue(IndexedSet* queue, bool performing, Completion completion,
                                               ICanvasElement* element)
{
    // Removing an entry now would change the queue under the index of RunStages or
    // CompleteAndClear.
    if (performing)
    {
        LogQueueRefusal(Texts::kUnregisterDuringPassPrefix, element, Texts::kUnregisterDuringPassSuffix);
        return;
    }
    (ElementCalls(element).*completion)(element);
    queue->Remove(element);
}

bool CanvasUpdateRegistry::IsRebuildingLayout()
{
    return get_instance()->m_PerformingLayoutUpdate;
}

bool CanvasUpdateRegistry::IsRebuildingGraphics()
{
    return get_instance()->m_PerformingGraphicUpdate;
}

void CanvasUpdateRegistry::CleanInvalidItems()
{
    CleanQueue(m_LayoutRebuildQueue, &ICanvasElement::Calls::LayoutComplete);
    CleanQueue(m_GraphicRebuildQueue, &ICanvasElement::Calls::GraphicUpdateComplete);
}

void CanvasUpdateRegistry::CleanQueue(IndexedSet* queue, Completion completion)
{
    // Going down, RemoveAt(i) can only disturb slots that were already visited, so no entry is
    // skipped.
    for (int32_t i = queue->get_Count() - 1; i >= 0; --i)
    {
        ScriptingObject* item = queue->get_Item(i);
        if (item == nullptr)
        {
            queue->RemoveAt(i);
            continue;
        }
        if (ElementCalls(item).IsDestroyed(item))
        {
            queue->RemoveAt(i);
            (ElementCalls(item).*completion)(item);
        }
    }
}

void CanvasUpdateRegistry::CompleteAndClear(IndexedSet* queue, Completion completion)
{
    // This includes elements whose rebuild failed or that were destroyed during the pass, so they
    // get their completion call too.
    for (int32_t i = 0; i < queue->get_Count(); ++i)
    {
        ScriptingObject* element = queue->get_Item(i);
        (ElementCalls(element).*completion)(element);
    }
    queue->Clear();
}

void CanvasUpdateRegistry::RunStages(IndexedSet* queue, CanvasUpdate first, CanvasUpdate last)
{
    // The stage is the outer loop, so all elements finish one stage before the next begins: for A
    // and B the layout pass runs A0 B0 A1 B1 A2 B2.
    for (int32_t stage = static_cast<int32_t>(first); stage <= static_cast<int32_t>(last); ++stage)
        for (int32_t j = 0; j < queue->get_Count(); ++j)
        {
            auto* element = queue->At<ICanvasElement>(j);
            // CleanInvalidItems ran before the pass, but an earlier rebuild may have destroyed
            // this element since.
            if (!ObjectValidForUpdate(element))
                continue;
            const ICanvasElement::Calls& calls = ElementCalls(element);
            // Caught per element, so that one script exception does not stop the rest. If it got
            // out, PerformUpdate would end before clearing its flag, and later requests would be
            // refused.
            try
            {
                calls.Rebuild(element, static_cast<CanvasUpdate>(stage));
            }
            catch (const script_runtime::ScriptExceptionCarrier& carrier)
            {
                api::Debug::LogExceptionWithContext(static_cast<ScriptingException*>(carrier.GetException()),
                                                    calls.transform(element));
            }
        }
}

void CanvasUpdateRegistry::PerformUpdate()
{
    // Has to come before the sort, because SortLayoutList reads its entries without a null test.
    CleanInvalidItems();

    // The flag stays set through the completion calls, so unregistering from inside LayoutComplete
    // is refused as well.
    m_PerformingLayoutUpdate = true;
    // Sorted once, before the stages; elements queued during the pass stay behind the others
    // whatever their depth.
    m_LayoutRebuildQueue->Sort(&SortLayoutList);
    RunStages(m_LayoutRebuildQueue, CanvasUpdate::Prelayout, CanvasUpdate::PostLayout);
    CompleteAndClear(m_LayoutRebuildQueue, &ICanvasElement::Calls::LayoutComplete);
    m_PerformingLayoutUpdate = false;

    // Layout is final: every clipper clips before the graphics rebuild.
    ClipperRegistry::get_instance()->Cull();

    m_PerformingGraphicUpdate = true;
    RunStages(m_GraphicRebuildQueue, CanvasUpdate::PreRender, CanvasUpdate::LatePreRender);
    CompleteAndClear(m_GraphicRebuildQueue, &ICanvasElement::Calls::GraphicUpdateComplete);
    m_PerformingGraphicUpdate = false;
}

void RegisterCanvasUpdateRegistry(script_runtime::ImageBuilder& image)
{
    // Forgets any earlier registry, so the next get_instance creates and subscribes a new one.
    CanvasUpdateRegistry::s_Instance = nullptr;
    image.Enum<CanvasUpdate>(kUINamespace, "CanvasUpdate");
    // The list macro that declares these script methods also declares the entries of Calls, which
    // keeps both in one slot order.
    image.Interface<ICanvasElement>(kUINamespace, "ICanvasElement")
        OXLEN_CANVAS_ELEMENT_CALLS(OXLEN_INTERFACE_ABSTRACT_METHOD);
    constexpr uint16_t kPrivate = kFieldAttributePrivate;
    image.Class<CanvasUpdateRegistry, ScriptingObject>(kUINamespace, "CanvasUpdateRegistry")
        .Field<&CanvasUpdateRegistry::m_PerformingLayoutUpdate>("m_PerformingLayoutUpdate", kPrivate)
        .Field<&CanvasUpdateRegistry::m_PerformingGraphicUpdate>("m_PerformingGraphicUpdate", kPrivate)
        .Field<&CanvasUpdateRegistry::m_LayoutRebuildQueue>("m_LayoutRebuildQueue", kPrivate)
        .Field<&CanvasUpdateRegistry::m_GraphicRebuildQueue>("m_GraphicRebuildQueue", kPrivate)
        .StaticField("s_Instance", &CanvasUpdateRegistry::s_Instance, kPrivate | kFieldAttributeStatic)
        .Method<&CanvasUpdateRegistry::get_instance>("get_instance")
        .Method<&CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild>(
            "RegisterCanvasElementForLayoutRebuild")
        .Method<&CanvasUpdateRegistry::TryRegisterCanvasElementForLayoutRebuild>(
            "TryRegisterCanvasElementForLayoutRebuild")
        .Method<&CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild>(
            "RegisterCanvasElementForGraphicRebuild")
        .Method<&CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild>("UnRegisterCanvasElementForRebuild")
        .Method<&CanvasUpdateRegistry::IsRebuildingLayout>("IsRebuildingLayout")
        .Method<&CanvasUpdateRegistry::IsRebuildingGraphics>("IsRebuildingGraphics")
        .Method<&CanvasUpdateRegistry::PerformUpdate>("PerformUpdate", kMethodAttributePrivate);
}
} // namespace UIPackage
