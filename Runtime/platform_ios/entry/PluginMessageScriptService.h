#pragma once
#include "Runtime/foundation/utility/ServiceSlot.h"

#include <cstdint>

class GameObject;

// What the delivery of native-plugin messages needs of the script runtime: script values (opaque script
// objects; null is none) and sending a method to a game object's scripts. Installed by the script runtime
// integration when the runtime starts (ServiceSlot<PluginMessageScriptService>); without one, messages are
// still found and dropped but no script is called.
class PluginMessageScriptService
{
public:
    virtual ~PluginMessageScriptService() = default;

    virtual void* BoxInt32(int32_t value) = 0;
    virtual void* BoxFloat(float value) = 0;
    virtual void* NewString(const char* text, uint32_t length) = 0;
    // An array of count elements of class System.Object, all null.
    virtual void* NewObjectArray(int32_t count) = 0;
    virtual void SetArrayElement(void* array, int32_t index, void* value) = 0;
    // False when no script of the object has such a method.
    virtual bool SendScriptMessageToGameObject(GameObject& object, const char* method, void* argument) = 0;
};
