// The curve binding: key hashes, the key set's indices, and what each kind of key binds to below the root.
#include "LegacyCurveTestFixture.h"

#include "Runtime/animation/binding/LegacyCurveBinding.h"
#include "Runtime/animation/binding/LegacyCurveKeySet.h"
#include "Runtime/foundation/hash/ElfHash.h"
#include "Runtime/shaders/properties/FastPropertyName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
TEST(LegacyCurveKeyHash, MatchesTheKnownValuesWithBytesTakenAsSigned)
{
    struct Case
    {
        const char* path;
        const char* attribute;
        uint32_t hash;
    };
    // The bytes C3 A9 are both above 0x7F, so as signed characters they are negative (-61 and -87)
    // and change the sum differently than as unsigned ones.
    const Case cases[] = {
        {"", "m_LocalPosition", 0x05D9BE6Au},
        {"", "m_LocalRotation", 0x05F1BE8Au},
        {"Arm/Hand", "m_LocalScale", 0x082E4775u},
        {"", "", 4u},
        {"", "\xC3\xA9", 0x0FFFF22Du},
    };
    for (const Case& test : cases)
        EXPECT_EQ(static_cast<uint32_t>(ComputeLegacyCurveKeyHash(test.path, test.attribute)), test.hash)
            << test.path << " " << test.attribute;
    // The string pool's hash reads the same bytes as unsigned.
    EXPECT_NE(ComputeElfHash("\xC3\xA9", ElfHashBytes::kSigned),
              ComputeElfHash("\xC3\xA9", ElfHashBytes::kUnsigned));
    // Plain ASCII stays below 0x80, where signed and unsigned bytes have the same value, so both
    // ways agree.
    EXPECT_EQ(ComputeElfHash("m_Name", ElfHashBytes::kSigned),
              ComputeElfHash("m_Name", ElfHashBytes::kUnsigned));
}

TEST(LegacyCurveKeySetIndices, FollowInsertionOrderThroughGrowthAndTellClassesApart)
{
    LegacyCurveKeySet keys;
    EXPECT_EQ(keys.GetBucketCount(), 4096u);
    std::vector<std::string> paths;
    for (int i = 0; i < 3000; ++i)
        paths.push_back("Bone" + std::to_string(i));
    // Each new key gets the next index, also across the growth from 4096 to 8192 buckets, so
    // indices handed out earlier stay valid.
    for (int i = 0; i < 3000; ++i)
        ASSERT_EQ(keys.Insert({paths[i], 4, "m_LocalPosition", 0, 0}), i);
    EXPECT_EQ(keys.GetBucketCount(), 8192u);
    EXPECT_EQ(keys.Insert({paths[17], 4, "m_LocalPosition", 0, 0}), 17) << "an equal key keeps its index";
    EXPECT_EQ(keys.Find({paths[2999], 4, "m_LocalPosition", 0, 0}), 2999);
    // Keys apart only by class (or script) share a hash and are distinct.
    EXPECT_EQ(keys.Insert({paths[17], 23, "m_LocalPosition", 0, 0}), 3000);
    // Only the fourth field differs from the key before, and that is enough for an index of its
    // own.
    EXPECT_EQ(keys.Insert({paths[17], 23, "m_LocalPosition", 9, 0}), 3001);
    EXPECT_EQ(keys.Find({"Missing", 4, "m_LocalPosition", 0, 0}), -1);
    // The 3000 paths and the two variants of path 17 make 3002; the repeated insert and the failed
    // lookup added nothing.
    EXPECT_EQ(keys.GetKeyCount(), 3002u);
}

class LegacyCurveBindingTest : public LegacyCurveTest
{
protected:
    struct Bound
    {
        bool found;
        int32_t kind;
        void* address;
    };
    // Gathers the result and both output arguments in one value, so a test can check all three
    // after a single call.
    Bound Resolve(int32_t classID, Object& target, const char* attribute)
    {
        // Everything starts at zero, so a refused attribute shows kind 0 and a null address unless
        // the resolver writes something there.
        Bound bound{};
        bound.found = ResolveLegacyCurveTarget(*GetLegacyTypeTreeCache(), classID, target, attribute,
                                               bound.address, bound.kind);
        return bound;
    }
};

