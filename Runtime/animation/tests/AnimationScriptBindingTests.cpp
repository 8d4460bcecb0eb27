// Curves on script behaviours: their fields through the binding cache's script tables and "m_Enabled"
// through the behaviours' custom binding registered with the animation module.
#include "AnimationTestFixture.h"

#include "Platform/script_runtime/Registration.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingBindings.h"
#include "Runtime/animation/binding/AnimationBindingCache.h"
#include "Runtime/animation/binding/LegacyCurveBinding.h"
#include "Runtime/animation/module/AnimationModule.h"
#include "Runtime/foundation/hash/CRC32.h"
#include "Runtime/objects/callbacks/GlobalCallbacks.h"
#include "Runtime/shaders/materials/Material.h"
#include "Runtime/testsupport/script_api/ScriptApiFixture.h"
#include "Runtime/testsupport/script_api/ScriptBehaviourStart.h"
#include "script_api/materials/Materials.h"
#include "script_api/math/Color.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <gtest/gtest.h>

#include <cstring>

namespace animation_binding_scripts
{
// A behaviour with one field of each kind a script table holds, and one it must leave out.
struct AnimatedFields : OxlenEngine::MonoBehaviour
{
    float speed;
    bool flag;
    OxlenEngine::Material* material;
    // This is the field that must be left out: an engine-object reference whose type is a script
    // behaviour.
    OxlenEngine::MonoBehaviour* partner;
    OxlenEngine::Color tint;
};

// A second script with a field of the same name, placed elsewhere in its instance.
struct OtherFields : OxlenEngine::MonoBehaviour
{
    // This field moves speed away from the offset it has in AnimatedFields. A write that used the
    // other script's layout would land here, which the legacy test checks for.
    float padding;
    float speed;
};

// The names given here are what curves bind by. The namespace "Game" and the class names must
// match what MakeScript passes to MonoScript::Init, or the script finds no class.
inline void RegisterAnimatedFieldsScript(script_runtime::ImageBuilder& image)
{
    image.Class<AnimatedFields, OxlenEngine::MonoBehaviour>("Game", "AnimatedFields")
        .Field<&AnimatedFields::speed>("speed")
        .Field<&AnimatedFields::flag>("flag")
        .Field<&AnimatedFields::material>("material")
        .Field<&AnimatedFields::partner>("partner")
        .Field<&AnimatedFields::tint>("tint");
    image.Class<OtherFields, OxlenEngine::MonoBehaviour>("Game", "OtherFields")
        .Field<&OtherFields::padding>("padding")
        .Field<&OtherFields::speed>("speed");
}
} // namespace animation_binding_scripts

namespace
{
// CurveBinding identifies a field by the CRC32 of its name. The hash covers the characters without
// the terminating zero.
uint32_t NameHash(const char* text)
{
    return CRC32Done(CRC32Update(CRC32Begin(), text, std::strlen(text)));
}

// Sets up the animation module, the script image and one game object with a script behaviour for
// each test. MakeBehaviour comes first in a test, because ScriptBinding reads the script it
// stores.
class AnimationScriptBindingTest : public ScriptApiTest
{
protected:
    std::vector<script_runtime::ImageDefinition> TestImages() override
    {
        // The same image name appears in SetUp, where it is loaded, and in MakeScript, where
        // classes are looked up in it; the three must agree.
        return {{"AnimationBindingTests.dll", &animation_binding_scripts::RegisterAnimatedFieldsScript}};
    }
    void RegisterFurtherClasses() override
    {
        RegisterScriptBehaviourClasses();
        RegisterMaterialClass();
    }
    // The module exists before the classes initialise, as at the engine's start.
    void SetUp() override
    {
        CreateAnimationModule();
        ScriptApiTest::SetUp();
        // Animation starts once the base fixture has set up the classes, and the script manager
        // with the test image comes last.
        StartAnimation();
        MakeAwakeScriptManager({"AnimationBindingTests.dll"});
    }
    void TearDown() override
    {
        // The base fixture is torn down while the module still exists and is started. Only then is
        // animation stopped and the module destroyed, the reverse of its creation.
        ScriptApiTest::TearDown();
        StopAnimation();
        DestroyAnimationModule();
    }

