// A notification skips subtrees that hold nothing for it (no listener, no pending bits, no valid cached
// matrix); these tests make sure whatever arrives below a skipped subtree is reached again.
#include "support/TransformFixture.h"

#include "Runtime/objects/transform/TransformMerge.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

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
} // namespace
