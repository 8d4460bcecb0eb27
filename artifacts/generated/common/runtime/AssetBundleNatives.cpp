#include "artifacts/generated/common/runtime/AssetBundleNatives.h"

#include "Platform/script_runtime/Registration.h"
#include "Runtime/Mono/ScriptingApi.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/serialization/bundles/AssetBundle.h"
#include "script_api/coroutines/YieldInstructions.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <vector>

namespace asset_bundle_natives
{
namespace
{
AssetBundleCreateOperation* OperationOf(ScriptingObject* self)
{
    auto* handle = static_cast<OxlenEngine::AsyncOperation*>(RaiseNullReferenceIfNull(self));
    return static_cast<AssetBundleCreateOperation*>(static_cast<AsyncOperation*>(handle->m_Ptr));
}
} // namespace

ScriptingObject* LoadAssetInternal(ScriptingObject* self, BindingString name, ScriptingObject* type)
{
    AssetBundle* bundle = ScriptingObjectToObject<AssetBundle>(self);
    return GetOrCreateScriptingWrapper(bundle->LoadAsset(BindingString::ToUtf8(name).c_str(), type));
}

ScriptingArray* LoadAssetWithSubAssetsInternal(ScriptingObject* self, BindingString name,
                                               ScriptingObject* type)
{
    AssetBundle* bundle = ScriptingObjectToObject<AssetBundle>(self);
    std::vector<Object*> assets;
    bundle->LoadAssetWithSubAssets(BindingString::ToUtf8(name).c_str(), type, assets);
    ScriptingArray* array = ScriptingArrayNew(script_runtime::ClassOf<OxlenEngine::Object>(),
                                              sizeof(ScriptingObject*), static_cast<uint32_t>(assets.size()));
    for (size_t i = 0; i < assets.size(); ++i)
        ScriptingArraySetObject(array, static_cast<int32_t>(i), GetOrCreateScriptingWrapper(assets[i]));
    return array;
}

ScriptingObject* GetAssetBundle(ScriptingObject* self)
{
    AssetBundleCreateOperation* operation = OperationOf(self);
    return operation != nullptr ? GetScriptingWrapperForInstanceID(operation->bundleInstanceID) : nullptr;
}

void DisableCompatibilityChecks(ScriptingObject* self)
{
    if (AssetBundleCreateOperation* operation = OperationOf(self))
        operation->checkCompatibility = false;
}
} // namespace asset_bundle_natives
