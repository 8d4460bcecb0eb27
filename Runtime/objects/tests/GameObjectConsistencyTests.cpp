/*
 * Feeds game objects damaged or old stored data and checks what the repair keeps, removes, adds
 * and reports. Load passes a hand-made component list through the real Transfer routine; then
 * CheckConsistency, AwakeFromLoad or EnsureUniqueTransform runs while a ConsoleCapture collects
 * the messages. Reports and ClassIDs reduce the outcome to short lists that can be compared in
 * order, where 4 stands for a Transform and 304 for a TestComponent. The last cases check the
 * order of the transferred fields and the effect of the stored version.
 */
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/objects/GameObjectFixture.h"
#include "support/FieldTransfers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
class GameObjectConsistencyTest : public GameObjectTest
{
protected:
    // A game object read from stored fields whose components point back at it, as loading leaves them.
    GameObject* Load(const char* name, std::vector<Component*> components)
    {
        GameObject* gameObject = NewGameObject("");
        StoredGameObject stored;
        stored.name = name;
        for (Component* component : components)
        {
            // A null component is stored under TestComponent's class number, because the entry
            // itself has to say which class could not be loaded.
            stored.components.push_back(
                {component != nullptr ? component->GetClassID() : TestComponent::kClassID, component});
            // Just components without an owner are linked to the new object. A test can therefore
            // set another owner beforehand to get a foreign entry, and a component listed twice is
            // linked once.
            if (component != nullptr && component->GetGameObject() == nullptr)
                component->SetGameObjectInternal(gameObject);
        }
        StoredGameObjectReader reader(stored);
        gameObject->Transfer(reader);
        return gameObject;
    }

    // Keeps the first line of each message. For a text without a line break, find returns npos and
    // substr keeps the whole text.
    static std::vector<std::string> Reports(const ConsoleCapture& console)
    {
        std::vector<std::string> reports;
        for (const ConsoleCapture::Line& line : console.Texts())
            reports.push_back(line.text.substr(0, line.text.find('\n')));
        return reports;
    }

    // Reads the class numbers stored in the pairs and not the components, so a null entry could be
    // listed as well.
    static std::vector<int32_t> ClassIDs(const GameObject& gameObject)
    {
        std::vector<int32_t> classIDs;
        for (const GameObject::ComponentPair& pair : gameObject.GetComponentList())
            classIDs.push_back(pair.classID);
        return classIDs;
    }
};

TEST_F(GameObjectConsistencyTest, DuplicateUnloadableAndForeignEntriesAreRemovedWithTheirReports)
{
    Transform* transform = Produce<Transform>();
    TestComponent* twice = Produce<TestComponent>();
    TestComponent* orphan = Produce<TestComponent>();
    TestComponent* foreign = Produce<TestComponent>();
    GameObject* other = NewGameObject("other");
    // Set before Load, which leaves an existing owner alone, so the entry stays foreign.
    foreign->SetGameObjectInternal(other);
    GameObject* gameObject = Load("loaded", {transform, twice, nullptr, twice, foreign, orphan});
    // Cleared after Load, which would otherwise have filled it in. The component is then listed by
    // an object it does not point back to.
    orphan->SetGameObjectInternal(nullptr);

    ConsoleCapture console;
    gameObject->CheckConsistency();

    // The doubled entry is reported before the null one, although the null stands earlier in the
    // list, so duplicates are dealt with ahead of the other checks.
    EXPECT_THAT(
        Reports(console),
        ElementsAre("Object GameObject (named 'loaded') has multiple entries of the same TestComponent "
                    "component. Removing it!",
                    "Component TestComponent could not be loaded when loading game object. Cleaning up!",
                    "Failed to load component (TestComponent)! Removing it!",
                    "Component (TestComponent) has a broken GameObject reference. Fixing!"));
    // Of the six entries, the null, the second twice and foreign are gone. The transform, the
    // first twice and orphan remain, which puts orphan at index 2.
    EXPECT_THAT(ClassIDs(*gameObject), ElementsAre(4, 304, 304));
    EXPECT_EQ(&gameObject->GetComponentAtIndex(2), orphan);
    EXPECT_EQ(orphan->GetGameObject(), gameObject);
    EXPECT_EQ(foreign->GetHideFlags(), 61u);
    // Removal from this list must not take the component away from its real owner.
    EXPECT_EQ(foreign->GetGameObject(), other);
}

// The player loads without CheckConsistency: the awake after loading from a file takes a damaged file's
// unresolved, doubled and foreign entries out of the list, so that no search or walk of the components
// follows a null or shared one.
TEST_F(GameObjectConsistencyTest, TheAwakeAfterLoadingRepairsTheComponentList)
{
    Transform* transform = Produce<Transform>();
    TestComponent* twice = Produce<TestComponent>();
    TestComponent* foreign = Produce<TestComponent>();
    foreign->SetGameObjectInternal(NewGameObject("other"));
    GameObject* gameObject = Load("loaded", {transform, nullptr, twice, twice, foreign});

    ConsoleCapture console;
    gameObject->AwakeFromLoad(kAwakeLoadedFromFile);

    // One report each for the null entry, the second twice and foreign; five entries less these
    // three leave the transform and one test component.
    EXPECT_EQ(Reports(console).size(), 3u);
    EXPECT_THAT(ClassIDs(*gameObject), ElementsAre(4, 304));
    EXPECT_EQ(&gameObject->GetComponentAtIndex(1), twice);
}

