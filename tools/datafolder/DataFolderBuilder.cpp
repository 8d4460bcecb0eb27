#include "tools/datafolder/DataFolderBuilder.h"

#include "Runtime/Audio/clips/AudioClip.h"
#include "Runtime/animation/clips/AnimationClip.h"
#include "Runtime/animation/component/Animation.h"
#include "Runtime/lighting/flares/Flare.h"
#include "tools/datafolder/AudioScene.h"
#include "tools/datafolder/BuiltinSkin.h"
#include "tools/datafolder/DefaultScene.h"
#include "tools/datafolder/FileObjects.h"
#include "tools/datafolder/KitSpriteScene.h"
#include "tools/datafolder/SceneLighting.h"

#include "Platform/script_runtime/Runtime.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/foundation/files/CurrentFolder.h"
#include "Runtime/foundation/files/FileOperations.h"
#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/objects/gameobject/AddComponentByName.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/tags/TagManager.h"
#include "Runtime/player/settings/BuildSettings.h"
#include "Runtime/player/settings/GraphicsSettings.h"
#include "Runtime/player/startup/EngineVersion.h"
#include "Runtime/serialization/files/SerializedFileWriter.h"
#include "Runtime/serialization/persistent/PersistentManager.h"
#include "Runtime/serialization/resources/BuiltinResources.h"
#include "Runtime/shaders/assets/ScriptMapper.h"
#include "Runtime/shaders/assets/Shader.h"
#include "Runtime/shaders/materials/Material.h"
#include "Runtime/shaders/properties/FastPropertyName.h"
#include "Runtime/shaders/properties/GlobalShaderState.h"
#include "Runtime/text/fonts/Font.h"
#include "Runtime/textures/Texture2D.h"
#include "tools/datafolder/FileObjects.h"
#include "tools/datafolder/SceneRealtimeGI.h"
#include "tools/datafolder/SceneTexts.h"
#include "tools/datafolder/ShowcaseCanvasScene.h"
#include "tools/datafolder/ShowcaseControlsScene.h"
#include "tools/datafolder/SkinnedStrip.h"
#include "tools/datafolder/SpriteScene.h"

#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

