#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "script_api/math/Color.h"
#include "script_api/math/Matrix4x4.h"
#include "script_api/math/Rect.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
struct Camera;
struct Material;
struct MaterialPropertyBlock;
struct Mesh;
struct RenderTexture;
struct Texture;
struct Transform;

// What a draw-mesh call passes to the engine in one record (84 bytes): the layer, the sub-mesh, the matrix,
// the shadow casting mode, whether shadows are received (0 or 1) and the reflection probe anchor's instance
// ID (0 none).
struct Internal_DrawMeshMatrixArguments
{
    int32_t layer;
    int32_t submeshIndex;
    Matrix4x4 matrix;
    int32_t castShadows;
    int32_t receiveShadows;
    int32_t reflectionProbeAnchorInstanceID;
};
static_assert(sizeof(Internal_DrawMeshMatrixArguments) == 84);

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
    // Draws the sub-mesh with the material at the matrix for this frame (every camera, or the one given);
    // casting shadows is mode 1, not casting mode 0.
    static void DrawMesh(Mesh* mesh, Matrix4x4 matrix, Material* material, int32_t layer);
    static void DrawMesh(Mesh* mesh, Matrix4x4 matrix, Material* material, int32_t layer, Camera* camera,
                         int32_t submeshIndex, MaterialPropertyBlock* properties, bool castShadows,
                         bool receiveShadows);
    static void DrawMesh(Mesh* mesh, Matrix4x4 matrix, Material* material, int32_t layer, Camera* camera,
                         int32_t submeshIndex, MaterialPropertyBlock* properties, int32_t castShadows,
                         bool receiveShadows);
    // A probe anchor that is null or destroyed counts as none.
    static void DrawMesh(Mesh* mesh, Matrix4x4 matrix, Material* material, int32_t layer, Camera* camera,
                         int32_t submeshIndex, MaterialPropertyBlock* properties, int32_t castShadows,
                         bool receiveShadows, Transform* probeAnchor);
    // Binding behind the four draw-mesh calls.
    static void Internal_DrawMeshMatrix(Internal_DrawMeshMatrixArguments& arguments,
                                        MaterialPropertyBlock* properties, Material* material, Mesh* mesh,
                                        Camera* camera);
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
