/*
 * Runs a mark-and-sweep over a snapshot of the instance-ID map. Each object becomes a record with
 * a packed word; SelectRootsAndCandidates thins the records and picks roots, the ID mapping is
 * built, managers are marked, MarkObjects follows references, and DeleteUnmarkedObjects removes
 * what was not reached. The steps share one Collection and depend on this order: the lists hold
 * record indices, so records must not move once the mapping exists.
 */
#include "Runtime/objects/deletion/UnloadUnusedAssets.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/threads/AbsoluteTime.h"
#include "Runtime/objects/classes/ClassDerivation.h"
#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/objects/deletion/BatchDelete.h"
#include "Runtime/objects/deletion/ObjectReferenceScanner.h"
#include "Runtime/objects/deletion/ScriptLivenessService.h"
#include "Runtime/objects/gameobject/Component.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/registry/ObjectRegistry.h"

#include <unordered_map>
#include <vector>

namespace
{
// Packs a record's state into 32 bits: the class ID in bits 0 to 28 and three flags above it. A
// persistent, marked object of class 114 reads 0x60000072.
constexpr uint32_t kClassIDMask = 0x1FFFFFFF;
constexpr uint32_t kMarkedBit = 1u << 29;
constexpr uint32_t kPersistentWordBit = 1u << 30;
constexpr uint32_t kHiddenAssetBit = 1u << 31;
// Hide flag 32 (the object's flags bit 19).
constexpr uint32_t kHideFlag32 = 32;

// Classes whose objects hold no references worth following: marked, never scanned.
bool IsLeafClass(int32_t classID)
{
    switch (classID)
    {
    case ClassID::Texture:
    case ClassID::Texture2D:
    case ClassID::Mesh:
    case ClassID::TagManager:
    case ClassID::RenderTexture:
    case ClassID::Cubemap:
    case ClassID::MonoScript:
    case ClassID::Texture3D:
    case ClassID::AssetBundle:
    case ClassID::ResourceManager:
    case ClassID::NetworkManager:
    case ClassID::PreloadData:
    case ClassID::Class158:
    case ClassID::Class171:
        return true;
    default:
        return false;
    }
}

struct AssetRecord
{
    Object* object;
    uint32_t word;

