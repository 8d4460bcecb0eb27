#pragma once
#include "sprite_ui/sprites/ISpriteMesh.h"
#include "sprite_ui/sprites/SpriteRoot.h"

namespace OxlenEngine
{
struct Mesh;
struct MeshFilter;
struct MeshRenderer;
} // namespace OxlenEngine

namespace SpriteUI
{
// A sprite's own engine mesh, drawn by the mesh filter and mesh renderer of the sprite's game object (found
// or added when the sprite binds). Its five arrays are made once and rewritten in place; each push uploads
// only its own channel.
struct SpriteMesh : ISpriteMesh
{
    SpriteRoot* sprite;
    OxlenEngine::MeshFilter* meshFilter;
    OxlenEngine::MeshRenderer* meshRenderer;
    OxlenEngine::Mesh* mesh;
    // The main texture of the renderer's shared material.
    OxlenEngine::Texture* texture;
    ScriptingArrayOf<OxlenEngine::Vector3>* vertices;
    ScriptingArrayOf<OxlenEngine::Color>* colors;
    ScriptingArrayOf<OxlenEngine::Vector2>* uvs;
    ScriptingArrayOf<OxlenEngine::Vector2>* uvs2;
    ScriptingArrayOf<int32_t>* triangles;
    bool useUV2;

    // Makes the five arrays.
    void Construct();

    SpriteRoot* get_Sprite() override { return sprite; }
    void set_Sprite(SpriteRoot* value) override;
    OxlenEngine::Texture* get_Texture() override { return texture; }
    OxlenEngine::Material* get_Material() override;
    virtual void set_Material(OxlenEngine::Material* material);
    ScriptingArrayOf<OxlenEngine::Vector3>* get_vertices() override { return vertices; }
    ScriptingArrayOf<OxlenEngine::Vector2>* get_uvs() override { return uvs; }
    ScriptingArrayOf<OxlenEngine::Vector2>* get_uvs2() override { return uvs2; }
    bool get_UseUV2() override { return useUV2; }
    void set_UseUV2(bool value) override { useUV2 = value; }
    // The engine mesh, made when there is none.
    virtual OxlenEngine::Mesh* get_Mesh();
    virtual void set_Mesh(OxlenEngine::Mesh* value) { mesh = value; }
    void Init() override;
    void PushVertices() override;
    void PushUVs() override;
    void SetColor(OxlenEngine::Color color) override;
    void Hide(bool hide) override;
    bool IsHidden() override;
    // Writes the triangles 0, 3, 1, 3, 2, 1 (the sprite mirrors its x instead of winding the other way).
    virtual void SetWinding(SpriteWinding winding);

    // A new engine mesh becomes the filter's shared mesh (kept across scene loads for a persistent owner).
    void CreateMesh();
    // The engine mesh survives scene loads.
    void MakePersistent();
};

void RegisterSpriteMesh(script_runtime::ImageBuilder& image);
} // namespace SpriteUI