namespace
{
// Graphics API codes of the build: OpenGL ES 3, then OpenGL ES 2.
constexpr int32_t kBuiltGraphicsAPIs[] = {11, 8};
constexpr const char* kSharedAssetsFileName = "sharedassets0.assets";
// The script images the player loads, in order: the engine's own comes first.
constexpr const char* kBuiltAssemblies[] = {"OxlenEngine.dll"};

// The built-in resource file, which the player finds beside its data folder's files, and its objects under
// the path IDs of the engine's built-in table: the default font "Arial.ttf" (dynamic, named "Arial", DejaVu
// Sans's data, size 16, its metrics measured when it loads), its glyph texture (8-bit alpha, 256 x 256,
// cleared) and its material (the text shader "Font.shader" drawing the glyph texture as "_MainTex").
constexpr const char* kBuiltinResourcesFileName = "oxlen default resources";
constexpr int64_t kBuiltinFontMaterialPathID = 10100;
constexpr int64_t kBuiltinFontShaderPathID = 10101;
constexpr int64_t kBuilderFontPathID = 10102;
constexpr int64_t kBuiltinFontTexturePathID = 10103;
constexpr const char* kBuiltinFontName = "Arial";
constexpr int32_t kBuiltinFontSize = 16;
constexpr int32_t kBuiltinFontTextureSide = 256;

// The built-in shaders: the file of the shader folder, the path ID of the engine's built-in table and the
// name the text declares, under which the script mapper lists it.
struct BuiltinShaderFile
{
    const char* fileName;
    int64_t pathID;
    const char* declaredName;
};
// The deferred shaders the graphics settings name: the legacy deferred light pass, the deferred shading
// light and final passes, and the deferred reflections; they have no row in the built-in table.
constexpr int64_t kLegacyDeferredLightShaderPathID = 10111;
constexpr int64_t kDeferredShadingShaderPathID = 10112;
constexpr int64_t kDeferredReflectionsShaderPathID = 10113;
constexpr BuiltinShaderFile kBuiltinShaders[] = {
    {"Internal-ErrorShader.shader", 17, "Hidden/InternalErrorShader"},
    {"Internal-Clear.shader", 68, "Hidden/InternalClear"},
    {"Font.shader", 10101, "GUI/Text Shader"},
    {"Internal-GUITextureClip.shader", 9000, "Hidden/Internal-GUITextureClip"},
    {"Internal-GUITextureClipText.shader", 9001, "Hidden/Internal-GUITextureClipText"},
    {"Internal-GUITexture.shader", 9002, "Hidden/Internal-GUITexture"},
    {"Internal-GUITextureBlit.shader", 9003, "Hidden/Internal-GUITextureBlit"},
    {"Camera-DepthNormalTexture.shader", 62, "Hidden/Camera-DepthNormalTexture"},
    {"Internal-PrePassCollectShadows.shader", 64, "Hidden/Internal-PrePassCollectShadows"},
    {"Internal-CombineDepthNormals.shader", 65, "Hidden/Internal-CombineDepthNormals"},
    {"Internal-BlitCopy.shader", 66, "Hidden/BlitCopy"},
    {"Internal-Colored.shader", 69, "Hidden/Internal-Colored"},
    {"Internal-Flare.shader", 102, "Hidden/Internal-Flare"},
    {"Sprites-Default.shader", kBuiltinSpriteShaderPathID, "Sprites/Default"},
    {"Normal-Diffuse.shader", 10110, "Legacy Shaders/Diffuse"},
    {"Internal-PrePassLighting.shader", kLegacyDeferredLightShaderPathID, "Hidden/Internal-PrePassLighting"},
    {"Internal-DeferredShading.shader", kDeferredShadingShaderPathID, "Hidden/Internal-DeferredShading"},
    {"Internal-DeferredReflections.shader", kDeferredReflectionsShaderPathID,
     "Hidden/Internal-DeferredReflections"},
    {"UI-Default.shader", 10770, "UI/Default"},
    {"Unlit-Color.shader", 10114, "Unlit/Color"},
    {"GIDebug-TextureUV.shader", 10115, "Hidden/GIDebug/TextureUV"},
    {"GIDebug-UV1sAsPositions.shader", 10116, "Hidden/GIDebug/UV1sAsPositions"},
};
// The shader of the physics shapes, drawn in flat colours.
constexpr int64_t kColorShaderPathID = 69;
// The shader of the demonstration scene's lit shapes.
constexpr int64_t kDiffuseShaderPathID = 10110;

void ConfigureWriter(SerializedFileWriter& writer)
{
    writer.SetEngineVersion(kEngineVersionNumber);
    writer.SetTargetPlatform(9);
    writer.SetWriteTypeTrees(true);
}

// One manager of each global slot's class, reset, in slot order; each takes its slot, as a loaded one does.
std::vector<Object*> MakeGlobalManagers(const DataFolderContent& content)
{
    const std::vector<std::string>& gameAssemblies = content.assemblies;
    std::vector<Object*> managers;
    for (int32_t slot = 0; slot < kGlobalManagerSlotCount; ++slot)
    {
        const int32_t classID = GetManagerClassID(slot);
        if (classID == -1)
            continue;
        Object* manager = ProduceObject(classID, 0, kMemBaseObject, kCreateObjectDefault);
        if (manager == nullptr)
            continue;
        manager->Reset();
        SetManagerInSlot(slot, manager);
        managers.push_back(manager);
    }
    if (Object* tags = FindManagerInTable(kTagManagerSlot))
    {
        auto* tagManager = static_cast<TagManager*>(tags);
        for (const auto& [index, name] : content.layerNames)
            tagManager->RegisterLayer(index, name);
        for (size_t index = 0; index < content.userTags.size(); ++index)
            tagManager->RegisterTag(TagManager::kFirstUserTag + static_cast<uint32_t>(index),
                                    content.userTags[index]);
    }
    if (Object* buildSettings = FindManagerInTable(kBuildSettingsSlot))
    {
        dynamic_array<EngineString> scenes(kMemTempAlloc);
        scenes.push_back(EngineString(content.firstScenePath.c_str()));
        for (const DataFolderScene& scene : content.furtherScenes)
            scenes.push_back(EngineString(scene.path.c_str()));
        if (!content.showcaseScenePath.empty())
            scenes.push_back(EngineString(content.showcaseScenePath.c_str()));
        dynamic_array<int32_t> apis(kMemTempAlloc);
        for (int32_t api : kBuiltGraphicsAPIs)
            apis.push_back(api);
        static_cast<BuildSettings*>(buildSettings)->SetBuiltContent(scenes, kEngineVersionNumber, apis);
        static_cast<BuildSettings*>(buildSettings)->SetIsDebugBuild(content.developmentBuild);
    }
    if (Object* scriptManager = FindManagerInTable(kMonoManagerSlot))
    {
        std::vector<EngineString>& assemblies = static_cast<MonoManager*>(scriptManager)->GetAssemblyNames();
        assemblies.assign(std::begin(kBuiltAssemblies), std::end(kBuiltAssemblies));
        for (const std::string& name : gameAssemblies)
            assemblies.emplace_back(name.c_str());
        // With the script runtime running, the manager finds its images, as a loaded one does: the script
        // fields of nested classes and of engine types are written only with them.
        if (script_runtime::IsInitialized())
            scriptManager->AwakeFromLoad(kAwakePlain);
    }
    return managers;
}

GameObject& MakeSceneGameObject(const char* name, const char* tag)
{
    GameObject& gameObject = CreateGameObject(name, "Transform", nullptr);
    if (tag != nullptr && HasManagerInSlot(kTagManagerSlot))
    {
        const int32_t number =
            static_cast<TagManager&>(GetManagerFromTable(kTagManagerSlot)).GetTagNumberFromName(tag);
        if (number >= 0)
            gameObject.SetTag(static_cast<uint16_t>(number));
    }
    return gameObject;
}

// A script behaviour's script: each script class is written with a type tree of its own.
int32_t ScriptOf(Object& behaviour)
{
    return static_cast<MonoBehaviour&>(behaviour).GetScriptInstanceID();
}

// Written through the persistent manager, which knows each object under (the file, its path ID) while the
// file is written, so that references between the file's objects are stored as such; the objects of a file
// written before keep their place there, so references to them name that file as an external.
bool WriteDataFile(const char* name, const FileObjects& objects)
{
    SerializedFileWriter writer;
    ConfigureWriter(writer);
    return GetPersistentManager()->WriteFile(name, objects, writer, &ScriptOf);
}

// The bytes of the file; empty when it cannot be read.
std::vector<char> ReadFileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::vector<char>((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// The built-in font over the font file's bytes, its texture and its material over the text shader written
// before; false, with a report, when the file cannot be read.
bool MakeBuiltinFont(const std::string& fontFile, FileObjects& objects)
{
    const std::vector<char> data = ReadFileBytes(fontFile);
    if (data.empty())
    {
        ErrorString(Format("The built-in font's file %s could not be read", fontFile.c_str()).c_str());
        return false;
    }
    auto* texture =
        static_cast<Texture2D*>(ProduceObject(ClassID::Texture2D, 0, kMemBaseObject, kCreateObjectDefault));
    auto* font = static_cast<Font*>(ProduceObject(ClassID::Font, 0, kMemBaseObject, kCreateObjectDefault));
    auto* material =
        static_cast<Material*>(ProduceObject(ClassID::Material, 0, kMemBaseObject, kCreateObjectDefault));
    if (texture == nullptr || font == nullptr || material == nullptr)
        return false;
    texture->Reset();
    texture->SetName(kBuiltinFontName);
    texture->InitTexture(kBuiltinFontTextureSide, kBuiltinFontTextureSide, kTexFormatAlpha8, 0, 1, -1, 0);
    font->Reset();
    font->SetName(kBuiltinFontName);
    font->SetConvertCase(Font::kDynamicFont);
    font->SetFontNames(FontNames{EngineString(kBuiltinFontName)});
    font->SetFontSize(kBuiltinFontSize);
    font->SetFontData(data.data(), data.size());
    font->SetTexture(texture->GetInstanceID());
    // The shader first: a material reset without one would look for the error shader. The shader has no
    // runtime form here (no graphics device): the texture is saved under its property name, and the player
    // builds the material's properties when it loads it.
    material->SetShader(static_cast<Shader*>(FindFileObject(objects, kBuiltinFontShaderPathID)));
    material->Reset();
    material->SetName(kBuiltinFontName);
    material->SaveTexture(GetFastPropertyID("_MainTex"), texture);
    font->SetDefaultMaterial(material->GetInstanceID());
    objects.emplace_back(kBuiltinFontMaterialPathID, material);
    objects.emplace_back(kBuilderFontPathID, font);
    objects.emplace_back(kBuiltinFontTexturePathID, texture);
    return true;
}

// The built-in shaders over their texts, each named after its file, listed by the script mapper under its
// declared name; false, with a report, when a text cannot be read. The text is stored without its parse: the
// player builds it when it loads the shader.
bool MakeBuiltinShaders(const std::string& shaderFolder, FileObjects& objects)
{
    for (const BuiltinShaderFile& builtin : kBuiltinShaders)
    {
        const std::string path = shaderFolder + "/" + builtin.fileName;
        const std::vector<char> text = ReadFileBytes(path);
        if (text.empty())
        {
            ErrorString(Format("The built-in shader's file %s could not be read", path.c_str()).c_str());
            return false;
        }
        auto* shader =
            static_cast<Shader*>(ProduceObject(ClassID::Shader, 0, kMemBaseObject, kCreateObjectDefault));
        if (shader == nullptr)
            return false;
        shader->Reset();
        const std::string fileName(builtin.fileName);
        shader->SetName(fileName.substr(0, fileName.rfind('.')).c_str());
        shader->TextAsset::SetScript(EngineString(text.data(), text.size()), false);
        if (ScriptMapper* mapper = GetScriptMapper())
            mapper->AddShader(shader, builtin.declaredName);
        objects.emplace_back(builtin.pathID, shader);
    }
    return true;
}

// The folder is the current folder for the life of the scope.
class CurrentFolderScope
{
public:
    explicit CurrentFolderScope(const EngineString& folder) : m_Previous(SetCurrentFolder(folder.c_str())) {}
    ~CurrentFolderScope() { SetCurrentFolder(m_Previous.c_str()); }
    CurrentFolderScope(const CurrentFolderScope&) = delete;
    CurrentFolderScope& operator=(const CurrentFolderScope&) = delete;

private:
    EngineString m_Previous;
};
} // namespace

bool BuildDataFolder(const std::string& dataFolder, const DataFolderContent& content)
{
    const EngineString folder(dataFolder.c_str());
    if (!FolderExists(folder) && !MakeFolder(folder))
    {
        ErrorString(Format("The data folder %s could not be made", folder.c_str()).c_str());
        return false;
    }

    if (GetPersistentManager() == nullptr)
    {
        ErrorString("The data folder is written through the persistent manager, which does not exist");
        return false;
    }
    if (GetGlobalShaderState() == nullptr)
    {
        ErrorString("The data folder's materials are written with the shaders started, which they are not");
        return false;
    }

    // Before any script instance exists: a script class's field list is made once, with the value types
    // installed at the time.
    const GUIValueTypesWriteScope guiValueTypes;
    FileObjects mainData;
    for (Object* manager : MakeGlobalManagers(content))
        AddObject(mainData, *manager);
    // After the managers: the script mapper lists the built-in shaders.
    FileObjects builtinResources;
    if (!MakeBuiltinShaders(content.builtinShaderFolder, builtinResources) ||
        !MakeBuiltinFont(content.builtinFontFile, builtinResources) ||
        !MakeBuiltinSpriteMaterial(builtinResources) || !AddBuiltinSpotCookie(builtinResources))
        return false;
    if (GraphicsSettings* graphics = FindGraphicsSettings())
    {
        const std::pair<BuiltinShaderSettings*, int64_t> namedShaders[] = {
            {&graphics->GetLegacyDeferred(), kLegacyDeferredLightShaderPathID},
            {&graphics->GetDeferred(), kDeferredShadingShaderPathID},
            {&graphics->GetDeferredReflections(), kDeferredReflectionsShaderPathID}};
        for (const auto& [setting, pathID] : namedShaders)
            if (const Object* shader = FindFileObject(builtinResources, pathID))
                setting->m_Shader.SetInstanceID(shader->GetInstanceID());
    }
    for (const auto& mesh : MakeBuiltinMeshes())
        builtinResources.push_back(mesh);
    AddBuiltinSkin(builtinResources);
    // The demonstration content: scene 0's, or a scene of its own.
    FileObjects showcase;
    FileObjects& demonstration = content.showcaseScenePath.empty() ? mainData : showcase;
    GameObject& mainCamera = MakeSceneGameObject("Main Camera", "MainCamera");
    AddMainCameraView(mainCamera);
    AddMainCameraListener(mainCamera);
    const SceneTexts texts = AddSceneTexts(mainCamera);
    AddGameObject(demonstration, mainCamera);
    AddGameObject(demonstration, MakeSceneGameObject("Game", nullptr));
    const DefaultSceneObjects shapes = MakeDefaultSceneShapes(
        *static_cast<Shader*>(FindFileObject(builtinResources, kDiffuseShaderPathID)), builtinResources);
    for (GameObject* gameObject : shapes.gameObjects)
        AddGameObject(demonstration, *gameObject);
    AddGameObject(demonstration, *texts.title);
    AddGameObject(demonstration, *texts.sign);
    FileObjects sharedAssets;
    for (Object* asset : content.sharedAssets)
        AddObject(sharedAssets, *asset);
    for (Object* material : shapes.materials)
        AddObject(sharedAssets, *material);
    if (!AddSpriteScene(builtinResources, demonstration, sharedAssets))
        return false;
    const DefaultSceneObjects physicsShapes = MakeDefaultScenePhysicsShapes(
        *static_cast<Shader*>(FindFileObject(builtinResources, kColorShaderPathID)), builtinResources);
    for (GameObject* gameObject : physicsShapes.gameObjects)
        AddGameObject(demonstration, *gameObject);
    for (Object* material : physicsShapes.materials)
        AddObject(sharedAssets, *material);
    std::vector<uint8_t> clipResource = MakeChimeContainer();
    if (AudioClip* chimeClip = MakeChimeClip(clipResource.size()))
    {
        AddObject(sharedAssets, *chimeClip);
        AddGameObject(mainData, MakeChimeSource(*chimeClip));
    }
    // The clips' resource file holds the chime's container and then one container per generated clip, each
    // clip over its own, so that opening a clip decodes its own sound only (a container's sounds are all
    // decoded as it opens: over one shared container every clip's load decoded every clip).
    for (const GeneratedClip& generated : content.generatedClips)
    {
        const std::vector<uint8_t> container = MakeClipContainer({generated.wav});
        StreamedResource resource = generated.clip->GetResource();
        resource.m_Offset = clipResource.size();
        resource.m_Size = container.size();
        generated.clip->SetResource(resource);
        clipResource.insert(clipResource.end(), container.begin(), container.end());
    }
    for (GameObject* gameObject : content.sceneGameObjects)
        AddGameObject(mainData, *gameObject);
    if (!AddKitSpriteScene(builtinResources, demonstration, sharedAssets, content.kitAssetUsers))
        return false;
    const TurningAnimation turning = AddTurningAnimation(shapes);
    if (turning.clip != nullptr && turning.animation != nullptr)
    {
        AddObject(demonstration, *turning.animation);
        AddObject(sharedAssets, *turning.clip);
    }
    // The lights last, so that the objects written before keep their places in the files.
    for (GameObject* light : MakeShowcaseLights())
        AddGameObject(demonstration, *light);
    // Every scene brings its render settings, after its other objects; the demonstration scene's light its
    // shapes with a flat ambient.
    if (content.showcaseScenePath.empty())
    {
        AddObject(mainData, MakeShowcaseRenderSettings(builtinResources));
    }
    else
    {
        AddObject(mainData, MakeSceneRenderSettings(builtinResources));
        AddObject(showcase, MakeShowcaseRenderSettings(builtinResources));
    }
    // Then the demonstration scene's lightmap, its lightmap settings and the light probes they name.
    Texture2D* lightmap = MakeShowcaseLightmap();
    if (lightmap == nullptr)
        return false;
    LightProbes& probes = MakeShowcaseLightProbes();
    AddObject(demonstration, *lightmap);
    LightmapSettings& lightmapSettings = MakeShowcaseLightmapSettings(*lightmap, probes);
    const RealtimeQuad realtimeQuad = MakeShowcaseRealtimeQuad(
        *static_cast<Shader*>(FindFileObject(builtinResources, kDiffuseShaderPathID)), builtinResources);
    if (realtimeQuad.renderer == nullptr)
        return false;
    AddShowcaseGISystem(lightmapSettings, *realtimeQuad.renderer);
    AddObject(demonstration, lightmapSettings);
    AddObject(demonstration, probes);
    // Then its overlay canvases: the quads, then the UI controls.
    if (!AddShowcaseCanvas(demonstration, sharedAssets) ||
        !AddShowcaseControls(demonstration, sharedAssets,
                             static_cast<Font*>(FindFileObject(builtinResources, kBuilderFontPathID))))
        return false;
    // Then its lens flare: the lamp, the flare's texture, the flare asset and the main camera's flare layer
    // (the camera's last component, written here so that the objects before keep their places).
    const ShowcaseFlare flare = MakeShowcaseFlare();
    Component* flareLayer = AddComponentByName(mainCamera, "FlareLayer", nullptr);
    if (flare.lamp == nullptr || flareLayer == nullptr)
        return false;
    AddGameObject(demonstration, *flare.lamp);
    AddObject(demonstration, *flare.texture);
    AddObject(demonstration, *flare.flare);
    AddObject(demonstration, *flareLayer);
    // Then the skinned strip beside the cube, its assets last in the shared assets.
    const SkinnedStrip strip =
        MakeSkinnedStrip(*static_cast<Shader*>(FindFileObject(builtinResources, kColorShaderPathID)));
    if (strip.gameObject == nullptr)
        return false;
    AddGameObject(demonstration, *strip.gameObject);
    for (Object* asset : strip.Assets())
        AddObject(sharedAssets, *asset);
    // Then the realtime GI quad, its material last in the shared assets.
    AddGameObject(demonstration, *realtimeQuad.gameObject);
    AddObject(sharedAssets, *realtimeQuad.material);

    // The built-in resources and the shared assets first: references to their objects become references
    // into those files. The built-in file is written under the name the engine knows it by, so that the
    // script mapper's references name it as the player's built-in table does.
    const CurrentFolderScope current(MakeAbsolutePath(folder));
    PersistentManager& manager = *GetPersistentManager();
    manager.SetPathRedirect(BuiltinResources::kResourceFile,
                            MakeAbsolutePath(EngineString(kBuiltinResourcesFileName)).c_str());
    bool written =
        WriteChimeResource(MakeAbsolutePath(EngineString(kChimeResourceFileName)).c_str(), clipResource) &&
        WriteDataFile(BuiltinResources::kResourceFile, builtinResources) &&
        WriteDataFile(kSharedAssetsFileName, sharedAssets) &&
        WriteDataFile(BuildSettings::kMainDataFileName, mainData);
    for (size_t index = 0; written && index < content.furtherScenes.size(); ++index)
    {
        FileObjects level;
        for (GameObject* gameObject : content.furtherScenes[index].gameObjects)
            AddGameObject(level, *gameObject);
        AddObject(level, MakeSceneRenderSettings(builtinResources));
        written = WriteDataFile(Format("level%d", static_cast<int32_t>(index)).c_str(), level);
    }
    const EngineString showcaseFile =
        content.showcaseScenePath.empty()
            ? EngineString(BuildSettings::kMainDataFileName)
            : Format("level%d", static_cast<int32_t>(content.furtherScenes.size()));
    if (written && !content.showcaseScenePath.empty())
        written = WriteDataFile(showcaseFile.c_str(), showcase);
    // The realtime GI system's data, where the scene's load looks for it: "GI/<scene file>".
    if (written)
        written = WriteShowcaseGIData(MakeAbsolutePath(EngineString("GI/") + showcaseFile).c_str());
    manager.SetPathRedirect(BuiltinResources::kResourceFile, nullptr);
    return written;
}
