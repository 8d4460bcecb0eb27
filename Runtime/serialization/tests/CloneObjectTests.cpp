/*
 * Clones components, game objects and a plain object and compares each copy with its source.
 * MakeNode builds the hierarchies, CloneObject copies them with the StreamObjectDataCopier that
 * the fixture keeps installed for the length of a test, and TransformOf and LinkOf walk from one
 * copy to the next. References are compared by instance id, which tells a copy from its source
 * where the field values are equal. LinkComponent records its waking in fields that its Transfer
 * leaves out, so a copy's values there come from its own waking.
 */
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/classes/ClassRegistration.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/objects/cloning/CloneObject.h"
#include "Runtime/objects/events/EventManager.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/messages/MessageDispatch.h"
#include "Runtime/objects/registry/FindObjects.h"
#include "Runtime/objects/registry/ObjectDestruction.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/objects/registry/PPtr.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/serialization/cloning/StreamObjectDataCopier.h"
#include "Runtime/serialization/transfer/ObjectModelTransfer.h"
#include "Runtime/serialization/transfer/PPtrTransfer.h"
#include "Runtime/testsupport/Produce.h"
#include "support/EngineClassesFixture.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// A component with a reference to another component, one to any object (an asset) and a number; it
// remembers how it was last woken.
class LinkComponent : public Component
{
    OXLEN_CLASS_WITH_ID(LinkComponent, Component, 305, false)

public:
    using Component::Component;
    // Needs a game object with a transform already attached, as the position is read through both.
    // The position is taken at the moment of waking, so a later move does not change what was
    // recorded.
    void AwakeFromLoad(AwakeFromLoadMode mode) override
    {
        lastAwakeMode = mode;
        positionWhenWoken = GetGameObject()->GetTransformComponent()->GetPosition();
    }

    PPtr<Component> m_Target;
    PPtr<Object> m_Asset;
    int32_t m_Number = 0;
    // Starts as a mode other than kAwakeCloned, so a copy that was never woken fails the check for
    // that mode.
    AwakeFromLoadMode lastAwakeMode = kAwakeActivated;
    Vector3f positionWhenWoken;

    // Both references are transferred as PPtr fields, which lets a clone swap the ids of copied
    // objects and keep the others. A field that is not listed here keeps its initial value in a
    // copy.
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        Super::Transfer(transfer);
        transfer.Transfer(m_Target, "m_Target");
        transfer.Transfer(m_Asset, "m_Asset");
        transfer.Transfer(m_Number, "m_Number");
    }
};

class CloneObjectTest : public EngineClassesTest
{
protected:
    void SetUp() override
    {
        EngineClassesTest::SetUp();
        RegisterObjectModelTransfer<LinkComponent>();
        ServiceSlot<ObjectDataCopier>::Install(&copier);
    }

    void RegisterFixtureClasses() override
    {
        RegisterClassOf<LinkComponent>();
        RegisterClassOf<TestObject>();
    }

    // Clears the slot before the base shuts down. The slot was given the address of a member,
    // which would dangle once the fixture is destroyed.
    void TearDown() override
    {
        ServiceSlot<ObjectDataCopier>::Install(nullptr);
        EngineClassesTest::TearDown();
    }

    // A game object with a transform and a link component, placed under the parent when one is given.
    LinkComponent* MakeNode(const char* name, Transform* parent)
    {
        GameObject* gameObject = Produce<GameObject>();
        gameObject->SetName(name);
        Transform* transform = Produce<Transform>();
        transform->Reset();
        gameObject->AddComponentInternal(transform);
        LinkComponent* link = Produce<LinkComponent>();
        gameObject->AddComponentInternal(link);
        if (parent != nullptr)
        {
            // Keeping the local position, which Reset has set, puts the new node at its parent's
            // origin.
            EXPECT_TRUE(transform->SetParent(parent, kLocalPositionStays));
        }
        // Activated last, when transform, link and parent are all in place, because
        // LinkComponent::AwakeFromLoad reads the position through them.
        gameObject->Activate();
        return link;
    }

    static Transform* TransformOf(const Component& component)
    {
        return component.GetGameObject()->GetTransformComponent();
    }
    // The search is by exact class id, so the static_cast is valid for whatever it finds. The
    // callers use the result unchecked and pass only nodes that have a link, built by MakeNode or
    // copied from such a node.
    static LinkComponent* LinkOf(const Transform& transform)
    {
        return static_cast<LinkComponent*>(
            transform.GetGameObject()->FindComponentExact(LinkComponent::kClassID));
    }

    StreamObjectDataCopier copier;
};

