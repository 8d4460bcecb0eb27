#include "Player/registration/EngineTables.h"
#include "Player/registration/LibrariesAbovePlayer.h"
#include "Runtime/Audio/manager/AudioManager.h"
#include "Runtime/foundation/files/AsyncReadManager.h"
#include "Runtime/foundation/files/CurrentFolder.h"
#include "Runtime/foundation/files/FileOperations.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/lighting/settings/RenderSettings.h"
#include "Runtime/meshes/mesh/Mesh.h"
#include "Runtime/meshes/renderers/MeshIntermediateRenderer.h"
#include "Runtime/meshes/renderers/SpriteRenderer.h"
#include "Runtime/meshes/startup/MeshesStartup.h"
#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/objects/classes/ClassRegistration.h"
#include "Runtime/objects/classes/DynamicCast.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/objects/gameobject/Component.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/registry/FindObjects.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/objects/startup/ObjectModelStartup.h"
#include "Runtime/player/settings/BuildSettings.h"
#include "Runtime/player/settings/GraphicsSettings.h"
#include "Runtime/player/settings/PlayerSettings.h"
#include "Runtime/player/startup/PlayerQuit.h"
#include "Runtime/player/startup/PlayerStartupStages.h"
#include "Runtime/serialization/files/SerializedFileWriter.h"
#include "Runtime/serialization/persistent/PersistentManager.h"
#include "Runtime/serialization/resources/BuiltinResources.h"
#include "Runtime/shaders/assets/ScriptMapper.h"
#include "Runtime/shaders/assets/Shader.h"
#include "Runtime/shaders/materials/Material.h"
#include "Runtime/shaders/properties/FastPropertyName.h"
#include "Runtime/shaders/properties/GlobalShaderState.h"
#include "Runtime/shaders/runtime/RuntimeShader.h"
#include "Runtime/shaders/runtime/SubShader.h"
#include "Runtime/shaders/runtime/VariantFailures.h"
#include "Runtime/shaders/startup/ShadersStartup.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/RequireDisplay.h"
#include "Runtime/testsupport/TemporaryFolder.h"
#include "Runtime/testsupport/gfx_device/GlesTestContext.h"
#include "Runtime/testsupport/gfx_device/GlesTestShell.h"
#include "Runtime/testsupport/gfx_device/RecordingGfxDevice.h"
#include "Runtime/testsupport/gfx_device/ScopedRenderTarget.h"
#include "Runtime/testsupport/gfx_device/TestGfxDevice.h"
#include "Runtime/text/fonts/Font.h"
#include "Runtime/text/generator/TextMeshGeneratorCache.h"
#include "Runtime/textures/Texture2D.h"
#include "tools/datafolder/DataFolderBuilder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using ::testing::Not;

namespace
{
// The player's start, stage after stage, on a data folder the test writes.
class StartOnDataFolderTest : public ::testing::Test
{
protected:
    void SetUp() override { InitializeEngineRuntime(GetEngineTables()); }

    void TearDown() override
    {
        if (m_Started)
            PlayerCleanup(true);
        ResetCurrentFolder();
    }

    std::string DataFolder() const { return folder.Join("Data"); }

    // Writes with the engine's classes and the shaders started for the writing only.
    template <typename Write> void WriteData(Write write)
    {
        StartObjectModel(GetEngineTables().registerClasses);
        PostInitializeAllClasses();
        // The runtime's start started the shaders already: they start again for the writing.
        StopLibraryRows(shaders);
        StartLibraryRows(shaders);
        CreateAsyncReadManager();
        write();
        // The objects hand their property blocks back to the shaders before those stop.
        DestroyRemainingObjects();
        StopLibraryRows(shaders);
        StopObjectModel();
    }

    bool Start()
    {
        m_Started = true;
        return PlayerInitEngineNoGraphics(DataFolder().c_str(), folder.Path().c_str()) &&
               PlayerInitEngineGraphics();
    }

