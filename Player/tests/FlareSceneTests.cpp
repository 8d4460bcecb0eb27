// The lens flare of the default data folder's demonstration scene, drawn by the player with the built-in
// flare shader and the flare asset its lamp names: the elements lie along the line from the lamp's screen
// point through the screen centre, a box collider between the camera and the lamp fades them out, and a
// camera without its flare layer draws none.
#include "Runtime/lighting/lights/Light.h"
#include "Runtime/lighting/settings/RenderSettings.h"
#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/queries/SceneQueries.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/player/time/TimeManager.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/rendering/flares/FlareLayer.h"
#include "Runtime/rendering/flares/LensFlareRegistry.h"
#include "support/DefaultSceneView.h"
#include "support/PlayerBundleFixture.h"
#include "support/SceneGameObjects.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
class FlareSceneTest : public FullScreenFrames<PlayerBundleTest>
{
protected:
    static Camera& MainCamera()
    {
        return *static_cast<Camera*>(FindMainCamera()->FindComponentExact(ClassID::Camera));
    }

    static float Visibility()
    {
        const auto* lamp =
            static_cast<Light*>(FindSceneGameObject(kFlareLampName)->FindComponentExact(ClassID::Light));
        return LensFlareRegistry::Get().GetVisibility(MainCamera(), lamp->GetFlareHandle());
    }

    // Frames until the flare is fully shown to the main camera (a few at the default fade speed).
    static void ShowFlare()
    {
        for (int32_t frame = 0; frame < 20 && Visibility() < 1.0f; ++frame)
            RunFrame();
        ASSERT_EQ(Visibility(), 1.0f);
    }

    // The world point on the plane z = 0 where an element at the position along the flare line is centred:
    // the main camera looks along +z from the axis, so the line runs from the lamp through (0, 0).
    static Rgb AtElement(const PresentedFrame& frame, float position)
    {
        return AtWorld(frame, (1.0f - position) * kFlareLampPosition.x,
                       (1.0f - position) * kFlareLampPosition.y);
    }

    // The background brightened by an element's colour (the flare texture is white at an image's centre).
    static Rgb BrightenedBy(const ColorRGBA& color)
    {
        const Rgb background = ToRgb(kDefaultBackgroundColor);
        const Rgb added = ToRgb(color);
        return {std::min(255, background.r + added.r), std::min(255, background.g + added.g),
                std::min(255, background.b + added.b)};
    }

    // Within the texture's fall-off near an image's centre and the filtering.
    static testing::AssertionResult Brightened(const Rgb& actual, const ColorRGBA& color)
    {
        const Rgb expected = BrightenedBy(color);
        constexpr int32_t kTolerance = 12;
        if (std::abs(actual.r - expected.r) <= kTolerance && std::abs(actual.g - expected.g) <= kTolerance &&
            std::abs(actual.b - expected.b) <= kTolerance)
            return testing::AssertionSuccess();
        return testing::AssertionFailure()
               << "(" << actual.r << ", " << actual.g << ", " << actual.b << ") is not (" << expected.r
               << ", " << expected.g << ", " << expected.b << ")";
    }
};

TEST_F(FlareSceneTest, TheElementsDrawAlongTheLineFromTheLampThroughTheCentre)
{
    ShowFlare();
    const PresentedFrame frame(&RunFrame);
    ASSERT_TRUE(frame.decoded);
    for (const ShowcaseFlareElement& element : {kShowcaseFlareElements[0], kShowcaseFlareElements[1]})
        EXPECT_TRUE(Brightened(AtElement(frame, element.position), element.color)) << element.position;
    // Halfway between the two elements' rims the background shows.
    const float between = (kShowcaseFlareElements[0].position + kShowcaseFlareElements[1].position) * 0.5f;
    EXPECT_TRUE(Near(AtElement(frame, between + 0.05f), ToRgb(kDefaultBackgroundColor)));
}

TEST_F(FlareSceneTest, AColliderBetweenTheCameraAndTheLampFadesTheFlareOut)
{
    ShowFlare();
    // A box collider (nothing draws it) halfway between the camera and the lamp.
    GameObject& screen = CreateGameObject("Screen", "Transform", "BoxCollider", nullptr);
    screen.GetTransformComponent()->SetPosition((kFlareLampPosition + kMainCameraPosition) * 0.5f);
    float expected = 1.0f;
    int32_t frames = 0;
    for (; frames < 40 && expected > 0.0f; ++frames)
    {
        RunFrame();
        // Fading out goes at half the fade speed.
        expected = std::max(0.0f, expected - 0.5f * GetRenderSettings()->GetFlareFadeSpeed() *
                                                 GetTimeManager().GetDeltaTime());
        EXPECT_NEAR(Visibility(), expected, 1e-5f) << frames;
    }
    EXPECT_GT(frames, 2);
    const PresentedFrame frame(&RunFrame);
    ASSERT_TRUE(frame.decoded);
    EXPECT_TRUE(Near(AtElement(frame, kShowcaseFlareElements[0].position), ToRgb(kDefaultBackgroundColor)));
}

TEST_F(FlareSceneTest, WithoutTheFlareLayerNothingIsDrawn)
{
    ShowFlare();
    auto* layer = static_cast<FlareLayer*>(FindMainCamera()->FindComponentExact(ClassID::FlareLayer));
    ASSERT_NE(layer, nullptr);
    layer->SetEnabled(false);
    const PresentedFrame frame(&RunFrame);
    ASSERT_TRUE(frame.decoded);
    for (const ShowcaseFlareElement& element : {kShowcaseFlareElements[0], kShowcaseFlareElements[1]})
        EXPECT_TRUE(Near(AtElement(frame, element.position), ToRgb(kDefaultBackgroundColor)))
            << element.position;
}
} // namespace
