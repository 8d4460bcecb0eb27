#pragma once
#include "Runtime/objects/EditorExtension.h"
#include "Runtime/objects/NamedObject.h"
#include "Runtime/objects/behaviours/Behaviour.h"
#include "Runtime/objects/delayedcalls/DelayedCallManager.h"
#include "Runtime/objects/gameobject/Component.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/managers/GameManager.h"
#include "Runtime/objects/tags/TagManager.h"
#include "Runtime/objects/transform/RectTransform.h"
#include "Runtime/objects/transform/Transform.h"

// Registers the object model's own classes, as the engine's class table (in the player library) does
// among the others; for tests and benchmarks of the object model and the libraries below the player.
inline void RegisterObjectModelClasses()
{
    RegisterNamedObjectClass();
    RegisterEditorExtensionClass();
    RegisterGlobalGameManagerClass();
    RegisterGameManagerClass();
    RegisterComponentClass();
    RegisterBehaviourClass();
    RegisterRectTransformClass();
    RegisterTransformClass();
    RegisterGameObjectClass();
    RegisterLevelGameManagerClass();
    RegisterTagManagerClass();
    RegisterDelayedCallManagerClass();
}
