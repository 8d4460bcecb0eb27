// The animation module's interface object, the binding cache's native bindings and the state network
// provider.
#include "LegacyCurveTestFixture.h"
#include "Runtime/animation/binding/AnimationBindingCache.h"
#include "Runtime/animation/module/AnimationModule.h"
#include "Runtime/animation/states/AnimationState.h"
#include "Runtime/foundation/hash/CRC32.h"
#include "Runtime/meshes/renderers/SpriteRenderer.h"
#include "Runtime/meshes/renderers/SpriteRendererAnimationBinding.h"
#include "Runtime/meshes/sprites/Sprite.h"
#include "Runtime/player/loop/ModuleInterfaces.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// Hashes the text's bytes without the terminating zero, going through begin, update and done in
// one call. It serves as the reference value for attributes and paths in the tests.
uint32_t TextHash(const char* text)
{
    return CRC32Done(CRC32Update(CRC32Begin(), text, std::strlen(text)));
}

// Describes a float curve by hashes, with the other fields left at their defaults. Path 0 is the
// hash of the empty path and so stands for the object at the root itself.
CurveBinding FloatBinding(int32_t classID, const char* attribute, uint32_t path = 0)
{
    CurveBinding binding;
    binding.path = path;
    binding.attribute = TextHash(attribute);
    binding.classID = static_cast<uint16_t>(classID);
    return binding;
}

// The module made before the classes initialise, as the engine's start does.
class AnimationModuleTest : public LegacyCurveTest
{
protected:
    void SetUp() override
    {
        // The classes registered during the base's SetUp put their bindings into the module's
        // cache, so the module has to exist by then. TearDown goes the other way round and
        // destroys it last.
        CreateAnimationModule();
        LegacyCurveTest::SetUp();
    }
    void TearDown() override
    {
        LegacyCurveTest::TearDown();
        DestroyAnimationModule();
    }
    void RegisterClasses() override
    {
        // The sprite renderer comes on top of the base's classes; its registration is what puts
        // the entries into the cache that the first test counts.
        LegacyCurveTest::RegisterClasses();
        RegisterSpriteClass();
        RegisterSpriteRendererClass();
    }
    // Dereferences the current cache, so it may be called just while the module exists. After
    // DestroyAnimationModule the first test asks GetAnimationBindingCache directly, since that
    // returns null.
    static AnimationBindingCache& Cache() { return *GetAnimationBindingCache(); }
};
} // namespace