    // Builds the object in order: the transform first, since curves bind from it, then the
    // behaviour, and activation once both are attached. It also sets the script member, so a
    // second call would redirect ScriptBinding to the newer script.
    MonoBehaviour& MakeBehaviour()
    {
        auto* gameObject = Produce<GameObject>();
        gameObject->Reset();
        auto* transform = Produce<Transform>();
        transform->Reset();
        gameObject->AddComponentInternal(transform);
        script = MakeScript("AnimatedFields");
        MonoBehaviour& behaviour = AddBehaviour(*gameObject, *script);
        gameObject->Activate();
        return behaviour;
    }
    // The class name may be one the image does not contain. The script object and its instance ID
    // exist even then, which the legacy test uses for its stray key.
    static MonoScript* MakeScript(const char* className)
    {
        auto* made = Produce<MonoScript>();
        made->Init("", className, "Game", "AnimationBindingTests.dll", false);
        made->AwakeFromLoad(kAwakePlain);
        return made;
    }
    static MonoBehaviour& AddBehaviour(GameObject& gameObject, MonoScript& behaviourScript)
    {
        auto* behaviour = Produce<MonoBehaviour>();
        // The script is assigned before the behaviour joins the object, so the behaviour already
        // knows its class when it is added, even to an active object.
        behaviour->SetScript(behaviourScript.GetInstanceID());
        gameObject.AddComponentInternal(behaviour);
        return *behaviour;
    }
    // Describes a curve on a field of the script that MakeBehaviour stored, and dereferences that
    // pointer. The custom type is left at its default; a test that wants a custom binding sets it
    // afterwards.
    CurveBinding ScriptBinding(const char* field, bool objectCurve) const
    {
        CurveBinding binding;
        binding.attribute = NameHash(field);
        binding.script = script->GetInstanceID();
        binding.classID = static_cast<uint16_t>(MonoBehaviour::kClassID);
        binding.isObjectCurve = objectCurve ? 1 : 0;
        return binding;
    }
    // Curves are bound relative to a transform, here the one on the behaviour's own object.
    static Transform& Bound(MonoBehaviour& behaviour)
    {
        return *behaviour.GetGameObject()->GetTransformComponent();
    }
    static AnimationBindingCache& Cache() { return *GetAnimationBindingCache(); }

    // Null until MakeBehaviour runs. MakeScript does not change it.
    MonoScript* script = nullptr;
};
} // namespace

