/*
 * Fills the managers table from a data file, from objects already alive or from managers made in
 * code, and destroys the level managers again. LoadPreloadedManagers and PlayerLoadGlobalManagers
 * both read a file through GlobalManagersInFile, but the first stops at a manager that does not
 * load while the second creates it. Both answer with an empty string on success and a message on
 * failure. LoadLevelManagers wakes the queue's managers bucket, then refills every slot from the
 * managers alive. A slot whose class ID is -1 is emptied without a complaint.
 */
#include "Runtime/objects/managers/ManagerLoading.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/objects/classes/ClassDerivation.h"
#include "Runtime/objects/classes/ClassRecord.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/objects/loading/PostLoadQueue.h"
#include "Runtime/objects/managers/GameManager.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/registry/FindObjects.h"
#include "Runtime/objects/registry/ObjectDestruction.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/objects/registry/PersistentManagerFiles.h"

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

namespace
{
// The slots LoadPreloadedManagers fills, in its order.
constexpr int32_t kPreloadedManagerSlots[] = {
    kPlayerSettingsSlot,   kInputManagerSlot,    kBuildSettingsSlot,
    kGraphicsSettingsSlot, kQualitySettingsSlot, kRuntimeInitializeOnLoadManagerSlot,
};

// Bit n stands for slot n: mask 5 selects slots 0 and 2. The slot must be below 32, the width of
// the mask.
bool SlotInMask(int32_t slot, uint32_t mask)
{
    return (mask & (1u << slot)) != 0;
}

// The global managers of a file, sorted by class ID.
class GlobalManagersInFile
{
public:
    // Without the file service the list stays empty, and every Load then answers null.
    explicit GlobalManagersInFile(const char* path)
    {
        PersistentManagerFiles* files = ServiceSlot<PersistentManagerFiles>::Get();
        if (files == nullptr)
            return;
        dynamic_array<FileObjectEntry> objects(kMemTempAlloc);
        files->ListFileObjects(path, objects);
        for (const FileObjectEntry& entry : objects)
        {
            if (IsDerivedFrom(entry.classID, GlobalGameManager::kClassID))
                m_Managers.push_back(entry);
        }
        // Load uses a binary search, so the order by class ID is required. The sort is stable so
        // that, of several managers of one class, the first one listed is found.
        std::stable_sort(m_Managers.begin(), m_Managers.end(),
                         [](const FileObjectEntry& a, const FileObjectEntry& b)
                         { return a.classID < b.classID; });
    }

    // The first manager of the class, loaded; null when the file has none or it does not load.
    Object* Load(int32_t classID) const
    {
        // With class IDs 5, 11, 11 and 30, asking for 11 gives the first 11; asking for 20 lands
        // on 30, which the check below turns into null.
        auto found =
            std::lower_bound(m_Managers.begin(), m_Managers.end(), classID,
                             [](const FileObjectEntry& entry, int32_t id) { return entry.classID < id; });
        if (found == m_Managers.end() || found->classID != classID)
            return nullptr;
        return DereferencePPtr(found->instanceID);
    }

private:
    std::vector<FileObjectEntry> m_Managers;
};

// A new manager of the class: produced, reset, woken and named after its class.
Object* CreateManagerFromCode(int32_t classID)
{
    Object* manager = ProduceObject(classID, 0, kMemBaseObject, kCreateObjectDefault);
    if (manager == nullptr)
        return nullptr;
    // Reset comes before the wake-up, so AwakeFromLoad does not meet values that were never set
    // up.
    manager->Reset();
    manager->AwakeFromLoad(kAwakePlain);
    manager->SetName(GetClassNameFromID(classID));
    return manager;
}

// Gives every slot of the mask the one live manager of its class; missing and duplicated global managers
// are listed in the answer.
EngineString CheckManagersTable(uint32_t mask)
{
    // The check counts the managers that are alive, whatever the slots hold at this point.
    dynamic_array<Object*> managers(kMemTempAlloc);
    FindObjectsOfClass(GameManager::kClassID, managers, false);

    EngineString complaints;
    for (int32_t slot = 0; slot < kManagerSlotCount; ++slot)
    {
        if (!SlotInMask(slot, mask))
            continue;
        int32_t classID = GetManagerClassID(slot);
        if (classID == -1)
        {
            SetManagerInSlot(slot, nullptr);
            continue;
        }
        Object* only = nullptr;
        int32_t count = 0;
        for (Object* manager : managers)
        {
            if (IsDerivedFrom(manager->GetClassID(), classID))
            {
                only = manager;
                ++count;
            }
        }
        // Any count but 1 empties the slot, even one filled a moment before. Only global slots are
        // reported: a missing X and a doubled Y give " Missing X Too many instances of Y".
        SetManagerInSlot(slot, count == 1 ? only : nullptr);
        if (count == 1 || slot >= kGlobalManagerSlotCount)
            continue;
        complaints += count == 0 ? " Missing " : " Too many instances of ";
        complaints += GetManagerClassName(slot);
    }
    return complaints;
}
} // namespace

