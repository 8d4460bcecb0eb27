/*
 * Registers the three manager base classes and takes a manager out of the managers table before it
 * is destroyed, so that no slot keeps a dangling pointer.
 */
#include "Runtime/objects/managers/GameManager.h"

#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/managers/ManagerTable.h"

void GameManager::CleanupBeforeDestroy()
{
    for (int32_t slot = 0; slot < kManagerSlotCount; ++slot)
    {
        // The scan goes on after a match, as one manager may sit in several slots.
        if (FindManagerInTable(slot) == this)
            SetManagerInSlot(slot, nullptr);
    }
}

void RegisterGameManagerClass()
{
    RegisterClassOf<GameManager>();
}

void RegisterGlobalGameManagerClass()
{
    RegisterClassOf<GlobalGameManager>();
}

void RegisterLevelGameManagerClass()
{
    RegisterClassOf<LevelGameManager>();
}
