#pragma once
#include "Runtime/objects/Object.h"

#include <cstdint>

// The slots of the managers table: 0 to 20 hold the global managers, 21 to 24 the scene managers.
enum ManagerSlot : int32_t
{
    kPlayerSettingsSlot = 0,
    kInputManagerSlot = 1,
    kTagManagerSlot = 2,
    kAudioManagerSlot = 3,
    kScriptMapperSlot = 4,
    kMonoManagerSlot = 5,
    kGraphicsSettingsSlot = 6,
    kTimeManagerSlot = 7,
    kDelayedCallManagerSlot = 8,
    kPhysicsManagerSlot = 9,
    kBuildSettingsSlot = 10,
    kQualitySettingsSlot = 11,
    kResourceManagerSlot = 12,
    kNetworkManagerSlot = 13,
    kMasterServerInterfaceSlot = 14,
    kNavMeshAreasSlot = 15,
    kPhysics2DSettingsSlot = 16,
    kAdsSettingsSlot = 17,
    kRuntimeInitializeOnLoadManagerSlot = 18,
    kCloudWebServicesManagerSlot = 19,
    kAnalyticsManagerSlot = 20,
    kSceneSettingsSlot = 21,
    kRenderSettingsSlot = 22,
    kLightmapSettingsSlot = 23,
    kNavMeshSettingsSlot = 24,
};

constexpr int32_t kManagerSlotCount = 25;
constexpr int32_t kGlobalManagerSlotCount = 21;

// Gives every slot the class ID of its class name (-1 for a name that is not registered: that slot stays
// empty for the whole run). Runs once the class records exist.
void ManagerIndexTable();
// The slot's class ID (0 before ManagerIndexTable, -1 for a name that is not registered).
int32_t GetManagerClassID(int32_t slot);
// The slot's class name.
const char* GetManagerClassName(int32_t slot);

// The managers by slot: written through SetManagerInSlot only.
extern Object* g_ManagerTable[kManagerSlotCount];

// The manager of a slot that is always filled once the managers are loaded. Inline: the script side asks
// for its manager on every component search.
inline Object& GetManagerFromTable(int32_t slot)
{
    return *g_ManagerTable[slot];
}
// The manager of the slot, or null when it is empty.
Object* FindManagerInTable(int32_t slot);
bool HasManagerInSlot(int32_t slot);
void SetManagerInSlot(int32_t slot, Object* manager);

// Always true in the player.
bool IsWorldPlaying();