TEST_F(AnimationScriptBindingTest, ScriptFieldsBindFromTheInstanceAndEngineObjectFieldsHoldWrappers)
{
    MonoBehaviour& behaviour = MakeBehaviour();
    // The instance is laid out as the C++ struct, so this pointer lets the test compare field
    // addresses and see curve writes directly.
    auto* fields = reinterpret_cast<animation_binding_scripts::AnimatedFields*>(behaviour.GetInstance());
    ASSERT_NE(fields, nullptr);

    CurveTarget speed;
    ASSERT_EQ(BindFloatCurve(Cache(), ScriptBinding("speed", false), Bound(behaviour), speed),
              kCurveBoundToFloat);
    // The target keeps the address inside the instance, so a set curve writes the field without
    // another lookup. It also keeps the behaviour the field belongs to.
    EXPECT_EQ(speed.address, &fields->speed);
    EXPECT_EQ(speed.target, &behaviour);
    EXPECT_TRUE(SetCurveFloat(speed, 3.0f));
    EXPECT_EQ(fields->speed, 3.0f);
    CurveTarget flag;
    EXPECT_EQ(BindFloatCurve(Cache(), ScriptBinding("flag", false), Bound(behaviour), flag),
              kCurveBoundToBool);
    // The members of a value-type field bind by their dotted path, inside the instance.
    CurveTarget green;
    ASSERT_EQ(BindFloatCurve(Cache(), ScriptBinding("tint.g", false), Bound(behaviour), green),
              kCurveBoundToFloat);
    EXPECT_EQ(green.address, &fields->tint.g);

    // Engine-object fields bind for object curves only, and not when they hold script behaviours.
    const struct
    {
        const char* field;
        bool objectCurve;
        // A bound object curve reports the class ID of the field's type instead of one of the
        // float or bool kinds.
        int32_t result;
    } cases[] = {{"material", true, Material::kClassID},
                 {"material", false, kCurveNotBound},
                 {"partner", true, kCurveNotBound},
                 {"speed", true, kCurveNotBound},
                 {"missing", false, kCurveNotBound}};
    for (const auto& entry : cases)
    {
        CurveTarget target;
        const CurveBinding binding = ScriptBinding(entry.field, entry.objectCurve);
        // The entry point follows the curve's kind. That is how the table covers both mismatches:
        // material as a float curve and speed as an object curve each fail.
        const int32_t result = entry.objectCurve ? BindObjectCurve(Cache(), binding, Bound(behaviour), target)
                                                 : BindFloatCurve(Cache(), binding, Bound(behaviour), target);
        EXPECT_EQ(result, entry.result) << entry.field;
        // Each case starts with a new target, so this also shows that a failed bind leaves the
        // kind unbound.
        EXPECT_EQ(target.kind,
                  entry.result == kCurveNotBound ? kCurveTargetUnbound : kCurveTargetScriptObject)
            << entry.field;
    }

    CurveTarget material;
    ASSERT_EQ(BindObjectCurve(Cache(), ScriptBinding("material", true), Bound(behaviour), material),
              Material::kClassID);
    auto* asset = Produce<Material>();
    EXPECT_TRUE(SetCurveObject(material, asset->GetInstanceID()));
    // The result tells whether the value changed: the same ID a second time gives false.
    EXPECT_FALSE(SetCurveObject(material, asset->GetInstanceID()));
    // The field holds a wrapper for the asset, not an ID. GetCurveObject turns the wrapper back
    // into the instance ID that was set.
    ASSERT_NE(fields->material, nullptr);
    EXPECT_EQ(GetCurveObject(material), asset->GetInstanceID());
    // ID 0 stands for no object: it clears the field to null and reads back as 0.
    EXPECT_TRUE(SetCurveObject(material, 0));
    EXPECT_EQ(fields->material, nullptr);
    EXPECT_EQ(GetCurveObject(material), 0);

    // A binding whose script is no MonoScript binds nothing; a domain reload drops the script tables.
    CurveBinding wrongScript = ScriptBinding("speed", false);
    // This is the ID of an existing object of the wrong type, so the lookup succeeds and it is the
    // type that must be rejected.
    wrongScript.script = behaviour.GetInstanceID();
    EXPECT_EQ(BindFloatCurve(Cache(), wrongScript, Bound(behaviour), speed), kCurveNotBound);
    // All the binds above went through the one table for AnimatedFields, and the rejected script
    // added none.
    EXPECT_EQ(Cache().GetScriptTableCount(), 1u);
    GetGlobalCallbacks().Run(kScriptDomainReloadCallbacks);
    EXPECT_EQ(Cache().GetScriptTableCount(), 0u);
}

