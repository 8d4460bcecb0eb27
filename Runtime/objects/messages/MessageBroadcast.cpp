/*
 * Broadcasts from a list of instance IDs and looks each one up again before its send, so no
 * pointer is kept across handlers that may destroy game objects.
 */
#include "Runtime/objects/messages/MessageBroadcast.h"

#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/registry/FindObjects.h"
#include "Runtime/objects/registry/ObjectRegistry.h"

void SendMessageToActiveGameObjects(const EngineMessage& message, MessageData& data)
{
    dynamic_array<int32_t> instanceIDs(kMemTempAlloc);
    FindAllDerivedObjectIDs(GameObject::kClassID, instanceIDs, false);
    for (int32_t instanceID : instanceIDs)
    {
        InstanceIDMap::const_iterator found = GetInstanceIDMap().find(instanceID);
        if (found == GetInstanceIDMap().end())
            continue;
        GameObject* gameObject = static_cast<GameObject*>(found->second);
        // Tested right before the send, so changes made by earlier handlers count.
        if (gameObject->IsActiveInHierarchy())
            gameObject->SendMessage(message, data);
    }
}