    int32_t ClassID() const { return static_cast<int32_t>(word & kClassIDMask); }
};

// Both the scan stack and the root list hold indices into the records, and the mapping turns an
// instance ID into such an index.
struct Collection
{
    std::vector<AssetRecord> records;
    std::unordered_map<int32_t, size_t> mapping;
    std::vector<size_t> scanStack;
    std::vector<size_t> roots;
};

// Marks the entry; answers whether it needs scanning.
bool Mark(AssetRecord& record)
{
    record.word |= kMarkedBit;
    return !IsLeafClass(record.ClassID());
}

void MarkObjectReachable(int32_t instanceID, void* context)
{
    Collection& collection = *static_cast<Collection*>(context);
    // IDs not in the mapping are ignored. These include scene game objects and transforms, which
    // were dropped from the records.
    std::unordered_map<int32_t, size_t>::const_iterator found = collection.mapping.find(instanceID);
    if (instanceID == 0 || found == collection.mapping.end())
        return;
    AssetRecord& record = collection.records[found->second];
    // The mark is set before the entry is pushed, so an object is pushed at most once and
    // reference cycles end: with A and B referring to each other, the second visit to A finds its
    // bit set.
    if ((record.word & kMarkedBit) == 0 && Mark(record))
        collection.scanStack.push_back(found->second);
}

// The rule of MarkObjectReachable for the managers, whose entries join the root list.
void MarkManagerReachable(Collection& collection, int32_t instanceID)
{
    std::unordered_map<int32_t, size_t>::const_iterator found = collection.mapping.find(instanceID);
    if (instanceID == 0 || found == collection.mapping.end())
        return;
    AssetRecord& record = collection.records[found->second];
    if ((record.word & kMarkedBit) == 0 && Mark(record))
        collection.roots.push_back(found->second);
}

uint32_t PackedWord(const Object& object)
{
    // The mask keeps the class ID clear of the flag bits.
    uint32_t word = static_cast<uint32_t>(object.GetClassID()) & kClassIDMask;
    if (object.IsPersistent())
        word |= kPersistentWordBit;
    if ((object.GetHideFlags() & kHideFlag32) != 0)
        word |= kHiddenAssetBit;
    return word;
}

// Sorts the snapshot: drops scene objects and asset bundles, marks roots (remembering those to scan) and
// leaves the rest unmarked as candidates. An entry is dropped by moving the last entry into its place.
void SelectRootsAndCandidates(Collection& collection)
{
    std::vector<AssetRecord>& records = collection.records;
    for (size_t i = 0; i < records.size();)
    {
        AssetRecord& record = records[i];
        const int32_t classID = record.ClassID();
        const bool persistent = (record.word & kPersistentWordBit) != 0;
        if ((!persistent && (classID == ClassID::GameObject || classID == ClassID::Transform)) ||
            classID == ClassID::AssetBundle)
        {
            // The index stays put so that the moved entry is examined next: dropping B from A, B,
            // C leaves A, C with C at the current index. For the last entry this is a
            // self-assignment followed by the pop.
            record = records.back();
            records.pop_back();
            continue;
        }
        bool root = (record.word & kHiddenAssetBit) != 0;
        // Non-persistent components are roots, except a MonoBehaviour without a game object, which
        // is a root only when hidden. Other non-persistent objects, such as a texture created at
        // run time, survive only if hidden or reached.
        if (!persistent && IsDerivedFrom(classID, ClassID::Component))
            root = classID != ClassID::MonoBehaviour ||
                   static_cast<Component*>(record.object)->GetGameObject() != nullptr || root;
        // The index is final here, because later drops move entries only at or after the next
        // position. A leaf root is marked but not listed.
        if (root && Mark(record))
            collection.roots.push_back(i);
        ++i;
    }
}

void MarkObjects(Collection& collection, ObjectReferenceScanner& scanner, bool includeScripts)
{
    ScriptLivenessService* scripts = includeScripts ? ServiceSlot<ScriptLivenessService>::Get() : nullptr;
    // The walk stays open until the scan is done, since behaviours report their script references
    // only while a walk runs.
    if (scripts != nullptr)
        scripts->BeginLivenessWalk(&MarkObjectReachable, &collection);
    MemoryManager::BeginThreadedPhase();
    // Roots reached from script memory were pushed on the scan stack: they are drained with the first root.
    for (size_t remaining = collection.roots.size();;)
    {
        // An explicit stack replaces recursion, so long reference chains do not deepen the call
        // stack.
        while (!collection.scanStack.empty())
        {
            const size_t index = collection.scanStack.back();
            collection.scanStack.pop_back();
            scanner.VisitReferences(*collection.records[index].object, &MarkObjectReachable, &collection);
        }
        // Tested after the drain, so what the last root reached is still scanned. Two roots give:
        // drain, root 1, drain, root 0, drain, stop.
        if (remaining == 0)
            break;
        const size_t index = collection.roots[--remaining];
        scanner.VisitReferences(*collection.records[index].object, &MarkObjectReachable, &collection);
    }
    MemoryManager::EndThreadedPhase();
    if (scripts != nullptr)
        scripts->FinishLivenessWalk();
}

void DeleteUnmarkedObjects(const Collection& collection)
{
    // Keeps IDs, not pointers: a destruction callback may destroy other objects in the list, and
    // looking the ID up again skips those.
    std::vector<int32_t> unmarked;
    std::vector<int32_t> scriptBehaviours;
    for (const AssetRecord& record : collection.records)
    {
        if ((record.word & kMarkedBit) != 0)
            continue;
        unmarked.push_back(record.object->GetInstanceID());
        if (record.ClassID() == ClassID::MonoBehaviour)
            scriptBehaviours.push_back(record.object->GetInstanceID());
    }
    // Not tied to includeScripts: unloaded behaviours get their destruction callbacks even when
    // script memory was not walked.
    if (ScriptLivenessService* scripts = ServiceSlot<ScriptLivenessService>::Get())
    {
        const InstanceIDMap& map = GetInstanceIDMap();
        for (int32_t instanceID : scriptBehaviours)
        {
            InstanceIDMap::const_iterator found = map.find(instanceID);
            if (found != map.end())
                scripts->RunDestructionCallbacks(*found->second);
        }
    }
    BatchDeleteObjectsByInstanceID(unmarked.data(), unmarked.size());
}

float Milliseconds(uint64_t ticks)
{
    // Goes through seconds: 2500000 ns become 0.0025 s and then 2.5 ms.
    return static_cast<float>(static_cast<double>(AbsoluteTimeToNanoseconds(ticks)) * 1e-9) * 1000.0f;
}
} // namespace