TEST_F(AnimationModuleTest, TheModuleIsCurrentHoldsTheSpritesBindingAndMapsNoSkeletonYet)
{
    IAnimation* animation = GetVantorAnimation();
    ASSERT_NE(animation, nullptr);
    // The renderer base registers its slot and material property bindings, then the sprite renderer its own.
    ASSERT_EQ(Cache().GetRegistrations().size(), 3u);
    EXPECT_EQ(Cache().GetRegistrations()[2].classID, SpriteRenderer::kClassID);
    EXPECT_EQ(Cache().GetRegistrations()[2].customType, 23);
    ASSERT_NE(Cache().GetHandler(23), nullptr);

    GameObject& gameObject = MakeGameObject("Sprite");
    auto* renderer = Produce<SpriteRenderer>();
    gameObject.AddComponentInternal(renderer);
    Sprite* sprite = Produce<Sprite>();
    CurveBinding binding;
    binding.classID = static_cast<uint16_t>(SpriteRenderer::kClassID);
    binding.customType = 23;
    binding.isObjectCurve = 1;
    // The handler completes the binding for the property name. The class, custom type and object
    // flag are set beforehand by hand.
    ASSERT_TRUE(Cache().GetHandler(23)->GenerateBinding("m_Sprite", true, binding));
    CurveTarget target;
    // For an object curve the answer is the class of the objects it accepts, here Sprite, and the
    // target's kind is the custom type of the handler that bound it.
    EXPECT_EQ(BindObjectCurve(Cache(), binding, *gameObject.GetTransformComponent(), target),
              Sprite::kClassID);
    EXPECT_EQ(target.kind, 23);
    EXPECT_EQ(target.target, renderer);
    // Returns false although the sprite is written, as the next two checks show, so the result
    // can't be used here to tell whether the value was set.
    EXPECT_FALSE(SetCurveObject(target, sprite->GetInstanceID()));
    EXPECT_EQ(renderer->GetSpriteID(), sprite->GetInstanceID());
    EXPECT_EQ(GetCurveObject(target), sprite->GetInstanceID());

    // No optimized Animator exists: no bone maps to a skeleton, so no skin matrices are asked for.
    Component& animator = *gameObject.GetTransformComponent();
    const uint32_t hashes[] = {5};
    // A recognisable value, to prove that the output array is left alone when the call returns
    // false.
    uint16_t indices[] = {9};
    EXPECT_FALSE(animation->GetSkeletonIndices(animator, hashes, 1, indices));
    EXPECT_EQ(indices[0], 9);
    EXPECT_TRUE(animation->GetAnimatorJobFence(animator).IsEmpty());

    // The class's clean-up unregisters the binding before it frees it; the module's destruction clears it.
    FreeSpriteRendererAnimationBinding();
    // The two bindings of the renderer base stay; only the sprite renderer's own entry and its
    // handler disappear.
    EXPECT_EQ(Cache().GetRegistrations().size(), 2u);
    EXPECT_EQ(Cache().GetHandler(23), nullptr);
    // TearDown calls this once more, so destroying the module has to be harmless when it is
    // already gone.
    DestroyAnimationModule();
    EXPECT_EQ(GetVantorAnimation(), nullptr);
    EXPECT_EQ(GetAnimationBindingCache(), nullptr);
}

