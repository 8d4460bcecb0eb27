#include "Runtime/lighting/gi/EnlightenRuntimeManager.h"
#include "Runtime/lighting/gi/HLRTManager.h"
#include "Runtime/lighting/settings/RenderSettings.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "support/DefaultSceneView.h"
#include "support/GameScenesFixture.h"
#include "support/PresentedFrame.h"
#include "support/SceneGameObjects.h"
#include "tools/datafolder/DefaultScene.h"

#include <gtest/gtest.h>

namespace
{
// The demonstration scene loaded by its name with its two lights off: the realtime quad shows the kit's
// solve of the flat ambient through its system's atlas, the other shapes their lightmap, probes or ambient.
class RealtimeGISceneTest : public GameScenesTest
{
protected:
    void SetUp() override
    {
        GameScenesTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        console->Ignore("worker threads for Enlighten", "the kit's thread group starts with each scene's GI");
        console->Ignore("Thread -> id", "each kit worker names itself");
        LoadShowcase();
        for (const char* name : {kSunName, kRedLampName})
        {
            GameObject* light = FindSceneGameObject(name);
            ASSERT_NE(light, nullptr) << name;
            light->Deactivate(kDeactivateNormal);
        }
        gi = EnlightenRuntimeManager::Get();
        ASSERT_NE(gi, nullptr);
        ASSERT_NE(gi->GetUpdateManager(), nullptr) << console->All();
        ASSERT_EQ(gi->GetCurrentSystems().size(), 1u) << console->All();
    }

    // A frame after the kit solved what the frames before queued.
    PresentedFrame FrameAfterTheSolve()
    {
        RunFrame();
        gi->GetUpdateManager()->Flush();
        RunFrame();
        return PresentedFrame(&RunFrame);
    }

    // The realtime quad's pixel: its white albedo times the solve of the flat ambient, which is the ambient
    // again (linearised for the solve, decoded back for the frame).
    static Rgb Lit(float ambient) { return ToRgb(ColorRGBA(ambient, ambient, ambient, 1.0f)); }

    EnlightenRuntimeManager* gi = nullptr;
};

TEST_F(RealtimeGISceneTest, TheRealtimeQuadShowsTheSolveOfTheAmbientAndFollowsItsChange)
{
    const PresentedFrame before = FrameAfterTheSolve();
    ASSERT_TRUE(before.decoded) << console->All();
    EXPECT_GT(gi->GetOutputTextureUpdateCounter(), 0);
    EXPECT_TRUE(
        Near(AtWorld(before, kRealtimeQuadPosition.x, kRealtimeQuadPosition.y), Lit(kShowcaseAmbient.r)));
    const Rgb lightmapped =
        AtWorld(before, kDefaultSceneShapes[2].position.x, kDefaultSceneShapes[2].position.y);
    const Rgb probeLit =
        AtWorld(before, kDefaultSceneShapes[1].position.x, kDefaultSceneShapes[1].position.y);

    constexpr float kBrighterAmbient = 0.8f;
    GetRenderSettings()->SetAmbientSkyColor(
        ColorRGBA(kBrighterAmbient, kBrighterAmbient, kBrighterAmbient, 1.0f));
    const PresentedFrame after = FrameAfterTheSolve();
    ASSERT_TRUE(after.decoded) << console->All();
    EXPECT_TRUE(
        Near(AtWorld(after, kRealtimeQuadPosition.x, kRealtimeQuadPosition.y), Lit(kBrighterAmbient)));
    EXPECT_TRUE(Near(AtWorld(after, kDefaultSceneShapes[2].position.x, kDefaultSceneShapes[2].position.y),
                     lightmapped));
    EXPECT_TRUE(
        Near(AtWorld(after, kDefaultSceneShapes[1].position.x, kDefaultSceneShapes[1].position.y), probeLit));
}
} // namespace
