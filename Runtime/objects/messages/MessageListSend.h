#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/objects/messages/EngineMessage.h"
#include "Runtime/objects/messages/MessageData.h"

class Object;

// Sends the message to each object of a list, from the last to the first: a game object's components get
// it, a component passes it to the components of its game object, other objects and null entries get
// nothing. The list is read again after every send, so objects that a handler removes from it are skipped
// and every remaining one is reached once.
void SendMessageToList(const dynamic_array<Object*>& objects, const EngineMessage& message,
                       MessageData& data);
