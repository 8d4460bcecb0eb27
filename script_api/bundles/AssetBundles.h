#pragma once
#include "script_api/coroutines/YieldInstructions.h"
#include "script_api/objects/EngineObjectHandles.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
// A loaded asset bundle's handle.
struct AssetBundle : Object
{
    static constexpr const char* kNullNameText = "The name of the asset to load is null.";
    static constexpr const char* kEmptyNameText = "The name of the asset to load is empty.";
    static constexpr const char* kNullTypeText = "The type of the asset to load is null.";

    // The first asset of the name and type. Checked before any engine call: a null name and a null type
    // raise System.NullReferenceException, an empty name System.ArgumentException.
    Object* LoadAsset(ScriptingString* name, ScriptingObject* type);

    // Bindings.
    Object* LoadAsset_Internal(ScriptingString* name, ScriptingObject* type);
    // Every asset of the name and type (the whole bundle for ""), unchecked.
    ScriptingArrayOf<Object*>* LoadAssetWithSubAssets_Internal(ScriptingString* name, ScriptingObject* type);
};

// The request that creates a bundle; its operation holds the bundle once loaded.
struct AssetBundleCreateRequest : AsyncOperation
{
    void Construct() { AsyncOperation::Construct(); }
    // Null while the request has no operation.
    AssetBundle* get_assetBundle();
    void DisableCompatibilityChecks();
};

// The request that loads an asset of a bundle: the bundle, the asset's path and type after the operation
// pointer.
struct AssetBundleLoadRequest : AsyncOperation
{
    AssetBundle* m_AssetBundle;
    ScriptingString* m_Path;
    ScriptingObject* m_Type;

    void Construct() { AsyncOperation::Construct(); }
    // A request without a bundle raises System.NullReferenceException from both.
    Object* get_asset();
    ScriptingArrayOf<Object*>* get_allAssets();
};

// AssetBundle and both requests.
void RegisterAssetBundles(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
