#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "script_api/math/Color.h"
#include "script_api/math/Rect.h"
#include "script_api/math/Vector2.h"
#include "script_api/math/Vector3.h"
#include "script_api/math/Vector4.h"
#include "script_api/objects/EngineObjectHandles.h"
#include "script_api/text/TextGenerator.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
struct Material;
struct Mesh;
struct Texture;

// The handle of an engine canvas renderer, through which user-interface graphics hand their colour,
// materials, texture, clipping and mesh to the canvas. Every member but the material-and-texture form of
// SetMaterial and the two stream helpers is one binding call.
struct CanvasRenderer : Component
{
    void SetColor(Color color);
    Color GetColor();
    void EnableRectClipping(Rect rect);
    void DisableRectClipping();
    void set_hasPopInstruction(bool value);
    int32_t get_materialCount();
    void set_materialCount(int32_t value);
    void SetMaterial(Material* material, int32_t index);
    // At least one material, this one in slot 0, then the texture.
    void SetMaterial(Material* material, Texture* texture);
    void set_popMaterialCount(int32_t value);
    void SetPopMaterial(Material* material, int32_t index);
    void SetTexture(Texture* texture);
    void SetMesh(Mesh* mesh);
    void Clear();
    bool get_cull();
    void set_cull(bool value);
    int32_t get_absoluteDepth();
    bool get_hasMoved();

    // The vertices split into one list per channel, in UIVertex field order, and the indices 0 to n - 1.
    static void SplitUIVertexStreams(ScriptingList<UIVertex>* verts, ScriptingList<Vector3>* positions,
                                     ScriptingList<Color32>* colors, ScriptingList<Vector2>* uv0S,
                                     ScriptingList<Vector2>* uv1S, ScriptingList<Vector3>* normals,
                                     ScriptingList<Vector4>* tangents, ScriptingList<int32_t>* indicies);
    // One vertex per index, made of the channels at that index.
    static void CreateUIVertexStream(ScriptingList<UIVertex>* verts, ScriptingList<Vector3>* positions,
                                     ScriptingList<Color32>* colors, ScriptingList<Vector2>* uv0S,
                                     ScriptingList<Vector2>* uv1S, ScriptingList<Vector3>* normals,
                                     ScriptingList<Vector4>* tangents, ScriptingList<int32_t>* indicies);

    // Bindings.
    static void INTERNAL_CALL_SetColor(CanvasRenderer* self, Color& color);
    static void INTERNAL_CALL_EnableRectClipping(CanvasRenderer* self, Rect& rect);
    static void SplitUIVertexStreamsInternal(ScriptingObject* verts, ScriptingObject* positions,
                                             ScriptingObject* colors, ScriptingObject* uv0S,
                                             ScriptingObject* uv1S, ScriptingObject* normals,
                                             ScriptingObject* tangents);
    static void SplitIndiciesStreamsInternal(ScriptingObject* verts, ScriptingObject* indicies);
    static void CreateUIVertexStreamInternal(ScriptingObject* verts, ScriptingObject* positions,
                                             ScriptingObject* colors, ScriptingObject* uv0S,
                                             ScriptingObject* uv1S, ScriptingObject* normals,
                                             ScriptingObject* tangents, ScriptingObject* indicies);
};

void RegisterCanvasRenderer(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
