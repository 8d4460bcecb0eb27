/*
 * Stores the names that identify a script class and resolves them to a shared MonoScriptCache. The
 * names come from Transfer for stored scripts or from Init for scripts made at run time; neither
 * resolves them, so GetScriptClass gives null until an awake has called RebuildScriptCache. The
 * script owns one reference to its cache, taken on each rebuild and given back on the next one or
 * on cleanup.
 */
#include "Runtime/Mono/MonoScript.h"

#include "Runtime/Mono/MonoManager.h"
#include "Runtime/foundation/files/PathUtilities.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/classes/DynamicCast.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/serialization/transfer/TransferEntryPoints.h"

#include <type_traits>

namespace
{
constexpr uint16_t kMonoScriptVersion = 4;
// The awake of an object made at run time.
constexpr AwakeFromLoadMode kScriptAwakeMadeAtRunTime = AwakeFromLoadMode(4);
} // namespace

template <typename TransferFunction> void MonoScript::Transfer(TransferFunction& transfer)
{
    // Calls NamedObject and passes over TextAsset, the direct base, so what TextAsset would
    // transfer is not part of a stored script. The order of the fields below is the stored order.
    NamedObject::Transfer(transfer);
    transfer.SetVersion(kMonoScriptVersion);
    transfer.Transfer(m_ExecutionOrder, "m_ExecutionOrder", kFieldMetaFlags);
    transfer.Transfer(m_PropertiesHash, "m_PropertiesHash", kFieldMetaFlags);
    transfer.Transfer(m_ClassName, "m_ClassName", kFieldMetaFlags);
    transfer.Transfer(m_Namespace, "m_Namespace", kFieldMetaFlags);
    transfer.Transfer(m_AssemblyName, "m_AssemblyName", kFieldMetaFlags);
    transfer.Transfer(m_IsEditorScript, "m_IsEditorScript", kEditorFlagMetaFlags);
    if constexpr (std::is_same_v<TransferFunction, TypeTreeReadTransfer>)
    {
        // Data of version 1 or older carries the identifier in place of the file name. It is read
        // into m_AssemblyName and rewritten there.
        if (transfer.IsVersionSmallerOrEqual(1))
        {
            transfer.Transfer(m_AssemblyName, "m_AssemblyIdentifier");
            RewriteOldAssemblyIdentifier();
        }
    }
}

void MonoScript::RewriteOldAssemblyIdentifier()
{
    // Must run once per read: the result is no longer an identifier, and a second pass would turn
    // "Assembly - X.dll" into "Assembly - Assembly - X.dll.dll".
    if (m_AssemblyName == "Oxlen Engine Special")
    {
        m_AssemblyName = "OxlenEngine.dll";
        m_Namespace = "OxlenEngine";
    }
    else if (m_AssemblyName == "Oxlen Editor Special")
    {
        m_AssemblyName = "OxlenEditor.dll";
        m_Namespace = "OxlenEditor";
    }
    else
        m_AssemblyName = "Assembly - " + m_AssemblyName + ".dll";
}

OXLEN_DEFINE_TRANSFER_WITH(MonoScript, Transfer, NamedObject::Transfer)

void MonoScript::CleanupBeforeDestroy()
{
    MonoScriptCache::Release(m_ScriptCache);
    // Release accepts null, so clearing the pointer keeps a later release from giving back the
    // same reference twice.
    m_ScriptCache = nullptr;
    TextAsset::CleanupBeforeDestroy();
}

void MonoScript::AwakeFromLoad(AwakeFromLoadMode mode)
{
    TextAsset::AwakeFromLoad(mode);
    // Mode 4, used for scripts made at run time, gives 4 & 2 = 0 and rebuilds. With the bit set
    // the cache stays as it is; AwakeFromLoadThreaded does its own rebuild.
    if ((mode & 2) == 0)
        RebuildScriptCache();
}

void MonoScript::AwakeFromLoadThreaded()
{
    RebuildScriptCache();
}

EngineString MonoScript::GetScriptFullClassName() const
{
    if (m_Namespace.empty())
        return GetScriptClassName();
    return m_Namespace + "." + GetScriptClassName();
}

void MonoScript::RebuildScriptCache()
{
    ScriptingClass* scriptClass =
        FindScriptClass(m_AssemblyName.c_str(), m_Namespace.c_str(), GetScriptClassName().c_str());
    MonoScriptCache::Release(m_ScriptCache);
    m_ScriptCache = MonoScriptCache::Build(scriptClass, m_IsEditorScript, this);
    // Build hands out a cache without taking a reference for the caller, so this script's own is
    // taken here, to match the Release above.
    MonoScriptCache::Retain(m_ScriptCache);
}

void MonoScript::Init(const EngineString& script, const EngineString& className,
                      const EngineString& namespaceName, const EngineString& assemblyName,
                      bool isEditorScript)
{
    SetScript(script, false);
    m_ClassName = className;
    m_Namespace = namespaceName;
    m_AssemblyName = assemblyName;
    m_IsEditorScript = isEditorScript;
    m_PropertiesHash = {};
    // Without a manager the script is left unregistered and its fields are still set. The cache is
    // not touched here, so the caller has to wake the script for the new names to take effect.
    if (FindManagerInTable(kMonoManagerSlot) != nullptr)
        GetScriptingManager().RegisterScript(this);
}

void RegisterMonoScriptClass()
{
    RegisterClassOf<MonoScript>();
}

MonoScript* CreateMonoScriptForClass(ScriptingClass* scriptClass)
{
    auto* script = static_cast<MonoScript*>(
        ProduceObject(MonoScript::kClassID, 0, kMemScriptManager, kCreateObjectDefault));
    if (script == nullptr)
        return nullptr;
    // The order matters: Init writes the names over the state left by Reset, and the awake
    // resolves those names to the class. The extension is added because m_AssemblyName holds a
    // file name, such as "OxlenEngine.dll".
    script->Reset();
    script->Init("", ScriptingClassGetName(scriptClass), ScriptingClassGetNamespace(scriptClass),
                 AddPathExtension(ScriptingClassGetAssemblyName(scriptClass), "dll"), false);
    script->AwakeFromLoad(kScriptAwakeMadeAtRunTime);
    return script;
}

MonoScript* ToMonoScript(Object* object)
{
    return DynamicCast<MonoScript>(object);
}
