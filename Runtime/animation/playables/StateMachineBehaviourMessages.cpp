/*
 * Runs the script methods of state machine behaviours for one message. Both public functions go
 * through one template, which looks up the behaviour indices under an ID and a layer, turns each
 * index into an instance ID and then an object, and invokes the method in the message's slot. The
 * called scripts may take the controller memory away, so the sender is checked again before each
 * behaviour. The return value reports a thrown exception, while invoked reports that a method was
 * called at all.
 */
#include "Runtime/animation/playables/StateMachineBehaviourMessages.h"

#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/animation/animator/Animator.h"
#include "Runtime/animation/playables/AnimatorControllerPlayable.h"
#include "Runtime/animation/vantor/controller/StateMachineRecords.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/objects/classes/DynamicCast.h"
#include "Runtime/objects/registry/ObjectRegistry.h"

namespace
{
// The method slot of a message bit; -1 for any other value.
int32_t MessageSlot(uint32_t message)
{
    // The state methods lie in consecutive slots from OnStateEnter on, so the offsets depend on
    // the slot order. A message has to come in as a single bit.
    switch (message)
    {
    case vantor::kStateMessageEnter:
        return kSlotOnStateEnter;
    case vantor::kStateMessageExit:
        return kSlotOnStateEnter + 1;
    case vantor::kStateMessageUpdate:
        return kSlotOnStateEnter + 2;
    case vantor::kStateMessageMove:
        return kSlotOnStateEnter + 3;
    case vantor::kStateMessageIK:
        return kSlotOnStateEnter + 4;
    case vantor::kStateMessageMachineEnter:
        return kSlotOnStateEnter + 5;
    case vantor::kStateMessageMachineExit:
        return kSlotOnStateMachineExit;
    default:
        return -1;
    }
}

// Adds the message's own arguments after the Animator's managed object.
template <typename AddArguments>
bool SendMessage(const StateMachineBehaviourSender& sender, uint32_t id, int32_t layerIndex, uint32_t message,
                 int32_t playableParameterCount, AddArguments addArguments, bool* invoked)
{
    if (!IsSenderValid(sender))
        return false;
    uint32_t indexCount = 0;
    const uint32_t* indices = sender.sender->FindBehaviourIndices(id, layerIndex, indexCount);
    bool threw = false;
    for (uint32_t i = 0; i < indexCount; ++i)
    {
        if (!IsSenderValid(sender))
            break;
        uint32_t idCount = 0;
        // The instance IDs are fetched anew for each behaviour, because a script called in the
        // round before may have changed them.
        const int32_t* ids = sender.sender->GetBehaviourInstanceIDs(idCount);
        if (indices[i] >= idCount || ids[indices[i]] == 0)
            continue;
        auto* behaviour = DynamicCast<MonoBehaviour>(DereferencePPtr(ids[indices[i]]));
        if (behaviour == nullptr || behaviour->GetInstance() == nullptr || !behaviour->GetEnabled())
            continue;
        const int32_t slot = MessageSlot(message);
        if (slot < 0)
        {
            WarningStringObject(Format("Unknow Message ID: %x", message).c_str(),
                                sender.animator != nullptr ? sender.animator->GetInstanceID() : 0);
            continue;
        }
        // A behaviour without this method is passed by and does not count as invoked.
        const ScriptingMethod method = behaviour->GetMethod(slot);
        if (method == nullptr)
            continue;
        ScriptingInvocation invocation(method);
        invocation.target = behaviour->GetInstance();
        invocation.logObjectID = behaviour->GetInstanceID();
        invocation.Arguments().AddObject(GetOrCreateScriptingWrapper(sender.animator));
        addArguments(invocation.Arguments());
        // The playable goes last, and only to a method that declares the full parameter count, 4
        // for state messages and 3 for sub-state-machine messages.
        if (ScriptingMethodGetParameterCount(method) == playableParameterCount)
            invocation.Arguments().AddObject(sender.playable != nullptr ? sender.playable->GetScriptObject()
                                                                        : nullptr);
        // A behaviour cannot destroy objects immediately from inside a message: its Animator, the playable
        // that sends and the state machine that steps are still in use when it returns.
        ScriptingObject* exception = nullptr;
        // The earlier value is put back instead of false, so a message sent from inside another
        // one leaves the outer one's ban in force.
        const bool wasForbidden = IsDestroyImmediateForbidden();
        SetDestroyImmediateForbidden(true);
        invocation.Invoke(&exception);
        SetDestroyImmediateForbidden(wasForbidden);
        if (invoked != nullptr)
            *invoked = true;
        threw = threw || exception != nullptr;
    }
    return threw;
}
} // namespace

bool SendStateMessage(const StateMachineBehaviourSender& sender, const AnimatorStateInfo& info,
                      int32_t layerIndex, uint32_t message, bool* invoked)
{
    // The arguments take this copy's address, so it has to live until the last behaviour was
    // called.
    AnimatorStateInfo copy = info;
    return SendMessage(
        sender, static_cast<uint32_t>(info.fullPathHash), layerIndex, message, 4,
        [&](ScriptingArguments& arguments)
        {
            arguments.AddStruct(&copy);
            arguments.AddInt(layerIndex);
        },
        invoked);
}

bool SendStateMachineMessage(const StateMachineBehaviourSender& sender, uint32_t stateMachineID,
                             int32_t layerIndex, uint32_t message)
{
    // The ID serves twice, as the lookup key and as the script's argument.
    return SendMessage(
        sender, stateMachineID, layerIndex, message, 3,
        [&](ScriptingArguments& arguments) { arguments.AddInt(static_cast<int32_t>(stateMachineID)); },
        nullptr);
}
