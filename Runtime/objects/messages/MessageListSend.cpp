/*
 * Delivers one message to the listed objects, choosing the send call by what each object turns out
 * to be.
 */
#include "Runtime/objects/messages/MessageListSend.h"

#include "Runtime/objects/classes/DynamicCast.h"
#include "Runtime/objects/gameobject/Component.h"
#include "Runtime/objects/gameobject/GameObject.h"

#include <algorithm>

namespace
{
void SendMessageToObject(Object* object, const EngineMessage& message, MessageData& data)
{
    if (GameObject* gameObject = DynamicCast<GameObject>(object))
        gameObject->SendMessage(message, data);
    else if (Component* component = DynamicCast<Component>(object))
        component->SendMessage(message, data);
}
} // namespace

void SendMessageToList(const dynamic_array<Object*>& objects, const EngineMessage& message, MessageData& data)
{
    size_t position = objects.size();
    while (position > 0)
    {
        SendMessageToObject(objects[position - 1], message, data);
        // If a handler cuts a list of 5 down to 2 while index 4 is served, min(2, 4) resumes at
        // index 1 instead of reading past the end.
        position = std::min(objects.size(), position - 1);
    }
}