TEST_F(AnimationScriptBindingTest, TheEnabledBindingOfScriptBehavioursIsRegisteredWithTheModule)
{
    ASSERT_EQ(Cache().GetRegistrations().size(), 1u);
    EXPECT_EQ(Cache().GetRegistrations()[0].classID, MonoBehaviour::kClassID);
    EXPECT_EQ(Cache().GetRegistrations()[0].customType, 24);
    // The custom type is the key to the handler: the registration carries it, the cache finds the
    // handler by it, and a bound target reports it as its kind.
    IAnimationBinding* handler = Cache().GetHandler(24);
    ASSERT_NE(handler, nullptr);

    MonoBehaviour& behaviour = MakeBehaviour();
    CurveBinding binding = ScriptBinding("", false);
    // ScriptBinding does not set the custom type. With it the bind goes to the handler instead of
    // the script's field table.
    binding.customType = 24;
    ASSERT_TRUE(handler->GenerateBinding("m_Enabled", false, binding));
    CurveTarget target;
    EXPECT_EQ(BindFloatCurve(Cache(), binding, Bound(behaviour), target), kCurveBoundToBool);
    EXPECT_EQ(target.kind, 24);
    EXPECT_EQ(target.handler, handler);
    // A bool target judges the value by its size: 0.0005 counts as off although it is not zero,
    // and -1 further down counts as on although it is negative.
    EXPECT_FALSE(SetCurveFloat(target, 0.0005f));
    EXPECT_FALSE(behaviour.GetEnabled());
    // The value read comes from the behaviour's state, so it is 0 and not the 0.0005 that was
    // passed in.
    EXPECT_EQ(GetCurveFloat(target), 0.0f);
    SetCurveFloat(target, -1.0f);
    EXPECT_TRUE(behaviour.GetEnabled());
}

TEST_F(AnimationScriptBindingTest, LegacyKeysOfTwoScriptsOnOneObjectReachEachScriptsOwnField)
{
    MonoBehaviour& first = MakeBehaviour();
    GameObject& gameObject = *first.GetGameObject();
    MonoScript* otherScript = MakeScript("OtherFields");
    // Both behaviours sit on one object, so path, class and field name are the same for both and
    // the script alone can tell them apart.
    MonoBehaviour& second = AddBehaviour(gameObject, *otherScript);
    auto* firstFields = reinterpret_cast<animation_binding_scripts::AnimatedFields*>(first.GetInstance());
    auto* secondFields = reinterpret_cast<animation_binding_scripts::OtherFields*>(second.GetInstance());
    ASSERT_NE(firstFields, nullptr);
    ASSERT_NE(secondFields, nullptr);

    // The two keys differ only by their script; a third names a script no behaviour runs.
    LegacyCurveKeySet keys;
    // The hash is built from the path and the attribute, so all three keys share it. The set must
    // compare the scripts as well, or the keys would merge into one.
    const int32_t hash = ComputeLegacyCurveKeyHash("", "speed");
    const int32_t firstKey =
        keys.Insert({"", MonoBehaviour::kClassID, "speed", script->GetInstanceID(), hash});
    // Insert returns the key's index, and the same index finds its entry in the targets after
    // binding.
    const int32_t secondKey =
        keys.Insert({"", MonoBehaviour::kClassID, "speed", otherScript->GetInstanceID(), hash});
    const int32_t strayKey =
        keys.Insert({"", MonoBehaviour::kClassID, "speed", MakeScript("Missing")->GetInstanceID(), hash});
    ASSERT_EQ(keys.GetKeyCount(), 3u);

    std::vector<LegacyCurveTarget> targets;
    std::vector<Transform*> animatedRoots;
    int32_t channelMask = 0;
    BindLegacyCurves(*GetLegacyTypeTreeCache(), keys, Bound(first), targets, animatedRoots, channelMask);
    // Every key gets a target, even the one that binds nothing; the stray key's target is null
    // instead of being left out, which keeps the indices valid.
    ASSERT_EQ(targets.size(), 3u);
    EXPECT_EQ(targets[firstKey].targetObject, &first);
    EXPECT_EQ(targets[firstKey].targetAddress, &firstFields->speed);
    EXPECT_EQ(targets[secondKey].targetObject, &second);
    EXPECT_EQ(targets[secondKey].targetAddress, &secondFields->speed);
    EXPECT_EQ(targets[strayKey].targetObject, nullptr);

    EXPECT_TRUE(SetLegacyCurveFloat(targets[firstKey], 1.5f));
    EXPECT_TRUE(SetLegacyCurveFloat(targets[secondKey], -2.0f));
    EXPECT_EQ(firstFields->speed, 1.5f);
    EXPECT_EQ(secondFields->speed, -2.0f);
    // In AnimatedFields speed is the first field. Had the second key used that offset, the -2
    // would have landed in the padding.
    EXPECT_EQ(secondFields->padding, 0.0f);
}