    void Stop()
    {
        PlayerCleanup(true);
        m_Started = false;
    }

    // Builds the folder and starts on it with the OpenGL ES device on Mesa (TestGfxDevice's: a threaded
    // client over it under OXLEN_GFX_THREADING=1) and the meshes and shaders started; false without a
    // display.
    bool StartOnMesa()
    {
        BuildFolder();
        shell.emplace();
        if (shell->context == nullptr)
            return false;
        installedShell.emplace(&*shell);
        EAGLContext::SetCurrentContext(shell->context.get());
        IgnoreDeviceBanner(console);
        ResetGfxCaps();
        made.emplace(2);
        device = made->Get();
        SetGfxDevice(device);
        // The runtime's start made the meshes' and shaders' parts without a device: they start again on it.
        StopLibraryRows(meshesAndShaders);
        StartLibraryRows(meshesAndShaders);
        console.Clear();
        return Start();
    }

    void StopOnMesa()
    {
        Stop();
        StopLibraryRows(meshesAndShaders);
        SetGfxDevice(nullptr);
        made.reset();
        device = nullptr;
        EAGLContext::SetCurrentContext(nullptr);
    }

    void BuildFolder()
    {
        WriteData(
            [this]
            {
                CreatePersistentManager();
                EXPECT_TRUE(BuildDataFolder(DataFolder()));
                DestroyPersistentManager();
            });
    }

