/*
 * Destroys probe objects along different routes and compares the order of the steps written to the
 * shared call log. Listeners, the probe and the fake script and persistence services append to
 * that log, so one sequence shows how their steps interleave. Listeners run while the object is
 * still in the registry, cleanup follows once it has left the map, and the destructor comes last.
 */
#include "Runtime/testsupport/objects/ObjectModelFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
class ObjectDestructionTest : public ObjectModelTest
{
};

ScriptingObject* FakeScriptObject()
{
    // The address of a static gives the same opaque pointer on every call, so tests can compare
    // it; it is not a real script object and must not be dereferenced as one.
    static int storage;
    return reinterpret_cast<ScriptingObject*>(&storage);
}

// Logs the event with what the registry showed while the listener ran.
void LogDestroyEvent(void* userData, Object* object, int32_t eventCode)
{
    CallLog().push_back(std::string(static_cast<const char*>(userData)) + " event " +
                        std::to_string(eventCode) +
                        (IsInInstanceIDMap(object) ? " registered" : " unregistered"));
}

// Removes itself from the object while it is being told of the destruction.
void RemoveSelfDuringEvent(void* userData, Object* object, int32_t eventCode)
{
    // Unlinks itself first, while the walk over the listeners is still running, so the walk must
    // not depend on this node afterwards.
    object->RemoveEvent(&RemoveSelfDuringEvent, userData);
    CallLog().push_back(std::string(static_cast<const char*>(userData)) + " removed itself at " +
                        std::to_string(eventCode));
}

TEST_F(ObjectDestructionTest, DestroyingTellsListenersThenLeavesTheMapThenDetachesTheScriptSide)
{
    FakeScriptHandleService scripts;
    ServiceSlot<ScriptHandleService>::Install(&scripts);
    TestProbe* probe = Produce<TestProbe>();
    probe->SetCachedScriptObject(FakeScriptObject());
    probe->AddEvent(&LogDestroyEvent, const_cast<char*>("listener"));
    int32_t instanceID = probe->GetInstanceID();
    // Caching the script object has already logged a new handle; clearing leaves the destruction
    // steps alone.
    CallLog().clear();

    DestroyObjectInternal(probe);

    // Cleanup still sees the instance ID although the map entry is gone, and the handle is freed
    // after the native pointer is cleared.
    EXPECT_THAT(CallLog(), ElementsAre("listener event 2 registered", "cleanup unregistered with ID",
                                       "script instance ID 0", "script native pointer cleared",
                                       "free handle 100", "destructor"));
    EXPECT_EQ(DereferencePPtr(instanceID), nullptr);
}

TEST_F(ObjectDestructionTest, ListenersRemovingThemselvesDuringDestructionDoNotBreakTheWalk)
{
    TestProbe* probe = Produce<TestProbe>();
    probe->AddEvent(&RemoveSelfDuringEvent, const_cast<char*>("oldest"));
    probe->AddEvent(&LogDestroyEvent, const_cast<char*>("middle"));
    probe->AddEvent(&RemoveSelfDuringEvent, const_cast<char*>("newest"));
    CallLog().clear();

    DestroyObjectInternal(probe);

    // The middle listener runs exactly once between two that unlink themselves, so neither removal
    // skips or repeats a neighbour.
    EXPECT_THAT(CallLog(),
                ElementsAre("newest removed itself at 2", "middle event 2 registered",
                            "oldest removed itself at 2", "cleanup unregistered with ID", "destructor"));
}

TEST_F(ObjectDestructionTest, PersistentObjectsAreDetachedFromTheirFileFirst)
{
    FakeObjectPersistence persistence;
    ServiceSlot<ObjectPersistence>::Install(&persistence);
    TestProbe* persistent = Produce<TestProbe>(40);
    persistent->SetIsPersistent(true);
    TestProbe* runtimeObject = Produce<TestProbe>();

    DestroyObjectInternal(persistent);
    DestroyObjectInternal(runtimeObject);
    // Null is accepted and adds nothing to the log.
    DestroyObjectInternal(nullptr);

    // Just the object marked persistent is unpersisted, here with mode 1; destroying by ID uses
    // mode 0.
    EXPECT_THAT(CallLog(), ElementsAre("unpersist 40 mode 1", "cleanup unregistered with ID", "destructor",
                                       "cleanup unregistered with ID", "destructor"));
}

TEST_F(ObjectDestructionTest, DestroyingByIDForgetsTheIDThenDestroysARegisteredObject)
{
    FakeObjectPersistence persistence;
    ServiceSlot<ObjectPersistence>::Install(&persistence);
    Produce<TestProbe>(44);

    DestroyObjectByInstanceID(44);
    // No object has ID 46, so the ID is unpersisted and nothing is cleaned up or destructed.
    DestroyObjectByInstanceID(46);

    EXPECT_THAT(CallLog(), ElementsAre("unpersist 44 mode 0", "cleanup unregistered with ID", "destructor",
                                       "unpersist 46 mode 0"));
    EXPECT_EQ(DereferencePPtr(44), nullptr);
}

TEST_F(ObjectDestructionTest, TeardownLeavesTheMemoryForDeleteObject)
{
    TestProbe* probe = Produce<TestProbe>();
    probe->AddEvent(&LogDestroyEvent, const_cast<char*>("listener"));
    CallLog().clear();

    {
        ObjectRegistryLock lock;
        TeardownObject(probe);
    }
    // The teardown leaves the probe readable, with its ID zeroed and its listeners gone.
    EXPECT_EQ(probe->GetInstanceID(), 0);
    EXPECT_FALSE(probe->HasEvent(&LogDestroyEvent, const_cast<char*>("listener")));
    EXPECT_THAT(CallLog(), ElementsAre("listener event 2 registered", "cleanup unregistered with ID"));

    DeleteObject(probe);
    EXPECT_EQ(CallLog().back(), "destructor");
}

TEST_F(ObjectDestructionTest, CachedScriptObjectKeepsOneHandle)
{
    FakeScriptHandleService scripts;
    ServiceSlot<ScriptHandleService>::Install(&scripts);
    TestProbe* probe = Produce<TestProbe>();

    // Nothing cached: detaching does nothing.
    probe->SetCachedScriptObject(nullptr);
    EXPECT_THAT(CallLog(), IsEmpty());

    probe->SetCachedScriptObject(FakeScriptObject());
    EXPECT_EQ(probe->GetScriptHandle(), 100u);
    EXPECT_EQ(probe->GetCachedScriptObject(), FakeScriptObject());

    // A second script object replaces the first without leaving its handle behind.
    probe->SetCachedScriptObject(FakeScriptObject());
    // Handles count up from 100; the log below shows 100 freed before 101 is made, and the native
    // pointer cleared when null is cached, not on replacement.
    EXPECT_EQ(probe->GetScriptHandle(), 101u);

    probe->SetCachedScriptObject(nullptr);
    EXPECT_EQ(probe->GetScriptHandle(), 0u);
    EXPECT_EQ(probe->GetCachedScriptObject(), nullptr);
    EXPECT_THAT(CallLog(), ElementsAre("new handle 100", "free handle 100", "new handle 101",
                                       "script native pointer cleared", "free handle 101"));
}
} // namespace