TEST_F(LegacyCurveBindingTest, MaterialAttributesChooseSlotPropertyAndComponent)
{
    GameObject& gameObject = MakeGameObject("Painted");
    auto* renderer = Produce<VisibilityTestRenderer>();
    gameObject.AddComponentInternal(renderer);
    struct Case
    {
        const char* attribute;
        bool found;
        intptr_t slot;
        int32_t kind;
        int32_t component;
        const char* property;
    };
    // A slot prefix needs its dot: "[2]._Color.a" gives slot 2 and component 3, while "[1]_Color"
    // is refused. Components count r, g, b, a as 0-3; for a texture, scale x and y are 0 and 1,
    // and offset x and y are 2 and 3.
    const Case cases[] = {
        {"[2]._Color.a", true, 2, 12, 3, "_Color"},
        {"_Color.r", true, 0, 12, 0, "_Color"},
        {"_Color.red", false, 0, 0, 0, ""},
        {"_Color.xyz", true, 0, 12, 0, "_Color"},
        {"_Color.g", true, 0, 12, 1, "_Color"},
        {"_Color.b", true, 0, 12, 2, "_Color"},
        {"_MainTex.scale.y", true, 0, 13, 1, "_MainTex"},
        {"_MainTex.scale.x", true, 0, 13, 0, "_MainTex"},
        {"_MainTex.offset.x", true, 0, 13, 2, "_MainTex"},
        {"_MainTex.offset.y", true, 0, 13, 3, "_MainTex"},
        {"_Color", true, 0, 11, 0, "_Color"},
        {"[1]_Color", false, 0, 0, 0, ""},
        {"_Color.q", false, 0, 0, 0, ""},
    };
    for (const Case& test : cases)
    {
        // The class asked for is Material, but the object passed is the renderer, since the slot
        // picks one of its materials.
        const Bound bound = Resolve(ClassID::Material, *renderer, test.attribute);
        EXPECT_EQ(bound.found, test.found) << test.attribute;
        if (!test.found)
        {
            EXPECT_EQ(bound.kind, 0) << test.attribute;
            EXPECT_EQ(bound.address, nullptr) << test.attribute;
            continue;
        }
        // For a material the address carries the slot number, not a pointer to memory, so it must
        // not be dereferenced. Slot 0 looks like null, which is why found has to be checked apart
        // from it.
        EXPECT_EQ(reinterpret_cast<intptr_t>(bound.address), test.slot) << test.attribute;
        EXPECT_EQ(LegacyCurveKindOf(bound.kind), test.kind) << test.attribute;
        // The kind is packed: the component sits in bits 28-31 and the property ID in the 24 bits
        // from bit 4 up. The casts to unsigned make the shifts fill with zeros.
        EXPECT_EQ(static_cast<uint32_t>(bound.kind) >> 28, static_cast<uint32_t>(test.component))
            << test.attribute;
        EXPECT_EQ(static_cast<int32_t>((static_cast<uint32_t>(bound.kind) >> 4) & 0xFFFFFFu),
                  GetFastPropertyID(test.property))
            << test.attribute;
    }
    // A slot beyond the renderer's materials binds, and no write reaches anything.
    LegacyCurveTarget target{renderer->GetInstanceID(), nullptr, 0, 0, renderer};
    // The resolver writes straight into the target's address and kind, so the write below uses
    // exactly what was bound.
    ASSERT_TRUE(ResolveLegacyCurveTarget(*GetLegacyTypeTreeCache(), ClassID::Material, *renderer,
                                         "[5]._Color.a", target.targetAddress, target.kind));
    EXPECT_FALSE(SetLegacyCurveFloat(target, 0.5f));
}