    const std::vector<LibraryStartRow> meshes = LibraryRowsOf({&StartMeshes});
    const std::vector<LibraryStartRow> shaders = LibraryRowsOf({&StartShaders});
    const std::vector<LibraryStartRow> meshesAndShaders = LibraryRowsOf({&StartMeshes, &StartShaders});
    TemporaryFolder folder;
    ConsoleCapture console;
    std::optional<GlesTestShell> shell;
    std::optional<ScopedService<ShellBridge>> installedShell;
    std::optional<TestGfxDevice> made;
    GfxDevice* device = nullptr;

private:
    bool m_Started = false;
};

TEST_F(StartOnDataFolderTest, TheBuiltDataFolderGivesEveryManager)
{
    BuildFolder();
    // The scene's meshes and materials are made ready for the device as they load.
    RecordingGfxDevice device;
    SetGfxDevice(&device);
    // The runtime's start made the meshes' parts without a device: they start again on it, and the shaders
    // after them, since the scene's materials load their shaders, which read the shaders' global state.
    StopLibraryRows(meshes);
    StartLibraryRows(meshesAndShaders);
    ASSERT_TRUE(Start()) << console.All();
    LoadFirstScene();

    EXPECT_THAT(console.All(), Not(HasSubstr("creating from code")));
    EXPECT_THAT(console.All(), HasSubstr("Initialize engine version: 5.2.1p3 ("));
    ASSERT_NE(FindPlayerSettings(), nullptr);
    EXPECT_TRUE(FindPlayerSettings()->IsPersistent());
    EXPECT_THAT(GetBuildSettings().GetGraphicsAPIs(), ElementsAre(11, 8));
    EXPECT_EQ(GetBuildSettings().GetVersion(), EngineString("5.2.1p3"));
    // The audio manager loaded started the audio kit: headless, on the no-sound output, without a report.
    ASSERT_NE(GetAudioManagerPtr(), nullptr);
    EXPECT_TRUE(GetAudioManager().IsPersistent());
    ASSERT_NE(GetAudioManager().GetChannelGroup_FMODMaster(), nullptr);
    FMOD_OUTPUTTYPE output;
    ASSERT_EQ(GetAudioManager().GetFMODSystem()->getOutput(&output), FMOD_OK);
    EXPECT_EQ(output, FMOD_OUTPUTTYPE_NOSOUND);
    EXPECT_THAT(console.All(), Not(HasSubstr("FMOD")));

    // The scene's render settings came with it, their spot cookie from the built-in file.
    ASSERT_NE(GetRenderSettings(), nullptr);
    ASSERT_NE(GetRenderSettings()->GetSpotCookie(), nullptr);
    EXPECT_EQ(GetRenderSettings()->GetSpotCookie()->GetDataWidth(), 64);

    // Scene 0 is the level: its game objects are live scene objects, not attached to the file. The engine's
    // own hidden objects (the renderers' shared identity transform, hide flags 61; bit 0 hides an object from
    // the hierarchy) are not the scene's.
    constexpr uint32_t kHiddenInHierarchy = 1;
    dynamic_array<Object*> gameObjects(kMemTempAlloc);
    FindObjectsOfClass(ClassID::GameObject, gameObjects, true);
    std::vector<std::string> sceneNames;
    for (Object* gameObject : gameObjects)
    {
        if (!gameObject->IsPersistent() && (gameObject->GetHideFlags() & kHiddenInHierarchy) == 0)
            sceneNames.push_back(gameObject->GetName());
    }
    EXPECT_THAT(sceneNames, ElementsAre("Main Camera", "Game", "Cube", "Sphere", "Quad", "Title", "Sign",
                                        "Sprite", "Floor", "Drop", "Chime", "Sun", "Red Lamp", "Flare Lamp",
                                        "Strip", "Realtime Quad"));

    // The scene's objects refer to each other in the file: the camera loads with its Transform, Camera,
    // listener, GUI layer and flare layer.
    Object* loaded = DereferencePPtr(GetPersistentManager()->InstanceIDForPathAndPathID("mainData", 18));
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->GetClassID(), ClassID::GameObject);
    GameObject& camera = static_cast<GameObject&>(*loaded);
    EXPECT_STREQ(camera.GetName(), "Main Camera");
    ASSERT_EQ(camera.GetComponentCount(), 5u);
    EXPECT_EQ(camera.GetComponentClassIDAtIndex(0), ClassID::Transform);
    EXPECT_EQ(camera.GetComponentClassIDAtIndex(1), ClassID::Camera);
    EXPECT_EQ(camera.GetComponentClassIDAtIndex(2), ClassID::AudioListener);
    EXPECT_EQ(camera.GetComponentClassIDAtIndex(3), ClassID::GUILayer);
    EXPECT_EQ(camera.GetComponentClassIDAtIndex(4), ClassID::FlareLayer);
    for (size_t index = 0; index < camera.GetComponentCount(); ++index)
        EXPECT_EQ(camera.GetComponentAtIndex(index).GetGameObject(), &camera);
    Stop();
    StopLibraryRows(meshesAndShaders);
    SetGfxDevice(nullptr);
}

TEST_F(StartOnDataFolderTest, TheBuiltInFontLoadsSilentlyFromTheBuiltFolder)
{
    BuildFolder();
    // The font's glyph texture is cleared on the device when the font loads.
    RecordingGfxDevice device;
    SetGfxDevice(&device);
    // The built-in resources hold shaders, which read the shaders' global state as they load.
    StartLibraryRows(shaders);
    ASSERT_TRUE(Start()) << console.All();

    Font* font = DynamicCast<Font>(GetBuiltinResources().GetResource(ClassID::Font, "Arial.ttf"));
    ASSERT_NE(font, nullptr) << console.All();
    EXPECT_TRUE(font->IsDynamic());
    EXPECT_STREQ(font->GetName(), "Arial");
    EXPECT_EQ(font->GetFontSize(), 16);
    // DejaVu Sans's own metrics at size 16, measured as it loads.
    EXPECT_GT(font->GetLineSpacing(), 16.0f);
    EXPECT_GT(font->GetAscent(), 10.0f);
    EXPECT_NE(font->GetTexture(), 0);
    EXPECT_TRUE(font->RequestCharactersInTexture(u"Hello", 5, 0, 0, RichTextTags(kMemFont)));
    EXPECT_GT(font->GetCharacterWidth(u'H', 0, 0), 0.0f);
    EXPECT_THAT(console.All(), Not(HasSubstr("resource")));
    EXPECT_THAT(console.All(), Not(HasSubstr("ont")));
    Stop();
    StopLibraryRows(shaders);
    SetGfxDevice(nullptr);
}

