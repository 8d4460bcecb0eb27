/*
 * Checks AddComponentInternal and CreateComponent by what they leave behind: the game object's
 * ordered component names, the pointer answered, the error text and the shared call log. Each test
 * builds its own game objects and adds components by class ID, and the table-driven tests build a
 * new one for every row, so that rows cannot affect each other. AwakeDestroyer takes its orders
 * from static fields, which have to be set before the add because the component is created and
 * woken inside it.
 */
#include "Runtime/objects/gameobject/AddComponent.h"
#include "Runtime/objects/gameobject/DestroyObject.h"
#include "support/ComponentRulesFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace
{
// Destroys at once what `target` names from the awake of mode `destroyOnMode`: the game object's wake
// (8) when attached, or the add's wake (4) at the end.
class AwakeDestroyer : public Component
{
    OXLEN_CLASS_WITH_ID(AwakeDestroyer, Component, 310, false)

public:
    using Component::Component;

    enum Target
    {
        kItsGameObject,
        kItself,
    };
    // Static because the add creates the instance and wakes it before returning, so a test never
    // holds an object it could configure in time.
    static inline Target target = kItsGameObject;
    static inline AwakeFromLoadMode destroyOnMode = kAwakeActivated;

    void AwakeFromLoad(AwakeFromLoadMode mode) override
    {
        // One add wakes the same component twice, first with 8 and then with 4. The wake that was
        // not chosen passes through without effect.
        if (mode != destroyOnMode)
            return;
        // Either branch ends this component's life, directly or together with its game object, so
        // no member may be read after the call.
        if (target == kItsGameObject)
            DestroyObjectImmediate(GetGameObject(), true);
        else
            DestroyObjectImmediate(this, true);
    }
};

class AddComponentTest : public ComponentRulesTest
{
protected:
    void RegisterFixtureClasses() override
    {
        // The override replaces the base fixture's registrations, so they are called for here.
        // AwakeDestroyer has to be registered as well before it can be added by class ID.
        ComponentRulesTest::RegisterFixtureClasses();
        RegisterClassOf<AwakeDestroyer>();
    }
};

struct RequirementCase
{
    int32_t classID;
    // Expected class names in the order of attachment, with the requested class last.
    std::vector<std::string> components;
};

TEST_F(AddComponentTest, RequiredComponentsComeFirstDepthFirstAndTheLastCreatedIsAnswered)
{
    const RequirementCase cases[] = {
        // TextMesh requires Transform and MeshRenderer; MeshRenderer's own Transform requirement is met by
        // the Transform visited first.
        {TextMesh::kClassID, {"Transform", "MeshRenderer", "TextMesh"}},
        // FlareLayer needs a Camera, which needs a Transform: the deepest requirement comes first.
        {FlareLayer::kClassID, {"Transform", "Camera", "FlareLayer"}},
        // MeshRenderer inherits Renderer's rule.
        {MeshRenderer::kClassID, {"Transform", "MeshRenderer"}},
    };
    for (const RequirementCase& test : cases)
    {
        SCOPED_TRACE(GetClassNameFromID(test.classID));
        // Made without a Transform on purpose: the Transform in each expected list has to come
        // from the add itself.
        GameObject* gameObject = NewGameObject("Box");
        gameObject->Activate();
        EngineString error;
        Component* added = AddComponentInternal(*gameObject, test.classID, nullptr, &error);
        EXPECT_EQ(error, "");
        EXPECT_THAT(ComponentClassNames(*gameObject), ElementsAreArray(test.components));
        ASSERT_NE(added, nullptr);
        // One request may attach several components. For TextMesh three are created, and the
        // pointer answered is the TextMesh, not the Transform that was made first.
        EXPECT_EQ(added->GetClassID(), test.classID);
        EXPECT_EQ(added->GetGameObject(), gameObject);
    }
}

TEST_F(AddComponentTest, ARequirementAlreadyPresentIsNotAddedAgain)
{
    GameObject* gameObject = NewGameObjectWithTransform("Box");
    AddComponentInternal(*gameObject, MeshRenderer::kClassID, nullptr, nullptr);
    // TextMesh needs a Transform and a MeshRenderer. Both are there by now, so this add raises the
    // count from two to three and not to five.
    AddComponentInternal(*gameObject, TextMesh::kClassID, nullptr, nullptr);
    EXPECT_THAT(ComponentClassNames(*gameObject), ElementsAre("Transform", "MeshRenderer", "TextMesh"));
}

struct RefusalCase
{
    const char* name;
    // Classes added on top of the Transform before the refused one; each of these adds has to
    // succeed, or the row would test nothing.
    std::vector<int32_t> present;
    int32_t classID;
    // Compared as a whole, so the wording, the quotes and the game object's name all count.
    const char* message;
};

TEST_F(AddComponentTest, RefusalsLeaveTheGameObjectUnchangedAndSayWhy)
{
    const RefusalCase cases[] = {
        {"conflict",
         {MeshFilter::kClassID},
         SpriteRenderer::kClassID,
         "Can't add component 'SpriteRenderer' to Box because it conflicts with the existing 'MeshFilter' "
         "derived "
         "component!"},
        {"2D physics",
         {Collider2D::kClassID},
         Rigidbody::kClassID,
         "Can't add component 'Rigidbody' to Box because it conflicts with the existing 'Collider2D' derived "
         "component!"},
        {"second camera",
         {Camera::kClassID},
         Camera::kClassID,
         "Can't add component 'Camera' to Box because such a component is already added to the game object!"},
        {"abstract",
         {},
         Renderer::kClassID,
         "Cannot add component of type 'Renderer' because it is abstract. Add component of type that is "
         "derived "
         "from 'Renderer' instead."},
        {"not a component",
         {},
         GameObject::kClassID,
         "Can't add component because 'GameObject' is not derived from Component."},
        {"abstract requirement",
         {},
         LowPassFilter::kClassID,
         "Adding component failed. Add required component of type 'AudioListener' or 'AudioSource' to the "
         "game "
         "object 'Box' first."},
    };
    for (const RefusalCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        GameObject* gameObject = NewGameObjectWithTransform("Box");
        for (int32_t classID : test.present)
            ASSERT_NE(AddComponentInternal(*gameObject, classID, nullptr, nullptr), nullptr);
        // Taken after the preparing adds, so in the "conflict" row it holds the Transform and the
        // MeshFilter.
        const std::vector<std::string> before = ComponentClassNames(*gameObject);
        EngineString error;
        EXPECT_EQ(AddComponentInternal(*gameObject, test.classID, nullptr, &error), nullptr);
        EXPECT_EQ(error, test.message);
        // Catches a half-done add: nothing created on the way to a refusal may stay attached.
        EXPECT_EQ(ComponentClassNames(*gameObject), before);
    }
}

TEST_F(AddComponentTest, MultipleAllowedClassesRepeatAndAudioRequirementIsThenMet)
{
    GameObject* gameObject = NewGameObjectWithTransform("Box");
    EXPECT_NE(AddComponentInternal(*gameObject, AudioSource::kClassID, nullptr, nullptr), nullptr);
    // The same class a second time is accepted here, whereas a second Camera is refused in the
    // table above.
    EXPECT_NE(AddComponentInternal(*gameObject, AudioSource::kClassID, nullptr, nullptr), nullptr);
    // On a game object with only a Transform this class is refused with the "abstract requirement"
    // message. The AudioSource components now meet that requirement, and having two of them does
    // no harm.
    EXPECT_NE(AddComponentInternal(*gameObject, LowPassFilter::kClassID, nullptr, nullptr), nullptr);
    EXPECT_THAT(ComponentClassNames(*gameObject),
                ElementsAre("Transform", "AudioSource", "AudioSource", "LowPassFilter"));
}

TEST_F(AddComponentTest, GameObjectsBeingDestroyedOrGeneratedFromPrefabsTakeNothing)
{
    GameObject* destroying = NewGameObjectWithTransform("Box");
    // Only marks the object, which stays alive. The Transform that Camera needs is present, so the
    // mark alone must cause the refusal.
    destroying->MarkBeingDestroyed();
    EngineString error;
    EXPECT_EQ(AddComponentInternal(*destroying, Camera::kClassID, nullptr, &error), nullptr);
    EXPECT_EQ(error, "Can't add component to object that is being destroyed.");

    GameObject* generated = NewGameObjectWithTransform("Prefab");
    generated->SetIsPersistent(true);
    generated->SetHideFlags(8);
    EXPECT_EQ(AddComponentInternal(*generated, Camera::kClassID, nullptr, &error), nullptr);
    // The string still held the first refusal, so an exact match also shows that a new error
    // replaces the old text instead of being appended to it.
    EXPECT_EQ(error,
              "Can't add component 'Camera' to Prefab because the game object is a generated prefab and "
              "can only be modified through an AssetPostprocessor.");
    generated->SetIsPersistent(false);
}

TEST_F(AddComponentTest, ComponentsAreAttachedResetAndWokenAsCloned)
{
    GameObject* gameObject = NewGameObjectWithTransform("Box");
    // Drops whatever building the game object logged, so that the comparison sees the add alone.
    CallLog().clear();
    Component* added = AddComponentInternal(*gameObject, TestComponent::kClassID, nullptr, nullptr);
    ASSERT_NE(added, nullptr);
    // Attached first (woken by the game object as an active one's component), then woken as added from code.
    EXPECT_THAT(CallLog(),
                ElementsAre("component awake 8", "component got OnDidAddComponent", "component awake 4"));
}

struct AwakeDestroysCase
{
    const char* name;
    AwakeDestroyer::Target target;
    // Has to be one of the two modes an add delivers; with another mode nothing would be destroyed
    // and the add would answer a component.
    AwakeFromLoadMode destroyOnMode;
};

// The add stops touching what the awake freed and answers null; the game object's other components are
// not told of a component that is gone.
TEST_F(AddComponentTest, AnAwakeThatDestroysTheComponentOrItsGameObjectMakesTheAddAnswerNull)
{
    const AwakeDestroysCase cases[] = {
        {"game object, on attaching", AwakeDestroyer::kItsGameObject, kAwakeActivated},
        {"game object, on the add's wake", AwakeDestroyer::kItsGameObject, kAwakeCloned},
        {"itself, on attaching", AwakeDestroyer::kItself, kAwakeActivated},
        {"itself, on the add's wake", AwakeDestroyer::kItself, kAwakeCloned},
    };
    for (const AwakeDestroysCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        // Both statics outlive the row and the test, so every row writes both of them.
        AwakeDestroyer::target = test.target;
        AwakeDestroyer::destroyOnMode = test.destroyOnMode;
        GameObject* gameObject = NewGameObjectWithTransform("Box");
        // Kept because the pointer may dangle after the add, while the ID can still be looked up.
        const int32_t gameObjectID = gameObject->GetInstanceID();
        // A sibling that logs the messages its game object passes on, which shows what the other
        // components are told.
        AddTestComponent(*gameObject, "watcher");
        CallLog().clear();
        EngineString error;
        EXPECT_EQ(AddComponentInternal(*gameObject, AwakeDestroyer::kClassID, nullptr, &error), nullptr);
        // Null with an empty error tells this outcome apart from a refusal, which writes a
        // message.
        EXPECT_EQ(error, "");
        const bool gameObjectKept = test.target == AwakeDestroyer::kItself;
        EXPECT_EQ(IsInstanceIDRegistered(gameObjectID), gameObjectKept);
        // The game object is gone in these rows, so the checks below would read freed memory.
        if (!gameObjectKept)
            continue;
        EXPECT_THAT(ComponentClassNames(*gameObject), ElementsAre("Transform", "TestComponent"));
        // Destruction at the first wake comes before the add announces the component, so the
        // watcher hears of the removal but gets no OnDidAddComponent.
        if (test.destroyOnMode == kAwakeActivated)
        {
            EXPECT_THAT(CallLog(), ElementsAre("watcher got OnDidRemoveComponent"));
        }
    }
}

TEST_F(AddComponentTest, ASecondTransformIsNotCreated)
{
    GameObject* gameObject = NewGameObjectWithTransform("Box");
    EngineString error;
    EXPECT_EQ(CreateComponent(*gameObject, Transform::kClassID, nullptr, &error), nullptr);
    EXPECT_EQ(error, "Can't add a Transform component because one is already added.");
    // The count is still one: the Transform the game object was built with.
    EXPECT_EQ(gameObject->GetComponentCount(), 1u);
}
} // namespace
