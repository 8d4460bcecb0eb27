/*
 * Checks that ToString on a behaviour gives the game object's name followed by the behaviour's own
 * class in brackets. The fixture registers an image holding two script classes, one derived from
 * the other, and the test adds both by name to one game object.
 */
#include "Platform/script_runtime/Registration.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/objects/gameobject/AddComponentByName.h"
#include "script_api/objects/EngineObjectHandles.h"
#include "support/ScriptServiceFixture.h"

namespace
{
struct Spinner : OxlenEngine::MonoBehaviour
{
};
struct FastSpinner : Spinner
{
};

void RegisterSpinnerImage(script_runtime::ImageBuilder& image)
{
    // The second type argument sets the script-side parent, which has to agree with the C++ base.
    // Spinner goes first because FastSpinner names it as parent.
    image.Class<Spinner, OxlenEngine::MonoBehaviour>("Game", "Spinner");
    image.Class<FastSpinner, Spinner>("Game", "FastSpinner");
}

class ScriptBehaviourTextTest : public ScriptServiceTest
{
protected:
    ScriptBehaviourTextTest() : ScriptServiceTest({"Spinners.dll", &RegisterSpinnerImage}) {}

    // Object.ToString of the script behaviour's own script object.
    static std::string TextOf(::Component* behaviour)
    {
        return Text(static_cast<OxlenEngine::Object*>(behaviour->GetCachedScriptObject())->ToString());
    }
};

TEST_F(ScriptBehaviourTextTest, ToStringOfAScriptBehaviourNamesItsScriptClass)
{
    // Comes before the components are added, since they are then looked up by these names.
    MakeScripts("Game", {"Spinner", "FastSpinner"});
    ::GameObject& cart = CreateGameObject("Cart", "Transform", nullptr);
    ::Component* spinner = AddComponentByName(cart, "Spinner", nullptr);
    ::Component* fast = AddComponentByName(cart, "FastSpinner", nullptr);
    ASSERT_NE(spinner, nullptr);
    ASSERT_NE(fast, nullptr);
    EXPECT_EQ(TextOf(spinner), "Cart (Spinner)");
    EXPECT_EQ(TextOf(fast), "Cart (FastSpinner)") << "the script's own class, not a base";
    // An engine component is shown with its namespace, "OxlenEngine.Transform", while the scripts
    // above appear without their namespace Game.
    EXPECT_EQ(
        Text(static_cast<OxlenEngine::Object*>(GetOrCreateScriptingWrapper(cart.GetTransformComponent()))
                 ->ToString()),
        "Cart (OxlenEngine.Transform)");
}
} // namespace
