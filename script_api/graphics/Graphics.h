#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "script_api/math/Color.h"
#include "script_api/math/Rect.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
struct Material;
struct RenderTexture;
struct Texture;

// What a texture draw in screen space passes to the engine in one record: the screen rectangle, the texture,
// the source rectangle in texture coordinates, the nine-slice borders in pixels, the colour and an optional
// material.
struct InternalDrawTextureArguments
{
    Rect screenRect;
    Texture* texture;
    Rect sourceRect;
    int32_t leftBorder;
    int32_t rightBorder;
    int32_t topBorder;
    int32_t bottomBorder;
    Color32 color;
    Material* mat;
};

// The graphics class's immediate draws.
struct Graphics : ScriptingObject
{
    // Binding. Draws the record's texture with the current matrices and target (the GUI's texture drawing);
    // its callers fill the record.
    static void DrawTexture(InternalDrawTextureArguments& arguments);
    // Draws every pass of the material (or the given pass) from the source into the destination (null: the
    // screen).
    static void Blit(Texture* source, RenderTexture* destination, Material* material);
    static void Blit(Texture* source, RenderTexture* destination, Material* material, int32_t pass);
    // Binding behind both blits; the destination is always bound first.
    static void Internal_BlitMaterial(Texture* source, RenderTexture* destination, Material* material,
                                      int32_t pass, bool setRenderTarget);
};

void RegisterGraphics(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
