#pragma once
#include "script_api/director/Playables.h"
#include "script_api/objects/EngineObjectHandles.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
// The base of the script behaviours an animator controller's states and sub-state-machines carry; the
// engine calls the state machine messages a derived class declares.
struct StateMachineBehaviour : ScriptableObject
{
};

// Marks a state machine behaviour class whose one instance all Animators share instead of each having a copy.
struct SharedBetweenAnimatorsAttribute : ScriptingObject
{
    void Construct() {}
};

namespace Experimental::Director
{
// The playable that plays an animator controller, handed to the state machine messages that take it.
struct AnimatorControllerPlayable : Playable
{
};
} // namespace Experimental::Director

void RegisterStateMachineBehaviours(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
