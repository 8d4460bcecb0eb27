#pragma once
#include "Runtime/objects/messages/EngineMessage.h"
#include "Runtime/objects/messages/MessageData.h"

// Sends the message to every game object that is active in the hierarchy. The game objects are taken
// first: those created during the sends get no message, and those destroyed meanwhile are skipped.
void SendMessageToActiveGameObjects(const EngineMessage& message, MessageData& data);