// Stops at the first manager that fails, leaving earlier slots as set and later ones untouched. If
// kBuildSettingsSlot fails, the message ends in i=2, its position in the list, and the last three
// slots are not reached.
EngineString LoadPreloadedManagers(const char* path)
{
    GlobalManagersInFile file(path);
    for (int32_t position = 0; position < static_cast<int32_t>(std::size(kPreloadedManagerSlots)); ++position)
    {
        int32_t slot = kPreloadedManagerSlots[position];
        int32_t classID = GetManagerClassID(slot);
        // A slot whose class is not registered stays empty for the whole run.
        if (classID == -1)
        {
            SetManagerInSlot(slot, nullptr);
            continue;
        }
        Object* manager = file.Load(classID);
        SetManagerInSlot(slot, manager);
        // The slot is written before this test, so after a failure it holds whatever Load gave.
        if (manager == nullptr || !IsDerivedFrom(manager->GetClassID(), classID))
            return Format("Could..... not preload global game manager #%i   i=%i", slot, position);
    }
    return EngineString();
}

EngineString PlayerLoadGlobalManagers(const char* path, uint32_t slotMask)
{
    GlobalManagersInFile file(path);
    for (int32_t slot = 0; slot < kGlobalManagerSlotCount; ++slot)
    {
        if (!SlotInMask(slot, slotMask))
            continue;
        int32_t classID = GetManagerClassID(slot);
        if (classID == -1)
        {
            SetManagerInSlot(slot, nullptr);
            continue;
        }
        Object* manager = file.Load(classID);
        if (manager == nullptr)
        {
            PrintToConsole("Loading manager failed, creating from code %d\n", classID);
            manager = CreateManagerFromCode(classID);
        }
        SetManagerInSlot(slot, manager);
    }

    // Creating from code can still give null, and a class may be alive twice, so the result is
    // checked. A complaint returns before GlobalManagersLoaded and SkipLowRuntimeInstanceIDs are
    // called.
    EngineString complaints = CheckManagersTable(slotMask);
    if (!complaints.empty())
        return Format("PlayerLoadGlobalManagers: %s\n", complaints.c_str());
    if (PersistentManagerFiles* files = ServiceSlot<PersistentManagerFiles>::Get())
        files->GlobalManagersLoaded();
    Object::SkipLowRuntimeInstanceIDs();
    return EngineString();
}

void LoadLevelManagers(PostLoadQueue& queue)
{
    // The managers are woken before the table is refilled, and their bucket is emptied so that a
    // later pass over the queue does not wake them again.
    queue.AwakeBucket(kManagersPostLoadBucket, kAwakeLoadedFromFile);
    queue.ClearBucket(kManagersPostLoadBucket);

    dynamic_array<Object*> managers(kMemTempAlloc);
    FindObjectsOfClass(GameManager::kClassID, managers, false);
    // Groups by exact class ID, while CheckManagersTable also accepts derived classes.
    std::map<int32_t, std::vector<Object*>> byClass;
    for (Object* manager : managers)
        byClass[manager->GetClassID()].push_back(manager);
    // Sorting by address settles which duplicate comes first; std::less gives a total order even
    // for pointers to unrelated objects.
    for (auto& [classID, group] : byClass)
        std::sort(group.begin(), group.end(), std::less<Object*>());

    for (int32_t slot = 0; slot < kManagerSlotCount; ++slot)
    {
        int32_t classID = GetManagerClassID(slot);
        if (classID == -1)
        {
            SetManagerInSlot(slot, nullptr);
            continue;
        }
        auto group = byClass.find(classID);
        if (group == byClass.end())
        {
            SetManagerInSlot(slot, CreateManagerFromCode(classID));
            continue;
        }
        if (group->second.size() > 1)
        {
            EngineString message =
                Format("Multiple managers are loaded of type: %s", GetManagerClassName(slot));
            ErrorString(message.c_str());
        }
        // Duplicates are reported but stay alive; the one at the lowest address takes the slot.
        SetManagerInSlot(slot, group->second.front());
    }
}

// Appends in slot order without clearing result first. The derivation test also makes the cast to
// GameManager valid.
void CollectLevelManagerIDs(dynamic_array<int32_t>& result, bool onlyManagerKind)
{
    for (int32_t slot = 0; slot < kManagerSlotCount; ++slot)
    {
        Object* manager = FindManagerInTable(slot);
        if (manager == nullptr || !IsDerivedFrom(manager->GetClassID(), LevelGameManager::kClassID))
            continue;
        if (onlyManagerKind && !static_cast<GameManager*>(manager)->IsManagerKind())
            continue;
        result.push_back(manager->GetInstanceID());
    }
}

void DestroyLevelManagers()
{
    // The IDs are collected first because destroying a manager empties its slots in the table
    // being walked. Looking each ID up again skips an object that is already gone.
    dynamic_array<int32_t> instanceIDs(kMemTempAlloc);
    CollectLevelManagerIDs(instanceIDs, false);
    for (int32_t instanceID : instanceIDs)
    {
        InstanceIDMap::const_iterator found = GetInstanceIDMap().find(instanceID);
        // A manager is neither a component nor a game object: destroying it at once is a plain destroy.
        if (found != GetInstanceIDMap().end())
            DestroyObjectInternal(found->second);
    }
}
