#pragma once
#include "tools/datafolder/FileObjects.h"

#include <cstdint>

class GameObject;

// The sprite of the data folder's first scene: the built-in sprite shader "Sprites-Default.shader" and its
// material "Sprites-Default.mat" in the built-in file; a 64 x 64 texture drawn in code ("Sprite": a white
// frame 4 pixels wide around four quarters, red at the bottom left, green at the bottom right, blue at the
// top left and yellow at the top right) and its sprite ("Sprite": the whole texture, pivot at its centre, 16
// pixels a unit, so 4 units square) in the shared assets; and the game object "Sprite", at the origin with a
// sprite renderer drawing it with the built-in material, in front of the main camera, which looks along z
// from (0, 0, -10).
constexpr int64_t kBuiltinSpriteShaderPathID = 10753;
constexpr int64_t kBuiltinSpriteMaterialPathID = 10754;
constexpr int32_t kSpriteSceneTextureSide = 64;
constexpr int32_t kSpriteSceneFrameWidth = 4;
constexpr float kSpriteScenePixelsToUnits = 16.0f;

// The built-in sprite material over the sprite shader the built-in objects already hold; false, with a
// report, without that shader.
bool MakeBuiltinSpriteMaterial(FileObjects& builtinResources);
// The texture and the sprite into the shared assets, the "Sprite" game object into scene 0; false when one
// of them cannot be made.
bool AddSpriteScene(const FileObjects& builtinResources, FileObjects& mainData, FileObjects& sharedAssets);