TEST_F(LegacyCurveBindingTest, TypeTreeFieldsBindByTheirTypeAndWriteByTheThousandthRule)
{
    GameObject& gameObject = MakeGameObject("Probed");
    CurveTargetProbe& probe = AddProbe(gameObject);
    struct Case
    {
        const char* attribute;
        int32_t kind;
        void* address;
    };
    // Kind 0 with a null address marks an attribute that must not bind, whether the field has an
    // unsuitable type or doesn't exist.
    const Case cases[] = {
        {"m_Speed", kLegacyCurveFloatField, &probe.speed},
        {"m_Flag", kLegacyCurveBoolField, &probe.flag},
        {"m_ShownAsBool", kLegacyCurveBoolField, &probe.shownAsBool},
        {"m_PlainByte", 0, nullptr},
        {"m_Count", 0, nullptr},
        {"m_Missing", 0, nullptr},
        {"blendShape.Smile", 0, nullptr},
    };
    for (const Case& test : cases)
    {
        const Bound bound = Resolve(CurveTargetProbe::kClassID, probe, test.attribute);
        EXPECT_EQ(bound.found, test.kind != 0) << test.attribute;
        EXPECT_EQ(bound.kind, test.kind) << test.attribute;
        EXPECT_EQ(bound.address, test.address) << test.attribute;
    }
    // All the lookups above, the failed ones too, shared the single tree of the probe's class.
    EXPECT_EQ(GetLegacyTypeTreeCache()->GetCachedCount(), 1u) << "one tree per class";

    LegacyCurveTarget flag{probe.GetInstanceID(), &probe.flag, kLegacyCurveBoolField, 0, &probe};
    // The magnitude decides and the sign doesn't matter: 0.0005 and -0.0005 give false, 0.002 and
    // -0.002 give true.
    for (const auto& [value, expected] : std::vector<std::pair<float, bool>>{
             {0.0005f, false}, {0.002f, true}, {-0.0005f, false}, {-0.002f, true}})
    {
        // The return value says that the write reached a target, so it is true even when the flag
        // is set to false.
        EXPECT_TRUE(SetLegacyCurveFloat(flag, value));
        EXPECT_EQ(probe.flag, expected) << value;
    }
    LegacyCurveTarget speed{probe.GetInstanceID(), &probe.speed, kLegacyCurveFloatField, 0, &probe};
    EXPECT_TRUE(SetLegacyCurveFloat(speed, 2.5f));
    EXPECT_EQ(probe.speed, 2.5f);
    EXPECT_FALSE(SetLegacyCurveFloat(LegacyCurveTarget{}, 1.0f)) << "unbound";

    // "m_IsActive" of the game object itself, by the same rule.
    const Bound active = Resolve(ClassID::GameObject, gameObject, "m_IsActive");
    ASSERT_EQ(active.kind, kLegacyCurveActive);
    LegacyCurveTarget activeTarget{gameObject.GetInstanceID(), active.address, active.kind, 0, &gameObject};
    // 0.0005 is below the threshold and switches the object off; -0.002 is beyond it in magnitude
    // and switches it on again.
    EXPECT_TRUE(SetLegacyCurveFloat(activeTarget, 0.0005f));
    EXPECT_FALSE(gameObject.IsSelfActive());
    EXPECT_TRUE(SetLegacyCurveFloat(activeTarget, -0.002f));
    EXPECT_TRUE(gameObject.IsSelfActive());
}