void CollectUnusedAssets(bool includeScripts)
{
    const uint64_t start = GetAbsoluteTime();
    Collection collection;
    const InstanceIDMap& map = GetInstanceIDMap();
    const size_t loadedBefore = map.size();
    collection.records.reserve(loadedBefore);
    for (const auto& entry : map)
        collection.records.push_back({entry.second, PackedWord(*entry.second)});
    SelectRootsAndCandidates(collection);
    const uint64_t afterFind = GetAbsoluteTime();

    // Built only after the selection, which moves records to other indices.
    for (size_t i = 0; i < collection.records.size(); ++i)
        collection.mapping.emplace(collection.records[i].object->GetInstanceID(), i);
    const uint64_t afterMapping = GetAbsoluteTime();

    // Needs the mapping to find the managers' records, and must finish before MarkObjects reads
    // the size of the root list.
    for (int32_t slot = 0; slot < kManagerSlotCount; ++slot)
    {
        if (Object* manager = FindManagerInTable(slot))
            MarkManagerReachable(collection, manager->GetInstanceID());
    }
    ObjectReferenceScanner* scanner = ServiceSlot<ObjectReferenceScanner>::Get();
    if (scanner != nullptr)
        MarkObjects(collection, *scanner, includeScripts);
    const uint64_t afterMark = GetAbsoluteTime();

    // Nothing has been deleted yet, so a changed size shows that marking altered the set of loaded
    // objects. An object loaded meanwhile has no record and is not deleted below.
    if (map.size() != loadedBefore)
        ErrorString(
            "UnloadUnusedAssets incorrect caused some assets to load. This can easily cause deadlocks or "
            "crashes.");
    // Without a scanner only roots and managers carry marks, and deleting the rest would take
    // assets that are still in use.
    if (scanner != nullptr)
        DeleteUnmarkedObjects(collection);
    const uint64_t end = GetAbsoluteTime();

    const size_t loadedNow = map.size();
    // Going from 1200 to 950 objects prints 250 and 950. The delete time does not wait for the
    // batch-deletion worker, which may still be freeing memory.
    PrintToConsole("\nUnloading %d unused Assets to reduce memory usage. Loaded Objects now: %d.\n",
                   static_cast<int>(loadedBefore) - static_cast<int>(loadedNow), static_cast<int>(loadedNow));
    PrintToConsole("Total: %f ms (FindLiveObjects: %f ms CreateObjectMapping: %f ms MarkObjects: %f ms  "
                   "DeleteObjects: %f ms)\n\n",
                   Milliseconds(end - start), Milliseconds(afterFind - start),
                   Milliseconds(afterMapping - afterFind), Milliseconds(afterMark - afterMapping),
                   Milliseconds(end - afterMark));
}
