/*
 * Adds, removes and invokes listeners on one plain object and reads the calls back from the shared
 * log. A listener is identified by its function together with its user data, so the three global
 * texts serve both as identities and as labels in the log. Calls run from the newest listener to
 * the oldest.
 */
#include "Runtime/testsupport/objects/ObjectModelFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

using ::testing::ElementsAre;

namespace
{
class ObjectEventTest : public ObjectModelTest
{
protected:
    void SetUp() override
    {
        ObjectModelTest::SetUp();
        m_Object = Produce<TestPlainObject>();
    }

    TestPlainObject* m_Object = nullptr;
};

char g_First[] = "first";
char g_Second[] = "second";
char g_Third[] = "third";

void LogEvent(void* userData, Object*, int32_t eventCode)
{
    CallLog().push_back(std::string(static_cast<const char*>(userData)) + " " + std::to_string(eventCode));
}

void OtherListener(void* userData, Object*, int32_t)
{
    CallLog().push_back(std::string("other ") + static_cast<const char*>(userData));
}

void RemoveSelf(void* userData, Object* object, int32_t eventCode)
{
    // Removal comes before logging; the user data and object are still usable because they arrived
    // as arguments.
    object->RemoveEvent(&RemoveSelf, userData);
    LogEvent(userData, object, eventCode);
}

TEST_F(ObjectEventTest, ListenersAreCalledNewestFirstAndAsOftenAsAdded)
{
    m_Object->AddEvent(&LogEvent, g_First);
    m_Object->AddEvent(&LogEvent, g_Second);
    m_Object->AddEvent(&LogEvent, g_First);

    m_Object->InvokeEvent(kEventRendererBecameVisible);

    EXPECT_THAT(CallLog(), ElementsAre("first 0", "second 0", "first 0"));
}

TEST_F(ObjectEventTest, RemovalTakesOnlyTheFirstNodeWithBothValues)
{
    m_Object->AddEvent(&LogEvent, g_First);
    m_Object->AddEvent(&OtherListener, g_First);
    m_Object->AddEvent(&LogEvent, g_Second);
    m_Object->AddEvent(&LogEvent, g_First);

    // Neither of the next two pairs was added, though each function is listed with other user
    // data, so both calls change nothing.
    m_Object->RemoveEvent(&LogEvent, g_Third);
    m_Object->RemoveEvent(&OtherListener, g_Second);
    // Takes the newest of the two equal pairs; the oldest stays and is called last.
    m_Object->RemoveEvent(&LogEvent, g_First);

    EXPECT_TRUE(m_Object->HasEvent(&LogEvent, g_First));
    EXPECT_TRUE(m_Object->HasEvent(&OtherListener, g_First));
    EXPECT_FALSE(m_Object->HasEvent(&OtherListener, g_Second));
    m_Object->InvokeEvent(kEventRendererBecameInvisible);
    EXPECT_THAT(CallLog(), ElementsAre("second 1", "other first", "first 1"));
}

TEST_F(ObjectEventTest, AListenerMayRemoveItselfDuringItsCall)
{
    m_Object->AddEvent(&LogEvent, g_First);
    m_Object->AddEvent(&RemoveSelf, g_Second);
    m_Object->AddEvent(&LogEvent, g_Third);

    m_Object->InvokeEvent(kEventAnimatorBindingsCleared);
    // The second call proves that the middle listener ran once and its neighbours remained linked.
    m_Object->InvokeEvent(kEventAnimatorBindingsCleared);

    EXPECT_THAT(CallLog(), ElementsAre("third 3", "second 3", "first 3", "third 3", "first 3"));
    EXPECT_FALSE(m_Object->HasEvent(&RemoveSelf, g_Second));
}
} // namespace
