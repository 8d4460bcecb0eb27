#pragma once
#include "Platform/script_runtime/CoreTypes.h"

namespace OxlenEngine
{
struct GameObject;
}

namespace UIPackage
{
// The animator triggers of a selectable's animation transition, until the script API has the Animator: a
// temporary interface (docs/seams.md) that the library bringing the Animator's script side replaces with
// direct calls. Without a service the animation transition does nothing.
class UIAnimatorTriggers
{
public:
    virtual ~UIAnimatorTriggers() = default;
    // The game object has an Animator that is active and enabled and has a runtime animator controller.
    virtual bool HasController(OxlenEngine::GameObject* gameObject) = 0;
    virtual void SetTrigger(OxlenEngine::GameObject* gameObject, ScriptingString* name) = 0;
    virtual void ResetTrigger(OxlenEngine::GameObject* gameObject, ScriptingString* name) = 0;
};
} // namespace UIPackage