// "Rig" under "World", with children "Arm" and "Leg" (in that order), "Hand" under "Arm". The rig's link
// targets the hand's link, the hand's targets the rig's transform; every link references the same asset;
// "Leg" targets the world's link, outside the copied hierarchy.
TEST_F(CloneObjectTest, CopiesTheHierarchyWithInternalReferencesOnTheCopiesAndOutsideOnesKept)
{
    TestObject* asset = Produce<TestObject>();
    LinkComponent* world = MakeNode("World", nullptr);
    LinkComponent* rig = MakeNode("Rig", TransformOf(*world));
    LinkComponent* arm = MakeNode("Arm", TransformOf(*rig));
    LinkComponent* leg = MakeNode("Leg", TransformOf(*rig));
    LinkComponent* hand = MakeNode("Hand", TransformOf(*arm));
    for (LinkComponent* link : {rig, arm, leg, hand})
        link->m_Asset = asset;
    rig->m_Target = hand;
    // A Transform as target instead of a link, so the remapping is checked across component types,
    // and upwards in the hierarchy as well as down.
    hand->m_Target = TransformOf(*rig);
    leg->m_Target = world;
    hand->m_Number = 77;
    TransformOf(*arm)->SetLocalPosition(Vector3f(1, 2, 3));
    rig->GetGameObject()->SetHideFlags(5);
    hand->GetGameObject()->SetLayer(9);

    // Cloning a component copies its game object's hierarchy and answers the component's copy.
    LinkComponent* rigCopy = DynamicCast<LinkComponent>(CloneObject(*rig));
    ASSERT_NE(rigCopy, nullptr);
    ASSERT_NE(rigCopy, rig);
    Transform* rigCopyTransform = TransformOf(*rigCopy);
    // The source sits under World, but its copy becomes a root. Only this root gets the suffix;
    // the copied children keep their names.
    EXPECT_EQ(rigCopyTransform->GetParent(), nullptr);
    EXPECT_STREQ(rigCopy->GetGameObject()->GetName(), "Rig(Clone)");
    ASSERT_EQ(rigCopyTransform->GetChildCount(), 2u);
    LinkComponent* armCopy = LinkOf(rigCopyTransform->GetChild(0));
    LinkComponent* legCopy = LinkOf(rigCopyTransform->GetChild(1));
    EXPECT_STREQ(armCopy->GetGameObject()->GetName(), "Arm");
    EXPECT_STREQ(legCopy->GetGameObject()->GetName(), "Leg");
    EXPECT_EQ(TransformOf(*armCopy)->GetParent(), rigCopyTransform);
    ASSERT_EQ(TransformOf(*armCopy)->GetChildCount(), 1u);
    LinkComponent* handCopy = LinkOf(TransformOf(*armCopy)->GetChild(0));
    EXPECT_NE(handCopy, hand);

    // Field by field and through the stream.
    EXPECT_EQ(TransformOf(*armCopy)->GetLocalPosition(), Vector3f(1, 2, 3));
    EXPECT_EQ(handCopy->GetGameObject()->GetLayer(), 9u);
    EXPECT_EQ(handCopy->m_Number, 77);

    // References inside point at the copies, outside ones stay.
    EXPECT_EQ(rigCopy->m_Target.GetInstanceID(), handCopy->GetInstanceID());
    EXPECT_EQ(handCopy->m_Target.GetInstanceID(), rigCopyTransform->GetInstanceID());
    EXPECT_EQ(legCopy->m_Target.GetInstanceID(), world->GetInstanceID());
    // The asset lies outside the hierarchy, so the four copies share the one asset. Hide flags are
    // cleared on the copies, although the source rig's game object has 5 and keeps it.
    for (LinkComponent* copy : {rigCopy, armCopy, legCopy, handCopy})
    {
        EXPECT_EQ(copy->m_Asset.GetInstanceID(), asset->GetInstanceID());
        EXPECT_EQ(copy->lastAwakeMode, kAwakeCloned);
        EXPECT_EQ(copy->GetGameObject()->GetHideFlags(), 0u);
        EXPECT_EQ(copy->GetHideFlags(), 0u);
    }
    // The sources are untouched.
    EXPECT_EQ(rig->m_Target.GetInstanceID(), hand->GetInstanceID());
    EXPECT_EQ(rig->GetGameObject()->GetHideFlags(), 5u);
    EXPECT_STREQ(rig->GetGameObject()->GetName(), "Rig");
    // Still one child: the copy was not added to World next to its source.
    EXPECT_EQ(TransformOf(*world)->GetChildCount(), 1u);
}

