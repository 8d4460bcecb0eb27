#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "Runtime/foundation/math/ColorRGBA.h"
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/math/Rect.h"

#include <cstdint>

// The natives of OxlenEngine.Graphics.
namespace graphics_natives
{
// The script's draw-texture record as the native reads it (the same fields in the same order).
struct InternalDrawTextureArguments
{
    Rectf screenRect;
    ScriptingObject* texture;
    Rectf sourceRect;
    int32_t leftBorder;
    int32_t rightBorder;
    int32_t topBorder;
    int32_t bottomBorder;
    ColorRGBA32 color;
    ScriptingObject* material;
};

// The script's draw-mesh record as the native reads it (the same fields in the same order).
struct DrawMeshMatrixArguments
{
    int32_t layer;
    int32_t submeshIndex;
    Matrix4x4f matrix;
    int32_t castShadows;
    int32_t receiveShadows;
    int32_t reflectionProbeAnchorInstanceID;
};

// A mesh intermediate renderer for this frame from the record; every handle is optional (null or destroyed:
// none). A probe anchor makes the renderer take its reflection probes at the anchor (usage 3); a property
// block is copied into the renderer's own, its hash computed again.
void DrawMeshMatrix(const DrawMeshMatrixArguments* arguments, ScriptingObject* properties,
                    ScriptingObject* material, ScriptingObject* mesh, ScriptingObject* camera);
// DrawGUITexture with the record; the texture and the material are optional (a missing texture is reported
// by the drawing, a missing material draws with the GUI texture material).
void DrawTexture(const InternalDrawTextureArguments* arguments);
// Graphics.Blit through the material's pass (-1 every pass); a null material is reported and nothing drawn.
void BlitMaterial(ScriptingObject* source, ScriptingObject* destination, ScriptingObject* material,
                  int32_t pass, bool setRenderTarget);
} // namespace graphics_natives
