#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class AudioClip;
class GameObject;
class Material;
class Object;
class Renderer;

namespace SpriteUI
{
struct SpriteText;
struct UIManager;
} // namespace SpriteUI

// Objects of a game's scenes that draw with the kit's assets, which are made after those scenes
// (KitSpriteScene.h): renderers that draw the sprite sheet, steps that hand the sheet's material on to the
// behaviours that set it themselves, input managers whose default font (the font of
// the texts controls make) is the kit's, and labels in the kit's font with their renderers (a label written
// awake but not yet active is activated once it has the font, so that it wakes with it); then the steps that
// need every label's font, in turn.
struct KitLabelUser
{
    Renderer* renderer;
    SpriteUI::SpriteText* label;
    GameObject* activateWithFont = nullptr;
};
struct KitAssetUsers
{
    std::vector<Renderer*> sheetRenderers;
    std::vector<std::function<void(Material&)>> sheetMaterialUsers;
    std::vector<SpriteUI::UIManager*> inputManagers;
    std::vector<KitLabelUser> labels;
    std::vector<std::function<void()>> afterFonts;
};

// A scene after scene 0: its path in the build settings (its name is the path's last component without the
// extension) and its game objects, each followed by its components in its level file.
struct DataFolderScene
{
    std::string path;
    std::vector<GameObject*> gameObjects;
};

// A clip a game generates (among its shared assets) and the WAV file it plays: the file becomes an entry of
// the resource file's clip container after the chime, and the clip names that entry and the file.
struct GeneratedClip
{
    AudioClip* clip;
    std::vector<uint8_t> wav;
};

// What a game adds to the built folder: the names of its script images, listed after the engine's; game
// objects of scene 0, written after the built ones, each followed by its components; the path of scene 0 and
// further scenes, written as "level0", "level1", ... and listed after it; and the objects of
// "sharedassets0.assets" (its script assets and prefabs, for example), under path IDs from 1 in the given
// order. The
// built-in font's data comes from the font file (DejaVu Sans of fonts-dejavu-core, found when the build is
// configured); the built-in shaders' texts from the engine's shader folder (Runtime/shaders/builtin).
struct DataFolderContent
{
    std::vector<std::string> assemblies;
    std::vector<GameObject*> sceneGameObjects;
    std::string firstScenePath = "Assets/Scenes/Main.scene";
    std::vector<DataFolderScene> furtherScenes;
    // Where the built demonstration content (the main camera, "Game", the shapes, the sprite scene, the texts
    // and the kit's sprites) goes: empty, scene 0 before the content's objects; otherwise a scene of its own
    // under this path, listed and written after the further scenes.
    std::string showcaseScenePath;
    std::vector<Object*> sharedAssets;
    std::vector<GeneratedClip> generatedClips;
    // Each takes the kit's material (and font) as the kit's sprites are made.
    KitAssetUsers kitAssetUsers;
    // Layer names the tag manager registers (index, name).
    std::vector<std::pair<int32_t, std::string>> layerNames;
    // A development build answers the scripts' debug-build query (the game's debug keys) with true.
    bool developmentBuild = false;
    // The user tags the tag manager of "mainData" names, numbered from its first user tag in this order.
    std::vector<std::string> userTags;
    std::string builtinFontFile = OXLEN_BUILTIN_FONT_FILE;
    std::string builtinShaderFolder = OXLEN_BUILTIN_SHADER_FOLDER;
};

// Writes the bundle's "Data" folder into the given folder (made when missing): "mainData" with one manager of
// every registered global manager class (the build settings name the content's scenes, the engine version,
// the development flag and the graphics APIs [OpenGL ES 3, OpenGL ES 2]; the others keep their Reset values)
// followed by scene 0, a "Main Camera" game object tagged "MainCamera" with its Transform, a Camera and the
// GUI layer of the scene's texts (SceneTexts.h), a "Game" game object with its Transform, the default scene's
// shapes "Cube", "Sphere" and "Quad" (DefaultScene.h), the sprite scene's "Sprite" (SpriteScene.h), the texts
// "Title" and "Sign", then the content's game objects, then, when the running script runtime holds the kit's
// image, the kit's sprites (KitSpriteScene.h); "sharedassets0.assets", the shared assets: the content's, then
// the shapes' three materials, then the sprite scene's texture and sprite, then the kit's sheet, its
// material, its font and the kit behaviours' script assets; and the built-in resource file "oxlen default
// resources" with the built-in meshes of the built-in table made in code under their path IDs, the built-in
// shaders "Internal-ErrorShader.shader" (path ID 17), the depth-normals shader
// "Camera-DepthNormalTexture.shader" (62), the screen-space shadow collection
// "Internal-PrePassCollectShadows.shader" (64), "Internal-Clear.shader" (68), the colour shader
// "Internal-Colored.shader" (69), the lens flare shader "Internal-Flare.shader" (102), the text shader
// "Font.shader" (10101) and the sprite shader "Sprites-Default.shader" (10753), which the script mapper of
// "mainData" lists under their declared names, the built-in font "Arial.ttf" (path ID 10102: dynamic, named
// "Arial", the font file's data, size 16), its glyph texture (10103) and its material (10100: named "Arial",
// the text shader drawing the glyph texture as
// "_MainTex"), the sprite material "Sprites-Default.mat" (10754) and the built-in skin with its textures
// (BuiltinSkin.h). The files are written for the engine
// version "5.2.1p3", target platform 9, with type trees, under their bare names with the folder as current
// folder (restored afterwards): a reference from "mainData" to a shared asset names the external file
// "sharedassets0.assets", which the player finds in whatever folder it runs on. The same engine classes give
// the same bytes on every run. Needs the engine's classes, the shaders' start (the materials' property names)
// and the persistent manager, through which the files are written. False, with a report, when there is no
// persistent manager, the shaders are not started, the font file or a shader's file cannot be read or a file
// cannot be written.
bool BuildDataFolder(const std::string& dataFolder, const DataFolderContent& content = DataFolderContent());
