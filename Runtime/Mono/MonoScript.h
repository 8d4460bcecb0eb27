#pragma once
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/TextAsset.h"
#include "Runtime/foundation/hash/Hash128.h"

// The script asset: names one script class (assembly file, namespace, class name) with its execution order
// and a hash of its serialized properties, and holds the shared method cache of the class its names
// resolve to (rebuilt at every awake).
//
// Stored form: "Base" version 4: the named-object part, "m_ExecutionOrder" ("int", meta 16),
// "m_PropertiesHash" ("Hash128", meta 16), "m_ClassName", "m_Namespace", "m_AssemblyName" ("string", meta
// 16, each aligned) and "m_IsEditorScript" ("bool", meta 1, not aligned).
class MonoScript : public TextAsset
{
    OXLEN_CLASS(MonoScript, TextAsset)
    static constexpr uint32_t kFieldMetaFlags = 16;
    static constexpr uint32_t kEditorFlagMetaFlags = 1;

public:
    MonoScript(MemoryLabel label, ObjectCreationMode mode) : TextAsset(label, mode) {}

    void CleanupBeforeDestroy() override;
    // Rebuilds the cache unless the mode has bit value 2.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void AwakeFromLoadThreaded() override;
    // Scripts are never unloaded as unused assets.
    bool IgnoreInUnusedAssetScan() const override { return true; }
    EngineString GetDisplayName() const override { return GetName(); }
    const EngineString& GetScriptClassName() const override { return m_ClassName; }

    OXLEN_DECLARE_TRANSFER

    // Null without a cache or when the class was not found.
    ScriptingClass* GetScriptClass() const
    {
        return m_ScriptCache != nullptr ? m_ScriptCache->scriptClass : nullptr;
    }
    // The cache's script type; -1 without a cache.
    int32_t GetScriptType() const { return m_ScriptCache != nullptr ? m_ScriptCache->scriptType : -1; }
    MonoScriptCache* GetScriptCache() const { return m_ScriptCache; }
    // "Namespace.Class", or the class name alone in the global namespace.
    EngineString GetScriptFullClassName() const;
    // Resolves the class by the script's names and holds the cache of what it resolves to (a missing
    // class still gets a cache, of type -7).
    void RebuildScriptCache();
    // Sets the text and the names, zeroes the properties hash and registers the script with the manager.
    void Init(const EngineString& script, const EngineString& className, const EngineString& namespaceName,
              const EngineString& assemblyName, bool isEditorScript);

    int32_t GetExecutionOrder() const { return m_ExecutionOrder; }
    void SetExecutionOrder(int32_t order) { m_ExecutionOrder = order; }
    const EngineString& GetNamespace() const { return m_Namespace; }
    const EngineString& GetAssemblyName() const { return m_AssemblyName; }
    const Hash128& GetPropertiesHash() const { return m_PropertiesHash; }
    bool IsEditorScript() const { return m_IsEditorScript; }

private:
    // Old data names the assembly by an identifier: the engine's two special ones map to their files and
    // namespaces, any other T to "Assembly - T.dll".
    void RewriteOldAssemblyIdentifier();

    int32_t m_ExecutionOrder = 0;
    Hash128 m_PropertiesHash = {};
    MonoScriptCache* m_ScriptCache = nullptr;
    EngineString m_ClassName;
    EngineString m_Namespace;
    EngineString m_AssemblyName;
    bool m_IsEditorScript = false;
};

void RegisterMonoScriptClass();

// The object as a script asset (class 115); null for null and for any other object.
MonoScript* ToMonoScript(Object* object);

// A script asset for a class that has none, made at run time and woken (mode 4).
MonoScript* CreateMonoScriptForClass(ScriptingClass* scriptClass);
