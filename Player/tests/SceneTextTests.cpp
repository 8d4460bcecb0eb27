#include "Runtime/player/screen/ScreenManager.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/text/elements/GUIText.h"
#include "support/PlayerBundleFixture.h"
#include "support/PresentedFrame.h"
#include "support/SceneGameObjects.h"
#include "tools/datafolder/SceneTexts.h"

namespace
{
using SceneTextPlayerTest = FullScreenFrames<PlayerBundleTest>;
} // namespace

// The built folder's title is drawn by the main camera's GUI layer: the frame read back has lit pixels inside
// the title's screen rectangle and only the background farther than two pixels around it above the sign.
TEST_F(SceneTextPlayerTest, TheTitleOfTheBuiltFolderIsDrawnInsideItsScreenRectangle)
{
    for (int frame = 0; frame < 3; ++frame)
        RunFrame();
    GameObject* mainCamera = FindSceneGameObject("Main Camera");
    GameObject* title = FindSceneGameObject(kTitleObjectName);
    ASSERT_NE(mainCamera, nullptr);
    ASSERT_NE(title, nullptr);
    auto* camera = static_cast<Camera*>(mainCamera->FindComponentExact(Camera::kClassID));
    auto* text = static_cast<GUIText*>(title->FindComponentExact(GUIText::kClassID));
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(text, nullptr);
    const Rectf rect = text->GetScreenRect(camera->GetPixelRect());
    ASSERT_GT(rect.width, 40.0f);
    ASSERT_GT(rect.height, 8.0f);

    const ScreenManager& screen = *GetScreenManager();
    const int32_t width = screen.GetWidth();
    const int32_t height = screen.GetHeight();
    // The title centred on (0.5, 0.9) of the screen.
    EXPECT_NEAR(rect.x + rect.width / 2.0f, width * 0.5f, 1.0f);
    EXPECT_NEAR(rect.y + rect.height / 2.0f, height * 0.9f, 1.0f);
    const PresentedFrame frame(&RunFrame);
    ASSERT_TRUE(frame.decoded);
    ASSERT_EQ(frame.width, width);
    ASSERT_EQ(frame.height, height);

    // The picture's rows run from the top; screen y runs from the bottom.
    int32_t lit = 0;
    int32_t strayAround = 0;
    const float bandBottom = rect.y - 20.0f;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
        {
            const Rgb pixel = frame.At(x, height - 1 - y);
            const bool bright = pixel.r > 128 && pixel.g > 128 && pixel.b > 128;
            const float px = float(x) + 0.5f;
            const float py = float(y) + 0.5f;
            const bool inside =
                px > rect.x && px < rect.x + rect.width && py > rect.y && py < rect.y + rect.height;
            const bool near = px > rect.x - 2.0f && px < rect.x + rect.width + 2.0f && py > rect.y - 2.0f &&
                              py < rect.y + rect.height + 2.0f;
            if (inside && bright)
                ++lit;
            if (!near && py > bandBottom && bright)
                ++strayAround;
        }
    EXPECT_GT(lit, 50);
    EXPECT_EQ(strayAround, 0);
}
