#include "Player/registration/EngineTables.h"
#include "Player/registration/LibrariesAbovePlayer.h"
#include "Runtime/Audio/clips/AudioClip.h"
#include "Runtime/Audio/manager/AudioManager.h"
#include "Runtime/Audio/sources/AudioSource.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/animation/animator/Animator.h"
#include "Runtime/animation/clips/AnimationClip.h"
#include "Runtime/animation/component/Animation.h"
#include "Runtime/animation/controller/AnimatorController.h"
#include "Runtime/animation/playables/AnimatorControllerPlayable.h"
#include "Runtime/animation/vantor/controller/StateMachineRecords.h"
#include "Runtime/foundation/files/AsyncReadManager.h"
#include "Runtime/foundation/files/FileOperations.h"
#include "Runtime/foundation/files/FileSystem.h"
#include "Runtime/foundation/image/ImageView.h"
#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/lighting/lights/Light.h"
#include "Runtime/lighting/probes/LightProbes.h"
#include "Runtime/lighting/settings/LightmapSettings.h"
#include "Runtime/lighting/settings/RenderSettings.h"
#include "Runtime/meshes/mesh/Mesh.h"
#include "Runtime/meshes/primitives/BuiltinMeshGeometry.h"
#include "Runtime/meshes/renderers/SpriteRenderer.h"
#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/objects/classes/ClassRegistration.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/objects/gameobject/AddComponentByName.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/startup/ObjectModelStartup.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/player/settings/BuildSettings.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/serialization/files/SerializedFile.h"
#include "Runtime/serialization/persistent/PersistentManager.h"
#include "Runtime/serialization/resources/BuiltinResources.h"
#include "Runtime/serialization/startup/SerializationStartup.h"
#include "Runtime/shaders/assets/Shader.h"
#include "Runtime/shaders/materials/Material.h"
#include "Runtime/shaders/properties/FastPropertyName.h"
#include "Runtime/shaders/startup/ShadersStartup.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/TemporaryFolder.h"
#include "Runtime/text/elements/GUIText.h"
#include "Runtime/text/fonts/Font.h"
#include "Runtime/textures/Texture2D.h"
#include "tools/datafolder/AnimatorControllerAsset.h"
#include "tools/datafolder/AudioScene.h"
#include "tools/datafolder/DataFolderBuilder.h"
#include "tools/datafolder/DefaultScene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

using ::testing::ElementsAre;

namespace
{
// The demonstration scene's two lights, each a game object, its Transform and its Light, written after the
// rest of the scene and before its render settings.
constexpr int64_t kLightObjects = 6;
// The demonstration scene's lightmap, its lightmap settings and their light probes, written after the render
// settings.
constexpr int64_t kLightmapObjects = 3;
// The demonstration scene's lens flare: the lamp's game object, Transform and Light, the flare's texture, the
// flare asset and the main camera's flare layer.
constexpr int64_t kFlareObjects = 6;
// The demonstration scene's skinned strip, written last: its game object, Transform, skinned mesh renderer
// and Animator; and its assets, last in the shared assets: mesh, material, avatar, clip and controller.
constexpr int64_t kStripObjects = 4;
constexpr int64_t kStripAssets = 5;
// The realtime GI quad, written after the strip: its game object, Transform, mesh filter and mesh renderer;
// and its material, the last shared asset.
constexpr int64_t kRealtimeQuadObjects = 4;
constexpr int64_t kRealtimeQuadAssets = 1;
class DataFolderBuilderTest : public ::testing::Test
{
protected:
    // The shaders' row starts before the object model, as the player's rows do, so that the object model's
    // stop destroys the objects (and the property blocks they hold through the shaders) before the shaders
    // stop.
    void SetUp() override
    {
        StartSerialization();
        StartLibraryRows(m_Libraries);
        StartObjectModel(GetEngineTables().registerClasses);
        PostInitializeAllClasses();
        CreateFileSystem();
        CreateAsyncReadManager();
        CreatePersistentManager();
    }

    void TearDown() override
    {
        for (SerializedFile* file : m_Files)
            file->Release();
        DestroyPersistentManager();
        DestroyFileSystem();
        StopObjectModel();
        StopLibraryRows(m_Libraries);
        StopSerialization();
    }

    SerializedFile* Open(const std::string& name)
    {
        SerializedFile* file = OXLEN_NEW(SerializedFile, kMemSerialization, kMemSerialization);
        if (file->OpenForRead(folder.Join(name).c_str(), nullptr, 7168, 2, 0, 0, -1) != kSerializedFileOpened)
        {
            file->Release();
            return nullptr;
        }
        m_Files.push_back(file);
        return file;
    }