TEST_F(AnimationModuleTest, NativeFieldsBindByKindAndWriteByTheThousandthRule)
{
    GameObject& gameObject = MakeGameObject("Probe");
    CurveTargetProbe& probe = AddProbe(gameObject);
    Transform& bound = *gameObject.GetTransformComponent();
    const int32_t probeClass = CurveTargetProbe::kClassID;
    // Each row names a field, whether it is asked for as an object curve, and the expected result,
    // kind and address. A byte shown as a bool binds like a bool, while a plain byte and an
    // integer do not bind.
    const struct
    {
        const char* attribute;
        bool objectCurve;
        int32_t result;
        int32_t kind;
        void* address;
    } cases[] = {
        {"m_Speed", false, kCurveBoundToFloat, kCurveTargetFloat, &probe.speed},
        {"m_Flag", false, kCurveBoundToBool, kCurveTargetBool, &probe.flag},
        {"m_ShownAsBool", false, kCurveBoundToBool, kCurveTargetBool, &probe.shownAsBool},
        {"m_PlainByte", false, kCurveNotBound, kCurveTargetUnbound, nullptr},
        {"m_Count", false, kCurveNotBound, kCurveTargetUnbound, nullptr},
        // A native PPtr field: native tables hold only float and bool fields.
        {"m_GameObject", false, kCurveNotBound, kCurveTargetUnbound, nullptr},
        {"m_GameObject.m_FileID", false, kCurveNotBound, kCurveTargetUnbound, nullptr},
        // Object curves bind only custom and script values.
        {"m_Speed", true, kCurveNotBound, kCurveTargetUnbound, nullptr},
    };
    for (const auto& entry : cases)
    {
        CurveBinding binding = FloatBinding(probeClass, entry.attribute);
        binding.isObjectCurve = entry.objectCurve ? 1 : 0;
        // A new target for each row, so that an expected null address or unbound kind can't be
        // left over from the row before.
        CurveTarget target;
        const int32_t result = entry.objectCurve ? BindObjectCurve(Cache(), binding, bound, target)
                                                 : BindFloatCurve(Cache(), binding, bound, target);
        EXPECT_EQ(result, entry.result) << entry.attribute;
        EXPECT_EQ(target.kind, entry.kind) << entry.attribute;
        EXPECT_EQ(target.address, entry.address) << entry.attribute;
        EXPECT_EQ(target.target, entry.address != nullptr ? &probe : nullptr) << entry.attribute;
    }

    CurveTarget speed;
    ASSERT_EQ(BindFloatCurve(Cache(), FloatBinding(probeClass, "m_Speed"), bound, speed), kCurveBoundToFloat);
    EXPECT_TRUE(SetCurveFloat(speed, 2.5f));
    // The result tells whether the value changed: writing 2.5 a second time reports false.
    EXPECT_FALSE(SetCurveFloat(speed, 2.5f));
    EXPECT_EQ(GetCurveFloat(speed), 2.5f);

    CurveTarget flag;
    ASSERT_EQ(BindFloatCurve(Cache(), FloatBinding(probeClass, "m_Flag"), bound, flag), kCurveBoundToBool);
    // A magnitude up to a thousandth counts as false: 0.0005 leaves a false flag unchanged and
    // turns a true one off.
    EXPECT_FALSE(SetCurveFloat(flag, 0.0005f)) << "false stays false";
    probe.flag = true;
    EXPECT_TRUE(SetCurveFloat(flag, 0.0005f)) << "true becomes false";
    EXPECT_FALSE(probe.flag);
    // The sign does not matter: -0.002 lies beyond a thousandth, so the flag becomes true and
    // reads back as 1.
    EXPECT_TRUE(SetCurveFloat(flag, -0.002f));
    EXPECT_EQ(GetCurveFloat(flag), 1.0f);

    // The Animator's own values are answered as floats without a target; missing components bind nothing.
    CurveTarget animator;
    EXPECT_EQ(BindFloatCurve(Cache(), FloatBinding(ClassID::Animator, "m_Speed"), bound, animator),
              kCurveBoundToFloat);
    // The result says float, but there is no field behind it. A caller must look at the kind
    // before writing through such a target.
    EXPECT_EQ(animator.kind, kCurveTargetUnbound);
    EXPECT_EQ(BindFloatCurve(Cache(), FloatBinding(ClassID::Renderer, "m_Enabled"), bound, animator),
              kCurveNotBound);
}

TEST_F(AnimationModuleTest, TheActiveFlagBindsBelowTheRootOnlyAndActivatesBeyondTheThousandth)
{
    GameObject& root = MakeGameObject("Root");
    GameObject& child = MakeGameObject("Child", &root);
    CurveTarget target;
    // Path 0 is the root, whose active flag is refused; the target stays unbound.
    EXPECT_EQ(BindFloatCurve(Cache(), FloatBinding(ClassID::GameObject, "m_IsActive", 0),
                             *root.GetTransformComponent(), target),
              kCurveNotBound);
    EXPECT_EQ(target.kind, kCurveTargetUnbound);
    // The path is right but the attribute is not the active flag, so the game object offers
    // nothing to bind.
    EXPECT_EQ(BindFloatCurve(Cache(), FloatBinding(ClassID::GameObject, "m_Name", TextHash("Child")),
                             *child.GetTransformComponent(), target),
              kCurveNotBound);

    EXPECT_EQ(BindFloatCurve(Cache(), FloatBinding(ClassID::GameObject, "m_IsActive", TextHash("Child")),
                             *child.GetTransformComponent(), target),
              kCurveBoundToBool);
    EXPECT_EQ(target.kind, kCurveTargetActiveFlag);
    EXPECT_EQ(target.target, &child);
    // The child is deactivated, yet the result is false: this kind of target does not report
    // changes, unlike the bool fields above.
    EXPECT_FALSE(SetCurveFloat(target, 0.0f));
    EXPECT_FALSE(child.IsSelfActive());
    EXPECT_EQ(GetCurveFloat(target), 0.0f);
    // -0.5 is further from zero than a thousandth and therefore activates the child, the same rule
    // as for bool fields.
    EXPECT_FALSE(SetCurveFloat(target, -0.5f)) << "the active flag reports no change";
    EXPECT_TRUE(child.IsSelfActive());
    EXPECT_EQ(GetCurveFloat(target), 1.0f);
}

