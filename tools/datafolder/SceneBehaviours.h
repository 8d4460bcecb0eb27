#pragma once

struct DataFolderContent;
class GameObject;

// The script instance of a new behaviour of the image's class on the game object, its script asset added to
// the shared assets; null, with a report, when the class does not give an instance. Needs the script runtime
// with the image and an awake script manager that lists it.
void* AddScriptBehaviour(DataFolderContent& content, GameObject& gameObject, const char* imageName,
                         const char* className);
// The same for a class of the script namespace.
void* AddScriptBehaviour(DataFolderContent& content, GameObject& gameObject, const char* imageName,
                         const char* namespaceName, const char* className);
