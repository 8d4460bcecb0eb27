#include "Runtime/foundation/math/ColorSpace.h"
#include "Runtime/foundation/math/SphericalHarmonics.h"
#include "Runtime/meshes/renderers/MeshRenderer.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/Transform.h"
#include "support/DefaultSceneView.h"
#include "support/PlayerBundleFixture.h"
#include "support/PresentedFrame.h"
#include "support/SceneGameObjects.h"
#include "tools/datafolder/DefaultScene.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// The demonstration scene with its two lights off, so that the shapes show only their probe or ambient
// lighting.
class ProbeSceneTest : public PlayerBundleTest
{
protected:
    void SetUp() override
    {
        PlayerBundleTest::SetUp();
        for (const char* name : {kSunName, kRedLampName})
        {
            GameObject* light = FindSceneGameObject(name);
            ASSERT_NE(light, nullptr) << name;
            light->Deactivate(kDeactivateNormal);
        }
        sphere = FindSceneGameObject(kProbeLitShapeName);
        ASSERT_NE(sphere, nullptr);
    }

    // The frame after the sphere was placed at its place plus the offset.
    Rgb SphereAt(const Vector3f& offset)
    {
        const DefaultSceneShape& shape = kDefaultSceneShapes[1];
        sphere->GetTransformComponent()->SetPosition(shape.position + offset);
        for (int frame = 0; frame < 2; ++frame)
            RunFrame();
        const PresentedFrame frame(&RunFrame);
        EXPECT_TRUE(frame.decoded) << console->All();
        return AtWorld(frame, shape.position.x + offset.x, shape.position.y + offset.y);
    }

    // The sphere's colour times the blend of the probes' colours with the weights, converted to gamma space
    // as the lookup converts it (only the constant terms are lit, so every direction reads the same).
    static Rgb Expected(const float (&weights)[4])
    {
        SphericalHarmonicsL2 blend;
        blend.Clear();
        for (int k = 0; k < 4; ++k)
        {
            SphericalHarmonicsL2 probe;
            probe.Clear();
            probe.AddAmbientLight(kSphereProbeColors[k]);
            blend.AddWeighted(probe, weights[k]);
        }
        if (GetActiveColorSpace() == kGammaColorSpace)
            ConvertSHLinearToGamma(blend);
        const ColorRGBA& albedo = kDefaultSceneShapes[1].color;
        return ToRgb(ColorRGBA(std::min(albedo.r * blend.sh[0], 1.0f), std::min(albedo.g * blend.sh[9], 1.0f),
                               std::min(albedo.b * blend.sh[18], 1.0f), 1.0f));
    }

    GameObject* sphere = nullptr;
};

// At the cell's centre the sphere reads its colour times the average of the four probes; half-way towards
// the first probe it takes 5/8 of that probe and 1/8 of each other. With probe usage 0 it takes the ambient.
TEST_F(ProbeSceneTest, TheSphereShowsTheBlendOfTheProbesAroundIt)
{
    const Rgb centre = SphereAt(Vector3f());
    EXPECT_TRUE(Near(centre, Expected({0.25f, 0.25f, 0.25f, 0.25f})))
        << centre.r << " " << centre.g << " " << centre.b;

    const Rgb towardsFirst = SphereAt(kSphereProbeOffsets[0] * 0.5f);
    EXPECT_TRUE(Near(towardsFirst, Expected({0.625f, 0.125f, 0.125f, 0.125f})))
        << towardsFirst.r << " " << towardsFirst.g << " " << towardsFirst.b;
    EXPECT_GT(towardsFirst.r, centre.r) << "the first probe is red";
    EXPECT_LT(towardsFirst.b, centre.b);

    auto* renderer = static_cast<MeshRenderer*>(sphere->FindComponentExact(ClassID::MeshRenderer));
    ASSERT_NE(renderer, nullptr);
    renderer->SetLightProbeUsage(0);
    const Rgb ambient = SphereAt(Vector3f());
    const ColorRGBA& albedo = kDefaultSceneShapes[1].color;
    EXPECT_TRUE(Near(ambient, ToRgb(ColorRGBA(albedo.r * kShowcaseAmbient.r, albedo.g * kShowcaseAmbient.g,
                                              albedo.b * kShowcaseAmbient.b, 1.0f))))
        << ambient.r << " " << ambient.g << " " << ambient.b;
}
} // namespace
