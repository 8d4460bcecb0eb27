/*
 * Holds the managers by slot in one global array, with a parallel array of class IDs that
 * ManagerIndexTable looks up from the class names. Slot numbers outside 0 to 24 get a neutral
 * answer (-1, an empty name or null) or are ignored.
 */
#include "Runtime/objects/managers/ManagerTable.h"

#include "Runtime/objects/classes/ClassRecord.h"

Object* g_ManagerTable[kManagerSlotCount] = {};

namespace
{
// The position is the slot, so the order must match ManagerSlot: index 10 is kBuildSettingsSlot
// and has to stay BuildSettings.
constexpr const char* kManagerClassNames[kManagerSlotCount] = {
    "PlayerSettings",
    "InputManager",
    "TagManager",
    "AudioManager",
    "ScriptMapper",
    "MonoManager",
    "GraphicsSettings",
    "TimeManager",
    "DelayedCallManager",
    "PhysicsManager",
    "BuildSettings",
    "QualitySettings",
    "ResourceManager",
    "NetworkManager",
    "MasterServerInterface",
    "NavMeshAreas",
    "Physics2DSettings",
    "OxlenAdsSettings",
    "RuntimeInitializeOnLoadManager",
    "CloudWebServicesManager",
    "OxlenAnalyticsManager",
    "SceneSettings",
    "RenderSettings",
    "LightmapSettings",
    "NavMeshSettings",
};

int32_t g_ManagerClassIDs[kManagerSlotCount] = {};
bool IsSlot(int32_t slot)
{
    return slot >= 0 && slot < kManagerSlotCount;
}
} // namespace

void ManagerIndexTable()
{
    for (int32_t& classID : g_ManagerClassIDs)
        classID = -1;
    for (int32_t slot = 0; slot < kManagerSlotCount; ++slot)
        g_ManagerClassIDs[slot] = GetClassIDFromName(kManagerClassNames[slot]);
}

int32_t GetManagerClassID(int32_t slot)
{
    return IsSlot(slot) ? g_ManagerClassIDs[slot] : -1;
}

const char* GetManagerClassName(int32_t slot)
{
    return IsSlot(slot) ? kManagerClassNames[slot] : "";
}

Object* FindManagerInTable(int32_t slot)
{
    return IsSlot(slot) ? g_ManagerTable[slot] : nullptr;
}

bool HasManagerInSlot(int32_t slot)
{
    return FindManagerInTable(slot) != nullptr;
}

void SetManagerInSlot(int32_t slot, Object* manager)
{
    // Replaces the pointer without destroying the former manager and without comparing the new
    // one's class with the slot's; null empties the slot.
    if (IsSlot(slot))
        g_ManagerTable[slot] = manager;
}

// The world never stops playing in the player.
bool IsWorldPlaying()
{
    return true;
}
