#pragma once
#include <cstdint>
#include <utility>
#include <vector>

class GameObject;
class Object;

// The objects of one data file under their path IDs.
using FileObjects = std::vector<std::pair<int64_t, Object*>>;

// Adds the object under the next path ID (1 for the first).
void AddObject(FileObjects& objects, Object& object);
// Adds the game object, then each of its components.
void AddGameObject(FileObjects& objects, GameObject& gameObject);
// The object written under the path ID; null when there is none.
Object* FindFileObject(const FileObjects& objects, int64_t pathID);
