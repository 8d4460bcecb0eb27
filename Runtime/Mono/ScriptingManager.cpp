/*
 * Keeps the script manager's lookup tables: script assets by instance ID, shared method caches by
 * key text, and engine class IDs to script classes and back. RebuildClassIDToScriptingClass fills
 * both class tables and takes a new stamp; until it has run they are empty, and the forward lookup
 * checks no bounds. Answers remembered on type objects carry that stamp, so a rebuild outdates
 * them all without visiting them. Only the cache registry is guarded by a mutex.
 */
#include "Runtime/Mono/ScriptingManager.h"

#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/objects/classes/ClassDerivation.h"
#include "Runtime/objects/classes/ClassRecord.h"
#include "Runtime/objects/managers/ManagerTable.h"

#include <algorithm>
#include <atomic>
#include <bit>

namespace
{
// Shared by all managers, so a stamp left on a type object by one manager does not match the table
// of the next.
std::atomic<uint32_t> g_LastClassIDTableStamp{0};

// Skips 0 when the count wraps: 0 is the stamp of a type nothing was remembered on.
uint32_t NewClassIDTableStamp()
{
    uint32_t stamp = 0;
    // fetch_add returns the old value: at 0xFFFFFFFF the sum wraps to 0, the loop runs again and
    // the next stamp is 1.
    while (stamp == 0)
        stamp = g_LastClassIDTableStamp.fetch_add(1, std::memory_order_relaxed) + 1;
    return stamp;
}
} // namespace