TEST_F(AnimationModuleTest, PathAndAttributeHashesContinueTheParentsRunningCrc)
{
    // The value is kept running, not finished with CRC32Done, because the next part has to
    // continue from it. At the very beginning the separator is left out: the result equals the
    // hash of "m_Color", not of ".m_Color".
    const uint32_t color = ContinueBindingHash(CRC32Begin(), '.', "m_Color");
    EXPECT_EQ(CRC32Done(color), TextHash("m_Color"));
    EXPECT_EQ(CRC32Done(ContinueBindingHash(color, '.', "r")), TextHash("m_Color.r"));
    const uint32_t arm = ContinueBindingHash(CRC32Begin(), '/', "Arm");
    // Once something has been hashed, the separator goes in before the next name, so "Arm"
    // continued with "Hand" equals "Arm/Hand" hashed in one go.
    EXPECT_EQ(CRC32Done(ContinueBindingHash(arm, '/', "Hand")), TextHash("Arm/Hand"));
    // This is why a path of 0 in a binding means the root object itself.
    EXPECT_EQ(TextHash(""), 0u);
}

TEST_F(AnimationModuleTest, TheNetworkProviderBuildsStatesFirstAndReadsDisabledStatesWhole)
{
    IAnimationStateNetworkProvider* provider = GetAnimationStateNetworkProvider();
    ASSERT_NE(provider, nullptr) << "made by the Animation class's initialisation";
    Animation& animation = MakeAnimation({MakeLegacyClip("Walk", 2.0f), MakeLegacyClip("Run", 1.0f)});
    // The component has clips but no states yet, so the provider's first call has to build them
    // before it can write any.
    ASSERT_TRUE(animation.GetStates().empty());

    AnimationNetworkState states[2];
    // Marks a byte next to the enabled flag before the call, to show that the provider leaves it
    // as it was.
    states[0].unused[0] = 0xAB;
    provider->WriteStates(animation, states, 2);
    ASSERT_EQ(animation.GetStates().size(), 2u);
    EXPECT_EQ(states[0].enabled, 0);
    EXPECT_EQ(states[0].unused[0], 0xAB) << "bytes 1 to 3 are not written";
    EXPECT_EQ(provider->GetStateCount(animation), 2);

    AnimationState& walk = *animation.GetStates()[0];
    walk.SetEnabled(true);
    walk.SetWeight(false, 0.25f);
    walk.SetTime(1.5);
    // A count of 1 writes just the first entry, even though the component has two states.
    provider->WriteStates(animation, states, 1);
    EXPECT_EQ(states[0].enabled, 1);
    EXPECT_EQ(states[0].weight, 0.25f);
    EXPECT_EQ(states[0].time, 1.5f);

    AnimationNetworkState received[2];
    // The first entry is disabled but carries a weight and a time. Both must be taken over all the
    // same, or the state would keep its 0.25 and 1.5.
    received[0].enabled = 0;
    received[0].weight = 0.75f;
    received[0].time = 0.5f;
    received[1].enabled = 1;
    received[1].weight = 1.0f;
    received[1].time = 0.25f;
    // Entries go to the states by position: the first to Walk, the second to Run. The times are
    // floats in the entries and doubles in the states; 0.5 and 0.25 convert exactly, so plain
    // equality works.
    provider->ReadStates(animation, received, 2);
    EXPECT_FALSE(walk.IsEnabled());
    EXPECT_EQ(walk.GetWeight(), 0.75f);
    EXPECT_EQ(walk.GetTime(), 0.5);
    AnimationState& run = *animation.GetStates()[1];
    EXPECT_TRUE(run.IsEnabled());
    EXPECT_EQ(run.GetWeight(), 1.0f);
    EXPECT_EQ(run.GetTime(), 0.25);
}
