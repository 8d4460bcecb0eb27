/*
 * Ties the delayed call queue to the manager's life cycle, slot lookup and class registration.
 */
#include "Runtime/objects/delayedcalls/DelayedCallManager.h"

#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/managers/ManagerTable.h"

void DelayedCallManager::CleanupBeforeDestroy()
{
    // The queue is emptied before the base class's clean-up runs.
    ClearAll();
    Super::CleanupBeforeDestroy();
}

DelayedCallManager& GetDelayedCallManager()
{
    return static_cast<DelayedCallManager&>(GetManagerFromTable(kDelayedCallManagerSlot));
}

void RegisterDelayedCallManagerClass()
{
    RegisterClassOf<DelayedCallManager>();
}
