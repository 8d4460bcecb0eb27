/*
 * Checks how class attributes steer adding script components: which components a class requires,
 * which base class limits it to one, and whether it runs in edit mode. One image of small test
 * classes, with the attributes attached at registration, serves two fixtures. The first asks the
 * attribute helpers directly; the second adds components by name to real game objects, so the same
 * rules are seen through the object model.
 */
#include "Platform/script_runtime/Registration.h"
#include "Runtime/objects/gameobject/AddComponentByName.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/script_api/ScriptApiFixture.h"
#include "script_api/attributes/AttributeHelperEngine.h"
#include "script_api/objects/EngineObjectHandles.h"
#include "support/ScriptServiceFixture.h"

#include <string>
#include <vector>

namespace
{
namespace api = OxlenEngine;

// Base, Middle and Leaf form one chain. The structs themselves are empty; what sets them apart is
// attached in RegisterHelperTestImage.
struct Base : api::MonoBehaviour
{
};
struct Middle : Base
{
};
struct Leaf : Middle
{
};
// Registered under the name "Plain", which is the name the tests look it up by.
struct Unannotated : api::MonoBehaviour
{
};
struct RequiredX : api::MonoBehaviour
{
};
struct RequiredY : api::MonoBehaviour
{
};
struct NeedsX : api::MonoBehaviour
{
};
struct InheritsNeedsX : NeedsX
{
};
// Has a requirement of its own on top of the inherited one, so the tests can see the order in
// which the two are listed.
struct NeedsYOverX : NeedsX
{
};
struct NeedsTwo : api::MonoBehaviour
{
};
struct NeedsGap : api::MonoBehaviour
{
};

// Builds an attribute with up to three types. Construct sets the first and the other two are
// written straight into their fields; a null class leaves its slot null, which is how NeedsGap
// gets a hole in the middle.
api::RequiredComponentsAttribute* Requires(ScriptingClass* first, ScriptingClass* second = nullptr,
                                           ScriptingClass* third = nullptr)
{
    auto* attribute = script_runtime::New<api::RequiredComponentsAttribute>();
    auto type = [](ScriptingClass* c) { return c != nullptr ? script_runtime::GetTypeObject(c) : nullptr; };
    attribute->Construct(type(first));
    attribute->m_Type1 = type(second);
    attribute->m_Type2 = type(third);
    return attribute;
}

// Base classes are registered before the classes derived from them, and RequiredX and RequiredY
// before the attributes that hold their type objects.
void RegisterHelperTestImage(script_runtime::ImageBuilder& image)
{
    ScriptingClass* single = script_runtime::ClassOf<api::SingleComponentAttribute>();
    ScriptingClass* editMode = script_runtime::ClassOf<api::EditModeAttribute>();
    image.Class<Base, api::MonoBehaviour>("Tests", "Base").Attribute(single);
    // Middle repeats the single-component mark already on Base, so that finding the nearest
    // carrier and finding the topmost one give different answers. Edit mode starts here, below
    // Base.
    image.Class<Middle, Base>("Tests", "Middle").Attribute(single).Attribute(editMode);
    image.Class<Leaf, Middle>("Tests", "Leaf");
    image.Class<Unannotated, api::MonoBehaviour>("Tests", "Plain");
    ScriptingClass* x = image.Class<RequiredX, api::MonoBehaviour>("Tests", "RequiredX").Get();
    ScriptingClass* y = image.Class<RequiredY, api::MonoBehaviour>("Tests", "RequiredY").Get();
    image.Class<NeedsX, api::MonoBehaviour>("Tests", "NeedsX").AttributeObject(Requires(x));
    image.Class<InheritsNeedsX, NeedsX>("Tests", "InheritsNeedsX");
    image.Class<NeedsYOverX, NeedsX>("Tests", "NeedsYOverX").AttributeObject(Requires(y));
    image.Class<NeedsTwo, api::MonoBehaviour>("Tests", "NeedsTwo")
        .AttributeObject(Requires(x))
        .AttributeObject(Requires(y));
    image.Class<NeedsGap, api::MonoBehaviour>("Tests", "NeedsGap").AttributeObject(Requires(x, nullptr, y));
}

class AttributeHelperTest : public ScriptApiTest
{
protected:
    std::vector<script_runtime::ImageDefinition> TestImages() override
    {
        return {{"Helpers.dll", &RegisterHelperTestImage}};
    }

