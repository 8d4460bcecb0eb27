/*
 * Gives each editor asset hook a typed call over the common delegate invocation. An Invoke packs
 * its arguments into an array, passes it to InvokeWithArguments and casts the result to the hook's
 * return type; the registration makes the delegate classes known to the script image.
 */
#include "sprite_ui/sprites/AssetHooks.h"

#include "script_api/delegates/DelegateClass.h"

namespace SpriteUI
{
namespace api = OxlenEngine;

api::Object* LoadAssetAtPathDelegate::Invoke(ScriptingString* path, ScriptingObject* type)
{
    // The order must follow the delegate's signature, path before type, since the array carries no
    // names or types.
    void* arguments[] = {path, type};
    return static_cast<api::Object*>(InvokeWithArguments(arguments));
}

ScriptingString* GUIDToAssetPathDelegate::Invoke(ScriptingString* guid)
{
    void* arguments[] = {guid};
    return static_cast<ScriptingString*>(InvokeWithArguments(arguments));
}

ScriptingString* AssetPathToGUIDDelegate::Invoke(ScriptingString* path)
{
    void* arguments[] = {path};
    return static_cast<ScriptingString*>(InvokeWithArguments(arguments));
}

ScriptingString* AssetPathOfObjectDelegate::Invoke(api::Object* object)
{
    void* arguments[] = {object};
    // The cast is unchecked, so the bound method has to return a string, as the signature says.
    return static_cast<ScriptingString*>(InvokeWithArguments(arguments));
}

api::Object* LoadTextureAtPathDelegate::Invoke(ScriptingString* path, ScriptingObject* type)
{
    void* arguments[] = {path, type};
    return static_cast<api::Object*>(InvokeWithArguments(arguments));
}

void RegisterAssetHooks(script_runtime::ImageBuilder& image)
{
    api::RegisterDelegateClass<LoadAssetAtPathDelegate>(image, "", "LoadAssetAtPathDelegate");
    api::RegisterDelegateClass<GUIDToAssetPathDelegate>(image, "", "GUIDToAssetPathDelegate");
    api::RegisterDelegateClass<AssetPathToGUIDDelegate>(image, "", "AssetPathToGUIDDelegate");
    api::RegisterDelegateClass<AssetPathOfObjectDelegate>(image, "", "AssetPathOfObjectDelegate");
    api::RegisterDelegateClass<LoadTextureAtPathDelegate>(image, "", "LoadTextureAtPathDelegate");
}
} // namespace SpriteUI