ScriptingManager::ScriptingManager(MemoryLabel label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_ClassIDTableStamp(NewClassIDTableStamp())
{
    // From here on GetScriptingManager answers this object.
    SetManagerInSlot(kMonoManagerSlot, this);
}

ScriptingManager::~ScriptingManager()
{
    for (auto& entry : m_ScriptCaches)
        ReleaseMonoScriptCache(entry.second);
}

ScriptingObject* ScriptingManager::CreateInstance(ScriptingClass* scriptClass)
{
    return scriptClass != nullptr ? ScriptingObjectNew(scriptClass) : nullptr;
}

void ScriptingManager::RegisterScript(MonoScript* script)
{
    PPtr<MonoScript> reference;
    reference.SetInstanceID(script->GetInstanceID());
    m_Scripts.insert(reference);
}

template <typename Predicate> MonoScript* ScriptingManager::FindScript(Predicate matches)
{
    for (auto it = m_Scripts.begin(); it != m_Scripts.end();)
    {
        MonoScript* script = DereferencePPtr<MonoScript>(it->GetInstanceID());
        if (script == nullptr)
        {
            // erase returns the following element, so the walk continues without an increment;
            // stepping the erased iterator would be invalid.
            it = m_Scripts.erase(it);
            continue;
        }
        if (matches(*script))
            return script;
        ++it;
    }
    return nullptr;
}

MonoScript* ScriptingManager::FindScriptByClassName(const char* className)
{
    return FindScript([className](MonoScript& script) { return script.GetScriptClassName() == className; });
}

MonoScript* ScriptingManager::FindScriptByClass(ScriptingClass* scriptClass)
{
    if (scriptClass == nullptr)
        return nullptr;
    return FindScript([scriptClass](MonoScript& script) { return script.GetScriptClass() == scriptClass; });
}

MonoScriptCache* ScriptingManager::FindScriptCache(const EngineString& keyText)
{
    ScopedMutexLock lock(m_CacheMutex);
    auto found = m_ScriptCaches.find(keyText);
    return found != m_ScriptCaches.end() ? found->second : nullptr;
}

bool ScriptingManager::RegisterScriptCache(MonoScriptCache* cache)
{
    ScopedMutexLock lock(m_CacheMutex);
    MonoScriptCache*& stored = m_ScriptCaches[cache->keyText];
    // operator[] has just inserted a null pointer if the key was new. With another cache already
    // there, nothing is replaced and the result is false.
    if (stored == nullptr)
        stored = cache;
    return stored == cache;
}

int32_t ScriptingManager::ReleaseScriptCache(const EngineString& keyText)
{
    MonoScriptCache* released = nullptr;
    {
        ScopedMutexLock lock(m_CacheMutex);
        auto found = m_ScriptCaches.find(keyText);
        if (found == m_ScriptCaches.end())
            return 0;
        const int32_t count = found->second != nullptr ? found->second->referenceCount.load() : 0;
        // A count of 3 is returned as it is and the entry stays; at 1 the registry gives up the
        // entry.
        if (count > 1)
            return count;
        released = found->second;
        m_ScriptCaches.erase(found);
    }
    // The entry has left the map under the lock, so no later lookup can find this cache while it
    // is released outside the lock.
    ReleaseMonoScriptCache(released);
    return 0;
}

namespace
{
// The script class of an engine class name in the engine's namespaces, when it derives from
// OxlenEngine.Object.
ScriptingClass* FindEngineScriptClass(const char* className, ScriptingClass* engineObject)
{
    static const char* const kNamespaces[] = {"OxlenEngine", "OxlenEngine.Audio",
                                              "OxlenEngine.Experimental.Director"};
    for (const char* namespaceName : kNamespaces)
    {
        ScriptingClass* found = FindScriptClass("OxlenEngine.dll", namespaceName, className);
        // The first namespace that has the name decides: a class found there that does not derive
        // from the engine object gives null, and the remaining namespaces are not tried.
        if (found != nullptr)
            return engineObject != nullptr && ScriptingClassIsSubclassOf(found, engineObject) ? found
                                                                                              : nullptr;
    }
    return nullptr;
}
} // namespace

void ScriptingManager::RebuildClassIDToScriptingClass()
{
    m_ClassIDTableStamp = NewClassIDTableStamp();
    dynamic_array<int32_t> classIDs(kMemTempAlloc);
    FindDerivedClassIDs(Object::kClassID, classIDs, false);
    int32_t highest = 0;
    for (int32_t classID : classIDs)
        highest = std::max(highest, classID);
    // Indexed directly by class ID: a highest ID of 120 makes 121 entries, and IDs no class uses
    // stay null.
    m_ClassIDToClass.assign(classIDs.empty() ? 1 : static_cast<size_t>(highest) + 1, nullptr);

    ScriptingClass* engineObject = FindScriptClass("OxlenEngine.dll", "OxlenEngine", "Object");
    std::vector<std::pair<ScriptingClass*, int32_t>> ownClasses;
    for (int32_t classID : classIDs)
    {
        ScriptingClass* found = FindEngineScriptClass(GetClassNameFromID(classID), engineObject);
        // Only a class's own script class enters the reverse table. One borrowed from a base below
        // would make several class IDs compete for the same key.
        if (found != nullptr)
            ownClasses.emplace_back(found, classID);
        // Climbs one base at a time until a script class turns up. The root test precedes the
        // step, so the root's own name is still tried once before the walk ends with null.
        for (int32_t base = classID; found == nullptr;)
        {
            if (base == Object::kClassID)
                break;
            base = GetBaseClassID(base);
            found = FindEngineScriptClass(GetClassNameFromID(base), engineObject);
        }
        m_ClassIDToClass[static_cast<size_t>(classID)] = found;
    }

    m_ClassToClassID.clear();
    if (ownClasses.empty())
        return;
    // Five classes give bit_ceil(10), 16 slots. The table must keep empty slots, because a probe
    // for an absent class stops only at one.
    m_ClassToClassID.assign(std::bit_ceil(ownClasses.size() * 2), {nullptr, -1});
    for (const auto& [scriptClass, classID] : ownClasses)
        AddClassToClassID(scriptClass, classID);
}

void ScriptingManager::AddClassToClassID(ScriptingClass* scriptClass, int32_t classID)
{
    const size_t mask = m_ClassToClassID.size() - 1;
    // The mask works as a modulo only for a power-of-two size: with 16 slots it is 15, and probing
    // past slot 15 wraps to 0.
    for (size_t slot = ClassHashSlot(scriptClass, mask);; slot = (slot + 1) & mask)
    {
        auto& entry = m_ClassToClassID[slot];
        if (entry.first == scriptClass)
            return;
        if (entry.first == nullptr)
        {
            entry = {scriptClass, classID};
            return;
        }
    }
}

int32_t ScriptingManager::RememberClassIDForTypeObject(ScriptingTypeObject* typeObject) const
{
    const int32_t classID = GetClassIDForScriptingClass(typeObject->representedClass);
    // Stamp and class ID share one 64-bit store, so a concurrent reader never pairs a new stamp
    // with an old ID. The cast to uint32_t keeps a negative ID from sign-extending over the stamp:
    // stamp 3 with ID -1 becomes 0x00000003FFFFFFFF, so a miss is remembered too.
    std::atomic_ref<uint64_t>(typeObject->hostData)
        .store(static_cast<uint64_t>(m_ClassIDTableStamp) << 32 | static_cast<uint32_t>(classID),
               std::memory_order_relaxed);
    return classID;
}

ScriptingClass* ScriptingClassForClassID(int32_t classID)
{
    return GetScriptingManager().GetScriptingClassForClassID(classID);
}
