/*
 * Checks the pixels that GUI drawing leaves in a small OpenGL ES render target. SetUp builds what
 * the GUI materials need, in order: shader runtime, vertex formats, target, built-in textures,
 * file system and persistent manager, and finally a resource file of shaders written to a
 * temporary folder and loaded through the built-in resource table. Tests then draw inside a clip
 * region during a repaint and read pixels back at screen points. ReleaseDeviceObjects takes the
 * global state down again, so that tests that follow start clean.
 */
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/foundation/files/FileSystem.h"
#include "Runtime/imgui/GUIContent.h"
#include "Runtime/imgui/GUIMaterials.h"
#include "Runtime/imgui/GUINativeControls.h"
#include "Runtime/imgui/GUIState.h"
#include "Runtime/imgui/GUIStyle.h"
#include "Runtime/imgui/GUITexture.h"
#include "Runtime/meshes/vertex/MeshVertexFormatManager.h"
#include "Runtime/player/startup/EngineVersion.h"
#include "Runtime/serialization/files/SerializedFileWriter.h"
#include "Runtime/serialization/persistent/PersistentManager.h"
#include "Runtime/serialization/resources/BuiltinResources.h"
#include "Runtime/serialization/transfer/TypeConversions.h"
#include "Runtime/shaders/runtime/ShaderRuntime.h"
#include "Runtime/testsupport/TemporaryFolder.h"
#include "Runtime/testsupport/engine/TestScreenManager.h"
#include "Runtime/testsupport/gfx_device/ScopedRenderTarget.h"
#include "Runtime/testsupport/textures/GlesTextureFixture.h"
#include "Runtime/textures/BuiltinTextures.h"
#include "script_api/graphics/Graphics.h"
#include "script_api/textures/Textures.h"
#include "support/GUIDrawFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr int32_t kTargetWidth = 64;
constexpr int32_t kTargetHeight = 48;
// The clear colour, so blue at a pixel means that nothing was drawn there.
constexpr Pixel kBlue = {0, 0, 255, 255};
constexpr Pixel kRed = {255, 0, 0, 255};
constexpr Pixel kGreen = {0, 255, 0, 255};
constexpr Pixel kYellow = {255, 255, 0, 255};
// The region the frames push, in screen points.
constexpr Rectf kRegion{10.0f, 10.0f, 30.0f, 20.0f};

