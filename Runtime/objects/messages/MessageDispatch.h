#pragma once
#include "Runtime/objects/messages/EngineMessage.h"
#include "Runtime/objects/messages/MessageData.h"

#include <cstddef>
#include <cstdint>

class Component;

// A class's handler of a message: (the receiving component, the message index, the data).
using MessageHandler = void (*)(Component* component, int32_t messageIndex, MessageData& data);
// A generic handler's query whether it handles the message for that component.
using CanHandleMessageQuery = bool (*)(Component* component, int32_t messageIndex, MessageData& data);

// The message dispatch: at engine start every message that takes part in dispatch gets an index (in the
// byte order of the names), classes register their handlers, and the dispatch table is built: a bit
// matrix of messages by class IDs telling in one bit test whether a class handles a message, plus the
// handlers to call. Handlers are inherited by derived classes that have none of their own.

// Creates the table and the per-class handler records and gives the static message records their
// indices; conflicting definitions of one name are reported and the first definition kept.
void CreateMessageDispatchTable();
// The same over another set of records (the static records keep their indices).
void CreateMessageDispatchTable(EngineMessage* const* records, size_t count);
// Frees the table and the per-class records (the clean-up of the game object class).
void DestroyMessageDispatchTable();

// Stores the class's handler and the parameter kind it expects for the message (0: not stated). A
// message without an index is not dispatched, so nothing is stored for it.
void RegisterMessageCallback(int32_t classID, const EngineMessage& message, MessageHandler handler,
                             int32_t parameterKind);
// Stores the class's generic handler, used for messages that scripts may receive, and its query.
void RegisterGenericMessageHandler(int32_t classID, MessageHandler handler, CanHandleMessageQuery canHandle);

// Builds the dispatch bits from the registered handlers (after the classes' post-initialise functions).
// A class that states another parameter kind for a message than the message's own is reported and does
// not receive that message. Handlers registered afterwards reach no message.
void BuildMessageDispatch();

// The table's copies of the indexed messages.
int32_t GetMessageCount();
const char* GetMessageName(int32_t messageIndex);
int32_t GetMessageParameterKind(int32_t messageIndex);
const EngineMessage* GetMessageByIndex(int32_t messageIndex);

// Whether objects of the class receive the message: its dispatch bit. False for a class or message
// outside the table.
bool ClassHandlesMessage(int32_t classID, int32_t messageIndex);
// Sets or clears the class's dispatch bit: a subsystem stops a message reaching every object of a class
// while it moves them itself, and lets it through again after. Its handlers stay registered; a class without
// a fitting handler is not switched on, and a class or message outside the table is left alone.
void SetClassHandlesMessage(int32_t classID, int32_t messageIndex, bool handles);
// Whether the component would act on the message: its class handles it with a handler of its own, or
// through its generic handler (for a message scripts may receive) whose query, asked with empty data,
// answers true.
bool ComponentWillHandleMessage(Component* component, int32_t messageIndex);

// Calls the component's handler when its class handles the message.
void SendMessageToComponent(Component* component, const EngineMessage& message, MessageData& data);