TEST_F(StartOnDataFolderTest, TheBuiltInShadersLoadSilentlyFromTheBuiltFolderOnMesa)
{
    const bool started = StartOnMesa();
    OXLEN_REQUIRE_DISPLAY(shell->context != nullptr);
    ASSERT_TRUE(started) << console.All();

    // The graphics start loaded the error shader; its runtime shader is the one shaders without their own
    // share.
    Shader* error = GetErrorShader();
    ASSERT_NE(error, nullptr) << console.All();
    ASSERT_NE(error->GetRuntimeShader(), nullptr);
    EXPECT_EQ(error->GetRuntimeShader(), Prismatica::GetErrorRuntimeShader());
    EXPECT_EQ(error->GetRuntimeShader()->GetActiveSubShader().PassCount(), 1);
    EXPECT_STREQ(error->GetName(), "Hidden/InternalErrorShader");
    Shader* clear = GetClearShader();
    ASSERT_NE(clear, nullptr);
    EXPECT_TRUE(clear->IsSupported());
    EXPECT_EQ(clear->GetRuntimeShader()->GetActiveSubShader().PassCount(), 8);
    Shader* text = DynamicCast<Shader>(GetBuiltinResources().GetResource(ClassID::Shader, "Font.shader"));
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->IsSupported());
    // The main data's script mapper lists them under their declared names.
    ASSERT_NE(GetScriptMapper(), nullptr);
    EXPECT_EQ(GetScriptMapper()->FindShader("Hidden/InternalErrorShader"), error);
    EXPECT_EQ(GetScriptMapper()->FindShader("Hidden/InternalClear"), clear);
    EXPECT_EQ(GetScriptMapper()->FindShader("GUI/Text Shader"), text);
    // The sprite shader too, whose material the end of the graphics start loaded for the sprite renderers.
    Shader* sprites = GetScriptMapper()->FindShader("Sprites/Default");
    ASSERT_NE(sprites, nullptr);
    EXPECT_TRUE(sprites->IsSupported());
    const auto* spriteMaterial = DynamicCast<Material>(
        GetBuiltinResources().GetResource(ClassID::Material, SpriteRenderer::kDefaultMaterialName));
    ASSERT_NE(spriteMaterial, nullptr);
    EXPECT_EQ(SpriteRenderer::GetDefaultSpriteMaterial(), spriteMaterial->GetInstanceID());
    EXPECT_EQ(spriteMaterial->GetShader(), sprites);
    // The lit diffuse shader, found by its former name "Diffuse" as well.
    Shader* diffuse = GetScriptMapper()->FindShader("Legacy Shaders/Diffuse");
    ASSERT_NE(diffuse, nullptr);
    EXPECT_TRUE(diffuse->IsSupported());
    EXPECT_EQ(GetScriptMapper()->FindShader("Diffuse"), diffuse);
    // The cameras' depth-normals replacement, the screen-space shadow collection, the copy and the deferred
    // shaders; the graphics settings name the light pass, deferred shading and deferred reflection shaders.
    for (const char* name :
         {"Hidden/Camera-DepthNormalTexture", "Hidden/Internal-PrePassCollectShadows", "Hidden/BlitCopy",
          "Hidden/Internal-CombineDepthNormals", "Hidden/Internal-PrePassLighting",
          "Hidden/Internal-DeferredShading", "Hidden/Internal-DeferredReflections"})
    {
        Shader* hidden = GetScriptMapper()->FindShader(name);
        ASSERT_NE(hidden, nullptr) << name;
        EXPECT_TRUE(hidden->IsSupported()) << name;
    }
    EXPECT_EQ(GetGraphicsSettings().GetLegacyDeferred().m_Shader.GetInstanceID(),
              GetScriptMapper()->FindShader("Hidden/Internal-PrePassLighting")->GetInstanceID());
    EXPECT_EQ(GetGraphicsSettings().GetDeferred().m_Shader.GetInstanceID(),
              GetScriptMapper()->FindShader("Hidden/Internal-DeferredShading")->GetInstanceID());
    EXPECT_EQ(GetGraphicsSettings().GetDeferredReflections().m_Shader.GetInstanceID(),
              GetScriptMapper()->FindShader("Hidden/Internal-DeferredReflections")->GetInstanceID());
    // Nothing but the start's own line was printed.
    EXPECT_THAT(console.All(), MatchesRegex("Initialize engine version: [^\n]*\n"));
    StopOnMesa();
}

