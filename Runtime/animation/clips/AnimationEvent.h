#pragma once
#include "Runtime/foundation/strings/EngineString.h"
#include "Runtime/objects/Object.h"
#include "Runtime/objects/registry/PPtr.h"

#include <cstdint>

class AnimationState;
struct AnimatorStateInfo;
struct AnimatorClipInfo;

// One event of a clip: at its time the method named by functionName is called on the script behaviours of
// the animated game object, with one of the parameters chosen by the method's parameter type. While the
// event fires, the firing legacy state or the Animator's state and clip records are attached.
//
// Stored form ("AnimationEvent"): "time", "functionName", "data" (the string parameter),
// "objectReferenceParameter", "floatParameter", "intParameter", "messageOptions".
struct AnimationEvent
{
    float time = 0.0f;
    EngineString functionName;
    EngineString stringParameter;
    PPtr<Object> objectReferenceParameter;
    float floatParameter = 0.0f;
    int32_t intParameter = 0;
    int32_t messageOptions = 0;

    // Set only while the event fires.
    AnimationState* stateSender = nullptr;
    const AnimatorStateInfo* stateInfo = nullptr;
    const AnimatorClipInfo* clipInfo = nullptr;

    static const char* GetTypeString() { return "AnimationEvent"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(time, "time");
        transfer.Transfer(functionName, "functionName");
        transfer.Transfer(stringParameter, "data");
        transfer.Transfer(objectReferenceParameter, "objectReferenceParameter");
        transfer.Transfer(floatParameter, "floatParameter");
        transfer.Transfer(intParameter, "intParameter");
        transfer.Transfer(messageOptions, "messageOptions");
    }
};
