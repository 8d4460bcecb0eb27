/*
 * Numbers a data file's objects in the order they are added and finds them again by that number.
 */
#include "tools/datafolder/FileObjects.h"

#include "Runtime/objects/gameobject/GameObject.h"

void AddObject(FileObjects& objects, Object& object)
{
    // The size is read before the append, so path IDs run from 1: the third object gets 3.
    objects.emplace_back(static_cast<int64_t>(objects.size()) + 1, &object);
}

void AddGameObject(FileObjects& objects, GameObject& gameObject)
{
    AddObject(objects, gameObject);
    for (size_t index = 0; index < gameObject.GetComponentCount(); ++index)
        AddObject(objects, gameObject.GetComponentAtIndex(index));
}

Object* FindFileObject(const FileObjects& objects, int64_t pathID)
{
    for (const auto& [objectPathID, object] : objects)
        if (objectPathID == pathID)
            return object;
    return nullptr;
}