// A change of a copy reaches the copied children, and a change of the source its own: the copy's child list
// is the copies', not the one its transform was copied with.
TEST_F(CloneObjectTest, AChangeOfTheCopyReachesTheCopiedChildrenAndNotTheSources)
{
    LinkComponent* rig = MakeNode("Rig", nullptr);
    LinkComponent* arm = MakeNode("Arm", TransformOf(*rig));
    LinkComponent* rigCopy = DynamicCast<LinkComponent>(CloneObject(*rig));
    ASSERT_NE(rigCopy, nullptr);
    ASSERT_EQ(TransformOf(*rigCopy)->GetChildCount(), 1u);
    Transform* armTransform = TransformOf(*arm);
    Transform* armCopyTransform = &TransformOf(*rigCopy)->GetChild(0);
    // Fills the matrix caches of both arms. Without this the validity checks below could not show
    // which of them a move has dropped.
    armTransform->GetLocalToWorldMatrix();
    armCopyTransform->GetLocalToWorldMatrix();

    TransformOf(*rigCopy)->SetLocalPosition(Vector3f(1, 0, 0));
    EXPECT_FALSE(armCopyTransform->IsWorldMatrixCacheValid());
    EXPECT_TRUE(armTransform->IsWorldMatrixCacheValid());
    // Reading the matrix also makes the copy's cache valid again, which the last check of this
    // test needs after the source is moved.
    EXPECT_EQ(armCopyTransform->GetLocalToWorldMatrix().GetPosition(), Vector3f(1, 0, 0));

    TransformOf(*rig)->SetLocalPosition(Vector3f(2, 0, 0));
    EXPECT_FALSE(armTransform->IsWorldMatrixCacheValid());
    EXPECT_TRUE(armCopyTransform->IsWorldMatrixCacheValid());
}

TEST_F(CloneObjectTest, CloningACloneAppendsASecondSuffix)
{
    LinkComponent* node = MakeNode("Crate", nullptr);
    Object* clone = CloneObject(*node->GetGameObject());
    ASSERT_NE(clone, nullptr);
    EXPECT_STREQ(clone->GetName(), "Crate(Clone)");
    Object* second = CloneObject(*clone);
    ASSERT_NE(second, nullptr);
    EXPECT_STREQ(second->GetName(), "Crate(Clone)(Clone)");
    EXPECT_TRUE(static_cast<GameObject*>(second)->IsActiveInHierarchy());
}

TEST_F(CloneObjectTest, AnObjectOutsideAHierarchyIsCopiedAloneWithItsSelfReferencesOnTheCopy)
{
    TestObject* other = Produce<TestObject>();
    TestObject* source = Produce<TestObject>();
    FillTestObject(*source);
    source->SetName("Stone");
    source->m_Reference = other;
    // A reference to the source itself, appended last so that back() finds it in the copy whatever
    // FillTestObject has put in the list.
    source->m_References.push_back(PPtr<TestObject>(source));
    source->SetHideFlags(3);
    dynamic_array<int32_t> before(kMemTempAlloc);
    // The ids are counted before and after the clone: exactly one new object may exist, so neither
    // the referenced object nor a helper is left behind as an extra.
    FindAllDerivedObjectIDs(Object::kClassID, before, false);

    TestObject* copy = DynamicCast<TestObject>(CloneObject(*source));
    ASSERT_NE(copy, nullptr);
    dynamic_array<int32_t> after(kMemTempAlloc);
    FindAllDerivedObjectIDs(Object::kClassID, after, false);
    EXPECT_EQ(after.size(), before.size() + 1);
    EXPECT_STREQ(copy->GetName(), "Stone(Clone)");
    EXPECT_EQ(copy->m_Inner, source->m_Inner);
    EXPECT_EQ(copy->m_Reference.GetInstanceID(), other->GetInstanceID());
    ASSERT_FALSE(copy->m_References.empty());
    EXPECT_EQ(copy->m_References.back().GetInstanceID(), copy->GetInstanceID());
    EXPECT_EQ(copy->GetHideFlags(), 0u);
    EXPECT_EQ(source->GetHideFlags(), 3u);
}

TEST_F(CloneObjectTest, PlacementMovesTheCopiedRootBeforeItIsWoken)
{
    LinkComponent* node = MakeNode("Lamp", nullptr);
    Object* clone = CloneObject(*node, Vector3f(4, 5, 6), Quaternionf(0, 0, 0, 1));
    LinkComponent* copy = DynamicCast<LinkComponent>(clone);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(TransformOf(*copy)->GetPosition(), Vector3f(4, 5, 6));
    EXPECT_EQ(TransformOf(*node)->GetPosition(), Vector3f(0, 0, 0));
    EXPECT_STREQ(copy->GetGameObject()->GetName(), "Lamp(Clone)");
    // positionWhenWoken is not transferred, so (4, 5, 6) can only be recorded if the root was
    // placed before AwakeFromLoad ran. Placed afterwards, the copy would have recorded the
    // source's (0, 0, 0).
    EXPECT_EQ(copy->positionWhenWoken, Vector3f(4, 5, 6));
}
} // namespace