TEST_F(GameObjectConsistencyTest, UnloadableEntriesOfClass17GoSilently)
{
    FakeObjectPersistence persistence;
    ServiceSlot<ObjectPersistence>::Install(&persistence);
    GameObject* gameObject = Load("loaded", {Produce<Transform>()});
    // Load cannot produce this entry, since it stores null components under TestComponent's
    // number. The loaded list is copied, extended by a null of class 17 and transferred into the
    // same object again. The second transfer has to replace the list: if it appended, the
    // transform would be listed twice and reported.
    GameObject::ComponentList withLost = gameObject->GetComponentList();
    withLost.push_back({17, nullptr});
    StoredGameObject stored;
    stored.name = "loaded";
    stored.components = withLost;
    StoredGameObjectReader reader(stored);
    gameObject->Transfer(reader);
    CallLog().clear();

    ConsoleCapture console;
    gameObject->CheckConsistency();
    EXPECT_THAT(console.Texts(), IsEmpty());
    EXPECT_THAT(ClassIDs(*gameObject), ElementsAre(4));
    // Nothing reaches the console, but the removal shows as one call to the persistence fake
    // installed above.
    EXPECT_THAT(CallLog(), ElementsAre("unpersist 0 mode 0"));
}

TEST_F(GameObjectConsistencyTest, AMissingTransformIsAddedWithOneReport)
{
    TestComponent* component = Produce<TestComponent>();
    component->label = "component";
    GameObject* gameObject = Load("loaded", {component});
    CallLog().clear();

    ConsoleCapture console;
    gameObject->CheckConsistency();

    EXPECT_THAT(Reports(console),
                ElementsAre("Transform component could not be found on game object. Adding one!"));
    // The added transform goes to the front, ahead of the component that was already there.
    EXPECT_THAT(ClassIDs(*gameObject), ElementsAre(4, 304));
    Transform* transform = gameObject->GetTransformComponent();
    EXPECT_EQ(transform->GetGameObject(), gameObject);
    // A scale of 1 shows that the new transform was set to usable defaults and not left at zero.
    EXPECT_EQ(transform->GetLocalScale().x, 1.0f);
    EXPECT_THAT(CallLog(), ElementsAre("component got OnDidAddComponent"));
}

TEST_F(GameObjectConsistencyTest, ASecondTransformIsMergedIntoTheFirst)
{
    GameObject* parent = NewGameObjectWithTransform("parent");
    GameObject* firstChild = NewGameObjectWithTransform("first child");
    GameObject* secondChild = NewGameObjectWithTransform("second child");
    TestComponent* component = Produce<TestComponent>();
    Transform* survivor = Produce<Transform>();
    Transform* extra = Produce<Transform>();
    GameObject* gameObject = Load("loaded", {component, survivor, extra});
    AttachChild(*gameObject, *firstChild); // links the survivor, the first transform found
    Transform* parentTransform = parent->GetTransformComponent();
    // The extra transform is linked by hand because AttachChild works with the first transform
    // found, which is the survivor. Parent and child each hold a link to the other, so both sides
    // are set every time.
    parentTransform->AppendChildInternal(extra);
    extra->SetParentInternal(parentTransform);
    extra->AppendChildInternal(secondChild->GetTransformComponent());
    secondChild->GetTransformComponent()->SetParentInternal(extra);
    // Taken before the merge destroys the transform; afterwards the pointer can no longer be used,
    // but the ID can still be looked up.
    int32_t extraID = extra->GetInstanceID();

    ConsoleCapture console;
    gameObject->CheckConsistency();

    EXPECT_THAT(Reports(console),
                ElementsAre("GameObject has multiple Transform components! Merged into single one."));
    EXPECT_THAT(ClassIDs(*gameObject), ElementsAre(4, 304));
    EXPECT_EQ(gameObject->GetTransformComponent(), survivor);
    EXPECT_EQ(DereferencePPtr(extraID), nullptr);
    // The survivor took the removed one's place below the parent and its children.
    EXPECT_EQ(survivor->GetParent(), parentTransform);
    // The count must stay 1: the survivor replaces the removed transform below the parent instead
    // of being added beside it.
    ASSERT_EQ(parentTransform->GetChildCount(), 1u);
    EXPECT_EQ(&parentTransform->GetChild(0), survivor);
    // Its own first child keeps index 0 and the child taken over follows at index 1, with its
    // parent link changed to the survivor.
    ASSERT_EQ(survivor->GetChildCount(), 2u);
    EXPECT_EQ(survivor->GetChild(1).GetGameObject(), secondChild);
    EXPECT_EQ(secondChild->GetTransformComponent()->GetParent(), survivor);
}

