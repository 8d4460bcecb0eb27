// The animation in the running player: the default scene's cube turns under its automatically played legacy
// clip, a clip's float curve reaches a renderer's own material, and the skinned strip bends under its
// optimised Animator.
#include "Runtime/animation/animator/Animator.h"
#include "Runtime/animation/clips/AnimationClip.h"
#include "Runtime/animation/component/Animation.h"
#include "Runtime/animation/events/AnimatorRecords.h"
#include "Runtime/animation/playables/AnimatorControllerPlayable.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/rendering/renderer/Renderer.h"
#include "Runtime/shaders/materials/Material.h"
#include "Runtime/shaders/properties/FastPropertyName.h"
#include "support/DefaultSceneView.h"
#include "support/PlayerBundleFixture.h"
#include "support/PresentedFrame.h"
#include "support/SceneGameObjects.h"
#include "tools/datafolder/DefaultScene.h"
#include "tools/datafolder/SkinnedStrip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <string>
#include <vector>

namespace
{
using AnimationSceneTest = FullScreenFrames<PlayerBundleTest>;

const DefaultSceneShape& ShapeNamed(const char* name)
{
    for (const DefaultSceneShape& shape : kDefaultSceneShapes)
        if (std::string(shape.name) == name)
            return shape;
    return kDefaultSceneShapes[0];
}

// Which points of a grid over the square of the half size around the shape show the shape, not the background
// (the shape is lit, so its colour varies over its faces).
std::vector<bool> ShapeSilhouette(const PresentedFrame& frame, const DefaultSceneShape& shape, float halfSize)
{
    constexpr int kSteps = 40;
    std::vector<bool> covered;
    for (int row = 0; row <= kSteps; ++row)
        for (int column = 0; column <= kSteps; ++column)
        {
            const float x = shape.position.x - halfSize + 2.0f * halfSize * column / kSteps;
            const float y = shape.position.y - halfSize + 2.0f * halfSize * row / kSteps;
            covered.push_back(!Near(AtWorld(frame, x, y), ToRgb(kDefaultBackgroundColor)));
        }
    return covered;
}

TEST_F(AnimationSceneTest, TheCubeTurnsUnderItsClipAndKeepsItsCentre)
{
    const DefaultSceneShape& cube = ShapeNamed(kTurningShapeName);
    GameObject* gameObject = FindSceneGameObject(kTurningShapeName);
    ASSERT_NE(gameObject, nullptr);
    auto* animation = static_cast<Animation*>(gameObject->FindComponentExact(ClassID::Animation));
    ASSERT_NE(animation, nullptr);
    EXPECT_TRUE(animation->IsPlaying(kTurnClipName));

    for (int frame = 0; frame < 3; ++frame)
        RunFrame();
    const PresentedFrame first(&RunFrame);
    ASSERT_TRUE(first.decoded) << console->All();
    // A sixth of a turn later (eight frames of 1/8 s).
    for (int frame = 0; frame < 7; ++frame)
        RunFrame();
    const PresentedFrame later(&RunFrame);
    ASSERT_TRUE(later.decoded) << console->All();

    for (const PresentedFrame* frame : {&first, &later})
        EXPECT_FALSE(Near(AtWorld(*frame, cube.position.x, cube.position.y), ToRgb(kDefaultBackgroundColor)));
    const std::vector<bool> before = ShapeSilhouette(first, cube, 1.8f);
    const std::vector<bool> after = ShapeSilhouette(later, cube, 1.8f);
    int changed = 0;
    for (size_t i = 0; i < before.size(); ++i)
        changed += before[i] != after[i] ? 1 : 0;
    EXPECT_GT(changed, 40) << "of " << before.size() << " points around the cube";
}

TEST_F(AnimationSceneTest, AFloatCurveOfAMaterialColourPaintsTheRenderersOwnMaterial)
{
    const DefaultSceneShape& sphere = ShapeNamed("Sphere");
    GameObject* gameObject = FindSceneGameObject("Sphere");
    ASSERT_NE(gameObject, nullptr);
    auto* renderer = static_cast<Renderer*>(gameObject->FindComponentDerived(ClassID::Renderer));
    ASSERT_NE(renderer, nullptr);
    const int32_t shared = renderer->GetMaterialID(0);

    auto* clip = static_cast<AnimationClip*>(
        ProduceObject(ClassID::AnimationClip, 0, kMemBaseObject, kCreateObjectDefault));
    ASSERT_NE(clip, nullptr);
    clip->Reset();
    clip->SetName("Paint");
    clip->SetLegacy(true);
    FloatCurve blue;
    blue.classID = ClassID::Material;
    blue.attribute = "_Color.b";
    blue.curve.AddKey(Keyframe(0.0f, 1.0f));
    blue.curve.AddKey(Keyframe(1.0f, 1.0f));
    clip->GetFloatCurves().push_back(blue);
    clip->ClipWasModified();
    auto* animation =
        static_cast<Animation*>(ProduceObject(ClassID::Animation, 0, kMemBaseObject, kCreateObjectDefault));
    ASSERT_NE(animation, nullptr);
    animation->Reset();
    animation->SetPlayAutomatically(false);
    animation->AddClip(clip);
    gameObject->AddComponentInternal(animation);
    animation->AwakeFromLoad(kAwakePlain);
    RunFrame();
    const PresentedFrame before(&RunFrame);
    ASSERT_TRUE(before.decoded) << console->All();
    ASSERT_TRUE(animation->Play("Paint", Animation::kPlayStopSameLayer));

    RunFrame();
    const PresentedFrame frame(&RunFrame);
    ASSERT_TRUE(frame.decoded) << console->All();
    // The sphere is lit: its blue channel grows by the painted blue over the stored one under the same light
    // (up to the frame's full blue), the other channels stay.
    const Rgb unpainted = AtWorld(before, sphere.position.x, sphere.position.y);
    const Rgb painted = AtWorld(frame, sphere.position.x, sphere.position.y);
    EXPECT_TRUE(Near(Rgb{painted.r, painted.g, unpainted.b}, unpainted));
    EXPECT_NEAR(painted.b, std::min(255.0f, unpainted.b / sphere.color.b), 8.0f);
    EXPECT_NE(renderer->GetMaterialID(0), shared) << "the renderer's own instance took the colour";
    auto* own = static_cast<Material*>(DereferencePPtr(renderer->GetMaterialID(0)));
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->GetColor(GetFastPropertyID("_Color")).b, 1.0f);
}
} // namespace

