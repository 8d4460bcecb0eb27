#pragma once
#include "Runtime/foundation/utility/ServiceSlot.h"

#include <cstdint>

class Object;

// What the persistent manager asks of the script runtime when it produces a script behaviour (class 114)
// whose stored script reference names a script: the behaviour takes the script's instance ID and is bound
// to the script's class, so that its fields are read with the script's layout. Installed by the script
// runtime integration; without one nothing is bound.
class ScriptBehaviourBinding
{
public:
    virtual ~ScriptBehaviourBinding() = default;

    // The script is null when it is neither pending nor in memory: the behaviour then has no class.
    virtual void BindToScript(Object& behaviour, int32_t scriptInstanceID, Object* script) = 0;
};