// "Hello" in the built-in font, laid out by the text mesh cache and drawn with the font's material into a
// 128 x 32 target: its glyphs cover pixels inside the text's extents and leave the background everywhere
// outside them.
TEST_F(StartOnDataFolderTest, TheBuiltInFontDrawsTextWithItsMaterialOnMesa)
{
    constexpr int32_t kWidth = 128;
    constexpr int32_t kHeight = 32;
    const bool started = StartOnMesa();
    OXLEN_REQUIRE_DISPLAY(shell->context != nullptr);
    ASSERT_TRUE(started) << console.All();

    Font* font = DynamicCast<Font>(GetBuiltinResources().GetResource(ClassID::Font, "Arial.ttf"));
    ASSERT_NE(font, nullptr);
    Material* material = DereferencePPtr<Material>(font->GetDefaultMaterial());
    ASSERT_NE(material, nullptr);
    EXPECT_STREQ(material->GetName(), "Arial");
    EXPECT_EQ(material->GetShader(), GetBuiltinResources().GetResource(ClassID::Shader, "Font.shader"));
    const Texture* glyphs = material->GetTexture(GetFastPropertyID("_MainTex"));
    ASSERT_NE(glyphs, nullptr);
    EXPECT_EQ(glyphs->GetInstanceID(), font->GetTexture());
    ASSERT_EQ(material->GetPassCount(), 1);

    const std::u16string text = u"Hello";
    GeneratedTextMesh* entry =
        GetGeneratedTextMesh(text.data(), static_cast<int32_t>(text.size()), nullptr, 0, 0, false, true,
                             ColorRGBA32(255, 255, 255, 255), 0, 0.0f, 4.0f, 1.0f, 1.0f, 0);
    ASSERT_NE(entry, nullptr);
    Mesh* mesh = DereferencePPtr<Mesh>(entry->mesh);
    ASSERT_NE(mesh, nullptr);
    const Rectf extents = entry->extents;
    ASSERT_GT(extents.width, 20.0f);
    ASSERT_LT(extents.width, float(kWidth));
    ASSERT_LE(extents.height, float(kHeight));

    // The text's pixels, y down from the top of the target.
    std::vector<uint8_t> drawn(size_t(kWidth * kHeight * 4));
    {
        ScopedRenderTarget target(*device, kWidth, kHeight);
        device->SetViewport({0, 0, kWidth, kHeight});
        device->Clear(kClearColor, ClearColor{0.0f, 0.0f, 0.0f, 1.0f}, 1.0f, 0);
        Matrix4x4f identity;
        identity.SetIdentity();
        Matrix4x4f pixels;
        pixels.SetOrthographic(0.0f, float(kWidth), float(kHeight), 0.0f, -1.0f, 1.0f);
        device->SetWorldMatrix(identity);
        device->SetViewMatrix(identity);
        device->SetProjectionMatrix(pixels);
        const VertexInputMap* channels = material->SetPass(0, *GetGlobalShaderState(), 0);
        ASSERT_NE(channels, nullptr);
        MeshIntermediateRenderer* renderer =
            MeshIntermediateRenderer::Create(identity, mesh, 0, 0, 0, false, 0, nullptr);
        ASSERT_NE(renderer, nullptr);
        renderer->Render(0, *channels);
        ASSERT_TRUE(device->CaptureScreenshot(0, 0, kWidth, kHeight, drawn.data()));
    }

    // Read-back rows run from the bottom; a pixel is covered when its red passes half way (llvmpipe blends
    // the glyphs' edges), and background when it is black. Pixels on the extents' border may take an edge.
    int32_t covered = 0;
    int32_t strayOutside = 0;
    for (int32_t row = 0; row < kHeight; ++row)
    {
        const float y = float(kHeight - 1 - row) + 0.5f;
        for (int32_t x = 0; x < kWidth; ++x)
        {
            const uint8_t* pixel = &drawn[size_t(row * kWidth + x) * 4];
            const float px = float(x) + 0.5f;
            const bool inside = px > extents.x && px < extents.x + extents.width && y > extents.y &&
                                y < extents.y + extents.height;
            const bool nearBorder = px > extents.x - 1.0f && px < extents.x + extents.width + 1.0f &&
                                    y > extents.y - 1.0f && y < extents.y + extents.height + 1.0f;
            if (inside && pixel[0] > 128)
                ++covered;
            if (!nearBorder && (pixel[0] != 0 || pixel[1] != 0 || pixel[2] != 0))
                ++strayOutside;
        }
    }
    EXPECT_GT(covered, 60);
    EXPECT_EQ(strayOutside, 0);
    EXPECT_THAT(console.All(), MatchesRegex("Initialize engine version: [^\n]*\n"));
    StopOnMesa();
}

