/*
 * Tests what a single game object does with its components: layers, lookups, names and hide flags,
 * the message mask, destruction and cloning, along with the teardown of objects that are left
 * over. Most cases make one object, add components, clear CallLog where its entries matter and
 * then check state and calls. The teardown case uses its own component class, TeardownWitness,
 * which asks the registry during its cleanup what still exists and logs the answer, since nothing
 * could be asked of the objects afterwards.
 */
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/objects/startup/ObjectModelStartup.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/objects/GameObjectFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
class GameObjectComponentTest : public GameObjectTest
{
};

// Logs, when it is destroyed, whether its game object and the components listed before it are still
// registered.
class TeardownWitness : public Component
{
    OXLEN_CLASS_WITH_ID(TeardownWitness, Component, 63, false)

public:
    using Component::Component;

    std::string label;
    // An ID and not a pointer, so that it can be looked up even if the game object is already
    // gone.
    int32_t gameObjectID = 0;
    // IDs of the components that stood ahead of this one when it was added; they are expected to
    // outlast it.
    std::vector<int32_t> listedBefore;

    void CleanupBeforeDestroy() override
    {
        // One unregistered ID is enough to turn the result false, and the entry then says that the
        // witness outlived its game object.
        bool allThere = IsInstanceIDRegistered(gameObjectID);
        for (int32_t instanceID : listedBefore)
            allThere = allThere && IsInstanceIDRegistered(instanceID);
        CallLog().push_back(label + (allThere ? " met its game object" : " outlived its game object"));
        Super::CleanupBeforeDestroy();
    }
};

class RemainingObjectsTest : public GameObjectTest
{
protected:
    // AddComponent needs the class to be registered, and this test class is not among the
    // fixture's common ones.
    void RegisterFixtureClasses() override { RegisterClassOf<TeardownWitness>(); }
};

TEST_F(RemainingObjectsTest, TheObjectsLeftGoComponentsFirstWhileTheirGameObjectIsThere)
{
    std::vector<int32_t> gameObjects;
    for (int32_t i = 0; i < 8; ++i)
    {
        GameObject* gameObject = NewGameObjectWithTransform(("object " + std::to_string(i)).c_str());
        gameObjects.push_back(gameObject->GetInstanceID());
        for (const char* label : {"first", "second"})
        {
            TeardownWitness* witness = AddComponent<TeardownWitness>(*gameObject);
            witness->label = label;
            witness->gameObjectID = gameObject->GetInstanceID();
            // The bound leaves out the last entry, which is the witness itself. For first the
            // count is 2, so just the transform's ID is noted; for second it is 3, so the
            // transform and first are noted.
            for (size_t index = 0; index + 1 < gameObject->GetComponentCount(); ++index)
                witness->listedBefore.push_back(gameObject->GetComponentAtIndex(index).GetInstanceID());
        }
    }
    CallLog().clear();

    DestroyRemainingObjects();
    std::vector<std::string> expected;
    // Within each object the components go from last to first, giving 16 entries for 8 objects.
    // The labels repeat from object to object, so the order among the objects is left open.
    for (int32_t i = 0; i < 8; ++i)
        expected.insert(expected.end(), {"second met its game object", "first met its game object"});
    EXPECT_EQ(CallLog(), expected);
    for (int32_t instanceID : gameObjects)
        EXPECT_FALSE(IsInstanceIDRegistered(instanceID));
}

TEST_F(GameObjectComponentTest, LayersAbove31AreRefused)
{
    GameObject* gameObject = NewGameObject("target");
    AddTestComponent(*gameObject, "component");
    CallLog().clear();

    ConsoleCapture console;
    // 32 is the first value out of range. It must leave the layer at 0 and not tell the component
    // of any change.
    gameObject->SetLayer(32);
    ASSERT_EQ(console.Texts().size(), 1u);
    EXPECT_EQ(console.Texts()[0].text.find(
                  "A game object can only be in one layer. The layer needs to be in the range [0...31]"),
              0u);
    EXPECT_EQ(console.Texts()[0].level, kConsoleError);
    EXPECT_EQ(gameObject->GetLayer(), 0u);
    EXPECT_THAT(CallLog(), IsEmpty());

    // 31 is the highest layer accepted, and this time the component is told.
    gameObject->SetLayer(31);
    EXPECT_EQ(gameObject->GetLayer(), 31u);
    EXPECT_THAT(CallLog(), ElementsAre("component got OnLayersChanged"));
}

