#pragma once
#include "sprite_ui/sprites/ISpriteMesh.h"

#include <cstdint>

namespace SpriteUI
{
struct SpriteBatchManager;

// One slot of a batch manager's shared skinned mesh: the quad's own vertex and UV arrays, copied into the
// manager's shared arrays at the slot's four indices (its colours go straight there); each push raises one
// change flag of the manager, which uploads once a frame. An item of the kit's pooled list (it carries its
// own links). The manager gives its slots no second UV array: a slot asked for second UVs pushes none.
struct SpriteMeshManaged : ISpriteMesh
{
    // The members a batched frame's vertex and colour writes read, together right after the header so that
    // they share as few cache lines as possible; the rest follow.
    SpriteBatchManager* manager;
    ScriptingArrayOf<OxlenEngine::Vector3>* vertices;
    ScriptingArrayOf<OxlenEngine::Vector3>* sharedVertices;
    ScriptingArrayOf<OxlenEngine::Color>* sharedColors;
    // Indices into the shared arrays: top-left, bottom-left, bottom-right, top-right.
    int32_t mv1, mv2, mv3, mv4;
    int32_t cv1, cv2, cv3, cv4;
    // The slot's vertices are held at zero.
    bool hidden;

    // The slot's index, which is its bone's index in the manager.
    int32_t index;
    int32_t drawLayer;
    SpriteRoot* sprite;
    SpriteMeshManaged* prev;
    SpriteMeshManaged* next;
    ScriptingArrayOf<OxlenEngine::Vector2>* uvs;
    ScriptingArrayOf<OxlenEngine::Vector2>* uvs2;
    bool useUV2;
    OxlenEngine::Material* material;
    OxlenEngine::Texture* texture;
    ScriptingArrayOf<OxlenEngine::Vector2>* sharedUVs;
    ScriptingArrayOf<OxlenEngine::Vector2>* sharedUVs2;
    int32_t uv1, uv2, uv3, uv4;

    // Makes the three four-element arrays.
    void Construct();

    SpriteMeshManaged* get_prev() const { return prev; }
    void set_prev(SpriteMeshManaged* value) { prev = value; }
    SpriteMeshManaged* get_next() const { return next; }
    void set_next(SpriteMeshManaged* value) { next = value; }

    // Keeps the manager's arrays (given again whenever the manager reallocates).
    void SetBuffers(ScriptingArrayOf<OxlenEngine::Vector3>* verts, ScriptingArrayOf<OxlenEngine::Vector2>* uv,
                    ScriptingArrayOf<OxlenEngine::Vector2>* uv2, ScriptingArrayOf<OxlenEngine::Color>* cols);
    // Shown again (the manager frees the slot).
    void Clear() { hidden = false; }
    SpriteBatchManager* get_Manager() { return manager; }
    // Stores the manager and caches its renderer's shared material and that material's main texture.
    void set_Manager(SpriteBatchManager* value);

    SpriteRoot* get_Sprite() override { return sprite; }
    // Stores the owner and writes its colour.
    void set_Sprite(SpriteRoot* value) override;
    OxlenEngine::Texture* get_Texture() override { return texture; }
    OxlenEngine::Material* get_Material() override { return material; }
    ScriptingArrayOf<OxlenEngine::Vector3>* get_vertices() override { return vertices; }
    ScriptingArrayOf<OxlenEngine::Vector2>* get_uvs() override { return uvs; }
    ScriptingArrayOf<OxlenEngine::Vector2>* get_uvs2() override { return uvs2; }
    bool get_UseUV2() override { return useUV2; }
    void set_UseUV2(bool value) override { useUV2 = value; }
    void Init() override;
    // Nothing while hidden.
    void PushVertices() override;
    // The sprite's vertex build: the four vertices into the own array, then pushed as PushVertices does, from
    // the values in hand.
    void SetVertices(OxlenEngine::Vector3 v0, OxlenEngine::Vector3 v1, OxlenEngine::Vector3 v2,
                     OxlenEngine::Vector3 v3);
    // Also while hidden.
    void PushUVs() override;
    void SetColor(OxlenEngine::Color color) override;
    // Hiding zeroes and pushes the vertices; showing rebuilds them from the sprite's size.
    void Hide(bool hide) override;
    bool IsHidden() override { return hidden; }

private:
    // Into the shared array at the slot's four indices, unless hidden.
    void PushQuad(OxlenEngine::Vector3 v0, OxlenEngine::Vector3 v1, OxlenEngine::Vector3 v2,
                  OxlenEngine::Vector3 v3);
};

void RegisterSpriteMeshManaged(script_runtime::ImageBuilder& image);
} // namespace SpriteUI
