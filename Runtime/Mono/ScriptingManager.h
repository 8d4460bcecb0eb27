#pragma once
#include "Platform/script_runtime/Registration.h"
#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ScriptingApi.h"
#include "Runtime/foundation/containers/LabelledAllocator.h"
#include "Runtime/foundation/strings/EngineString.h"
#include "Runtime/foundation/threads/Mutex.h"
#include "Runtime/objects/managers/GameManager.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/registry/PPtr.h"

#include <atomic>
#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

class MonoScript;

// Orders script references by instance ID.
struct ScriptReferenceLess
{
    bool operator()(const PPtr<MonoScript>& a, const PPtr<MonoScript>& b) const
    {
        return a.GetInstanceID() < b.GetInstanceID();
    }
};

// The script assets, ascending by instance ID; nodes under the ScriptManager label.
using ScriptReferenceSet = std::set<PPtr<MonoScript>, ScriptReferenceLess,
                                    StaticLabelAllocator<PPtr<MonoScript>, kMemScriptManager>>;

// The base of the script manager (slot 5): the script assets, the common script classes, the script class
// of every engine class and back, and the registry of shared method caches. Never made by itself.
class ScriptingManager : public GlobalGameManager
{
    OXLEN_CLASS_WITHOUT_ID(GlobalGameManager)

public:
    ScriptingManager(MemoryLabel label, ObjectCreationMode mode);
    ~ScriptingManager() override;

    ScriptingClass* GetScriptingClassForClassID(int32_t classID) const
    {
        return m_ClassIDToClass[static_cast<size_t>(classID)];
    }
    // The engine class whose own script class this is; -1 when it is none's.
    int32_t GetClassIDForScriptingClass(ScriptingClass* scriptClass) const
    {
        if (scriptClass == nullptr || m_ClassToClassID.empty())
            return -1;
        const size_t mask = m_ClassToClassID.size() - 1;
        for (size_t slot = ClassHashSlot(scriptClass, mask);; slot = (slot + 1) & mask)
        {
            const std::pair<ScriptingClass*, int32_t>& entry = m_ClassToClassID[slot];
            if (entry.first == scriptClass)
                return entry.second;
            if (entry.first == nullptr)
                return -1;
        }
    }
    // The same for the class a System.Type object stands for; -1 for null and for an object that is no
    // System.Type. Asked on every GetComponent from scripts: the answer is remembered on the type object (its
    // host value: this table's stamp, then the class ID) and holds while the stamp is this manager's current
    // one.
    int32_t GetClassIDForTypeObject(ScriptingObject* typeObject) const
    {
        if (typeObject == nullptr || typeObject->GetClass() != script_runtime::ClassOf<ScriptingTypeObject>())
            return -1;
        const uint64_t remembered =
            std::atomic_ref<uint64_t>(static_cast<ScriptingTypeObject*>(typeObject)->hostData)
                .load(std::memory_order_relaxed);
        if (static_cast<uint32_t>(remembered >> 32) == m_ClassIDTableStamp)
            return static_cast<int32_t>(static_cast<uint32_t>(remembered));
        return RememberClassIDForTypeObject(static_cast<ScriptingTypeObject*>(typeObject));
    }
    // Null for a null class, else a new object of the class (no constructor run).
    ScriptingObject* CreateInstance(ScriptingClass* scriptClass);

    // Adds the script asset to m_Scripts (kept once).
    void RegisterScript(MonoScript* script);
    // The first script asset, in ascending instance-ID order, whose class name is exactly the name; IDs
    // whose object no longer exists leave the set on the way. Null when none matches.
    MonoScript* FindScriptByClassName(const char* className);
    // The same walk for the script asset whose resolved class is the class; null for a null class.
    MonoScript* FindScriptByClass(ScriptingClass* scriptClass);

    // The registry of method caches, keyed by their key text (safe from any thread).
    MonoScriptCache* FindScriptCache(const EngineString& keyText);
    // Stores the cache under its key unless a cache is stored there already (that one stays); whether the
    // cache is the one stored.
    bool RegisterScriptCache(MonoScriptCache* cache);
    // With the stored cache's count above 1: that count, nothing changed. Otherwise the entry is erased,
    // the cache released once, and 0 answered.
    int32_t ReleaseScriptCache(const EngineString& keyText);

    // The script class of every engine class: its own name's class in the engine's namespaces when that
    // derives from OxlenEngine.Object, else its nearest base's.
    virtual void RebuildClassIDToScriptingClass();

    const CommonScriptingClasses& GetCommonClasses() const { return m_CommonClasses; }
    ScriptReferenceSet& GetScripts() { return m_Scripts; }
    size_t GetClassIDTableSize() const { return m_ClassIDToClass.size(); }

protected:
    // Walks m_Scripts in ascending ID order, dropping dead IDs, until the predicate holds.
    template <typename Predicate> MonoScript* FindScript(Predicate matches);

    ScriptReferenceSet m_Scripts;
    CommonScriptingClasses m_CommonClasses;
    std::vector<ScriptingClass*> m_ClassIDToClass;
    Mutex m_CacheMutex;
    std::map<EngineString, MonoScriptCache*> m_ScriptCaches;
    static size_t ClassHashSlot(ScriptingClass* scriptClass, size_t mask)
    {
        const uint64_t hash = reinterpret_cast<uintptr_t>(scriptClass) * 0x9E3779B97F4A7C15ull;
        return static_cast<size_t>(hash ^ (hash >> 32)) & mask;
    }
    // Keeps the first class ID given for a class.
    void AddClassToClassID(ScriptingClass* scriptClass, int32_t classID);

    // The class ID of the type's class, remembered on the type object under the current stamp.
    int32_t RememberClassIDForTypeObject(ScriptingTypeObject* typeObject) const;

    // (class, class ID) open-addressed by ClassHashSlot with linear probing: a power-of-two size at most
    // half full, a null class marking an empty slot; empty when no engine class has its own script class.
    std::vector<std::pair<ScriptingClass*, int32_t>> m_ClassToClassID;
    // Unique among every manager's every table (never 0, the stamp of a type nothing was remembered on).
    uint32_t m_ClassIDTableStamp;
};

// The manager of slot 5.
inline ScriptingManager& GetScriptingManager()
{
    return static_cast<ScriptingManager&>(GetManagerFromTable(kMonoManagerSlot));
}
// The class-ID table entry (no bounds check).
ScriptingClass* ScriptingClassForClassID(int32_t classID);