TEST_F(StartOnDataFolderTest, AManagerMissingFromMainDataIsCreatedFromCode)
{
    WriteData(
        [this]
        {
            ASSERT_TRUE(MakeFolder(EngineString(DataFolder().c_str())));
            CreatePersistentManager();
            std::vector<std::pair<int64_t, Object*>> managers;
            for (int32_t classID : {ClassID::PlayerSettings, ClassID::InputManager, ClassID::BuildSettings,
                                    ClassID::GraphicsSettings, ClassID::QualitySettings,
                                    ClassID::RuntimeInitializeOnLoadManager})
            {
                Object* manager = ProduceObject(classID, 0, kMemBaseObject, kCreateObjectDefault);
                manager->Reset();
                managers.emplace_back(static_cast<int64_t>(managers.size()) + 1, manager);
            }
            SerializedFileWriter writer;
            ASSERT_TRUE(
                GetPersistentManager()->WriteFile((DataFolder() + "/mainData").c_str(), managers, writer));
            DestroyPersistentManager();
        });

    ASSERT_TRUE(Start()) << console.All();
    EXPECT_THAT(console.All(), HasSubstr("Loading manager failed, creating from code 78\n"));
    EXPECT_THAT(console.All(), HasSubstr("Loading manager failed, creating from code 5\n"));
    EXPECT_THAT(console.All(), Not(HasSubstr("creating from code 129\n")));
    EXPECT_TRUE(HasManagerInSlot(kTagManagerSlot));
    EXPECT_TRUE(FindPlayerSettings()->IsPersistent());
}

TEST_F(StartOnDataFolderTest, AFolderWithoutMainDataStopsBeforeThePersistentManager)
{
    ASSERT_TRUE(MakeFolder(EngineString(DataFolder().c_str())));
    EXPECT_FALSE(PlayerInitEngineNoGraphics(DataFolder().c_str(), folder.Path().c_str()));
    EXPECT_EQ(console.All(), "No mainData file was found, quitting player!\n");
    EXPECT_EQ(GetPersistentManager(), nullptr);
}
} // namespace