TEST_F(GameObjectComponentTest, LookupsFollowTheListOrderAndTheClassDerivation)
{
    GameObject* gameObject = NewGameObject("target");
    TestComponent* plain = AddTestComponent(*gameObject, "plain");
    Transform* transform = AddComponent<Transform>(*gameObject);
    TestDerivedComponent* derived = AddComponent<TestDerivedComponent>(*gameObject);

    // The list is plain, transform, derived. The exact search passes over plain and finds derived.
    // The derived search returns the first entry whose class is the given one or descends from it,
    // so it stops at plain for both TestComponent and Component.
    EXPECT_EQ(gameObject->FindComponentExact(TestDerivedComponent::kClassID), derived);
    EXPECT_EQ(gameObject->FindComponentDerived(TestComponent::kClassID), plain);
    EXPECT_EQ(gameObject->FindComponentDerived(Component::kClassID), plain);
    EXPECT_EQ(gameObject->FindComponentExact(TestScriptComponent::kClassID), nullptr);
    EXPECT_EQ(gameObject->GetTransformComponent(), transform);
    // Plain and derived count as TestComponent, which makes 2; the transform joins them as a
    // Component, which makes 3.
    EXPECT_EQ(gameObject->CountDerivedComponents(TestComponent::kClassID), 2);
    EXPECT_EQ(gameObject->CountDerivedComponents(Component::kClassID), 3);
    EXPECT_EQ(gameObject->GetComponentIndex(derived), 2);
    // A component that is not in the list gives -1.
    EXPECT_EQ(gameObject->GetComponentIndex(Produce<Component>()), -1);
    EXPECT_EQ(gameObject->GetComponentClassIDAtIndex(1), Transform::kClassID);
}

TEST_F(GameObjectComponentTest, NamesAndHideFlagsPassBetweenComponentsAndTheirGameObject)
{
    GameObject* gameObject = NewGameObject("first name");
    TestComponent* component = AddTestComponent(*gameObject, "component");
    EXPECT_STREQ(component->GetName(), "first name");
    // The component has no name of its own while attached: reading and setting both go through to
    // the game object.
    component->SetName("second name");
    EXPECT_STREQ(gameObject->GetName(), "second name");

    // Of 0x41 just the lowest bit is kept, so the flags read back as 1, and the component receives
    // the same value.
    gameObject->SetHideFlags(0x41);
    EXPECT_EQ(gameObject->GetHideFlags(), 1u);
    EXPECT_EQ(component->GetHideFlags(), 1u);

    // Without a game object there is nowhere to keep a name: setting it has no effect and reading
    // it gives the class name.
    Component* detached = Produce<TestComponent>();
    detached->SetName("ignored");
    EXPECT_STREQ(detached->GetName(), "TestComponent");
}

TEST_F(GameObjectComponentTest, TheSupportedMessagesMaskTracksTransformListeners)
{
    GameObject* gameObject = NewGameObject("target");
    Transform* transform = AddComponent<Transform>(*gameObject);
    EXPECT_EQ(gameObject->GetSupportedMessages(), 0);
    EXPECT_FALSE(transform->HasChangeListener());

    // Adding the listener must update two places: the game object's mask and the listener mark on
    // its transform. Removing it again at index 1 has to reset both.
    AddComponent<TestTransformListener>(*gameObject);
    EXPECT_EQ(gameObject->GetSupportedMessages(), kSupportsTransformChanged);
    EXPECT_TRUE(transform->HasChangeListener());

    gameObject->RemoveComponentAtIndex(1);
    EXPECT_EQ(gameObject->GetSupportedMessages(), 0);
    EXPECT_FALSE(transform->HasChangeListener());

    // Removing the last component tells nobody and leaves the mask 0.
    CallLog().clear();
    // Removal takes the transform out of the list without destroying it, so it can still be asked
    // for its game object below.
    gameObject->RemoveComponentAtIndex(0);
    EXPECT_EQ(gameObject->GetComponentCount(), 0u);
    EXPECT_EQ(transform->GetGameObject(), nullptr);
    EXPECT_EQ(gameObject->GetSupportedMessages(), 0);
    EXPECT_THAT(CallLog(), IsEmpty());
}

TEST_F(GameObjectComponentTest, DestructionMarksTheObjectAndTellsItsComponents)
{
    GameObject* gameObject = NewGameObject("target");
    Transform* transform = AddComponent<Transform>(*gameObject);
    AddTestComponent(*gameObject, "first");
    AddComponent<TestTransformListener>(*gameObject);
    AddTestComponent(*gameObject, "second");
    CallLog().clear();

    gameObject->MarkBeingDestroyed();
    EXPECT_TRUE(gameObject->IsBeingDestroyed());
    // Just the two test components write to the log, in list order; the transform and the listener
    // between them leave no entry.
    EXPECT_THAT(CallLog(), ElementsAre("first will be destroyed", "second will be destroyed"));

    // From now on the mask stays 0.
    gameObject->UpdateSupportedMessages();
    EXPECT_EQ(gameObject->GetSupportedMessages(), 0);
    // The listener mark on the transform stays as it was, unlike after RemoveComponentAtIndex,
    // which clears it together with the mask.
    EXPECT_TRUE(transform->HasChangeListener());
}

TEST_F(GameObjectComponentTest, ClonedFieldsShareTheNameAndRecomputeTheActivity)
{
    GameObject* source = NewGameObjectWithTransform("source");
    source->SetLayer(7);
    source->SetTag(3);
    GameObject* copy = NewGameObject("");
    // The copy has no transform and therefore no parent that could hold it back, so the own flag
    // taken from the source is enough to make it active in the hierarchy.
    copy->CopyFieldsForClone(*source);
    EXPECT_STREQ(copy->GetName(), "source");
    EXPECT_EQ(copy->GetLayer(), 7u);
    EXPECT_EQ(copy->GetTag(), 3);
    EXPECT_TRUE(copy->IsSelfActive());
    EXPECT_TRUE(copy->IsActiveInHierarchy());
}
} // namespace