    // A new object of the stored class, read from the file.
    template <typename T> T* Read(SerializedFile& file, int64_t pathID)
    {
        Object* object = ProduceObject(file.GetClassID(pathID), 0, kMemBaseObject, kCreateObjectDefault);
        const TypeTree* storedTree = nullptr;
        bool guided = false;
        file.ReadObject(pathID, 1, true, storedTree, guided, *object);
        return static_cast<T*>(object);
    }

    TemporaryFolder folder;

private:
    const std::vector<LibraryStartRow> m_Libraries = LibraryRowsOf({&StartShaders});
    std::vector<SerializedFile*> m_Files;
};

TEST_F(DataFolderBuilderTest, MainDataHoldsTheGlobalManagersThenTheFirstScene)
{
    ASSERT_TRUE(BuildDataFolder(folder.Join("Data")));
    SerializedFile* mainData = Open("Data/mainData");
    ASSERT_NE(mainData, nullptr);
    EXPECT_TRUE(mainData->HasTypeTrees());
    EXPECT_EQ(mainData->GetTargetPlatform(), 9);

    std::vector<int32_t> classes;
    for (const ObjectInfo& info : mainData->GetObjects())
        classes.push_back(info.classID);
    EXPECT_THAT(
        classes,
        ElementsAre(ClassID::PlayerSettings, ClassID::InputManager, ClassID::TagManager,
                    ClassID::AudioManager, ClassID::ScriptMapper, ClassID::MonoManager,
                    ClassID::GraphicsSettings, ClassID::TimeManager, ClassID::DelayedCallManager,
                    ClassID::PhysicsManager, ClassID::BuildSettings, ClassID::QualitySettings,
                    ClassID::ResourceManager, ClassID::NetworkManager, ClassID::MasterServerInterface,
                    ClassID::Physics2DSettings, ClassID::RuntimeInitializeOnLoadManager, ClassID::GameObject,
                    ClassID::Transform, ClassID::Camera, ClassID::AudioListener, ClassID::GUILayer,
                    ClassID::GameObject, ClassID::Transform, ClassID::GameObject, ClassID::Transform,
                    ClassID::MeshFilter, ClassID::MeshRenderer, ClassID::GameObject, ClassID::Transform,
                    ClassID::MeshFilter, ClassID::MeshRenderer, ClassID::GameObject, ClassID::Transform,
                    ClassID::MeshFilter, ClassID::MeshRenderer, ClassID::GameObject, ClassID::Transform,
                    ClassID::GUIText, ClassID::GameObject, ClassID::Transform, ClassID::MeshRenderer,
                    ClassID::TextMesh, ClassID::GameObject, ClassID::Transform, ClassID::SpriteRenderer,
                    ClassID::GameObject, ClassID::Transform, ClassID::MeshFilter, ClassID::MeshRenderer,
                    ClassID::BoxCollider, ClassID::GameObject, ClassID::Transform, ClassID::MeshFilter,
                    ClassID::MeshRenderer, ClassID::Rigidbody, ClassID::BoxCollider, ClassID::GameObject,
                    ClassID::Transform, ClassID::AudioSource, ClassID::Animation, ClassID::GameObject,
                    ClassID::Transform, ClassID::Light, ClassID::GameObject, ClassID::Transform,
                    ClassID::Light, ClassID::RenderSettings, ClassID::Texture2D, ClassID::LightmapSettings,
                    ClassID::LightProbes, ClassID::GameObject, ClassID::Transform, ClassID::Light,
                    ClassID::Texture2D, ClassID::Flare, ClassID::FlareLayer, ClassID::GameObject,
                    ClassID::Transform, ClassID::SkinnedMeshRenderer, ClassID::Animator, ClassID::GameObject,
                    ClassID::Transform, ClassID::MeshFilter, ClassID::MeshRenderer));

    AudioManager* audioManager = Read<AudioManager>(*mainData, 4);
    EXPECT_EQ(audioManager->GetConfiguredSettings(), (AudioManager::KitSettings{2, 0, 0, 512, 32}));
    EXPECT_FALSE(audioManager->IsAudioDisabled());

    MonoManager* scriptManager = Read<MonoManager>(*mainData, 6);
    EXPECT_THAT(scriptManager->GetAssemblyNames(), ElementsAre(EngineString("OxlenEngine.dll")));

    BuildSettings* buildSettings = Read<BuildSettings>(*mainData, 11);
    EXPECT_EQ(buildSettings->GetVersion(), EngineString("5.2.1p3"));
    EXPECT_THAT(buildSettings->GetGraphicsAPIs(), ElementsAre(11, 8));
    EXPECT_EQ(buildSettings->GetSceneCount(), 1);

    GameObject* camera = Read<GameObject>(*mainData, 18);
    EXPECT_STREQ(camera->GetName(), "Main Camera");
    EXPECT_EQ(camera->GetTag(), 5);
    GameObject* game = Read<GameObject>(*mainData, 23);
    EXPECT_STREQ(game->GetName(), "Game");
    EXPECT_EQ(game->GetTag(), 0);
    // The scene's texts: the title on the screen and the sign in front of the camera.
    EXPECT_STREQ(Read<GameObject>(*mainData, 37)->GetName(), "Title");
    GUIText* title = Read<GUIText>(*mainData, 39);
    EXPECT_EQ(title->GetText(), "Morrowcart");
    EXPECT_STREQ(Read<GameObject>(*mainData, 40)->GetName(), "Sign");

    SerializedFile* sharedAssets = Open("Data/sharedassets0.assets");
    ASSERT_NE(sharedAssets, nullptr);
    EXPECT_EQ(sharedAssets->GetObjects().size(), 9u + kStripAssets + kRealtimeQuadAssets);
    // The cube's Animation, written before the lights and the render settings, plays the turning clip, the
    // last shared asset before the strip's.
    const int64_t animationID = static_cast<int64_t>(mainData->GetObjects().size()) - 1 - kLightObjects -
                                kLightmapObjects - kFlareObjects - kStripObjects - kRealtimeQuadObjects;
    auto* animation = Read<Animation>(*mainData, animationID);
    EXPECT_TRUE(animation->GetPlayAutomatically());
    ASSERT_EQ(animation->GetClips().size(), 1u);
    const int64_t turnID =
        static_cast<int64_t>(sharedAssets->GetObjects().size()) - kStripAssets - kRealtimeQuadAssets;
    ASSERT_EQ(sharedAssets->GetClassID(turnID), ClassID::AnimationClip);
    auto* turn = Read<AnimationClip>(*sharedAssets, turnID);
    EXPECT_STREQ(turn->GetName(), kTurnClipName);
    EXPECT_EQ(turn->GetWrapMode(), kWrapModeLoop);
    EXPECT_EQ(turn->GetRotationCurves().size(), 1u);

    // The built-in resources: the built-in shaders' texts as they are written in their files, the default
    // font over DejaVu Sans's bytes, its texture and its material.
    SerializedFile* resources = Open("Data/oxlen default resources");
    ASSERT_NE(resources, nullptr);
    for (const auto& [pathID, file] : {std::pair<int64_t, const char*>{17, "Internal-ErrorShader.shader"},
                                       std::pair<int64_t, const char*>{68, "Internal-Clear.shader"},
                                       std::pair<int64_t, const char*>{10101, "Font.shader"},
                                       std::pair<int64_t, const char*>{10753, "Sprites-Default.shader"}})
    {
        ASSERT_EQ(resources->GetClassID(pathID), ClassID::Shader) << file;
        Shader* shader = Read<Shader>(*resources, pathID);
        EngineString text;
        ASSERT_TRUE(ReadFileToString(text, (std::string(OXLEN_BUILTIN_SHADER_FOLDER) + "/" + file).c_str()));
        EXPECT_EQ(shader->GetScript(), text) << file;
        EXPECT_EQ(EngineString(shader->NamedObject::GetName()) + ".shader", EngineString(file));
        EXPECT_TRUE(shader->IsBaked());
    }
    // The script mapper refers to them in the built-in file, under the name the engine knows it by; the
    // sprite renderer also to its sprite in the shared assets.
    ASSERT_EQ(mainData->GetExternals().size(), 2u);
    EXPECT_EQ(mainData->GetExternals()[0].pathName, EngineString(BuiltinResources::kResourceFile));
    EXPECT_EQ(mainData->GetExternals()[1].pathName, EngineString("sharedassets0.assets"));
    ASSERT_EQ(resources->GetClassID(10102), ClassID::Font);
    ASSERT_EQ(resources->GetClassID(10103), ClassID::Texture2D);
    Font* font = Read<Font>(*resources, 10102);
    EXPECT_STREQ(font->GetName(), "Arial");
    EXPECT_TRUE(font->IsDynamic());
    EXPECT_EQ(font->GetFontSize(), 16);
    EXPECT_THAT(font->GetFontNames(), ElementsAre(EngineString("Arial")));
    EngineString fontFile;
    ASSERT_TRUE(ReadFileToString(fontFile, OXLEN_BUILTIN_FONT_FILE));
    EXPECT_TRUE(
        std::equal(font->GetFontData().begin(), font->GetFontData().end(), fontFile.begin(), fontFile.end()));
    Texture2D* texture = Read<Texture2D>(*resources, 10103);
    EXPECT_EQ(texture->GetDataWidth(), 256);
    EXPECT_EQ(texture->GetTextureFormat(), kTexFormatAlpha8);
    // The font's material draws the glyph texture; the player resolves its references (its Mesa test).
    ASSERT_EQ(resources->GetClassID(10100), ClassID::Material);
    Material* material = Read<Material>(*resources, 10100);
    EXPECT_STREQ(material->GetName(), "Arial");
    EXPECT_TRUE(material->GetSavedProperties().m_TexEnvs.entries.contains(GetFastPropertyID("_MainTex")));
}

TEST_F(DataFolderBuilderTest, TheFirstSceneHoldsASpriteOfATextureDrawnInCodeBeforeTheCamera)
{
    ASSERT_TRUE(BuildDataFolder(folder.Join("Data")));
    SerializedFile* mainData = Open("Data/mainData");
    SerializedFile* sharedAssets = Open("Data/sharedassets0.assets");
    SerializedFile* resources = Open("Data/oxlen default resources");
    ASSERT_TRUE(mainData != nullptr && sharedAssets != nullptr && resources != nullptr);

    ASSERT_EQ(mainData->GetClassID(19), ClassID::Transform);
    EXPECT_EQ(Read<Transform>(*mainData, 19)->GetLocalPosition(), Vector3f(0.0f, 0.0f, -10.0f));
    // The camera is written enabled: the builder has no shell whose display it could be shown on.
    ASSERT_EQ(mainData->GetClassID(20), ClassID::Camera);
    EXPECT_TRUE(Read<Camera>(*mainData, 20)->GetEnabled());
    EXPECT_STREQ(Read<GameObject>(*mainData, 44)->GetName(), "Sprite");
    EXPECT_EQ(Read<Transform>(*mainData, 45)->GetLocalPosition(), Vector3f(0.0f, 0.0f, 0.0f));
    // Its references into the other files resolve when the player loads them (the player's sprite test).
    SpriteRenderer* renderer = Read<SpriteRenderer>(*mainData, 46);
    EXPECT_EQ(renderer->GetMaterialCount(), 1);
    EXPECT_EQ(renderer->GetColor(), ColorRGBA(1.0f, 1.0f, 1.0f, 1.0f));

    // The texture: a white frame around red, green, blue and yellow quarters, rows from the bottom.
    Texture2D* texture = Read<Texture2D>(*sharedAssets, 4);
    EXPECT_STREQ(texture->GetName(), "Sprite");
    EXPECT_EQ(texture->GetDataWidth(), 64);
    EXPECT_EQ(texture->GetDataHeight(), 64);
    EXPECT_EQ(texture->GetTextureFormat(), kTexFormatRGBA32);
    std::vector<uint8_t> bytes(64 * 64 * 4);
    ImageView image;
    image.Init(64, 64, 64 * 4, kTexFormatRGBA32, bytes.data());
    ASSERT_TRUE(texture->ExtractImage(image, 0));
    const auto pixel = [&image](int32_t x, int32_t y)
    {
        const uint8_t* bytes = image.data + y * image.rowBytes + x * 4;
        return ColorRGBA32(bytes[0], bytes[1], bytes[2], bytes[3]);
    };
    EXPECT_EQ(pixel(1, 1), ColorRGBA32(255, 255, 255, 255));
    EXPECT_EQ(pixel(10, 10), ColorRGBA32(255, 0, 0, 255));
    EXPECT_EQ(pixel(50, 10), ColorRGBA32(0, 255, 0, 255));
    EXPECT_EQ(pixel(10, 50), ColorRGBA32(0, 0, 255, 255));
    EXPECT_EQ(pixel(50, 50), ColorRGBA32(255, 255, 0, 255));

    // Its sprite: the whole texture, 4 units square around its centre.
    Sprite* sprite = Read<Sprite>(*sharedAssets, 5);
    EXPECT_EQ(sprite->GetPixelsToUnits(), 16.0f);
    EXPECT_EQ(sprite->GetRect(), Rectf(0.0f, 0.0f, 64.0f, 64.0f));
    EXPECT_EQ(sprite->GetRenderData().vertices.size(), 4u);
    EXPECT_EQ(sprite->GetRenderData().indices.size(), 6u);
    Vector3f center;
    Vector3f extents;
    sprite->GetBounds(Vector2f(0.0f, 0.0f), center, extents);
    EXPECT_EQ(extents, Vector3f(2.0f, 2.0f, 0.1f));

    // The built-in sprite material over the sprite shader.
    ASSERT_EQ(resources->GetClassID(10754), ClassID::Material);
    EXPECT_STREQ(Read<Material>(*resources, 10754)->GetName(), "Sprites-Default");
}

// The default scene's chime: its container in the resource file beside the data files (the same bytes for
// every build), its clip over that file and the source playing it once on awake in 2D.
TEST_F(DataFolderBuilderTest, TheFirstScenePlaysAChimeFromTheResourceFileBesideTheDataFiles)
{
    ASSERT_TRUE(BuildDataFolder(folder.Join("Data")));
    ASSERT_TRUE(BuildDataFolder(folder.Join("Again")));
    EngineString chime;
    EngineString again;
    ASSERT_TRUE(ReadFileToString(chime, folder.Join("Data/sharedassets0.resource").c_str()));
    ASSERT_TRUE(ReadFileToString(again, folder.Join("Again/sharedassets0.resource").c_str()));
    EXPECT_TRUE(chime == again);
    EXPECT_EQ(std::string(chime.c_str(), 4), "OXCL");
    EXPECT_EQ(chime.size(), 16u + 44u + 2u * static_cast<size_t>(kChimeFrames));

    SerializedFile* sharedAssets = Open("Data/sharedassets0.assets");
    ASSERT_NE(sharedAssets, nullptr);
    // Before the cube's turning clip and the strip's assets, the last ones.
    const int64_t clipID =
        static_cast<int64_t>(sharedAssets->GetObjects().size()) - 1 - kStripAssets - kRealtimeQuadAssets;
    ASSERT_EQ(sharedAssets->GetClassID(clipID), ClassID::AudioClip);
    auto* clip = Read<AudioClip>(*sharedAssets, clipID);
    EXPECT_EQ(clip->GetResource().m_Source, EngineString(kChimeResourceFileName));
    EXPECT_EQ(clip->GetResource().m_Size, chime.size());
    EXPECT_EQ(clip->GetFrequency(), kChimeRate);

    SerializedFile* mainData = Open("Data/mainData");
    ASSERT_NE(mainData, nullptr);
    // The cube's Animation, the lights and the scene's render settings come last, after the chime's source.
    const int64_t sourceID = static_cast<int64_t>(mainData->GetObjects().size()) - 2 - kLightObjects -
                             kLightmapObjects - kFlareObjects - kStripObjects - kRealtimeQuadObjects;
    ASSERT_EQ(mainData->GetClassID(sourceID), ClassID::AudioSource);
    EXPECT_STREQ(Read<GameObject>(*mainData, sourceID - 2)->GetName(), "Chime");
    auto* source = Read<AudioSource>(*mainData, sourceID);
    EXPECT_TRUE(source->GetPlayOnAwake());
    EXPECT_FALSE(source->GetLoop());
    EXPECT_EQ(source->GetPanLevelCurve().GetKey(0).value, 0.0f) << "2D";
}

// A game's generated clips: each lies over a container of its own in the resource file, after the chime's,
// holding its one sound, so that opening one clip decodes that sound alone.
TEST_F(DataFolderBuilderTest, EachGeneratedClipLiesOverAContainerOfItsOwnSound)
{
    DataFolderContent content;
    const int32_t frames[] = {480, 960};
    for (const int32_t count : frames)
    {
        AudioClip* clip = MakeContainerClip("Tone", 0, count);
        ASSERT_NE(clip, nullptr);
        content.generatedClips.push_back({clip, MakeToneWav(440.0, count, 0.5)});
        content.sharedAssets.push_back(clip);
    }
    ASSERT_TRUE(BuildDataFolder(folder.Join("Data"), content));
    EngineString resource;
    ASSERT_TRUE(ReadFileToString(resource, folder.Join("Data/sharedassets0.resource").c_str()));
    SerializedFile* sharedAssets = Open("Data/sharedassets0.assets");
    ASSERT_NE(sharedAssets, nullptr);

    const auto u32At = [&](uint64_t offset)
    {
        uint32_t value = 0;
        std::memcpy(&value, resource.c_str() + offset, sizeof value);
        return value;
    };
    uint64_t expectedOffset = MakeChimeContainer().size();
    for (size_t index = 0; index < std::size(frames); ++index)
    {
        auto* clip = Read<AudioClip>(*sharedAssets, 1 + static_cast<int64_t>(index));
        const StreamedResource& place = clip->GetResource();
        const std::vector<uint8_t> wav = MakeToneWav(440.0, frames[index], 0.5);
        EXPECT_EQ(place.m_Offset, expectedOffset) << index;
        EXPECT_EQ(place.m_Size, 16u + wav.size()) << index;
        EXPECT_EQ(clip->GetSubsoundIndex(), 0) << index;
        ASSERT_LE(place.m_Offset + place.m_Size, resource.size());
        EXPECT_EQ(std::string(resource.c_str() + place.m_Offset, 4), "OXCL");
        EXPECT_EQ(u32At(place.m_Offset + 4), 1u) << "one sound in the clip's container";
        EXPECT_EQ(0, std::memcmp(resource.c_str() + place.m_Offset + 16, wav.data(), wav.size())) << index;
        expectedOffset += place.m_Size;
    }
    EXPECT_EQ(expectedOffset, resource.size());
}

// The default scene's view and shapes, and the built-in meshes they draw.
TEST_F(DataFolderBuilderTest, TheFirstSceneShowsThreeColouredShapesThroughItsCamera)
{
    ASSERT_TRUE(BuildDataFolder(folder.Join("Data")));
    SerializedFile* mainData = Open("Data/mainData");
    ASSERT_NE(mainData, nullptr);
    Camera* camera = Read<Camera>(*mainData, 20);
    EXPECT_EQ(camera->GetClearFlags(), 2u);
    const ColorRGBA background = camera->GetBackgroundColor();
    EXPECT_EQ(background.b, kDefaultBackgroundColor.b);
    EXPECT_EQ(background.r, kDefaultBackgroundColor.r);

    SerializedFile* sharedAssets = Open("Data/sharedassets0.assets");
    ASSERT_NE(sharedAssets, nullptr);
    for (size_t shape = 0; shape < std::size(kDefaultSceneShapes); ++shape)
    {
        const int64_t gameObject = 25 + 4 * static_cast<int64_t>(shape);
        EXPECT_STREQ(Read<GameObject>(*mainData, gameObject)->GetName(), kDefaultSceneShapes[shape].name);
        EXPECT_EQ(mainData->GetClassID(gameObject + 2), ClassID::MeshFilter);
        Material* material = Read<Material>(*sharedAssets, 1 + static_cast<int64_t>(shape));
        EXPECT_STREQ(material->GetName(), kDefaultSceneShapes[shape].name);
        const auto& colors = material->GetSavedProperties().m_Colors.entries;
        const auto color = colors.find(GetFastPropertyID("_Color"));
        ASSERT_NE(color, colors.end());
        EXPECT_EQ(color->second.g, kDefaultSceneShapes[shape].color.g);
    }

    SerializedFile* resources = Open("Data/oxlen default resources");
    ASSERT_NE(resources, nullptr);
    for (const char* name : BuiltinMeshNames())
    {
        const int64_t pathID = GetBuiltinResourcePathID(ClassID::Mesh, name);
        ASSERT_EQ(resources->GetClassID(pathID), ClassID::Mesh) << name;
        Mesh* mesh = Read<Mesh>(*resources, pathID);
        EXPECT_GT(mesh->GetVertexCount(), 0u) << name;
        EXPECT_EQ(std::string(mesh->GetName()) + ".fbx", name);
    }
    ASSERT_EQ(resources->GetClassID(69), ClassID::Shader);
    EXPECT_STREQ(Read<Shader>(*resources, 69)->NamedObject::GetName(), "Internal-Colored");
}

TEST_F(DataFolderBuilderTest, AGamesAdditionsFollowTheBuiltContentAndReferToTheSharedAssetsByFileName)
{
    // A scene object whose Transform has a parent among the shared assets: a reference across the files.
    GameObject& shared = CreateGameObject("Shared", "Transform", nullptr);
    GameObject& extra = CreateGameObject("Extra", "Transform", nullptr);
    ASSERT_TRUE(
        extra.GetTransformComponent()->SetParent(shared.GetTransformComponent(), kLocalPositionStays));
    DataFolderContent content;
    content.assemblies = {"Game.dll"};
    content.sceneGameObjects = {&extra};
    content.sharedAssets = {&shared, shared.GetTransformComponent()};
    ASSERT_TRUE(BuildDataFolder(folder.Join("Data"), content));

    SerializedFile* mainData = Open("Data/mainData");
    ASSERT_NE(mainData, nullptr);
    EXPECT_THAT(Read<MonoManager>(*mainData, 6)->GetAssemblyNames(),
                ElementsAre(EngineString("OxlenEngine.dll"), EngineString("Game.dll")));
    EXPECT_STREQ(Read<GameObject>(*mainData, 61)->GetName(), "Extra");
    EXPECT_EQ(mainData->GetClassID(62), ClassID::Transform);
    ASSERT_EQ(mainData->GetExternals().size(), 2u);
    EXPECT_EQ(mainData->GetExternals()[1].pathName, EngineString("sharedassets0.assets"));

    SerializedFile* sharedAssets = Open("Data/sharedassets0.assets");
    ASSERT_NE(sharedAssets, nullptr);
    EXPECT_STREQ(Read<GameObject>(*sharedAssets, 1)->GetName(), "Shared");
    EXPECT_EQ(sharedAssets->GetClassID(2), ClassID::Transform);
    // The shapes' materials, then the built sprite's texture and sprite, follow the game's assets.
    EXPECT_EQ(sharedAssets->GetClassID(3), ClassID::Material);
    EXPECT_EQ(sharedAssets->GetClassID(6), ClassID::Texture2D);
    EXPECT_EQ(sharedAssets->GetClassID(7), ClassID::Sprite);
}

TEST_F(DataFolderBuilderTest, AWrittenAnimatorControllerLoadsFromTheSharedAssetsAndPlays)
{
    auto* idle = static_cast<AnimationClip*>(
        ProduceObject(ClassID::AnimationClip, 0, kMemBaseObject, kCreateObjectDefault));
    auto* wave = static_cast<AnimationClip*>(
        ProduceObject(ClassID::AnimationClip, 0, kMemBaseObject, kCreateObjectDefault));
    EXPECT_EQ(MakeAnimatorController("Broken", {idle}, {{0, 1, "Wave"}}), nullptr);
    AnimatorController* written = MakeAnimatorController("Greeter", {idle, wave}, {{0, 1, "Wave", 0.0f}});
    ASSERT_NE(written, nullptr);
    DataFolderContent content;
    content.sharedAssets = {written, idle, wave};
    ASSERT_TRUE(BuildDataFolder(folder.Join("Data"), content));

    SerializedFile* sharedAssets = Open("Data/sharedassets0.assets");
    ASSERT_NE(sharedAssets, nullptr);
    ASSERT_EQ(sharedAssets->GetClassID(1), ClassID::AnimatorController);
    auto* read = Read<AnimatorController>(*sharedAssets, 1);
    read->AwakeFromLoad(kAwakeLoadedFromFile);
    EXPECT_STREQ(read->GetName(), "Greeter");
    ASSERT_NE(read->GetControllerConstant(), nullptr);
    EXPECT_EQ(read->GetAnimationClips().size(), 2u);

    AnimatorControllerPlayable playable;
    playable.SetAnimatorController(read);
    for (int32_t frame = 1; frame <= 2; ++frame)
    {
        if (frame == 2)
        {
            EXPECT_EQ(playable.SetTrigger(Animator::StringToHash("Wave")), 1);
        }
        DirectorFrameData data;
        data.frameCounter = frame;
        data.previousTime = 0.1 * (frame - 1);
        data.time = 0.1 * frame;
        playable.PrepareFrame(data);
        playable.EndFirstEvaluation();
    }
    EXPECT_EQ(playable.GetControllerMemory()->m_StateMachineMemory[0]->m_CurrentStateIndex, 1u);
    playable.SetAnimatorController(nullptr);
}

TEST_F(DataFolderBuilderTest, AnUnreadableFontOrShaderFileFailsWithItsNameAndWritesNothing)
{
    DataFolderContent missingFont;
    missingFont.builtinFontFile = folder.Join("missing.ttf");
    DataFolderContent missingShaders;
    missingShaders.builtinShaderFolder = folder.Join("missing");
    const std::pair<DataFolderContent, std::string> cases[] = {
        {missingFont, "The built-in font's file " + missingFont.builtinFontFile + " could not be read"},
        {missingShaders, "The built-in shader's file " + missingShaders.builtinShaderFolder +
                             "/Internal-ErrorShader.shader could not be read"},
    };
    for (const auto& [content, text] : cases)
    {
        ReportCapture reports;
        EXPECT_FALSE(BuildDataFolder(folder.Join("Data"), content));
        ASSERT_TRUE(reports.ExpectReportCount(1));
        EXPECT_EQ(reports.Reports()[0].text, text);
        EXPECT_FALSE(FileExists(EngineString(folder.Join("Data/mainData").c_str())));
    }
}

TEST_F(DataFolderBuilderTest, AFolderThatCannotBeMadeFails)
{
    WriteTextFile(folder.Join("file"), "");
    EXPECT_FALSE(BuildDataFolder(folder.Join("file/Data")));
}

TEST_F(DataFolderBuilderTest, WithoutThePersistentManagerOrTheShadersNothingIsWritten)
{
    ReportCapture reports;
    DestroyPersistentManager();
    EXPECT_FALSE(BuildDataFolder(folder.Join("Data")));
    CreatePersistentManager();
    StopShaders();
    EXPECT_FALSE(BuildDataFolder(folder.Join("Data")));
    StartShaders();
    EXPECT_FALSE(FileExists(EngineString(folder.Join("Data/mainData").c_str())));
    ASSERT_TRUE(reports.ExpectReportCount(2));
    EXPECT_EQ(reports.Reports()[1].text,
              "The data folder's materials are written with the shaders started, which they are not");
}
// The demonstration scene is lit: its render settings hold a flat ambient, the sun and the red lamp come
// before them, and its lightmap settings after them hold the quad's lightmap and name the sphere's probes.
TEST_F(DataFolderBuilderTest, TheSceneBringsLitRenderSettingsNamingTheBuiltinSpotCookie)
{
    ASSERT_TRUE(BuildDataFolder(folder.Join("Data")));
    SerializedFile* mainData = Open("Data/mainData");
    SerializedFile* resources = Open("Data/oxlen default resources");
    ASSERT_NE(mainData, nullptr);
    ASSERT_NE(resources, nullptr);
    const int64_t cookieID = GetBuiltinResourcePathID(ClassID::Texture2D, "Soft.psd");
    ASSERT_EQ(resources->GetClassID(cookieID), ClassID::Texture2D);
    Texture2D* cookie = Read<Texture2D>(*resources, cookieID);
    EXPECT_EQ(cookie->GetDataWidth(), 64);
    EXPECT_EQ(cookie->GetDataHeight(), 64);

    const int64_t settingsID = static_cast<int64_t>(mainData->GetObjects().size()) - kLightmapObjects -
                               kFlareObjects - kStripObjects - kRealtimeQuadObjects;
    ASSERT_EQ(mainData->GetClassID(settingsID), ClassID::RenderSettings);
    RenderSettings* settings = Read<RenderSettings>(*mainData, settingsID);
    EXPECT_FALSE(settings->GetFog());
    EXPECT_EQ(settings->GetFogMode(), 3);
    EXPECT_EQ(settings->GetHaloStrength(), 0.5f);
    EXPECT_EQ(settings->GetAmbientMode(), RenderSettings::kAmbientFlat);
    EXPECT_EQ(settings->GetAmbientSkyColor(), kShowcaseAmbient);

    Light* sun = Read<Light>(*mainData, settingsID - 4);
    EXPECT_STREQ(Read<GameObject>(*mainData, settingsID - 6)->GetName(), kSunName);
    EXPECT_EQ(sun->GetType(), Light::kDirectional);
    Light* lamp = Read<Light>(*mainData, settingsID - 1);
    EXPECT_STREQ(Read<GameObject>(*mainData, settingsID - 3)->GetName(), kRedLampName);
    EXPECT_EQ(lamp->GetType(), Light::kPoint);
    EXPECT_EQ(lamp->GetRange(), kRedLampRange);
    EXPECT_EQ(lamp->GetColor(), kRedLampColor);
    Transform* lampPlace = Read<Transform>(*mainData, settingsID - 2);
    EXPECT_EQ(lampPlace->GetLocalPosition(), kRedLampPosition);

    // Then the lightmap and the lightmap settings with their one lightmap (the player's default scene test
    // draws the quad with it).
    Texture2D* lightmap = Read<Texture2D>(*mainData, settingsID + 1);
    EXPECT_EQ(lightmap->GetDataWidth(), kShowcaseLightmapSide);
    auto* lightmapSettings = Read<LightmapSettings>(*mainData, settingsID + 2);
    EXPECT_EQ(lightmapSettings->GetLightmaps().size(), 1u);
    // The probes: one cell of four around the sphere, lit by their colours (the player's probe scene test
    // draws the sphere with them).
    auto* probes = Read<LightProbes>(*mainData, settingsID + 3);
    ASSERT_EQ(probes->GetProbeCount(), 4);
    ASSERT_EQ(probes->GetTetrahedra().size(), 1u);
    for (int32_t k = 0; k < 4; ++k)
    {
        EXPECT_EQ(probes->GetData().m_Positions[static_cast<size_t>(k)],
                  kDefaultSceneShapes[1].position + kSphereProbeOffsets[k]);
        EXPECT_EQ(probes->GetBakedCoefficients()[static_cast<size_t>(k)].sh[9], kSphereProbeColors[k].g);
        EXPECT_EQ(probes->GetTetrahedra()[0].neighbors[k], 0);
    }
    // The player resolves its spot cookie in the built-in file (the start on the built folder).
}
} // namespace
