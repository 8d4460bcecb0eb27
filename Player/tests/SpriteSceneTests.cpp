#include "Platform/Foundation/Bundle.h"
#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/meshes/renderers/SpriteRenderer.h"
#include "Runtime/objects/gameobject/AddComponentByName.h"
#include "Runtime/shaders/materials/Material.h"
#include "Runtime/textures/codecs/PngDecoder.h"
#include "Runtime/textures/screenshots/ScreenshotCapture.h"
#include "support/PlayerBundleFixture.h"
#include "support/SceneGameObjects.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
using SpriteScenePlayerTest = FullScreenFrames<PlayerBundleTest>;
using Pixel = std::array<uint8_t, 3>;

// A frame the shell presents, as its screenshot file decoded with its top row first.
struct Frame
{
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> rgba;

    // The colour at a fraction of the width from the left and of the height from the top.
    Pixel At(float fromLeft, float fromTop) const
    {
        const auto x = static_cast<int32_t>(fromLeft * static_cast<float>(width));
        const auto y = static_cast<int32_t>(fromTop * static_cast<float>(height));
        const uint8_t* pixel = rgba.data() + (static_cast<size_t>(y) * width + x) * 4;
        return {pixel[0], pixel[1], pixel[2]};
    }
};

Frame ReadFrame(const std::string& path)
{
    StopScreenshotWriterThread();
    std::ifstream file(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                     std::istreambuf_iterator<char>());
    PngDecoder decoder;
    decoder.SetMemorySource(bytes.data(), bytes.size());
    Frame frame;
    frame.width = decoder.GetWidth();
    frame.height = decoder.GetHeight();
    frame.rgba.resize(static_cast<size_t>(frame.width) * frame.height * 4);
    decoder.Decode(frame.rgba.data(), frame.width * 4, false, kTexFormatRGBA32);
    if (decoder.HasFailed())
        frame = Frame();
    return frame;
}
} // namespace

// The data folder's sprite is drawn around the middle of the frame, its four coloured quarters upright, with
// the camera's background around it; the screenshot stays beside the test ("sprite-scene.png").
TEST_F(SpriteScenePlayerTest, TheBuiltFoldersSpriteIsDrawnInTheMiddleOfTheFrame)
{
    GameObject* gameObject = FindSceneGameObject("Sprite");
    ASSERT_NE(gameObject, nullptr);
    auto* renderer = static_cast<SpriteRenderer*>(gameObject->FindComponentExact(ClassID::SpriteRenderer));
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(renderer->GetSprite(), nullptr);
    ASSERT_EQ(renderer->GetMaterialCount(), 1);
    const Material* material = DereferencePPtr<Material>(renderer->GetMaterialID(0));
    ASSERT_NE(material, nullptr);
    EXPECT_STREQ(material->GetName(), "Sprites-Default");
    // The graphics start loaded the same material for sprite renderers added from code.
    GameObject& added = CreateGameObject("Added", "Transform", "SpriteRenderer", nullptr);
    const auto* addedRenderer =
        static_cast<SpriteRenderer*>(added.FindComponentExact(ClassID::SpriteRenderer));
    ASSERT_EQ(addedRenderer->GetMaterialCount(), 1);
    EXPECT_EQ(addedRenderer->GetMaterialID(0), material->GetInstanceID());

    RunFrame();
    const std::string path = Bundle::Main().BundlePath() + "/sprite-scene.png";
    RequestScreenshot(path.c_str(), 1);
    RunFrame();
    const Frame frame = ReadFrame(path);
    ASSERT_GT(frame.width, 0) << console->All();

    // The sprite spans about a third of the height around the centre.
    const float half = 0.08f * static_cast<float>(frame.height) / static_cast<float>(frame.width);
    EXPECT_EQ(frame.At(0.5f - half, 0.42f), (Pixel{0, 0, 255}));
    EXPECT_EQ(frame.At(0.5f + half, 0.42f), (Pixel{255, 255, 0}));
    EXPECT_EQ(frame.At(0.5f - half, 0.58f), (Pixel{255, 0, 0}));
    EXPECT_EQ(frame.At(0.5f + half, 0.58f), (Pixel{0, 255, 0}));
    const Pixel background = frame.At(0.05f, 0.05f);
    EXPECT_NE(background, (Pixel{255, 255, 255}));
    EXPECT_EQ(frame.At(0.5f, 0.05f), background);
    EXPECT_EQ(frame.At(0.5f, 0.95f), background);
}
