/*
 * Adapts the plugin-message service to the script runtime: it boxes numbers, makes strings and
 * object arrays, and sends the finished argument to a game object, with script objects crossing
 * the interface as void pointers.
 */
#include "Runtime/Mono/PluginMessageScripts.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Registration.h"
#include "Runtime/Mono/ScriptMessages.h"

namespace
{
class RuntimePluginMessageScripts final : public PluginMessageScriptService
{
public:
    void* BoxInt32(int32_t value) override { return script_runtime::BoxValue(value); }
    void* BoxFloat(float value) override { return script_runtime::BoxValue(value); }
    void* NewString(const char* text, uint32_t length) override
    {
        return ScriptingStringNewLength(text, length);
    }
    void* NewObjectArray(int32_t count) override
    {
        // The element class is the root object class and the element size that of a reference, so
        // one array can hold boxed numbers, strings and other objects together.
        return ScriptingArrayNew(script_runtime::ClassOf<ScriptingObject>(), sizeof(ScriptingObject*),
                                 static_cast<uint32_t>(count));
    }
    void SetArrayElement(void* array, int32_t index, void* value) override
    {
        ScriptingArraySetObject(static_cast<ScriptingArray*>(array), index,
                                static_cast<ScriptingObject*>(value));
    }
    bool SendScriptMessageToGameObject(GameObject& object, const char* method, void* argument) override
    {
        return SendMessageToGameObject(object, method, static_cast<ScriptingObject*>(argument));
    }
};
} // namespace

PluginMessageScriptService& GetPluginMessageScripts()
{
    // Built on the first call; later calls return the same object, which has no fields of its own.
    static RuntimePluginMessageScripts service;
    return service;
}
