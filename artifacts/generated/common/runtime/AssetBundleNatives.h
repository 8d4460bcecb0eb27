#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "Runtime/Mono/ScriptingBindings.h"
#include "Runtime/serialization/loading/AsyncOperation.h"

#include <cstdint>

// The engine half of a bundle creation request as its script natives read it: the loaded bundle's instance
// ID (0 until loaded) and whether the bundle's runtime compatibility is checked (set by default). The engine
// makes no bundles from downloaded data or files yet, so only its natives and their tests use it.
class AssetBundleCreateOperation final : public AsyncOperation
{
public:
    AssetBundleCreateOperation() : AsyncOperation(kMemFile) {}

    bool IsDone() const override { return bundleInstanceID != 0; }
    float GetProgress() const override { return IsDone() ? 1.0f : 0.0f; }

    int32_t bundleInstanceID = 0;
    bool checkCompatibility = true;
};

// The natives of OxlenEngine.AssetBundle and AssetBundleCreateRequest.
namespace asset_bundle_natives
{
// The first asset of the name whose script object is of the type, wrapped; null when none is.
ScriptingObject* LoadAssetInternal(ScriptingObject* self, BindingString name, ScriptingObject* type);
// A new OxlenEngine.Object array of every such asset ("" searches the whole bundle).
ScriptingArray* LoadAssetWithSubAssetsInternal(ScriptingObject* self, BindingString name,
                                               ScriptingObject* type);
// Null without an operation; else the bundle of the held instance ID (loaded when needed), wrapped.
ScriptingObject* GetAssetBundle(ScriptingObject* self);
void DisableCompatibilityChecks(ScriptingObject* self);
} // namespace asset_bundle_natives
