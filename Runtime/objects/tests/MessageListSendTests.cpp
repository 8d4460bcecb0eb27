/*
 * Sends a message to a list of mixed objects and checks through CallLog who received it, including
 * when handlers shrink the list during the send. Game objects and components pass the message on,
 * while a plain object and a null entry are skipped.
 */
#include "Runtime/objects/EditorExtension.h"
#include "Runtime/objects/messages/EngineMessages.h"
#include "Runtime/objects/messages/MessageListSend.h"
#include "Runtime/testsupport/objects/GameObjectFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

using ::testing::ElementsAre;

namespace
{
class MessageListSendTest : public GameObjectTest
{
};

TEST_F(MessageListSendTest, ReachesEachRemainingObjectOnceFromTheBack)
{
    GameObject* first = NewGameObject("first");
    AddTestComponent(*first, "first");
    GameObject* second = NewGameObject("second");
    TestComponent* secondComponent = AddTestComponent(*second, "second");
    AddTestComponent(*second, "second's other");
    GameObject* third = NewGameObject("third");
    TestComponent* thirdComponent = AddTestComponent(*third, "third");
    GameObject* fourth = NewGameObject("fourth");
    TestComponent* fourthComponent = AddTestComponent(*fourth, "fourth");
    Object* plain = Produce<EditorExtension>();

    dynamic_array<Object*> list(kMemTempAlloc);
    for (Object* object :
         {static_cast<Object*>(first), static_cast<Object*>(secondComponent), static_cast<Object*>(third),
          static_cast<Object*>(fourth), plain, static_cast<Object*>(nullptr)})
        list.push_back(object);
    auto removeFromList = [&list](Object* object)
    { list.erase(std::find(list.begin(), list.end(), object)); };

    // The fourth removes itself; the third removes itself and the object before it.
    fourthComponent->onMessage = [&](TestComponent&, int32_t, MessageData&) { removeFromList(fourth); };
    // The list is first, secondComponent, third, fourth, plain, null, and the send starts at the
    // back. When fourth leaves index 3, only entries already visited move up. When third leaves
    // with secondComponent, the list is first, plain, null, so the walk must cope with losing
    // entries it has not reached. Only first is left to log.
    thirdComponent->onMessage = [&](TestComponent&, int32_t, MessageData&)
    {
        removeFromList(third);
        removeFromList(secondComponent);
    };
    CallLog().clear();

    MessageData none;
    SendMessageToList(list, Messages::OnApplicationQuit, none);
    EXPECT_THAT(CallLog(), ElementsAre("fourth got OnApplicationQuit", "third got OnApplicationQuit",
                                       "first got OnApplicationQuit"));

    // A component passes the message to every component of its game object.
    CallLog().clear();
    list.clear();
    // The list holds one component, yet two lines are expected, as its neighbour on the game
    // object hears the message too.
    list.push_back(secondComponent);
    SendMessageToList(list, Messages::OnApplicationQuit, none);
    EXPECT_THAT(CallLog(),
                ElementsAre("second got OnApplicationQuit", "second's other got OnApplicationQuit"));
}
} // namespace