namespace
{
// Where the strip's upper bone stands the distance above the knee when the knee is turned by the angle.
Vector3f AlongUpperBone(float degrees, float distance)
{
    const float radians = degrees * 3.14159265f / 180.0f;
    return {kStripPosition.x - distance * std::sin(radians),
            kStripPosition.y + kStripBoneLength + distance * std::cos(radians), 0.0f};
}

// The clip time the strip's Animator stands at: the current state's place in its loop.
float StripClipSeconds(const Animator& animator)
{
    AnimatorStateInfo state;
    if (animator.GetControllerPlayable() == nullptr ||
        !animator.GetControllerPlayable()->GetAnimatorStateInfo(0, 0, state))
        return -1.0f;
    return (state.normalizedTime - std::floor(state.normalizedTime)) * state.length;
}
} // namespace

TEST_F(AnimationSceneTest, TheSkinnedStripBendsAsItsClipTurnsTheKnee)
{
    GameObject* strip = FindSceneGameObject(kStripName);
    ASSERT_NE(strip, nullptr);
    auto* animator = static_cast<Animator*>(strip->FindComponentExact(ClassID::Animator));
    ASSERT_NE(animator, nullptr);
    EXPECT_FALSE(animator->GetHasTransformHierarchy());
    const Rgb blue = ToRgb(kStripColor);
    // Frames of 1/8 s until one shows the knee nearly straight and one bent far to the side (within a
    // period): the lower bone never moves, the upper one stands where the clip's angle puts it.
    bool sawStraight = false;
    bool sawBent = false;
    for (int32_t look = 0; look < 40 && !(sawStraight && sawBent); ++look)
    {
        const PresentedFrame frame(&RunFrame);
        ASSERT_TRUE(frame.decoded) << console->All();
        const float seconds = StripClipSeconds(*animator);
        ASSERT_GE(seconds, 0.0f);
        const float degrees = StripBendDegreesAt(seconds);
        const bool straight = std::abs(degrees) < 8.0f;
        const bool bent = std::abs(degrees) > 45.0f;
        if (!(straight && !sawStraight) && !(bent && !sawBent))
            continue;
        SCOPED_TRACE(testing::Message() << "at " << seconds << " s, " << degrees << " degrees");
        EXPECT_TRUE(Near(AtWorld(frame, kStripPosition.x, kStripPosition.y + 0.5f * kStripBoneLength), blue));
        const Vector3f along = AlongUpperBone(degrees, 0.8f * kStripBoneLength);
        EXPECT_TRUE(Near(AtWorld(frame, along.x, along.y), blue));
        const Vector3f upright = AlongUpperBone(0.0f, 0.8f * kStripBoneLength);
        EXPECT_EQ(Near(AtWorld(frame, upright.x, upright.y), blue), straight) << "the upright place";
        sawStraight = sawStraight || straight;
        sawBent = sawBent || bent;
    }
    EXPECT_TRUE(sawStraight);
    EXPECT_TRUE(sawBent);
}
