/*
 * Forwards script calls on asset bundles and their two requests to engine functions held in one
 * table of named slots. LoadAsset checks its arguments before it goes to its binding, while the
 * sub-asset load goes straight to the engine. A load request has no binding of its own: its
 * getters hand the stored bundle, path and type to the AssetBundle methods. The slots start empty,
 * so they have to be filled through AssetBundleBindingSlots before a method that uses them is
 * called.
 */
#include "script_api/bundles/AssetBundles.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Registration.h"
#include "script_api/bindings/BindingSlotTable.h"

namespace OxlenEngine
{
namespace
{
// Each value is the index of its row in g_AssetBundleBindings: kGetAssetBundle is 2 and picks the
// third row. Enumerators and rows have to be added or moved together, or a call reaches another
// binding's function.
enum AssetBundleBinding
{
    kLoadAssetInternal,
    kLoadAssetWithSubAssetsInternal,
    kGetAssetBundle,
    kDisableCompatibilityChecks,
};

NamedBindingSlot g_AssetBundleBindings[] = {
    {"OxlenEngine.AssetBundle::LoadAsset_Internal(System.String,System.Type)", {}},
    {"OxlenEngine.AssetBundle::LoadAssetWithSubAssets_Internal(System.String,System.Type)", {}},
    {"OxlenEngine.AssetBundleCreateRequest::get_assetBundle()", {}},
    {"OxlenEngine.AssetBundleCreateRequest::DisableCompatibilityChecks()", {}},
};

using AssetLoad = ScriptingObject* (*)(ScriptingObject*, BindingString, ScriptingObject*);

// Turns a missing bundle into a script exception before a member is called on it. The return
// relies on the raise not coming back.
AssetBundle& RequireBundle(AssetBundle* bundle)
{
    if (bundle == nullptr)
        script_runtime::RaiseCoreException("System", "NullReferenceException", nullptr);
    return *bundle;
}
} // namespace

// Hands out the table itself, not a copy, so a slot filled through the span is the one the methods
// below call.
std::span<NamedBindingSlot> AssetBundleBindingSlots()
{
    return g_AssetBundleBindings;
}

Object* AssetBundle::LoadAsset(ScriptingString* name, ScriptingObject* type)
{
    // The null test has to precede the read of length. With both arguments null, the name is the
    // one reported.
    if (name == nullptr)
        script_runtime::RaiseCoreException("System", "NullReferenceException", kNullNameText);
    if (name->length == 0)
        script_runtime::RaiseCoreException("System", "ArgumentException", kEmptyNameText);
    if (type == nullptr)
        script_runtime::RaiseCoreException("System", "NullReferenceException", kNullTypeText);
    return LoadAsset_Internal(name, type);
}

Object* AssetBundle::LoadAsset_Internal(ScriptingString* name, ScriptingObject* type)
{
    return static_cast<Object*>(
        g_AssetBundleBindings[kLoadAssetInternal].Get<AssetLoad>()(this, BindingString{name}, type));
}

ScriptingArrayOf<Object*>* AssetBundle::LoadAssetWithSubAssets_Internal(ScriptingString* name,
                                                                        ScriptingObject* type)
{
    auto native = g_AssetBundleBindings[kLoadAssetWithSubAssetsInternal]
                      .Get<ScriptingArray* (*)(ScriptingObject*, BindingString, ScriptingObject*)>();
    // The cast is unchecked: the element type rests on what the binding returns.
    return static_cast<ScriptingArrayOf<Object*>*>(native(this, BindingString{name}, type));
}

AssetBundle* AssetBundleCreateRequest::get_assetBundle()
{
    auto native = g_AssetBundleBindings[kGetAssetBundle].Get<ScriptingObject* (*)(ScriptingObject*)>();
    return static_cast<AssetBundle*>(native(this));
}

void AssetBundleCreateRequest::DisableCompatibilityChecks()
{
    g_AssetBundleBindings[kDisableCompatibilityChecks].Get<void (*)(ScriptingObject*)>()(this);
}

// Keeps no result, so each read runs the load again. Going through LoadAsset also applies its
// checks to the stored path and type.
Object* AssetBundleLoadRequest::get_asset()
{
    return RequireBundle(m_AssetBundle).LoadAsset(m_Path, m_Type);
}

// Calls the binding directly, so unlike get_asset it lets a null or empty path through to the
// engine.
ScriptingArrayOf<Object*>* AssetBundleLoadRequest::get_allAssets()
{
    return RequireBundle(m_AssetBundle).LoadAssetWithSubAssets_Internal(m_Path, m_Type);
}

void RegisterAssetBundles(script_runtime::ImageBuilder& image)
{
    constexpr uint32_t kSealed = kTypeAttributePublic | kTypeAttributeSealed;
    constexpr uint16_t kPrivate = kMethodAttributePrivate;
    image.Class<AssetBundle, Object>("OxlenEngine", "AssetBundle", kSealed)
        .Method<&AssetBundle::LoadAsset>("LoadAsset")
        .Method<&AssetBundle::LoadAsset_Internal>("LoadAsset_Internal", kPrivate)
        .Method<&AssetBundle::LoadAssetWithSubAssets_Internal>("LoadAssetWithSubAssets_Internal", kPrivate);
    image.Class<AssetBundleCreateRequest, AsyncOperation>("OxlenEngine", "AssetBundleCreateRequest", kSealed)
        .Constructor<&AssetBundleCreateRequest::Construct>()
        .Method<&AssetBundleCreateRequest::get_assetBundle>("get_assetBundle")
        .Method<&AssetBundleCreateRequest::DisableCompatibilityChecks>("DisableCompatibilityChecks");
    // Construct leaves these three fields alone; they have to be set before either getter is read.
    image.Class<AssetBundleLoadRequest, AsyncOperation>("OxlenEngine", "AssetBundleLoadRequest", kSealed)
        .Field<&AssetBundleLoadRequest::m_AssetBundle>("m_AssetBundle", kFieldAttributePrivate)
        .Field<&AssetBundleLoadRequest::m_Path>("m_Path", kFieldAttributePrivate)
        .Field<&AssetBundleLoadRequest::m_Type>("m_Type", kFieldAttributePrivate)
        .Constructor<&AssetBundleLoadRequest::Construct>()
        .Method<&AssetBundleLoadRequest::get_asset>("get_asset")
        .Method<&AssetBundleLoadRequest::get_allAssets>("get_allAssets");
}
} // namespace OxlenEngine
