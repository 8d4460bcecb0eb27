/*
 * Tests the event queue for arrival order, copies independent of the queue, stored events that do
 * not move, and its answers to empty or out-of-range requests. Each test event carries an id in
 * its click count and a command name made from the same id, so QueuedIDs checks both the order and
 * the string of each stored copy in one pass. Larger counts push the queue over several storage
 * blocks, and a random run compares it with a standard deque.
 */
#include "Runtime/player/events/GUIEventManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <random>
#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace
{
// An event told apart by its click count, with a command name derived from it.
InputEvent MakeEvent(int32_t id, int32_t type = 0)
{
    InputEvent event;
    event.type = type;
    event.clickCount = id;
    const std::string name = "command " + std::to_string(id);
    event.commandName = new char[name.size() + 1];
    std::memcpy(event.commandName, name.c_str(), name.size() + 1);
    return event;
}

std::vector<int32_t> QueuedIDs(const GUIEventManager& queue)
{
    std::vector<int32_t> ids;
    for (size_t index = 0; index < queue.GetCount(); ++index)
    {
        const InputEvent& event = queue.GetEventAt(index);
        EXPECT_EQ(std::string(event.commandName), "command " + std::to_string(event.clickCount));
        ids.push_back(event.clickCount);
    }
    return ids;
}

TEST(GUIEventManagerTest, EmptyEventsAndEventsOfType16AreNeverQueued)
{
    GUIEventManager queue;
    // Eighteen types, 0 to 17, go in; 11 and 16 are refused, which leaves 16 events.
    for (int32_t type = 0; type < 18; ++type)
        queue.QueueEvent(MakeEvent(type, type));
    EXPECT_EQ(queue.GetCount(), 16u);
    std::vector<int32_t> expected;
    for (int32_t type = 0; type < 18; ++type)
    {
        if (type != 11 && type != 16)
            expected.push_back(type);
    }
    EXPECT_EQ(QueuedIDs(queue), expected);
}

TEST(GUIEventManagerTest, PopTakesTheOldestAsAnIndependentCopyAndAnEmptyQueueLeavesTheRecordAlone)
{
    GUIEventManager queue;
    InputEvent record = MakeEvent(99, 4);
    EXPECT_FALSE(queue.PopEvent(record));
    EXPECT_EQ(record.clickCount, 99);
    EXPECT_STREQ(record.commandName, "command 99");

    {
        // The inner scope destroys the source event before the pop, so the popped name can only
        // come from the queue's own copy.
        InputEvent first = MakeEvent(1, 0);
        queue.QueueEvent(first);
        queue.QueueEvent(MakeEvent(2, 1));
    }
    ASSERT_TRUE(queue.PopEvent(record));
    EXPECT_EQ(record.type, 0);
    EXPECT_EQ(record.clickCount, 1);
    EXPECT_STREQ(record.commandName, "command 1");
    EXPECT_EQ(QueuedIDs(queue), std::vector<int32_t>{2});

    queue.Clear();
    EXPECT_STREQ(record.commandName, "command 1");
    EXPECT_FALSE(queue.PopEvent(record));
    EXPECT_EQ(record.clickCount, 1);
}

TEST(GUIEventManagerTest, RemovingAtThreeThenOneOfFiveKeepsTheFirstThirdAndFifth)
{
    GUIEventManager queue;
    for (int32_t id = 0; id < 5; ++id)
        queue.QueueEvent(MakeEvent(id));
    // Each index counts from the current front: removing 3 from 0 1 2 3 4 leaves 0 1 2 4, and
    // removing 1 then leaves 0 2 4.
    queue.RemoveEventAt(3);
    queue.RemoveEventAt(1);
    EXPECT_THAT(QueuedIDs(queue), ElementsAre(0, 2, 4));
    // Only three events are left, so index 3 lies past the end and the call changes nothing.
    queue.RemoveEventAt(3);
    EXPECT_THAT(QueuedIDs(queue), ElementsAre(0, 2, 4));
}

TEST(GUIEventManagerTest, EventsSpanBlocksAndTheClearOfTheFrameLeavesNothing)
{
    GUIEventManager queue;
    for (int32_t frame = 0; frame < 2; ++frame)
    {
        for (int32_t id = 0; id < 200; ++id)
            queue.QueueEvent(MakeEvent(id));
        ASSERT_EQ(queue.GetCount(), 200u);
        EXPECT_EQ(queue.GetEventAt(72).clickCount, 72);
        EXPECT_EQ(queue.GetEventAt(73).clickCount, 73);
        EXPECT_EQ(queue.GetEventAt(199).clickCount, 199);
        queue.Clear();
        EXPECT_EQ(queue.GetCount(), 0u);
        InputEvent record;
        EXPECT_FALSE(queue.PopEvent(record));
    }
}

TEST(GUIEventManagerTest, StoredEventsStayInPlaceWhileEventsAreAddedAndTakenAtTheEnds)
{
    GUIEventManager queue;
    for (int32_t id = 0; id < 70; ++id)
        queue.QueueEvent(MakeEvent(id));
    const InputEvent* tenth = &queue.GetEventAt(10);
    for (int32_t id = 70; id < 300; ++id)
        queue.QueueEvent(MakeEvent(id));
    InputEvent record;
    for (int32_t taken = 0; taken < 10; ++taken)
        ASSERT_TRUE(queue.PopEvent(record));
    // Ten pops have moved event 10 to index 0, yet its address is the one taken before 230 more
    // events were added. A reference to a stored event thus holds while others are added or popped
    // at the ends.
    EXPECT_EQ(&queue.GetEventAt(0), tenth);
    EXPECT_EQ(tenth->clickCount, 10);
}

// Random removals inside, pops and appends against a standard deque: the order of the remaining events
// stays that of arrival whichever side the removal shifts, across block boundaries.
TEST(GUIEventManagerTest, RemovalsAnywhereKeepArrivalOrderAcrossBlocks)
{
    GUIEventManager queue;
    std::deque<int32_t> model;
    // The seed is fixed and the standard fixes the engine's sequence, so a failing step number can
    // be reproduced.
    std::mt19937 random(20240229u);
    int32_t nextID = 0;
    for (int32_t step = 0; step < 3000; ++step)
    {
        // The queue grows over several blocks first, then shrinks back.
        const uint32_t appendShare = step < 1500 ? 6 : 3;
        // The choice runs from 0 to 9. In the first half 0 to 5 append, 6 and 8 pop, 7 and 9
        // remove: a gain of about two events in ten steps. Later 0 to 2 append, 4, 6 and 8 pop, 3,
        // 5, 7 and 9 remove: a loss of about four.
        const uint32_t choice = random() % 10;
        if (choice < appendShare || model.empty())
        {
            queue.QueueEvent(MakeEvent(nextID));
            model.push_back(nextID++);
        }
        else if (choice % 2 == 0)
        {
            InputEvent record;
            ASSERT_TRUE(queue.PopEvent(record));
            EXPECT_EQ(record.clickCount, model.front());
            model.pop_front();
        }
        else
        {
            const size_t index = random() % model.size();
            queue.RemoveEventAt(index);
            model.erase(model.begin() + static_cast<std::ptrdiff_t>(index));
        }
        ASSERT_EQ(QueuedIDs(queue), std::vector<int32_t>(model.begin(), model.end())) << "step " << step;
    }
}

TEST(GUIEventManagerTest, TheStartupFunctionsMakeAndDestroyTheProcessQueue)
{
    CreateGUIEventManager(nullptr);
    GetGUIEventManager().QueueEvent(MakeEvent(1));
    EXPECT_EQ(GetGUIEventManager().GetCount(), 1u);
    DestroyGUIEventManager(nullptr);
    // The new queue must not show the event left in the destroyed one.
    CreateGUIEventManager(nullptr);
    EXPECT_EQ(GetGUIEventManager().GetCount(), 0u);
    DestroyGUIEventManager(nullptr);
}
} // namespace