    static ScriptingTypeObject* Type(const char* name)
    {
        // Looks a class up by its registered name in the test image and returns its type object,
        // the form in which the helpers take classes.
        return script_runtime::GetTypeObject(
            ScriptingClassFromName(script_runtime::FindImage("Helpers.dll"), "Tests", name));
    }
};

TEST_F(AttributeHelperTest, RequiredComponentsTable)
{
    // A single attribute comes back as its three slots, nulls included, so NeedsX gives length 3.
    // Two attributes are joined into a list of just the types set, length 2, with the class's own
    // requirement before the inherited one. No requirement at all gives null and not an empty
    // array.
    struct Case
    {
        const char* type;
        std::vector<const char*> expected;
        bool isNull;
    } cases[] = {
        {"NeedsX", {"RequiredX", nullptr, nullptr}, false},
        {"InheritsNeedsX", {"RequiredX", nullptr, nullptr}, false},
        {"NeedsYOverX", {"RequiredY", "RequiredX"}, false},
        {"NeedsTwo", {"RequiredX", "RequiredY"}, false},
        {"NeedsGap", {"RequiredX", nullptr, "RequiredY"}, false},
        {"Plain", {}, true},
        {"Leaf", {}, true},
    };
    for (const Case& c : cases)
    {
        ScriptingArrayOf<ScriptingTypeObject*>* types =
            api::AttributeHelperEngine::GetRequiredComponents(Type(c.type));
        if (c.isNull)
        {
            EXPECT_EQ(types, nullptr) << c.type;
            continue;
        }
        ASSERT_NE(types, nullptr) << c.type;
        ASSERT_EQ(types->length, c.expected.size()) << c.type;
        for (size_t i = 0; i < c.expected.size(); ++i)
        {
            ScriptingTypeObject* type = (*types)[i];
            if (c.expected[i] == nullptr)
            {
                // An empty slot is part of the expected answer: for NeedsGap index 1 is null and
                // RequiredY stays at index 2.
                EXPECT_EQ(type, nullptr) << c.type << " " << i;
            }
            else
            {
                ASSERT_NE(type, nullptr) << c.type << " " << i;
                EXPECT_EQ(type->representedClass->name, c.expected[i]) << c.type << " " << i;
            }
        }
    }
    // A null type, and MonoBehaviour itself with no script class below it, both answer null.
    EXPECT_EQ(api::AttributeHelperEngine::GetRequiredComponents(nullptr), nullptr);
    EXPECT_EQ(api::AttributeHelperEngine::GetRequiredComponents(
                  script_runtime::GetTypeObject(script_runtime::ClassOf<api::MonoBehaviour>())),
              nullptr);
}

TEST_F(AttributeHelperTest, SingleComponentAnswersTheMostBasicClassCarryingIt)
{
    struct Case
    {
        // Leaf has no mark of its own. The search goes up past Middle, which has one, and ends at
        // Base because that is the highest class carrying it.
        const char* type;
        const char* expected;
    } cases[] = {{"Leaf", "Base"}, {"Middle", "Base"}, {"Base", "Base"}, {"Plain", nullptr}};
    for (const Case& c : cases)
    {
        ScriptingTypeObject* answer =
            api::AttributeHelperEngine::GetParentTypeDisallowingMultipleInclusion(Type(c.type));
        if (c.expected == nullptr)
        {
            EXPECT_EQ(answer, nullptr) << c.type;
        }
        else
        {
            ASSERT_NE(answer, nullptr) << c.type;
            EXPECT_EQ(answer->representedClass->name, c.expected) << c.type;
        }
    }
    EXPECT_EQ(api::AttributeHelperEngine::GetParentTypeDisallowingMultipleInclusion(nullptr), nullptr);
}

TEST_F(AttributeHelperTest, EditModeIsFoundOnTheClassOrABase)
{
    EXPECT_TRUE(api::AttributeHelperEngine::CheckIsEditorScript(Type("Leaf")));
    EXPECT_TRUE(api::AttributeHelperEngine::CheckIsEditorScript(Type("Middle")));
    // The mark on Middle reaches down to Leaf but not up to Base.
    EXPECT_FALSE(api::AttributeHelperEngine::CheckIsEditorScript(Type("Base")));
    EXPECT_FALSE(api::AttributeHelperEngine::CheckIsEditorScript(
        script_runtime::GetTypeObject(script_runtime::ClassOf<api::MonoBehaviour>())));
    EXPECT_FALSE(api::AttributeHelperEngine::CheckIsEditorScript(nullptr));
}

TEST_F(AttributeHelperTest, ComponentMenuKeepsPathAndOrder)
{
    auto* menu = static_cast<api::ComponentMenuAttribute*>(
        ScriptingObjectNew(ApiClass("OxlenEngine", "ComponentMenuAttribute")));
    menu->ConstructPath(script_runtime::NewStringFromUtf8("Game/Spinner"));
    EXPECT_EQ(Text(menu->get_componentMenu()), "Game/Spinner");
    // The constructor without an order leaves it at 0. The second one runs on the same object and
    // sets it to 5.
    EXPECT_EQ(menu->get_componentOrder(), 0);
    menu->ConstructPathOrder(script_runtime::NewStringFromUtf8("Game/Other"), 5);
    EXPECT_EQ(menu->get_componentOrder(), 5);
}
// The object model's add path asking the runtime's script service, which asks the attribute helpers.
class AttributeServiceTest : public ScriptServiceTest
{
protected:
    // Loads the same image as the direct tests, so both fixtures work on the same attributes.
    AttributeServiceTest() : ScriptServiceTest({"Helpers.dll", &RegisterHelperTestImage}) {}
};

TEST_F(AttributeServiceTest, ARequiredScriptIsAddedBeforeTheBehaviourRequiringIt)
{
    ReportCapture reports;
    MakeScripts("Tests", {"RequiredX", "RequiredY", "NeedsX", "NeedsTwo", "NeedsGap"});
    // Requirements come before the script that asks for them, in the order of the helper's list.
    // For NeedsGap the null slot is passed over and RequiredY is still added.
    struct Case
    {
        const char* added;
        std::vector<std::string> components;
    } cases[] = {
        {"NeedsX", {"Transform", "RequiredX (Script)", "NeedsX (Script)"}},
        {"NeedsTwo", {"Transform", "RequiredX (Script)", "RequiredY (Script)", "NeedsTwo (Script)"}},
        {"NeedsGap", {"Transform", "RequiredX (Script)", "RequiredY (Script)", "NeedsGap (Script)"}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.added);
        ::GameObject& gameObject = CreateGameObject("Cart", "Transform", nullptr);
        EngineString error;
        ASSERT_NE(AddComponentByName(gameObject, test.added, &error), nullptr) << error.c_str();
        EXPECT_EQ(ComponentNames(gameObject), test.components);
        // A requirement already met is not added again.
        ASSERT_NE(AddComponentByName(gameObject, "NeedsX", &error), nullptr) << error.c_str();
        // NeedsX goes on top in every case, even a second time, as it has no single-component
        // mark. RequiredX is already there, so the count grows by one: from 3 to 4 in the first
        // case, from 4 to 5 in the others.
        EXPECT_EQ(gameObject.GetComponentCount(), test.components.size() + 1);
    }
}

TEST_F(AttributeServiceTest, ASecondComponentUnderASingleComponentBaseIsRefused)
{
    ReportCapture reports;
    MakeScripts("Tests", {"Base", "Leaf", "Plain"});
    ::GameObject& first = CreateGameObject("First", "Transform", nullptr);
    EngineString error;
    ASSERT_NE(AddComponentByName(first, "Base", &error), nullptr);
    // Leaf inherits the limit from Base, and a Base is already present, so the add answers null
    // and the reason is left in the error text.
    EXPECT_EQ(AddComponentByName(first, "Leaf", &error), nullptr);
    EXPECT_EQ(error, "Can't add 'Leaf' to First because a 'Base' is already added to the game object!");

    ::GameObject& second = CreateGameObject("Second", "Transform", nullptr);
    ASSERT_NE(AddComponentByName(second, "Leaf", &error), nullptr);
    // The other way round: the component in place is a Leaf, which counts as a Base. The message
    // names the Leaf that is in the way and then the class that sets the limit, since the two
    // differ.
    EXPECT_EQ(AddComponentByName(second, "Base", &error), nullptr);
    EXPECT_EQ(error, "Can't add 'Base' to Second because a 'Leaf' is already added to the game object!\nA "
                     "GameObject can only contain one 'Base' component");
    // Classes without the attribute are not limited.
    ASSERT_NE(AddComponentByName(second, "Plain", &error), nullptr);
    ASSERT_NE(AddComponentByName(second, "Plain", &error), nullptr);
    // The refused Base left nothing behind, and both Plain components are there.
    EXPECT_EQ(ComponentNames(second),
              (std::vector<std::string>{"Transform", "Leaf (Script)", "Plain (Script)", "Plain (Script)"}));
}
} // namespace