TEST_F(GameObjectConsistencyTest, APrefabKeepsItsTransformsAndIsReported)
{
    GameObject* gameObject = Load("prefab", {Produce<Transform>(), Produce<Transform>()});
    // Persistence makes the difference to the merge case above: CheckConsistency now reports the
    // two transforms and leaves both in place.
    gameObject->SetIsPersistent(true);

    ConsoleCapture console;
    gameObject->CheckConsistency();
    EXPECT_THAT(
        Reports(console),
        ElementsAre("Prefab has multiple Transform components! Removing them automatically would not be "
                    "safe."));
    EXPECT_THAT(ClassIDs(*gameObject), ElementsAre(4, 4));

    // Allowed for persistent objects, the merge happens; two were found all the same.
    EXPECT_FALSE(gameObject->EnsureUniqueTransform(false, true));
    EXPECT_THAT(ClassIDs(*gameObject), ElementsAre(4));
}

TEST_F(GameObjectConsistencyTest, TheTransformMovesToTheFront)
{
    Transform* transform = Produce<Transform>();
    GameObject* gameObject = Load("loaded", {Produce<TestComponent>(), Produce<TestComponent>(), transform});

    ConsoleCapture console;
    // One transform counts as unique wherever it stands, so the call returns true without a
    // message, yet it still moves the transform from index 2 to index 0.
    EXPECT_TRUE(gameObject->EnsureUniqueTransform(false, false));
    EXPECT_THAT(console.Texts(), IsEmpty());
    EXPECT_THAT(ClassIDs(*gameObject), ElementsAre(4, 304, 304));
    EXPECT_EQ(gameObject->GetTransformComponent(), transform);
}

TEST_F(GameObjectConsistencyTest, AComponentItsGameObjectDoesNotListIsAdded)
{
    GameObject* gameObject = NewGameObjectWithTransform("owner");
    TestComponent* stray = Produce<TestComponent>();
    // Links one direction only: the component names its owner, but the owner's list does not
    // contain it.
    stray->SetGameObjectInternal(gameObject);

    ConsoleCapture console;
    stray->CheckConsistency();
    EXPECT_THAT(Reports(console), ElementsAre("CheckConsistency: GameObject does not reference component "
                                              "TestComponent. Fixing."));
    EXPECT_EQ(gameObject->GetComponentIndex(stray), 1);

    console.Clear();
    // A second check finds nothing left to repair. A component without any game object is no
    // inconsistency either, so both calls must stay silent.
    stray->CheckConsistency();
    Produce<TestComponent>()->CheckConsistency();
    EXPECT_THAT(console.Texts(), IsEmpty());
}

TEST_F(GameObjectConsistencyTest, TheTransferRoutineVisitsTheStoredFieldsInOrder)
{
    GameObject* gameObject = NewGameObject("fields");
    FieldRecorder all;
    gameObject->Transfer(all);
    EXPECT_THAT(all.fields, ElementsAre("version 4", "m_Component 10041", "m_Layer 0", "m_Name 0", "m_Tag 0",
                                        "m_IsActive 0"));
    // With the hierarchy links skipped, the component list drops out, while the version and the
    // other fields keep their order.
    FieldRecorder withoutLinks(kTransferSkipHierarchyLinks);
    gameObject->Transfer(withoutLinks);
    EXPECT_THAT(withoutLinks.fields,
                ElementsAre("version 4", "m_Layer 0", "m_Name 0", "m_Tag 0", "m_IsActive 0"));

    Transform* transform = Produce<Transform>();
    FieldRecorder transformFields;
    transform->Transfer(transformFields);
    EXPECT_THAT(transformFields.fields,
                ElementsAre("m_GameObject 10041", "m_LocalRotation 800", "m_LocalPosition 800",
                            "m_LocalScale 800", "m_Children 10041", "m_Father 10001"));
}

TEST_F(GameObjectConsistencyTest, GameObjectsStoredBeforeVersion4WereActive)
{
    struct Case
    {
        int32_t version;
        bool persistent;
        bool expectedActive;
    };
    for (const Case& c : {Case{3, true, true}, Case{4, true, false}, Case{3, false, false}})
    {
        GameObject* gameObject = NewGameObject("");
        // Set before Transfer, because the result of reading an old version depends on it.
        gameObject->SetIsPersistent(c.persistent);
        // The stored activity is not set in any case, so version and persistence alone decide the
        // outcome. Version 3 read into a persistent object gives an active one; version 4 there,
        // or version 3 into an object that is not persistent, gives an inactive one.
        StoredGameObject stored;
        stored.name = "stored";
        stored.layer = 9;
        stored.tag = 4;
        stored.version = c.version;
        StoredGameObjectReader reader(stored);
        gameObject->Transfer(reader);
        EXPECT_EQ(gameObject->IsSelfActive(), c.expectedActive) << c.version << " " << c.persistent;
        EXPECT_STREQ(gameObject->GetName(), "stored");
        EXPECT_EQ(gameObject->GetLayer(), 9u);
        EXPECT_EQ(gameObject->GetTag(), 4);
    }
}
} // namespace
