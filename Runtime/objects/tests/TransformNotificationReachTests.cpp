// A notification skips subtrees that hold nothing for it (no listener, no pending bits, no valid cached
// matrix); these tests make sure whatever arrives below a skipped subtree is reached again.
#include "support/TransformFixture.h"

#include "Runtime/objects/gameobject/DestroyObject.h"
#include "Runtime/objects/transform/TransformMerge.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace
{
// On "OnTransformChanged", reads the world matrix of its transform's first sibling, which caches it while
// the notification is still walking the parent's children.
class SiblingMatrixReader : public Component
{
    OXLEN_CLASS_WITH_ID(SiblingMatrixReader, Component, 314, false)

public:
    using Component::Component;

    static void HandleMessage(Component* component, int32_t, MessageData&)
    {
        Transform* parent = component->GetGameObject()->GetTransformComponent()->GetParent();
        parent->GetChild(0).GetLocalToWorldMatrix();
    }
};

// On "OnTransformChanged", destroys the victim's game object (once), while the notification is still
// walking the victim's parent's children.
class VictimDestroyer : public Component
{
    OXLEN_CLASS_WITH_ID(VictimDestroyer, Component, 316, false)

public:
    using Component::Component;

    GameObject* victim = nullptr;

    static void HandleMessage(Component* component, int32_t, MessageData&)
    {
        VictimDestroyer& destroyer = static_cast<VictimDestroyer&>(*component);
        if (GameObject* victim = destroyer.victim)
        {
            destroyer.victim = nullptr;
            DestroyObjectImmediate(victim, false);
        }
    }
};

class TransformNotificationReachTest : public TransformTest
{
protected:
    void RegisterFixtureClasses() override
    {
        TransformTest::RegisterFixtureClasses();
        RegisterClassOf<SiblingMatrixReader>(
            []
            {
                RegisterMessageCallback(SiblingMatrixReader::kClassID, Messages::OnTransformChanged,
                                        &SiblingMatrixReader::HandleMessage, kMessageParameterInt);
            });
        RegisterClassOf<VictimDestroyer>(
            []
            {
                RegisterMessageCallback(VictimDestroyer::kClassID, Messages::OnTransformChanged,
                                        &VictimDestroyer::HandleMessage, kMessageParameterInt);
            });
    }

    // A chain of four transforms without listeners, moved once so that nothing below the root is left
    // for a notification.
    std::vector<Transform*> NewQuietChain()
    {
        std::vector<Transform*> chain;
        Transform* parent = nullptr;
        for (const char* name : {"root", "a", "b", "c"})
            chain.push_back(parent = NewTransform(name, parent));
        Move(*chain[0]);
        return chain;
    }

    void Move(Transform& transform)
    {
        Vector3f position = transform.GetLocalPosition();
        transform.SetLocalPosition(Vector3f(position.x + 1.0f, 0.0f, 0.0f));
    }

    // What the listeners hear when the transform moves.
    std::vector<std::string> HeardAfterMove(Transform& transform)
    {
        CallLog().clear();
        Move(transform);
        return CallLog();
    }
};

TEST_F(TransformNotificationReachTest, WhatArrivesBelowAQuietSubtreeIsReached)
{
    std::vector<Transform*> chain = NewQuietChain();
    Transform& root = *chain[0];
    Transform& b = *chain[2];
    Transform& c = *chain[3];

    // A cached matrix two levels down is invalidated by the next move.
    c.GetLocalToWorldMatrix();
    Move(root);
    EXPECT_FALSE(c.IsWorldMatrixCacheValid());
    EXPECT_FALSE(b.IsWorldMatrixCacheValid());

    // A pending change is sent with the next move, without the ancestor bit.
    Record(c, "c");
    CallLog().clear();
    Move(root);
    c.SetLocalRotationDeferred(Quaternionf(0.0f, 1.0f, 0.0f, 0.0f));
    Move(root);
    EXPECT_THAT(CallLog(), ElementsAre("c OnTransformChanged 0x101", "c OnTransformChanged 0x3"));
    EXPECT_EQ(c.GetPendingChangeBits(), 0);

    // A deferred change far below is found by a flush from the root.
    CallLog().clear();
    c.SetLocalPositionDeferred(Vector3f(0.0f, 3.0f, 0.0f));
    root.FlushDeferredChanges();
    EXPECT_THAT(CallLog(), ElementsAre("c OnTransformChanged 0x1"));
}

TEST_F(TransformNotificationReachTest, ListenersArrivingThroughEveryLinkPathAreReached)
{
    struct Case
    {
        const char* how;
        void (*attach)(Transform& parent, Transform& child);
    };
    const Case cases[] = {
        {"re-parenting",
         [](Transform& parent, Transform& child) { child.SetParent(&parent, kLocalPositionStays); }},
        {"silent re-parenting",
         [](Transform& parent, Transform& child) { child.SetParent(&parent, kSilentReparent); }},
        {"raw links",
         [](Transform& parent, Transform& child)
         {
             parent.AppendChildInternal(&child);
             child.SetParentInternal(&parent);
         }},
    };
    for (const Case& c : cases)
    {
        std::vector<Transform*> chain = NewQuietChain();
        Transform* newcomer = NewTransform("newcomer");
        Record(*newcomer, "newcomer");
        Move(*newcomer);
        c.attach(*chain[3], *newcomer);
        CallLog().clear();
        Move(*chain[0]);
        EXPECT_THAT(CallLog(), ElementsAre("newcomer OnTransformChanged 0x101")) << c.how;
    }

    // A listener added to a transform of the quiet chain itself.
    std::vector<Transform*> chain = NewQuietChain();
    Record(*chain[2], "b");
    CallLog().clear();
    Move(*chain[0]);
    EXPECT_THAT(CallLog(), ElementsAre("b OnTransformChanged 0x101"));
}

TEST_F(TransformNotificationReachTest, AMatrixCachedDuringTheNotificationIsInvalidatedByTheNext)
{
    std::vector<Transform*> chain = NewQuietChain();
    Transform& b = *chain[2];
    Transform* reader = NewTransform("reader", chain[1]);
    AddComponent<SiblingMatrixReader>(*reader->GetGameObject());

    // Each move walks b first (nothing there), then the reader, which caches b's matrix again.
    for (int move = 0; move < 3; ++move)
    {
        Move(*chain[0]);
        ASSERT_TRUE(b.IsWorldMatrixCacheValid());
        EXPECT_NEAR(b.GetLocalToWorldMatrix().GetPosition().x, b.GetPosition().x, 1e-4f) << move;
    }
}

TEST_F(TransformNotificationReachTest, EditsOfTheChildListKeepTheWalkOnTheListedChildrenInOrder)
{
    Transform* parent = NewTransform("parent");
    Transform* x = NewTransform("x", parent);
    Transform* y = NewTransform("y", parent);
    Transform* z = NewTransform("z", parent);
    Transform* source = NewTransform("source");
    Transform* w = NewTransform("w", source);
    for (Transform* child : {x, y, z, w})
        Record(*child, child->GetGameObject()->GetName());
    Move(*source);
    auto heardAfterMove = [&]
    {
        CallLog().clear();
        Move(*parent);
        return CallLog();
    };
    heardAfterMove();

    EXPECT_THAT(heardAfterMove(), ElementsAre("x OnTransformChanged 0x101", "y OnTransformChanged 0x101",
                                              "z OnTransformChanged 0x101"));
    z->SetSiblingIndex(0, false);
    EXPECT_THAT(heardAfterMove(), ElementsAre("z OnTransformChanged 0x101", "x OnTransformChanged 0x101",
                                              "y OnTransformChanged 0x101"));
    y->RemoveFromParent(false);
    EXPECT_THAT(heardAfterMove(), ElementsAre("z OnTransformChanged 0x101", "x OnTransformChanged 0x101"));
    MergeTransformInto(*source, *parent, false);
    EXPECT_THAT(heardAfterMove(), ElementsAre("z OnTransformChanged 0x101", "x OnTransformChanged 0x101",
                                              "w OnTransformChanged 0x101"));
}

// A parent counts the children whose subtree holds something for a notification; a count too low would make
// the walk skip a listener, so every move between a parent with such children and a quiet one must leave
// both counts right.
TEST_F(TransformNotificationReachTest, SubtreesMovedBetweenBusyAndQuietParentsAreReachedUnderEach)
{
    struct Case
    {
        const char* how;
        void (*move)(Transform& from, Transform& to, Transform& child);
    };
    const Case cases[] = {
        {"re-parenting",
         [](Transform&, Transform& to, Transform& child) { child.SetParent(&to, kLocalPositionStays); }},
        {"silent re-parenting",
         [](Transform&, Transform& to, Transform& child) { child.SetParent(&to, kSilentReparent); }},
        {"raw links",
         [](Transform& from, Transform& to, Transform& child)
         {
             from.RemoveChildFromList(&child);
             to.AppendChildInternal(&child);
             child.SetParentInternal(&to);
         }},
    };
    for (const Case& c : cases)
    {
        Transform* busy = NewTransform("busy");
        Transform* stay = NewTransform("stay", busy);
        Record(*stay, "stay");
        // The mover holds nothing itself; its child listens.
        Transform* mover = NewTransform("mover", busy);
        Record(*NewTransform("deep", mover), "deep");
        Transform* quiet = NewTransform("quiet");
        HeardAfterMove(*busy);
        HeardAfterMove(*quiet);

        c.move(*busy, *quiet, *mover);
        EXPECT_THAT(HeardAfterMove(*quiet), ElementsAre("deep OnTransformChanged 0x101")) << c.how;
        EXPECT_THAT(HeardAfterMove(*busy), ElementsAre("stay OnTransformChanged 0x101")) << c.how;

        c.move(*quiet, *busy, *mover);
        EXPECT_THAT(HeardAfterMove(*busy),
                    ElementsAre("stay OnTransformChanged 0x101", "deep OnTransformChanged 0x101"))
            << c.how;
        EXPECT_THAT(HeardAfterMove(*quiet), ElementsAre()) << c.how;
    }
}

TEST_F(TransformNotificationReachTest, ADestroyDuringTheWalkLeavesTheRemainingListenersReached)
{
    struct Case
    {
        const char* how;
        // Which child of a, b (with a listening child), c the destroyer is and which it destroys; the victim
        // and its child hear their leaving the parent.
        size_t destroyer;
        size_t victim;
        std::vector<std::string> heardDuring;
    };
    const Case cases[] = {
        {"a later sibling",
         0,
         1,
         {"a OnTransformChanged 0x101", "b OnTransformChanged 0x20", "b1 OnTransformChanged 0x121",
          "c OnTransformChanged 0x101"}},
        {"an earlier sibling",
         2,
         1,
         {"a OnTransformChanged 0x101", "b OnTransformChanged 0x101", "b1 OnTransformChanged 0x101",
          "c OnTransformChanged 0x101", "b OnTransformChanged 0x20", "b1 OnTransformChanged 0x121"}},
    };
    for (const Case& c : cases)
    {
        Transform* parent = NewTransform("parent");
        std::vector<Transform*> children;
        for (const char* name : {"a", "b", "c"})
        {
            children.push_back(NewTransform(name, parent));
            Record(*children.back(), name);
        }
        Record(*NewTransform("b1", children[1]), "b1");
        HeardAfterMove(*parent);
        AddComponent<VictimDestroyer>(*children[c.destroyer]->GetGameObject())->victim =
            children[c.victim]->GetGameObject();

        CallLog().clear();
        Move(*parent);
        std::vector<std::string> heard = CallLog();
        heard.erase(std::remove_if(heard.begin(), heard.end(),
                                   [](const std::string& entry)
                                   { return entry.find("OnTransformChanged") == std::string::npos; }),
                    heard.end());
        EXPECT_EQ(heard, c.heardDuring) << c.how;

        EXPECT_THAT(HeardAfterMove(*parent),
                    ElementsAre("a OnTransformChanged 0x101", "c OnTransformChanged 0x101"))
            << c.how;
        // A quiet newcomer that starts listening afterwards is reached too.
        Transform* newcomer = NewTransform("newcomer", parent);
        HeardAfterMove(*parent);
        Record(*newcomer, "newcomer");
        EXPECT_THAT(HeardAfterMove(*parent),
                    ElementsAre("a OnTransformChanged 0x101", "c OnTransformChanged 0x101",
                                "newcomer OnTransformChanged 0x101"))
            << c.how;
    }
}
} // namespace
