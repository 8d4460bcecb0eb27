/*
 * Registers the abstract component base with its overridable engine hooks, and answers whether a
 * component's engine object still exists.
 */
#include "ui_package/event_system/UIBehaviour.h"

#include "Platform/script_runtime/Registration.h"
#include "ui_package/UIPackageImage.h"
#include "ui_package/core/EngineNull.h"

namespace UIPackage
{
// The script object can outlive its engine object, so this may be a valid pointer when the result
// is true; a plain null test would miss that.
bool UIBehaviour::IsDestroyed()
{
    return IsEngineNull(this);
}

void RegisterUIBehaviour(script_runtime::ImageBuilder& image)
{
    // Hooks are visible to subclasses but not to outside callers. IsActive is virtual too, but
    // public, since other code asks it.
    constexpr uint16_t kHook = kMethodAttributeFamily | kMethodAttributeVirtual;
    using B = UIBehaviour;
    // The names must match the engine's messages exactly, as the engine calls the hooks by name.
    image
        .Class<B, OxlenEngine::MonoBehaviour>(kEventSystemsNamespace, "UIBehaviour",
                                              kTypeAttributePublic | kTypeAttributeAbstract)
        .Constructor<&B::Construct>()
        .Method<&B::Awake>("Awake", kHook)
        .Method<&B::OnEnable>("OnEnable", kHook)
        .Method<&B::Start>("Start", kHook)
        .Method<&B::OnDisable>("OnDisable", kHook)
        .Method<&B::OnDestroy>("OnDestroy", kHook)
        .Method<&B::IsActive>("IsActive", kMethodAttributePublic | kMethodAttributeVirtual)
        .Method<&B::OnRectTransformDimensionsChange>("OnRectTransformDimensionsChange", kHook)
        .Method<&B::OnBeforeTransformParentChanged>("OnBeforeTransformParentChanged", kHook)
        .Method<&B::OnTransformParentChanged>("OnTransformParentChanged", kHook)
        .Method<&B::OnDidApplyAnimationProperties>("OnDidApplyAnimationProperties", kHook)
        .Method<&B::OnCanvasGroupChanged>("OnCanvasGroupChanged", kHook)
        .Method<&B::OnCanvasHierarchyChanged>("OnCanvasHierarchyChanged", kHook)
        .Method<&B::IsDestroyed>("IsDestroyed");
}
} // namespace UIPackage