std::string ReadBuiltinShader(const char* file)
{
    // A file that cannot be opened reads as an empty string.
    std::ifstream stream(std::string(OXLEN_BUILTIN_SHADER_FOLDER) + "/" + file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

// GUI drawing on the OpenGL ES device over Mesa into a 64 x 48 target of a screen of that size, cleared to
// blue, with the GUI shaders of the built-in resource file read from their texts.
class GUIDrawGlesTest : public GlesTextureTest<GUIDrawTest>
{
protected:
    void SetUp() override
    {
        GlesTextureTest::SetUp();
        // Everything below needs the device, which the base class may not have made.
        if (gles == nullptr)
            return;
        Prismatica::InitShaderRuntime();
        CreateMeshVertexFormatManager();
        screen.Get().width = kTargetWidth;
        screen.Get().height = kTargetHeight;
        // Optional because it can be made only once the device exists, not when the fixture is
        // constructed.
        target.emplace(*gles, kTargetWidth, kTargetHeight);
        CreateBuiltinTextures();
        CreateFileSystem();
        CreatePersistentManager();
        // Needs the file system and the persistent manager created just above.
        InstallBuiltinShaders();
        Clear();
        // A nine-slice texture of 8 x 8: a red ring two texels wide around green.
        slices = MakeTexture(8, 8, ColorRGBA32(0, 255, 0, 255), ColorRGBA32(255, 0, 0, 255), 2);
        // A plain white font texture turns the glyphs into solid areas, so the label shows as the
        // pure text colour, yellow.
        text.fontTexture = GetWhiteTexture()->GetInstanceID();
        labelStyle.m_Font.SetInstanceID(Produce<GUIDrawFont>()->GetInstanceID());
        labelStyle.m_Normal.m_TextColor = ColorRGBA(1.0f, 1.0f, 0.0f, 1.0f);
    }
    void ReleaseDeviceObjects() override
    {
        // The target goes first; the rest is undone in the reverse order of SetUp.
        target.reset();
        GetBuiltinResources().DestroyResources();
        // Later tests find the table as the process starts it: not yet filled.
        GetBuiltinResources() = BuiltinResources();
        DestroyPersistentManager();
        // The manager's end cleared the conversions the serialization's start registered.
        RegisterAllowedConversions();
        DestroyFileSystem();
        ForgetBuiltinTextures();
        DestroyMeshVertexFormatManager();
        Prismatica::CleanupShaderRuntime();
    }

    // The four GUI shaders and the error shader (which new materials ask for) written to a built-in resource
    // file under their path IDs, which the table maps.
    void InstallBuiltinShaders()
    {
        PersistentManager& manager = *GetPersistentManager();
        // Must precede both the write and the load below, so that each of them goes to the
        // temporary folder.
        manager.SetPathRedirect(BuiltinResources::kResourceFile, folder.Join("builtin").c_str());
        std::vector<std::pair<int64_t, Object*>> objects;
        for (const auto& [pathID, file] : {std::pair{17, "Internal-ErrorShader.shader"},
                                           {9000, "Internal-GUITextureClip.shader"},
                                           {9001, "Internal-GUITextureClipText.shader"},
                                           {9002, "Internal-GUITexture.shader"},
                                           {9003, "Internal-GUITextureBlit.shader"}})
        {
            // A new capture for each shader ties a compile message to the file that caused it.
            ConsoleCapture console;
            Shader* shader = Produce<Shader>();
            EXPECT_TRUE(shader->SetScript(ReadBuiltinShader(file).c_str(), false)) << file;
            EXPECT_EQ(console.All(), "") << file;
            objects.emplace_back(pathID, shader);
        }
        SerializedFileWriter writer;
        writer.SetEngineVersion(kEngineVersionNumber);
        writer.SetTargetPlatform(9);
        writer.SetWriteTypeTrees(true);
        // On failure this leaves only the helper, so the table is not initialised and the fixture
        // carries on without the GUI shaders.
        ASSERT_TRUE(manager.WriteFile(BuiltinResources::kResourceFile, objects, writer));
        GetBuiltinResources().InitializeResources();
    }

    void Clear()
    {
        gles->SetViewport({0, 0, kTargetWidth, kTargetHeight});
        gles->Clear(kClearColor, {0.0f, 0.0f, 1.0f, 1.0f}, 1.0f, 0);
    }

    // A repaint with the region pushed, running the drawing inside it (region coordinates).
    template <typename Drawing> void Paint(Drawing drawing)
    {
        // The event must be a repaint, as other events do not set up the device for the region.
        // The push and pop are balanced, so EndFrame has nothing to report.
        GUIState& state = *GetGUIState();
        InputEvent& event = state.GetEvent();
        event.type = kGUIRepaint;
        state.clip.BeginFrame(event);
        state.clip.Push(event, kRegion, Vector2f(), Vector2f(), false);
        drawing(state);
        state.clip.Pop(event);
        state.clip.EndFrame(event);
    }

    // The pixel at the screen point (GUI y grows downwards).
    Pixel GUIAt(int32_t x, int32_t y) { return At(x, kTargetHeight - 1 - y); }

    // Compares red, green and blue with a tolerance of 2 steps out of 255, which leaves room for
    // rounding; alpha is not checked.
    void ExpectNear(const Pixel& actual, const Pixel& expected, const char* where)
    {
        for (size_t channel = 0; channel < 3; ++channel)
            EXPECT_NEAR(actual[channel], expected[channel], 2) << where << " channel " << channel;
    }

    TemporaryFolder folder;
    ScopedTestScreen screen;
    std::optional<ScopedRenderTarget> target;
    Texture2D* slices = nullptr;
    GUIStyle labelStyle;
};
} // namespace

TEST_F(GUIDrawGlesTest, ANineSliceAndALabelInsideAClipRegionShowOnlyInsideIt)
{
    const GUIContent label{UTF16String("abc"), UTF16String(), 0};
    Paint(
        [&](GUIState& state)
        {
            // Screen (12, 12) to (32, 26): two red texels' width at each edge around green.
            DrawGUITexture(Rectf(2.0f, 2.0f, 20.0f, 14.0f), slices, 2, 2, 2, 2,
                           ColorRGBA32(255, 255, 255, 255), GetGUIClipMaterial());
            // Text 30 wide from screen x 34: the region ends at 40.
            DoNativeLabel(state, Rectf(24.0f, 4.0f, 100.0f, 12.0f), label, labelStyle);
        });

    // Screen (20, 18) is (10, 8) in the region, inside the green part, which spans 4 to 20 by 4 to
    // 14. In the target it is row 48 - 1 - 18 = 29.
    ExpectNear(GUIAt(20, 18), kGreen, "the slice's middle");
    ExpectNear(GUIAt(12, 18), kRed, "its left border");
    // Region x 31 - 10 = 21 lies in the right border, which covers 20 to 22.
    ExpectNear(GUIAt(31, 18), kRed, "its right border");
    ExpectNear(GUIAt(20, 12), kRed, "its top border");
    ExpectNear(GUIAt(8, 18), kBlue, "left of the region");
    ExpectNear(GUIAt(36, 20), kYellow, "the label's text");
    // Region x 34 is still within the text, which runs from 24 to 54, but beyond the region's
    // width of 30, so only the clipping keeps this pixel blue.
    ExpectNear(GUIAt(44, 20), kBlue, "the text past the region's right edge");
    ExpectNear(GUIAt(36, 8), kBlue, "above the region");
}

TEST_F(GUIDrawGlesTest, GraphicsDrawTextureFromAScriptDrawsTheSameQuad)
{
    const Rectf where(2.0f, 2.0f, 20.0f, 14.0f);
    // Samples every second pixel, 12 rows of 14, over an area larger than the quad, so that
    // drawing outside it would show up as a difference too.
    auto read = [this]
    {
        std::vector<Pixel> pixels;
        for (int32_t y = 8; y < 32; y += 2)
            for (int32_t x = 8; x < 36; x += 2)
                pixels.push_back(GUIAt(x, y));
        return pixels;
    };
    Paint([&](GUIState&)
          { DrawGUITexture(where, slices, 2, 2, 2, 2, ColorRGBA32(255, 255, 255, 255), nullptr); });
    const std::vector<Pixel> native = read();
    // Without this check two empty pictures would also compare equal.
    ExpectNear(GUIAt(20, 18), kGreen, "drawn natively");

    // Removes the native drawing, so that the second picture holds the script's drawing alone.
    Clear();
    Paint(
        [&](GUIState&)
        {
            // Fields not assigned below stay zero.
            OxlenEngine::InternalDrawTextureArguments arguments{};
            arguments.screenRect = {where.x, where.y, where.width, where.height};
            // The script call takes a script-side texture, so the native one is passed through its
            // wrapper.
            arguments.texture = static_cast<OxlenEngine::Texture*>(GetOrCreateScriptingWrapper(slices));
            // The whole texture in 0 to 1 coordinates.
            arguments.sourceRect = {0.0f, 0.0f, 1.0f, 1.0f};
            arguments.leftBorder = arguments.rightBorder = arguments.topBorder = arguments.bottomBorder = 2;
            arguments.color = {255, 255, 255, 255};
            OxlenEngine::Graphics::DrawTexture(arguments);
        });
    // Exact equality, with no tolerance: the same quad drawn on the same device must give
    // identical pixels.
    EXPECT_EQ(read(), native);
}
