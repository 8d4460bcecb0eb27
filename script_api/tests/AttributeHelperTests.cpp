#include "Platform/script_runtime/Registration.h"
#include "script_api/attributes/AttributeHelperEngine.h"
#include "script_api/objects/EngineObjectHandles.h"
#include "support/ScriptApiFixture.h"

namespace
{
using namespace OxlenEngine;

struct Base : MonoBehaviour
{
};
struct Middle : Base
{
};
struct Leaf : Middle
{
};
struct Plain : MonoBehaviour
{
};

void RegisterHelperTestImage(script_runtime::ImageBuilder& image)
{
    ScriptingClass* single = script_runtime::ClassOf<SingleComponentAttribute>();
    ScriptingClass* editMode = script_runtime::ClassOf<EditModeAttribute>();
    image.Class<Base, MonoBehaviour>("Tests", "Base").Attribute(single);
    image.Class<Middle, Base>("Tests", "Middle").Attribute(single).Attribute(editMode);
    image.Class<Leaf, Middle>("Tests", "Leaf");
    image.Class<Plain, MonoBehaviour>("Tests", "Plain");
}

class AttributeHelperTest : public ScriptApiTest
{
protected:
    void SetUp() override
    {
        RegisterAllBindings();
        const script_runtime::ImageDefinition images[] = {
            {OxlenEngine::kOxlenEngineImageName, &OxlenEngine::RegisterOxlenEngineImage},
            {"Helpers.dll", &RegisterHelperTestImage}};
        StartScriptRuntimeServices("Test Domain", images, 2);
    }

    static ScriptingTypeObject* Type(const char* name)
    {
        return script_runtime::GetTypeObject(
            ScriptingClassFromName(script_runtime::FindImage("Helpers.dll"), "Tests", name));
    }
};

TEST_F(AttributeHelperTest, SingleComponentAnswersTheMostBasicClassCarryingIt)
{
    struct Case
    {
        const char* type;
        const char* expected;
    } cases[] = {{"Leaf", "Base"}, {"Middle", "Base"}, {"Base", "Base"}, {"Plain", nullptr}};
    for (const Case& c : cases)
    {
        ScriptingTypeObject* answer =
            AttributeHelperEngine::GetParentTypeDisallowingMultipleInclusion(Type(c.type));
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
    EXPECT_EQ(AttributeHelperEngine::GetParentTypeDisallowingMultipleInclusion(nullptr), nullptr);
}

TEST_F(AttributeHelperTest, EditModeIsFoundOnTheClassOrABase)
{
    EXPECT_TRUE(AttributeHelperEngine::CheckIsEditorScript(Type("Leaf")));
    EXPECT_TRUE(AttributeHelperEngine::CheckIsEditorScript(Type("Middle")));
    EXPECT_FALSE(AttributeHelperEngine::CheckIsEditorScript(Type("Base")));
    EXPECT_FALSE(AttributeHelperEngine::CheckIsEditorScript(
        script_runtime::GetTypeObject(script_runtime::ClassOf<MonoBehaviour>())));
    EXPECT_FALSE(AttributeHelperEngine::CheckIsEditorScript(nullptr));
}

TEST_F(AttributeHelperTest, ComponentMenuKeepsPathAndOrder)
{
    auto* menu = static_cast<ComponentMenuAttribute*>(
        ScriptingObjectNew(ApiClass("OxlenEngine", "ComponentMenuAttribute")));
    menu->ConstructPath(script_runtime::NewStringFromUtf8("Game/Spinner"));
    EXPECT_EQ(Text(menu->get_componentMenu()), "Game/Spinner");
    EXPECT_EQ(menu->get_componentOrder(), 0);
    menu->ConstructPathOrder(script_runtime::NewStringFromUtf8("Game/Other"), 5);
    EXPECT_EQ(menu->get_componentOrder(), 5);
}
} // namespace
