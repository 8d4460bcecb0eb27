#pragma once
#include "script_api/delegates/Delegate.h"
#include "script_api/objects/EngineObjectHandles.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace SpriteUI
{
// The editor asset hooks through which the kit's atlas members reach editor assets; the caller gives them and
// a member calls only those given. The game never calls them.

// (path, System.Type) → the asset of that type at the path.
struct LoadAssetAtPathDelegate : OxlenEngine::Delegate
{
    OxlenEngine::Object* Invoke(ScriptingString* path, ScriptingObject* type);
};

// (asset identifier) → its asset path.
struct GUIDToAssetPathDelegate : OxlenEngine::Delegate
{
    ScriptingString* Invoke(ScriptingString* guid);
};

// (asset path) → its asset identifier.
struct AssetPathToGUIDDelegate : OxlenEngine::Delegate
{
    ScriptingString* Invoke(ScriptingString* path);
};

// (engine object) → its asset path.
struct AssetPathOfObjectDelegate : OxlenEngine::Delegate
{
    ScriptingString* Invoke(OxlenEngine::Object* object);
};

// (path, System.Type) → the texture at the path whose size turns pixels into UVs.
struct LoadTextureAtPathDelegate : OxlenEngine::Delegate
{
    OxlenEngine::Object* Invoke(ScriptingString* path, ScriptingObject* type);
};

void RegisterAssetHooks(script_runtime::ImageBuilder& image);
} // namespace SpriteUI
