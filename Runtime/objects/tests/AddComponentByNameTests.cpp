#include "Runtime/objects/gameobject/AddComponentByName.h"

#include "Runtime/objects/gameobject/DestroyObject.h"
#include "Runtime/objects/scripting/CreateGameObjectForScripting.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/FakeScriptTypeService.h"
#include "support/ComponentRulesFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace
{
// Stand-in of the script behaviour, under its real class ID and name.
class MonoBehaviour : public Component
{
    OXLEN_CLASS(MonoBehaviour, Component)

public:
    using Component::Component;
};

class AddComponentByNameTest : public ComponentRulesTest
{
protected:
    // The slot holds a plain pointer to the member: it is set once m_Scripts is constructed, and
    // the destructor body clears it before m_Scripts is destroyed.
    AddComponentByNameTest() { ServiceSlot<ScriptTypeService>::Install(&m_Scripts); }
    ~AddComponentByNameTest() override { ServiceSlot<ScriptTypeService>::Install(nullptr); }

    void RegisterFixtureClasses() override
    {
        RegisterComponentStandIns();
        RegisterClassOf<MonoBehaviour>();
    }

    FakeScriptClass& Script(const char* name) { return m_Scripts.Script(name); }
    FakeScriptClass& EngineType(int32_t classID) { return m_Scripts.EngineType(classID); }

    // Lists the components in order. Script behaviours share one engine class, so they are told
    // apart by the script class the fake recorded for them, as in "Mover (Script)".
    std::vector<std::string> ScriptNames(GameObject& gameObject)
    {
        std::vector<std::string> names;
        for (size_t i = 0; i < gameObject.GetComponentCount(); ++i)
        {
            Component& component = gameObject.GetComponentAtIndex(i);
            names.push_back(component.GetClassID() == MonoBehaviour::kClassID
                                ? m_Scripts.behaviours[&component]->name + " (Script)"
                                : component.GetClassName());
        }
        return names;
    }

    FakeScriptTypeService m_Scripts;
    ConsoleCapture m_Console;
};

// An empty component list means the name is refused and the game object stays bare.
struct ByNameCase
{
    const char* name;
    std::vector<std::string> components;
    const char* error;
};

TEST_F(AddComponentByNameTest, NamesAreEngineComponentsOrScriptsAndOthersAreRefused)
{
    Script("Mover");
    // The "OxlenEngine." prefix makes no difference to the outcome, and the error text leaves it
    // out. Camera brings a Transform with it, whereas a script with no requirements is added
    // alone.
    const ByNameCase cases[] = {
        {"OxlenEngine.Camera", {"Transform", "Camera"}, ""},
        {"Camera", {"Transform", "Camera"}, ""},
        {"Mover", {"Mover (Script)"}, ""},
        {"OxlenEngine.Mover", {"Mover (Script)"}, ""},
        {"Nothing", {}, "Can't add component because class 'Nothing' doesn't exist!"},
        {"OxlenEngine.Nothing", {}, "Can't add component because class 'Nothing' doesn't exist!"},
        {"GameObject", {}, "Can't add component because 'GameObject' is not derived from Component."},
    };
    for (const ByNameCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        // A new game object per case keeps components added by one case out of the next one's
        // list.
        GameObject* gameObject = NewGameObject("Box");
        EngineString error;
        Component* added = AddComponentByName(*gameObject, test.name, &error);
        EXPECT_EQ(error, test.error);
        EXPECT_EQ(ScriptNames(*gameObject), test.components);
        EXPECT_EQ(added != nullptr, !test.components.empty());
    }
}

TEST_F(AddComponentByNameTest, AListReportsEachFailureAndAddsTheRest)
{
    GameObject* gameObject = NewGameObject("Box");
    // The null ends the list. "Nothing" fails without stopping the rest, the first "Camera" is
    // added with its Transform, and the second is refused, which makes two console entries.
    AddComponentsByName(*gameObject, "Nothing", "Camera", "Camera", nullptr);
    EXPECT_THAT(ComponentClassNames(*gameObject), ElementsAre("Transform", "Camera"));
    // An assertion rather than an expectation, because the lines below index both entries.
    ASSERT_EQ(m_Console.Texts().size(), 2u);
    EXPECT_NE(m_Console.Texts()[0].text.find("Can't add component because class 'Nothing' doesn't exist!"),
              std::string::npos);
    EXPECT_NE(m_Console.Texts()[1].text.find("such a component is already added"), std::string::npos);

    GameObject* empty = NewGameObject("Empty");
    // A null in first place ends the list at once, so the "Camera" after it is not reached.
    AddComponentsByName(*empty, nullptr, "Camera", nullptr);
    EXPECT_EQ(empty->GetComponentCount(), 0u);
}

TEST_F(AddComponentByNameTest, CreatedGameObjectsAreRegisteredNamedAndActiveBeforeTheirComponents)
{
    GameObject& created = CreateGameObject("Eye", "Camera", nullptr);
    EXPECT_NE(created.GetInstanceID(), 0);
    EXPECT_STREQ(created.GetName(), "Eye");
    EXPECT_TRUE(created.IsActiveInHierarchy());
    EXPECT_THAT(ComponentClassNames(created), ElementsAre("Transform", "Camera"));

    // The arguments after the name are the active state and the hide flags, both checked below.
    GameObject& hidden = CreateGameObjectWithHideFlags("Hidden", false, 1, "Camera", nullptr);
    EXPECT_FALSE(hidden.IsActiveInHierarchy());
    EXPECT_EQ(hidden.GetHideFlags(), 1u);
    EXPECT_THAT(ComponentClassNames(hidden), ElementsAre("Transform", "Camera"));

    GameObject& scripted = CreateGameObjectForScripting(nullptr);
    EXPECT_STREQ(scripted.GetName(), "New Game Object");
    EXPECT_TRUE(scripted.IsActiveInHierarchy());
    EXPECT_THAT(ComponentClassNames(scripted), ElementsAre("Transform"));
    EXPECT_STREQ(CreateGameObjectForScripting("Named").GetName(), "Named");
}

// What the fake reports about a script, and the error expected for it; an empty message means the
// script is accepted.
struct ValidityCase
{
    int32_t code;
    bool editorScript;
    const char* message;
};

TEST_F(AddComponentByNameTest, InvalidScriptsAreRefusedWithTheirReason)
{
    // Code -5 appears twice because the editor flag selects its message: the editor folder text
    // when set, the interface text when not. The flag alone refuses nothing, as code 0 with the
    // flag set is accepted, and code -3 keeps its own message.
    const ValidityCase cases[] = {
        {-3, true,
         "Can't add script behaviour Mover. The scripts file name does not match the name of the class "
         "defined in the script!"},
        {0, true, ""},
        {-5, true,
         "Can't add script behaviour Mover because it is an editor script. To attach a script it needs to "
         "be outside the 'Editor' folder."},
        {-5, false, "Can't add script behaviour Mover. The script can't be an interface!"},
        {-4, false, "Can't add script behaviour Mover. The script class can't be abstract!"},
        {-1, false,
         "Script Mover has not finished compilation yet. Please wait until compilation of the script has "
         "finished and try again."},
        {-6, false, "Can't add script behaviour Mover. Generic MonoBehaviours are not supported!"},
        {-2, false, "Can't add script behaviour Mover. The script needs to derive from MonoBehaviour!"},
    };
    FakeScriptClass& mover = Script("Mover");
    for (const ValidityCase& test : cases)
    {
        SCOPED_TRACE(test.code);
        // The one script class is given a new verdict each round, so the cases differ in nothing
        // else.
        mover.asset = {test.code, test.editorScript};
        GameObject* gameObject = NewGameObject("Box");
        EngineString error;
        AddComponentByName(*gameObject, "Mover", &error);
        EXPECT_EQ(error, test.message);
        // An accepted script is the sole component, since Mover requires no others here.
        EXPECT_EQ(gameObject->GetComponentCount(), test.message[0] == '\0' ? 1u : 0u);
    }
}

TEST_F(AddComponentByNameTest, AScriptTypeAllowedOncePerGameObjectIsRefusedASecondTime)
{
    FakeScriptClass& single = Script("Controller");
    // Points at the class that carries the restriction, here the class itself.
    single.disallowsMultiple = &single;
    FakeScriptClass& derived = Script("PlayerController");
    derived.base = &single;
    // The derived class names its base as the carrier, so the two types exclude each other on one
    // game object.
    derived.disallowsMultiple = &single;

    GameObject* gameObject = NewGameObject("Box");
    ASSERT_NE(AddComponentByName(*gameObject, "Controller", nullptr), nullptr);
    EngineString error;
    EXPECT_EQ(AddComponentByName(*gameObject, "Controller", &error), nullptr);
    EXPECT_EQ(error,
              "Can't add 'Controller' to Box because a 'Controller' is already added to the game object!");

    GameObject* other = NewGameObject("Other");
    ASSERT_NE(AddComponentByName(*other, "PlayerController", nullptr), nullptr);
    // The component in the way is of a derived type, so the message names that type and adds a
    // line about the restricted class.
    EXPECT_EQ(AddComponentByName(*other, "Controller", &error), nullptr);
    EXPECT_EQ(error,
              "Can't add 'Controller' to Other because a 'PlayerController' is already added to the game "
              "object!\nA GameObject can only contain one 'Controller' component");
}

TEST_F(AddComponentByNameTest, ComponentsAScriptRequiresAreAddedBeforeIt)
{
    FakeScriptClass& helper = Script("Helper");
    FakeScriptClass& unknownType = m_Scripts.PlainClass("Unlisted");
    FakeScriptClass& mover = Script("Mover");
    // The null entry and the unlisted class add nothing. The Transform is asked for last but ends
    // up first, because the Camera before it already brought one along.
    mover.required = {nullptr, &EngineType(Camera::kClassID), &helper, &unknownType,
                      &EngineType(Transform::kClassID)};

    GameObject* gameObject = NewGameObject("Box");
    Component* added = AddComponentByName(*gameObject, "Mover", nullptr);
    EXPECT_EQ(ScriptNames(*gameObject),
              (std::vector<std::string>{"Transform", "Camera", "Helper (Script)", "Mover (Script)"}));
    // Of the four components, the one returned is the requested script at index 3, not one of its
    // requirements.
    EXPECT_EQ(added, &gameObject->GetComponentAtIndex(3));

    // Requirements already met are not added again.
    ASSERT_NE(AddComponentByName(*gameObject, "Mover", nullptr), nullptr);
    // Four components from the first add plus one more Mover; the Camera, Helper and Transform are
    // not repeated.
    EXPECT_EQ(gameObject->GetComponentCount(), 5u);
}

TEST_F(AddComponentByNameTest, AnAbstractRequirementOfAScriptNamesWhatCouldBeAdded)
{
    // AudioBehaviour can't be added itself, so the error lists the concrete classes that would
    // satisfy the requirement.
    Script("Player").required = {&EngineType(AudioBehaviour::kClassID)};
    GameObject* gameObject = NewGameObject("Box");
    EngineString error;
    EXPECT_EQ(AddComponentByName(*gameObject, "Player", &error), nullptr);
    EXPECT_EQ(error,
              "Adding component failed. Add required component of type 'AudioListener' or 'AudioSource' to "
              "the game object 'Box' first.");
    // The failed requirement stops the script too, leaving the game object without components.
    EXPECT_EQ(gameObject->GetComponentCount(), 0u);
}

TEST_F(AddComponentByNameTest, AScriptBehaviourInsideItsOwnDestructionIsNotDestroyedAgain)
{
    GameObject* gameObject = NewGameObject("Box");
    // This variable holds the Camera, which comes with a Transform; the Mover script is the
    // behaviour below and the third component.
    Component* mover = AddComponentByName(*gameObject, "Camera", nullptr);
    Script("Mover");
    Component* behaviour = AddComponentByName(*gameObject, "Mover", nullptr);
    ASSERT_NE(behaviour, nullptr);
    // While this is set, the service reports the behaviour as being in its own destruction, so the
    // call below logs an error and leaves all three components in place.
    m_Scripts.destroying = true;
    DestroyObjectImmediate(behaviour, false);
    EXPECT_TRUE(m_Console.Contains("Destroying object multiple times. Don't use DestroyImmediate on the same "
                                   "object in OnDisable or OnDestroy."));
    EXPECT_EQ(gameObject->GetComponentCount(), 3u);
    m_Scripts.destroying = false;
    // The same call succeeds once the flag is cleared, and removes the script alone.
    DestroyObjectImmediate(behaviour, false);
    EXPECT_EQ(gameObject->GetComponentCount(), 2u);
    // The Camera still belongs to its game object, so destroying its neighbour did not detach it.
    EXPECT_EQ(mover->GetGameObject(), gameObject);
}
} // namespace
