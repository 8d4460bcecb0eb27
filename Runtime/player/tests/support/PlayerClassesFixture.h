#pragma once
#include "Runtime/objects/classes/ClassRegistration.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/objects/events/EventManager.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/messages/MessageDispatch.h"
#include "Runtime/objects/registry/FindObjects.h"
#include "Runtime/objects/registry/ObjectDestruction.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/player/PlayerStartup.h"
#include "Runtime/testsupport/Produce.h"

#include <gtest/gtest.h>

// The engine's classes registered through the engine's class table and started as the engine starts them,
// with a live registry and the managers table's class IDs; every object a test leaves registered is
// destroyed (which empties its managers-table slots) before the classes are cleaned up.
class PlayerClassesTest : public ::testing::Test
{
protected:
    void SetUp() override { StartPlayer(); }
    void TearDown() override { StopPlayer(); }
};