TEST_F(LegacyCurveBindingTest, KeysBindBelowTheRootAndAMissingChildUnbindsOnlyItsKeys)
{
    GameObject& root = MakeGameObject("Root");
    GameObject& arm = MakeGameObject("Arm", &root);
    GameObject& hand = MakeGameObject("Hand", &arm);
    CurveTargetProbe& probe = AddProbe(hand);
    LegacyCurveKeySet keys;
    // Insert returns the key's index, and the bound targets are looked up by that same index
    // further down.
    const int32_t rootPosition = keys.Insert({"", ClassID::Transform, "m_LocalPosition", 0, 0});
    const int32_t armRotation = keys.Insert({"Arm", ClassID::Transform, "m_LocalRotation", 0, 0});
    const int32_t handScale = keys.Insert({"Arm/Hand", ClassID::Transform, "m_LocalScale", 0, 0});
    const int32_t missing = keys.Insert({"Arm/Finger", ClassID::Transform, "m_LocalPosition", 0, 0});
    const int32_t speed = keys.Insert({"Arm/Hand", CurveTargetProbe::kClassID, "m_Speed", 0, 0});
    // The path exists but Arm carries no probe, so this key fails on the component where
    // "Arm/Finger" fails on the path.
    const int32_t noProbe = keys.Insert({"Arm", CurveTargetProbe::kClassID, "m_Speed", 0, 0});
    const int32_t active = keys.Insert({"Arm", ClassID::GameObject, "m_IsActive", 0, 0});

    std::vector<LegacyCurveTarget> targets;
    std::vector<Transform*> roots;
    // The start value of -1 has every bit set, so the check below passes only if the binding
    // overwrites it instead of adding bits to it.
    int32_t channels = -1;
    BindLegacyCurves(*GetLegacyTypeTreeCache(), keys, *root.GetTransformComponent(), targets, roots,
                     channels);
    // Keys that can't be bound still get an entry; dropping them would shift the indices of the
    // keys behind them.
    ASSERT_EQ(targets.size(), 7u);
    Transform& rootTransform = *root.GetTransformComponent();
    Transform& handTransform = *hand.GetTransformComponent();
    EXPECT_EQ(targets[rootPosition].kind, kLegacyCurvePosition);
    EXPECT_EQ(targets[rootPosition].targetAddress, &rootTransform.GetLocalPosition());
    EXPECT_EQ(targets[rootPosition].targetInstanceID, rootTransform.GetInstanceID());
    EXPECT_EQ(targets[armRotation].kind, kLegacyCurveRotation);
    EXPECT_EQ(targets[armRotation].targetObject, arm.GetTransformComponent());
    EXPECT_EQ(targets[handScale].kind, kLegacyCurveScale);
    EXPECT_EQ(targets[handScale].targetAddress, &handTransform.GetLocalScale());
    // A key without a child stays at kind 0 with no object, and the keys around it bind as usual.
    EXPECT_EQ(targets[missing].kind, 0);
    EXPECT_EQ(targets[missing].targetObject, nullptr);
    EXPECT_EQ(targets[speed].kind, kLegacyCurveFloatField);
    EXPECT_EQ(targets[speed].targetAddress, &probe.speed);
    EXPECT_EQ(targets[noProbe].kind, 0);
    EXPECT_EQ(targets[active].kind, kLegacyCurveActive);
    EXPECT_EQ(targets[active].targetObject, &arm);
    // The channels are gathered over all bound transform keys: position from the root, rotation
    // from Arm and scale from Hand.
    EXPECT_EQ(channels, kAnimatedPosition | kAnimatedRotation | kAnimatedScale);
    EXPECT_EQ(roots, std::vector<Transform*>{&rootTransform}) << "the topmost animated transform only";

    // Without a key of the root, the arm is the topmost animated transform (the hand lies below it).
    LegacyCurveKeySet childKeys;
    // Hand goes in before Arm, so the topmost transform has to come from the hierarchy and not
    // from the order of the keys.
    childKeys.Insert({"Arm/Hand", ClassID::Transform, "m_LocalScale", 0, 0});
    childKeys.Insert({"Arm", ClassID::Transform, "m_LocalRotation", 0, 0});
    // The same vectors and channel mask are passed again; the checks below hold only if the call
    // replaces what the first binding left in them.
    BindLegacyCurves(*GetLegacyTypeTreeCache(), childKeys, rootTransform, targets, roots, channels);
    EXPECT_EQ(roots, std::vector<Transform*>{arm.GetTransformComponent()});
    // No key here animates a position, so that bit from the first binding must be gone.
    EXPECT_EQ(channels, kAnimatedRotation | kAnimatedScale);
}
} // namespace
