#include "Platform/UIKit/TouchDispatcher.h"
#include "Platform/UIKit/UIScreen.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/objects/gameobject/AddComponentByName.h"
#include "Runtime/objects/transform/RectTransform.h"
#include "Runtime/platform_ios/IPhoneScreenState.h"
#include "Runtime/player/time/TimeManager.h"
#include "Runtime/text/canvas/Canvas.h"
#include "support/GraphicSceneScripts.h"
#include "support/KitSceneLookups.h"
#include "support/PlayerBundleFixture.h"
#include "support/PresentedFrame.h"
#include "support/SceneScripts.h"
#include "ui_package/UIPackageImage.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace
{
namespace api = OxlenEngine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The player on a data folder whose scene adds an overlay canvas with a graphic raycaster, two overlapping
// 100 x 100 touch graphics ("Back" in green left of the centre, "Front" in white right of it, drawn later)
// and an event system with the touch module. Touches land through the touch intake at canvas points (the
// canvas's origin is the screen's centre, one unit a pixel, y up).
class GraphicScenePlayerTest : public FullScreenFrames<PlayerBundleTest>
{
protected:
    static constexpr float kOffset = 30.0f;

    bool AddToDataFolder(DataFolderContent& content) override
    {
        GameObject& canvasObject = CreateGameObject("UI Canvas", "RectTransform", "Canvas", nullptr);
        static_cast<Canvas*>(canvasObject.FindComponentExact(Canvas::kClassID))
            ->SetRenderMode(RenderMode::Overlay);
        if (AddBehaviour(content, canvasObject, UIPackage::kUINamespace, UIPackage::kUIPackageImageName,
                         "GraphicRaycaster") == nullptr)
            return false;
        content.sceneGameObjects.push_back(&canvasObject);
        const std::pair<const char*, api::Color> graphics[] = {{"Back", {0.0f, 1.0f, 0.0f, 1.0f}},
                                                               {"Front", {1.0f, 1.0f, 1.0f, 1.0f}}};
        float x = -kOffset;
        for (const auto& [name, color] : graphics)
        {
            GameObject& quad = CreateGameObject(name, "RectTransform", "CanvasRenderer", nullptr);
            auto* rect = static_cast<RectTransform*>(quad.GetTransformComponent());
            rect->SetParent(canvasObject.GetTransformComponent(), kWorldPositionStays);
            rect->SetSizeDelta(Vector2f(100.0f, 100.0f));
            rect->SetAnchoredPosition(Vector2f(x, 0.0f));
            auto* graphic = static_cast<scene_scripts::TouchGraphic*>(AddBehaviour(
                content, quad, scene_scripts::kNamespace, scene_scripts::kImageName, "TouchGraphic"));
            if (graphic == nullptr)
                return false;
            graphic->m_Color = color;
            content.sceneGameObjects.push_back(&quad);
            x += 2.0f * kOffset;
        }
        GameObject& events = CreateGameObject("Event System", "Transform", nullptr);
        for (const char* module : {"EventSystem", "TouchInputModule"})
            if (AddBehaviour(content, events, UIPackage::kEventSystemsNamespace,
                             UIPackage::kUIPackageImageName, module) == nullptr)
                return false;
        content.sceneGameObjects.push_back(&events);
        return true;
    }

    // A behaviour of the class on the game object, its script asset among the shared assets.
    static void* AddBehaviour(DataFolderContent& content, GameObject& gameObject, const char* namespaceName,
                              const char* imageName, const char* className)
    {
        MonoScript* script = Produce<MonoScript>();
        script->Init("", className, namespaceName, imageName, false);
        script->AwakeFromLoad(kAwakePlain);
        content.sharedAssets.push_back(script);
        MonoBehaviour* behaviour = Produce<MonoBehaviour>();
        behaviour->SetScript(script->GetInstanceID());
        gameObject.AddComponentInternal(behaviour);
        return behaviour->GetInstance();
    }

    // The view point over the canvas point.
    static CGPoint Over(float x, float y)
    {
        const ScreenResolution pixels = IPhoneGetCurrentResolution();
        const CGSize screen = UIScreen::MainScreen()->Bounds().size;
        const double pointsPerPixel = screen.width / static_cast<double>(pixels.width);
        return CGPoint{(pixels.width / 2.0 + x) * pointsPerPixel,
                       screen.height - (pixels.height / 2.0 + y) * pointsPerPixel};
    }

    // The frame's pixel at the canvas point.
    static Rgb AtCanvas(const PresentedFrame& frame, float x, float y)
    {
        return frame.At(frame.width / 2 + static_cast<int32_t>(x),
                        frame.height / 2 - static_cast<int32_t>(y));
    }

    // What the graphics noted since the last call.
    static std::vector<std::string> Noted()
    {
        std::vector<std::string> noted = scene_scripts::TouchGraphicTrace();
        scene_scripts::TouchGraphicTrace().clear();
        return noted;
    }
};

TEST_F(GraphicScenePlayerTest, TouchesReachOnlyTheFrontGraphicAndAFadeTurnsItRed)
{
    for (int frame = 0; frame < 3; ++frame)
        RunFrame();
    Noted();
    TouchDispatcher fingers;
    fingers.ContactBegan(1, Over(0.0f, 0.0f), Now());
    RunFrame();
    fingers.ContactEnded(1, Over(0.0f, 0.0f), Now());
    RunFrame();
    EXPECT_THAT(Noted(), ElementsAre("Front:down", "Front:up", "Front:click")) << console->All();

    // Lifted away from both graphics, the press is released without a click.
    fingers.ContactBegan(2, Over(0.0f, 0.0f), Now());
    RunFrame();
    fingers.ContactMoved(2, Over(200.0f, 200.0f), Now());
    RunFrame();
    fingers.ContactEnded(2, Over(200.0f, 200.0f), Now());
    RunFrame();
    EXPECT_THAT(Noted(), ElementsAre("Front:down", "Front:up"));

    const PresentedFrame drawn(&RunFrame);
    ASSERT_TRUE(drawn.decoded) << console->All();
    EXPECT_TRUE(Near(AtCanvas(drawn, -2.0f * kOffset, 0.0f), Rgb{0, 255, 0}));
    EXPECT_TRUE(Near(AtCanvas(drawn, 0.0f, 0.0f), Rgb{255, 255, 255}))
        << "the front graphic covers the overlap";
    EXPECT_TRUE(Near(AtCanvas(drawn, 2.0f * kOffset, 0.0f), Rgb{255, 255, 255}));

    // A fade on unscaled time runs while the game's time stands still.
    GetTimeManager().SetTimeScale(0.0f);
    auto* front = SceneBehaviour<scene_scripts::TouchGraphic>("Front");
    ASSERT_NE(front, nullptr);
    front->CrossFadeColor(api::Color{1.0f, 0.0f, 0.0f, 1.0f}, 0.1f, true, true);
    for (int frame = 0; frame < 3; ++frame)
        RunFrame();
    const PresentedFrame faded(&RunFrame);
    ASSERT_TRUE(faded.decoded) << console->All();
    EXPECT_TRUE(Near(AtCanvas(faded, 2.0f * kOffset, 0.0f), Rgb{255, 0, 0}));
    EXPECT_TRUE(Near(AtCanvas(faded, -2.0f * kOffset, 0.0f), Rgb{0, 255, 0}));
    EXPECT_THAT(Noted(), IsEmpty());
}
} // namespace
