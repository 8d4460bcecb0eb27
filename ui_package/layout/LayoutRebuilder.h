#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "script_api/objects/EngineObjectHandles.h"
#include "ui_package/core/CanvasUpdateRegistry.h"
#include "ui_package/core/ObjectPool.h"

#include <cstddef>
#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
struct RectTransform;
struct Transform;
} // namespace OxlenEngine

namespace UIPackage
{
// Rebuilds the layout under one layout root at the layout stage: sizes bottom-up and placement top-down,
// first horizontally, then vertically, so that heights can depend on the widths just set. Rebuilders are
// pooled and equal when their roots' hash codes are, so the canvas update registry queues one per root.
struct LayoutRebuilder : ScriptingObject
{
    OxlenEngine::RectTransform* m_ToRebuild;
    int32_t m_CachedHashFromTransform;

    // The pooled rebuilders (released ones are cleared); a static of the program's data, which the
    // collector scans.
    static inline ObjectPool* s_Rebuilders = nullptr;

    void Initialize(OxlenEngine::RectTransform* controller);
    void Clear();
    OxlenEngine::Transform* get_transform();
    // The root is null or destroyed.
    bool IsDestroyed();
    // Only the layout stage does anything.
    void Rebuild(CanvasUpdate executing);
    // The rebuilder goes back to the pool.
    void LayoutComplete();
    void GraphicUpdateComplete() {}
    bool Equals(ScriptingObject* obj);
    int32_t GetHashCode() { return m_CachedHashFromTransform; }
    // The fixed prefix, then the root's text.
    ScriptingString* ToString();

    // Queues one rebuilder for the outermost valid layout group above the rect (the rect itself when its
    // parent is none); nothing when the rect takes no part in layout.
    static void MarkLayoutForRebuild(OxlenEngine::RectTransform* rect);
    // Rebuilds the layout under the root at once.
    static void ForceRebuildLayoutImmediate(OxlenEngine::RectTransform* layoutRoot);
    // The engine's re-apply event for rect transforms: marks the rect.
    static void ReapplyDrivenProperties(OxlenEngine::RectTransform* driven);
    // Subscribes ReapplyDrivenProperties to the rect transforms' re-apply event.
    static void StaticConstruct();

    static ObjectPool* Rebuilders();

private:
    static void MarkLayoutRootForRebuild(OxlenEngine::RectTransform* controller);
    // Not null, and an enabled component (or a component that is no behaviour) implements the interface.
    static bool HasEnabledComponentImplementing(OxlenEngine::RectTransform* rect,
                                                ScriptingClass* interfaceClass);
    static bool ValidLayoutGroup(OxlenEngine::RectTransform* parent);
    static bool ValidController(OxlenEngine::RectTransform* layoutRoot);
    // Bottom-up: the children first, then the rect's layout elements; a subtree whose root has no enabled
    // layout element is skipped.
    static void PerformLayoutCalculation(OxlenEngine::RectTransform* rect, bool horizontal);
    // Top-down: the rect's self controllers, its other controllers, then the children; a subtree whose
    // root has no enabled controller is skipped.
    static void PerformLayoutControl(OxlenEngine::RectTransform* rect, bool horizontal);
};

// The component is a behaviour and not active and enabled: layout leaves it out.
bool IsDisabledBehaviour(OxlenEngine::Component* component);
// Removes every component that is a behaviour and not active and enabled.
void StripDisabledBehavioursFromList(ScriptingList<OxlenEngine::Component*>* components);
// The components of the component's game object that implement the interface, enabled or not, into the
// list: the search takes the interface as its type, so the list holds nothing else.
void GetComponentsImplementing(OxlenEngine::Component* component, ScriptingClass* interfaceClass,
                               ScriptingList<OxlenEngine::Component*>* components);
// The components of the rect's game object that implement the interface, disabled behaviours stripped,
// into the list.
void GetEnabledComponentsImplementing(OxlenEngine::RectTransform* rect, ScriptingClass* interfaceClass,
                                      ScriptingList<OxlenEngine::Component*>* components);

// The components of a component's game object that implement an interface, disabled behaviours left out
// when asked, as the two functions above find them: up to a handful on the stack (layout runs the search for
// every element of every pass, where a pooled script list costs more than the search), more in a pooled list.
class ComponentsImplementing
{
public:
    ComponentsImplementing(OxlenEngine::Component* component, ScriptingClass* interfaceClass,
                           bool enabledOnly);
    // Inline, as the two readers: a caller's results then stay in registers across the end of the search.
    ~ComponentsImplementing()
    {
        if (m_List != nullptr)
            ReleaseList();
    }
    ComponentsImplementing(const ComponentsImplementing&) = delete;
    ComponentsImplementing& operator=(const ComponentsImplementing&) = delete;

    int32_t GetCount() const { return m_Count; }
    OxlenEngine::Component* operator[](int32_t index) const
    {
        return m_List != nullptr ? (*m_List)[index]
                                 : static_cast<OxlenEngine::Component*>(m_Inline[static_cast<size_t>(index)]);
    }

private:
    void ReleaseList();

    static constexpr size_t kInline = 8;
    // On the stack, which the collector scans; the search writes the matches' script objects here itself (a
    // copy from a buffer of its own would read them back wider than they were written, a stall).
    ScriptingObject* m_Inline[kInline];
    int32_t m_Count = 0;
    ScriptingList<OxlenEngine::Component*>* m_List = nullptr;
};

void RegisterLayoutRebuilder(script_runtime::ImageBuilder& image);
} // namespace UIPackage
