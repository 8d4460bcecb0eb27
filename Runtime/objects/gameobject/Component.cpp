/*
 * Implements what a component does through its game object: its name and its messages are the game
 * object's, reached through the back pointer. That pointer is tested on each use because a
 * component may be detached.
 */
#include "Runtime/objects/gameobject/Component.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/gameobject/ComponentRules.h"
#include "Runtime/objects/gameobject/GameObject.h"

void Component::CheckConsistency()
{
    GameObject* gameObject = GetGameObject();
    // An index of -1 means that the game object's list lacks this component although the component
    // points to it; the call below restores the missing half of the link.
    if (gameObject == nullptr || gameObject->GetComponentIndex(this) != -1)
        return;
    EngineString message =
        Format("CheckConsistency: GameObject does not reference component %s. Fixing.", GetClassName());
    // Reported against the game object's ID, not the component's.
    ErrorStringObject(message.c_str(), gameObject->GetInstanceID());
    gameObject->AddComponentInternal(this);
}

const char* Component::GetName() const
{
    GameObject* gameObject = GetGameObject();
    return gameObject != nullptr ? gameObject->GetName() : GetClassName();
}

void Component::SetName(const char* name)
{
    if (GameObject* gameObject = GetGameObject())
        gameObject->SetName(name);
}

void Component::SendMessage(const EngineMessage& message, MessageData& data)
{
    if (GameObject* gameObject = GetGameObject())
        gameObject->SendMessage(message, data);
}

// The component rule tables go with the classes they were expanded over.
void RegisterComponentClass()
{
    RegisterClassOf<Component>(nullptr, nullptr, &CleanupComponentRules);
}
