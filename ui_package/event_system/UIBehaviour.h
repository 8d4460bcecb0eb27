#pragma once
#include "script_api/objects/EngineObjectHandles.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace UIPackage
{
// The base of every component of the package: the engine's hooks as overridable operations, in slot order
// (the engine calls them by their message names), and the two queries every component asks of itself.
struct UIBehaviour : OxlenEngine::MonoBehaviour
{
    void Construct() { OxlenEngine::MonoBehaviour::Construct(); }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Enabled and on a game object active in the hierarchy.
    virtual bool IsActive() { return get_isActiveAndEnabled(); }
    virtual void OnRectTransformDimensionsChange() {}
    virtual void OnBeforeTransformParentChanged() {}
    virtual void OnTransformParentChanged() {}
    virtual void OnDidApplyAnimationProperties() {}
    virtual void OnCanvasGroupChanged() {}
    virtual void OnCanvasHierarchyChanged() {}

    // The component's engine object is gone (engine-null).
    bool IsDestroyed();
};

void RegisterUIBehaviour(script_runtime::ImageBuilder& image);
} // namespace UIPackage
