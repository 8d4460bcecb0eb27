#pragma once
#include "script_api/math/Quaternion.h"
#include "script_api/math/Vector3.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
// One kind of a shot pool: its key and the prefab its copies are made of.
struct ShotPoolEntry : ScriptingObject
{
    int32_t key;
    OxlenEngine::GameObject* prefab;
};

// Inactive copies of the shots and thrown objects, one list per kind, so that they are reused instead of made
// and destroyed. The live pool is the static instance; the operations are static and work on it. The
// runtime has no dictionary class: the prefabs and lists are kept in the entries' order and found by the
// entry's key.
struct ShotPool : OxlenEngine::MonoBehaviour
{
    int32_t copiesPerKind;
    ScriptingList<ShotPoolEntry*>* entries;
    ScriptingArrayOf<OxlenEngine::GameObject*>* prefabs;
    ScriptingArrayOf<ScriptingList<OxlenEngine::GameObject*>*>* pools;

    static inline ShotPool* Instance;

    // copiesPerKind 15.
    void Construct();
    static void InitializeStatics() { Instance = nullptr; }

    // Becomes the instance and makes copiesPerKind inactive copies of each entry's prefab under itself.
    void Setup();
    // The kind's first free copy, placed and activated; a new untracked copy when the list is empty. None
    // without an instance, or after an error line for a kind without an entry.
    static OxlenEngine::GameObject* Spawn(int32_t kind, OxlenEngine::Vector3 position,
                                          OxlenEngine::Quaternion rotation);
    // Takes the object back into the kind's list, inactive and under the pool; an object already listed is
    // left alone.
    static void Despawn(int32_t kind, OxlenEngine::GameObject* item);

    // The index of the kind's entry, or -1 after its error line.
    int32_t EntryIndexOf(int32_t kind);
};

// Inactive copies of the dropped prefab: a free list and an active list, oldest first; when none is free the
// oldest active one is used again. The live pool is the static instance; the operations work on it.
struct DropPool : OxlenEngine::MonoBehaviour
{
    int32_t copies;
    OxlenEngine::GameObject* prefab;
    ScriptingList<OxlenEngine::GameObject*>* free;
    ScriptingList<OxlenEngine::GameObject*>* active;

    static inline DropPool* Instance;

    // copies 80.
    void Construct();
    static void InitializeStatics() { Instance = nullptr; }
    // The field's scene goes: a later release (the pause menu's way to the title) finds no pool.
    void OnDestroy()
    {
        if (Instance == this)
            Instance = nullptr;
    }

    // Becomes the instance and makes copies inactive copies of the prefab under itself.
    void Setup();
    // A free copy, else the oldest active one, else (with both lists empty) a new copy; placed, active and
    // appended to the active list. None without an instance.
    static OxlenEngine::GameObject* Spawn(OxlenEngine::Vector3 position, OxlenEngine::Quaternion rotation);
    // Every drop handed out comes back under the pool, and every child of the pool becomes a free, inactive
    // copy. Nothing without an instance.
    static void ReleaseAll();
};

void RegisterFieldPools(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
