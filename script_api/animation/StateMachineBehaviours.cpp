/*
 * Registers the state machine behaviour base, the sharing attribute and the controller playable as
 * script classes, with no engine calls of its own.
 */
#include "script_api/animation/StateMachineBehaviours.h"

#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Runtime.h"

namespace OxlenEngine
{
void RegisterStateMachineBehaviours(script_runtime::ImageBuilder& image)
{
    image.Class<StateMachineBehaviour, ScriptableObject>("OxlenEngine", "StateMachineBehaviour");
    script_runtime::ClassBuilder<SharedBetweenAnimatorsAttribute> attribute =
        image.Class<SharedBetweenAnimatorsAttribute, ScriptingObject>("OxlenEngine",
                                                                      "SharedBetweenAnimatorsAttribute");
    attribute.Constructor<&SharedBetweenAnimatorsAttribute::Construct>();
    ScriptingImage* coreLibrary = script_runtime::GetCoreLibrary();
    // The attribute is built on the plain object base and then moved under System.Attribute, which
    // is looked up by name in the core library. Without both classes at hand the first parent
    // stays.
    if (attribute.Get() != nullptr && coreLibrary != nullptr)
        attribute.Get()->parent = coreLibrary->FindClass("System", "Attribute");
    image.Class<Experimental::Director::AnimatorControllerPlayable, Experimental::Director::Playable>(
        "OxlenEngine.Experimental.Director", "AnimatorControllerPlayable");
}
} // namespace OxlenEngine
